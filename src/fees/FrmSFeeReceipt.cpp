/*
 * Runs the student money receipt: it takes a receipt number, shows the student with open dues and
 * ledger, and saves, prints or deletes the receipt. ShowReceiptNumber brings up a given number and
 * StartNewReceipt the next free one, both over a screen emptied by resetForNumber. Dues live in
 * rows_, of which the dues grid is a picture; ApplyMoneyToRow stages money there and
 * SaveMoneyReceipt writes the rows that carry any. saved_ tells a correction from a new receipt,
 * number_ is the number shown and held_ the number reserved here. Reserved receipt and voucher
 * numbers must be released before the fields that remember them are cleared.
 */
#include "fees/FrmSFeeReceipt.h"
#include "fees/FeeWindow.h"
#include "fees/FeeMasterLists.h"

#include "accounts/LedgerLines.h"
#include "accounts/Postings.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "common/StudentPhoto.h"
#include "common/VoucherRef.h"
#include "fees/AccountLedgerGrid.h"
#include "fees/FrmStudentfeestruct.h"
#include "fees/ReceiptPrint.h"
#include "fees/frmFeeheadAdjust.h"
#include "fees/frmSaleInvAdjust.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/ScreenBuilders.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/UnsavedEntry.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

const QString kMenuKey = QString::fromLatin1(kMoneyReceiptMenuKey);
// One table name serves the number reservation, the previous and next record keys and the test
// whether a number is already stored.
const QString kTable = QString::fromLatin1(kReceiptReservationTable);

// The order must match the headings and widths in setupDuesGrid, and CCount sizes both arrays.
// Columns up to CAdjust are for reading; the last three are one unit wide and only carry values.
enum DuesCol { CDate = 0, CParticulars, CGross, CPaid, CDues, CAdjust, CSno, CType, CFromno, CCount };

// "C" -> CASH and the other completions of the payment-mode box; empty when none.
QString completePayMode(const QString &text)
{
    const QString t = text.trimmed();
    static const QList<QPair<QStringList, QString>> words{
        {{"C", "CA", "CAS", "CASH"}, QStringLiteral("CASH")},
        {{"CH", "CHE", "CHEQ", "CHEQU", "CHEQUE"}, QStringLiteral("CHEQUE")},
        {{"D", "DR", "DRA", "DRAF", "DRAFT", "DD"}, QStringLiteral("DRAFT")},
        {{"E", "EC", "ECS"}, QStringLiteral("ECS")}};
    // Whole entries are compared, not beginnings, so "C" gives CASH while "CH" gives CHEQUE. Blank
    // text is in none of the lists and gives an empty result, which the lookup of the mode box
    // takes as no match.
    for (const auto &[typed, word] : words)
        if (typed.contains(t))
            return word;
    return {};
}

qint64 numberOf(const QString &text)
{
    return qint64(db::val(text));
}

} // namespace

FrmSFeeReceipt::FrmSFeeReceipt(QWidget *parent) : QWidget(parent)
{
    build();
}

// Covers a screen destroyed without being closed. After closeEvent it finds rows_ empty and held_
// at 0 and does nothing. Both calls swallow database errors, which matters because an exception
// must not leave a destructor.
FrmSFeeReceipt::~FrmSFeeReceipt()
{
    releaseVouchers(false);
    releaseHeld();
}

void FrmSFeeReceipt::build()
{
    // Laid out to the front panel of a 1366x768 display, as the demand bill screen: every
    // box, grid and button in view without scrolling.
    const int width = 13080;
    QWidget *canvas = scrollingFeeWindow(this, QStringLiteral("FrmSFeeReceipt"), QStringLiteral("Students Money Receipt"),
                                         width, 7500, ui::vbColor(parts::kSteelBlue));

    auto label = [](QWidget *p, const QString &text, int l, int t, int w = 1450) {
        auto *lb = parts::label(p, QString(), text);
        parts::placeTw(lb, l, t, w, 315);
        return lb;
    };
    auto *frame1 = parts::frame(canvas, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 780, 6915, 2700);
    label(frame1, QStringLiteral("Serial No."), 120, 120);
    text1_ = parts::entryBox(frame1, QStringLiteral("Text1"));
    parts::placeTw(text1_, 1600, 120, 1300, 315);
    text1_->setToolTip(parts::numberBoxToolTip());
    label(frame1, QStringLiteral("Receipt Date"), 3000, 120);
    mask1_ = new ui::MaskedDateEdit(frame1);
    mask1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(mask1_, 4400, 120, 1400, 315);
    label(frame1, QStringLiteral("Class & Section"), 120, 480);
    const QString lookupTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
    class_.name = parts::entryBox(frame1, QStringLiteral("Text21"));
    parts::placeTw(class_.name, 1600, 480, 2000, 315);
    section_.name = parts::entryBox(frame1, QStringLiteral("Text22"));
    parts::placeTw(section_.name, 3700, 480, 1300, 315);
    label(frame1, QStringLiteral("Student Name"), 120, 840);
    text12_ = parts::entryBox(frame1, QStringLiteral("Text12"));
    parts::placeTw(text12_, 1600, 840, 5150, 315);
    label(frame1, QStringLiteral("Payment Mode"), 120, 1200);
    text23_ = parts::entryBox(frame1, QStringLiteral("Text23"));
    parts::placeTw(text23_, 1600, 1200, 1400, 315);
    for (QLineEdit *b : {class_.name, section_.name, text12_, text23_})
        b->setToolTip(lookupTip);
    picture2_ = new QWidget(frame1);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(picture2_, 3100, 1160, 3750, 1150);
    label(picture2_, QStringLiteral("M.O.P. No."), 0, 40, 1100);
    text2_ = parts::entryBox(picture2_, QStringLiteral("Text2"), 30);
    parts::placeTw(text2_, 1150, 40, 2500, 315);
    label(picture2_, QStringLiteral("M.O.P. Date"), 0, 400, 1100);
    mask2_ = new ui::MaskedDateEdit(picture2_);
    mask2_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(mask2_, 1150, 400, 1400, 315);
    label(picture2_, QStringLiteral("M.O.P Bank"), 0, 760, 1100);
    text5_ = parts::entryBox(picture2_, QStringLiteral("Text5"), 50);
    parts::placeTw(text5_, 1150, 760, 2500, 315);
    picture2_->hide();
    // These four boxes show results and take no typing or focus. Their text is also the working
    // value: recomputeAmounts reads the balance from text14_, and SaveMoneyReceipt takes the
    // amounts to store from here.
    auto amountBox = [&](const char *name, const QString &caption, int l, int t) {
        label(frame1, caption, l, t, 1450);
        QLineEdit *b = parts::entryBox(frame1, QString::fromLatin1(name));
        parts::placeTw(b, l + 1480, t, 1400, 315);
        b->setAlignment(Qt::AlignRight);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    text6_ = amountBox("Text6", QStringLiteral("Amount to Pay"), 120, 1920);
    text14_ = amountBox("Text14", QStringLiteral("Balance"), 3400, 1920);
    text7_ = amountBox("Text7", QStringLiteral("Paid Amount"), 120, 2280);
    text15_ = amountBox("Text15", QStringLiteral("Adjust"), 3400, 2280);
    // The payment document panel lies over the amount boxes' right column while shown.
    picture2_->raise();

    auto *frame5 = parts::frame(canvas, QStringLiteral("Frame5"), QStringLiteral(" Student Personal Detail "));
    parts::placeTw(frame5, 7020, 780, 5940, 2700);
    const char *captions[] = {"Father Name", "Mother Name", "Address", "", "", "Pin Code", "Phone", "Regd. No.",
                              "Class Name", "Section", "Roll No."};
    const char *names[] = {"Label2", "Label4", "Label5", "Label6", "Label7", "Label9", "Label10", "Label11", "Label13",
                           "Label12", "Label15"};
    for (int i = 0; i < 11; ++i) {
        const int top = 220 + i * 215;
        if (*captions[i])
            label(frame5, QString::fromLatin1(captions[i]), 100, top, 1200);
        QLabel *v = parts::label(frame5, QString::fromLatin1(names[i]), QString());
        v->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: black;"));
        parts::placeTw(v, 1350, top, i == 4 ? 1550 : 3000, 230);
        panel_.push_back(v);
    }
    QLabel *state = parts::label(frame5, QStringLiteral("Label8"), QString());
    state->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: black;"));
    parts::placeTw(state, 2950, 220 + 4 * 215, 1400, 230);
    // The state goes in at index 5, right after the city, which gives panel_ the same order as the
    // twelve values listed in ShowReceiptStudentDetails. Adding a label means changing both
    // places.
    panel_.insert(panel_.begin() + 5, state);
    image2_ = new QLabel(frame5);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setScaledContents(true);
    image2_->setFrameShape(QFrame::Box);
    parts::placeTw(image2_, 4400, 220, 1450, 1700);
    label(frame5, QStringLiteral("Student Photo"), 4450, 1960, 1300);

    auto *frame6 = parts::frame(canvas, QStringLiteral("Frame6"), QString());
    parts::placeTw(frame6, 60, 3500, 12960, 1300);
    dues_ = new ui::FlexGrid(frame6);
    dues_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(dues_, 60, 120, 12840, 1120);
    auto *frame3 = parts::frame(canvas, QStringLiteral("Frame3"), QStringLiteral(" Student Account Detail "));
    parts::placeTw(frame3, 60, 4820, 12960, 1300);
    ledger_ = new ui::FlexGrid(frame3);
    ledger_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(ledger_, 60, 240, 12840, 1000);
    ledger_->setFocusPolicy(Qt::StrongFocus);
    auto *frame2 = parts::frame(canvas, QStringLiteral("Frame2"), QStringLiteral("Remarks"));
    parts::placeTw(frame2, 60, 6140, 12960, 650);
    text17_ = parts::entryBox(frame2, QStringLiteral("Text17"));
    parts::placeTw(text17_, 120, 240, 12720, 330);
    parts::upperCaseTyping(text17_);
    masters::attachNarrationNoteKeys(text17_, QStringLiteral("FrmSFeeReceipt"), QStringLiteral("remarks"),
                                     QStringLiteral("Money"));
    auto *frame4 = parts::frame(canvas, QStringLiteral("Frame4"), QString());
    parts::placeTw(frame4, 60, 6810, 12960, 620);
    parts::buttonRow(frame4,
                     {{&command2_, "Command2", "&Accept"},
                      {&command7_, "Command7", "&Print Preview"},
                      {&command3_, "Command3", "&Delete"},
                      {&command4_, "Command4", "&Reject"}},
                     {2500, 130, 1700, 375, 2200});
    // There is nothing to print until loadSaved has brought up a stored receipt; resetForNumber
    // switches the button off again.
    command7_->setEnabled(false);

    picture4_ = new QWidget(canvas);
    picture4_->setObjectName(QStringLiteral("Picture4"));
    picture4_->setStyleSheet(QStringLiteral("background: black;"));
    parts::placeTw(picture4_, 7360, 60, 5600, 660);
    label19_ = new QLabel(picture4_);
    label19_->setObjectName(QStringLiteral("Label19"));
    label19_->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
    label19_->setAlignment(Qt::AlignCenter);
    parts::placeTw(label19_, 0, 0, 5600, 660);
    picture4_->hide();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, [this] {
        if (!check1_->isChecked())
            return;
        // Ten ticks of 100 ms make one pulse of a second. The size climbs from 14 to 19 points at
        // step 5 and falls back: step 3 gives 14 + 3 = 17, step 7 gives 14 + (10 - 7) = 17, step 9
        // gives 15.
        pulse_ = (pulse_ + 1) % 10;
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setBold(true);
        f.setPointSize(14 + (pulse_ < 5 ? pulse_ : 10 - pulse_));
        label19_->setFont(f);
    });

    parts::pickList(canvas, {&frame10_, &list_, &label17_, "Label17"},
                    {3300, 780, 9660, 6650, 9540, 6120, 6330, 8655, 250});
    // The list lies over the entry frames, so it needs a filled background of its own or they
    // would show through.
    frame10_->setPalette(canvas->palette());
    frame10_->setAutoFillBackground(true);
    list_->setFocusPolicy(Qt::ClickFocus);
    common::AttachPickGrid(list_, text1_, label17_, frame10_);

    // The bank-deposit block is kept but never shown.
    frame7_ = parts::frame(canvas, QStringLiteral("Frame7"), QString());
    check5_ = new QCheckBox(QStringLiteral("Auto Create Bank Deposit"), frame7_);
    check5_->setObjectName(QStringLiteral("Check5"));
    frame7_->hide();
    // Working values without a place on the screen. text10_ holds the admission number and its
    // change loads the student; text13_ holds the student's ledger account; text26_ goes to the
    // receipt print; text33_ is the prefix for adjustment vouchers and text34_ the start number
    // for new receipts.
    parts::hiddenBoxes(this, {{&text29_, "Text29"},
                              {&text30_, "Text30"},
                              {&text32_, "Text32"},
                              {&class_.code, "Text8"},
                              {&section_.code, "Text9"},
                              {&text10_, "Text10"},
                              {&text13_, "Text13"},
                              {&text16_, "Text16"},
                              {&text26_, "Text26"},
                              {&text31_, "Text31"},
                              {&text33_, "Text33"},
                              {&text34_, "Text34"}});
    // Ticks used as flags: check1_ while the refund notice pulses, check2_ while a stored receipt
    // is shown, so that the student's open dues are not listed over its items, and check4_ once
    // something was typed or applied.
    parts::hiddenChecks(this, {{&check1_, "Check1"}, {&check2_, "Check2"}, {&check4_, "Check4"}});
    // Money applied or taken off and not saved is what its leaving asks about (MayLeave).
    ui::setUnsavedEntryTest(this, [this] { return dirty_; }, picklists::RejectChangesQuestion(),
                            [this] { dirty_ = false; });

    parts::buttonRoles({{command2_, users::Role::Save}, {command7_, users::Role::Print},
                        {command3_, users::Role::Delete}});

    // The number box takes digits, "." and "-" only; installed before the keys, so that
    // Esc (which types nothing) still reaches them.
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, mask1_, class_.name, section_.name, text12_, text23_, text2_, mask2_, text5_, dues_,
                      ledger_, text17_, command2_, command7_, command3_, command4_});
    keys_->setButtons({command2_, command7_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListMoneyReceipts(); });
    // A new receipt asks MayLeave here because StartNewReceipt does not ask by itself. The
    // previous and next keys go through ShowReceiptNumber, which does. At either end of the
    // records no number comes back and the screen stays as it is.
    keys_->setRecordKeys(
        text1_,
        [this] {
            if (MayLeave())
                StartNewReceipt();
        },
        [this] {
            if (auto n = common::previousRecordNumber(double(numberOf(text1_->text())), QStringLiteral("Sno"), kTable))
                ShowReceiptNumber(numberOf(*n));
        },
        [this] {
            if (auto n = common::nextRecordNumber(double(numberOf(text1_->text())), QStringLiteral("Sno"), kTable))
                ShowReceiptNumber(numberOf(*n));
        });
    // Esc confirms the number typed, as leaving the box does (a saved receipt comes
    // back), then goes on to the first item row, or to Reject when there is none.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!numberBoxLeft())
            return;
        if (!rows_.empty()) {
            dues_->setFocus(Qt::OtherFocusReason);
            dues_->setCurrentCell(1, 1);
        } else {
            command4_->setFocus(Qt::OtherFocusReason);
        }
    });
    keys_->setValidator(text1_, [this] { return numberBoxLeft(); });
    keys_->setValidator(mask1_, [this] { return !common::IsDateOutsideFinYear(mask1_); });
    connect(text1_, &QLineEdit::returnPressed, this, [] {});
    // Ordinary typing is left alone until the box is left; only a change while the receipt list is
    // open counts as a choice. listing_ is dropped first so that one choice loads one receipt, and
    // the load waits for the event loop so that the list can finish its own handling before the
    // screen is rebuilt.
    connect(text1_, &QLineEdit::textChanged, this, [this] {
        if (!listing_)
            return;
        listing_ = false;
        QTimer::singleShot(0, this, [this] {
            ShowReceiptNumber(numberOf(text1_->text()));
            text1_->setFocus(Qt::OtherFocusReason);
        });
    });

    auto classCfg = classLookup();
    classCfg.focusAfterChoice = section_.name;
    lookUp(class_, classCfg, keys_);
    auto sectionCfg = sectionLookup();
    sectionCfg.focusAfterChoice = text12_;
    lookUp(section_, sectionCfg, keys_);
    // The class and the section only narrow the student list: either may stay empty.
    class_.lookup->setOptional(true);
    section_.lookup->setOptional(true);

    ui::LookupBoxConfig studentCfg;
    studentCfg.find = codeAndNameFinder(QStringLiteral("Studentname"), QStringLiteral("Admissionno"), QStringLiteral("Admission"),
                                       QStringLiteral("Registrationno"));
    // Without a class the list offers students with an admission date; with one it is narrowed by
    // class code, and by section only under a class. The visible names decide whether the hidden
    // codes count. The parameters must be pushed in the order of the question marks.
    studentCfg.openList = [this](QLineEdit *box, QWidget *) {
        QString where = QStringLiteral("WHERE a.Admissiondate IS NOT NULL");
        db::Params params;
        if (!class_.name->text().trimmed().isEmpty()) {
            where = QStringLiteral("WHERE a.Classcode = ?");
            params.push_back(numberOf(class_.code->text()));
            if (!section_.name->text().trimmed().isEmpty()) {
                where += QStringLiteral(" AND a.Sectioncode = ?");
                params.push_back(numberOf(section_.code->text()));
            }
        }
        // Left joins keep a student in the list even when the class, section, city or another code
        // has no matching record. The heading, width and alignment lists passed below each have
        // twelve entries, in step with the twelve columns selected here.
        const QString sql = QStringLiteral(
            "SELECT a.Admissionno, a.Admissiondate, a.Registrationno, a.Studentname, c.Class, s.[Section], a.Rollno, "
            "a.Fathername, ci.City, st.State, se.[Session], l.Lmedium FROM Admission a "
            "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
            "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.StateCode = a.State "
            "LEFT JOIN Lmedium l ON l.Lmediumno = a.Lmedium LEFT JOIN [Session] se ON se.Sessionno = a.[Session] ")
                                + where + QStringLiteral(" ORDER BY a.Studentname");
        try {
            picklists::ShowMultiColumnPickList(
                box, sql, dues_,
                QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,SESSION,MEDIUM"),
                QStringLiteral("1000,1100,1800,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
                QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3, 0, params);
        } catch (const std::exception &) {
        }
    };
    studentCfg.focusAfterChoice = dues_;
    studentBox_ = new ui::LookupBox(text12_, text10_, studentCfg, keys_);
    // The hidden admission number drives the student display. loading_ holds this back while
    // resetForNumber and loadSaved write the box themselves. Qt signals a change only when the
    // text differs, so choosing the same student again does not rebuild the dues.
    connect(text10_, &QLineEdit::textChanged, this, [this] {
        if (!loading_)
            ShowReceiptStudentDetails();
    });

    ui::LookupBoxConfig modeCfg;
    // The completed word serves as both name and code, since payment modes have no code of their
    // own here.
    modeCfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
        const QString w = completePayMode(text);
        if (w.isEmpty())
            return std::nullopt;
        return ui::LookupMatch{w, w};
    };
    modeCfg.openList = [this](QLineEdit *box, QWidget *) {
        picklists::ShowFixedChoiceList(box, QStringLiteral("CASH,CHEQUE,DRAFT,ECS"), QStringLiteral("MODE OF PAYMENTS"),
                                       text2_);
    };
    auto *modeCode = parts::hiddenBox(this, QStringLiteral("Text24"));
    modeBox_ = new ui::LookupBox(text23_, modeCode, modeCfg, keys_);
    connect(text23_, &QLineEdit::textChanged, this, [this] { showPaymentPanel(); });

    connect(dues_, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        // Grid lines count from 1 below the heading, so line r is rows_[r - 1]; each use below
        // checks the range first.
        const int r = dues_->Row();
        if (key == Qt::Key_F3) {
            ApplyMoneyToRow(r);
        } else if (key == Qt::Key_F4) {
            if (refuseIfMonthly())
                return;
            // The bill opens as from a ledger line: under the bill screen's Open right.
            if (r >= 1 && size_t(r) <= rows_.size() && rows_[size_t(r - 1)].item.type == QLatin1String("M"))
                ui::ScreenRegistry::instance().openDocument(QString::fromLatin1(common::DocKind::DemandBill),
                                                            QString::number(rows_[size_t(r - 1)].item.number), this, 1);
        } else if (key == Qt::Key_Delete) {
            if (dues_->Col() == CAdjust && r >= 1 && size_t(r) <= rows_.size() && !refuseIfMonthly()) {
                Row &row = rows_[size_t(r - 1)];
                // On a new receipt a row can be cleared whether or not money was applied; on a
                // stored one only an applied row can. The voucher number stays in the item, so a
                // later F3 on the same row uses it again instead of reserving another. Heads and
                // late fine go with the amount they explain.
                if (row.applied || !saved_) {
                    row.applied = saved_.has_value(); // a saved item is taken off at Accept
                    row.item.adjust = Money();
                    row.item.heads.clear();
                    row.item.lateFine = ItemLateFine();
                    check4_->setChecked(true);
                    dirty_ = true;
                    showRow(r);
                    recomputeAmounts();
                }
            }
        } else if (key == Qt::Key_Escape) {
            text17_->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(ledger_, &ui::FlexGrid::DblClick, this, [this] {
        // Column 2 of the ledger holds the source reference of the voucher; a line without one
        // opens nothing.
        const QString ref = ledger_->TextMatrix(ledger_->Row(), 2);
        if (!ref.trimmed().isEmpty())
            common::OpenVoucherRefDocument(this, common::SourceToVoucherRef(ref, common::Cnn()));
    });
    connect(command2_, &QPushButton::clicked, this, &FrmSFeeReceipt::SaveMoneyReceipt);
    connect(command3_, &QPushButton::clicked, this, &FrmSFeeReceipt::DeleteMoneyReceipt);
    connect(command7_, &QPushButton::clicked, this, &FrmSFeeReceipt::PrintPreview);
    // Inside the modal window of OpenMoneyReceipt the dialog is closed, and its finished signal
    // then closes this screen; otherwise the screen registry closes it.
    connect(command4_, &QPushButton::clicked, this, [this] {
        if (auto *d = qobject_cast<QDialog *>(parentWidget()))
            d->close();
        else
            ui::ScreenRegistry::closeScreen(this);
    });

    // Typing anywhere marks the receipt as changed.
    for (QLineEdit *b : findChildren<QLineEdit *>())
        b->installEventFilter(this);
    common::attachFocusHighlight(this);

    // Settings that cannot be read leave their boxes blank, and the screen still opens.
    common::readOrNone([this](db::Connection &cnn) {
        text26_->setText(common::FeeHeadGroupSetting(cnn).toString());
        text31_->setText(common::GetRaridiField(QStringLiteral("Bankaccno"), cnn).toString());
        text33_->setText(common::GetRaridiField(QStringLiteral("MAdjprefix"), cnn).toString().trimmed());
        text34_->setText(common::GetRaridiField(QStringLiteral("MRTStartno"), cnn).toString());
    });
    // The operator's own start number and prefix, as the main window shows them.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // Runs after the stored settings were read so that the operator's values win. A start
        // number of zero or a blank prefix in the main window leaves the stored value standing.
        if (auto *start = top->findChild<QLineEdit *>(QStringLiteral("TxtRcpstartno")))
            if (numberOf(start->text()) > 0)
                text34_->setText(QString::number(numberOf(start->text())));
        if (auto *prefix = top->findChild<QLineEdit *>(QStringLiteral("TxtAdjprefix")))
            if (!prefix->text().trimmed().isEmpty())
                text33_->setText(prefix->text().trimmed());
    }
    setupDuesGrid();
    SetupReceiptLedgerGrid(*ledger_);
    users::ApplyFormRights(this, kMenuKey);
}

// Ticks check4_ on a printable key or Backspace in a watched box. The number box is left out
// because typing there looks up a receipt and does not change one. The event is always passed on,
// so the key still reaches its box. build() installs the filter after the boxes exist, since
// findChildren sees only those already made.
bool FrmSFeeReceipt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched) && watched != text1_) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (!k->text().isEmpty() && (k->text().at(0).isPrint() || k->key() == Qt::Key_Backspace))
            check4_->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

// Leaves the grid with its heading line only and empties rows_ as well. Voucher numbers reserved
// for those rows are remembered nowhere else, which is why resetForNumber calls releaseVouchers
// before this. Signals are blocked so that the rebuild is not taken for the operator moving about.
void FrmSFeeReceipt::setupDuesGrid()
{
    const QSignalBlocker quiet(dues_);
    dues_->Clear();
    dues_->setRows(2);
    dues_->setCols(CCount);
    const char *headings[CCount] = {"Date", "Particulars", "Gross", "Paid", "Dues", "Adjust", "Sno", "Type", "Fromno"};
    const int widths[CCount] = {1500, 4500, 1600, 1600, 1600, 1600, 1, 1, 1};
    for (int c = 0; c < CCount; ++c) {
        dues_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        dues_->setColWidth(c, widths[c]);
        if (c <= CAdjust)
            dues_->setColAlignment(c, c <= CParticulars ? 1 : 7);
    }
    dues_->setFixedCols(0);
    dues_->setFixedRows(1);
    dues_->setRows(1);
    rows_.clear();
}

// Takes the grid line, counted from 1; callers make sure it exists. An amount of zero and its
// voucher number are shown blank, so a number kept by a row whose money was taken off stays out of
// sight.
void FrmSFeeReceipt::showRow(int r)
{
    const Row &row = rows_[size_t(r - 1)];
    const ReceiptItem &it = row.item;
    dues_->setTextMatrix(r, CDate, it.date.toString());
    dues_->setTextMatrix(r, CParticulars, it.particulars);
    dues_->setTextMatrix(r, CGross, it.gross.toString());
    dues_->setTextMatrix(r, CPaid, it.paid.toString());
    dues_->setTextMatrix(r, CDues, it.dues.toString());
    dues_->setTextMatrix(r, CAdjust, it.adjust > Money() ? it.adjust.toString() : QString());
    dues_->setTextMatrix(r, CSno, QString::number(it.number));
    dues_->setTextMatrix(r, CType, it.type);
    dues_->setTextMatrix(r, CFromno, it.adjust > Money() ? it.voucherNo : QString());
}

// Sizes the grid to rows_ plus the heading, so rows_ must be complete before the call. The first
// line is selected when there is one.
void FrmSFeeReceipt::fillDuesGrid()
{
    const QSignalBlocker quiet(dues_);
    dues_->setRows(int(rows_.size()) + 1);
    for (int r = 1; r <= int(rows_.size()); ++r)
        showRow(r);
    if (dues_->Rows() > 1) {
        dues_->setRow(1);
        dues_->setCol(1);
    }
}

// Adds up the applied money and derives the paid amount as that total less the balance: 1,000
// applied with a balance of 200 gives 800 paid and 1,000 adjusted, while a balance of -300 gives
// 1,300 paid. text14_ must therefore be filled before this runs.
void FrmSFeeReceipt::recomputeAmounts()
{
    Money total;
    for (const Row &r : rows_)
        total += r.item.adjust;
    const Money balance = common::shownAmount(text14_->text());
    text7_->setText((total - balance).toString());
    text15_->setText((total).toString());
    updateRefundNotice();
}

// More applied than there was to pay means a refund: 500 to pay against 650 applied shows "TO
// REFUND 150". The tick on check1_ has to go with the timer, because the timer's handler does
// nothing without it.
void FrmSFeeReceipt::updateRefundNotice()
{
    const Money toPay = common::shownAmount(text6_->text()), adjust = common::shownAmount(text15_->text());
    if (toPay < adjust) {
        label19_->setText(QStringLiteral("TO REFUND ") + (adjust - toPay).toString());
        picture4_->show();
        check1_->setChecked(true);
        timer1_->start();
    } else {
        picture4_->hide();
        check1_->setChecked(false);
        timer1_->stop();
    }
}

void FrmSFeeReceipt::showPaymentPanel()
{
    // The panel appears only on the full word; a part such as "CH" keeps it hidden until the
    // lookup has completed the mode.
    const QString m = text23_->text().trimmed().toUpper();
    picture2_->setVisible(m == QLatin1String("CHEQUE") || m == QLatin1String("DRAFT") || m == QLatin1String("ECS"));
}

void FrmSFeeReceipt::clearStudentPanel()
{
    image2_->clear();
    for (QLabel *l : panel_)
        l->clear();
}

// Read-only stops typing and the missing focus policy keeps clicks and tabbing out, so a stored
// receipt stays with its student until resetForNumber unlocks the boxes.
void FrmSFeeReceipt::setStudentLocked(bool locked)
{
    for (QLineEdit *b : {class_.name, section_.name, text12_}) {
        b->setReadOnly(locked);
        b->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    }
}

// Rebuilds the student panel, ledger and dues from the admission number in text10_. All of it is
// emptied first, so a missing number or a failed query does not leave the previous student's
// details standing. For a stored receipt, marked by check2_, it stops after panel, ledger and
// photo, and loadSaved adds the receipt's own items and amounts.
void FrmSFeeReceipt::ShowReceiptStudentDetails()
{
    clearStudentPanel();
    text13_->clear();
    setupDuesGrid();
    SetupReceiptLedgerGrid(*ledger_);
    const qint64 admissionNo = numberOf(text10_->text());
    if (admissionNo <= 0)
        return;
    db::Connection &cnn = common::Cnn();
    try {
        auto rs = cnn.query(
            QStringLiteral("SELECT a.*, c.Class AS classname, s.[Section] AS sectionname, ci.City AS cityname, "
                           "st.State AS statename FROM Admission a LEFT JOIN Class c ON c.Classcode = a.Classcode "
                           "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode LEFT JOIN City ci ON ci.Citycode = a.City "
                           "LEFT JOIN State st ON st.StateCode = a.State WHERE a.Admissionno = ?"),
            {admissionNo});
        if (rs.next()) {
            // Signals are blocked while the name is written, so that the name box does not react
            // as if the operator had typed it. The class and section names below are treated the
            // same way.
            const QSignalBlocker q12(text12_);
            text12_->setText(rs.text("Studentname"));
            // Must stay in the order of panel_, including the state in sixth place.
            const QStringList values{rs.text("Fathername"), rs.text("Mothername"), rs.text("Address1"), rs.text("Address2"),
                                     rs.text("cityname"),   rs.text("statename"),  rs.text("Pincode"),  rs.text("Phone"),
                                     rs.text("Registrationno"), rs.text("classname"), rs.text("sectionname"),
                                     rs.text("Rollno")};
            for (size_t i = 0; i < panel_.size() && i < size_t(values.size()); ++i)
                panel_[i]->setText(values[qsizetype(i)]);
            // A student without a class on record leaves the class box as the operator had it; the
            // section below follows the same rule.
            if (!rs.isNull("Classcode")) {
                const QSignalBlocker q(class_.name);
                class_.name->setText(rs.text("classname"));
                class_.code->setText(rs.text("Classcode"));
            }
            if (!rs.isNull("Sectioncode")) {
                const QSignalBlocker q(section_.name);
                section_.name->setText(rs.text("sectionname"));
                section_.code->setText(rs.text("Sectioncode"));
            }
            // Without a positive account text13_ stays blank and reads as 0 here, and
            // SaveMoneyReceipt later refuses the receipt for want of a ledger account.
            if (rs.integer("Pcode") > 0)
                text13_->setText(rs.text("Pcode"));
        }
        const qint64 account = numberOf(text13_->text());
        accounts::FillAccountLedgerGrid(*ledger_, account, cnn);
        common::LoadStudentPhoto(QString::number(admissionNo), image2_, nullptr, 0, cnn);
        if (!check2_->isChecked()) {
            for (const OpenItem &o : ListStudentOpenItems(cnn, admissionNo, account)) {
                Row row;
                row.item = receiptItemFrom(o);
                rows_.push_back(row);
            }
            fillDuesGrid();
            // Both balance figures go into their boxes before recomputeAmounts, which takes the
            // balance from text14_ and the amount to pay from text6_.
            const AccountBalance b = StudentAccountBalance(cnn, account);
            text6_->setText(b.toPay.toString());
            text14_->setText(b.balance.toString());
            recomputeAmounts();
        }
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromUtf8(e.what()));
    }
}

// Gives back the receipt number reserved by this screen, if any. held_ is cleared even when the
// database call fails, so leaving the screen is not blocked and the release is not tried twice.
void FrmSFeeReceipt::releaseHeld()
{
    if (held_ > 0) {
        try {
            common::ReleaseReservation(kTable, QString::number(held_), common::Cnn());
        } catch (const std::exception &) {
        }
    }
    held_ = 0;
}

// Gives back voucher numbers that this screen reserved; numbers loaded with a stored receipt are
// not marked voucherReserved and stay untouched. With onlyUnused, rows with applied money keep
// theirs. A row forgets its number even if the release fails, so a later F3 reserves a fresh one.
void FrmSFeeReceipt::releaseVouchers(bool onlyUnused)
{
    for (Row &r : rows_) {
        if (!r.voucherReserved)
            continue;
        if (onlyUnused && r.applied)
            continue;
        try {
            accounts::releaseReference(common::Cnn(), r.item.voucherNo);
        } catch (const std::exception &) {
        }
        r.voucherReserved = false;
        r.item.voucherNo.clear();
    }
}

// Empties the screen for another receipt but leaves number_, held_ and text1_ to the caller.
// loading_ is set so that clearing text10_ does not start a student load. Vouchers are released
// first, while rows_ still knows them.
void FrmSFeeReceipt::resetForNumber()
{
    loading_ = true;
    releaseVouchers(false);
    saved_.reset();
    heldElsewhere_.clear();
    check2_->setChecked(false);
    setStudentLocked(false);
    ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    command7_->setEnabled(false);
    for (QLineEdit *b : {class_.name, section_.name, text12_, text2_, text5_, text6_, text14_, text7_, text15_, text17_,
                         class_.code, section_.code, text10_, text13_, text16_, text32_})
        b->clear();
    text23_->setText(QStringLiteral("CASH"));
    mask1_->setText(Date::today().toString());
    mask2_->setText(Date::today().toString());
    check5_->setChecked(false);
    text29_->clear();
    text30_->clear();
    clearStudentPanel();
    setupDuesGrid();
    SetupReceiptLedgerGrid(*ledger_);
    loading_ = false;
    // Run once the amount boxes are blank, so a refund notice from the previous receipt does not
    // go on pulsing.
    updateRefundNotice();
    check4_->setChecked(false);
    dirty_ = false;
}

// Does not ask about unsaved money, so callers check MayLeave first or have just saved. The old
// reservation is released before the next number is taken.
void FrmSFeeReceipt::StartNewReceipt()
{
    releaseHeld();
    resetForNumber();
    const qint64 n = ReserveNextReceiptNumber(common::Cnn(), numberOf(text34_->text()));
    held_ = n;
    number_ = n;
    {
        // Blocked so that writing the number is not mistaken for a choice from the receipt list.
        const QSignalBlocker q(text1_);
        text1_->setText(n ? QString::number(n) : QString());
    }
    if (n == 0) {
        common::tellReservationFailure();
        // A number that failed because the database could not be read is asked for again at Accept
        // through this callback. It returns the number, or the error text if reading fails again,
        // or nothing when the reason has already been told.
        if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
            ui::takeNumberAtAccept(text1_, [this]() -> ui::NumberTaken {
                const qint64 taken = ReserveNextReceiptNumber(common::Cnn(), numberOf(text34_->text()));
                if (taken > 0) {
                    // Both must be set: SaveMoneyReceipt stores under number_, and releaseHeld
                    // gives back held_.
                    held_ = taken;
                    number_ = taken;
                    return {QString::number(taken), {}};
                }
                if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
                    return {{}, common::lastReservationError()};
                common::tellReservationFailure();
                return {};
            });
    }
    users::ApplyRightsToFormControls(this);
    text12_->setFocus(Qt::OtherFocusReason);
}

// Asks only when money was applied or taken off; typed remarks tick check4_ but do not set dirty_.
// check4_ is ticked for the length of the question, since it is the box handed to
// ConfirmRejectChanges, and then put back whatever the answer. dirty_ is not cleared here; the
// reset that follows a yes does that.
bool FrmSFeeReceipt::MayLeave()
{
    if (!dirty_)
        return true;
    const bool wasTicked = check4_->isChecked();
    check4_->setChecked(true);
    const bool ok = picklists::ConfirmRejectChanges(check4_);
    check4_->setChecked(wasTicked);
    return ok;
}

// Called when the number box is left and on Escape. An unchanged number does nothing, so passing
// through the box does not reload the receipt. If 120 is shown, 125 is typed and the operator
// chooses to stay, the box goes back to 120 and false is returned.
bool FrmSFeeReceipt::numberBoxLeft()
{
    const qint64 n = numberOf(text1_->text());
    if (n == number_)
        return true;
    if (!ShowReceiptNumber(n)) {
        const QSignalBlocker q(text1_);
        text1_->setText(number_ ? QString::number(number_) : QString());
        return false;
    }
    return true;
}

// Shows the stored receipt n, or an empty one reserved under n. It returns false only when the
// operator chose to keep unsaved money; a database error is reported and still gives true, with
// number_ already at n. Reloading the number already shown asks nothing, and n of zero or less
// leaves an empty screen without a number.
bool FrmSFeeReceipt::ShowReceiptNumber(qint64 n)
{
    if (n != number_ && !MayLeave())
        return false;
    // A reservation already held for the very number asked for is kept, which also spares
    // reserving it again below.
    if (held_ != n)
        releaseHeld();
    resetForNumber();
    number_ = n;
    {
        const QSignalBlocker q(text1_);
        text1_->setText(n > 0 ? QString::number(n) : QString());
    }
    if (n <= 0)
        return true;
    db::Connection &cnn = common::Cnn();
    try {
        if (auto r = LoadMoneyReceipt(cnn, n)) {
            loadSaved(*r);
        } else if (held_ != n) {
            QString holder;
            if (common::ReserveEnteredNumber(QStringLiteral("Sno"), kTable, QString::number(n), &holder, cnn)) {
                // Looked up after the reservation, because another desktop may have stored the
                // number since LoadMoneyReceipt found nothing. Leftover unsaved items are undone
                // only when the number is reserved here and not stored, so those of a stored
                // receipt are left alone.
                if (!common::NumberExistsInTable(double(n), QStringLiteral("Sno"), kTable, cnn)) {
                    held_ = n;
                    UndoUnsavedReceiptItems(cnn, n);
                }
            } else {
                // refuseIfHeldElsewhere tests this text for being empty, so an unknown holder is
                // written as "?" and still blocks saving.
                heldElsewhere_ = holder.isEmpty() ? QStringLiteral("?") : holder;
            }
        }
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromUtf8(e.what()));
    }
    users::ApplyRightsToFormControls(this);
    check4_->setChecked(false);
    return true;
}

// Fills the screen from a stored receipt. check2_ is ticked before the student is loaded so that
// open dues are not listed, and loading_ keeps the change of text10_ from loading the student,
// which is then done once by hand. The receipt's own values are written afterwards, over those
// taken from the student's record.
void FrmSFeeReceipt::loadSaved(const MoneyReceipt &r)
{
    saved_ = r;
    loading_ = true;
    check2_->setChecked(true);
    ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    command7_->setEnabled(true);
    mask1_->setText(r.date.toString());
    class_.code->setText(QString::number(r.classCode));
    section_.code->setText(QString::number(r.sectionCode));
    text10_->setText(QString::number(r.admissionNo));
    loading_ = false;
    ShowReceiptStudentDetails();
    loading_ = true;
    // The receipt's own account replaces the one on the student's record, which may have changed
    // since, and the ledger is filled again to match.
    text13_->setText(QString::number(r.account));
    accounts::FillAccountLedgerGrid(*ledger_, r.account, common::Cnn());
    text23_->setText(r.mode.isEmpty() ? QStringLiteral("CASH") : r.mode);
    text2_->setText(r.modeNo);
    mask2_->setText(r.modeDate.toString());
    text5_->setText(r.modeBank);
    text6_->setText(r.payable.toString());
    text14_->setText(r.balance.toString());
    text16_->setText(r.fromNo);
    text17_->setText(r.remarks);
    check5_->setChecked(r.bankDeposit);
    text29_->setText(QString::number(r.bankAccount));
    text30_->setText(QString::number(r.voucherType));
    text32_->setText(r.depositVoucher);
    rows_.clear();
    for (const ReceiptItem &it : r.items) {
        Row row;
        row.item = it;
        row.applied = true;
        rows_.push_back(row);
    }
    fillDuesGrid();
    // The stored totals are shown as saved; recomputeAmounts would derive them anew and is left
    // for changes made to the rows.
    text7_->setText(r.amount.toString());
    text15_->setText(r.adjustable.toString());
    updateRefundNotice();
    setStudentLocked(true);
    loading_ = false;
}

// True means the action is refused and the operator has been told why, so callers simply return.
// refuseIfMonthly works the same way.
bool FrmSFeeReceipt::refuseIfHeldElsewhere()
{
    if (heldElsewhere_.isEmpty())
        return false;
    ui::Msg::information(common::reservationRefusal(QStringLiteral("Receipt No "), QString::number(number_), heldElsewhere_));
    return true;
}

bool FrmSFeeReceipt::refuseIfMonthly()
{
    // A receipt not yet saved passes, since only a loaded one can be monthly.
    if (!saved_ || !saved_->isMonthly())
        return false;
    ui::Msg::information(QStringLiteral("Use Monthly Fee Receipt For This Receipt ???"));
    return true;
}

// Opens the adjustment window for grid line r and stages its result in rows_; the receipt itself
// is written at Accept. Changing a stored receipt needs the Modify right, a new one Entry. The row
// gets a voucher number before the window opens, and keeps it for later visits once money is
// applied.
void FrmSFeeReceipt::ApplyMoneyToRow(int r)
{
    if (r < 1 || size_t(r) > rows_.size())
        return;
    if (!users::checkRight(kMenuKey, saved_ ? users::Role::Modify : users::Role::Entry))
        return;
    if (refuseIfHeldElsewhere() || refuseIfMonthly())
        return;
    Row &row = rows_[size_t(r - 1)];
    const QString type = row.item.type;
    if (!isKnownItemType(type))
        return;
    const Date receiptDate = Date::parseOrNull(mask1_->Text());
    const qint64 account = numberOf(text13_->text());
    bool reservedNow = false;
    // A row that already has a number, loaded or reserved earlier, uses it again. If none can be
    // reserved the row is left unchanged and no window opens.
    if (row.item.voucherNo.trimmed().isEmpty()) {
        std::optional<QString> v =
            common::readOrNone(ReserveAdjustmentVoucherNo, adjustmentPrefix(type, text33_->text()));
        if (!v) {
            common::tellNextNumberFailure();
            return;
        }
        row.item.voucherNo = *v;
        row.voucherReserved = true;
        reservedNow = true;
    }
    // The window starts from money already applied, or else from the full dues: dues of 1,200 with
    // nothing applied offer 1,200, and with 500 applied they offer 500.
    const Money amount = row.item.adjust > Money() ? row.item.adjust : row.item.dues;
    bool changed = false;
    if (isFeeHeadItemType(type)) {
        FeeHeadAdjustRequest req;
        req.receiptNo = number_;
        req.item = row.item;
        // The copy sent as the item goes without its heads; an earlier split travels separately in
        // staged, and only when the row has both money and heads.
        req.item.heads.clear();
        req.amount = amount;
        req.admissionNo = numberOf(text10_->text());
        req.account = account;
        req.receiptDate = receiptDate;
        req.paymentRemarks = paymentRemark(text23_->text(), text2_->text());
        if (row.item.adjust > Money() && !row.item.heads.empty())
            req.staged = row.item;
        if (auto out = OpenFeeHeadAdjust(this, req)) {
            const QString voucher = row.item.voucherNo;
            row.item.adjust = out->adjust;
            row.item.heads = out->heads;
            row.item.lateFine = out->lateFine;
            row.item.voucherNo = voucher;
            changed = true;
        }
    } else {
        if (auto out = OpenSaleInvoiceAdjust(this, row.item.number, row.item.gross, row.item.paid, row.item.dues, amount)) {
            row.item.adjust = *out;
            row.item.heads.clear();
            // A sale invoice has no split by fee head, so one line stands for the whole invoice. A
            // result of zero leaves the heads empty.
            if (*out > Money())
                row.item.heads.push_back({2, QString(), row.item.gross, row.item.paid, row.item.dues, *out});
            changed = true;
        }
    }
    if (changed) {
        // On a new receipt a row counts as applied only with money on it. On a stored receipt it
        // stays applied at zero too, because taking the money off is itself a change for Accept to
        // write.
        row.applied = row.item.adjust > Money() || saved_.has_value();
        check4_->setChecked(true);
        dirty_ = true;
    }
    // A number taken for a window that handed nothing back is given up again.
    if (reservedNow && !(row.item.adjust > Money())) {
        try {
            accounts::releaseReference(common::Cnn(), row.item.voucherNo);
        } catch (const std::exception &) {
        }
        row.item.voucherNo.clear();
        row.voucherReserved = false;
    }
    showRow(r);
    recomputeAmounts();
    dues_->setFocus(Qt::OtherFocusReason);
}

// Checks and saves the receipt on screen. r is declared outside the steps because they share it:
// check fills the date, save the rest, and saved uses the number. modify is fixed at the start, so
// the later steps agree on whether this was a correction.
void FrmSFeeReceipt::SaveMoneyReceipt()
{
    const bool modify = saved_.has_value();
    const auto refusal = [](const QString &msg, QWidget *focus) {
        return parts::SaveStop{msg, parts::SaveStop::Icon::Information, [focus] { focus->setFocus(Qt::OtherFocusReason); }};
    };
    MoneyReceipt r;
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = modify ? ui::EntryMode::Stored : ui::EntryMode::New,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // These two say why themselves.
            if (refuseIfHeldElsewhere() || refuseIfMonthly())
                return parts::SaveStop{};
            if (text1_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Serial No. ???"), text1_);
            if (numberOf(text1_->text()) == 0)
                return refusal(QStringLiteral("Serial No. Cannot Be Zero ???"), text1_);
            r.date = Date::parseOrNull(mask1_->Text());
            if (r.date.isNull())
                return refusal(QStringLiteral("Please Enter Date ???"), mask1_);
            // Inside the year before the question; a year that cannot be read throws, and
            // the save step says so without refusing the date.
            if (const QString why = common::documentDateRefusal(r.date, common::Cnn()); !why.isEmpty())
                return refusal(why, mask1_);
            if (text12_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Student Name ???"), text12_);
            if (text23_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Mode Of Payment ???"), text23_);
            if (text7_->text().trimmed().isEmpty())
                return refusal(QStringLiteral("Please Enter Receipt Amount ???"), dues_);
            // Paid is the applied total less the balance, so 200 applied against a balance of 200
            // comes to zero and is refused, although money was applied.
            if (common::shownAmount(text7_->text()).isZero())
                return refusal(QStringLiteral("Receipt Amount Cannot Be Zero ???"), dues_);
            if (numberOf(text13_->text()) <= 0)
                return refusal(QStringLiteral("Student Has No Ledger Account ???"), text12_);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            r.number = number_;
            // A correction saves over only the receipt this screen loaded.
            r.stamp = modify ? saved_->stamp : 0;
            r.admissionNo = numberOf(text10_->text());
            r.account = numberOf(text13_->text());
            // The visible name decides: a code left behind an emptied class or section box is
            // stored as 0.
            r.classCode = class_.name->text().trimmed().isEmpty() ? 0 : numberOf(class_.code->text());
            r.sectionCode = section_.name->text().trimmed().isEmpty() ? 0 : numberOf(section_.code->text());
            r.mode = text23_->text().trimmed().toUpper();
            // For cash the number, date and bank are stored empty, even if they were typed before
            // the mode was changed back. The mode is tested as well as the panel, because
            // isVisible() is also false while the window itself is hidden.
            const bool document = picture2_->isVisible() || r.mode != QLatin1String("CASH");
            r.modeNo = document ? text2_->text().trimmed() : QString();
            r.modeDate = document ? Date::parseOrNull(mask2_->Text()) : Date();
            r.modeBank = document ? text5_->text().trimmed() : QString();
            r.amount = common::shownAmount(text7_->text());
            r.payable = common::shownAmount(text6_->text());
            r.balance = common::shownAmount(text14_->text());
            r.adjustable = common::shownAmount(text15_->text());
            r.fromNo = text16_->text();
            r.remarks = text17_->text().trimmed();
            r.bankDeposit = check5_->isChecked();
            r.depositVoucher = text32_->text().trimmed();
            r.bankAccount = numberOf(text29_->text());
            r.voucherType = numberOf(text30_->text());
            // Rows without money are left out, and this is how an item cleared on a stored receipt
            // drops out of it.
            for (const Row &row : rows_)
                if (row.item.adjust > Money())
                    r.items.push_back(row.item);
            // A failed save becomes a stop with its reason. Nothing in rows_ or the reservations
            // has been touched by then, so the operator can correct and accept again.
            try {
                fees::SaveMoneyReceipt(common::Cnn(), r, modify ? ReceiptSave::Modify : ReceiptSave::New);
            } catch (const std::exception &e) {
                return parts::SaveStop{QStringLiteral("Receipt Not Saved: ") + QString::fromUtf8(e.what()),
                                       parts::SaveStop::Icon::Information, {}};
            }
            return std::nullopt;
        },
        .saved = [&] {
            // By now r.items holds its own copies, so clearing the voucher numbers in rows_ does
            // not affect what was stored.
            releaseVouchers(false);
            check4_->setChecked(false);
            dirty_ = false;
            if (modify) {
                // Loads the receipt again so that saved_ carries the stamp of this save; the next
                // correction would otherwise be saved against the old one.
                ShowReceiptNumber(r.number);
                text1_->setFocus(Qt::OtherFocusReason);
                return;
            }
            rows_.clear();
            // The number is kept for the print, which must come before StartNewReceipt puts the
            // next number on the screen.
            const qint64 savedNo = r.number;
            if (ui::Msg::question(QStringLiteral("Print !!!\rAre you Sure ?"), QString(), false))
                PrintMoneyReceipt(savedNo, numberOf(text26_->text()), this);
            StartNewReceipt();
        },
        .notSaved = QStringLiteral("Receipt Not Saved ???"),
        .rightFirst = true,
        .quietWithoutWords = true,
        .entry = [this] {
            return QStringLiteral("Receipt %1 (%2)").arg(text1_->text().trimmed(), text12_->text().trimmed());
        },
    });
}

void FrmSFeeReceipt::DeleteMoneyReceipt()
{
    if (!users::checkRight(kMenuKey, users::Role::Delete))
        return;
    if (refuseIfHeldElsewhere() || refuseIfMonthly())
        return;
    if (!saved_)
        return;
    if (!parts::areYouSure(QStringLiteral("Delete")))
        return;
    // Copied because number_ is set to 0 below, before the same number is shown again.
    const qint64 n = number_;
    try {
        // Gone already (another desktop deleted it meanwhile): said, and the screen
        // leaves it as after a deletion.
        if (!fees::DeleteMoneyReceipt(common::Cnn(), n, saved_->stamp))
            ui::Msg::information(fees::receiptDeletedMeanwhile(n));
    } catch (const std::exception &e) {
        ui::Msg::information(QStringLiteral("Receipt Not Deleted: ") + QString::fromUtf8(e.what()));
        return;
    }
    // The loaded state is dropped by hand before the number is shown again. With dirty_ off no
    // question comes up, and since the receipt is gone ShowReceiptNumber tries to reserve the
    // number for a fresh entry.
    rows_.clear();
    saved_.reset();
    dirty_ = false;
    number_ = 0;
    ShowReceiptNumber(n);
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmSFeeReceipt::ListMoneyReceipts()
{
    // A list that could not be read says so and does not open.
    const std::optional<std::vector<ReceiptListRow>> read = common::listOrSay(fees::ListMoneyReceipts);
    if (!read)
        return;
    const std::vector<ReceiptListRow> &rows = *read;
    label17_->clear();
    const QSignalBlocker quiet(list_);
    list_->Clear();
    list_->setRows(2);
    list_->setCols(9);
    list_->setFixedCols(0);
    list_->setFixedRows(1);
    const char *headings[9] = {"S.No.", "S.Date", "Student Name", "Class", "Section", "Reg No.", "Roll No.", "Amount", "Remarks"};
    const int widths[9] = {700, 1200, 3000, 1500, 1000, 1200, 1200, 1500, 4000};
    // At least one line stays under the heading: no receipts give max(2, 1) = 2 rows, five give 6.
    // Row 1 can therefore be selected below even in an empty list.
    list_->setRows(std::max<int>(2, int(rows.size()) + 1));
    for (int c = 0; c < 9; ++c) {
        list_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        list_->setColWidth(c, widths[c]);
        list_->setColAlignment(c, c == 7 ? 7 : 1);
        list_->setColAlignmentFixed(c, 1);
    }
    int r = 1;
    for (const ReceiptListRow &l : rows) {
        // The order must match the nine headings above.
        const QStringList cells{QString::number(l.number), l.date.toString(), l.student, l.className, l.section,
                                l.registration, l.rollNo, l.amount.toString(), l.remarks};
        for (int c = 0; c < 9; ++c)
            list_->setTextMatrix(r, c, cells[c]);
        ++r;
    }
    // From here on the next change of text1_ is taken as the choice from this list; see the
    // textChanged handler in build().
    listing_ = true;
    frame10_->show();
    frame10_->raise();
    list_->setRow(1);
    list_->setCol(0);
    list_->setFocus(Qt::OtherFocusReason);
}

// Prints the stored receipt by its number, so changes on the screen that were not accepted do not
// appear on paper.
void FrmSFeeReceipt::PrintPreview()
{
    if (!saved_)
        return;
    if (!users::checkRight(kMenuKey, users::Role::Print))
        return;
    PrintMoneyReceipt(number_, numberOf(text26_->text()), this);
}

void FrmSFeeReceipt::closeEvent(QCloseEvent *event)
{
    if (!MayLeave()) {
        event->ignore();
        return;
    }
    // Comes before rows_ is cleared, because the reserved voucher numbers are remembered only
    // there.
    releaseVouchers(false);
    releaseHeld();
    rows_.clear();
    check4_->setChecked(false);
    dirty_ = false;
    QWidget::closeEvent(event);
}

// With mode 0 or less it shows the registered screen, starting a new receipt in one already open
// unless the operator keeps unsaved money. With a higher mode it shows the given receipt in a
// modal window and returns null afterwards, because that screen is destroyed with the dialog.
QWidget *OpenMoneyReceipt(const QString &number, QWidget *caller, int mode)
{
    if (mode <= 0) {
        auto &reg = ui::ScreenRegistry::instance();
        if (auto *open = qobject_cast<FrmSFeeReceipt *>(reg.openInstance(kMenuKey))) {
            if (open->MayLeave())
                open->StartNewReceipt();
            return open;
        }
        return reg.open(kMenuKey);
    }
    QString n = number.trimmed();
    const QString kind = QString::fromLatin1(common::DocKind::MoneyReceipt);
    // Accepts a bare number or a voucher reference. The document kind is cut first and the "::"
    // after it second, so the kind followed by "::125", "::125" and "125" alike give 125.
    if (n.startsWith(kind, Qt::CaseInsensitive))
        n = n.mid(kind.size());
    if (n.startsWith(QLatin1String("::")))
        n = n.mid(2);
    QDialog dialog(caller ? caller->window() : nullptr);
    dialog.setObjectName(QStringLiteral("MoneyReceiptWindow"));
    dialog.setWindowTitle(QStringLiteral("Students Money Receipt"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new FrmSFeeReceipt(&dialog);
    layout->addWidget(screen);
    screen->ShowReceiptNumber(numberOf(n));
    const QPoint origin = caller ? caller->window()->geometry().topLeft() : QPoint();
    dialog.move(origin.x(), origin.y() + ui::twipsToPixelsY(1120));
    // Closing the dialog does not by itself send the child screen a close event, so it is closed
    // here; its closeEvent then gives back the reserved numbers.
    QObject::connect(&dialog, &QDialog::finished, screen, [screen] { screen->close(); });
    dialog.exec();
    return nullptr;
}

} // namespace raridi::fees
