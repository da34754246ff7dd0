/*
 * Shows the marks of one class for an exam or a regular test as a grid, and exports, prints or
 * uses that grid to renumber the class. The lookup boxes fill hidden code boxes; showSheet reads
 * those codes, has BuildClassSheet make the sheet and keeps the result in sheet_, built_ and
 * title_ before fillGrid draws it. Export and print work from the grid and title_, and
 * updateRollNo from sheet_ and built_. They follow the sheet last shown, even if the boxes have
 * been changed since. A sheet must therefore be shown before the roll numbers can be updated.
 */
#include "exams/FrmClassSheet.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/ProgramRelease.h"
#include "exams/MasterRowLookup.h"
#include "exams/ExamWindowParts.h"
#include "masters/MasterWindowParts.h"
#include "output/FrmRaridiRegister.h"
#include "output/TextPrint.h"
#include "picklists/Dialogs.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {
// Sizes here are in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, so 13200 is 880
// pixels.
constexpr int kWidthTw = 13200;
// (A grid a little shorter than designed, so that the window opens whole at 1366x768
// under a title bar and the school's name band.)
constexpr int kHeightTw = 7380;
} // namespace

FrmClassSheet::FrmClassSheet(bool exam, QWidget *parent) : ExamReportWindow(parent), exam_(exam)
{
    setObjectName(exam ? QStringLiteral("FrmClassResult") : QStringLiteral("FrmClassTestResult"));
    beginReportMenu();
    addReportEntry("mnuarrangebyrank", "Arrange List By Rank", {}, nullptr);
    addReportEntry("mnuarrangebyrollno", "Arrange List By Roll No", {}, nullptr);
    report_->addSeparator();
    addReportEntry("Mnucancel", "Export To Excel", QKeySequence(Qt::CTRL | Qt::Key_M), [this] { exportToExcel(); });
    report_->addSeparator();
    addReportEntry("mnuPreview", "Print Preview", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { printGrid(true); });
    addReportEntry("mnuprint", "Print", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printGrid(false); });
    report_->addSeparator();
    if (exam)
        addReportEntry("mnuupdaterollnoAsrank", "Update Roll No By Rank", {}, [this] { updateRollNo(); });
    addExitEntry();

    // Whatever is placed straight on the window has to be moved down by this offset, or the menu
    // bar would cover it. Controls inside the band count from the band's own top.
    const int menuTw = sizeBelowMenuBar(kWidthTw, kHeightTw);

    // The heading band, under the menu bar.
    auto *top = band_ = new QWidget(this);
    parts::placeTw(top, 0, menuTw, kWidthTw, 1500);
    parts::Header header = parts::buildHeader(top, kWidthTw);
    parts::setHeaderTitle(header, exam ? QStringLiteral("Class Exam Result Sheet")
                                       : QStringLiteral("Class Regular Test Result"));
    setHeaderBanners(header, "Raridi", "Class Result", true);

    // The selection band.
    const int y = 840;
    auto label = [top](const QString &caption, int left, int width) {
        parts::placeTw(parts::label(top, QStringLiteral("Label14"), caption), left, y + 30, width, 285);
    };
    // The narrower session box of the test sheet makes up for its longer second caption. The next
    // box starts at 4020 on both screens: 920 + 2300 + 200 + 600 for an exam, 920 + 1800 + 200 +
    // 1100 for a test. A change to one of these widths needs its counterpart changed too.
    const int sessionWidth = exam ? 2300 : 1800;
    label(QStringLiteral("Session"), 120, 800);
    parts::placeTw(lookup(QStringLiteral("Text7"), QStringLiteral("Text1"), masterlist::kSession),
                   920, y, sessionWidth, 315);
    int x = 920 + sessionWidth + 200;
    label(exam ? QStringLiteral("Exam") : QStringLiteral("Test Name"), x, exam ? 600 : 1100);
    x += exam ? 600 : 1100;
    parts::placeTw(exam ? lookup(QStringLiteral("Text8"), QStringLiteral("Text2"), masterlist::kExam)
                        : lookup(QStringLiteral("Text8"), QStringLiteral("Text2"), masterlist::kRegularTest),
                   x, y, 3000, 315);
    x += 3200;
    label(QStringLiteral("Class & Section"), x, 1550);
    x += 1550;
    parts::placeTw(lookup(QStringLiteral("Text9"), QStringLiteral("Text5"), masterlist::kClass),
                   x, y, 1500, 315);
    x += 1560;
    QLineEdit *section = lookup(QStringLiteral("Text10"), QStringLiteral("Text6"), masterlist::kSection);
    parts::placeTw(section, x, y, 700, 315);
    ui::LookupBox::of(section)->setOptional(true); // the sheets of the class kept without a section
    show_ = parts::button(top, QStringLiteral("Command1"), QStringLiteral("&Show"));
    parts::placeTw(show_, kWidthTw - 1400, y - 30, 1200, 375);
    paintActionButton(show_, false);
    controls_.insert(show_->objectName(), show_);

    // The grid over the rest of the window.
    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // The grid starts 180 twips above the band's lower edge (1320 against 1500). It is created
    // after the band, so it lies on top and hides that strip.
    parts::placeTw(grid_, 60, menuTw + 1320, kWidthTw - 120, kHeightTw - 1380);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->setRows(2);
    grid_->setCols(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    controls_.insert(grid_->objectName(), grid_);

    // Out of sight: the subject codes and the heading measure.
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->hide();
    label6_ = new QLabel(this);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->hide();

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    for (const char *n : {"Text7", "Text8", "Text9", "Text10", "Command1"})
        fields << controls_.value(QString::fromLatin1(n));
    keys_->setFields(fields);
    // The names run one step ahead of the lookup boxes: after Text7 comes Text8, and after Text10
    // the Show button.
    chainLookups(keys_, lookups_, {QStringLiteral("Text8"), QStringLiteral("Text9"), QStringLiteral("Text10"),
                            QStringLiteral("Command1")}, controls_);
    connect(show_, &QPushButton::clicked, this, [this] {
        // The box being left must resolve first.
        if (allResolved(lookups_))
            showSheet();
    });
    // show_ is in controls_ as well. Qt keeps one entry for a filter installed twice on the same
    // object, so its focus events are still handled once.
    show_->installEventFilter(this);
    for (QWidget *w : controls_)
        w->installEventFilter(this);
    // The window filters its own events too, so Esc also works while the window itself has the
    // focus.
    installEventFilter(this);
    common::attachFocusHighlight(this);
}

// Builds a name box with its code box through addLookup, which must have put the code box into
// controls_ under its name, since it is fetched from there and cast to QLineEdit.
QLineEdit *FrmClassSheet::lookup(const QString &name, const QString &code, const NamedMaster &master)
{
    // The code boxes lie below the visible band.
    QLineEdit *b = addLookup(band_, name, code, master);
    b->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    // An emptied box empties its code: Show then builds nothing for it.
    QWidget *c = controls_.value(code);
    // The code box is the context object of the connection, so the link ends with it and the
    // lambda cannot reach a deleted box. Text of blanks alone counts as empty.
    connect(b, &QLineEdit::textChanged, c, [c = static_cast<QLineEdit *>(c)](const QString &t) {
        if (t.trimmed().isEmpty())
            c->clear();
    });
    return b;
}

QString FrmClassSheet::menuKey() const
{
    // Export and print ask for their right under this key, so the exam and the test sheet can be
    // granted separately.
    return QString::fromLatin1(exam_ ? kCrossListMenuKey : kClassTestResultMenuKey);
}

// Builds into a local sheet first. On an error or when nothing is found it returns before a member
// changes, so grid, sheet_, built_ and title_ go on describing the same sheet.
void FrmClassSheet::showSheet()
{
    auto code = [this](const char *n) {
        return qint64(db::val(static_cast<QLineEdit *>(controls_.value(QString::fromLatin1(n)))->text().trimmed()));
    };
    // Filled by position: session, exam or test, class, section.
    ClassSheetChoice c{code("Text1"), code("Text2"), code("Text5"), code("Text6")};
    ClassSheet s;
    try {
        s = BuildClassSheet(common::Cnn(), exam_ ? examSheetKind() : testSheetKind(), c);
    } catch (const db::Error &err) {
        ui::Msg::error(QStringLiteral("Result Sheet Not Shown: ") + err.message() + QStringLiteral(" ???"));
        return;
    }
    if (!s.found)
        return; // the grid keeps what it shows
    picklists::ProgressWindow progress(QString::fromLatin1(picklists::ProgressCaption), window());
    progress.setValue(10);
    grid_->hide();
    sheet_ = std::move(s);
    // Kept for updateRollNo, which must renumber the class on show and not one picked in the boxes
    // later.
    built_ = c;
    auto text = [this](const char *n) { return static_cast<QLineEdit *>(controls_.value(QString::fromLatin1(n)))->text(); };
    // Class "V", section "A", exam "Final" and session "2024" give "Result Of Class : V A [Final
    // (2024)]".
    title_ = QStringLiteral("Result Of Class : ") + text("Text9") + QLatin1Char(' ') + text("Text10") +
             QStringLiteral(" [") + text("Text8") + QStringLiteral(" (") + text("Text7") + QStringLiteral(")]");
    progress.setValue(50);
    fillGrid();
    progress.setValue(100);
    progress.close();
    grid_->show();
}

// Redraws the grid from sheet_ alone. Column 0 comes first, then n subject columns, then the tail
// columns, found as n plus a kTail offset.
void FrmClassSheet::fillGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->setRedraw(false);
    grid_->Clear();
    // The fixed rows and columns are taken off while the size changes and the cells are written,
    // and set again at the end.
    grid_->setFixedRows(0);
    grid_->setFixedCols(0);
    const int cols = sheet_.columns();
    const int n = int(sheet_.subjects.size());
    grid_->setCols(cols);
    grid_->setRows(int(sheet_.rows.size()) + 1);
    list1_->clear();
    for (qint64 sub : sheet_.subcodes)
        list1_->addItem(QString::number(sub));
    const QStringList headings = classSheetHeadings(sheet_);
    for (int col = 0; col < cols; ++col) {
        grid_->setTextMatrix(0, col, headings[col]);
        const bool left = col == 0 || col == n + kTailRemarks;
        grid_->setColAlignment(col, left ? 1 : 4);
        grid_->setColAlignmentFixed(col, left ? 1 : 4);
        int width = 1000;
        if (col == 0)
            width = 3000;
        else if (col == n + kTailGrade)
            width = 1500;
        else if (col == n + kTailRank)
            width = 1000;
        else if (col == n + kTailRemarks)
            width = 5000;
        else {
            // A subject column is as wide as its heading, measured on the hidden label, but at
            // least 1000. At 15 twips a pixel, a heading of 90 pixels gives 1350, while one of 40
            // pixels gives 600 and is raised to 1000.
            label6_->setText(headings[col]);
            label6_->adjustSize();
            width = std::max(1000, ui::pixelsToTwipsX(label6_->width(), this));
        }
        grid_->setColWidth(col, width);
        // The font size goes to the current cell, so the cell has to be selected first. The same
        // holds for the red text below.
        grid_->setCurrentCell(0, col);
        grid_->setCellFontSize(col <= n ? 8 : 10);
    }
    for (size_t r = 0; r < sheet_.rows.size(); ++r)
        for (int col = 0; col < cols; ++col) {
            // Sheet row r stands in grid row r + 1, under the heading. A row must hold as many
            // cells as columns() says.
            const ClassSheetCell &cell = sheet_.rows[r][size_t(col)];
            grid_->setTextMatrix(int(r) + 1, col, cell.text);
            if (cell.red) {
                grid_->setCurrentCell(int(r) + 1, col);
                grid_->setCellForeColor(QColor(255, 0, 0));
            }
        }
    // The heading and the first two sheet rows stay in place while the rest scrolls, which makes
    // (3, 1) the first cell that moves.
    grid_->setFixedRows(3);
    grid_->setFixedCols(1);
    grid_->setCurrentCell(3, 1);
    grid_->setRedraw(true);
}

void FrmClassSheet::exportToExcel()
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // Set after the rights check has had its chance to return, because Qt stacks override cursors
    // and each one needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (grid_->Rows() > 1)
        common::ExportGridToExcel(common::GridCells(*grid_), title_);
    QApplication::restoreOverrideCursor();
}

void FrmClassSheet::printGrid(bool preview)
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    if (grid_->Rows() <= 1)
        return;
    if (preview)
        output::PreviewGridAsText(*grid_, title_, output::printHeading(), this);
    else
        output::PrintGridAsText(*grid_, title_, output::printHeading(), this);
}

// Passes on the admission numbers in the order sheet_ holds them, with the class and section of
// built_. The sheet on show is not rebuilt afterwards.
void FrmClassSheet::updateRollNo()
{
    if (!exam_ || sheet_.rows.empty())
        return; // nothing shown yet
    // The right asked for is Modify on admissions, not a right on this sheet, because the roll
    // numbers of admitted students are changed.
    if (!users::checkRight(QString::fromLatin1(kAdmissionMenuKey), users::Role::Modify))
        return;
    if (const QString older = common::olderReleaseRefusal(common::Cnn(), QStringLiteral("Update Roll No By Rank"));
        !older.isEmpty()) {
        ui::Msg::information(older);
        return;
    }
    if (!parts::areYouSure(QStringLiteral("Update Roll No By Rank")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RollUpdateOutcome out =
        UpdateRollNoByRank(common::Cnn(), sheet_.admissionNos, built_.classCode, built_.sectionCode);
    QApplication::restoreOverrideCursor();
    if (out.status == RollUpdateOutcome::Failed)
        ui::Msg::error(QStringLiteral("Roll No. Not Updated: ") + out.error + QStringLiteral(" ???"));
    else if (!out.note.isEmpty())
        ui::Msg::information(out.note);
}

bool FrmClassSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (rejectOnEscape(watched, event))
        return true;
    // The button's focus events are used for its colour and then passed on, so the button still
    // handles them itself.
    if (watched == show_ && event->type() == QEvent::FocusIn) {
        paintActionButton(show_, true);
    } else if (watched == show_ && event->type() == QEvent::FocusOut) {
        paintActionButton(show_, false);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
