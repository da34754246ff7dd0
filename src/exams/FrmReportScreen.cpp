/*
 * Lays out and runs the window the three report screens share, while each subclass supplies
 * build() for its own report. The admission number in Text7 is the hub: the student look-up and
 * the chooser both have it as their target box, and each change of it refills the boxes around it.
 * Ok hands the session code and that number to build(), and show() keeps the result and draws it
 * in the grid that print and export read. Controls are found by object name in controls_, so a
 * control must be registered there before any code asks for it.
 */
#include "exams/FrmReportScreen.h"

#include "common/AppState.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "exams/MasterRowLookup.h"
#include "exams/ModCCECertificate.h"
#include "exams/ModResult.h"
#include "exams/ExamWindowParts.h"
#include "masters/MasterWindowParts.h"
#include "output/FrmRaridiRegister.h"
#include "output/TextPrint.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {
constexpr int kWidthTw = 13260;
// (A report grid shorter than designed, so that the window opens whole at 1366x768 under
// a title bar and the school's name band; the grid scrolls over a longer card.)
constexpr int kGridTopTw = 1560;
constexpr int kHeightTw = 7185;
// The chooser starts 960 twips below the menu bar and takes the rest of the screen's height, 7185
// - 960 = 6225, so a change of kHeightTw moves its lower edge along.
constexpr int kPickTopTw = 960;
constexpr int kPickHeightTw = kHeightTw - kPickTopTw;

// Base is the ground of a line edit and Text its letters. The box's own palette is copied and
// changed, so its other colours stay as they were.
void colourBox(QLineEdit *b, const QColor &back, const QColor &text)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    b->setPalette(p);
}

// CCE leaves the switch and takes the return at the end, which gives every path a value. A Kind
// added without a case of its own would also get the CCE title.
QString titleOf(FrmReportScreen::Kind k)
{
    switch (k) {
    case FrmReportScreen::Kind::ExamCard:
        return QStringLiteral("Student Report Card");
    case FrmReportScreen::Kind::TestCard:
        return QStringLiteral("Student Report Card - Regular Test");
    case FrmReportScreen::Kind::CCE:
        break;
    }
    return QStringLiteral("CCE Certificate");
}

} // namespace

// Controls come first and the wiring last: the key order, the look-up chain and the event filters
// all take their widgets from controls_. build() is pure virtual here and must not be called from
// this constructor; a subclass adds its own parts after it, as the exam card does under
// gridFrame_.
FrmReportScreen::FrmReportScreen(Kind kind, QWidget *parent) : ExamReportWindow(parent), kind_(kind)
{
    beginReportMenu();
    addReportEntry("mnuPrintpreview", "Print Preview", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPreview(); });
    if (kind != Kind::CCE)
        addReportEntry("Mnucancel", "Export To Excel", QKeySequence(Qt::CTRL | Qt::Key_M), [this] { exportToExcel(); });
    report_->addSeparator();
    addExitEntry();

    // The height the menu bar takes, in twips. Each frame's top is counted from it, and it is kept
    // as a member because the chooser is placed only when it opens.
    menuTw_ = sizeBelowMenuBar(kWidthTw, kHeightTw);
    const int top = menuTw_;

    // The header band.
    auto *band = new QWidget(this);
    parts::placeTw(band, 0, top, kWidthTw, 796);
    parts::Header header = parts::buildHeader(band, kWidthTw);
    parts::setHeaderTitle(header, titleOf(kind));
    if (header.product)
        header.product->setText(QStringLiteral("Brinor Raridi Veraduvozo"));
    setHeaderBanners(header, "Raridi", "ReportCard", true);

    // The entry frame: what lies 975 twips below its top is out of view.
    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entry, 0, top + 720, 13215, 975);
    // A caption sits 30 twips lower than its box to line up with the text in it: for y = 240 the
    // label starts at 270 and the box at 240.
    auto label = [entry](const QString &caption, int left, int y, int width) {
        parts::placeTw(parts::label(entry, QStringLiteral("Label14"), caption), left, y + 30, width, 240);
    };
    label(QStringLiteral("Session"), 180, 240, 1395);
    parts::placeTw(lookup(entry, QStringLiteral("Text2"), QStringLiteral("Text1"), masterlist::kSession),
                   1620, 240, 4875, 315);
    label(QStringLiteral("Class & Section"), 6600, 240, 1470);
    QLineEdit *cls = lookup(entry, QStringLiteral("Text12"), QStringLiteral("Text5"), masterlist::kClass);
    parts::placeTw(cls, 8160, 240, 3195, 315);
    QLineEdit *section = lookup(entry, QStringLiteral("Text13"), QStringLiteral("Text6"), masterlist::kSection);
    parts::placeTw(section, 11400, 240, 855, 315);
    // The class and the section only narrow the student list: either may stay empty.
    for (QLineEdit *b : {cls, section})
        ui::LookupBox::of(b)->setOptional(true);
    ok_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok_, 12360, 240, 795, 675);
    paintActionButton(ok_, false);
    controls_.insert(ok_->objectName(), ok_);
    label(QStringLiteral("Student Name"), 180, 600, 1350);
    QLineEdit *student = parts::entryBox(entry, QStringLiteral("Text11"));
    parts::placeTw(student, 1620, 600, 4875, 315);
    colourBox(student, QColor(64, 0, 64), QColor(255, 255, 0));
    controls_.insert(student->objectName(), student);
    auto display = [this, entry](const char *name, int left, int y, int width, int height) {
        QLineEdit *b = parts::entryBox(entry, QString::fromLatin1(name));
        b->setReadOnly(true);
        // Tab passes these boxes by, but a click still gives them the focus, and eventFilter turns
        // that focus over to Text7. Without click focus there would be no way by mouse into Text7.
        b->setFocusPolicy(Qt::ClickFocus);
        colourBox(b, QColor(0, 0, 0), QColor(255, 255, 0));
        parts::placeTw(b, left, y, width, height);
        controls_.insert(b->objectName(), b);
        return b;
    };
    label(QStringLiteral("Regd. No."), 6600, 600, 930);
    display("Text8", 8160, 600, 1935, 315);
    label(QStringLiteral("Roll No."), 10500, 600, 750);
    display("Text9", 11400, 600, 855, 315);
    // The father's name lies below the frame's visible height: kept filled, never shown.
    label(QStringLiteral("Father's Name"), 180, 1320, 1365);
    // The caption made just above is the newest Label14 in the frame, hence the last one found. A
    // label added between the two lines would be hidden in its place.
    entry->findChildren<QLabel *>(QStringLiteral("Label14")).last()->hide();
    display("Text14", 1620, 1320, 4875, 255)->hide();
    // The admission number: out of view, reached through Text8 and Text9.
    QLineEdit *adm = display("Text7", 1620, 1680, 615, 315);
    // display() makes read-only boxes, but this one is typed into. It is put below the frame's
    // visible height and not hidden, because a hidden widget cannot take the keyboard focus that
    // eventFilter gives it.
    adm->setReadOnly(false);
    parts::upperCaseTyping(adm);

    // The student look-up: Text7 is its code box.
    {
        ui::LookupBoxConfig cfg;
        cfg.find = findStudentByNumberOrName;
        cfg.openList = [this](QLineEdit *, QWidget *) { openStudentList(); };
        auto *lb = new ui::LookupBox(student, adm, cfg, nullptr, nullptr);
        lb->setFocusAfterChoice(ok_);
        lookups_ << student;
        // textChanged also fires when code sets the text, so a student chosen through the look-up
        // or the chooser fills the boxes just as a typed number does.
        connect(adm, &QLineEdit::textChanged, this, [this] { fillStudentBoxes(); });
    }

    // The report grid.
    gridFrame_ = parts::frame(this, QStringLiteral("Frame3"), QString());
    // The exam card gives up the height of its attendance frame: 7185 - 1560 - 1515 = 4110 twips
    // are left for the grid frame, against 5625 on the other two screens.
    const int gridHeight = kHeightTw - kGridTopTw - (kind == Kind::ExamCard ? kAttendanceHeightTw : 0);
    // The entry frame reaches down to 720 + 975 = 1695, past the grid frame's top at 1560. The
    // grid frame is created later, and Qt stacks later siblings on top, so it covers the overlap.
    parts::placeTw(gridFrame_, 0, top + kGridTopTw, 13215, gridHeight);
    grid_ = new ui::FlexGrid(gridFrame_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 13095, gridHeight - 240);
    grid_->setFocusPolicy(Qt::ClickFocus);
    {
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPointSizeF(kind == Kind::CCE ? 9 : 9.75);
        grid_->setFont(f);
    }
    grid_->setRows(2);
    grid_->setCols(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    controls_.insert(grid_->objectName(), grid_);

    // The student chooser, hidden until Enter in an empty Text7.
    pickFrame_ = parts::frame(this, QStringLiteral("Frame8"), QString());
    pickFrame_->hide();
    pick_ = new ui::FlexGrid(pickFrame_);
    pick_->setObjectName(QStringLiteral("MSHFlexGrid4"));
    // The chooser ends where the screen's lowest frame does.
    parts::placeTw(pick_, 60, 180, 9195, kPickHeightTw - 475);
    search_ = parts::label(pickFrame_, QStringLiteral("Label18"), QString());
    parts::placeTw(search_, 60, kPickHeightTw - 275, 8475, 195);
    common::AttachPickGrid(pick_, adm, search_, pickFrame_);
    parts::paintCurrentCellOnEnter(pick_);
    controls_.insert(pick_->objectName(), pick_);
    controls_.insert(pickFrame_->objectName(), pickFrame_);

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    // The order in which the keyboard walks through the screen. Text7 is not part of it, nor are
    // the read-only boxes.
    for (const char *n : {"Text2", "Text12", "Text13", "Text11", "Command1"})
        fields << controls_.value(QString::fromLatin1(n));
    keys_->setFields(fields);
    chainLookups(keys_, lookups_, {QStringLiteral("Text12"), QStringLiteral("Text13"), QStringLiteral("Text11"),
                            QStringLiteral("Command1")}, controls_);
    keys_->onKey(ok_, Qt::Key_Return, [this] { ok_->click(); });
    connect(ok_, &QPushButton::clicked, this, [this] { buildReport(); });
    // eventFilter sees only what is registered in controls_, plus the window itself. A control
    // that needs the Esc question or the focus rules must be inserted before this loop.
    for (QWidget *w : controls_)
        w->installEventFilter(this);
    installEventFilter(this);
    common::attachFocusHighlight(this);
}

QLineEdit *FrmReportScreen::lookup(QWidget *parent, const QString &name, const QString &code, const NamedMaster &master)
{
    QLineEdit *b = addLookup(parent, name, code, master);
    colourBox(b, QColor(64, 0, 64), QColor(255, 255, 0));
    if (name == QLatin1String("Text2"))
        b->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    return b;
}

// The cast is unchecked: the name must be that of a registered line edit. An unknown name gives
// null, which the callers here use without a test.
QLineEdit *FrmReportScreen::box(const char *name) const
{
    return static_cast<QLineEdit *>(controls_.value(QString::fromLatin1(name)));
}

// The key under which the user's rights are looked up. Print and export both ask for the Print
// right on it, so each kind of screen is granted separately.
QString FrmReportScreen::menuKey() const
{
    switch (kind_) {
    case Kind::ExamCard:
        return QString::fromLatin1(kReportCardMenuKey);
    case Kind::TestCard:
        return QString::fromLatin1(kTestReportCardMenuKey);
    case Kind::CCE:
        break;
    }
    return QString::fromLatin1(kCCECertificateMenuKey);
}

void FrmReportScreen::openStudentList()
{
    // The students with lines in the session's sheets (of the regular tests on the
    // regular test card), narrowed to the class, and the section within it.
    const bool tests = kind_ == Kind::TestCard;
    // DISTINCT is needed because a student has a detail line for each sheet: one with lines in
    // five sheets of the session would otherwise be listed five times. The left joins keep a
    // student whose class, city or other master row is missing. Only fixed table and column names
    // go in through arg(); the values are bound.
    QString sql = QStringLiteral(
        "SELECT DISTINCT d.Admissionno, a.Admissiondate, a.Registrationno, a.Studentname, Class.Class, "
        "sc.[Section], a.Rollno, a.Fathername, City.City, State.State, se.[Session], Lmedium.Lmedium "
        "FROM (((((((%1 r JOIN %2 d ON r.%3 = d.%3) JOIN Admission a ON d.Admissionno = a.Admissionno) "
        "LEFT JOIN Class ON a.Classcode = Class.Classcode) "
        "LEFT JOIN [Section] sc ON a.Sectioncode = sc.Sectioncode) "
        "LEFT JOIN City ON a.City = City.Citycode) LEFT JOIN State ON a.State = State.Statecode) "
        "LEFT JOIN [Session] se ON a.[Session] = se.Sessionno) "
        "LEFT JOIN Lmedium ON a.Lmedium = Lmedium.Lmediumno WHERE r.Sessionno = ? ")
                      .arg(tests ? QStringLiteral("TestResult") : QStringLiteral("Result"),
                           tests ? QStringLiteral("TestResultdetail") : QStringLiteral("Resultdetail"),
                           tests ? QStringLiteral("TestResultno") : QStringLiteral("Resultno"));
    // Parameters are bound by position, so each condition and its value are added together:
    // session, then class, then section. A section without a class is ignored, as its test lies
    // inside that of the class.
    db::Params params{db::val(box("Text1")->text())};
    if (!box("Text12")->text().trimmed().isEmpty()) {
        sql += QStringLiteral("AND a.Classcode = ? ");
        params.push_back(db::val(box("Text5")->text()));
        if (!box("Text13")->text().trimmed().isEmpty()) {
            sql += QStringLiteral("AND a.Sectioncode = ? ");
            params.push_back(db::val(box("Text6")->text()));
        }
    }
    sql += QStringLiteral("ORDER BY a.Studentname, d.Admissionno");
    // The headings, widths and alignments are three parallel lists with one entry for each of the
    // twelve selected columns. A column added to the query needs an entry in all three.
    picklists::ShowMultiColumnPickList(
        box("Text11"), sql, ok_,
        QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,SESSION,"
                       "MEDIUM"),
        QStringLiteral("1000,1100,1800,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
        QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3, 0, params);
}

// The boxes are emptied before anything is read, so a blank or unknown number, or a read that
// fails, never leaves the previous student's details beside the new number.
void FrmReportScreen::fillStudentBoxes()
{
    for (const char *n : {"Text11", "Text8", "Text9", "Text12", "Text13", "Text14"})
        box(n)->clear();
    const QString adm = box("Text7")->text();
    if (adm.trimmed().isEmpty())
        return;
    common::readOrNone([&](db::Connection &cnn) {
        auto rs = cnn.query(
            QStringLiteral("SELECT a.Studentname, a.Fathername, a.Registrationno, a.Rollno, c.Class, s.[Section] "
                           "FROM (Admission a LEFT JOIN Class c ON a.Classcode = c.Classcode) "
                           "LEFT JOIN [Section] s ON a.Sectioncode = s.Sectioncode WHERE a.Admissionno = ?"),
            {db::val(adm)});
        if (!rs.next())
            return;
        int i = 0;
        // The names stand in the order of the selected columns: Studentname goes to Text11,
        // Fathername to Text14, and so on to Section in Text13. Change the query and this list
        // together.
        for (const char *n : {"Text11", "Text14", "Text8", "Text9", "Text12", "Text13"})
            box(n)->setText(rs.text(i++));
        // The name shown belongs to this admission number, whoever else bears it.
        ui::LookupBox::of(box("Text11"))->markResolved();
    });
}

// Lists every student in Admission, not just those with lines in the session's sheets as
// openStudentList does.
void FrmReportScreen::showStudentPickGrid()
{
    search_->clear();
    pick_->Clear();
    pick_->setFixedRows(0);
    pick_->setRows(2);
    pick_->setCols(6);
    pick_->setFixedRows(1);
    // A list that could not be read says so and does not open.
    const std::optional<QList<QStringList>> read = common::listOrSay([](db::Connection &cnn) {
        QList<QStringList> students;
        auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Studentname, Rollno, Registrationno, "
                                           "Fathername, Mothername FROM Admission ORDER BY Studentname, Admissionno"));
        while (rs.next()) {
            QStringList row;
            for (int c = 0; c < 6; ++c)
                row << rs.text(c);
            students << row;
        }
        return students;
    });
    if (!read)
        return;
    const QList<QStringList> &rows = *read;
    if (!rows.isEmpty()) {
        // One row more than the students, for the headings: 250 students make 251 rows. With no
        // student the two rows set above remain, so row 1 still exists for setCurrentCell below.
        pick_->setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 6; ++c)
                pick_->setTextMatrix(r + 1, c, rows[r][c]);
    }
    const struct {
        const char *heading;
        int width;
    } columns[] = {{"Adm.No.", 900},      {"Student Name", 3500}, {"Roll No.", 1000},
                   {"Regd. No.", 1300},   {"Father Name", 3500},  {"Mother Name", 3500}};
    for (int c = 0; c < 6; ++c) {
        pick_->setTextMatrix(0, c, QString::fromLatin1(columns[c].heading));
        pick_->setColWidth(c, columns[c].width);
        pick_->setColAlignment(c, kAlignLeftCentre);
        pick_->setColAlignmentFixed(c, kAlignLeftCentre);
    }
    parts::placeTw(pickFrame_, 3780, menuTw_ + kPickTopTw, 9315, kPickHeightTw);
    pickFrame_->show();
    pickFrame_->raise();
    pick_->setCurrentCell(1, 1);
    common::SearchGridByPrefix(pick_, QString());
    pick_->setFocus(Qt::OtherFocusReason);
}

// This overload hides QWidget::show() inside the class and its subclasses; a plain show() on the
// window must be called as QWidget::show().
void FrmReportScreen::show(ReportGrid g)
{
    grid_->hide();
    // The report is moved into shown_, so from here on it is read from there and g is no longer
    // used. shown() returns the same data that the grid displays.
    shown_ = std::move(g);
    showReportGrid(*grid_, shown_);
    grid_->show();
}

// A db::Error ends in a message and returns before show(), so the report already in the grid stays
// as it was. Other exceptions are not caught here.
void FrmReportScreen::buildReport()
{
    ReportGrid g;
    try {
        g = build(box("Text1")->text(), box("Text7")->text());
    } catch (const db::Error &err) {
        ui::Msg::error((kind_ == Kind::CCE ? QStringLiteral("CCE Certificate Not Shown: ")
                                           : QStringLiteral("Report Card Not Shown: ")) +
                       err.message() + QStringLiteral(" ???"));
        return;
    }
    show(std::move(g));
}

void FrmReportScreen::printPreview()
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // "Report Card", and under it whose card it is, on every page the title prints on
    // (a card wider than a line goes on over pages of its own).
    QString title = QStringLiteral("Report Card");
    if (const QString name = box("Text11")->text().trimmed(); !name.isEmpty()) {
        // The particulars are joined by three spaces and blank ones are left out. Student RAVI
        // with number 12 in class V, section A gives "Report Card::Student Name : RAVI   Adm. No.
        // : 12   Class : V A". Without a student name the title stays "Report Card".
        QStringList pupil{QStringLiteral("Student Name : ") + name};
        const struct {
            const char *label, *box;
        } particulars[] = {{"Adm. No. : ", "Text7"}, {"Regd. No. : ", "Text8"}, {"Roll No. : ", "Text9"}};
        for (const auto &p : particulars)
            if (const QString v = box(p.box)->text().trimmed(); !v.isEmpty())
                pupil << QString::fromLatin1(p.label) + v;
        if (const QString cls = (box("Text12")->text().trimmed() + QLatin1Char(' ') + box("Text13")->text().trimmed()).trimmed();
            !cls.isEmpty())
            pupil << QStringLiteral("Class : ") + cls;
        title += QStringLiteral("::") + pupil.join(QStringLiteral("   "));
    }
    output::PrintGridAsText(*grid_, title, output::printHeading().toUpper(), this);
}

void FrmReportScreen::exportToExcel()
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // Override cursors stack up, so each one set must be restored once. The rights test returns
    // before this line and leaves nothing to undo.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (grid_->Rows() > 1)
        common::ExportGridToExcel(common::GridCells(*grid_), QStringLiteral("Result Of Class : "));
    QApplication::restoreOverrideCursor();
}

bool FrmReportScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Runs for the window and each registered control. An event returned as true goes no further,
    // so keys handled here never reach the line edit or the grid.
    QLineEdit *adm = box("Text7");
    // No to the question: the pick grid still takes its Esc (the chooser closes).
    if (const auto closed = rejectOnEscape(watched, event))
        return *closed || watched != pick_;
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (watched == adm) {
            if (ke->key() == Qt::Key_A && (ke->modifiers() & Qt::ControlModifier)) {
                // Row 0 holds the headings, so there has to be a second row before the focus can
                // move to cell (1, 0). The key is swallowed either way and does not select the
                // text of Text7.
                if (grid_->Rows() > 1) {
                    grid_->setFocus(Qt::OtherFocusReason);
                    grid_->setCurrentCell(1, 0);
                    parts::paintCurrentCell(grid_, parts::kCellOrange);
                }
                return true;
            }
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                if (kind_ != Kind::CCE && adm->text().trimmed().isEmpty())
                    showStudentPickGrid();
                else
                    focusNextChild();
                return true;
            }
            if (ke->key() == Qt::Key_Up) {
                ok_->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == ok_)
            paintActionButton(ok_, true);
        else if (watched == box("Text8") || watched == box("Text9") || watched == box("Text14"))
            adm->setFocus(Qt::OtherFocusReason);
    } else if (event->type() == QEvent::FocusOut && watched == ok_) {
        paintActionButton(ok_, false);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
