/*
 * Shows a report in a window with two pages, the preview and the designer, both working on the
 * same report object, and brings a saved design back to its layout file. Saving writes only a
 * temporary file in the program's folder and sets a flag. When the window has closed, runViewer
 * sees the flag, keeps a copy of the old layout and puts the saved design in its place; a window
 * run in another way leaves the design in the temporary file. Page changes from the buttons and
 * keys go through goToPage, and what is shown or enabled on each page is switched in setMode.
 */
#include "output/FrmCRviewer.h"

#include "common/AppState.h"
#include "output/OutputSeams.h"
#include "output/PrintDialogParts.h"
#include "output/ReportDesigner.h"
#include "platform/Files.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QShortcut>
#include <algorithm>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace raridi::output {

// The empty result stands both for a layout that does not exist and for a copy that failed. A
// caller who has to tell them apart checks for the file first, as installSavedDesign does.
QString backupLayoutFile(const QString &layoutPath, QString *error)
{
    const QFileInfo fi(layoutPath);
    if (!fi.exists())
        return {};
    const QString dir = fi.absolutePath() + QStringLiteral("/LayoutBackup");
    // The time to the millisecond goes into the name, so copies of one layout stand side by side
    // and sort by age: SACPARTY.json gives "SACPARTY-", 17 digits and ".json".
    const QString copy = dir + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('-')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QLatin1Char('.')
        + fi.suffix();
    if (!platform::copyFile(layoutPath, copy, false, error))
        return {};
    return copy;
}

QString savedDesignPath()
{
    const QString home = common::app().appPath;
    // A file already there is used under its own spelling; otherwise this is the path to create.
    // The writer and the reader both ask here, so they mean the same file.
    return platform::findFileNoCase(home, QStringLiteral("Vq_TempReport.rpt"))
        .value_or(home + QStringLiteral("/Vq_TempReport.rpt"));
}

// Keeps a fixed order: copy the old layout aside, overwrite it, then remove the saved design. A
// failure at either of the first two steps returns with the saved design still on disk.
bool installSavedDesign(const QString &layoutPath, QString *error)
{
    const QString saved = savedDesignPath();
    // No saved design means nothing to do, which counts as success.
    if (!QFileInfo::exists(saved))
        return true;
    QString err;
    if (layoutPath.isEmpty()) {
        if (error)
            *error = QStringLiteral("The saved design has no layout file to replace.");
        return false;
    }
    // A layout file that does not exist yet needs no copy; the design is then simply put there.
    if (QFileInfo::exists(layoutPath) && backupLayoutFile(layoutPath, &err).isEmpty()) {
        if (error)
            *error = QStringLiteral("The layout was not replaced: its copy could not be kept (%1).").arg(err);
        return false;
    }
    if (!platform::copyFile(saved, layoutPath, true, &err)) {
        if (error)
            *error = QStringLiteral("The layout was not replaced: %1").arg(err);
        return false;
    }
    // The temporary name is the same for every layout, so a design left behind could be put into a
    // different one later.
    QFile::remove(saved);
    return true;
}

namespace {

// A report's pages, its tables and the engine's work on them come to tens of megabytes
// for a long ledger or register, freed when the window has closed and its caller lets
// the report go. glibc keeps freed heap for what comes next (up to its trim threshold,
// see db/Aside.cpp) and cannot hand back room with blocks still in use above it, so a
// desktop would go on holding most of it. Once the caller has let go, at the next turn
// of the event loop, the heap's free pages go back to the system.
void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    // The timer fires when control is back in the event loop, by which time the caller of
    // runViewer can have returned and released the report. A direct call would find the pages
    // still in use.
    QTimer::singleShot(0, qApp, [] { malloc_trim(0); });
#endif
}

} // namespace

int runViewer(FrmCRviewer &viewer)
{
    const int result = runModal(viewer);
    // The layout is replaced only now, with the window gone. A failure is shown but does not
    // change the result handed back.
    if (viewer.designSaved()) {
        QString err;
        if (!installSavedDesign(viewer.layoutPath(), &err))
            ui::Msg::error(err);
    }
    giveBackFreedMemory();
    return result;
}

// The report is held by reference and used by both pages, so it has to live longer than the
// window.
FrmCRviewer::FrmCRviewer(report::Report &report, const QString &layoutPath, QWidget *parent)
    : QDialog(parent), report_(report), layoutPath_(layoutPath)
{
    setObjectName(QStringLiteral("FrmCRviewer"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    stack_ = new QStackedWidget(this);
    auto *viewerPage = new QWidget(stack_);
    auto *vv = new QVBoxLayout(viewerPage);
    vv->setContentsMargins(0, 0, 0, 0);
    // The strip over the preview: pages, zoom, print and PDF; the Designer button at
    // its right end.
    Frame4 = new QWidget(viewerPage);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *f4 = new QHBoxLayout(Frame4);
    f4->setContentsMargins(4, 2, 4, 2);
    // Creates a button, stores it in the member given by reference and appends it to the strip, so
    // the order of these calls is the order on screen. The automatic default is off, or Enter
    // could press a button that merely has the focus.
    auto button = [this, f4](QPushButton *&b, const char *name, const char *caption, const char *tip) {
        b = new QPushButton(QString::fromUtf8(caption), Frame4);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        b->setAutoDefault(false);
        b->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        f4->addWidget(b);
    };
    button(CmdPrevious, "CmdPrevious", "P&revious", "Previous page (PageUp)");
    LblPage = new QLabel(Frame4);
    LblPage->setObjectName(QStringLiteral("LblPage"));
    LblPage->setMinimumWidth(110);
    LblPage->setAlignment(Qt::AlignCenter);
    f4->addWidget(LblPage);
    button(CmdNext, "CmdNext", "&Next", "Next page (PageDown)");
    f4->addSpacing(16);
    button(CmdFitWidth, "CmdFitWidth", "Fit &Width", "The page as wide as the window");
    button(CmdFitPage, "CmdFitPage", "Fit P&age", "The whole page in the window");
    button(CmdZoomIn, "CmdZoomIn", "Zoom &In", "Larger (+)");
    button(CmdZoomOut, "CmdZoomOut", "Zoom &Out", "Smaller (-)");
    f4->addSpacing(16);
    button(CmdPrint, "CmdPrint", "&Print", "Print the report (Ctrl+P)");
    button(CmdPdf, "CmdPdf", "Save as PD&F", "Save the report as a PDF file");
    f4->addStretch();
    // The Designer button has a widget of its own, which setMode hides when only viewing is
    // offered.
    Frame2 = new QWidget(Frame4);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QHBoxLayout(Frame2);
    f2->setContentsMargins(0, 0, 0, 0);
    Command1 = new QPushButton(QStringLiteral("&Designer"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    f2->addWidget(Command1);
    f4->addWidget(Frame2);
    vv->addWidget(Frame4);
    CRViewer91 = new report::ReportPreview(report_, viewerPage);
    CRViewer91->setObjectName(QStringLiteral("CRViewer91"));
    vv->addWidget(CRViewer91, 1);
    // Has to be added first: setMode shows this page by its index 0.
    stack_->addWidget(viewerPage);

    Frame1 = new QWidget(stack_);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *dv = new QVBoxLayout(Frame1);
    dv->setContentsMargins(0, 0, 0, 0);
    auto *f3 = new QHBoxLayout;
    f3->setContentsMargins(4, 2, 4, 2);
    f3->addStretch();
    Command2 = new QPushButton(QStringLiteral("&Save Design"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&View Report"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    f3->addWidget(Command2);
    f3->addWidget(Command3);
    dv->addLayout(f3);
    // Gets the same report as the preview, so a change made here needs no handing over.
    CRDesignerCtrl1 = new ReportDesigner(report_, Frame1);
    dv->addWidget(CRDesignerCtrl1, 1);
    stack_->addWidget(Frame1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(stack_);
    for (QPushButton *b : {Command1, Command2, Command3}) {
        b->setAutoDefault(false);
        b->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    // Greyed without the right or without a layout file to replace; saveDesign tests both again.
    Command2->setEnabled(hasOutputRight(OutputRight::EditLayout) && !layoutPath_.isEmpty());

    connect(Command1, &QPushButton::clicked, this, [this] { showDesigner(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        QString err;
        // A failure without text is passed over in silence, as when there is no layout path.
        if (!saveDesign(&err) && !err.isEmpty())
            ui::Msg::error(err);
    });
    connect(Command3, &QPushButton::clicked, this, [this] { viewReport(); });
    connect(CmdPrevious, &QPushButton::clicked, this, [this] { previousPage(); });
    connect(CmdNext, &QPushButton::clicked, this, [this] { nextPage(); });
    connect(CmdFitWidth, &QPushButton::clicked, this, [this] { fitWidth(); });
    connect(CmdFitPage, &QPushButton::clicked, this, [this] { fitPage(); });
    connect(CmdZoomIn, &QPushButton::clicked, this, [this] { zoomIn(); });
    connect(CmdZoomOut, &QPushButton::clicked, this, [this] { zoomOut(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] {
        QString err;
        if (!printReport(&err) && !err.isEmpty())
            ui::Msg::error(err);
    });
    // The method shows its own messages, so the returned path is not needed here.
    connect(CmdPdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    // Keeps the page label and the two page buttons in step when the preview changes by itself.
    connect(CRViewer91, &report::ReportPreview::previewChanged, this, [this] { showPageNumber(); });
    // The preview's keys work wherever the focus is on the viewer page (the preview
    // itself would scroll with PageUp and PageDown); the designer has keys of its own.
    const struct {
        QKeySequence key;
        // A null action marks the keys that need an argument or a button; the loop below tells
        // them apart by the key.
        void (FrmCRviewer::*action)();
    } keys[] = {
        {QKeySequence(Qt::Key_PageDown), &FrmCRviewer::nextPage},
        {QKeySequence(Qt::Key_PageUp), &FrmCRviewer::previousPage},
        {QKeySequence(Qt::Key_Home), nullptr},
        {QKeySequence(Qt::Key_End), nullptr},
        {QKeySequence(Qt::Key_Plus), &FrmCRviewer::zoomIn},
        {QKeySequence(Qt::Key_Minus), &FrmCRviewer::zoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_P), nullptr},
    };
    for (const auto &k : keys) {
        auto *sc = new QShortcut(k.key, viewerPage);
        // The key works with the focus on the viewer page or on a widget inside it.
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        viewerKeys_ << sc;
        if (k.action) {
            connect(sc, &QShortcut::activated, this, k.action);
        } else if (k.key == QKeySequence(Qt::Key_Home)) {
            connect(sc, &QShortcut::activated, this, [this] { goToPage(1); });
        } else if (k.key == QKeySequence(Qt::Key_End)) {
            // The count is asked for when the key is pressed, so a report that has grown or shrunk
            // since still goes to its real last page.
            connect(sc, &QShortcut::activated, this, [this] { goToPage(pageCount()); });
        } else {
            // Goes through the button, so Ctrl+P shows the same error message and does nothing
            // while the button is disabled.
            connect(sc, &QShortcut::activated, CmdPrint, &QPushButton::click);
        }
    }
    // The window fills the screen's work area, its title bar included.
    fitToWorkArea(this);
    // Comes after both pages and the shortcuts are made, since it touches them all.
    setMode(Mode::ViewerOnly);
    showPageNumber();
}

int FrmCRviewer::pageCount() const { return CRViewer91->pageCount(); }

int FrmCRviewer::currentPage() const
{
    return std::clamp(CRViewer91->currentPage(), 1, pageCount());
}

// A number out of range goes to the nearest page, so the callers need no check: next on page 8 of
// 8 asks for 9 and stays on 8.
void FrmCRviewer::goToPage(int page)
{
    CRViewer91->setCurrentPage(std::clamp(page, 1, pageCount()));
    showPageNumber();
}

void FrmCRviewer::nextPage() { goToPage(currentPage() + 1); }
void FrmCRviewer::previousPage() { goToPage(currentPage() - 1); }
void FrmCRviewer::fitWidth() { CRViewer91->fitToWidth(); }
void FrmCRviewer::fitPage() { CRViewer91->fitInView(); }
void FrmCRviewer::zoomIn() { CRViewer91->zoomIn(1.25); }
void FrmCRviewer::zoomOut() { CRViewer91->zoomOut(1.25); }

// Previous is off on the first page and Next on the last; a report of one page has both off.
void FrmCRviewer::showPageNumber()
{
    const int page = currentPage(), count = pageCount();
    LblPage->setText(QStringLiteral("Page %1 of %2").arg(page).arg(count));
    CmdPrevious->setEnabled(page > 1);
    CmdNext->setEnabled(page < count);
}

bool FrmCRviewer::printReport(QString *error)
{
    auto printer = defaultPrinter();
    if (!printer) {
        if (error)
            *error = QStringLiteral("There is no printer to print on.");
        return false;
    }
    QString err;
    if (!report_.print(*printer, &err)) {
        // The general sentence comes first and the engine's own reason with it.
        if (error)
            *error = ui::headedReason(QStringLiteral("The report was not printed."), err);
        return false;
    }
    return true;
}

// Returns the path written. It is empty when the user cancelled, refused to replace a file or the
// writing failed; only the failure brings up an error message.
QString FrmCRviewer::saveAsPdf()
{
    QString file = ui::FileDialogs::getSaveFileName(this, QStringLiteral("Save as PDF"), common::app().appPath,
                                                    ui::FileDialogs::filterFromPipes(QStringLiteral("PDF File(*.PDF)|*.PDF")));
    if (file.isEmpty())
        return {};
    // Done before the question about replacing, so that question is about the final name: "ledger"
    // is looked for as "ledger.pdf", while a name with any suffix stays as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    // The desktop's save dialog asks before replacing a file; a dialog standing in for
    // it (scripted) does not, so the question is asked here.
    if (ui::FileDialogs::hasHandler() && QFileInfo::exists(file)
        && !ui::Msg::question(QStringLiteral("%1 already exists.\rDo you want to replace it?").arg(file)))
        return {};
    QString err;
    if (!report_.writePdf(file, &err)) {
        ui::Msg::error(ui::headedReason(QStringLiteral("The PDF file was not written."), err));
        return {};
    }
    return file;
}

void FrmCRviewer::setMode(Mode mode)
{
    mode_ = mode;
    if (mode == Mode::Designer) {
        stack_->setCurrentWidget(Frame1);
        // Both parts are brought up to date at each entry, so the designer shows the layout as it
        // stands now.
        CRDesignerCtrl1->rebuildTree();
        CRDesignerCtrl1->refreshPreview();
    } else {
        stack_->setCurrentIndex(0);
        // The Designer button is visible only in the mode reached by coming back from the
        // designer, not in the one the window opens with.
        Frame2->setVisible(mode == Mode::ViewerWithDesigner);
    }
    for (QShortcut *sc : viewerKeys_)
        sc->setEnabled(mode != Mode::Designer);
}

void FrmCRviewer::showDesigner() { setMode(Mode::Designer); }

// The right is tested before the path: a refusal comes with a text, a missing layout path returns
// false with *error untouched.
bool FrmCRviewer::saveDesign(QString *error)
{
    if (!hasOutputRight(OutputRight::EditLayout)) {
        if (error)
            *error = outputRefusal(OutputRight::EditLayout);
        return false;
    }
    if (layoutPath_.isEmpty())
        return false;
    // Only the temporary file is written here; the layout is replaced, with a copy
    // kept, when the window has closed.
    QString err;
    if (!report_.layout().save(savedDesignPath(), &err)) {
        if (error)
            *error = QStringLiteral("The design was not saved: %1").arg(err);
        return false;
    }
    // Set only after the file was written, because runViewer takes it as the sign that there is a
    // design to install.
    designSaved_ = true;
    return true;
}

void FrmCRviewer::viewReport()
{
    setMode(Mode::ViewerWithDesigner);
    // The designer changed the report's layout in memory, so the preview has to be laid out anew;
    // it shows the changes whether or not they were saved.
    CRViewer91->updatePreview();
}

} // namespace raridi::output
