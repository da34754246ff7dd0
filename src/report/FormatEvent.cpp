// The format event a report's hooks are handed as a section is placed: which section of
// which report, the record, its fields and objects' values, and the pictures to show.

#include "report/Engine.h"

namespace raridi::report {

QString FormatEvent::sectionName() const
{
    return section_ ? section_->name : QString();
}

const Section &FormatEvent::section() const
{
    return *section_;
}

QString FormatEvent::subreport() const
{
    return bound_ ? bound_->subName : QString();
}

int FormatEvent::recordNumber() const
{
    return ds_ && record_ >= 0 && record_ < ds_->count() ? record_ + 1 : 0;
}

bool FormatEvent::repeatedHeader() const
{
    return repeated_;
}

static QVariant variantOf(const Value &v)
{
    if (v.type() == Value::Type::Money)
        return QVariant(v.paise());
    return v.toVariant();
}

QVariant FormatEvent::field(const QString &ref) const
{
    if (!bound_ || !ds_)
        return {};
    int t = -1, c = -1;
    bool money = false;
    if (!bound_->resolveField(ref, t, c, money) || t < 0 || c < 0)
        return {};
    int row = ds_->rowOf(record_, t);
    if (row < 0)
        return {};
    return variantOf(Value::fromVariant(bound_->tables[size_t(t)].cell(row, c), money));
}

QVariant FormatEvent::objectValue(const QString &objectName) const
{
    if (!section_ || !engine_)
        return {};
    const ReportObject *o = section_->object(objectName);
    if (!o || !o->isTextLike())
        return {};
    return variantOf(engine_->objectValue(*o, *bound_, *ds_, record_, *page_, repeated_));
}

void FormatEvent::setPicture(const QString &objectName, const QImage &image)
{
    if (pictures_)
        pictures_->insert(objectName, image);
}

} // namespace raridi::report
