#pragma once
// FrmCRviewer, "Print Preview": the preview of a report, and the designer of its layout
// behind the "&Designer" button. "&View Report" shows the report as the designer now
// holds it.
//
// "&Save Design" (for operators with the layout-editing right) writes the edited
// layout to "Vq_TempReport.rpt" in the program folder; the layout file itself is not
// touched while the window is open. When the window has closed, its caller puts the
// saved design in place of the layout (installSavedDesign; runViewer does both): the
// replaced layout is first copied into the report folder's "LayoutBackup" folder, so
// no design is ever lost. Closing without Save Design changes nothing.
//
// Over the preview a strip of buttons: "&Previous" and "&Next" with "Page n of m"
// between them (PageUp and PageDown, Home and End go to the previous, next, first and
// last page), "Fit &Width", "Fit P&age", "Zoom &In" and "Zoom &Out" (also "+" and "-"),
// "&Print" (Ctrl+P: the whole report on the desktop's printer, the print seam of
// OutputSeams.h) and "Save as P&DF" (asks for the file). Esc closes the window.
// The preview opens on page 1, the whole page in view (as Fit Page shows it), each time
// the window is opened and whatever size the desktop then gives it.

#include <QDialog>

class QLabel;
class QPushButton;
class QShortcut;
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

    // The preview's buttons.
    void nextPage();
    void previousPage();
    void goToPage(int page);             // 1-based, kept inside 1..pageCount()
    int currentPage() const;             // 1-based
    int pageCount() const;
    void fitWidth();
    void fitPage();
    void zoomIn();
    void zoomOut();
    bool printReport(QString *error = nullptr);
    // Asks for a file name and writes the report there as a PDF; the file written, or
    // empty when cancelled or failed (the failure shown).
    QString saveAsPdf();

    // Whether Save Design wrote the temporary layout file in this window.
    bool designSaved() const { return designSaved_; }
    QString layoutPath() const { return layoutPath_; }

    report::ReportPreview *CRViewer91 = nullptr;
    ReportDesigner *CRDesignerCtrl1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QWidget *Frame1 = nullptr, *Frame2 = nullptr;
    // The preview's strip: its buttons and the "Page n of m" label.
    QWidget *Frame4 = nullptr;
    QPushButton *CmdPrevious = nullptr, *CmdNext = nullptr, *CmdFitWidth = nullptr, *CmdFitPage = nullptr,
                *CmdZoomIn = nullptr, *CmdZoomOut = nullptr, *CmdPrint = nullptr, *CmdPdf = nullptr;
    QLabel *LblPage = nullptr;

private:
    void showPageNumber();
    report::Report &report_;
    QList<QShortcut *> viewerKeys_;
    QString layoutPath_;
    QStackedWidget *stack_ = nullptr;
    Mode mode_ = Mode::ViewerOnly;
    bool designSaved_ = false;
};

// The design saved by Save Design: <program folder>/Vq_TempReport.rpt.
QString savedDesignPath();

// Puts the saved design in place of the layout file: keeps a copy of the layout
// (backupLayoutFile), copies the saved design over it and deletes the saved design.
// True when there was nothing to install or it was installed; false with the reason
// (the layout and the saved design are then left as they were).
bool installSavedDesign(const QString &layoutPath, QString *error = nullptr);

// Shows the window modally; afterwards a design saved in it is installed over its
// layout (a failure is shown). Returns the window's result.
int runViewer(FrmCRviewer &viewer);

// Keeps a copy of the layout file about to be replaced: <folder>/LayoutBackup/
// <name>-<yyyyMMddhhmmss>.json. Returns the copy's path (empty when there was no file).
QString backupLayoutFile(const QString &layoutPath, QString *error = nullptr);

} // namespace raridi::output
