#pragma once
// ReportPreview: the print preview of a report, for the report viewer window. It asks
// the report to print into the preview's own printer whenever the preview repaints;
// the report must outlive the widget.

#include <QPrintPreviewWidget>

namespace raridi::report {

class Report;

class ReportPreview : public QPrintPreviewWidget {
    Q_OBJECT
public:
    explicit ReportPreview(Report &report, QWidget *parent = nullptr);
    Report &report() const { return report_; }

private:
    Report &report_;
};

} // namespace raridi::report
