/*
 * Builds the employee status and salary screen and moves one service record between its boxes and
 * the database. build() creates the controls and wires keys, look-ups and checks, then a number
 * accepted in text1_ leads to ShowServiceRecord, which fills the boxes, the lines grid and the
 * totals. The grid itself holds the salary lines: gridLines() reads them back whenever they are
 * needed and showLines() rewrites the whole grid after a change. Saving collects everything
 * through entry(). The mode (new or stored) and shownStamp_ are shared by loading, saving and
 * deleting, so they must be set together when a record is shown.
 */
#include "staff/FrmEmpStatus.h"

#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "common/TickBox.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/StudentPhoto.h"
#include "masters/DocumentSave.h"
#include "masters/BoxTexts.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PhotoFrame.h"
#include "masters/QuickAdd.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "staff/EmployeePhoto.h"
#include "staff/SalaryFormula.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "staff/EmployeePickList.h"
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
#include <QPushButton>
#include <QRadioButton>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {

// Used both as the window's form name and as the key under which the remarks box keeps its
// narration notes.
const QString kForm = QStringLiteral("FrmEmpStatus");

// The personal details shown beside the header: caption, value label name.
const std::pair<const char *, const char *> kDetails[] = {
    {"Father Name", "Label21"}, {"Gender", "Label22"},        {"Marital Status", "Label23"}, {"Caste", "Label24"},
    {"Religion", "Label25"},    {"Date of Birth", "Label26"}, {"Joining Date", "Label27"},
};

// The record's texts by the boxes that hold them.
using S = ServiceEntry;
// entry() reads the boxes through this table, but ShowServiceRecord clears and writes them from
// its own lists. A field added here must be added there as well, or it would be saved but not
// shown again.
const masters::BoxText<S> kEntryBoxes[] = {
    {"Text18", &S::employeeName},   {"Text11", &S::employeeNo},   {"Text19", &S::typeName},
    {"Text12", &S::typeNo},         {"Text20", &S::departmentName}, {"Text13", &S::departmentNo},
    {"Text21", &S::designationName}, {"Text14", &S::designationNo}, {"Text9", &S::remarks},
};

} // namespace

// The menu key given to the base class is the one menuKey() is later asked for when rights are
// checked.
FrmEmpStatus::FrmEmpStatus(QWidget *parent) : DocumentEntryScreen(parent, kServiceRecordMenuKey)
{
    build();
}

// The order of the parts matters. box(name) finds a control by its object name, so the boxes must
// exist before the look-ups are set up, keys_ must exist before the LookupBox objects that take
// it, and number_ before the first number is offered at the end.
void FrmEmpStatus::build()
{
    staffWindow(this, {.form = kForm, .title = QStringLiteral("Employee Status / Salary Detail"), .widthTw = 13260,
                       .heightTw = 7260, .stripTw = 450, .titleTopTw = 0, .titleWidthTw = 10000, .titleHeightTw = 450});


    // Record header.
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 480, 7400, 1860);
    // The five header rows stand 340 apart, 120 to 1480; captions, boxes and quick add buttons of
    // a row share its value.
    const int r1 = 120, r2 = 460, r3 = 800, r4 = 1140, r5 = 1480;
    captionTw(frame1, QStringLiteral("Serial No"), 120, r1, 1300);
    text1_ = capitalsBox(frame1, "Text1", 1440, r1, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    captionTw(frame1, QStringLiteral("Effected From"), 3000, r1, 1500);
    date_ = new ui::MaskedDateEdit(frame1);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date_, 4560, r1, 1400, 315);
    captionTw(frame1, QStringLiteral("Emp Name"), 120, r2, 1300);
    QLineEdit *text18 = capitalsBox(frame1, "Text18", 1440, r2, 5700);
    text18->setToolTip(listTip());
    captionTw(frame1, QStringLiteral("Emp Type"), 120, r3, 1300);
    QLineEdit *text19 = capitalsBox(frame1, "Text19", 1440, r3, 5300);
    text19->setToolTip(listTip());
    QPushButton *command1 = quickAddButton(frame1, "Command1", 6780, r3);
    captionTw(frame1, QStringLiteral("Department"), 120, r4, 1300);
    QLineEdit *text20 = capitalsBox(frame1, "Text20", 1440, r4, 5300);
    text20->setToolTip(listTip());
    QPushButton *command5 = quickAddButton(frame1, "Command5", 6780, r4);
    captionTw(frame1, QStringLiteral("Designation"), 120, r5, 1300);
    QLineEdit *text21 = capitalsBox(frame1, "Text21", 1440, r5, 5300);
    text21->setToolTip(listTip());
    QPushButton *command6 = quickAddButton(frame1, "Command6", 6780, r5);

    // Personal details with the photo.
    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 7520, 480, 5680, 1860);
    // Each detail takes 225 in a step of 250. The seventh starts at 80 + 6 * 250 = 1580 and ends
    // at 1805, just inside the frame height of 1860, so another detail needs a taller frame.
    int top = 80;
    for (const auto &[caption, name] : kDetails) {
        QLabel *c = parts::label(frame2, QString(), QString::fromLatin1(caption));
        c->setStyleSheet(QStringLiteral("font-size: 8pt;"));
        parts::placeTw(c, 100, top, 1500, 225);
        QLabel *v = parts::label(frame2, QString::fromLatin1(name), QString());
        v->setStyleSheet(QStringLiteral("background: white; color: black; font-size: 8pt; padding: 0px;"));
        v->setMinimumHeight(0);
        parts::placeTw(v, 1620, top, 2100, 225);
        top += 250;
    }
    photo_ = masters::framedPhoto(frame2, QRect(3820, 80, 1760, 1720), QStringLiteral("Employee Photo"));

    // Hidden holders.
    for (const char *name : {"Text11", "Text12", "Text13", "Text14", "Text15", "Text17"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    QLineEdit *text10 = parts::hiddenBox(this, QStringLiteral("Text10"));
    text10->setText(QStringLiteral("0"));
    QCheckBox *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));
    // ShowServiceRecordEmployee finds this box by its name and hands it to LoadEmployeePhoto, so
    // the object name must stay as it is.
    auto *check4 = parts::hiddenCheck(this, QStringLiteral("Check4"));

    // Salary detail panel and the lines grid.
    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral("Salary Detail"));
    parts::placeTw(frame3, 60, 2360, 13140, 2900);
    captionTw(frame3, QStringLiteral("Salary Account Head"), 560, 180, 3600);
    captionTw(frame3, QStringLiteral("Type"), 4960, 180, 1500);
    captionTw(frame3, QStringLiteral("Calculation Formula"), 6620, 180, 2400);
    captionTw(frame3, QStringLiteral("Amount"), 9120, 180, 1400);
    QLineEdit *text22 = capitalsBox(frame3, "Text22", 560, 480, 3900);
    text22->setToolTip(listTip());
    QPushButton *command7 = quickAddButton(frame3, "Command7", 4500, 480);
    QLineEdit *text23 = capitalsBox(frame3, "Text23", 4960, 480, 1600);
    text23->setToolTip(listTip());
    QLineEdit *text2 = capitalsBox(frame3, "Text2", 6620, 480, 2440, 250);
    QLineEdit *text5 = capitalsBox(frame3, "Text5", 9120, 480, 1380, 15);
    text5->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text5, &common::FilterAmountKey);
    salary_.daily = new QCheckBox(QStringLiteral("Daily Calculation"), frame3);
    salary_.daily->setObjectName(QStringLiteral("Check1"));
    parts::placeTw(salary_.daily, 10560, 480, 1900, 315);
    QPushButton *command8 = parts::button(frame3, QStringLiteral("Command8"), QStringLiteral("&Ok"));
    parts::placeTw(command8, 12440, 440, 640, 375);
    salary_.lines = new ui::FlexGrid(frame3);
    salary_.lines->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(salary_.lines, 60, 840, 13020, 2000);

    // Basis, totals, remarks.
    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Daily Calculation Basis "));
    parts::placeTw(frame5, 60, 5280, 5200, 640);
    basis_.totalDays = new QRadioButton(QStringLiteral("Total Days of Month "), frame5);
    basis_.totalDays->setObjectName(QStringLiteral("Option1"));
    parts::placeTw(basis_.totalDays, 120, 260, 2400, 315);
    basis_.workingDays = new QRadioButton(QStringLiteral("Working Days of Month "), frame5);
    basis_.workingDays->setObjectName(QStringLiteral("Option2"));
    parts::placeTw(basis_.workingDays, 2600, 260, 2500, 315);
    basis_.totalDays->setChecked(true);
    const std::pair<const char *, const char *> totals[] = {
        {"Text6", "Total Earnings"}, {"Text7", "Total Deductions"}, {"Text8", "Net Salary"}};
    // The three totals stand at 5400, 8000 and 10600. They are read-only and take focus by click
    // alone, because showTotals() is what fills them.
    int left = 5400;
    for (const auto &[name, caption] : totals) {
        captionTw(this, QString::fromLatin1(caption), left, 5280, 2400);
        QLineEdit *t = capitalsBox(this, name, left, 5600, 2400);
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        t->setFocusPolicy(Qt::ClickFocus);
        left += 2600;
    }
    captionTw(this, QStringLiteral("Remarks"), 60, 6000, 1000);
    QLineEdit *text9 = capitalsBox(this, "Text9", 1100, 6000, 12100, 250);

    // Buttons.
    print_ = buildButtons({.parent = this, .frameTw = QRect(60, 6360, 13140, 840), .printName = "Command9",
                           .lefts = {120, 3600, 7200, 10680}, .topTw = 240, .widthTw = 2295, .printRight = true});

    // The F2 list.
    buildList(this, QRect(1420, 480, 11735, 6700), 180, 6260, QStringLiteral("Label4"), 6460, 7275);
    frame10_->hide();

    // Keys.
    keys_ = new ui::KeyRouter(this);
    // The list follows the clerk's path through the window, quick add buttons included. A new
    // control belongs at the place where it should be reached.
    keys_->setFields({text1_, date_, text18, text19, command1, text20, command5, text21, command6, text22, command7,
                      text23, text2, text5, salary_.daily, command8, salary_.lines, basis_.totalDays,
                      basis_.workingDays, text9});
    for (QPushButton *b : {command2_, print_, command3_, command4_})
        keys_->addField(b);
    keys_->setButtons({command2_, print_, command3_, command4_}, text1_);
    // command4_ is exempt from validation, so a box that refuses to let the focus go does not stop
    // the clerk from pressing it.
    keys_->setCausesValidation(command4_, false);
    // Enter on Ok with no salary line typed goes on past the salary, to the calculation basis.
    keys_->setLineOk(command8, {text22, text23, text2, text5, salary_.daily}, basis_.totalDays);

    // The number box works on field Sno of table EmpStatus. Text10 and Check3 are its hidden
    // helpers, and onShow is the way a number leads to its record on the screen.
    number_ = new parts::RecordNumberBox(this, text1_, text10, check3, QStringLiteral("Sno"), QStringLiteral("EmpStatus"));
    number_->heldPrefix = QStringLiteral("Status No ");
    number_->onShow = [this] { ShowServiceRecord(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // Esc skips the header and goes straight to the salary head, but only if the number passes the
    // same check as on a normal exit; otherwise the focus stays.
    keys_->onKey(text1_, Qt::Key_Escape, [this, text22] {
        if (number_->leaveCheck())
            text22->setFocus(Qt::OtherFocusReason);
    });
    // The number is the first field of the window, so Up has an empty handler and leads nowhere.
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { ShowServiceRecordList(); });
    // A date outside the financial year keeps the focus in the box.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_->Text()); });

    // Look-ups.
    int group = 0;
    // The account group decides which accounts the salary head list offers. If the table has no
    // row or the read fails, group stays 0 and the window still opens, with the head list asking
    // for accounts of type 0.
    try {
        auto rs = common::Cnn().query(QStringLiteral("SELECT Salaryaccno FROM Raridi"));
        if (rs.next())
            group = int(rs.integer(0));
    } catch (const db::Error &) {
    }
    box("Text17")->setText(QString::number(group));
    struct LookupDef {
        QLineEdit *name;
        const char *code;
        QString table, codeField, nameField, query, title;
        QWidget *next;
        QPushButton *add;
        const char *quickTitle;
    };
    // Each row ties a name box to the hidden box for its number, the table behind it, the field
    // that follows and the quick add button. A null quickTitle marks the salary head, which is an
    // account and therefore gets the ledger quick add in the loop below instead of the simple name
    // entry.
    const LookupDef defs[] = {
        {text19, "Text12", "Emptype", "Sno", "Sname", "Select Sname As B From Emptype order By Sname",
         "EMPLOYEE TYPE LIST", text20, command1, "Employee Type"},
        {text20, "Text13", "Department", "Departmentno", "Department",
         "Select Department As B From Department order By Department", "DEPARTMENT LIST", text21, command5, "Department"},
        {text21, "Text14", "Designation", "Designationno", "Designation",
         "Select Designation As B From Designation order By Designation", "DESIGNATION LIST", text22, command6,
         "Designation"},
        {text22, "Text15", "Party", "Pcode", "Pname",
         QStringLiteral("Select Pname As B From Party Where Acctype = %1 order By Pname").arg(group), "SALARY A/C HEADS",
         text23, command7, nullptr},
    };
    // The employee box is set up apart from the table below because it has its own look-up and no
    // quick add button.
    new ui::LookupBox(text18, box("Text11"), employeeLookup(text19), keys_, nullptr);
    // textEdited fires for typing only, not for setText, so loading a record does not run this.
    // Emptying the name clears the hidden number, and that change in turn blanks the personal
    // details.
    connect(text18, &QLineEdit::textEdited, box("Text11"), [code = box("Text11")](const QString &t) {
        if (t.trimmed().isEmpty())
            code->clear();
    });
    for (const LookupDef &d : defs) {
        ui::LookupBoxConfig cfg = settings::tableLookup({d.table, d.codeField, d.nameField, d.query, d.title}, d.next);
        if (d.quickTitle) {
            const QString title = QString::fromLatin1(d.quickTitle), codeField = d.codeField, nameField = d.nameField,
                          table = d.table;
            cfg.quickAdd = [title, codeField, nameField, table](QLineEdit *target) {
                return masters::OpenQuickMasterEntry(target, title, codeField, nameField, table).name;
            };
        } else if (d.add) {
            cfg.quickAdd = settings::ledgerQuickAdd();
        }
        auto *lb = new ui::LookupBox(d.name, box(d.code), cfg, keys_, d.add);
        if (d.add)
            lb->setQuickAddTabStopWhenEmpty(true);
        QLineEdit *codeBox = box(d.code);
        // As with the employee, a name wiped by hand must not leave its old number behind, or the
        // record would be saved with a number that no longer matches the empty box.
        connect(d.name, &QLineEdit::textEdited, codeBox, [codeBox](const QString &t) {
            if (t.trimmed().isEmpty())
                codeBox->clear();
        });
    }
    // The hidden employee number drives the details panel. Whatever changes it with signals on, a
    // pick from the list or a loaded record, refreshes the details and the photo.
    connect(box("Text11"), &QLineEdit::textChanged, this, [this] { ShowServiceRecordEmployee(); });
    Q_UNUSED(check4);

    // Type: a typed beginning completes, else the fixed list.
    auto typeList = [text23, text2] {
        picklists::ShowFixedChoiceList(text23, QStringLiteral("EARNING,DEDUCTION"), QStringLiteral("SALARY A/C TYPE"), text2);
    };
    // Enter moves on only when the typed beginning can be completed to one of the two types. An
    // empty box or an unknown text opens the list instead.
    keys_->onKey(text23, Qt::Key_Return, [this, text23, typeList] {
        if (text23->text().trimmed().isEmpty() || !common::CompleteEarnDeductText(text23))
            typeList();
        else
            keys_->focusNext(text23);
    });
    keys_->setLookup(text23, typeList);
    keys_->setValidator(text23, [text23] { return common::CompleteEarnDeductText(text23); });

    // Formula: evaluated when left; the amount box is locked while a formula stands.
    keys_->setValidator(text2, [this, text2, text5] {
        // Without a formula the amount typed by hand is left alone.
        if (text2->text().trimmed().isEmpty())
            return true;
        // The formula is worked out from the amounts of the lines already in the grid, not from
        // the line being typed. A result goes into the amount box as text; a formula that gives
        // none keeps the focus here.
        const auto v = EvaluateSalaryFormula(lineAmounts(gridLines()), text2->text());
        if (!v) {
            ui::Msg::information(QStringLiteral("Wrong Formula ???"));
            return false;
        }
        text5->setText(v->toString());
        return true;
    });
    // The amount is checked as the clerk leaves it: what is no amount keeps the focus.
    keys_->setValidator(text5, [text5] { return common::acceptAmountBox(text5, QStringLiteral("Amount")); });
    // ClickFocus takes the locked amount box out of the Tab order while its text can still be
    // clicked and copied. Wiping the formula opens the box again and leaves the last result in it
    // as a starting amount.
    connect(text2, &QLineEdit::textChanged, this, [text2, text5] {
        const bool formula = !text2->text().trimmed().isEmpty();
        text5->setReadOnly(formula);
        text5->setFocusPolicy(formula ? Qt::ClickFocus : Qt::StrongFocus);
    });

    masters::attachNarrationNoteKeys(text9, kForm, QStringLiteral("Remarks"), QStringLiteral("EmpStatus"));

    // Esc jumps.
    keys_->onKey(text22, Qt::Key_Escape, [this, text22] {
        // The head must be resolved to a known account before Esc may leave for the calculation
        // basis.
        if (auto *lb = ui::LookupBox::of(text22); !lb || lb->resolve())
            basis_.totalDays->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(basis_.totalDays, Qt::Key_Escape, [text9] { text9->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(basis_.workingDays, Qt::Key_Escape, [text9] { text9->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(basis_.totalDays, Qt::Key_Return, [text9] { text9->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(basis_.workingDays, Qt::Key_Return, [text9] { text9->setFocus(Qt::OtherFocusReason); });
    // With only the heading row in the grid there is no salary to accept, so Esc goes to
    // command4_; with at least one line it goes to command2_.
    keys_->onKey(text9, Qt::Key_Escape, [this] {
        (salary_.lines->Rows() < 2 ? command4_ : command2_)->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(salary_.lines, Qt::Key_Return, [this] { EditSalaryLine(); });
    keys_->onKey(salary_.lines, Qt::Key_Escape, [text9] { text9->setFocus(Qt::OtherFocusReason); });
    connect(salary_.lines, &ui::FlexGrid::cellDoubleClicked, this, [this] { EditSalaryLine(); });
    // These two widgets need the filter for the Ctrl+A jump in eventFilter.
    for (QWidget *x : std::initializer_list<QWidget *>{text22, salary_.lines})
        x->installEventFilter(this);
    parts::paintCurrentCellOnEnter(salary_.lines);

    connect(command8, &QPushButton::clicked, this, &FrmEmpStatus::AddSalaryLine);
    connect(print_, &QPushButton::clicked, this, &FrmEmpStatus::PrintPreview);
    connectEntryButtons([this] { SaveServiceRecord(); }, [this] { DeleteServiceRecord(); });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // The menu applies its rights again when it brings the window up: Print Preview
    // stays for a stored record only.
    connect(&ui::ScreenRegistry::instance(), &ui::ScreenRegistry::screenOpened, this, [this](const QString &, QWidget *s) {
        if (s == this)
            print_->setEnabled(mode_ == ui::EntryMode::Stored &&
                                  users::hasRight(menuKey(), users::Role::Print));
    });

    // The grid needs its headings before a record is shown, so an empty set of lines is written
    // first. If no number was offered, ShowServiceRecord is called directly, because it is what
    // sets the mode, the stamp and the state of the print button.
    date_->setText(Date::today().toString());
    showLines({});
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowServiceRecord();
    openOnEmployeeBox(box("Text18"), {text1_, date_});
}

// ---- the lines grid ------------------------------------------------------------------

std::vector<SalaryLine> FrmEmpStatus::gridLines() const
{
    // Row 0 is the heading, so the lines start at row 1 and a grid with one row gives an empty
    // list. Column 5 shows just a picture; the daily flag is read from column 7, where 1 means
    // ticked, and the account number from column 6. The column numbers must agree with
    // showLines().
    std::vector<SalaryLine> lines;
    for (int r = 1; r < salary_.lines->Rows(); ++r) {
        SalaryLine l;
        l.head = salary_.lines->TextMatrix(r, 1);
        l.type = salary_.lines->TextMatrix(r, 2);
        l.formula = salary_.lines->TextMatrix(r, 3);
        l.amount = common::shownAmount(salary_.lines->TextMatrix(r, 4)); // the program's own text
        l.pcode = qint64(db::val(salary_.lines->TextMatrix(r, 6)));
        l.daily = db::val(salary_.lines->TextMatrix(r, 7)) == 1;
        lines.push_back(l);
    }
    return lines;
}

// Rewrites the grid from scratch, with its signals blocked so that nobody reacts to a half-filled
// table. The result has one row more than there are lines: three lines give four rows, none gives
// the heading alone. Row labels come from the position, R1 for the first line, and are not kept
// with a line.
void FrmEmpStatus::showLines(const std::vector<SalaryLine> &lines)
{
    const QSignalBlocker quiet(salary_.lines);
    salary_.lines->Clear();
    salary_.lines->setRows(2);
    salary_.lines->setCols(8);
    salary_.lines->setFixedRows(1);
    salary_.lines->setFixedCols(1);
    // The last two columns are 1 wide: they carry the account number and the daily flag for
    // gridLines() and are not meant to be read on the screen.
    const struct {
        const char *heading;
        int width, align, headAlign;
    } cols[8] = {{"", 500, 1, 1},          {"Salary Account Head", 4050, 1, 1}, {"Type", 1650, 1, 1},
                 {"Calculation Formula", 2500, 7, 1}, {"Amount", 1500, 7, 1}, {"Daily Calculation", 2000, 4, 4},
                 {"Pcode", 1, 1, 1},       {"", 1, 1, 1}};
    for (int c = 0; c < 8; ++c) {
        salary_.lines->setTextMatrix(0, c, QString::fromLatin1(cols[c].heading));
        salary_.lines->setColWidth(c, cols[c].width);
        salary_.lines->setColAlignment(c, cols[c].align);
        salary_.lines->setColAlignmentFixed(c, cols[c].headAlign);
    }
    salary_.lines->setRows(int(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SalaryLine &l = lines[i];
        const int r = int(i) + 1;
        const QString cells[8] = {QStringLiteral("R%1").arg(r), l.head, l.isDeduction() ? QStringLiteral("DEDUCTION") : QStringLiteral("EARNING"),
                                  l.formula, l.amount.toString(), QString(),
                                  QString::number(l.pcode), QStringLiteral("%1").arg(l.daily ? 1 : 0)};
        for (int c = 0; c < 8; ++c)
            salary_.lines->setTextMatrix(r, c, cells[c]);
        // The daily calculation as a picture: a ticked or an empty box.
        salary_.lines->setRow(r);
        // A cell picture goes to the current cell, so row and column must be set before it.
        salary_.lines->setCol(5);
        salary_.lines->setCellPicture(common::tickBoxPicture(l.daily));
    }
    if (salary_.lines->Rows() >= 2)
        salary_.lines->setFixedRows(1);
    // The number of lines may have changed between none and some, which decides whether a formula
    // can be typed.
    setFormulaBoxState();
}

void FrmEmpStatus::showTotals(const SalaryTotals &t)
{
    box("Text6")->setText(t.earnings.toString());
    box("Text7")->setText(t.deductions.toString());
    box("Text8")->setText(t.net.toString());
}

// A formula draws on the lines above it, so the first line cannot have one: the box opens once the
// grid holds a heading and at least one line.
void FrmEmpStatus::setFormulaBoxState()
{
    QLineEdit *text2 = box("Text2");
    const bool lines = salary_.lines->Rows() >= 2;
    text2->setReadOnly(!lines);
    text2->setFocusPolicy(lines ? Qt::StrongFocus : Qt::ClickFocus);
}

// Reports the first missing header field alone and puts the focus there, so the order of the table
// is the order in which the clerk is asked. The names are tested, not the hidden numbers behind
// them.
bool FrmEmpStatus::checkLineHeader()
{
    const ServiceEntry e = entry();
    const std::pair<bool, std::pair<const char *, ServiceField>> checks[] = {
        {e.number.isEmpty(), {"Please Enter Serial No. ???", ServiceField::Number}},
        {date_->isBlank(), {"Please Enter Effected From Date ???", ServiceField::Date}},
        {e.employeeName.trimmed().isEmpty(), {"Please Enter Employee Name ???", ServiceField::Employee}},
        {e.typeName.trimmed().isEmpty(), {"Please Enter Employee Type ???", ServiceField::Type}},
        {e.departmentName.trimmed().isEmpty(), {"Please Enter Department ???", ServiceField::Department}},
        {e.designationName.trimmed().isEmpty(), {"Please Enter Designation ???", ServiceField::Designation}},
    };
    for (const auto &[failed, what] : checks)
        if (failed) {
            ui::Msg::information(QString::fromLatin1(what.first));
            focusField(what.second);
            return false;
        }
    return true;
}

// Checks header and line, appends the line to those read from the grid, then redraws grid and
// totals. The new line lands at the end, which also holds for a line taken out by EditSalaryLine
// and put back with Ok: the first of three returns as R3.
void FrmEmpStatus::AddSalaryLine()
{
    if (!checkLineHeader())
        return;
    if (!noBoxBlank(this, {{"Text22", "Please Enter Salary Account Head ???"},
                           {"Text23", "Please Enter Earning/Deduction Type ???"},
                           {"Text5", "Please Enter Amount ???"}}))
        return;
    QString why;
    // The text is read as an amount once more here, and a refusal shows the reason from readAmount
    // and leaves the grid untouched.
    const auto amount = common::readAmount(box("Text5")->text(), &why);
    if (!amount) {
        ui::Msg::information(why);
        box("Text5")->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::vector<SalaryLine> lines = gridLines();
    SalaryLine l;
    l.head = box("Text22")->text();
    l.type = box("Text23")->text();
    l.formula = box("Text2")->text().trimmed();
    l.amount = *amount;
    l.pcode = qint64(db::val(box("Text15")->text()));
    l.daily = salary_.daily->isChecked();
    lines.push_back(l);
    showLines(lines);
    showTotals(salaryTotals(lines));
    clearQuietly(this, {"Text22", "Text23", "Text2", "Text5", "Text15"});
    // The amount box may still be locked by the formula of the line just added, so it is opened
    // directly for the next one.
    box("Text5")->setReadOnly(false);
    box("Text5")->setFocusPolicy(Qt::StrongFocus);
    salary_.daily->setChecked(false);
    box("Text22")->setFocus(Qt::OtherFocusReason);
}

// Moves the current line out of the grid and into the entry boxes. Until Ok is pressed the line is
// in those boxes alone, and neither the totals nor entry() count it.
void FrmEmpStatus::EditSalaryLine()
{
    const int r = salary_.lines->Row();
    if (r < 1 || r >= salary_.lines->Rows())
        return;
    std::vector<SalaryLine> lines = gridLines();
    // The row number is the grid's own, so 1 is the first line. A refusal comes back as an empty
    // result; since lines is a copy, the grid still shows everything.
    const std::optional<SalaryLine> out = takeOutSalaryLine(lines, r);
    if (!out) {
        ui::Msg::information(QStringLiteral("First Remove All Salary Accounts Using This Account ???"));
        salary_.lines->setFocus(Qt::OtherFocusReason);
        return;
    }
    showLines(lines);
    showTotals(salaryTotals(lines));
    {
        // Head and number are written with signals blocked, so nothing reacts while the two
        // disagree. The braces end the blocking before Text2 is set, whose change handler has to
        // run to lock the amount of a line with a formula.
        const QSignalBlocker q1(box("Text22"));
        box("Text22")->setText(out->head);
        const QSignalBlocker q2(box("Text15"));
        box("Text15")->setText(QString::number(out->pcode));
    }
    box("Text23")->setText(out->isDeduction() ? QStringLiteral("DEDUCTION") : QStringLiteral("EARNING"));
    box("Text2")->setText(out->formula);
    box("Text5")->setText(out->amount.toString());
    salary_.daily->setChecked(out->daily);
    box("Text22")->setFocus(Qt::OtherFocusReason);
}

// ---- the record ----------------------------------------------------------------------

ServiceEntry FrmEmpStatus::entry() const
{
    // The stamp is filled in for a stored record only; a new one has no earlier state to compare
    // with.
    ServiceEntry e;
    e.number = text1_->text();
    e.fromDate = date_->Text();
    masters::readBoxTexts(this, e, kEntryBoxes);
    e.totalDays = basis_.totalDays->isChecked();
    e.lines = gridLines();
    if (!isNew())
        e.stamp = shownStamp_;
    return e;
}

void FrmEmpStatus::focusField(ServiceField f)
{
    ui::focusMapped(f, {{ServiceField::Number, text1_}, {ServiceField::Date, date_},
                        {ServiceField::Employee, box("Text18")}, {ServiceField::Type, box("Text19")},
                        {ServiceField::Department, box("Text20")}, {ServiceField::Designation, box("Text21")},
                        {ServiceField::Head, box("Text22")}});
}

// Clears first, then loads, so nothing of the previous record remains when the number is unknown.
// The date is the exception: it is not cleared, and a new record starts with the date last shown.
void FrmEmpStatus::ShowServiceRecord()
{
    clearQuietly(this, {"Text11", "Text12", "Text13", "Text14", "Text2", "Text5", "Text6", "Text7", "Text8", "Text9",
                        "Text18", "Text19", "Text20", "Text21", "Text22", "Text23", "Text15"});
    // The number was cleared quietly, so the details panel has to be blanked by a direct call.
    ShowServiceRecordEmployee();
    basis_.totalDays->setChecked(true);
    salary_.daily->setChecked(false);
    ServiceRecord r = common::readOrNone(LoadServiceRecord, text1_->text());
    shownStamp_ = r.stamp;
    showLines(r.entry.lines);
    if (r.found) {
        const ServiceEntry &e = r.entry;
        if (!e.fromDate.isEmpty())
            date_->setText(e.fromDate);
        writeQuietly(this, {{"Text18", e.employeeName}, {"Text19", e.typeName}, {"Text12", e.typeNo},
                            {"Text20", e.departmentName}, {"Text13", e.departmentNo}, {"Text21", e.designationName},
                            {"Text14", e.designationNo}, {"Text9", e.remarks}});
        // Written with signals on, unlike the boxes above, so that the change loads the employee's
        // details and photo. Because the box was emptied before, this works even when the same
        // employee comes up again.
        box("Text11")->setText(e.employeeNo);
        showTotals(r.totals);
        (e.totalDays ? basis_.totalDays : basis_.workingDays)->setChecked(true);
        setMode(ui::EntryMode::Stored);
    } else {
        setMode(ui::EntryMode::New);
    }
    users::ApplyRightsToFormControls(this);
    // Must follow the general rights call: Print Preview needs a stored record as well as the
    // right.
    print_->setEnabled(r.found && users::hasRight(menuKey(), users::Role::Print));
}

// Blanks the panel before anything else, so an empty number or an employee not found leaves no
// details of the one before.
void FrmEmpStatus::ShowServiceRecordEmployee()
{
    for (const auto &[caption, name] : kDetails)
        findChild<QLabel *>(QString::fromLatin1(name))->clear();
    common::clearPicture(photo_);
    photo_->setText(QStringLiteral("Employee Photo"));
    const qint64 empno = qint64(db::val(box("Text11")->text().trimmed()));
    if (empno <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        // The fields must stand in the order of kDetails, since they are matched by position. The
        // LEFT JOINs keep the employee's row when caste or religion is not set.
        auto rs = cnn.query(
            QStringLiteral("SELECT e.Fathername, e.Sex, e.Maritalstatus, c.Caste, r.Religion, e.Birthdate, e.Joiningdate "
                           "FROM Empmaster e LEFT JOIN Caste c ON c.CasteCode = e.Caste "
                           "LEFT JOIN Religion r ON r.ReligionCode = e.Religion WHERE e.Empno = ?"),
            {empno});
        if (!rs.next())
            return;
        int i = 0;
        for (const auto &[caption, name] : kDetails) {
            // Positions 5 and 6 are the birth and joining dates and are read as dates, the others
            // as text: position 3, the caste, goes to Label24 unchanged.
            const QString v = i >= 5 ? rs.date(i).toString() : rs.text(i);
            findChild<QLabel *>(QString::fromLatin1(name))->setText(v);
            ++i;
        }
        LoadEmployeePhoto(QString::number(empno), photo_, findChild<QCheckBox *>(QStringLiteral("Check4")));
    });
}

void FrmEmpStatus::SaveServiceRecord()
{
    // Taken before saving and kept by value, so the callback knows how the save began even if the
    // mode has changed by then.
    const bool asNew = isNew();
    // The staff:: prefix is needed because the member function of the same name would be found
    // first. A refusal names the field at fault, and focusField takes the clerk there.
    saveEntry(entry(), checkServiceRecord, staff::SaveServiceRecord, [this](const ServiceRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text18"), .notSaved = QStringLiteral("Service Record Not Saved ???"),
               .saved =
                   [this, asNew](const ServiceSaveOutcome &out) {
                       // The screen goes on over the record it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                       // After a change to a stored record the lines and totals are shown as the
                       // save returned them, not as they were typed.
                       if (!asNew) {
                           showLines(out.lines);
                           showTotals(out.totals);
                       }
                   }});
}

void FrmEmpStatus::DeleteServiceRecord()
{
    // The delete runs while the arguments are worked out, so deleteEntry receives its finished
    // outcome. A stored record passes the stamp from loading or the last save, a new one passes
    // none.
    deleteEntry(staff::DeleteServiceRecord(common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)),
                QStringLiteral("Service Record Not Deleted ???"));
}

void FrmEmpStatus::ShowServiceRecordList()
{
    // The headings and the values of each row below are matched by position and must be changed
    // together.
    fillList({{"No.", 1000}, {"Effected From", 1500}, {"Employee Name", 3000}, {"Type", 2000}, {"Department", 2000},
              {"Designation", 2000}, {"Salary Earnings", 1600, 7}, {"Salary Desuctions", 1800, 7},
              {"Net Salary", 1500, 7}, {"Remarks", 4000}},
             [] {
                 std::vector<QStringList> rows;
                 for (const ServiceListRow &r : staff::ShowServiceRecordList(common::Cnn()))
                     rows.push_back({r.number, r.fromDate, r.employee, r.type, r.department, r.designation, r.earnings,
                                     r.deductions, r.net, r.remarks});
                 return rows;
             });
    showList(0, true);
}

void FrmEmpStatus::PrintPreview()
{
    // The right is tested here too, not just through the state of the button. A number that cannot
    // be read ends the preview without a message.
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    const std::optional<qint64> n = masters::parseMasterCode(text1_->text());
    if (!n)
        return;
    QString formno;
    // If the form number cannot be read it stays empty and the report is still run.
    try {
        formno = common::GetPrintFormNo(QString::fromLatin1(kServiceRecordReportCode)).toString();
    } catch (const db::Error &) {
    }
    // The queries get the record number alone, so changes on the screen that are not saved yet are
    // not handed to the report.
    output::RunPrintFormReport(QString::fromLatin1(kServiceRecordReportCode), formno, serviceRecordQueryList(*n), QString());
}

// Keys of the F2 list are dealt with first. After that Ctrl+A switches between the salary head and
// the lines grid.
bool FrmEmpStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
            if (watched == box("Text22")) {
                // With no lines there is nowhere to go, yet the key is still swallowed, so Ctrl+A
                // does not select the text of the box either way.
                if (salary_.lines->Rows() >= 2) {
                    salary_.lines->setFocus(Qt::OtherFocusReason);
                    salary_.lines->setCurrentCell(1, 1);
                    parts::paintCurrentCell(salary_.lines, parts::kCellOrange);
                }
                return true;
            }
            if (watched == salary_.lines) {
                box("Text22")->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::staff
