/*
 * Takes, corrects, shows and deletes a student's monthly fee receipt. Choosing a student or
 * changing the period collects the due fee lines into the grid, from which a line can be taken
 * back to the entry row, changed and put in again. The grid's text is the store of the lines:
 * totals and saving both read them back from it. The members number_, held_, saved_ and
 * moneyReceipt_ tell which receipt is shown and whether its number is reserved, so they must
 * change together. While loading_ is set, filling the boxes starts no new collection.
 */
#include "fees/monthly/FrmFeeReceipt.h"
#include "common/ReadOrNone.h"
#include "fees/FeeMasterLists.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "common/StudentPhoto.h"
#include "fees/ReceiptPrint.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "ui/UnsavedEntry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

const QString kMenuKey = QString::fromLatin1(kMonthlyFeeReceiptMenuKey);
// Reserving a typed number and giving a number back both use this name; a hold taken under another
// name would not be found by releaseHeld.
const QString kTable = QString::fromLatin1(kReceiptReservationTable);

// The cast drops a fraction, so 12.7 becomes 12. The checks on student, fee month and fee take a
// result of 0 or less as nothing chosen.
qint64 numberOf(const QString &text)
{
    return qint64(db::val(text));
}

QString amountText(Money m)
{
    return m.toString();
}


} // namespace

FrmFeeReceipt::FrmFeeReceipt(QWidget *parent) : QWidget(parent)
{
    build();
}

// Closing the screen gives back a number still reserved. releaseHeld swallows its errors, which
// matters here because an exception leaving a destructor would end the program.
FrmFeeReceipt::~FrmFeeReceipt()
{
    releaseHeld();
}

// Creates the controls first, since the key order, lookups and signal connections further down
// take their pointers. No receipt number is reserved here; that waits for StartNewReceipt or for a
// number without a receipt being entered.
void FrmFeeReceipt::build()
{
    setObjectName(QStringLiteral("FrmFeeReceipt"));
    const QString title = QStringLiteral("Monthly Fee Receipt");
    setWindowTitle(title);
    // Laid out to fit the working area of a maximised main window at 1366x768 under the
    // school's name band: close panels and a short lines grid, nothing to scroll to.
    const int width = 13020;
    QWidget *canvas = parts::scrollingCanvas(this, width, 7430, QColor(86, 158, 192));
    auto header = parts::buildHeader(canvas, width);
    parts::setHeaderTitle(header, title);
    // The header's display boxes and title are named like this screen's own controls
    // (Text9 the fee month, Text10 the admission number, Label7 the total fee).
    for (QWidget *c : header.band->findChildren<QWidget *>())
        if (c->objectName() == QLatin1String("Text9") || c->objectName() == QLatin1String("Text10")
            || c->objectName() == QLatin1String("Label7"))
            c->setObjectName(QStringLiteral("Header") + c->objectName());
    // If the loop above has already renamed the title, this test fails and the prefix is not added
    // twice.
    if (header.title->objectName() == QLatin1String("Label7"))
        header.title->setObjectName(QStringLiteral("HeaderLabel7"));

    auto label = [](QWidget *p, const QString &text, int l, int t, int w = 1300) {
        auto *lb = parts::label(p, QString(), text);
        parts::placeTw(lb, l, t, w, 315);
        return lb;
    };
    auto value = [](QWidget *p, const char *name, int l, int t, int w) {
        QLabel *v = parts::label(p, QString::fromLatin1(name), QString());
        v->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: black;"));
        parts::placeTw(v, l, t, w, 280);
        return v;
    };
    const QString lookupTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");

    auto *frame1 = parts::frame(canvas, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 780, 6400, 1550);
    label(frame1, QStringLiteral("Serial No."), 100, 120);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1450, 120, 1500, 315);
    text1_->setToolTip(parts::numberBoxToolTip());
    label(frame1, QStringLiteral("Receipt Date"), 3100, 120);
    mask1_ = new ui::MaskedDateEdit(frame1);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 4450, 120, 1400, 315);
    label(frame1, QStringLiteral("From Date"), 100, 560);
    mask2_ = new ui::MaskedDateEdit(frame1);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(mask2_, 1450, 560, 1400, 315);
    label(frame1, QStringLiteral("To Date"), 3100, 560);
    mask3_ = new ui::MaskedDateEdit(frame1);
    mask3_->setObjectName(QStringLiteral("MaskEdBox3"));
    parts::placeTw(mask3_, 4450, 560, 1400, 315);
    label(frame1, QStringLiteral("Student Name"), 100, 1000);
    text12_ = parts::entryBox(frame1, QStringLiteral("Text12"));
    parts::placeTw(text12_, 1450, 1000, 4800, 315);
    text12_->setToolTip(lookupTip);
    parts::upperCaseTyping(text12_);

    auto *frame5 = parts::frame(canvas, QStringLiteral("Frame5"), QStringLiteral(" Student Detail "));
    parts::placeTw(frame5, 6520, 780, 4980, 1550);
    // The student's details, four rows of a caption before each value (twips: the caption's
    // left and width, then the value's).
    struct Detail {
        // Address of the member to set, so that one loop can both build the label and store it
        // where ShowFeeReceiptStudent will fill it.
        QLabel **out;
        const char *name;
        const char *caption;
        int row, captionLeft, captionWidth, valueLeft, valueWidth;
    };
    const Detail details[] = {{&label2_, "Label2", "Adm No.", 0, 100, 1100, 1250, 1300},
                              {&label11_, "Label11", "Reg No", 0, 2650, 850, 3500, 1400},
                              {&label19_, "Label19", "F. Name", 1, 100, 1100, 1250, 3650},
                              {&label18_, "Label18", "M. Name", 2, 100, 1100, 1250, 3650},
                              {&label13_, "Label13", "Class", 3, 100, 1100, 1250, 1500},
                              {&label12_, "Label12", "Sec.", 3, 2800, 500, 3300, 550},
                              {&label15_, "Label15", "Roll", 3, 3900, 450, 4350, 550}};
    for (const Detail &d : details) {
        // Rows stand 320 twips apart below the frame's heading: row 3 (class, section, roll)
        // starts at 230 + 3 * 320 = 1190.
        const int top = 230 + d.row * 320;
        label(frame5, QString::fromLatin1(d.caption), d.captionLeft, top, d.captionWidth);
        *d.out = value(frame5, d.name, d.valueLeft, top, d.valueWidth);
    }

    auto *photo = parts::frame(canvas, QStringLiteral("Frame6"), QStringLiteral(" Student Photo "));
    parts::placeTw(photo, 11520, 780, 1440, 1550);
    image2_ = new QLabel(photo);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setAlignment(Qt::AlignCenter);
    image2_->setScaledContents(true);
    parts::placeTw(image2_, 60, 220, 1320, 1280);

    // The payment panel: each caption above its box.
    auto *frame2 = parts::frame(canvas, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 2350, 12900, 600);
    label(frame2, QStringLiteral("Payment Mode"), 100, 0, 1600);
    text23_ = parts::entryBox(frame2, QStringLiteral("Text23"));
    parts::placeTw(text23_, 100, 250, 1600, 315);
    parts::upperCaseTyping(text23_);
    label(frame2, QStringLiteral("M.O.P. No."), 1850, 0, 2000);
    text5_ = parts::entryBox(frame2, QStringLiteral("Text5"), 30);
    parts::placeTw(text5_, 1850, 250, 2000, 315);
    parts::upperCaseTyping(text5_);
    label(frame2, QStringLiteral("M.O.P. Date"), 4000, 0, 1400);
    mask4_ = new ui::MaskedDateEdit(frame2);
    mask4_->setObjectName(QStringLiteral("MaskEdBox4"));
    parts::placeTw(mask4_, 4000, 250, 1400, 315);
    label(frame2, QStringLiteral("M.O.P Bank"), 5550, 0, 2800);
    text6_ = parts::entryBox(frame2, QStringLiteral("Text6"), 50);
    parts::placeTw(text6_, 5550, 250, 2800, 315);
    parts::upperCaseTyping(text6_);
    label(frame2, QStringLiteral("MOP Amount"), 8500, 0, 1500);
    text7_ = parts::entryBox(frame2, QStringLiteral("Text7"));
    text7_->setAlignment(Qt::AlignRight);
    parts::placeTw(text7_, 8500, 250, 1500, 315);
    parts::upperCaseTyping(text7_);
    label(frame2, QStringLiteral("Clear Date"), 10150, 0, 1400);
    mask5_ = new ui::MaskedDateEdit(frame2);
    mask5_->setObjectName(QStringLiteral("MaskEdBox5"));
    parts::placeTw(mask5_, 10150, 250, 1400, 315);

    // The line-entry row: each caption above its box.
    auto *frame3 = parts::frame(canvas, QStringLiteral("Frame3"), QString());
    parts::placeTw(frame3, 60, 2970, 12900, 720);
    struct Entry {
        QLineEdit **box;
        const char *name;
        const char *caption;
        int width;
    };
    const Entry entries[] = {{&text9_, "Text9", "Fee-Month", 1700}, {&text14_, "Text14", "Fee Name", 2700},
                             {&text17_, "Text17", "Fee Amt", 1150},  {&text38_, "Text38", "Dis Amt", 1150},
                             {&text39_, "Text39", "Net Amt", 1150},  {&text18_, "Text18", "Prev. Paid", 1150},
                             {&text19_, "Text19", "Dues Amt", 1150}, {&text20_, "Text20", "Paid Amt", 1150}};
    int x = 100;
    for (const Entry &e : entries) {
        label(frame3, QString::fromLatin1(e.caption), x, 20, e.width);
        *e.box = parts::entryBox(frame3, QString::fromLatin1(e.name));
        parts::placeTw(*e.box, x, 340, e.width, 315);
        // A 40-twip gap follows each box: Fee-Month starts at 100, Fee Name at 100 + 1700 + 40 =
        // 1840, Fee Amt at 1840 + 2700 + 40 = 4580. After the last box x is 11720, and the Ok
        // button is placed from there, so a wider column moves the button too.
        x += e.width + 40;
    }
    for (QLineEdit *b : {text9_, text14_}) {
        b->setToolTip(lookupTip);
        parts::upperCaseTyping(b);
    }
    for (QLineEdit *b : {text17_, text38_, text39_, text18_, text19_, text20_}) {
        b->setAlignment(Qt::AlignRight);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }
    // Net and dues are worked out by recomputeEntry and the previously paid amount comes with the
    // line, so of the amounts the clerk types the fee, the discount and the paid amount.
    text39_->setReadOnly(true);
    text19_->setReadOnly(true);
    text18_->setReadOnly(true);
    command1_ = parts::button(frame3, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, x + 40, 320, 700, 360);

    auto *frame6 = parts::frame(canvas, QStringLiteral("Frame6"), QString());
    parts::placeTw(frame6, 60, 3710, 12900, 1900);
    grid_ = new ui::FlexGrid(frame6);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 120, 12780, 1720);
    grid_->setFocusPolicy(Qt::StrongFocus);

    auto *frame7 = parts::frame(canvas, QStringLiteral("Frame7"), QString());
    parts::placeTw(frame7, 60, 5630, 12900, 420);
    const std::pair<QLabel **, std::pair<const char *, const char *>> summary[] = {
        {&label5_, {"Label5", "No of Items: "}},  {&label7_, {"Label7", "Total Fee: "}},
        {&label9_, {"Label9", "Prev.Paid: "}},    {&label17_, {"Label17", "Dues Amt: "}},
        {&label21_, {"Label21", "Paid Amt: "}}};
    x = 100;
    for (const auto &[out, names] : summary) {
        label(frame7, QString::fromLatin1(names.second), x, 60, 1250);
        *out = value(frame7, names.first, x + 1270, 60, 1200);
        x += 2540;
    }

    auto *frame8 = parts::frame(canvas, QStringLiteral("Frame8"), QString());
    parts::placeTw(frame8, 60, 6070, 12900, 740);
    label(frame8, QStringLiteral("Remarks"), 100, 40, 1000);
    text2_ = parts::entryBox(frame8, QStringLiteral("Text2"));
    parts::placeTw(text2_, 100, 360, 6400, 315);
    parts::upperCaseTyping(text2_);
    const std::pair<QLineEdit **, std::pair<const char *, const char *>> totals[] = {
        {&text34_, {"Text34", "Total Amt"}}, {&text35_, {"Text35", "Prev. Paid"}},
        {&text36_, {"Text36", "Net Payable"}}, {&text37_, {"Text37", "Paid Amt"}}};
    x = 6700;
    for (const auto &[out, names] : totals) {
        label(frame8, QString::fromLatin1(names.second), x, 40, 1500);
        *out = parts::entryBox(frame8, QString::fromLatin1(names.first));
        parts::placeTw(*out, x, 360, 1500, 315);
        (*out)->setReadOnly(true);
        (*out)->setFocusPolicy(Qt::NoFocus);
        (*out)->setAlignment(Qt::AlignRight);
        // The fourth box starts at 6700 + 3 * 1550 = 11350 and ends at 12850, just inside the
        // frame's 12900; a fifth would not fit.
        x += 1550;
    }

    auto *frame4 = parts::frame(canvas, QStringLiteral("Frame4"), QString());
    parts::placeTw(frame4, 60, 6830, 12900, 560);
    parts::buttonRow(frame4,
                     {{&command2_, "Command2", "&Accept"},
                      {&command5_, "Command5", "&Print Preview"},
                      {&command3_, "Command3", "&Delete"},
                      {&command4_, "Command4", "&Reject"}},
                     {2500, 90, 1700, 400, 2200});
    // Stays off until ShowMonthlyFeeReceipt has found a stored receipt, because printing goes by
    // receipt number.
    command5_->setEnabled(false);

    // Text10, Text13 and Text15 hold the codes behind the student, fee-month and fee-name boxes.
    // Text29 to Text33 are filled from the student's Admission row by ShowFeeReceiptStudent, and
    // saving takes the account, class and section from the first three of them.
    parts::hiddenBoxes(this, {{&text10_, "Text10"},
                              {&text13_, "Text13"},
                              {&text15_, "Text15"},
                              {&text29_, "Text29"},
                              {&text30_, "Text30"},
                              {&text31_, "Text31"},
                              {&text32_, "Text32"},
                              {&text33_, "Text33"}});

    parts::buttonRoles({{command2_, users::Role::Save}, {command5_, users::Role::Print},
                        {command3_, users::Role::Delete}});

    // The number box takes digits, "." and "-" only; installed before the keys, so that
    // Esc (which types nothing) still reaches them.
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, mask2_, mask3_, text12_, text23_, text5_, mask4_, text6_, text7_, mask5_, text9_, text14_, text17_, text38_, text39_,
                      text18_, text19_, text20_, command1_, grid_, text2_, command2_, command5_, command3_, command4_});
    keys_->setButtons({command2_, command5_, command3_, command4_}, text1_);
    // Reject skips the box checks, so a date or mode that would be refused does not keep the clerk
    // on the screen.
    keys_->setCausesValidation(command4_, false);
    // Enter on Ok with the line blank goes on past the lines, to the remarks.
    keys_->setLineOk(command1_, {text9_, text14_, text17_, text38_, text20_}, text2_);
    // Previous and next step from the number in the box, not from number_. When there is no
    // further record no number comes back, and the screen stays as it is.
    keys_->setRecordKeys(
        text1_, [this] { StartNewReceipt(); },
        [this] {
            if (auto n = common::previousRecordNumber(double(numberOf(text1_->text())), QStringLiteral("Sno"), kTable))
                ShowMonthlyFeeReceipt(numberOf(*n));
        },
        [this] {
            if (auto n = common::nextRecordNumber(double(numberOf(text1_->text())), QStringLiteral("Sno"), kTable))
                ShowMonthlyFeeReceipt(numberOf(*n));
        });
    // Esc confirms the number typed, as leaving the box does: a saved receipt comes back.
    keys_->onKey(text1_, Qt::Key_Escape, [this] { numberBoxLeft(); });
    keys_->setValidator(text1_, [this] { return numberBoxLeft(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    // Shared by From Date and To Date; `last` refers to the member that goes with the box. The
    // year check comes first, so a refused date is not remembered and its correction still counts
    // as a change. Collecting replaces the whole grid, including paid amounts already changed
    // there, so merely passing through an unchanged date must not start it.
    auto periodCheck = [this](ui::MaskedDateEdit *box, QString &last) {
        if (common::IsDateOutsideFinYear(box))
            return false;
        // The lines are collected again only when the date changed.
        if (box->text() != last) {
            last = box->text();
            if (!loading_)
                CollectDueFeeLines();
        }
        return true;
    };
    // The check is captured by copy because the local variable is gone once build returns, while
    // the validator lives on with the screen.
    keys_->setValidator(mask2_, [this, periodCheck] { return periodCheck(mask2_, lastFrom_); });
    keys_->setValidator(mask3_, [this, periodCheck] { return periodCheck(mask3_, lastTo_); });

    // The payment mode: a word's start completes it ("C" CASH, "CH" CHEQUE, "D" DRAFT, "E" ECS).
    keys_->setValidator(text23_, [this] {
        const QString t = text23_->text().trimmed().toUpper();
        // The first word that fits wins, so the order of the tests settles shared starts such as
        // "C". "DD" does not begin DRAFT and is therefore named separately. An empty box becomes
        // CASH, and a text such as "CARD" fits nothing, which refuses the box.
        QString word;
        if (t.isEmpty() || QStringLiteral("CASH").startsWith(t))
            word = QStringLiteral("CASH");
        else if (QStringLiteral("CHEQUE").startsWith(t))
            word = QStringLiteral("CHEQUE");
        else if (QStringLiteral("DRAFT").startsWith(t) || t == QLatin1String("DD"))
            word = QStringLiteral("DRAFT");
        else if (QStringLiteral("ECS").startsWith(t))
            word = QStringLiteral("ECS");
        if (word.isEmpty()) {
            ui::Msg::information(QStringLiteral("Select Payment Mode ???"));
            return false;
        }
        text23_->setText(word);
        return true;
    });
    // Enter completes a word's start and goes on; on an empty box, or on a text that begins
    // no mode, it opens the list of modes (a choice stays in the box, Enter then goes on).
    // Left empty by the list, the next Enter goes on: the receipt is taken in cash.
    const auto modeList = [this] {
        picklists::ShowFixedChoiceList(text23_, QStringLiteral("CASH,CHEQUE,DRAFT,ECS"),
                                       QStringLiteral("MODE OF PAYMENTS"), text23_);
    };
    keys_->onKey(text23_, Qt::Key_Return, [this, modeList] {
        if (text23_->text().trimmed().isEmpty() || !common::CompletePayModeText(text23_))
            modeList();
        else
            keys_->focusNext(text23_);
    });
    keys_->setLookup(text23_, modeList);
    keys_->setOptionalBox(text23_, true);

    ui::LookupBoxConfig studentCfg;
    studentCfg.find = codeAndNameFinder(QStringLiteral("Studentname"), QStringLiteral("Admissionno"), QStringLiteral("Admission"),
                                       QStringLiteral("Registrationno"));
    studentCfg.openList = [this](QLineEdit *box, QWidget *) {
        // Lists students who have an admission date and are not transferred. COALESCE counts an
        // empty Transfer as 0; a plain comparison would drop those students. The LEFT JOINs keep a
        // student whose class or section is not found.
        const QString sql = QStringLiteral(
            "SELECT a.Admissionno, a.Registrationno, a.Studentname, c.Class, s.[Section], a.Rollno, a.Fathername "
            "FROM Admission a LEFT JOIN Class c ON c.Classcode = a.Classcode "
            "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode WHERE a.Admissiondate IS NOT NULL "
            "AND COALESCE(a.Transfer, 0) = 0 ORDER BY a.Studentname");
        try {
            picklists::ShowMultiColumnPickList(box, sql, text23_,
                                               QStringLiteral("ADM NO,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME"),
                                               QStringLiteral("1000,1800,3500,1500,1000,1200,3000"),
                                               QStringLiteral("1,1,1,1,1,1,1"), 2, 0, db::Params{});
        } catch (const std::exception &) {
        }
    };
    studentCfg.focusAfterChoice = text23_;
    studentBox_ = new ui::LookupBox(text12_, text10_, studentCfg, keys_);
    // The hidden admission number is the trigger for a change of student. textChanged also fires
    // when code sets the text, which the lookup relies on, but it would fire as well while a
    // stored receipt is loaded; loading_ stops it then, or freshly collected lines would take the
    // place of the stored ones.
    connect(text10_, &QLineEdit::textChanged, this, [this] {
        if (loading_)
            return;
        ShowFeeReceiptStudent();
        CollectDueFeeLines();
    });

    auto monthCfg = feeMonthLookup(FeeMonthListOrder::ByNumber);
    monthCfg.focusAfterChoice = text14_;
    monthBox_ = new ui::LookupBox(text9_, text13_, monthCfg, keys_);
    auto feeCfg = accounts::partyLookup(accounts::partyNamesSql(), QStringLiteral("FEE LIST"));
    feeCfg.focusAfterChoice = text17_;
    feeBox_ = new ui::LookupBox(text14_, text15_, feeCfg, keys_);

    // textEdited reports typing, not setText, so code that fills these boxes, as
    // EditFeeReceiptLine does, has to call recomputeEntry itself.
    for (QLineEdit *b : {text17_, text38_, text20_})
        connect(b, &QLineEdit::textEdited, this, [this] { recomputeEntry(); });
    connect(command1_, &QPushButton::clicked, this, [this] { AddFeeReceiptLine(); });
    keys_->onKey(command1_, Qt::Key_Escape, [this] { text9_->setFocus(Qt::OtherFocusReason); });
    keys_->onKey(grid_, Qt::Key_Return, [this] { EditFeeReceiptLine(grid_->Row()); });
    connect(grid_, &ui::FlexGrid::DblClick, this, [this] { EditFeeReceiptLine(grid_->Row()); });
    connect(command2_, &QPushButton::clicked, this, [this] { SaveMonthlyFeeReceipt(); });
    connect(command3_, &QPushButton::clicked, this, [this] { DeleteMonthlyFeeReceipt(); });
    connect(command5_, &QPushButton::clicked, this, [this] { PrintPreview(); });
    connect(command4_, &QPushButton::clicked, this, [this] { ui::ScreenRegistry::closeScreen(this); });
    keys_->onKey(command4_, Qt::Key_Escape, [this] { text1_->setFocus(Qt::OtherFocusReason); });

    common::attachFocusHighlight(this);
    // The layout comes before the totals, because showTotals reads the grid's rows and expects row
    // 0 to be the heading.
    setGridLayout();
    showTotals();
    users::ApplyFormRights(this, kMenuKey);
}

// Empties the grid down to its heading row, so lines start at row 1. fillGrid relies on this to
// drop the previous lines.
void FrmFeeReceipt::setGridLayout()
{
    grid_->Clear();
    grid_->setCols(CCount);
    grid_->setRows(1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    // Headings and widths are indexed by the column constants, so both arrays must keep the same
    // order and have CCount entries. The columns from FEEMONTHNO on have width 0: they are out of
    // the clerk's sight but carry the keys that lineAt needs to rebuild a line for saving.
    const char *heads[] = {"Fee-Month", "Fee Name", "Fee Amt", "Dis Amt", "Net Amt", "Prev.Paid", "Dues Amt", "Paid Amt",
                           "FEEMONTHNO", "FEENO", "BILLDATE", "TYPE", "TONO", "PREV.TYPE", "FROMNO"};
    const int widths[] = {1600, 3300, 1200, 1200, 1200, 1200, 1200, 1200, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < CCount; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        grid_->setColWidth(c, widths[c]);
        if (c >= CFeeAmt && c <= CPaid)
            grid_->setColAlignment(c, 7);
    }
}

// Writes a line in the form lineAt reads back, so the two must change together. A bill number of 0
// means the line has no bill yet; it is stored as an empty cell and comes back as 0, which
// EditFeeReceiptLine tests.
void FrmFeeReceipt::putLine(int row, const FeeReceiptLine &l)
{
    grid_->setTextMatrix(row, CMonth, l.monthName);
    grid_->setTextMatrix(row, CFee, l.feeName);
    grid_->setTextMatrix(row, CFeeAmt, amountText(l.fee));
    grid_->setTextMatrix(row, CDis, amountText(l.discount));
    grid_->setTextMatrix(row, CNet, amountText(l.net));
    grid_->setTextMatrix(row, CPrev, amountText(l.prevPaid));
    grid_->setTextMatrix(row, CDues, amountText(l.dues));
    grid_->setTextMatrix(row, CPaid, amountText(l.paid));
    grid_->setTextMatrix(row, CMonthNo, QString::number(l.feeMonth));
    grid_->setTextMatrix(row, CFeeNo, QString::number(l.feeno));
    // Held as a date (ISO), never in the desktop's short form.
    grid_->setTextMatrix(row, CBillDate, l.billDate.isNull() ? QString() : l.billDate.format(QStringLiteral("yyyy-MM-dd")));
    grid_->setTextMatrix(row, CType, QStringLiteral("M"));
    grid_->setTextMatrix(row, CTono, l.billNo > 0 ? QString::number(l.billNo) : QString());
    grid_->setTextMatrix(row, CPrevType, l.prevType ? QStringLiteral("1") : QStringLiteral("0"));
    grid_->setTextMatrix(row, CFromNo, l.fromNo);
}

// Rebuilds a line from the cell texts alone. A new field in FeeReceiptLine needs its own column
// here and in putLine, otherwise its value is lost as soon as the line passes through the grid.
FeeReceiptLine FrmFeeReceipt::lineAt(int row) const
{
    FeeReceiptLine l;
    l.monthName = grid_->TextMatrix(row, CMonth);
    l.feeName = grid_->TextMatrix(row, CFee);
    l.fee = common::shownAmount(grid_->TextMatrix(row, CFeeAmt));
    l.discount = common::shownAmount(grid_->TextMatrix(row, CDis));
    l.net = common::shownAmount(grid_->TextMatrix(row, CNet));
    l.prevPaid = common::shownAmount(grid_->TextMatrix(row, CPrev));
    l.dues = common::shownAmount(grid_->TextMatrix(row, CDues));
    l.paid = common::shownAmount(grid_->TextMatrix(row, CPaid));
    l.feeMonth = numberOf(grid_->TextMatrix(row, CMonthNo));
    l.feeno = numberOf(grid_->TextMatrix(row, CFeeNo));
    l.billDate = Date::fromIso(grid_->TextMatrix(row, CBillDate));
    l.billNo = numberOf(grid_->TextMatrix(row, CTono));
    l.prevType = grid_->TextMatrix(row, CPrevType) == QLatin1String("1");
    l.fromNo = grid_->TextMatrix(row, CFromNo);
    return l;
}

// Starts at row 1 to pass over the heading. A line taken back for editing is out of the grid and
// so missing here, which is why saving is refused until it has been added again.
std::vector<FeeReceiptLine> FrmFeeReceipt::lines() const
{
    std::vector<FeeReceiptLine> out;
    for (int r = 1; r < grid_->Rows(); ++r)
        out.push_back(lineAt(r));
    return out;
}

// Replaces the whole grid: three lines give four rows with the heading. A line being edited is
// dropped as well, since editRow_ would point into the old rows. The totals come last because they
// are summed from the new rows.
void FrmFeeReceipt::fillGrid(const std::vector<FeeReceiptLine> &lines)
{
    setGridLayout();
    grid_->setRows(int(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i)
        putLine(int(i) + 1, lines[i]);
    editRow_ = -1;
    editing_.reset();
    clearEntry();
    showTotals();
}

// Fills both the summary strip and the boxes at the bottom from the same sums. Net Payable takes
// the total of the dues, not of the net: a single line with net 900, previously paid 300 and dues
// 600 shows 900 as Total Amt and 600 as Net Payable. With no line the bottom boxes are blank,
// while the strip still shows its figures.
void FrmFeeReceipt::showTotals()
{
    const FeeReceiptTotals t = totalsOf(lines());
    label5_->setText(QString::number(t.count));
    label7_->setText(amountText(t.net));
    label9_->setText(amountText(t.prevPaid));
    label17_->setText(amountText(t.dues));
    label21_->setText(amountText(t.paid));
    const bool any = t.count > 0;
    text34_->setText(any ? amountText(t.net) : QString());
    text35_->setText(any ? amountText(t.prevPaid) : QString());
    text36_->setText(any ? amountText(t.dues) : QString());
    text37_->setText(any ? amountText(t.paid) : QString());
}

void FrmFeeReceipt::clearEntry()
{
    for (QLineEdit *b : {text9_, text13_, text14_, text15_, text17_, text38_, text39_, text18_, text19_, text20_}) {
        // Clearing a box emits textChanged; it is blocked so that nothing attached to these boxes
        // reacts while the row is half emptied.
        const QSignalBlocker q(b);
        b->clear();
    }
    // Undoes the lock EditFeeReceiptLine puts on these boxes; without it a new line could not be
    // typed after an old one had been corrected.
    for (QLineEdit *b : {text9_, text14_, text17_, text38_})
        b->setReadOnly(false);
}

// Net is fee less discount, and dues are net less what was paid before: a fee of 1000 with
// discount 100 and 300 paid earlier gives net 900 and dues 600. The paid amount being typed does
// not change either figure.
void FrmFeeReceipt::recomputeEntry()
{
    const Money net = common::shownAmount(text17_->text()) - common::shownAmount(text38_->text());
    text39_->setText(amountText(net));
    text19_->setText(amountText(net - common::shownAmount(text18_->text())));
}

// Gives back the reserved number, if there is one. held_ goes to 0 even when the release fails, so
// a second call does nothing. The error is swallowed because the destructor calls this too and
// because a failed release should not stop the next receipt.
void FrmFeeReceipt::releaseHeld()
{
    if (held_ > 0) {
        try {
            common::ReleaseReservation(kTable, QString::number(held_), common::Cnn());
        } catch (const std::exception &) {
        }
        held_ = 0;
    }
}

// Gives back the old number before taking the next, so the screen holds one number at a time.
// loading_ is set while the boxes are reset, which keeps the emptied student box from starting a
// collection.
void FrmFeeReceipt::StartNewReceipt()
{
    releaseHeld();
    loading_ = true;
    saved_.reset();
    moneyReceipt_ = false;
    numberTyped_ = false;
    // The next number held; where the data file cannot be written, the next number not
    // held. A number that could not be read is none: said, and the box stays empty until
    // the Accept takes one.
    const auto next = [this]() -> ui::NumberTaken {
        try {
            const qint64 start = numberOf(common::GetRaridiField(QStringLiteral("MRTStartno")).toString());
            held_ = ReserveNextReceiptNumber(common::Cnn(), start);
            if (held_ == 0 && common::lastReservationFailure() == common::ReservationFailure::NotRead)
                return {{}, common::lastReservationError()};
            // If 125 was reserved, number_ and held_ are both 125. If nothing could be reserved,
            // the number is still shown but held_ stays 0, and saving passes that on as numberHeld
            // = false.
            number_ = held_ > 0 ? held_ : NextReceiptNumberFloor(common::Cnn(), start);
            return {QString::number(number_), {}};
        } catch (const std::exception &e) {
            return {{}, ui::readFailureReason(e)};
        }
    };
    // Reset first, so that a failed read leaves 0 here and the box stays empty instead of showing
    // the former receipt's number.
    number_ = 0;
    const ui::NumberTaken offered = next();
    {
        const QSignalBlocker q(text1_);
        text1_->setText(number_ > 0 ? QString::number(number_) : QString());
    }
    if (!offered.notRead.isEmpty()) {
        ui::tellNumberNotRead(offered.notRead);
        // The same function is handed over for use at Accept. Since it sets held_ and number_
        // itself, the members will agree with the number it returns then.
        ui::takeNumberAtAccept(text1_, next);
    }
    const Date today = Date::today();
    mask1_->setText(today.toString());
    // The period offered runs from the first of the month to today: on the 17th it is the 1st to
    // the 17th.
    mask2_->setText(today.monthStart().toString());
    mask3_->setText(today.toString());
    // Remembers the dates just set, so that leaving the boxes unchanged does not count as a new
    // period.
    lastFrom_ = mask2_->text();
    lastTo_ = mask3_->text();
    // Text10 is cleared with its signal blocked, so its handler does not empty the student
    // details; the labels, the photo and the grid are therefore cleared one by one below.
    for (QLineEdit *b : {text12_, text10_, text5_, text6_, text7_, text2_, text29_, text30_, text31_, text32_, text33_}) {
        const QSignalBlocker q(b);
        b->clear();
    }
    mask4_->setText(QString());
    mask5_->setText(QString());
    text23_->setText(QStringLiteral("CASH"));
    for (QLabel *l : {label2_, label19_, label18_, label13_, label12_, label15_, label11_})
        l->clear();
    image2_->clear();
    fillGrid({});
    command5_->setEnabled(false);
    loading_ = false;
    text12_->setFocus(Qt::OtherFocusReason);
}

// Empties the details before reading, so that an unknown student or a failed read cannot leave the
// previous student's account, class and section in the hidden boxes, from which saving would take
// them.
void FrmFeeReceipt::ShowFeeReceiptStudent()
{
    for (QLineEdit *b : {text29_, text30_, text31_, text32_, text33_})
        b->clear();
    for (QLabel *l : {label2_, label19_, label18_, label13_, label12_, label15_, label11_})
        l->clear();
    image2_->clear();
    const qint64 adm = numberOf(text10_->text());
    if (adm <= 0)
        return;
    try {
        auto rs = common::Cnn().query(
            QStringLiteral("SELECT a.Admissionno, a.Pcode, a.Classcode, a.Sectioncode, a.Wardtype, a.Registrationno, "
                           "a.Fathername, c.Class, s.[Section], a.Rollno, a.Mothername, a.Projecttype FROM Admission a "
                           "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                           "WHERE a.Admissionno = ?"),
            {adm});
        if (!rs.next())
            return;
        // The numbers are zero-based positions in the SELECT above: 1 is Pcode, 2 Classcode, 11
        // Projecttype. A new column belongs at the end of that list, or these positions shift.
        text29_->setText(QString::number(rs.integer(1)));
        text30_->setText(QString::number(rs.integer(2)));
        text31_->setText(QString::number(rs.integer(3)));
        text32_->setText(rs.text(4).trimmed());
        text33_->setText(rs.text(11));
        label2_->setText(QString::number(adm));
        label11_->setText(rs.text(5));
        label19_->setText(rs.text(6));
        label18_->setText(rs.text(10));
        label13_->setText(rs.text(7));
        label12_->setText(rs.text(8));
        label15_->setText(rs.text(9));
        common::LoadStudentPhoto(QString::number(adm), image2_, nullptr, 0);
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromUtf8(e.what()));
    }
}

// Refills the grid for the student and period shown; without a student the grid is just emptied.
// The lines returned are shown before any message about a failed collection, so the clerk sees
// what the message refers to.
void FrmFeeReceipt::CollectDueFeeLines()
{
    const qint64 adm = numberOf(text10_->text());
    if (adm <= 0) {
        fillGrid({});
        return;
    }
    const DueFeeLines due = fees::CollectDueFeeLines(common::Cnn(), adm, Date::parseOrNull(mask2_->text()),
                                                      Date::parseOrNull(mask3_->text()));
    fillGrid(due.lines);
    if (!due.error.isEmpty())
        ui::Msg::information(QStringLiteral("Fee Lines Not Collected: ") + due.error);
    // Once for each student shown: where her earlier dues are taken.
    if (due.earlierDues > Money() && adm != toldEarlierDues_)
        ui::Msg::information(earlierDuesWords(due.earlierDues));
    // Noted after each collection for a student, so changing the period does not repeat the
    // message. Going to another student and back does bring it again.
    toldEarlierDues_ = adm;
}

// Moves a line out of the grid into the entry row; AddFeeReceiptLine puts it back. One line at a
// time: the line taken exists in editing_ alone, so taking a second would overwrite and lose it.
// Row 0 is the heading and is ignored.
void FrmFeeReceipt::EditFeeReceiptLine(int row)
{
    if (row < 1 || row >= grid_->Rows())
        return;
    if (editing_) {
        ui::Msg::information(QStringLiteral("First Add The Line Taken Back ???"));
        text20_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole line is kept, not just what the boxes show, because the bill number, bill date,
    // previous type and FROMNO have no box and must return to the grid with it. The copy has to be
    // made before the row is removed.
    editing_ = lineAt(row);
    editRow_ = row;
    const FeeReceiptLine &l = *editing_;
    loading_ = true;
    {
        // Names and codes are set together with signals blocked, so that the lookups do not react
        // to a name whose code has not been filled in yet.
        const QSignalBlocker a(text9_), b(text13_), c(text14_), d(text15_);
        text9_->setText(l.monthName);
        text13_->setText(QString::number(l.feeMonth));
        text14_->setText(l.feeName);
        text15_->setText(QString::number(l.feeno));
    }
    text17_->setText(amountText(l.fee));
    text38_->setText(amountText(l.discount));
    text18_->setText(amountText(l.prevPaid));
    text20_->setText(amountText(l.paid));
    // setText does not count as typing, so net and dues are worked out here.
    recomputeEntry();
    loading_ = false;
    // On a line of a bill the receipt did not make only the Paid Amt changes.
    const bool madeHere = l.billNo == 0
                          || (saved_ && common::Cnn()
                                            .query(QStringLiteral("SELECT 1 FROM Moneydetail WHERE Sno = ? AND Tono = ? "
                                                                  "AND upper(trim(Type)) = 'M' AND Newbill = 1"),
                                                   {saved_->number, l.billNo})
                                            .next());
    // Month and fee name stay locked on any line taken back, since they identify it. Fee and
    // discount open when the bill was made here, and the paid amount is not locked at all.
    for (QLineEdit *b : {text9_, text14_, text17_, text38_})
        b->setReadOnly(!madeHere || b == text9_ || b == text14_);
    // The grid keeps its heading row: the last line goes by shrinking it.
    if (grid_->Rows() == 2)
        grid_->setRows(1);
    else
        grid_->RemoveItem(row);
    // The line is out of the grid now, so the totals fall by its amounts until it is added again.
    showTotals();
    text20_->setFocus(Qt::OtherFocusReason);
    text20_->selectAll();
}

// Adds a new line or puts back the one being edited, starting from editing_ so that the fields
// without a box survive. All refusals come before the grid is touched, so a refused line stays in
// the entry row to be corrected.
void FrmFeeReceipt::AddFeeReceiptLine()
{
    FeeReceiptLine l;
    if (editing_)
        l = *editing_;
    l.monthName = text9_->text().trimmed();
    l.feeName = text14_->text().trimmed();
    l.feeMonth = numberOf(text13_->text());
    l.feeno = numberOf(text15_->text());
    if (l.monthName.isEmpty() || l.feeMonth <= 0) {
        ui::Msg::information(QStringLiteral("Select Fee-Month ???"));
        text9_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (l.feeName.isEmpty() || l.feeno <= 0) {
        ui::Msg::information(QStringLiteral("Select Fee Name ???"));
        text14_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Each amount is tested first because readAmount can report an unreadable text with its
    // reason, while shownAmount below simply returns an amount. The box at fault gets the focus.
    for (QLineEdit *box : {text17_, text38_, text18_, text20_}) {
        QString why;
        if (!common::readAmount(box->text(), &why)) {
            ui::Msg::information(why);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    l.fee = common::shownAmount(text17_->text());
    l.discount = common::shownAmount(text38_->text());
    l.prevPaid = common::shownAmount(text18_->text());
    l.paid = common::shownAmount(text20_->text());
    if (!editing_) {
        // A new line goes only into a month without bill or whose bill this receipt made.
        try {
            auto rs = common::Cnn().query(QStringLiteral("SELECT Sno, Sdate FROM StudentFeestruct WHERE Admissionno = ? AND Feemonth = ?"),
                                          {numberOf(text10_->text()), l.feeMonth});
            if (rs.next()) {
                const qint64 sno = rs.integer(0);
                const bool made = saved_
                                  && common::Cnn()
                                         .query(QStringLiteral("SELECT 1 FROM Moneydetail WHERE Sno = ? AND Tono = ? "
                                                               "AND upper(trim(Type)) = 'M' AND Newbill = 1"),
                                                {saved_->number, sno})
                                         .next();
                if (!made) {
                    ui::Msg::information(QStringLiteral("Fee Month Already Billed ???"));
                    return;
                }
                // The month's bill was made by this receipt, so the new line joins it under the
                // same bill number and date.
                l.billNo = sno;
                l.billDate = rs.date(1);
            } else {
                // The month has no bill yet: billNo stays 0, which marks the line as unbilled, and
                // the bill date is the start date of the fee month.
                auto ms = common::Cnn().query(QStringLiteral("SELECT Fromdate FROM FeeMonth WHERE FeeMonthno = ?"), {l.feeMonth});
                if (ms.next())
                    l.billDate = ms.date(0);
            }
        } catch (const std::exception &e) {
            ui::Msg::error(QString::fromUtf8(e.what()));
            return;
        }
        // A new line has no earlier payment, whatever the box holds.
        l.prevPaid = Money();
    }
    if (auto why = checkFeeReceiptLine(l)) {
        ui::Msg::information(*why);
        text20_->setFocus(Qt::OtherFocusReason);
        return;
    }
    int row = grid_->Rows();
    if (editing_ && editRow_ > 0 && editRow_ < grid_->Rows()) {
        row = editRow_;
        grid_->AddItem(QString(), row);
    } else {
        grid_->setRows(row + 1);
    }
    putLine(row, l);
    editing_.reset();
    editRow_ = -1;
    clearEntry();
    showTotals();
    text9_->setFocus(Qt::OtherFocusReason);
}

// Shows its own message and returns true when the receipt shown belongs to the other receipt
// screen, so callers just stop. Saving and deleting both ask this before they look at anything on
// the screen.
bool FrmFeeReceipt::refuseIfMoneyReceipt()
{
    if (!moneyReceipt_)
        return false;
    ui::Msg::information(QString::fromLatin1(kUseOtherReceiptMessage));
    return true;
}

bool FrmFeeReceipt::numberMayBeUsed()
{
    // Only the number this desktop holds, or the saved receipt shown.
    const qint64 typed = numberOf(text1_->text());
    if (saved_ && typed == saved_->number)
        return true;
    // held_ may be 0 here because a number can be shown without a reservation; saving is told so
    // and may then use another number. A number typed over the one shown and not yet looked up
    // matches neither case and is refused.
    if (!saved_ && typed == number_ && (held_ == number_ || held_ == 0))
        return true;
    ui::Msg::information(QStringLiteral("Receipt No. Not Held By This Desktop ???"));
    return false;
}

void FrmFeeReceipt::SaveMonthlyFeeReceipt()
{
    // Fixed once at the start, so that the check, the write and the steps after it agree on
    // whether this is a new receipt or a correction.
    const bool modify = saved_.has_value();
    const auto refusal = [](const QString &msg, QWidget *focus = nullptr) {
        return parts::SaveStop{msg, parts::SaveStop::Icon::Information, [focus] {
                                   if (focus)
                                       focus->setFocus(Qt::OtherFocusReason);
                               }};
    };
    // Declared outside the steps because they share them: the check leaves the parsed amount for
    // the save step, and the step after saving reads the receipt number from r.
    std::optional<Money> mopAmount;
    MonthlyFeeReceipt r;
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = modify ? ui::EntryMode::Stored : ui::EntryMode::New,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // These two say why themselves.
            if (refuseIfMoneyReceipt() || !numberMayBeUsed())
                return parts::SaveStop{};
            if (editing_)
                return refusal(QStringLiteral("First Add The Line Taken Back ???"));
            if (numberOf(text10_->text()) <= 0)
                return refusal(QStringLiteral("Select Student ???"), text12_);
            // One row means the heading alone.
            if (grid_->Rows() <= 1)
                return refusal(QStringLiteral("No Fee Line To Receive ???"));
            // The receipt's date inside the year before the question; a year that cannot be
            // read throws, and the save step says so without refusing the date.
            const Date date = Date::parseOrNull(mask1_->text());
            if (const QString why = common::documentDateRefusal(date, common::Cnn()); !why.isEmpty())
                return refusal(why, mask1_);
            // The instrument's dates may be blank; a typed one must be a date.
            for (ui::MaskedDateEdit *d : {mask4_, mask5_})
                if (!d->isBlank() && !Date::tryParse(d->Text()))
                    return refusal(QStringLiteral("Not A Valid Date ???"), d);
            // A blank amount counts as zero; an unreadable or negative one stops the save. The
            // check runs before the save step, which is what makes reading *mopAmount there valid.
            mopAmount = text7_->text().trimmed().isEmpty() ? std::optional<Money>(Money()) : Money::tryParse(text7_->text());
            if (!mopAmount || mopAmount->isNegative())
                return refusal(QStringLiteral("Please Enter A Valid Amount !!!"), text7_);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            r.number = number_;
            // True when the reservation is for the very number being saved. False covers a number
            // shown without a hold and tells the save not to count on it.
            r.numberHeld = held_ > 0 && held_ == number_;
            r.numberTyped = numberTyped_;
            r.date = Date::parseOrNull(mask1_->text());
            r.fromDate = Date::parseOrNull(mask2_->text());
            r.toDate = Date::parseOrNull(mask3_->text());
            r.admissionNo = numberOf(text10_->text());
            r.account = numberOf(text29_->text());
            r.classCode = numberOf(text30_->text());
            r.sectionCode = numberOf(text31_->text());
            r.mode = text23_->text().trimmed().isEmpty() ? QStringLiteral("CASH") : text23_->text().trimmed();
            r.modeNo = text5_->text().trimmed();
            r.modeDate = mask4_->isBlank() ? Date() : Date::tryParse(mask4_->Text()).value_or(Date());
            r.modeBank = text6_->text().trimmed();
            r.modeAmount = *mopAmount;
            r.clearDate = mask5_->isBlank() ? Date() : Date::tryParse(mask5_->Text()).value_or(Date());
            r.remarks = text2_->text().trimmed();
            if (saved_) {
                // The voucher number is carried over from the loaded receipt, as the screen has no
                // box for it.
                r.voucherNo = saved_->voucherNo;
                // A correction saves over only the receipt this screen loaded.
                r.stamp = saved_->stamp;
            }
            r.lines = lines();
            try {
                fees::SaveMonthlyFeeReceipt(common::Cnn(), r, modify ? ReceiptSave::Modify : ReceiptSave::New);
            } catch (const std::exception &e) {
                // An exception becomes a refusal with its reason. The entry stays on the screen,
                // and the steps for a saved receipt do not run.
                return refusal(QStringLiteral("Receipt Not Saved: ") + QString::fromUtf8(e.what()));
            }
            return std::nullopt;
        },
        .saved = [&] {
            // r.number is compared because the save may have changed it. The hold is given back if
            // the receipt went under the held number; any other hold stays until StartNewReceipt
            // releases it.
            if (held_ == r.number)
                releaseHeld();
            // The number actually stored, used from here on: if 125 was shown but the receipt was
            // stored as 126, the message, the print and the box all use 126.
            const qint64 savedNo = r.number;
            // A number shown without its hold that another desktop took meanwhile: the
            // receipt went under the next free one, which the clerk is shown before the print.
            if (!modify && savedNo != number_) {
                {
                    const QSignalBlocker q(text1_);
                    text1_->setText(QString::number(savedNo));
                }
                ui::Msg::information(QStringLiteral("Receipt No %1 was taken on another desktop meanwhile: this receipt is "
                                                    "saved as Receipt No %2")
                                         .arg(number_)
                                         .arg(savedNo));
            }
            if (ui::Msg::question(QStringLiteral("Print !!!\rAre you Sure ?"), QString(), false))
                PrintMoneyReceipt(savedNo, numberOf(common::FeeHeadGroupSetting().toString()), this);
            // A corrected receipt is loaded again so that saved_ holds the new stamp; with the old
            // one a second correction would not match the stored receipt. A new receipt gives way
            // to the next.
            if (modify)
                ShowMonthlyFeeReceipt(savedNo);
            else
                StartNewReceipt();
        },
        .notSaved = QStringLiteral("Receipt Not Saved ???"),
        .rightFirst = true,
        .question = QStringLiteral("Save"),
        .quietWithoutWords = true,
        .entry = [this] {
            return QStringLiteral("Receipt %1 (%2)").arg(text1_->text().trimmed(), text12_->text().trimmed());
        },
    });
}

// Deletes the receipt that was loaded, identified by number and stamp. The right, the kind of
// receipt and the number are checked before the question, so the clerk is not asked about
// something that would be refused. If deleting fails, the receipt stays on the screen.
void FrmFeeReceipt::DeleteMonthlyFeeReceipt()
{
    if (!users::checkRight(kMenuKey, users::Role::Delete))
        return;
    if (refuseIfMoneyReceipt())
        return;
    // With no saved receipt loaded this stops silently, as the number check with its message is
    // not reached.
    if (!saved_ || !numberMayBeUsed())
        return;
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    try {
        // Gone already (another desktop deleted it meanwhile): said, and the screen
        // starts a new receipt as after a deletion.
        if (!fees::DeleteMonthlyFeeReceipt(common::Cnn(), saved_->number, saved_->stamp))
            ui::Msg::information(fees::receiptDeletedMeanwhile(saved_->number));
    } catch (const std::exception &e) {
        ui::Msg::information(QString::fromUtf8(e.what()));
        return;
    }
    StartNewReceipt();
}

// Works for a money receipt too. Just the number is passed on, so changes not yet saved are not
// part of what is printed.
void FrmFeeReceipt::PrintPreview()
{
    if (!saved_ && !moneyReceipt_)
        return;
    if (!users::checkRight(kMenuKey, users::Role::Print))
        return;
    PrintMoneyReceipt(number_, numberOf(common::FeeHeadGroupSetting().toString()), this);
}

// Ends in one of three ways: a monthly receipt is loaded, a money receipt is shown without its
// lines, or a number without a receipt is taken for a new one. It returns false when reading fails
// or another desktop holds the number.
bool FrmFeeReceipt::ShowMonthlyFeeReceipt(qint64 number)
{
    bool isMoney = false;
    std::optional<MonthlyFeeReceipt> r;
    try {
        r = LoadMonthlyFeeReceipt(common::Cnn(), number, &isMoney);
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromUtf8(e.what()));
        return false;
    }
    if (!r && !isMoney) {
        // A number without receipt: a new receipt under it, when this desktop may hold it.
        QString holder;
        // The former hold goes back before the typed number is reserved, so two are not held at
        // once.
        releaseHeld();
        if (common::ReserveEnteredNumber(QStringLiteral("Sno"), kTable, QString::number(number), &holder, common::Cnn()))
            held_ = number;
        else if (!holder.isEmpty()) {
            ui::Msg::information(common::reservationRefusal(QStringLiteral("Receipt No "), QString::number(number), holder));
            // Another desktop has the number: the box goes back to the number shown before, with
            // signals blocked, and number_ has not been changed.
            const QSignalBlocker q(text1_);
            text1_->setText(number_ > 0 ? QString::number(number_) : QString());
            return false;
        }
        // Reached with the number reserved, or with no hold when the reservation failed without
        // naming a holder; held_ is then 0. The student and lines on the screen are left as they
        // are.
        number_ = number;
        numberTyped_ = true;
        saved_.reset();
        moneyReceipt_ = false;
        command5_->setEnabled(false);
        return true;
    }
    // A stored receipt is saved under its own number and needs no reservation, so one held for a
    // new receipt is given back.
    releaseHeld();
    loading_ = true;
    number_ = number;
    moneyReceipt_ = isMoney;
    saved_ = r;
    {
        const QSignalBlocker q(text1_);
        text1_->setText(QString::number(number));
    }
    // If neither kind was found the method has already returned, so in the other branch r holds a
    // receipt and may be dereferenced.
    if (isMoney) {
        // A money receipt is shown, its lines are not this screen's.
        auto m = LoadMoneyReceipt(common::Cnn(), number);
        mask1_->setText(m ? m->date.toString() : QString());
        text10_->setText(m ? QString::number(m->admissionNo) : QString());
        fillGrid({});
    } else {
        mask1_->setText(r->date.toString());
        mask2_->setText(r->fromDate.toString());
        mask3_->setText(r->toDate.toString());
        text10_->setText(QString::number(r->admissionNo));
        text23_->setText(r->mode);
        text5_->setText(r->modeNo);
        mask4_->setText(r->modeDate.isNull() ? QString() : r->modeDate.toString());
        text6_->setText(r->modeBank);
        text7_->setText(r->modeAmount.isZero() ? QString() : r->modeAmount.toString());
        mask5_->setText(r->clearDate.isNull() ? QString() : r->clearDate.toString());
        text2_->setText(r->remarks);
        fillGrid(r->lines);
    }
    // The loaded period is remembered as unchanged; otherwise leaving a date box would collect due
    // lines over the stored ones.
    lastFrom_ = mask2_->text();
    lastTo_ = mask3_->text();
    // Called directly because loading_ keeps the handler of Text10 from doing it. The collection
    // that handler would also start is left out on purpose of keeping the stored lines.
    ShowFeeReceiptStudent();
    common::readOrNone([&](db::Connection &cnn) {
        auto rs = cnn.query(QStringLiteral("SELECT Studentname FROM Admission WHERE Admissionno = ?"),
                            {numberOf(text10_->text())});
        // Blocked so that writing the name does not set off the student lookup, which works on
        // this box and the hidden admission number.
        const QSignalBlocker q(text12_);
        text12_->setText(rs.next() ? rs.text(0) : QString());
    });
    command5_->setEnabled(true);
    loading_ = false;
    ui::entryShown(text1_); // a receipt looked up: the number typed to find it is no entry
    return true;
}

// Mode 0 or less returns the registered screen, the open one if there is one, and leaves `number`
// unused. A higher mode shows the given receipt in a modal window of its own and returns null,
// because that window and its screen are gone by then.
QWidget *OpenMonthlyFeeReceipt(const QString &number, QWidget *caller, int mode)
{
    if (mode <= 0) {
        auto &reg = ui::ScreenRegistry::instance();
        if (auto *open = qobject_cast<FrmFeeReceipt *>(reg.openInstance(kMenuKey)))
            return open;
        return reg.open(kMenuKey);
    }
    QDialog dialog(caller ? caller->window() : nullptr);
    dialog.setObjectName(QStringLiteral("MonthlyFeeReceiptWindow"));
    dialog.setWindowTitle(QStringLiteral("Monthly Fee Receipt"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new FrmFeeReceipt(&dialog);
    layout->addWidget(screen);
    screen->ShowMonthlyFeeReceipt(numberOf(number));
    QObject::connect(&dialog, &QDialog::finished, screen, [screen] { screen->close(); });
    dialog.exec();
    return nullptr;
}

// Leaving the number box, or Esc in it: the number typed is shown (a saved receipt
// comes back); a blank or zero number gives the box back the one shown.
bool FrmFeeReceipt::numberBoxLeft()
{
    const qint64 n = numberOf(text1_->text());
    // Passing through the box with its number unchanged loads nothing; otherwise a stored receipt
    // would be read again over corrections not yet saved.
    if (n == number_)
        return true;
    if (n <= 0) {
        const QSignalBlocker q(text1_);
        text1_->setText(number_ > 0 ? QString::number(number_) : QString());
        return true;
    }
    // The answer is not passed on, so the clerk may leave the box in any case. For a number held
    // elsewhere, the former number has already been put back.
    ShowMonthlyFeeReceipt(n);
    return true;
}

} // namespace raridi::fees
