/*
 * Takes back lent library books: each added line is written to the database at once, and saving
 * the return then stores its discount, paid amount and remarks. A card gives the member, a book
 * gives the open issue line, and that line gives the dates, late days and fine per day. Signal
 * handlers carry these values on into total fine, net fine and net payable, so setting a box from
 * code also sets off what follows from it. The hidden boxes hold the keys that belong to the
 * visible names, and shownStamp_ passes from one write to the next with the return's latest stamp.
 */
#include "library/FrmLibBookReturn.h"

#include "common/NumberReservation.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "masters/NarrationNoteKeys.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/StudentPhoto.h"
#include "library/IssueScreenParts.h"
#include "library/LibraryPrints.h"
#include "library/ModBookReturn.h"
#include "library/ModIssueScreens.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::library {

namespace parts = masters::parts;

namespace {

// The order is shared by the headings and widths in setReturnGrid, the cells built in
// AddBookReturnLine and the rows that returnLinesShown supplies. A column added or moved here has
// to move in all of them, or values land under the wrong heading.
enum Col { BookCol, IssueDateCol, DueCol, DaysCol, RateCol, FineCol, ExcusedCol, NetCol, IssueNoCol, PnoCol, LineCol, Cols };

const QString kListTip = issueparts::listTip();

using issueparts::valueLabel;

// An amount that the program wrote into a box (a total, the fine per day of the
// settings); the boxes the librarian types into are read with common::readAmount.
Money shown(const QLineEdit *box)
{
    return common::shownAmount(box->text());
}

// Adapts the typed number for the delete function. Text that does not parse as a number gives
// nullopt and the database is left alone.
std::optional<masters::DeleteOutcome> removeReturn(db::Connection &cnn, const QString &numberText, qint64 shownStamp)
{
    // The stamp goes along with the number, so the delete is told which state of the return was on
    // the screen.
    const auto n = masters::parseMasterCode(numberText);
    if (!n)
        return std::nullopt;
    return deleteBookReturn(cnn, *n, shownStamp);
}

// Handed to the base constructor, this record is how the shared issue and return screen reaches
// the listing, printing and deleting of returns.
const IssueReturnKind kReturn{"Return",        kReturnMenuKey, 1000, listBookReturns,
                              printBookReturn, removeReturn,   1300, 285};

} // namespace

FrmLibBookReturn::FrmLibBookReturn(QWidget *parent) : IssueReturnScreen(kReturn, parent)
{
    build();
}

// Widgets come first, then the key router, then the lookups and signal connections. The router
// lists take the pointers as they are at that moment, so a box created after setFields would enter
// the list as null.
void FrmLibBookReturn::build()
{
    buildGround();

    auto box = [](QWidget *parent, const char *name, int left, int top, int w) {
        QLineEdit *b = parts::entryBox(parent, QString::fromLatin1(name));
        parts::placeTw(b, left, top, w, 315);
        return b;
    };
    auto date = [](QWidget *parent, const char *name, int left, int top, int w = 1300) {
        auto *m = new ui::MaskedDateEdit(parent);
        m->setObjectName(QString::fromLatin1(name));
        parts::placeTw(m, left, top, w, 315);
        return m;
    };

    // The member.
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 780, 13095, 1680);
    buildHeaderBoxes(frame1, {.number = {120, 1300, 1450, 1200, 180},
                              .date = {3400, 1300, 4750, 1300, 180},
                              .card = {120, 1300, 1450, 1200, 540},
                              .name = {3400, 1300, 4750, 5000, 540}});
    struct M {
        const char *caption, *name;
        int left, top, width;
    };
    // The order of these rows is the order of memberLabels_, which ShowReturnMember pairs by
    // position with its list of detail numbers. Reordering one without the other shows, say, the
    // section under Roll No.
    const M member[] = {{"Father Name", "Label2", 120, 900, 3300},
                        {"Regd. No.", "Label11", 6150, 900, 2000},
                        {"Class Name", "Label12", 120, 1260, 1700},
                        {"Section", "Label13", 3400, 1260, 1200},
                        {"Roll No.", "Label15", 6150, 1260, 1000}};
    for (const M &m : member) {
        caption(frame1, m.caption, m.left, m.top);
        // The value stands 1330 twips right of its caption: Section has its caption at 3400 and
        // its value at 4730.
        memberLabels_ << valueLabel(frame1, QString::fromLatin1(m.name), m.left + 1330, m.top, m.width);
    }
    auto *picture3 = new QFrame(frame1);
    picture3->setObjectName(QStringLiteral("Picture3"));
    picture3->setFrameShape(QFrame::Box);
    parts::placeTw(picture3, 11250, 150, 1700, 1450);
    auto *photoCaption = parts::label(picture3, QStringLiteral("Label16"), QStringLiteral("Student Photo"));
    photoCaption->setAlignment(Qt::AlignCenter);
    parts::placeTw(photoCaption, 30, 580, 1640, 285);
    image2_ = new QLabel(picture3);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setScaledContents(true);
    parts::placeTw(image2_, 30, 30, 1640, 1390);

    // The book being returned, its captions above its boxes.
    auto *frame6 = parts::frame(this, QStringLiteral("Frame6"), QString());
    parts::placeTw(frame6, 60, 2480, 13095, 800);
    struct E {
        const char *caption, *name;
        int left, width;
    };
    const E entry[] = {{"Book Name", "Text16", 120, 3800}, {"Issue Date", "MaskEdBox2", 4000, 1250},
                       {"Due Date", "MaskEdBox3", 5300, 1250},  {"Late Days", "Text5", 6600, 850},
                       {"Fine /Day", "Text8", 7500, 950},      {"Total Fine", "Text9", 8500, 1050},
                       {"Excused", "Text10", 9600, 950},       {"Net Fine", "Text11", 10600, 1100}};
    for (const E &e : entry) {
        caption(frame6, e.caption, e.left, 120, e.width);
        // The name decides the kind of box: names starting with Mask become date boxes, the others
        // plain entry boxes. A further date box would need its own test below, since any name but
        // MaskEdBox2 ends up in date3_.
        if (QLatin1String(e.name).startsWith(QLatin1String("Mask"))) {
            auto *m = date(frame6, e.name, e.left, 420, e.width);
            (QLatin1String(e.name) == QLatin1String("MaskEdBox2") ? date2_ : date3_) = m;
        } else {
            QLineEdit *b = box(frame6, e.name, e.left, 420, e.width);
            const QString n = QString::fromLatin1(e.name);
            // The chain ends in a plain else, so a new entry in the table without a test of its
            // own would overwrite text11_.
            if (n == QLatin1String("Text16"))
                text16_ = b;
            else if (n == QLatin1String("Text5"))
                text5_ = b;
            else if (n == QLatin1String("Text8"))
                text8_ = b;
            else if (n == QLatin1String("Text9"))
                text9_ = b;
            else if (n == QLatin1String("Text10"))
                text10_ = b;
            else
                text11_ = b;
        }
    }
    text16_->setToolTip(kListTip);
    text16_->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: rgb(255, 255, 0);"));
    command1_ = parts::button(frame6, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 11800, 405, 700, 345);

    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(frame3, 60, 3300, 13095, 1250);
    grid1_ = new ui::FlexGrid(frame3);
    grid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid1_, 60, 120, 12975, 1070);

    // The status line: item count and total fine of the lines, between the lines and the
    // payment band.
    auto *picture2 = new QWidget(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(picture2, 60, 4565, 12915, 330);
    const QString status = QStringLiteral("color: rgb(128, 0, 0); font-family: 'Courier New'; font-weight: bold;");
    auto *label9 = parts::label(picture2, QStringLiteral("Label9"), QStringLiteral("No. Of Items : "));
    label10_ = parts::label(picture2, QStringLiteral("Label10"), QStringLiteral("0"));
    auto *label5 = parts::label(picture2, QStringLiteral("Label5"), QStringLiteral("Total Fine Amount :  "));
    label4_ = parts::label(picture2, QStringLiteral("Label4"), QStringLiteral("0.00"));
    label4_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *l : {label9, label10_, label5, label4_})
        l->setStyleSheet(status);
    parts::placeTw(label9, 120, 0, 2200, 330);
    parts::placeTw(label10_, 2350, 0, 1000, 330);
    parts::placeTw(label5, 6500, 0, 3200, 330);
    parts::placeTw(label4_, 9700, 0, 1800, 330);

    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QString());
    parts::placeTw(frame5, 60, 4910, 13095, 600);
    caption(frame5, "Total Fine Amount", 120, 170, 1700);
    text13_ = box(frame5, "Text13", 1850, 170, 1200);
    caption(frame5, "Cash Discount", 3300, 170, 1350);
    text14_ = box(frame5, "Text14", 4700, 170, 1200);
    caption(frame5, "Net Payable", 6200, 170, 1200);
    text15_ = box(frame5, "Text15", 7450, 170, 1200);
    caption(frame5, "Paid Amount", 9000, 170, 1200);
    text19_ = box(frame5, "Text19", 10250, 170, 1200);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 5525, 13095, 560);
    caption(frame2, "Remarks", 120, 150);
    text17_ = box(frame2, "Text17", 1450, 150, 11500);
    parts::upperCaseTyping(text17_);
    masters::attachNarrationNoteKeys(text17_, QStringLiteral("FrmLibBookReturn"), QStringLiteral("Remarks"),
                                     QStringLiteral("BookReturn"));

    bookLabels_ = issueparts::bookDetailsFrame(this, 6100, 880, 220, 540, 285);

    buildButtonsAndList();

    for (QLineEdit *b : {text5_, text8_, text9_, text10_, text11_, text13_, text14_, text15_, text19_}) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }
    // These four hold results of the fine arithmetic or of the line totals, so they change through
    // code and not by typing.
    for (QLineEdit *b : {text9_, text11_, text13_, text15_})
        b->setReadOnly(true);

    // Of these, text6_ holds the product number, text7_ the admission number, text18_ the issue
    // number, text22_ the default fine per day and text24_ the issue line picked. They are line
    // edits so that their textChanged signals can drive the display.
    parts::hiddenBoxes(this, {{&text6_, "Text6"}, {&text7_, "Text7"}, {&text18_, "Text18"}, {&text21_, "Text21"},
                              {&text22_, "Text22"}, {&text23_, "Text23"}, {&text24_, "Text24"}});
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));
    // The settings are read once, while the screen is built. ShowReturnIssueDates later copies the
    // rate from text22_ for each book chosen.
    common::readOrNone([this](db::Connection &cnn) {
        text21_->setText(common::GetRaridiField(QStringLiteral("LibLatefineno"), cnn).toString());
        // The fine per day is an amount in paise.
        text22_->setText(
            Money::fromPaise(common::GetRaridiField(QStringLiteral("LiblatefineCharge"), cnn).toLongLong()).toString());
    });

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, date1_, text12_, text16_, date2_, date3_, text5_, text8_, text10_, command1_, text14_,
                      text19_, text17_, command2_, command3_, command4_, grid1_, command5_});
    keys_->setButtons({command5_, command4_}, text1_);
    // Rejecting must stay possible while a box holds something its validator would refuse.
    keys_->setCausesValidation(command4_, false);
    keys_->setLineOk(command1_, {text16_, date2_, date3_, text5_, text8_, text10_});

    attachNumberBox(text23_, text16_);
    // The test is negated because a validator returns true for what it accepts, here a date within
    // the financial year.
    keys_->setValidator(date1_, [this] { return !common::IsDateOutsideFinYear(date1_); });

    // The card: its number stays in the box, its student's admission number goes to Text7.
    card_ = issueparts::cardLookup(text12_, text7_, text16_, keys_);
    // textChanged also fires for changes made by code, so clearing text7_ in ShowBookReturn
    // refreshes the member's details as well.
    connect(text7_, &QLineEdit::textChanged, this, [this] { ShowReturnMember(); });

    // The book: one of the member's books not returned, from the list (that very issue
    // line) or typed (its oldest line not returned).
    ui::LookupBoxConfig bookCfg = issueparts::bookSearch();
    // The list is limited to the pending books of the member in text7_, so the card has to be
    // resolved before it can offer anything useful.
    bookCfg.openList = [this](QLineEdit *b, QWidget *next) {
        const picklists::PickResult r = picklists::ShowMultiColumnPickList(
            b, pendingPickListSql(qint64(db::val(text7_->text()))), next,
            QStringLiteral("NO,ISSUE NO,ISSUE DATE,BOOK TITLE,DUE DATE,LINE"), QStringLiteral("1,1200,1200,4500,1500,1"),
            QStringLiteral("1,1,1,1,1,1"), 3, 0);
        if (r.chosen() && r.row.size() >= 6) {
            // Keeping the line number matters when a member holds the same title from two issues:
            // the product number alone could not tell which loan is being closed.
            text24_->setText(r.row[5]);
            text18_->setText(r.row[1]);
            // Picking the same book from another issue leaves text6_ unchanged, so its textChanged
            // does not fire. The dates and late days are then refreshed by this direct call.
            if (text6_->text() == r.row[0])
                ShowReturnIssueDates();
        }
    };
    // The dates and late days are filled from the issue line, so the fine per day is the next box
    // that may need a change.
    bookCfg.focusAfterChoice = text8_;
    book_ = new ui::LookupBox(text16_, text6_, bookCfg, keys_);
    // Typing a title drops the line picked earlier, which would otherwise still point at another
    // loan. textEdited is used because it does not fire on setText, so filling the box from code
    // keeps text24_.
    connect(text16_, &QLineEdit::textEdited, this, [this] { text24_->clear(); });
    issueparts::clearCodeWithName(text16_, text6_);
    // A new product number brings up both the book's details and its loan; the second call also
    // starts the fine arithmetic by writing days and rate.
    connect(text6_, &QLineEdit::textChanged, this, [this] {
        ShowReturnBook();
        ShowReturnIssueDates();
    });
    // Escape leaves the line entry for the discount. With a title in the box it does so only if
    // the title resolves to a book.
    keys_->onKey(text16_, Qt::Key_Escape, [this] {
        if (text16_->text().trimmed().isEmpty() || book_->resolve())
            text14_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text14_, Qt::Key_Escape, [this] { text17_->setFocus(Qt::OtherFocusReason); });
    // With at least one line in the grid the next step is accepting the return; with none it is
    // rejecting it.
    keys_->onKey(text17_, Qt::Key_Escape,
                 [this] { (grid1_->Rows() > 1 ? command2_ : command4_)->setFocus(Qt::OtherFocusReason); });

    // The fine arithmetic follows every change; amounts show two decimals when left. A
    // typed box that holds no amount (or days no quantity) leaves what follows from it
    // blank.
    auto totalFine = [this] {
        // Both values must be readable, otherwise the total goes blank rather than keeping the
        // result of earlier input. AddBookReturnLine uses the same lateFine, so the grid shows the
        // figure seen here.
        const auto days = common::readQuantity(text5_->text());
        const auto rate = common::readAmount(text8_->text());
        text9_->setText(days && rate ? lateFine(*days, *rate).toString() : QString());
    };
    auto netFine = [this] {
        // A total of 10.00 with 3.00 excused gives 7.00. A blank total gives a blank net fine,
        // even if the excused amount is readable.
        const auto excused = common::readAmount(text10_->text());
        text11_->setText(excused && !text9_->text().isEmpty() ? (shown(text9_) - *excused).toString() : QString());
    };
    auto payable = [this] {
        // Works on the whole return: a fine total of 25.00 less a discount of 5.00 leaves 20.00
        // payable.
        const auto discount = common::readAmount(text14_->text());
        text15_->setText(discount ? (shown(text13_) - *discount).toString() : QString());
    };
    // The handlers form a chain: days or rate change text9_, whose own signal then updates
    // text11_. Totals of the return run separately, from text13_ and text14_ into text15_.
    connect(text5_, &QLineEdit::textChanged, this, totalFine);
    connect(text8_, &QLineEdit::textChanged, this, totalFine);
    connect(text9_, &QLineEdit::textChanged, this, netFine);
    connect(text10_, &QLineEdit::textChanged, this, netFine);
    connect(text13_, &QLineEdit::textChanged, this, payable);
    connect(text14_, &QLineEdit::textChanged, this, payable);
    const std::pair<QLineEdit *, const char *> amountBoxes[] = {
        {text8_, "Fine /Day"}, {text10_, "Excused"}, {text14_, "Cash Discount"}, {text19_, "Paid Amount"}};
    for (const auto &[b, caption] : amountBoxes) {
        // The box pointer and the caption are captured by value, since the table they come from is
        // gone once build returns. Unreadable text stays as typed, for the validator to deal with.
        connect(b, &QLineEdit::editingFinished, this, [b] {
            if (const auto m = common::readAmount(b->text()))
                b->setText(m->toString());
        });
        // What is no amount keeps the focus in its box as the librarian leaves it.
        keys_->setValidator(b, [b, caption] { return common::acceptAmountBox(b, QString::fromLatin1(caption)); });
    }
    // Late days are a quantity and not money, so they have their own check and are not rewritten
    // with decimals.
    keys_->setValidator(text5_, [this] { return common::acceptQuantityBox(text5_, QStringLiteral("Late Days")); });

    finishBuild();
}

void FrmLibBookReturn::clearLines()
{
    setReturnGrid();
}

void FrmLibBookReturn::setReturnGrid()
{
    // Signals of the grid are held back while it is rebuilt, so nothing reacts to a half-made
    // table.
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    // The second row is there while the heading row is made fixed; the last statement of this
    // method takes it away again.
    grid1_->setRows(2);
    grid1_->setCols(Cols);
    grid1_->setFixedCols(0);
    grid1_->setFixedRows(1);
    const char *headings[Cols] = {"Book Name",  "Issue Date", "Due Date", "Late Days", "Fine/Day", "Total Fine",
                                  "Execused",   "Net Fine",   "ISSUE NO", "PNO1",      "LINE"};
    // The last three columns are 1 twip wide and so practically invisible. They carry the issue
    // number, product number and issue line that RemoveBookReturnLine needs to put a line back.
    const int widths[Cols] = {4400, 1300, 1300, 1100, 1000, 1100, 1000, 1200, 1, 1, 1};
    for (int c = 0; c < Cols; ++c) {
        grid1_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid1_->setColWidth(c, widths[c]);
        grid1_->setColAlignment(c, 1);
        grid1_->setColAlignmentFixed(c, 1);
    }
    // An empty return is a grid with one row, the heading. The tests for Rows() == 1 and Rows() >
    // 1 in this class rest on that, as does the item count Rows() - 1.
    grid1_->setRows(1);
}

// The item count and the totals from the lines shown.
void FrmLibBookReturn::recountTotals()
{
    // Net fines of 7.00 and 3.50 give a count of 2 and a total of 10.50. An unreadable cell counts
    // as zero. Writing the total to text13_ also recalculates the net payable.
    Money total;
    for (int r = 1; r < grid1_->Rows(); ++r)
        total = total + Money::parseOrZero(grid1_->TextMatrix(r, NetCol));
    label10_->setText(QString::number(grid1_->Rows() - 1));
    label4_->setText(total.toString());
    text13_->setText(total.toString());
}

void FrmLibBookReturn::clearEntry()
{
    // Sources are cleared before results. Emptying text5_ and text8_ runs the handler that writes
    // text9_, so text9_ is cleared after them; once it is blank, netFine leaves text11_ blank too.
    // Clearing text6_ also reruns the book display.
    for (QLineEdit *b : {text16_, text18_, text24_, text6_, text5_, text8_, text9_, text10_, text11_})
        b->clear();
    date2_->setText(QString());
    date3_->setText(QString());
}

// Resets the header and lines first, then looks for a stored return under the number in text1_.
// Finding one or not decides the entry mode, and with it the right that adding a line asks for.
void FrmLibBookReturn::ShowBookReturn()
{
    // Today's date stands for a new return and is replaced below when the stored one has a date.
    date1_->setDate(QDate::currentDate());
    for (QLineEdit *b : {text12_, text2_, text7_})
        b->clear();
    setReturnGrid();
    std::optional<BookReturnRecord> stored;
    QString remarks;
    common::readOrNone([&](db::Connection &cnn) {
        // Text that is not a valid number skips the loading, and the screen is set up for a new
        // return.
        if (const auto n = masters::parseMasterCode(text1_->text())) {
            stored = loadBookReturn(cnn, *n);
            if (stored) {
                const QSignalBlocker quiet(grid1_);
                for (const QStringList &row : returnLinesShown(cnn, *n)) {
                    grid1_->setRows(grid1_->Rows() + 1);
                    // The double bound copies a row shorter than the grid without reading past its
                    // end.
                    for (int c = 0; c < Cols && c < row.size(); ++c)
                        grid1_->setTextMatrix(grid1_->Rows() - 1, c, row[c]);
                }
                remarks = cnn.scalar(QStringLiteral("SELECT Remarks FROM BookReturn WHERE Returnno = ?"), {*n}).toString();
            }
        }
    });
    // Adding, removing and saving pass this stamp on. Zero stands for a return not yet stored.
    shownStamp_ = stored ? stored->stamp : 0;
    if (stored) {
        if (!stored->returnDate.isNull())
            date1_->setDate(stored->returnDate.qdate());
        // A return stored without a card leaves the card box empty and skips the lookup.
        if (stored->cardNo > 0) {
            text12_->setText(QString::number(stored->cardNo));
            card_->resolve(); // the member shows at once
        }
        // Count and amounts come from the stored record here, not from adding up the lines as
        // recountTotals does.
        label10_->setText(QString::number(stored->books));
        label4_->setText(stored->fineAmount.toString());
        text13_->setText(stored->fineAmount.toString());
        text14_->setText(stored->discount.toString());
        // Must follow text13_ and text14_: setting those runs the payable handler, which writes
        // this box, and the stored figure is meant to have the last word.
        text15_->setText(stored->payable.toString());
        text19_->setText(stored->paid.toString());
        if (!remarks.isEmpty())
            text17_->setText(remarks);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    } else {
        label10_->setText(QStringLiteral("0"));
        label4_->setText(QStringLiteral("0.00"));
        // The same order holds when blanking: text15_ comes after the two boxes whose handler
        // fills it.
        for (QLineEdit *b : {text13_, text14_, text15_, text19_})
            b->clear();
        ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    }
    // Applied after either branch, once setEntryMode has dealt with command2_ for the new mode.
    users::ApplyRightsToFormControls(this);
}

void FrmLibBookReturn::ShowReturnMember()
{
    // father, registration number, class, section, roll number
    issueparts::showMember(qint64(db::val(text7_->text())), qint64(db::val(text12_->text())), text2_, memberLabels_,
                           {0, 8, 9, 10, 11}, image2_);
}

void FrmLibBookReturn::ShowReturnBook()
{
    issueparts::showBookDetail(qint64(db::val(text6_->text())), bookLabels_);
}

// Finds the loan for the member, issue line and product in the hidden boxes, then fills dates,
// days and rate from it. Old dates go first, so that a book without an open loan does not show
// those of the book before.
void FrmLibBookReturn::ShowReturnIssueDates()
{
    date2_->setText(QString());
    date3_->setText(QString());
    const qint64 pno1 = qint64(db::val(text6_->text()));
    if (pno1 <= 0)
        return;
    std::optional<ReturnCandidate> c =
        common::readOrNone(returnCandidate, qint64(db::val(text7_->text())), qint64(db::val(text24_->text())), pno1);
    if (!c)
        return;
    {
        // The issue number is a by-product of the lookup, so it is written without setting off
        // signals.
        const QSignalBlocker quiet(text18_);
        text18_->setText(QString::number(c->issueNo));
    }
    if (!c->issueDate.isNull())
        date2_->setDate(c->issueDate.qdate());
    if (!c->due.isNull()) {
        date3_->setDate(c->due.qdate());
        // Late days count from the due date to the return date in date1_; an unreadable return
        // date gives 0. A loan without a due date leaves the days box as it is.
        const auto returned = Date::tryParse(date1_->Text());
        text5_->setText(QString::number(returned ? lateDays(c->due, *returned) : 0));
    }
    // Starts each book at the rate from the settings, which may then be changed for this line.
    // Writing it also runs the total fine handler.
    text8_->setText(shown(text22_).toString());
}

// Always returns false. Callers here wrap it in void, so that message, focus and leaving the
// method fit in one statement.
bool FrmLibBookReturn::refuse(const QString &message, QWidget *focus)
{
    ui::Msg::information(message);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks the header, resolves card and book, reads the amounts, writes the line to the database
// and only then adds it to the grid. A refused or failed write therefore leaves the grid and the
// typed entry as they were.
void FrmLibBookReturn::AddBookReturnLine()
{
    // A line closes a loan at once: Entry for a new return, Modify for a stored one.
    const bool stored = mode_ == ui::EntryMode::Stored;
    if (!users::checkRight(QString::fromLatin1(kReturnMenuKey), stored ? users::Role::Modify : users::Role::Entry))
        return;
    if (text1_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Return No. ???"), text1_));
    if (text1_->text() == QLatin1String("0"))
        return void(refuse(QStringLiteral("Return No. Cannot Be Zero !!!"), text1_));
    if (date1_->isBlank())
        return void(refuse(QStringLiteral("Please Enter Return Date !!!"), date1_));
    if (text12_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Lib Card No. ???"), text12_));
    if (text16_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Book Name ???"), text16_));
    // Resolved again at this point because the hidden numbers, not the visible texts, are what
    // gets stored.
    if (!card_->resolve()) {
        text12_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!book_->resolve() || qint64(db::val(text6_->text())) <= 0) {
        text16_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A new number must still be held for this desktop before its first line is stored.
    if (mode_ == ui::EntryMode::New && grid1_->Rows() == 1) {
        // The condition covers the first line alone: mode_ is still New for the later lines, but
        // the grid then has more than one row. The refusal names who holds the number.
        QString holder;
        if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
            return void(refuse(common::reservationRefusal(QStringLiteral("Return No "), text1_->text().trimmed(), holder), text1_));
    }
    // The days and the amounts as typed: the first that is none is refused.
    QString why;
    const auto days = common::readQuantity(text5_->text(), &why);
    if (!days)
        return void(refuse(why, text5_));
    std::optional<Money> typed[3];
    QLineEdit *const amountBoxes[3] = {text8_, text10_, text14_};
    // The order rate, excused, discount is relied on below, where typed[0] to typed[2] are copied
    // into the entry. The discount belongs to the whole return but travels with the line.
    for (int i = 0; i < 3; ++i)
        if (!(typed[i] = common::readAmount(amountBoxes[i]->text(), &why)))
            return void(refuse(why, amountBoxes[i]));
    ReturnLineEntry e;
    e.returnNoText = text1_->text();
    e.returnDate = Date::parseOrNull(date1_->Text());
    e.cardNo = qint64(db::val(text12_->text()));
    // Set when the book was picked from the list; after typing a title text24_ is empty, and the
    // product number has to identify the loan.
    e.issueLineId = qint64(db::val(text24_->text()));
    e.pno1 = qint64(db::val(text6_->text()));
    e.lateDays = *days;
    e.ratePerDay = *typed[0];
    e.excused = *typed[1];
    e.cashDiscount = *typed[2];
    e.shownStamp = shownStamp_;
    ReturnOutcome out;
    const ui::ReadWatch watch;
    try {
        out = addBookReturnLine(common::Cnn(), e);
    } catch (const std::exception &err) {
        // An exception is turned into a Failed outcome, so both kinds of failure are reported in
        // one place.
        out.status = ReturnOutcome::Failed;
        out.message = QString::fromUtf8(err.what());
    }
    if (out.status == ReturnOutcome::Refused)
        return void(refuse(out.message, text16_));
    if (out.status == ReturnOutcome::Failed) {
        watch.tellFailure(QStringLiteral("Book Return Not Saved ???"),
                          QStringLiteral("Book Return Not Saved ???\r") + out.message);
        return;
    }
    shownStamp_ = out.stamp; // the return as this write left it
    // Worked out from the values that were sent to be stored, not read back from the text boxes.
    const Money fine = lateFine(e.lateDays, e.ratePerDay);
    {
        const QSignalBlocker quiet(grid1_);
        grid1_->setRows(grid1_->Rows() + 1);
        const int r = grid1_->Rows() - 1;
        // The cells follow the order of Col. The last one takes the line number from the outcome
        // rather than from text24_, which is empty for a typed title; removing the line later
        // depends on it.
        const QString cells[Cols] = {text16_->text(),
                                     date2_->isBlank() ? QString() : date2_->Text(),
                                     date3_->isBlank() ? QString() : date3_->Text(),
                                     QString::number(e.lateDays),
                                     e.ratePerDay.toString(),
                                     fine.toString(),
                                     e.excused.toString(),
                                     (fine - e.excused).toString(),
                                     text18_->text(),
                                     QString::number(e.pno1),
                                     QString::number(out.issueLineId)};
        for (int c = 0; c < Cols; ++c)
            grid1_->setTextMatrix(r, c, cells[c]);
    }
    recountTotals();
    clearEntry();
    text16_->setFocus(Qt::OtherFocusReason);
}

// Undoes an added line in the database, moves its values back to the entry boxes and then drops
// its row, so that it can be corrected and added again.
void FrmLibBookReturn::RemoveBookReturnLine()
{
    const int r = grid1_->Row();
    // Row 0 is the heading, so a line has to be selected between 1 and Rows() - 1.
    if (r < 1 || r >= grid1_->Rows())
        return;
    // Taking a line back reopens its loan: a change of the stored return.
    if (!users::checkRight(QString::fromLatin1(kReturnMenuKey), users::Role::Modify))
        return;
    const auto returnNo = masters::parseMasterCode(text1_->text());
    if (!returnNo)
        return;
    QString why;
    // The discount in the box is sent along with the removal, so it has to be readable before
    // anything is changed.
    const auto discount = common::readAmount(text14_->text(), &why);
    if (!discount)
        return void(refuse(why, text14_));
    const qint64 lineId = qint64(db::val(grid1_->TextMatrix(r, LineCol)));
    ReturnOutcome out;
    const ui::ReadWatch watch;
    try {
        out = removeBookReturnLine(common::Cnn(), *returnNo, lineId, *discount, shownStamp_);
    } catch (const std::exception &err) {
        out.status = ReturnOutcome::Failed;
        out.message = QString::fromUtf8(err.what());
    }
    if (out.status == ReturnOutcome::Failed) {
        watch.tellFailure(QStringLiteral("Book Return Not Saved ???"),
                          QStringLiteral("Book Return Not Saved ???\r") + out.message);
        return;
    }
    // A refusal without a message does not stop here: the row still moves to the entry boxes, and
    // shownStamp_ keeps its value.
    if (out.status == ReturnOutcome::Refused && !out.message.isEmpty())
        return void(refuse(out.message, text16_));
    if (out.status == ReturnOutcome::Done)
        shownStamp_ = out.stamp; // the return as this write left it
    // The line back in the entry boxes, its issue line open again.
    text24_->setText(QString::number(lineId));
    text18_->setText(grid1_->TextMatrix(r, IssueNoCol));
    text16_->setText(grid1_->TextMatrix(r, BookCol));
    text6_->setText(grid1_->TextMatrix(r, PnoCol));
    // Title and product number were set together from the row, so the lookup is told that they
    // already match.
    book_->markResolved();
    // These three follow text6_ on purpose. Its signal has just written freshly counted days and
    // the default rate, and the values of the removed line must replace them.
    text5_->setText(grid1_->TextMatrix(r, DaysCol));
    text8_->setText(grid1_->TextMatrix(r, RateCol));
    text10_->setText(grid1_->TextMatrix(r, ExcusedCol));
    {
        const QSignalBlocker quiet(grid1_);
        // With three rows, removing one leaves the heading and a line. With two, the line is the
        // last one, and cutting the grid to one row brings back its empty state.
        if (grid1_->Rows() > 2)
            grid1_->RemoveItem(r);
        else
            grid1_->setRows(1);
    }
    recountTotals();
    text16_->setFocus(Qt::OtherFocusReason);
}

// The lines are already in the database by now; this stores discount, paid amount and remarks. The
// check step fills n, discount and paid, which the save step dereferences, so save relies on check
// having passed.
void FrmLibBookReturn::SaveBookReturn()
{
    // Taken before the save, so that the store call and the closing step below work from the same
    // answer.
    const bool isNew = mode_ == ui::EntryMode::New;
    // The focus target is captured by value because the action outlives this call and runs when
    // the stop is handled.
    const auto stop = [](const QString &message, QWidget *focus) {
        return parts::SaveStop{message, parts::SaveStop::Icon::Information,
                               [focus] { focus->setFocus(Qt::OtherFocusReason); }};
    };
    std::optional<qint64> n;
    std::optional<Money> discount, paid;
    parts::runEntrySave({
        .menuKey = QString::fromLatin1(kReturnMenuKey),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            if (text1_->text().trimmed().isEmpty())
                return stop(QStringLiteral("Please Enter Return No. ???"), text1_);
            n = masters::parseMasterCode(text1_->text());
            // Covers any text that does not parse as a number, not just a zero.
            if (!n)
                return stop(QStringLiteral("Return No. Cannot Be Zero !!!"), text1_);
            if (date1_->isBlank())
                return stop(QStringLiteral("Please Enter Return Date !!!"), date1_);
            if (text12_->text().trimmed().isEmpty())
                return stop(QStringLiteral("Please Enter Lib Card No. ???"), text12_);
            QString why;
            discount = common::readAmount(text14_->text(), &why);
            if (!discount)
                return stop(why, text14_);
            paid = common::readAmount(text19_->text(), &why);
            if (!paid)
                return stop(why, text19_);
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            ReturnOutcome out;
            try {
                out = saveBookReturn(common::Cnn(), *n, *discount, *paid, isNew, text17_->text(), shownStamp_);
            } catch (const std::exception &err) {
                out.status = ReturnOutcome::Failed;
                out.message = QString::fromUtf8(err.what());
            }
            // The box to return to is chosen by the wording of the message: one that mentions Book
            // Name leads to the book, any other to the card. Rewording messages in saveBookReturn
            // can therefore change where the focus goes.
            if (out.status == ReturnOutcome::Refused)
                return stop(out.message, out.message.contains(QLatin1String("Book Name")) ? text16_ : text12_);
            if (out.status == ReturnOutcome::Failed)
                return parts::SaveStop{QStringLiteral("Book Return Not Saved ???\r") + out.message,
                                       parts::SaveStop::Icon::Error, {}};
            // Keeps the screen in step with what was just written, so a further change of this
            // return carries the new stamp.
            shownStamp_ = out.stamp;
            return std::nullopt;
        },
        .saved = [&] {
            // After a new return the next number is offered and entry goes on at the card. After a
            // change the focus returns to the number, to choose another return.
            if (isNew) {
                number_->offerNextNumber();
                text12_->setFocus(Qt::OtherFocusReason);
            } else {
                text1_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = QStringLiteral("Book Return Not Saved ???"),
    });
}

bool FrmLibBookReturn::printable() const
{
    // The heading is always there, so more than one row means at least one returned book to print.
    return grid1_->Rows() > 1;
}

} // namespace raridi::library
