/*
 * Builds the class exam schedule window and carries its actions: typed line boxes feed a grid, and
 * header boxes plus grid lines are gathered by entry() into one ScheduleEntry for the checks and
 * the store. Loading runs the other way, with showSchedule() spreading a stored record over the
 * boxes and the grid. The state between the two is mode_, new or stored, and shownStamp_, the
 * stamp read with the record, which goes back to the store on save and delete. The tree is
 * refilled after each successful save or delete. Opening from the chooser passes through a
 * one-shot flag at the end, which the opened side can ask for once.
 */
#include "exams/FrmExamSchedule.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"

#include "common/ReadOrNone.h"
#include "common/LoadTabStops.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// The exam timings, for the line's timing box.
constexpr NamedMaster kExamTiming{"ExTime", "ExTimeno", "Tname", "Select tname As B From Extime order By tname",
                                  "EXAM-TIMMINGS LIST", "extime", ""};

const QString kMenuKey = QString::fromLatin1(kScheduleMenuKey);

// The flag lives in a function-local static, so it is initialised on first use whatever the order
// in which other translation units start up. It is returned by reference because one function
// below sets it and another reads and resets it.
bool &chooserOpening()
{
    static bool opening = false;
    return opening;
}

} // namespace

// The order here matters: the boxes are created and named first, since the roles, the key walk and
// the validators further down fetch them by name through control() and box(). Rights, the first
// number and the tree come last, when the controls they may touch exist.
FrmExamSchedule::FrmExamSchedule(bool applyRights, QWidget *parent)
    : ExamEntryScreen(QStringLiteral("Text14"), parent), applyRights_(applyRights)
{
    parts::Header header =
        beginWindow(QStringLiteral("FrmExamSchedule"), 13275, 7560, QStringLiteral("Classes Exam Schedule"));
    setHeaderBanners(header, "Raridi", "Exams", false);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    parts::placeTw(tree_, 0, 840, 3675, 6660);

    // The header.
    auto *head = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(head, 3720, 840, 9495, 1815);
    auto label = [](QWidget *frame, const QString &caption, int left, int top) {
        parts::placeTw(parts::label(frame, QStringLiteral("Label14"), caption), left, top, 1400, 285);
    };
    label(head, QStringLiteral("Serial No."), 120, 240);
    number_ = parts::entryBox(head, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    parts::placeTw(number_, 1320, 240, 1500, 315);
    controls_.insert(QStringLiteral("Text1"), number_);
    label(head, QStringLiteral("S. Date"), 4900, 240);
    parts::placeTw(dateBox(head, QStringLiteral("MaskEdBox1")), 6100, 240, 1500, 315);
    label(head, QStringLiteral("Exam Name     "), 120, 630);
    // Each look-up is a pair of boxes: the first name is the visible text, the second the box that
    // carries its code. For the exam, Text14 shows the name, entry() reads the number from Text7,
    // and Text15 is where the focus goes after a choice.
    parts::placeTw(
        lookup(head, QStringLiteral("Text14"), QStringLiteral("Text7"), masterlist::kExam, QStringLiteral("Text15")),
        1320, 630, 3000, 315);
    label(head, QStringLiteral("Session"), 4900, 630);
    parts::placeTw(
        lookup(head, QStringLiteral("Text15"), QStringLiteral("Text8"), masterlist::kSession, QStringLiteral("Text16")),
        6100, 630, 2700, 315);
    label(head, QStringLiteral("Class Name     "), 120, 1020);
    parts::placeTw(lookup(head, QStringLiteral("Text16"), QStringLiteral("Text9"), masterlist::kClass,
                          QStringLiteral("MaskEdBox2")),
                   1320, 1020, 3000, 315);
    label(head, QStringLiteral("From Date"), 120, 1410);
    parts::placeTw(dateBox(head, QStringLiteral("MaskEdBox2")), 1320, 1410, 1500, 315);
    label(head, QStringLiteral("To Date"), 4900, 1410);
    parts::placeTw(dateBox(head, QStringLiteral("MaskEdBox3")), 6100, 1410, 1500, 315);
    addPlusButtons(head, false,
                   {{"Command5", "Text14", "Click Here To Add New Exam", 4360, 630},
                    {"Command8", "Text15", "Click Here To Add New Session", 8850, 630},
                    {"Command7", "Text16", "Click Here To Add New Class", 4360, 1020}});

    // The line boxes.
    auto *lineFrame = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(lineFrame, 3720, 2700, 9495, 795);
    label(lineFrame, QStringLiteral("Subject Name"), 120, 100);
    parts::placeTw(lookup(lineFrame, QStringLiteral("Text17"), QStringLiteral("Text10"), masterlist::kSubject,
                          QStringLiteral("MaskEdBox4")),
                   120, 400, 4000, 315);
    label(lineFrame, QStringLiteral("Exam Date"), 4560, 100);
    parts::placeTw(dateBox(lineFrame, QStringLiteral("MaskEdBox4")), 4560, 400, 1350, 315);
    label(lineFrame, QStringLiteral("Exam Timing"), 6000, 100);
    parts::placeTw(lookup(lineFrame, QStringLiteral("Text18"), QStringLiteral("Text11"), kExamTiming,
                          QStringLiteral("Command1")),
                   6000, 400, 2300, 315);
    addPlusButtons(lineFrame, false,
                   {{"Command6", "Text17", "Click Here To Add New Subject", 4160, 400},
                    {"Command9", "Text18", "Click Here To Add New Exam-Timming", 8340, 400}});
    ok_ = parts::button(lineFrame, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok_, 8760, 330, 660, 390);
    controls_.insert(ok_->objectName(), ok_);

    auto *gridFrame = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(gridFrame, 3720, 3540, 9495, 2160);
    grid_ = new ui::FlexGrid(gridFrame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 150, 9375, 1950);
    controls_.insert(grid_->objectName(), grid_);

    parts::placeTw(parts::label(this, QStringLiteral("Label9"), QStringLiteral("No. Of Items : ")), 3780, 5750, 1500,
                   285);
    items_ = parts::label(this, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(items_, 5300, 5750, 1000, 285);

    auto *remarksFrame = parts::frame(this, QStringLiteral("Frame5"), QString());
    parts::placeTw(remarksFrame, 3720, 6060, 9495, 600);
    label(remarksFrame, QStringLiteral("Remarks"), 120, 180);
    QLineEdit *remarks = parts::entryBox(remarksFrame, QStringLiteral("Text2"), 255);
    parts::upperCaseTyping(remarks);
    parts::placeTw(remarks, 1320, 150, 8000, 315);
    controls_.insert(remarks->objectName(), remarks);
    masters::attachNarrationNoteKeys(remarks, objectName(), QStringLiteral("Remarks"), QStringLiteral("ExamSchedule"));

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, 3720, 6720, 9495, 735);
    addButtons(buttons, {300, 2600, 4900, 7200}, 200, 1900);

    addListFrame(QStringLiteral("Label2"));

    reserved_ = parts::hiddenBox(this, QStringLiteral("Text12"));
    typed_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    users::registerButtonRole(preview_, users::Role::Print);
    for (const char *p : {"Command5", "Command8", "Command7", "Command6", "Command9"}) {
        QWidget *b = control(QString::fromLatin1(p));
        users::registerButtonRole(b, users::Role::QuickAdd);
        // The button's name is copied into the lambda as a QString, so each of the five buttons
        // reports its own name to plusClicked() long after this loop is over. The cast relies on
        // all five names belonging to push buttons.
        connect(static_cast<QPushButton *>(b), &QPushButton::clicked, this,
                [this, name = QString::fromLatin1(p)] { plusClicked(name); });
    }
    // Each "+" is passed over while its box holds a name.
    const struct {
        const char *box, *plus;
    } plusOf[] = {{"Text14", "Command5"}, {"Text15", "Command8"}, {"Text16", "Command7"},
                  {"Text17", "Command6"}, {"Text18", "Command9"}};
    for (const auto &p : plusOf)
        tabStopWhileBlank(QString::fromLatin1(p.box), control(QString::fromLatin1(p.plus)));

    // The callback handed over here is the window's only way of loading a record: it takes no
    // number and reads whatever number_ holds at that moment.
    addNumberBox(QStringLiteral("Sno"), QStringLiteral("ExamSchedule"), QStringLiteral("Exam Schedule No "),
                 [this] { showSchedule(); });
    numberBox_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    for (const char *n : {"Text1", "MaskEdBox1", "Text14", "Command5", "Text15", "Command8", "Text16", "Command7",
                          "MaskEdBox2", "MaskEdBox3", "Text17", "Command6", "MaskEdBox4", "Text18", "Command9",
                          "Command1", "MSHFlexGrid1", "Text2", "Command2", "Command10", "Command3", "Command4"})
        fields << control(QString::fromLatin1(n));
    fields << tree_;
    keys_->setFields(fields);
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setNavigation(tree_, ui::KeyRouter::NoMove);
    // The tree comes last in the focus chain, as in the walk: the window opening takes
    // the keyboard to its first box, not to the tree.
    QWidget::setTabOrder(buttons_.reject, tree_);
    // The number and date: no tab stops until the exam or the session box has the focus.
    common::holdTabStopsUntilFocus({number_, control(QStringLiteral("MaskEdBox1"))},
                                   {control(QStringLiteral("Text14")), control(QStringLiteral("Text15"))});
    keys_->setButtons({buttons_.accept, preview_, buttons_.remove, buttons_.reject}, number_);
    // Reject is exempt from validation, so a half-typed date or an unknown name does not keep the
    // operator from giving the entry up.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    for (const char *n : {"MaskEdBox1", "MaskEdBox2", "MaskEdBox3", "MaskEdBox4"}) {
        QLineEdit *d = box(QString::fromLatin1(n));
        // A validator answers true when the box may be left, while IsDateOutsideFinYear() answers
        // true for a date to be refused, hence the negation.
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d); });
    }
    // Every look-up must resolve before it is left. The class box gets the wider check, because
    // the class is the last of the three header look-ups, and only with it filled can the schedule
    // be compared with the stored ones.
    for (QWidget *w : lookups_) {
        auto *lb = ui::LookupBox::of(w);
        if (w == control(QStringLiteral("Text16")))
            keys_->setValidator(w, [this] { return classLeaveCheck(); });
        else
            keys_->setValidator(w, [lb] { return lb->resolve(); });
        lb->setFocusAfterChoice(control(lb->property("focusAfter").toString()));
        keys_->onKey(w, Qt::Key_Return, [this, lb, w] {
            // Return moves on only from a box with a name that resolves. A blank or unknown name
            // opens the list instead, and that path ends without focusNext(), as the box to go to
            // after a choice was set just above.
            if (static_cast<QLineEdit *>(w)->text().trimmed().isEmpty() || !lb->resolve()) {
                lb->openList();
                // A class picked from the list has not been through the box's validator yet, so
                // the duplicate check is run here by hand. It is skipped when the list was left
                // without a choice and the box is still blank.
                if (w == control(QStringLiteral("Text16")) && lb->resolve() &&
                    !box(QStringLiteral("Text16"))->text().trimmed().isEmpty())
                    classLeaveCheck();
                return;
            }
            keys_->focusNext(w);
        });
    }
    // Qt reports the main Return key and the keypad's Enter as two different keys, so both are
    // bound to get the same result on Ok.
    keys_->onKey(ok_, Qt::Key_Return, [this] { addLine(); });
    keys_->onKey(ok_, Qt::Key_Enter, [this] { addLine(); });
    keys_->onKey(ok_, Qt::Key_Escape, [this] { focusControl(QStringLiteral("Text17")); });
    // Enter on Ok with no subject's line typed goes on past the schedule, to the remarks.
    keys_->setLineOk(ok_, {control(QStringLiteral("Text17")), control(QStringLiteral("MaskEdBox4")),
                           control(QStringLiteral("Text18"))},
                     control(QStringLiteral("Text2")));
    // Escape on the number jumps over the whole header to the line boxes, but only when the number
    // passes the same check as on an ordinary leave.
    keys_->onKey(number_, Qt::Key_Escape, [this] {
        if (numberBox_->leaveCheck())
            focusControl(QStringLiteral("Text17"));
    });
    keys_->onKey(number_, Qt::Key_F2, [this] { listSchedules(); });
    keys_->onKey(control(QStringLiteral("Text17")), Qt::Key_Escape, [this] {
        auto *lb = ui::LookupBox::of(control(QStringLiteral("Text17")));
        // A blank subject may be left without asking the look-up, which is how the operator ends
        // the typing of lines. A typed subject must resolve first, otherwise the focus stays.
        if (box(QStringLiteral("Text17"))->text().trimmed().isEmpty() || lb->resolve())
            focusControl(QStringLiteral("Text2"));
    });
    keys_->onKey(control(QStringLiteral("Text2")), Qt::Key_Escape, [this] {
        (grid_->Rows() > 1 ? buttons_.accept : buttons_.reject)->setFocus(Qt::OtherFocusReason);
    });

    connectButtons({.ok = [this] { addLine(); },
                    .accept = [this] { save(); },
                    .del = [this] { deleteClicked(); },
                    .preview = [this] { previewClicked(); }});
    connect(grid_, &ui::FlexGrid::DblClick, this, &FrmExamSchedule::takeBackLine);
    // Click focus keeps the grid out of the Tab order while a mouse click can still give it the
    // keyboard. The event filter installed next then sees its keys, for taking a line back.
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);
    control(QStringLiteral("Text17"))->installEventFilter(this);
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    parts::paintCurrentCellOnEnter(list_.grid);
    common::attachFocusHighlight(this);

    // A new schedule: today's date, the next free number, the tree.
    box(QStringLiteral("MaskEdBox1"))->setText(Date::today().toString());
    prepareGrid();
    // Leaving this out affects only how the buttons start. Save, delete, preview and the "+"
    // buttons hand kMenuKey to their own right checks whatever applyRights_ says.
    if (applyRights_)
        users::ApplyFormRights(this, kMenuKey);
    numberBox_->offerNextNumber();
    fillTree();
}

QLineEdit *FrmExamSchedule::lookup(QWidget *frame, const QString &name, const QString &code, const NamedMaster &master,
                                   const QString &focusAfter)
{
    return tableLookup(frame, name, code, LookupLook::PurpleText, master, focusAfter);
}

// Leaves the grid with the heading row alone, so Rows() == 1 means a schedule without lines and
// line rows run from 1. The other methods count on this. The grid's signals are blocked while it
// is rebuilt, so nothing reacts to a half-built grid.
void FrmExamSchedule::prepareGrid()
{
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(5);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    const QStringList headings{QStringLiteral("SUBJECT NAME"), QStringLiteral("EXAM DATE"),
                               QStringLiteral("EXAM TIMING"), QStringLiteral("subcode"), QStringLiteral("Extimeno")};
    // The last two columns are one unit wide because they are storage, not display: they keep the
    // subject and timing codes beside the names, and entry() and takeBackLine() read them back
    // from there.
    const int widths[] = {4000, 1300, 3500, 1, 1};
    for (int c = 0; c < 5; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, 1);
        grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setRows(1);
}

// The old row count is the index of the new row: with a heading and two lines Rows() is 3, and the
// line lands in row 3. The item count is left alone, because showSchedule() takes it from the
// stored header while addLine() raises it itself.
void FrmExamSchedule::appendLine(const ScheduleLine &l)
{
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    grid_->setTextMatrix(r, 0, l.subjectName);
    grid_->setTextMatrix(r, 1, l.examDate);
    grid_->setTextMatrix(r, 2, l.timingName);
    grid_->setTextMatrix(r, 3, QString::number(l.subcode));
    grid_->setTextMatrix(r, 4, QString::number(l.timeno));
}

// The label is itself the record of the count. addLine() and takeBackLine() read its text back and
// step it by one, so it must hold nothing but the number.
void FrmExamSchedule::setItems(int n)
{
    items_->setText(QString::number(n));
}

// Takes a snapshot of the window as it stands, without checking anything. The stamp is not filled
// in here; save() adds it for a stored schedule. Lines still in the line boxes and not yet added
// with Ok are not part of it.
ScheduleEntry FrmExamSchedule::entry() const
{
    auto code = [this](const char *name) { return qint64(db::val(box(QString::fromLatin1(name))->text().trimmed())); };
    auto text = [this](const char *name) { return box(QString::fromLatin1(name))->text(); };
    auto date = [this](const char *name) { return common::maskedText(box(QString::fromLatin1(name))); };
    ScheduleEntry e;
    e.number = number_->text();
    e.serialDate = date("MaskEdBox1");
    e.examName = text("Text14");
    e.examNo = code("Text7");
    e.sessionName = text("Text15");
    e.sessionNo = code("Text8");
    e.className = text("Text16");
    e.classCode = code("Text9");
    e.fromDate = date("MaskEdBox2");
    e.toDate = date("MaskEdBox3");
    e.remarks = text("Text2");
    // Row 0 holds the headings, so the lines start at 1; with Rows() == 1 the loop does not run
    // and the entry has no lines.
    for (int r = 1; r < grid_->Rows(); ++r)
        e.lines.push_back({grid_->TextMatrix(r, 0), grid_->TextMatrix(r, 1), grid_->TextMatrix(r, 2),
                           qint64(db::val(grid_->TextMatrix(r, 3))), qint64(db::val(grid_->TextMatrix(r, 4)))});
    return e;
}

// Runs both as the class box's validator and after a choice from its list. The name is resolved
// first, because entry() passes on the class code as well as the name, and the comparison needs
// the two to agree. A blank class passes without a query.
bool FrmExamSchedule::classLeaveCheck()
{
    QLineEdit *cls = box(QStringLiteral("Text16"));
    if (!ui::LookupBox::of(cls)->resolve())
        return false;
    if (cls->text().trimmed().isEmpty())
        return true;
    bool duplicate = false;
    // A query that fails counts as "no duplicate", so a database error does not shut the operator
    // inside the class box.
    try {
        duplicate = isDuplicateSchedule(common::Cnn(), entry());
    } catch (const db::Error &) {
    }
    if (duplicate) {
        ui::Msg::information(QStringLiteral("Duplicate Exam Schedule Not Allowed ???"));
        cls->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// addLine(), save(), deleteClicked() and previewClicked() call this first and stop on false, so
// none of them works on a box that the operator has typed in but not yet left.
bool FrmExamSchedule::leaveFocused()
{
    return leaveChecked({"MaskEdBox1", "MaskEdBox2", "MaskEdBox3", "MaskEdBox4"}, lookups_);
}

// Everything is cleared before the read, so a number with no record, or a read that fails, leaves
// an empty entry in New mode instead of the previous schedule's values. MaskEdBox1 is not among
// the cleared boxes: its date stays unless the record brings one of its own.
void FrmExamSchedule::showSchedule()
{
    prepareGrid();
    setItems(0);
    for (const char *n : {"Text2", "Text7", "Text8", "Text9", "Text14", "Text15", "Text16", "MaskEdBox2", "MaskEdBox3"})
        box(QString::fromLatin1(n))->clear();
    bool found = false;
    shownStamp_ = 0;
    common::readOrNone([&](db::Connection &cnn) {
        // The qualified name is needed, because inside this class the plain showSchedule means the
        // member, which would hide the function that reads the store.
        const ShownSchedule shown = exams::showSchedule(cnn, number_->text());
        for (const ScheduleLine &l : shown.lines)
            appendLine(l);
        if (const auto &r = shown.header) {
            found = true;
            shownStamp_ = r->stamp;
            if (!r->serialDate.isEmpty())
                box(QStringLiteral("MaskEdBox1"))->setText(r->serialDate);
            box(QStringLiteral("Text7"))->setText(r->examNo);
            box(QStringLiteral("Text8"))->setText(r->sessionNo);
            box(QStringLiteral("Text9"))->setText(r->classCode);
            box(QStringLiteral("MaskEdBox2"))->setText(r->fromDate);
            box(QStringLiteral("MaskEdBox3"))->setText(r->toDate);
            // The count shown is the one stored with the header, not a count of the rows just
            // added; a blank one shows as 0, so that later steps of one start from a number.
            items_->setText(r->items.isEmpty() ? QStringLiteral("0") : r->items);
            box(QStringLiteral("Text2"))->setText(r->remarks);
            box(QStringLiteral("Text14"))->setText(r->examName);
            box(QStringLiteral("Text15"))->setText(r->sessionName);
            box(QStringLiteral("Text16"))->setText(r->className);
        }
    });
    // The mode set here decides what follows: whether save() adds or changes a schedule, whether a
    // stamp goes with a delete, and whether a preview is allowed.
    ui::setEntryMode(mode_, found ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    users::ApplyRightsToFormControls(this);
}

void FrmExamSchedule::listSchedules()
{
    parts::fillList(list_.grid, list_.search,
             {{"S.No.", 700}, {"S.Date", 1200}, {"Session", 2000}, {"Exam Name", 2000}, {"Class", 2000},
              {"From Date", 1200}, {"To Date", 1200}, {"Items", 600}, {"Remarks", 4000}},
                    common::listOrNone(exams::listSchedules));
    showListAt(list_.frame, list_.grid, list_.search, {6480, 960, 6675, 6480, 5945, 6145});
}

// Works in two passes: the first creates the items and remembers them by key, the second opens the
// branches once every item has its children.
void FrmExamSchedule::fillTree()
{
    tree_->clear();
    const std::vector<ScheduleTreeNode> nodes = common::listOrNone(scheduleTree);
    QHash<QString, QTreeWidgetItem *> items;
    for (const ScheduleTreeNode &n : nodes) {
        // A parent must come before its children in the list. A node whose parent has not been met
        // yet gets a null pointer here and is placed at the top level, just like a node with no
        // parent.
        QTreeWidgetItem *parent = n.parent.isEmpty() ? nullptr : items.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        items.insert(n.key, item);
    }
    for (const ScheduleTreeNode &n : nodes)
        items.value(n.key)->setExpanded(n.expanded);
}

// Checks the typed line against the schedule as it stands, and only then adds it. The entry is
// taken before the line goes into the grid, so the check sees the earlier lines and the new one
// apart.
void FrmExamSchedule::addLine()
{
    if (!leaveFocused())
        return;
    ScheduleEntry e = entry();
    QLineEdit *subject = box(QStringLiteral("Text17"));
    QLineEdit *timing = box(QStringLiteral("Text18"));
    // A code counts only while its name box is filled. If Text10 still holds 12 but the subject is
    // blank, the line gets subcode 0, not the code of a subject that is no longer shown.
    const ScheduleLine l{subject->text(), common::maskedText(box(QStringLiteral("MaskEdBox4"))), timing->text(),
                         subject->text().trimmed().isEmpty() ? 0 : qint64(db::val(box(QStringLiteral("Text10"))->text())),
                         timing->text().trimmed().isEmpty() ? 0 : qint64(db::val(box(QStringLiteral("Text11"))->text()))};
    std::optional<ExamRefusal> refusal;
    try {
        refusal = checkScheduleLine(common::Cnn(), e, l);
    } catch (const db::Error &err) {
        // A database failure is turned into a refusal too, so the line stays in its boxes and
        // nothing is added to the grid.
        refusal = ExamRefusal{err.message(), QStringLiteral("Text17"), true};
    }
    if (refusal)
        return refuse(*refusal);
    appendLine(l);
    setItems(int(db::val(items_->text())) + 1);
    // The names and their code boxes are emptied together, so that no code of this line is left
    // behind for the next one.
    for (const char *n : {"Text17", "Text18", "Text10", "Text11", "MaskEdBox4"})
        box(QString::fromLatin1(n))->clear();
    subject->setFocus(Qt::OtherFocusReason);
}

// Moves a grid line back into the line boxes for changing; until Ok is pressed again it belongs to
// neither the grid nor entry(). Whatever was in the boxes is overwritten. The heading row and a
// row outside the grid are ignored.
void FrmExamSchedule::takeBackLine()
{
    const int r = grid_->Row();
    if (r < 1 || r >= grid_->Rows())
        return;
    // The boxes stand in the order of the grid's columns, because the loop pairs them by index:
    // column 3 goes to Text10 and column 4 to Text11. A change to the columns must be made here as
    // well.
    const char *boxes[] = {"Text17", "MaskEdBox4", "Text18", "Text10", "Text11"};
    for (int c = 0; c < 5; ++c) {
        QLineEdit *b = box(QString::fromLatin1(boxes[c]));
        const QSignalBlocker quiet(b);
        b->setText(grid_->TextMatrix(r, c));
    }
    // The texts were set with the boxes' signals blocked, so nothing listening for a change has
    // heard of them, and the tab stops of the two "+" buttons are set by hand. A line without a
    // timing, for example, makes Command9 a tab stop again.
    for (const auto &[b, p] : {std::pair{"Text17", "Command6"}, std::pair{"Text18", "Command9"}})
        control(QString::fromLatin1(p))->setFocusPolicy(
            box(QString::fromLatin1(b))->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    setItems(int(db::val(items_->text())) - 1);
    // The row goes only after its texts have been copied; once it is removed, r points at the line
    // that followed it.
    grid_->RemoveItem(r);
    focusControl(QStringLiteral("Text17"));
}

void FrmExamSchedule::save()
{
    if (!leaveFocused())
        return;
    // The mode is fixed once at the start, because the steps after the save load another number or
    // reread the record, which can change mode_ while the outcome still has to be judged by what
    // was saved.
    const bool isNew = mode_ == ui::EntryMode::New;
    ScheduleEntry e = entry();
    // Only a stored schedule carries a stamp, the one it was shown with; a new one goes without,
    // as there is no stored state to compare it with.
    if (!isNew)
        e.stamp = shownStamp_;
    db::Connection &cnn = common::Cnn();
    const QString notSaved = QStringLiteral("Exam Schedule Not Saved: ");
    const auto focus = [this](const QString &box) { focusControl(box); };
    // The steps capture this method's local variables by reference, so they must all have run by
    // the time save() returns and must not be kept for later.
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = mode_,
        .check = [&] {
            return checkBeforeSave([&] { return checkScheduleSave(cnn, e, isNew); },
                                   HeldNumber{QStringLiteral("Sno"), QStringLiteral("ExamSchedule"), e.number,
                                              QStringLiteral("Exam Schedule No ")},
                                   notSaved, focus);
        },
        .save = [&] { return outcomeStop(saveSchedule(cnn, e, isNew), notSaved, focus); },
        .saved = [&] {
            fillTree();
            if (isNew) {
                numberBox_->offerNextNumber();
                focusControl(QStringLiteral("Text14"));
            } else {
                // Rereading the record brings in the stamp as the save left it. Without this, a
                // second save from the same window would go out with the old one.
                showSchedule();
                number_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = notSaved,
    });
}

void FrmExamSchedule::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(kMenuKey))
        return;
    // A number in New mode has no record on show, so no stamp is passed. For a stored schedule the
    // delete names the state the operator was looking at.
    const masters::DeleteOutcome out =
        deleteSchedule(common::Cnn(), number_->text(),
                       mode_ == ui::EntryMode::New ? std::nullopt : std::optional<qint64>(shownStamp_));
    // A failed delete and a schedule in use both leave the window as it is. Any other outcome goes
    // on to refill the tree and the number box.
    if (out.status == masters::DeleteOutcome::Failed) {
        ui::Msg::error(QStringLiteral("Exam Schedule Not Deleted ??? ") + out.message);
        return;
    }
    if (out.status == masters::DeleteOutcome::InUse) {
        ui::Msg::information(out.message);
        number_->setFocus(Qt::OtherFocusReason);
        return;
    }
    fillTree();
    numberBox_->retype();
    number_->setFocus(Qt::OtherFocusReason);
}

void FrmExamSchedule::previewClicked()
{
    if (!leaveFocused())
        return;
    if (!users::checkRight(kMenuKey, users::Role::Print))
        return;
    // Only the number is passed to the preview, not the contents of the boxes, so a schedule that
    // has not been stored would have nothing to show.
    if (mode_ == ui::EntryMode::New) {
        ui::Msg::information(QStringLiteral("Please Save Exam Schedule First ???"));
        return;
    }
    previewSchedule(number_->text().trimmed());
}

void FrmExamSchedule::plusClicked(const QString &name)
{
    if (!users::checkRight(kMenuKey, users::Role::QuickAdd))
        return;
    // A row with a kind opens that master's own window; a row with an empty kind uses the quick
    // entry and names the title, fields and table for it. The unused texts are empty strings, not
    // null, which is why testing the first character of kind is enough to tell the two apart.
    const struct {
        const char *plus, *box, *kind, *title, *codeField, *nameField, *table;
    } pluses[] = {{"Command5", "Text14", "exam", "", "", "", ""},
                  {"Command9", "Text18", "extime", "", "", "", ""},
                  {"Command6", "Text17", "subject", "", "", "", ""},
                  {"Command7", "Text16", "", "Class", "Classcode", "Class", "Class"},
                  {"Command8", "Text15", "", "Session", "Sessionno", "[Session]", "[Session]"}};
    for (const auto &p : pluses) {
        if (name != QLatin1String(p.plus))
            continue;
        QLineEdit *b = box(QString::fromLatin1(p.box));
        if (*p.kind) {
            // These pop-ups hand nothing back: the box keeps its text.
            ui::QuickAddRequest r;
            r.kind = QString::fromLatin1(p.kind);
            r.parent = window();
            ui::runQuickAddWindow(r);
        } else {
            // The text is kept so that a quick entry closed without saving leaves the box as it
            // was found.
            const QString before = b->text();
            const auto added = masters::OpenQuickMasterEntry(b, QString::fromLatin1(p.title), QString::fromLatin1(p.codeField),
                                                             QString::fromLatin1(p.nameField), QString::fromLatin1(p.table));
            if (!added.saved())
                b->setText(before);
        }
        b->setFocus(Qt::OtherFocusReason);
    }
}

// The list gets first call on an event and the line grid second; an event that one of them handles
// stops there and does not reach the widget it was meant for.
bool FrmExamSchedule::eventFilter(QObject *watched, QEvent *event)
{
    if (routeListEvent(watched, event))
        return true;
    const LineGridKeys lineKeys{grid_, control(QStringLiteral("Text17")), control(QStringLiteral("Text2")),
                                [this] { takeBackLine(); }};
    if (routeLineGridKey(watched, event, lineKeys))
        return true;
    return QWidget::eventFilter(watched, event);
}

QWidget *OpenExamScheduleFromChooser()
{
    auto &reg = ui::ScreenRegistry::instance();
    // The flag is raised only when the window is about to be created. One that is already open is
    // merely fetched, and it was set up when it was first opened.
    if (!reg.openInstance(kMenuKey))
        chooserOpening() = true;
    QWidget *w = reg.open(kMenuKey);
    // Lowered again even if nobody asked for it, so that a later opening from the menu is not
    // mistaken for one from the chooser.
    chooserOpening() = false;
    return w;
}

// Reads and resets in one step: the first caller during an opening gets true, and a second call
// gets false.
bool examScheduleChooserOpening()
{
    return std::exchange(chooserOpening(), false);
}

} // namespace raridi::exams
