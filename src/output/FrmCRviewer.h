#pragma once
// FrmCRviewer, "Print Preview": the preview of a report, and the designer of its layout
// behind the "&Designer" button. "&Save Design" writes the edited layout over its file
// (the replaced file is kept under the report folder's "LayoutBackup" folder) and
// needs the layout-editing right; "&View Report" shows the report as the designer now
// holds it.

#include <QDialog>

class QPushButton;
class QStackedWidget;

namespace raridi::report {
class Report;
class ReportPreview;
}

namespace raridi::output {

class ReportDesigner;

class FrmCRviewer : public QDialog {
    Q_OBJECT
public:
    // The report must outlive the window. layoutPath: the file Save Design writes.
    FrmCRviewer(report::Report &report, const QString &layoutPath, QWidget *parent = nullptr);

    enum class Mode { ViewerOnly, ViewerWithDesigner, Designer };
    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // The buttons' actions.
    void showDesigner();                 // Command1
    bool saveDesign(QString *error = nullptr);   // Command2
    void viewReport();                   // Command3

    report::ReportPreview *CRViewer91 = nullptr;
    ReportDesigner *CRDesignerCtrl1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QWidget *Frame1 = nullptr, *Frame2 = nullptr;

private:
    report::Report &report_;
    QString layoutPath_;
    QStackedWidget *stack_ = nullptr;
    Mode mode_ = Mode::ViewerOnly;
};

// Keeps a copy of the layout file about to be replaced: <folder>/LayoutBackup/
// <name>-<yyyyMMddhhmmss>.json. Returns the copy's path (empty when there was no file).
QString backupLayoutFile(const QString &layoutPath, QString *error = nullptr);

} // namespace raridi::output
