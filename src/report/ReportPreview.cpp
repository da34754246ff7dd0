#include "report/ReportPreview.h"

#include "report/Report.h"

#include <QPrinter>

namespace raridi::report {

ReportPreview::ReportPreview(Report &report, QWidget *parent) : QPrintPreviewWidget(parent), report_(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    connect(this, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        report_.print(*printer);
    });
}

} // namespace raridi::report
