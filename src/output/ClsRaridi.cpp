#include "output/ClsRaridi.h"

#include "common/StudentPhoto.h"

#include <QImage>

namespace raridi::output {

void ClsRaridi::attach(report::Report &report, const QString &sectionName)
{
    if (!report.layout().section(sectionName))
        return;
    report.addFormatHook([this](report::FormatEvent &e) { format(e); }, sectionName);
}

void ClsRaridi::format(report::FormatEvent &e)
{
    qint64 admissionNo = 0;
    const report::ReportObject *field = nullptr;
    for (const auto &o : e.section().objects)
        if (o.kind == report::ObjectKind::Field && o.name == QLatin1String("Admissionno1")) {
            field = &o;
            break;
        }
    if (field)
        admissionNo = qint64(db::val(e.objectValue(field->name).toString()));
    try {
        auto bytes = common::LoadStudentPhotoBytes(QString::number(admissionNo), cnn_);
        if (!bytes)
            return;
        QImage img = QImage::fromData(*bytes);
        if (!img.isNull())
            e.setPicture(QStringLiteral("Picture1"), img);
    } catch (const db::Error &) {
        // No photo for this pass.
    }
}

} // namespace raridi::output
