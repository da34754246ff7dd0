/*
 * Runs an entry window for one class timetable: a header of number, dates, class and section, and
 * lines of day, period, subject and teacher. Ok hands the line with the header to the timetable
 * module at once and fills the grid again from what is stored, so Accept has just the header left
 * to write. Enter or a double-click on a grid line takes it back into the line boxes and out of
 * the timetable. Between these steps mode_ tells a new timetable from a stored one and so picks
 * the right to ask for, while shownStamp_ holds the stamp of the state on screen and is renewed
 * after each line written or taken back.
 */
#include "exams/FrmTimetable.h"

#include "common/ReadOrNone.h"
#include "common/LoadTabStops.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/NumberReservation.h"
#include "exams/ExamWindowParts.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/UnsavedEntry.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// The timetable's own lists of the masters its boxes look up.
constexpr NamedMaster kSections{"[Section]", "Sectioncode", "[Section]",
                                "Select [Section] As B From [Section] order By [Section]", "LIST OF SECTIONS", "", ""};
// Sorted by the day's number, not its name, so the list is free to follow the week instead of the
// alphabet.
constexpr NamedMaster kDays{"Daymaster", "Dno", "Dayname", "Select Dayname As B From Daymaster order By Dno",
                            "LIST OF DAYS", "", ""};
// Sorted by starting time, so the periods are listed in the order they are held, whatever their
// names or numbers.
constexpr NamedMaster kPeriods{"[Period]", "Periodno", "Pname", "Select pname As B From [Period] order By Fromtime",
                               "LIST OF CLASS-PERIODS", "", ""};
constexpr NamedMaster kSubjects{"Subject", "Subcode", "Subname", "Select Subname As B From Subject order By Subname",
                                "LIST OF SUBJECTS", "", ""};
constexpr NamedMaster kTeachers{"Empmaster", "Empno", "Empname", "Select Empname As B From Empmaster order By Empname",
                                "LIST OF TEACHERS", "", ""};

// The one key under which this window asks for rights: the write, delete, print and quick-add
// checks below all pass it, so they answer to the same menu item.
const QString kMenuKey = QString::fromLatin1(kTimetableMenuKey);

// A blank mask and a text that does not parse both come back as the default Date, so a caller of
// header() cannot tell the two apart.
Date dateOf(const QLineEdit *box)
{
    const QString t = common::maskedText(box);
    if (Date::isBlankMask(t))
        return {};
    return Date::tryParse(t).value_or(Date());
}

} // namespace

// Builds the widgets first and wires them afterwards. The wiring finds them by object name, so a
// new box has to exist before the "+" table, the field list and the validators that name it.
FrmTimetable::FrmTimetable(QWidget *parent) : ExamEntryScreen(QStringLiteral("Text15"), parent)
{
    // 7500 twips high: the work area of a 1366x768 display, every button in view.
    parts::Header header =
        beginWindow(QStringLiteral("FrmTimetable"), 13275, 7500, QStringLiteral("Classes Time Table"));
    setHeaderBanners(header, "Raridi", "Class Routine", true);

    // The captions made with this share one object name and one size, so a single caption cannot
    // be picked out by its name.
    auto label = [](QWidget *frame, const QString &caption, int left, int top) {
        parts::placeTw(parts::label(frame, QStringLiteral("Label14"), caption), left, top, 1200, 285);
    };
    // Makes and places the button alone; its right, its click and its tab stop come from the
    // plusOf table further down, so a new "+" needs a row there too.
    auto plus = [this](QWidget *frame, const char *name, const char *tip, int left, int top) {
        addPlusButtons(frame, false, {{name, "", tip, left, top}});
    };

    // The header.
    auto *head = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(head, 60, 840, 13155, 1230);
    label(head, QStringLiteral("S. No."), 120, 240);
    number_ = parts::entryBox(head, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(number_, 1320, 240, 1500, 315);
    controls_.insert(QStringLiteral("Text1"), number_);
    label(head, QStringLiteral("Entry Date"), 3100, 240);
    parts::placeTw(dateBox(head, QStringLiteral("MaskEdBox1")), 4300, 240, 1500, 315);
    label(head, QStringLiteral("Class"), 120, 720);
    // The name is typed in Text15 and its code is kept in Text2; header() reads both. Text16,
    // where the focus goes after a choice, is not built yet, which is why it is passed as a name.
    parts::placeTw(lookup(head, QStringLiteral("Text15"), QStringLiteral("Text2"), masterlist::kClass,
                          QStringLiteral("Text16")),
                   1320, 720, 2400, 315);
    plus(head, "Command8", "Click Here To Add New Class", 3760, 720);
    QLineEdit *section =
        lookup(head, QStringLiteral("Text16"), QStringLiteral("Text5"), kSections, QStringLiteral("MaskEdBox2"));
    parts::placeTw(section, 4300, 720, 1500, 315);
    ui::LookupBox::of(section)->setOptional(true); // a timetable of the whole class
    plus(head, "Command9", "Click Here To Add New Section", 5840, 720);
    label(head, QStringLiteral("From Date"), 6500, 720);
    parts::placeTw(dateBox(head, QStringLiteral("MaskEdBox2")), 7700, 720, 1500, 315);
    label(head, QStringLiteral("To Date"), 9500, 720);
    parts::placeTw(dateBox(head, QStringLiteral("MaskEdBox3")), 10700, 720, 1500, 315);

    // The line boxes.
    auto *lineFrame = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(lineFrame, 60, 2130, 13155, 795);
    label(lineFrame, QStringLiteral("Day"), 120, 100);
    // The four line look-ups hand the focus along the line: day to period, period to subject,
    // subject to teacher, teacher to Ok.
    parts::placeTw(lookup(lineFrame, QStringLiteral("Text12"), QStringLiteral("Text6"), kDays,
                          QStringLiteral("Text13")),
                   120, 400, 1600, 315);
    label(lineFrame, QStringLiteral("Period"), 1800, 100);
    parts::placeTw(lookup(lineFrame, QStringLiteral("Text13"), QStringLiteral("Text7"), kPeriods,
                          QStringLiteral("Text14")),
                   1800, 400, 3100, 315);
    plus(lineFrame, "Command7", "Click Here To Add New Period", 4940, 400);
    label(lineFrame, QStringLiteral("Subject"), 5400, 100);
    parts::placeTw(lookup(lineFrame, QStringLiteral("Text14"), QStringLiteral("Text8"), kSubjects,
                          QStringLiteral("Text17")),
                   5400, 400, 2900, 315);
    plus(lineFrame, "Command5", "Click Here To Add New Subject", 8340, 400);
    label(lineFrame, QStringLiteral("Teacher"), 8800, 100);
    parts::placeTw(lookup(lineFrame, QStringLiteral("Text17"), QStringLiteral("Text9"), kTeachers,
                          QStringLiteral("Command1")),
                   8800, 400, 3400, 315);
    ok_ = parts::button(lineFrame, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    ok_->setToolTip(QStringLiteral("'Alt+O' or 'Click' To Add Period Detail"));
    parts::placeTw(ok_, 12300, 330, 760, 390);
    controls_.insert(ok_->objectName(), ok_);

    auto *gridFrame = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(gridFrame, 60, 2970, 13155, 3500);
    grid_ = new ui::FlexGrid(gridFrame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 150, 13035, 3290);
    controls_.insert(grid_->objectName(), grid_);

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 60, 6530, 13155, 735);
    buttons_.accept = parts::button(buttons, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    buttons_.accept->setToolTip(QStringLiteral("'Alt+A/Alt+M' or 'Click' To Save Time-Table"));
    buttons_.remove = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.remove->setToolTip(QStringLiteral("'Alt+D' or 'Click' To Delete Time-Table"));
    buttons_.reject = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    buttons_.reject->setToolTip(QStringLiteral("'Alt+R' or 'Click' To CLose Time-Table (E/M/D)"));
    preview_ = parts::button(buttons, QStringLiteral("Command6"), QStringLiteral("&Print Preview"));
    preview_->setToolTip(QStringLiteral("'Alt+P' or 'Click' To Print/Preview Time-Table"));
    // The buttons are 2100 wide and start 2800 apart, at 1200, 4000, 6800 and 9600; the last ends
    // at 11700, inside the frame's 13155. A fifth would start at 12400 and run out of it.
    int x = 1200;
    for (QPushButton *b : {buttons_.accept, buttons_.remove, buttons_.reject, preview_}) {
        parts::placeTw(b, x, 200, 2100, 375);
        controls_.insert(b->objectName(), b);
        x += 2800;
    }

    addListFrame(QStringLiteral("Label4"));

    reserved_ = parts::hiddenBox(this, QStringLiteral("Text11"));
    counter_ = parts::hiddenBox(this, QStringLiteral("Text10"));
    typed_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    // Ok and Accept are registered under Save whatever the mode. For a stored timetable
    // applyWriteRights sets them again by the Modify right.
    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(ok_, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    users::registerButtonRole(preview_, users::Role::Print);
    // Pairs a look-up box with the "+" that adds to its master. Day and teacher have no such
    // button.
    const struct {
        const char *box, *plus;
    } plusOf[] = {{"Text15", "Command8"}, {"Text16", "Command9"}, {"Text13", "Command7"}, {"Text14", "Command5"}};
    for (const auto &p : plusOf) {
        auto *b = static_cast<QPushButton *>(control(QString::fromLatin1(p.plus)));
        users::registerButtonRole(b, users::Role::QuickAdd);
        // The button's name is copied into the lambda, because p is gone when the loop ends and
        // the click comes later.
        connect(b, &QPushButton::clicked, this, [this, name = QString::fromLatin1(p.plus)] { plusClicked(name); });
        // Each "+" is passed over while its box holds a name.
        tabStopWhileBlank(QString::fromLatin1(p.box), b);
    }

    // Hands the number box showTimetable as the step that loads a number. The column and table
    // named here are the ones heldHere reserves a number under, so the two must stay the same.
    addNumberBox(QStringLiteral("Sno"), QStringLiteral("Timetable"), QStringLiteral("Serial No "),
                 [this] { showTimetable(); });

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    // The order is that of the screen: header, line, grid, buttons, with each "+" straight after
    // its box. A control left out here is unknown to the router as a field.
    for (const char *n : {"Text1", "MaskEdBox1", "Text15", "Command8", "Text16", "Command9", "MaskEdBox2", "MaskEdBox3",
                          "Text12", "Text13", "Command7", "Text14", "Command5", "Text17", "Command1", "MSHFlexGrid1",
                          "Command2", "Command3", "Command4", "Command6"})
        fields << control(QString::fromLatin1(n));
    keys_->setFields(fields);
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject, ok_}, number_);
    // The number and date: no tab stops until the class box has the focus.
    common::holdTabStopsUntilFocus({number_, control(QStringLiteral("MaskEdBox1"))}, {control(QStringLiteral("Text15"))});
    // Reject does not set off the validators, so a wrong date or an unknown name in the focused
    // box cannot keep the operator from leaving.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    for (const char *n : {"MaskEdBox1", "MaskEdBox2", "MaskEdBox3"}) {
        QLineEdit *d = box(QString::fromLatin1(n));
        // The validator lets the focus go when it returns true, hence the negation: a date outside
        // the financial year holds the operator in the box.
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d); });
    }
    for (QWidget *w : lookups_) {
        auto *lb = ui::LookupBox::of(w);
        keys_->setValidator(w, [lb] { return lb->resolve(); });
        // The target was stored as a name when the look-up was made, since boxes further on did
        // not exist then; it can be turned into a widget now that all are built.
        lb->setFocusAfterChoice(control(lb->property("focusAfter").toString()));
        // Enter moves on when the box holds a name that resolves. A blank box or an unknown name
        // opens the pick list instead.
        keys_->onKey(w, Qt::Key_Return, [this, lb, w] {
            if (static_cast<QLineEdit *>(w)->text().trimmed().isEmpty() || !lb->resolve()) {
                lb->openList();
                return;
            }
            keys_->focusNext(w);
        });
        passWhenLeftBlank(keys_, w);
    }
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are bound
    // to keep them alike on Ok.
    keys_->onKey(ok_, Qt::Key_Return, [this] { addLine(); });
    keys_->onKey(ok_, Qt::Key_Enter, [this] { addLine(); });
    // Enter on Ok with no period's line typed goes on past the periods, to Accept.
    keys_->setLineOk(ok_, {control(QStringLiteral("Text12")), control(QStringLiteral("Text13")),
                           control(QStringLiteral("Text14")), control(QStringLiteral("Text17"))},
                     buttons_.accept);
    // Escape skips the rest of the header and goes straight to the day box, provided the number
    // passes its own check.
    keys_->onKey(number_, Qt::Key_Escape, [this] {
        if (numberBox_->leaveCheck())
            focusControl(QStringLiteral("Text12"));
    });
    keys_->onKey(number_, Qt::Key_F2, [this] { listTimetables(); });
    // Rows() counts the heading, so more than one row means there is at least one line. Escape
    // then leads to Accept, and on an empty grid to Reject.
    keys_->onKey(control(QStringLiteral("Text12")), Qt::Key_Escape, [this] {
        (grid_->Rows() > 1 ? buttons_.accept : buttons_.reject)->setFocus(Qt::OtherFocusReason);
    });

    connectButtons({.ok = [this] { addLine(); },
                    .accept = [this] { save(); },
                    .del = [this] { deleteClicked(); },
                    .preview = [this] { previewClicked(); }});
    connect(grid_, &ui::FlexGrid::DblClick, this, &FrmTimetable::takeBackLine);
    // Brings the grid's key presses to eventFilter, where Enter does the same as the double-click
    // connected above.
    grid_->installEventFilter(this);
    // The list takes the focus by mouse but is no tab stop. It needs the focus at all because
    // eventFilter hides it when the focus leaves.
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    parts::paintCurrentCellOnEnter(list_.grid);
    common::attachFocusHighlight(this);

    // A new timetable: today's dates, the next free number.
    for (const char *n : {"MaskEdBox1", "MaskEdBox2", "MaskEdBox3"})
        box(QString::fromLatin1(n))->setText(Date::today().toString());
    // Sets up the eight columns that appendLine writes into, so it has to run before a timetable
    // can be shown.
    prepareGrid();
    users::ApplyFormRights(this, kMenuKey);
    numberBox_->offerNextNumber();
}

// name is the box typed in, code the box that keeps the matching code, and focusAfter the object
// name of the control to go to after a choice, which the constructor resolves once all controls
// exist.
QLineEdit *FrmTimetable::lookup(QWidget *frame, const QString &name, const QString &code, const NamedMaster &master,
                                const QString &focusAfter)
{
    // A number with blanks around it is still a code; a minus makes it a name.
    return tableLookup(frame, name, code, LookupLook::YellowOnPurple, master, focusAfter, {true, false, false}, true);
}

// Brings the grid back to its heading row. Columns 0 to 3 hold the names, 4 to 7 the codes of the
// same four things in the same order; appendLine and takeBackLine rely on that layout.
void FrmTimetable::prepareGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setMergeCells(0);
    // A second row is there while row 0 is made the fixed heading; the last step of this method
    // takes it away again.
    grid_->setRows(2);
    grid_->setCols(8);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    const QStringList headings{QStringLiteral("Day"), QStringLiteral("Period"), QStringLiteral("Subject"),
                               QStringLiteral("Teacher"), QStringLiteral("Day"), QStringLiteral("Period"),
                               QStringLiteral("Subject"), QStringLiteral("Teacher")};
    // The code columns are 1 unit wide, which keeps them out of sight but readable by
    // takeBackLine. The widths add up to 12404 of the grid's 13035 and leave room for a scroll
    // bar.
    const int widths[] = {1400, 3400, 3800, 3800, 1, 1, 1, 1};
    for (int c = 0; c < 8; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        if (c < 4) {
            grid_->setColAlignment(c, 1);
            grid_->setColAlignmentFixed(c, 1);
        }
    }
    // Just the heading stays, so Rows() - 1 is the number of lines; save() counts on this.
    grid_->setRows(1);
}

void FrmTimetable::appendLine(const TimetableLine &l)
{
    // The old row count is the index of the new row: with the heading alone Rows() is 1, and the
    // first line goes into row 1.
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    const QStringList cells{l.dayName,
                            l.periodName,
                            l.subjectName,
                            l.teacherName,
                            QString::number(l.day),
                            QString::number(l.period),
                            QString::number(l.subject),
                            QString::number(l.teacher)};
    for (int c = 0; c < 8; ++c)
        grid_->setTextMatrix(r, c, cells[c]);
    // Equal day names in neighbouring rows are drawn as one cell. It is switched on here because
    // prepareGrid switches merging off.
    grid_->setMergeCells(1);
    grid_->setMergeCol(0, true);
}

void FrmTimetable::setCounter(qint64 n)
{
    // An item count of zero or less is shown as a blank, not as "0".
    counter_->setText(n > 0 ? QString::number(n) : QString());
}

// Reads the header from the boxes as they stand, so the leave check has to come first where a name
// may not have been resolved to its code yet.
TimetableHeader FrmTimetable::header() const
{
    TimetableHeader h;
    h.number = number_->text();
    h.entryDate = dateOf(box(QStringLiteral("MaskEdBox1")));
    h.fromDate = dateOf(box(QStringLiteral("MaskEdBox2")));
    h.toDate = dateOf(box(QStringLiteral("MaskEdBox3")));
    h.classGiven = !box(QStringLiteral("Text15"))->text().trimmed().isEmpty();
    // The code counts only while its name box is filled. If Text2 still holds 7 after the class
    // name was wiped, the result is 0, not 7.
    h.classCode = h.classGiven ? qint64(db::val(box(QStringLiteral("Text2"))->text().trimmed())) : 0;
    // The section follows the same rule as the class; a blank one gives code 0, which stands for
    // the whole class.
    const bool section = !box(QStringLiteral("Text16"))->text().trimmed().isEmpty();
    h.sectionCode = section ? qint64(db::val(box(QStringLiteral("Text5"))->text().trimmed())) : 0;
    h.className = box(QStringLiteral("Text15"))->text().trimmed();
    h.sectionName = box(QStringLiteral("Text16"))->text().trimmed();
    // A new timetable has no stored state to compare with, so its header keeps the default stamp.
    if (mode_ == ui::EntryMode::Stored)
        h.stamp = shownStamp_;
    return h;
}

// The message comes first and the focus is moved after it is closed. A duplicate line goes to the
// key router, which has its own handling for it, instead of a plain change of focus.
void FrmTimetable::refuse(const TimetableRefusal &r)
{
    ui::Msg::information(r.message);
    if (r.duplicate)
        keys_->lineRefusedAsDuplicate(control(r.focus));
    else
        focusControl(r.focus);
}

bool FrmTimetable::leaveFocused()
{
    // Covers the date boxes and the look-ups. The number is not in the list; heldHere looks after
    // it for the actions that write lines or save.
    return leaveChecked({"MaskEdBox1", "MaskEdBox2", "MaskEdBox3"}, lookups_);
}

// A number another desktop holds is not written here.
bool FrmTimetable::heldHere()
{
    if (checkTimetableNumber(number_->text()))
        return true; // the module refuses it with its own message
    QString holder;
    // When the reservation fails, holder is filled for the message, and the focus goes back to the
    // number so that another can be typed.
    if (common::ReserveEnteredNumber(QStringLiteral("Sno"), QStringLiteral("Timetable"), number_->text(), &holder))
        return true;
    ui::Msg::information(common::reservationRefusal(QStringLiteral("Serial No "), number_->text().trimmed(), holder));
    number_->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FrmTimetable::allowedToWrite()
{
    // Modify for a stored timetable, Save for a new one. applyWriteRights makes the same choice
    // for the buttons, so the two have to change together.
    return users::checkRight(kMenuKey, mode_ == ui::EntryMode::Stored ? users::Role::Modify : users::Role::Save);
}

// Empties grid, boxes, counter and stamp before it reads, so nothing of the timetable shown before
// can stay behind. A number without a stored header leaves a blank sheet with today's entry date,
// in New mode.
void FrmTimetable::showTimetable()
{
    prepareGrid();
    const QSignalBlocker quietCounter(counter_);
    box(QStringLiteral("MaskEdBox1"))->setText(Date::today().toString());
    for (const char *n : {"MaskEdBox2", "MaskEdBox3", "Text15", "Text2", "Text16", "Text5"})
        box(QString::fromLatin1(n))->clear();
    setCounter(0);
    bool found = false;
    shownStamp_ = 0;
    common::readOrNone([&](db::Connection &cnn) {
        // The namespace has to be written out: inside the class the bare name would find this
        // method, not the function that reads the timetable.
        const ShownTimetable shown = exams::showTimetable(cnn, number_->text());
        for (const TimetableLine &l : shown.lines)
            appendLine(l);
        if (const auto &t = shown.header) {
            found = true;
            shownStamp_ = t->stamp;
            // A stored timetable without an entry date keeps today's date, set above.
            if (!t->entryDate.isNull())
                box(QStringLiteral("MaskEdBox1"))->setText(t->entryDate.toString());
            box(QStringLiteral("MaskEdBox2"))->setText(t->fromDate.toString());
            box(QStringLiteral("MaskEdBox3"))->setText(t->toDate.toString());
            if (t->classCode > 0) {
                box(QStringLiteral("Text2"))->setText(QString::number(t->classCode));
                box(QStringLiteral("Text15"))->setText(t->className);
            }
            // Code 0 means no section was given, so both section boxes stay blank and header()
            // gives 0 again on the next save.
            if (t->sectionCode > 0) {
                box(QStringLiteral("Text5"))->setText(QString::number(t->sectionCode));
                box(QStringLiteral("Text16"))->setText(t->sectionName);
            }
            setCounter(t->items);
        }
    });
    // The Accept button always reads "&Accept"; the mode decides the right.
    mode_ = found ? ui::EntryMode::Stored : ui::EntryMode::New;
    if (found)
        ui::entryShown(number_); // only looked up: nothing on the screen is unsaved
    // Has to follow the change of mode_, which decides the right that Ok and Accept are enabled
    // by.
    applyWriteRights();
}

// The general rights go first and the two write buttons after them; the other way round the
// general step could undo the choice made by mode. An operator with Save but without Modify finds
// both buttons off on a stored timetable.
void FrmTimetable::applyWriteRights()
{
    users::ApplyRightsToFormControls(this);
    // Ok and Accept write a new timetable with Entry, a stored one with Modify.
    const bool may =
        users::hasRight(kMenuKey, mode_ == ui::EntryMode::Stored ? users::Role::Modify : users::Role::Save);
    ok_->setEnabled(may);
    buttons_.accept->setEnabled(may);
    // The subject "+" stays off until a subject window is there to open.
    if (!ui::hasQuickAddWindow(QStringLiteral("subject")))
        control(QStringLiteral("Command5"))->setEnabled(false);
}

void FrmTimetable::listTimetables()
{
    parts::fillList(list_.grid, list_.search,
             {{"S.No.", 1000}, {"S.Date", 1200}, {"From Date", 1200}, {"To Date", 1200}, {"Class", 2500},
              {"Section", 1000}},
                    common::listOrNone(exams::listTimetables));
    showListAt(list_.frame, list_.grid, list_.search, {4500, 960, 8595, 6300, 5760, 5960}, 0);
}

// Writes the typed line at once, without waiting for Accept. The order is leave check,
// reservation, right, write, and a stop at one of them leaves the boxes as typed.
void FrmTimetable::addLine()
{
    if (!leaveFocused() || !heldHere())
        return;
    // The right is asked for a usable number only. With an unusable one the call goes on, so that
    // addTimetableLine can refuse it with its own message.
    if (!checkTimetableNumber(number_->text()) && !allowedToWrite())
        return;
    auto given = [this](const char *name) { return !box(QString::fromLatin1(name))->text().trimmed().isEmpty(); };
    auto code = [this](const char *name) { return qint64(db::val(box(QString::fromLatin1(name))->text().trimmed())); };
    // The given flags travel beside the codes, so the module can tell a box left blank from one
    // that is filled but has code 0.
    LineBoxes l;
    l.dayGiven = given("Text12");
    l.periodGiven = given("Text13");
    l.subjectGiven = given("Text14");
    l.teacherGiven = given("Text17");
    l.line.day = l.dayGiven ? code("Text6") : 0;
    l.line.period = l.periodGiven ? code("Text7") : 0;
    l.line.subject = l.subjectGiven ? code("Text8") : 0;
    l.line.teacher = l.teacherGiven ? code("Text9") : 0;
    l.line.periodName = box(QStringLiteral("Text13"))->text().trimmed();
    l.line.subjectName = box(QStringLiteral("Text14"))->text().trimmed();
    l.line.teacherName = box(QStringLiteral("Text17"))->text().trimmed();
    const ui::ReadWatch watch;
    // The header goes along with the line because a new timetable may have no stored header yet;
    // the last argument says whether it is new.
    const TimetableOutcome out = addTimetableLine(common::Cnn(), header(), l, mode_ == ui::EntryMode::New);
    if (out.status == TimetableOutcome::Refused)
        return refuse(out.refusal);
    if (out.status == TimetableOutcome::Failed) {
        watch.tellFailure(QStringLiteral("Time-Table Not Saved"),
                          QStringLiteral("Time-Table Not Saved: ") + out.error + QStringLiteral(" ???"));
        return;
    }
    // The screen goes on over the timetable it wrote: its stamp is kept now.
    shownStamp_ = out.stamp;
    // The grid shows the stored lines; the day stays for the next line.
    prepareGrid();
    // The lines are read back, not just appended, so the grid shows them in the order the module
    // returns and with its names.
    common::readOrNone([&](db::Connection &cnn) {
        const ShownTimetable shown = exams::showTimetable(cnn, number_->text());
        for (const TimetableLine &line : shown.lines)
            appendLine(line);
        if (shown.header)
            setCounter(shown.header->items);
    });
    // exchange sets Stored and hands back the old mode, so the rights are worked out again just
    // once, when the first line turns a new timetable into a stored one.
    if (std::exchange(mode_, ui::EntryMode::Stored) == ui::EntryMode::New)
        applyWriteRights();
    // Names and codes are cleared together. Text12 and Text6 are left out, which keeps the day,
    // and the focus goes to the next period.
    for (const char *n : {"Text13", "Text14", "Text17", "Text7", "Text8", "Text9"})
        box(QString::fromLatin1(n))->clear();
    focusControl(QStringLiteral("Text13"));
}

void FrmTimetable::takeBackLine()
{
    const int r = grid_->Row();
    // Row 0 is the heading, so a double-click or Enter there, or on an empty grid, does nothing.
    if (r < 1 || r >= grid_->Rows())
        return;
    if (!heldHere())
        return;
    if (!checkTimetableNumber(number_->text()) && !allowedToWrite())
        return;
    // Day and period codes, from columns 4 and 5, are what names the line to the module; subject
    // and teacher are not needed for it.
    const qint64 day = qint64(db::val(grid_->TextMatrix(r, 4)));
    const qint64 period = qint64(db::val(grid_->TextMatrix(r, 5)));
    // All eight cells are copied before the write, since the row is removed further down and the
    // boxes must get the same line the codes came from.
    const QStringList cells = [&] {
        QStringList c;
        for (int i = 0; i < 8; ++i)
            c << grid_->TextMatrix(r, i);
        return c;
    }();
    const ui::ReadWatch watch;
    const TimetableOutcome out =
        takeBackTimetableLine(common::Cnn(), header(), day, period, mode_ == ui::EntryMode::New);
    if (out.status == TimetableOutcome::Refused)
        return refuse(out.refusal);
    if (out.status == TimetableOutcome::Failed) {
        watch.tellFailure(QStringLiteral("Time-Table Not Saved"),
                          QStringLiteral("Time-Table Not Saved: ") + out.error + QStringLiteral(" ???"));
        return;
    }
    // The next write sends this stamp through header(), so it has to be the one the module just
    // returned, not the one read when the timetable was opened.
    shownStamp_ = out.stamp;
    // In the order of the grid columns: the name boxes for 0 to 3, the code boxes for 4 to 7.
    // Column 1, the period's name, goes to Text13 and column 5, its code, to Text7.
    const char *boxes[] = {"Text12", "Text13", "Text14", "Text17", "Text6", "Text7", "Text8", "Text9"};
    for (int c = 0; c < 8; ++c) {
        QLineEdit *b = box(QString::fromLatin1(boxes[c]));
        // Name and code come from the same row and already match, so nothing listening to the box
        // should react while they are put in one by one.
        const QSignalBlocker quiet(b);
        b->setText(cells[c]);
    }
    // With the signals blocked above, no text change is reported, so the tab stops of the two "+"
    // buttons are set by hand: off beside a filled box, on beside a blank one.
    for (const auto &[b, p] : {std::pair{"Text13", "Command7"}, std::pair{"Text14", "Command5"}})
        control(QString::fromLatin1(p))->setFocusPolicy(
            box(QString::fromLatin1(b))->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    // Reached after the module has taken the line out; a refusal or failure returns earlier and
    // leaves the row in the grid.
    grid_->RemoveItem(r);
    common::readOrNone([&](db::Connection &cnn) {
        if (auto t = findTimetable(cnn, number_->text()))
            setCounter(t->items);
    });
    mode_ = ui::EntryMode::Stored;
    focusControl(QStringLiteral("Text12"));
}

void FrmTimetable::save()
{
    if (!leaveFocused() || !heldHere())
        return;
    // Read once, after the leave check, so the check and the save work on the same values.
    const TimetableHeader h = header();
    const auto refusal = [this](const TimetableRefusal &r) {
        return refusalStop({r.message, r.focus, true}, [this](const QString &box) { focusControl(box); });
    };
    // The callbacks hold references to h and refusal, which live in this method, so they must have
    // run by the time it returns. An empty result from check or save means go on.
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // The second argument is the number of lines without the heading: a grid of 4 rows
            // gives 3.
            if (auto r = checkTimetableSave(h, grid_->Rows() - 1))
                return refusal(*r);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            // No lines are passed, since addLine and takeBackLine have dealt with them one by one;
            // the header and its stamp are what is saved.
            const TimetableOutcome out = saveTimetable(common::Cnn(), h, mode_ == ui::EntryMode::New);
            if (out.status == TimetableOutcome::Refused)
                return refusal(out.refusal);
            if (out.status == TimetableOutcome::Failed)
                return failureStop(QStringLiteral("Time-Table Not Saved: "), out.error);
            return std::nullopt;
        },
        .saved = [this] {
            numberBox_->offerNextNumber();
            number_->setFocus(Qt::OtherFocusReason);
        },
        .notSaved = QStringLiteral("Time-Table Not Saved: "),
        // The timetable's Accept always reads "&Accept" and asks so.
        .question = QStringLiteral("Accept"),
    });
}

void FrmTimetable::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(kMenuKey))
        return;
    // The stamp goes along when a stored timetable is on screen. For a new one nullopt is passed,
    // because there is no stamp to compare.
    const masters::DeleteOutcome out =
        deleteTimetable(common::Cnn(), number_->text(),
                        mode_ == ui::EntryMode::Stored ? std::optional<qint64>(shownStamp_) : std::nullopt);
    if (!parts::deleteWentThrough(out, number_, QStringLiteral("Time-Table Not Deleted ???")))
        return;
    number_->clear();
    numberBox_->offerNextNumber();
    number_->setFocus(Qt::OtherFocusReason);
}

void FrmTimetable::previewClicked()
{
    if (!leaveFocused())
        return;
    if (!users::checkRight(kMenuKey, users::Role::Print))
        return;
    // Just the number is passed, so header changes that have not been accepted are not handed to
    // the preview.
    previewTimetable(number_->text());
}

// Class and section are added through the common quick entry of the masters, period and subject
// through a window registered for that kind. On both ways the focus ends in the box beside the
// button.
void FrmTimetable::plusClicked(const QString &name)
{
    if (!users::checkRight(kMenuKey, users::Role::QuickAdd))
        return;
    if (name == QLatin1String("Command8") || name == QLatin1String("Command9")) {
        const bool cls = name == QLatin1String("Command8");
        QLineEdit *b = box(cls ? QStringLiteral("Text15") : QStringLiteral("Text16"));
        // Kept so that the box gets its old text back if the pop-up is closed without saving.
        // After a save the name is resolved instead, which fetches its code.
        const QString before = b->text();
        const auto added = cls ? masters::OpenQuickMasterEntry(b, QStringLiteral("Class"), QStringLiteral("Classcode"),
                                                               QStringLiteral("Class"), QStringLiteral("Class"))
                               : masters::OpenQuickMasterEntry(b, QStringLiteral("Section"),
                                                               QStringLiteral("[Sectioncode]"),
                                                               QStringLiteral("[Section]"), QStringLiteral("[Section]"));
        if (!added.saved())
            b->setText(before);
        else if (auto *lb = ui::LookupBox::of(b))
            lb->resolve();
        b->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool period = name == QLatin1String("Command7");
    const QString kind = period ? QStringLiteral("period") : QStringLiteral("subject");
    QLineEdit *b = box(period ? QStringLiteral("Text13") : QStringLiteral("Text14"));
    if (!ui::hasQuickAddWindow(kind)) {
        b->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::QuickAddRequest r;
    r.kind = kind;
    r.parent = window();
    const QString back = ui::runQuickAddWindow(r);
    // The period pop-up hands back the last period saved there; the subject's nothing.
    if (period && !back.trimmed().isEmpty()) {
        // Setting the name alone would leave the code box behind, so the look-up is resolved
        // straight after.
        b->setText(back);
        if (auto *lb = ui::LookupBox::of(b))
            lb->resolve();
    }
    b->setFocus(Qt::OtherFocusReason);
}

bool FrmTimetable::eventFilter(QObject *watched, QEvent *event)
{
    if (routeListEvent(watched, event))
        return true;
    // The list closes when the focus goes elsewhere, but not when a popup menu opens or another
    // window becomes active, so it is still there when the operator comes back. The event itself
    // is passed on.
    if (watched == list_.grid && event->type() == QEvent::FocusOut && list_.frame->isVisible() &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
        list_.frame->hide();
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            takeBackLine();
            // The key is used up here, so the grid does not handle the same Enter a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
