/*
 * Builds and runs the screen that promotes students from one class and section to another. Picking
 * the source class or section changes a hidden code box, which refills the student grid; the user
 * then ticks students and edits roll numbers, and entry() gathers everything for the save.
 * ShowPromotionRecord loads a stored promotion through the same grid builder. The hidden flag
 * students_.kept stops the automatic refill once the rows are loaded or edited, rollTyped_ runs
 * parallel to the grid rows, and the label students_.promoted serves as the running count of
 * ticks.
 */
#include "students/FrmStudentPromotion.h"
#include "common/ReadOrNone.h"
#include "students/StudentScreenParts.h"

#include "common/AppState.h"
#include "common/TickBox.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "masters/DocumentSave.h"
#include "masters/ScreenBuilders.h"
#include "masters/BoxTexts.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/QuickAdd.h"
#include "output/ReportRunner.h"
#include "settings/LookupBoxData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace raridi::students {

namespace parts = masters::parts;

namespace {

const QString kForm = QStringLiteral("FrmStudentPromotion");
const QString kListTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");

// The grid's data columns are addressed by number throughout. Columns 6 to 8 are one unit wide and
// carry the admission number, the tick as "0" or "1", and pcode, so that entry() can read them
// back from the row.
constexpr int kTickCol = 7;
constexpr int kRollCol = 3;
constexpr int kAdmCol = 6;

// The promotion's texts by the boxes that hold them, each class's code before its name as
// a stored promotion shows them.
using P = PromotionEntry;
// One table serves both directions: entry() reads the boxes through it and ShowPromotionRecord
// fills them through it. A field added here is therefore both gathered and shown.
const masters::BoxText<P> kEntryBoxes[] = {
    {"Text5", &P::fromClassCode}, {"Text15", &P::fromClassName}, {"Text6", &P::fromSectionCode},
    {"Text16", &P::fromSectionName}, {"Text7", &P::toClassCode}, {"Text17", &P::toClassName},
    {"Text8", &P::toSectionCode}, {"Text18", &P::toSectionName}, {"Text2", &P::remarks},
};

} // namespace

FrmStudentPromotion::FrmStudentPromotion(QWidget *parent) : DocumentEntryScreen(parent, kPromotionMenuKey)
{
    setObjectName(kForm);
    setWindowTitle(QString());
    QWidget *header = steelBlueWindow(this, 13260, 7580);
    bandTitle(header, QStringLiteral("Label7"), QStringLiteral("Stundents Class Promotion"), 3000, 60, 10000, 480);
    bandBrand(header, QStringLiteral("Raridi  Promotion"));

    auto *entry = new QWidget(this);
    parts::placeTw(entry, 0, 640, 13260, 1200);
    auto lab = [entry](const QString &caption, int left, int top, int width) {
        QLabel *l = parts::label(entry, QString(), caption);
        parts::placeTw(l, left, top, width, 315);
    };
    auto ebox = [entry](const char *name, int left, int top, int width, int maxLen) {
        QLineEdit *b = parts::entryBox(entry, QString::fromLatin1(name), maxLen);
        parts::placeTw(b, left, top, width, 315);
        return b;
    };
    lab(QStringLiteral("Promotion Serial No."), 120, 120, 1900);
    text1_ = ebox("Text1", 2100, 120, 1200, 9);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(QStringLiteral("Promotion Date"), 6600, 120, 1500);
    date_ = new ui::MaskedDateEdit(entry);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    date_->setFont(QFont(QStringLiteral("Courier New")));
    parts::placeTw(date_, 8200, 120, 1500, 315);
    lab(QStringLiteral("From Class & Section"), 120, 500, 1900);
    QLineEdit *text15 = ebox("Text15", 2100, 500, 2600, 30);
    QLineEdit *text16 = ebox("Text16", 4800, 500, 1500, 30);
    lab(QStringLiteral("To Class & Section"), 6400, 500, 1780);
    QLineEdit *text17 = ebox("Text17", 8200, 500, 2300, 30);
    auto *command6 = parts::button(entry, QStringLiteral("Command6"), QStringLiteral("+"));
    command6->setToolTip(QStringLiteral("Click Here To Add New Class"));
    parts::placeTw(command6, 10520, 500, 315, 315);
    QLineEdit *text18 = ebox("Text18", 10900, 500, 1500, 30);
    auto *command8 = parts::button(entry, QStringLiteral("Command8"), QStringLiteral("+"));
    command8->setToolTip(QStringLiteral("Click Here To Add New Section"));
    parts::placeTw(command8, 12420, 500, 315, 315);
    for (QLineEdit *b : {text15, text16, text17, text18})
        b->setToolTip(kListTip);
    // Ties both + buttons to the quick-add right. The roles are given before ApplyFormRights runs
    // near the end of the constructor.
    parts::buttonRoles({{command6, users::Role::QuickAdd}, {command8, users::Role::QuickAdd}});

    students_.grid = new ui::FlexGrid(this);
    students_.grid->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(students_.grid, 60, 1500, 13140, 4400);
    // Ticking with Space and F3 and the typing of roll numbers happen in eventFilter, not in the
    // grid itself.
    students_.grid->installEventFilter(this);

    auto *bottom = new QWidget(this);
    parts::placeTw(bottom, 0, 5940, 13260, 1640);
    QLabel *remarksLabel = parts::label(bottom, QString(), QStringLiteral("Remarks"));
    parts::placeTw(remarksLabel, 120, 60, 1000, 315);
    QLineEdit *text2 = parts::entryBox(bottom, QStringLiteral("Text2"), 150);
    parts::placeTw(text2, 1200, 60, 6500, 315);
    QLabel *label20 = parts::label(bottom, QStringLiteral("Label20"), QStringLiteral("No. of Promoted Students :"));
    parts::placeTw(label20, 8200, 60, 2800, 315);
    // The text must stay a bare number: TogglePromotionStudent reads it back and adds or subtracts
    // one.
    students_.promoted = parts::label(bottom, QStringLiteral("Label21"), QStringLiteral("0"));
    students_.promoted->setStyleSheet(QStringLiteral("background: black; color: yellow;"));
    parts::placeTw(students_.promoted, 11100, 60, 1000, 315);
    QPushButton *command5 =
        buildButtons({.parent = bottom, .frameTw = QRect(60, 520, 13140, 800), .printName = "Command5",
                      .lefts = {1200, 4200, 7200, 10200}, .topTw = 200, .widthTw = 2000, .heightTw = 400,
                      .printRight = true});
    for (QPushButton *b : {command2_, command5, command3_, command4_})
        b->setFont(QFont(QStringLiteral("Tahoma")));

    // The codes of the four lookups, source class and section first, then the target pair. They
    // are created here because the lookups and the refill connections below fetch them by name.
    for (const char *name : {"Text5", "Text6", "Text7", "Text8"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    QLineEdit *text13 = parts::hiddenBox(this, QStringLiteral("Text13"));
    text13->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));
    // allTicked remembers what the last F3 did to the list. kept marks the rows as loaded or
    // edited, so that a change of source code does not replace them.
    parts::hiddenChecks(this, {{&students_.allTicked, "Check1"}, {&students_.kept, "Check2"}});

    buildList(this, QRect(3300, 640, 9855, 6900), 150, 6400, QStringLiteral("Label2"), 6600, 7000, 240);
    frame10_->hide();

    keys_ = new ui::KeyRouter(this);
    // Each + button follows the box it serves, so a missing class or section can be added on the
    // way through the fields.
    keys_->setFields({text1_, date_, text15, text16, text17, command6, text18, command8});
    keys_->setNavigation(text1_, ui::KeyRouter::EnterMoves);
    keys_->addField(students_.grid, ui::KeyRouter::NoMove);
    keys_->addField(text2);
    for (QPushButton *b : {command2_, command5, command3_, command4_})
        keys_->addField(b);
    keys_->setButtons({command2_, command5, command3_, command4_}, text1_);
    // Lets the user give up the entry from a field whose validator would refuse to let go.
    keys_->setCausesValidation(command4_, false);

    number_ = new parts::RecordNumberBox(this, text1_, text13, check3, QStringLiteral("Sno"), QStringLiteral("Promotion"));
    number_->heldPrefix = QStringLiteral("Promotion No ");
    number_->onShow = [this] { ShowPromotionRecord(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->leaveCheck())
            return;
        // More than one row is proof enough of a student here, because showStudents adds no blank
        // line to an empty list.
        if (students_.grid->Rows() > 1)
            students_.grid->setFocus(Qt::OtherFocusReason);
        else
            command4_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListPromotions(); });
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_->Text()); });

    // Sets up one name box with its hidden code box. isClass chooses between the class and section
    // tables, and add is null for the source boxes, which offer no quick entry since students are
    // promoted out of classes that exist.
    auto lookup = [this](QLineEdit *nameBox, const char *codeBox, bool isClass, QWidget *next, QPushButton *add) {
        settings::LookupSource src =
            isClass ? settings::LookupSource{QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                                             QStringLiteral("Select Class As B From Class order By Classcode"),
                                             QStringLiteral("CLASS LIST")}
                    : settings::LookupSource{QStringLiteral("[Section]"), QStringLiteral("Sectioncode"),
                                             QStringLiteral("[Section]"),
                                             QStringLiteral("Select [Section] As B From [Section] order By [Section]"),
                                             QStringLiteral("SECTION LIST")};
        ui::LookupBoxConfig cfg = settings::tableLookup(src, next);
        // The callback outlives this call, so it captures isClass by value. It returns the name
        // entered in the quick master window for the lookup to use.
        if (add)
            cfg.quickAdd = [isClass](QLineEdit *target) {
                return isClass ? masters::OpenQuickMasterEntry(target, QStringLiteral("Class"), QStringLiteral("Classcode"),
                                                               QStringLiteral("Class"), QStringLiteral("Class"))
                                     .name
                               : masters::OpenQuickMasterEntry(target, QStringLiteral("Section"),
                                                               QStringLiteral("Sectioncode"), QStringLiteral("[Section]"),
                                                               QStringLiteral("[Section]"))
                                     .name;
            };
        auto *lb = new ui::LookupBox(nameBox, box(codeBox), cfg, keys_, add);
        if (add)
            lb->setQuickAddTabStopWhenEmpty(true);
        // The save asks for both classes; either section may stay empty.
        lb->setOptional(!isClass);
    };
    lookup(text15, "Text5", true, text16, nullptr);
    lookup(text16, "Text6", false, text17, nullptr);
    lookup(text17, "Text7", true, text18, command6);
    lookup(text18, "Text8", false, students_.grid, command8);
    // Only the source codes refill the list; a change of target class or section leaves ticks and
    // roll numbers alone. Listening to the hidden boxes covers each way a code can change, by list
    // or by typing.
    for (const char *code : {"Text5", "Text6"})
        connect(box(code), &QLineEdit::textChanged, this, [this] {
            // Without this test, loading a stored promotion would set the codes and replace its
            // saved rows with a fresh class list.
            if (!students_.kept->isChecked())
                FillPromotionStudents();
        });

    masters::attachNarrationNoteKeys(text2, kForm, QStringLiteral("Remarks"), QStringLiteral("Promotion"));

    connectEntryButtons([this] { SavePromotionRecord(); }, [this] { DeletePromotionRecord(); });
    connect(command5, &QPushButton::clicked, this, &FrmStudentPromotion::PrintPreview);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // Set before the number is offered, so that the date of a loaded promotion can replace it.
    date_->setText(Date::today().toString());
    number_->offerNextNumber();
    // No number was offered, so the record display is run by hand to give flags, grid and mode
    // their starting state.
    if (text1_->text().isEmpty())
        ShowPromotionRecord();
    // While the screen opens, Tab leaves out number and date and the focus proxy leads to the
    // source class. Entering that box restores both to normal focus in eventFilter.
    text1_->setFocusPolicy(Qt::ClickFocus);
    date_->setFocusPolicy(Qt::ClickFocus);
    text15->installEventFilter(this);
    setFocusProxy(text15);
}

// Collects the promotion without judging it; checkPromotion does that in the save. Students
// without a tick are included too, with ticked false, so the row positions in the entry match the
// grid.
PromotionEntry FrmStudentPromotion::entry() const
{
    PromotionEntry e;
    e.number = text1_->text();
    e.date = date_->Text();
    // A new promotion keeps the default stamp, as nothing has been loaded that it could be
    // compared with.
    if (!isNew())
        e.stamp = shownStamp_;
    masters::readBoxTexts(this, e, kEntryBoxes);
    for (int r = 1; r < students_.grid->Rows(); ++r) {
        PromotionStudent s;
        s.name = students_.grid->TextMatrix(r, 1);
        s.section = students_.grid->TextMatrix(r, 2);
        s.rollNo = students_.grid->TextMatrix(r, kRollCol);
        s.fatherName = students_.grid->TextMatrix(r, 4);
        s.registrationNo = students_.grid->TextMatrix(r, 5);
        s.admissionNo = students_.grid->TextMatrix(r, kAdmCol);
        // The tick is read from the hidden "0" or "1" text; the picture in column 0 and the row
        // colours only display it.
        s.ticked = db::val(students_.grid->TextMatrix(r, kTickCol)) == 1;
        s.pcode = students_.grid->TextMatrix(r, 8);
        // Grid row 3 belongs to rollTyped_[2]. The size test makes a row without an entry count as
        // not typed.
        s.rollTyped = size_t(r - 1) < rollTyped_.size() && rollTyped_[size_t(r - 1)];
        e.students.push_back(s);
    }
    return e;
}

// Sets a row's tick in its three forms together: the hidden text, the box picture and the colours.
// Changing the hidden text alone would leave the screen showing the old state. It does not touch
// the count, which is left to the callers.
void FrmStudentPromotion::paintRow(int r, bool ticked)
{
    students_.grid->setTextMatrix(r, kTickCol, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    // The picture and colour calls work on the current cell, so the cursor has to travel along the
    // row. Its place is remembered here and restored at the end.
    const int row = students_.grid->Row(), col = students_.grid->Col();
    students_.grid->setRow(r);
    students_.grid->setCol(0);
    students_.grid->setCellPicture(common::tickBoxPicture(ticked));
    for (int c = 1; c < students_.grid->Cols(); ++c) {
        students_.grid->setCol(c);
        students_.grid->setCellBackColor(ticked ? QColor(255, 0, 0) : QColor(Qt::white));
        students_.grid->setCellForeColor(ticked ? QColor(Qt::white) : QColor(Qt::black));
    }
    students_.grid->setRow(row);
    students_.grid->setCol(col);
}

// Rebuilds the grid from a list, for both a fresh class and a stored promotion. Ticks come from
// the list itself, while the count and the flags are set by the callers.
void FrmStudentPromotion::showStudents(const std::vector<PromotionStudent> &students)
{
    // Holds back the grid's signals while rows are filled and painted, since paintRow moves the
    // current cell many times.
    const QSignalBlocker quiet(students_.grid);
    students_.grid->Clear();
    students_.grid->setCols(9);
    students_.grid->setFixedRows(1);
    students_.grid->setFixedCols(0);
    students_.grid->setRows(int(students.size()) + 1);
    const char *headings[9] = {"", "Student Name", "Section", "Roll No.", "Father Name", "Reg. No.", "", "", ""};
    // The last three widths of 1 keep the carried values practically out of sight without removing
    // them from the row.
    const int widths[9] = {500, 4500, 850, 850, 4500, 1400, 1, 1, 1};
    for (int c = 0; c < 9; ++c) {
        students_.grid->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        students_.grid->setColWidth(c, widths[c]);
        if (c >= 1 && c <= 5)
            students_.grid->setColAlignment(c, 1);
    }
    for (size_t i = 0; i < students.size(); ++i) {
        const PromotionStudent &s = students[i];
        const int r = int(i) + 1;
        const QString cells[8] = {s.name, s.section, s.rollNo, s.fatherName, s.registrationNo, s.admissionNo,
                                  s.ticked ? QStringLiteral("1") : QStringLiteral("0"), s.pcode};
        // Column 0 is left for the tick picture, so the cells shift by one: cells[0], the name,
        // goes to column 1 and cells[6], the tick, to column 7, which is kTickCol.
        for (int c = 0; c < 8; ++c)
            students_.grid->setTextMatrix(r, c + 1, cells[c]);
        paintRow(r, s.ticked);
    }
    if (!students.empty())
        students_.grid->setCurrentCell(1, 1);
    // With the text marked as selected, the first digit typed into a roll number replaces it
    // instead of being appended.
    students_.grid->selectCellText();
    // Must follow each rebuild, so that the flags match the new rows in number and none of them
    // stays set from the earlier list.
    rollTyped_.assign(students.size(), false);
}

void FrmStudentPromotion::markRollTyped(int r)
{
    // Row 0 is the heading and has no flag. Row 1 sets index 0, and a row beyond the list is
    // ignored.
    if (r >= 1 && size_t(r - 1) < rollTyped_.size())
        rollTyped_[size_t(r - 1)] = true;
}

// Replaces the rows with the students of the source class and section. Without a positive class
// code nothing is read and the grid is left with its headings only.
void FrmStudentPromotion::FillPromotionStudents()
{
    std::vector<PromotionStudent> students;
    const qint64 cls = qint64(db::val(box("Text5")->text().trimmed()));
    if (cls > 0) {
        students =
            common::listOrNone(students::FillPromotionStudents, cls, qint64(db::val(box("Text6")->text().trimmed())));
    }
    showStudents(students);
    // A refilled list starts with nothing ticked.
    students_.promoted->setText(QStringLiteral("0"));
    students_.allTicked->setChecked(false);
}

void FrmStudentPromotion::TogglePromotionStudent()
{
    const int r = students_.grid->Row();
    // Space can arrive while the cursor is on the heading or the list is empty; neither has a
    // student to tick.
    if (r < 1 || r >= students_.grid->Rows())
        return;
    // This is the new state, not the old one: "0" becomes ticked, and other text becomes unticked.
    const bool ticked = students_.grid->TextMatrix(r, kTickCol) == QLatin1String("0");
    paintRow(r, ticked);
    // Works from the shown count, so with 4 on the label a new tick gives 5 and a removed one
    // gives 3.
    students_.promoted->setText(QString::number(qint64(db::val(students_.promoted->text())) + (ticked ? 1 : -1)));
    // Leaves the cursor in the tick column. A digit typed next does not change the roll number,
    // because eventFilter takes digits only in kRollCol.
    students_.grid->setCurrentCell(r, 0);
}

// The flag decides the direction, not the rows: the first F3 ticks everyone even if some are
// ticked already, and the next one unticks everyone, whatever single changes came between.
void FrmStudentPromotion::ToggleAllPromotionStudents()
{
    const bool tick = !students_.allTicked->isChecked();
    for (int r = 1; r < students_.grid->Rows(); ++r)
        paintRow(r, tick);
    students_.allTicked->setChecked(tick);
    // The count is set outright instead of being adjusted, so earlier single ticks do not matter.
    // A grid of 25 rows gives 24, leaving out the heading.
    students_.promoted->setText(QString::number(tick ? students_.grid->Rows() - 1 : 0));
    if (students_.grid->Rows() > 1)
        students_.grid->setCurrentCell(1, 0);
}

// Loads the number in text1_, or leaves an empty new entry if it is not stored. Boxes, flags and
// count are reset before the read, so nothing of the earlier record remains when no promotion is
// found.
void FrmStudentPromotion::ShowPromotionRecord()
{
    for (const char *name : {"Text15", "Text16", "Text17", "Text18", "Text2"})
        box(name)->clear();
    students_.kept->setChecked(false);
    {
        // kept has just been unticked, so clearing these two boxes with signals on would run
        // FillPromotionStudents during the reset.
        const QSignalBlocker q5(box("Text5")), q6(box("Text6"));
        for (const char *name : {"Text5", "Text6", "Text7", "Text8"})
            box(name)->clear();
    }
    students_.promoted->setText(QStringLiteral("0"));
    students_.allTicked->setChecked(false);
    StoredPromotion r = common::readOrNone(students::ShowPromotion, text1_->text());
    shownStamp_ = r.stamp;
    showStudents(r.entry.students);
    // Must come before showBoxTexts further down. That call writes the source codes, and with kept
    // still unticked their change signals would replace the stored rows just shown.
    if (!r.entry.students.empty())
        students_.kept->setChecked(true);
    if (r.found) {
        const PromotionEntry &e = r.entry;
        // A record without a date leaves the box as it is, so a new promotion keeps the date
        // already entered.
        if (!e.date.isEmpty())
            date_->setText(e.date);
        masters::showBoxTexts(this, e, kEntryBoxes);
        // The stored count is set after the boxes, since a refill set off by them would put the
        // label back to 0.
        students_.promoted->setText(QString::number(r.nitems));
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
}

// Brings the user to the field that made the check refuse the entry. For the students it can also
// point at one roll number.
void FrmStudentPromotion::focusField(const PromotionRefusal &r)
{
    switch (r.focus) {
    case PromotionField::Number:
        text1_->setFocus(Qt::OtherFocusReason);
        break;
    case PromotionField::Date:
        date_->setFocus(Qt::OtherFocusReason);
        break;
    case PromotionField::FromClass:
        box("Text15")->setFocus(Qt::OtherFocusReason);
        break;
    case PromotionField::ToClass:
        box("Text17")->setFocus(Qt::OtherFocusReason);
        break;
    case PromotionField::Students:
        students_.grid->setFocus(Qt::OtherFocusReason);
        // r.row counts students from 0 and the grid has a heading, so refusal row 4 selects grid
        // row 5. A negative row means no particular student, and the cursor stays where it was.
        if (r.row >= 0 && r.row + 1 < students_.grid->Rows())
            students_.grid->setCurrentCell(r.row + 1, kRollCol);
        break;
    case PromotionField::None:
        break;
    }
}

void FrmStudentPromotion::SavePromotionRecord()
{
    // Noted before the save, because the saved callback runs later, when the screen's mode may
    // have moved on.
    const bool asNew = isNew();
    saveEntry(entry(), checkPromotion, SavePromotion, [this](const PromotionRefusal &r) { focusField(r); },
              {.nameBox = box("Text15"), .notSaved = QStringLiteral("Promotion Not Saved ???"),
               .saved =
                   [this, asNew](const PromotionOutcome &out) {
                       // The carried roll numbers that were taken: who took which.
                       if (!out.note.isEmpty())
                           ui::Msg::information(out.note);
                       // A stored promotion is read again after the save, which brings the roll
                       // numbers as written and the new stamp for the next change.
                       if (!asNew)
                           ShowPromotionRecord();
                   }});
}

void FrmStudentPromotion::DeletePromotionRecord()
{
    // The stamp goes along only for a stored promotion. The outcome is kept in a local, so its
    // message can still be shown after deleteEntry has run.
    const masters::DeleteOutcome out =
        DeletePromotion(common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_));
    // No promotion exists under this number, so the screen stays as it is and no message appears.
    if (out.status == masters::DeleteOutcome::NotFound)
        return;
    deleteEntry(out, QStringLiteral("Promotion Not Deleted ???"));
    // The earlier roll numbers given meanwhile: who took which instead.
    if (out.status == masters::DeleteOutcome::Deleted && !out.message.isEmpty())
        ui::Msg::information(out.message);
}

void FrmStudentPromotion::ListPromotions()
{
    // Headings and cells are matched by position. Of the two Section columns, the first belongs to
    // the source class and the second to the target.
    fillList({{"S.No.", 700}, {"S.Date", 1200}, {"From Class", 2000}, {"Section", 1000}, {"To Class", 2000},
              {"Section", 1000}, {"N.Item", 1000}, {"Remarks", 4000, 7}},
             [] {
                 std::vector<QStringList> cells;
                 for (const PromotionListRow &r : students::ListPromotions(common::Cnn()))
                     cells.push_back(
                         {r.number, r.date, r.fromClass, r.fromSection, r.toClass, r.toSection, r.nitems, r.remarks});
                 return cells;
             });
    showList(0, true);
}

void FrmStudentPromotion::PrintPreview() {
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // The form number is looked up by form name on each print, so a changed setting takes effect
    // without reopening the screen.
    const qint64 form = common::GetPrintFormNo(QString::fromLatin1(kPromotionFormName)).toLongLong();
    output::RunPrintFormReport(QString::fromLatin1(kPromotionReportCode), form, promotionPrintQueryList(), QString(),
                               common::Cnn(), promotionPrintParams(text1_->text()));
}

// A key typed into the roll-number column: the first key while the cell's text stands
// selected (the cursor came to the cell, or a refusal sent it back there) replaces the
// number, the later ones append; only digits, ".", "-" count.
bool FrmStudentPromotion::rollKey(QKeyEvent *k)
{
    // A true result means the key is used up; false hands it back to eventFilter, which passes it
    // to the base class. The heading row takes no input.
    const int r = students_.grid->Row();
    if (r < 1)
        return false;
    if (k->key() == Qt::Key_Backspace) {
        QString t = students_.grid->TextMatrix(r, kRollCol).trimmed();
        // Takes off the last character even when the text stands selected, so "125" becomes "12"
        // and not an empty cell.
        if (!t.isEmpty())
            students_.grid->setTextMatrix(r, kRollCol, t.left(t.size() - 1));
        students_.grid->typedIntoCell();
        markRollTyped(r);
        // From here on a change of source class or section no longer refills the list, which would
        // throw away the typed number.
        students_.kept->setChecked(true);
        return true;
    }
    const QString text = k->text();
    // Arrows, function keys and the like carry no single character and are left to the grid.
    if (text.size() != 1)
        return false;
    int key = text.at(0).unicode();
    if (key == ' ')
        return false;
    // The filter takes the key by reference and sets it to 0 to refuse it. A refused key counts as
    // handled, so the grid does not see it either.
    common::FilterAmountKey(key);
    if (key == 0)
        return true;
    const QString typed = QString(QChar(key));
    // With "12" selected, typing 7 gives "7"; typedIntoCell then ends the selection, so a
    // following 3 gives "73".
    if (students_.grid->isCellTextSelected())
        students_.grid->setTextMatrix(r, kRollCol, typed);
    else
        students_.grid->setTextMatrix(r, kRollCol, students_.grid->TextMatrix(r, kRollCol) + typed);
    students_.grid->typedIntoCell();
    markRollTyped(r);
    students_.kept->setChecked(true);
    return true;
}

// Serves the list of promotions, the student grid and the source class box in turn. The order of
// the tests inside the grid part decides which meaning a key gets.
bool FrmStudentPromotion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid3_) {
        // The list closes once the focus leaves it. hasFocus() is asked as well, so the list stays
        // if it still holds the focus.
        if (event->type() == QEvent::FocusOut && frame10_->isVisible() && !grid3_->hasFocus())
            frame10_->hide();
        if (parts::routeListKey(event, grid3_, text1_, listSearch_, frame10_, false))
            return true;
    }
    if (watched == students_.grid && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Space and F3 are tested before the column, so they tick students even while the cursor
        // stands in a roll number.
        if (k->key() == Qt::Key_Space) {
            TogglePromotionStudent();
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            ToggleAllPromotionStudents();
            return true;
        }
        if (students_.grid->Col() == kRollCol) {
            if (k->key() == Qt::Key_Delete) {
                if (students_.grid->Row() >= 1) {
                    students_.grid->setTextMatrix(students_.grid->Row(), kRollCol, QString());
                    markRollTyped(students_.grid->Row());
                }
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                command2_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter in the roll column leaves the grid for the next field; it does not step
                // down to the next student.
                keys_->focusNext(students_.grid);
                return true;
            }
            // Comes after the named keys, so rollKey sees only what may be part of a number. Keys
            // it turns down, such as the arrows, go on to move the cursor.
            if (rollKey(k))
                return true;
        } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            // Outside the roll column, Enter and Escape are swallowed and do nothing.
            return true;
        }
    }
    if (watched == box("Text15") && event->type() == QEvent::FocusIn) {
        text1_->setFocusPolicy(Qt::StrongFocus);
        date_->setFocusPolicy(Qt::StrongFocus);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::students
