#include "library/FrmLibBookIssue.h"

#include "common/NumberReservation.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "masters/NarrationNoteKeys.h"
#include "common/KeyFilters.h"
#include "common/StudentPhoto.h"
#include "library/IssueScreenParts.h"
#include "library/LibraryPrints.h"
#include "library/ModBookIssue.h"
#include "library/ModIssueScreens.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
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

enum LineColumn { BookCol = 0, QtyCol, DueCol, PnoCol, LineIdCol, ReturnedCol, LineCols };

const QString kListTip = issueparts::listTip();

using issueparts::valueLabel;

ui::MaskedDateEdit *dateBox(QWidget *parent, const char *name, int left, int top)
{
    auto *m = new ui::MaskedDateEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    parts::placeTw(m, left, top, 1400, 315);
    return m;
}


std::optional<masters::DeleteOutcome> removeIssue(db::Connection &cnn, const QString &numberText, qint64 shownStamp)
{
    return deleteBookIssue(cnn, numberText, shownStamp);
}

const IssueReturnKind kIssue{"Issue", kIssueMenuKey, 900, listBookIssues, printBookIssue, removeIssue, 1250, 315};

} // namespace

FrmLibBookIssue::FrmLibBookIssue(QWidget *parent) : IssueReturnScreen(kIssue, parent)
{
    build();
}

void FrmLibBookIssue::build()
{
    buildGround();

    // The issue header.
    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 780, 6915, 1360);
    buildHeaderBoxes(frame1, {.number = {120, 1250, 1400, 1200, 180},
                              .date = {3500, 1250, 4800, 1400, 180},
                              .card = {120, 1250, 1400, 1200, 580},
                              .name = {120, 1280, 1400, 5300, 980}});
    caption(frame1, "Valid UpTo", 3500, 580);
    date2_ = dateBox(frame1, "MaskEdBox2", 4800, 580);
    date2_->setReadOnly(true);
    date2_->setFocusPolicy(Qt::NoFocus);

    // The book being added; its quantity box stays below the frame's visible part.
    auto *frame6 = parts::frame(this, QStringLiteral("Frame6"), QString());
    parts::placeTw(frame6, 60, 2160, 6915, 640);
    caption(frame6, "Book Name", 120, 180);
    text9_ = parts::entryBox(frame6, QStringLiteral("Text9"));
    text9_->setToolTip(kListTip);
    text9_->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: rgb(255, 255, 0);"));
    parts::placeTw(text9_, 1400, 180, 2600, 315);
    caption(frame6, "Due Date", 4080, 180, 880);
    date3_ = dateBox(frame6, "MaskEdBox3", 5200, 180);
    date3_->setObjectName(QStringLiteral("MaskEdBox3"));
    parts::placeTw(date3_, 4980, 180, 1200, 315);
    command1_ = parts::button(frame6, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(command1_, 6240, 165, 600, 345);
    text5_ = parts::entryBox(frame6, QStringLiteral("Text5"));
    parts::placeTw(text5_, 1400, 1200, 600, 315);
    common::installKeyFilter(text5_, &common::FilterAmountKey);

    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(frame3, 60, 2820, 6915, 1280);
    grid1_ = new ui::FlexGrid(frame3);
    grid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid1_, 60, 120, 6795, 1100);

    // The card holder.
    auto *frame5 = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Student Personal Detail "));
    parts::placeTw(frame5, 7020, 780, 6135, 3320);
    const char *captions[] = {"Father Name", "Mother Name", "Address", "", "City", "State", "Pin Code",
                              "Phone", "Regd. No.", "Class Name", "Section", "Roll No."};
    const char *names[] = {"Label2", "Label4", "Label5", "Label6", "Label7", "Label8",
                           "Label9", "Label10", "Label11", "Label12", "Label13", "Label15"};
    for (int i = 0; i < 12; ++i) {
        caption(frame5, captions[i], 120, 220 + i * 250, 1200);
        memberLabels_ << valueLabel(frame5, QString::fromLatin1(names[i]), 1350, 220 + i * 250, i < 2 ? 4650 : 2900);
    }
    auto *photoCaption = parts::label(frame5, QStringLiteral("Label16"), QStringLiteral("Student Photo"));
    photoCaption->setAlignment(Qt::AlignCenter);
    parts::placeTw(photoCaption, 4350, 800, 1650, 285);
    auto *picture3 = new QFrame(frame5);
    picture3->setObjectName(QStringLiteral("Picture3"));
    picture3->setFrameShape(QFrame::Box);
    parts::placeTw(picture3, 4350, 1100, 1650, 2000);
    image2_ = new QLabel(picture3);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setScaledContents(true);
    parts::placeTw(image2_, 30, 30, 1590, 1940);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 4120, 13095, 520);
    caption(frame2, "Remarks", 120, 130);
    text17_ = parts::entryBox(frame2, QStringLiteral("Text17"));
    parts::placeTw(text17_, 1400, 130, 11550, 315);
    parts::upperCaseTyping(text17_);
    masters::attachNarrationNoteKeys(text17_, QStringLiteral("FrmLibBookIssue"), QStringLiteral("Remarks"),
                                     QStringLiteral("BookIssue"));

    bookLabels_ = issueparts::bookDetailsFrame(this, 4660, 880, 200, 520, 315);

    auto *frame9 = parts::frame(this, QStringLiteral("Frame9"), QStringLiteral(" Previous Pending Books "));
    parts::placeTw(frame9, 60, 5560, 13095, 1420);
    grid2_ = new ui::FlexGrid(frame9);
    grid2_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(grid2_, 60, 240, 12975, 1100);
    grid2_->setFocusPolicy(Qt::ClickFocus);

    buildButtonsAndList();

    parts::hiddenBoxes(this, {{&text6_, "Text6"}, {&text7_, "Text7"}, {&text8_, "Text8"}, {&text10_, "Text10"},
                              {&text11_, "Text11"}});
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, date1_, text12_, text9_, date3_, command1_, grid1_, text17_, command2_, command5_,
                      command3_, command4_, text5_});
    keys_->setButtons({command1_, command2_, command5_, command3_, command4_}, text1_);
    // (The expected return date follows the issue date by itself: the book makes the line.)
    keys_->setLineOk(command1_, {text9_}, text17_);
    keys_->setCausesValidation(command4_, false);

    attachNumberBox(text8_, text9_);

    // Dates: the due date follows the issue date (next day as it is typed, two days
    // once it is left); both stay within the financial year.
    connect(date1_, &QLineEdit::textChanged, this, [this] {
        if (auto d = Date::tryParse(date1_->Text()))
            date3_->setDate(d->qdate().addDays(1));
    });
    keys_->setValidator(date1_, [this] {
        if (common::IsDateOutsideFinYear(date1_))
            return false;
        if (auto d = Date::tryParse(date1_->Text()))
            date3_->setDate(d->qdate().addDays(2));
        return true;
    });
    keys_->setValidator(date3_, [this] { return !common::IsDateOutsideFinYear(date3_); });
    // The quantity: what is no quantity keeps the focus as the librarian leaves it.
    keys_->setValidator(text5_, [this] { return common::acceptQuantityBox(text5_, QStringLiteral("Quantity")); });

    // The card: its number stays in the box, its student's admission number goes to Text7.
    card_ = issueparts::cardLookup(text12_, text7_, text9_, keys_);
    connect(text7_, &QLineEdit::textChanged, this, [this] {
        ShowIssueMember();
        ShowBooksNotReturned();
    });

    // The book: by product number or title; the lots of the library stock to pick from.
    ui::LookupBoxConfig bookCfg = issueparts::bookSearch();
    bookCfg.openList = [](QLineEdit *box, QWidget *next) {
        picklists::ShowMultiColumnPickList(
            box, bookPickListSql(), next,
            QStringLiteral("NO,BOOK TITLE,M.R.P,NET RATE,TOTAL QTY,EDITION,PAGES,AUTHOR NAME,PUBLISHER NAME,"
                           "SUPPLIER NAME,BOOK CATEGORY"),
            QStringLiteral("1000,4500,1500,1500,1500,2000,1000,3000,3000,3000,2000"),
            QStringLiteral("1,1,7,7,7,1,7,1,1,1,1"), 1, 0);
    };
    bookCfg.focusAfterChoice = date3_;
    book_ = new ui::LookupBox(text9_, text6_, bookCfg, keys_);
    issueparts::clearCodeWithName(text9_, text6_);
    connect(text6_, &QLineEdit::textChanged, this, [this] { ShowIssueBook(); });
    keys_->onKey(text9_, Qt::Key_Escape, [this] {
        if (text9_->text().trimmed().isEmpty() || book_->resolve())
            text17_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text17_, Qt::Key_Escape,
                 [this] { (lineCount() > 0 ? command2_ : command4_)->setFocus(Qt::OtherFocusReason); });

    finishBuild();
}

void FrmLibBookIssue::clearLines()
{
    setLinesGrid();
    ShowBooksNotReturned();
}

void FrmLibBookIssue::setLinesGrid()
{
    const QSignalBlocker quiet(grid1_);
    grid1_->Clear();
    grid1_->setRows(2);
    grid1_->setCols(LineCols);
    grid1_->setFixedCols(0);
    grid1_->setFixedRows(1);
    const char *headings[LineCols] = {"BOOK NAME", "QTY", "DUEDATE", "PNO1", "LINEID", "RETURN"};
    const int widths[LineCols] = {4900, 1, 1300, 1, 1, 1};
    for (int c = 0; c < LineCols; ++c) {
        grid1_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid1_->setColWidth(c, widths[c]);
        grid1_->setColAlignment(c, 1);
    }
    grid1_->setRows(1);
}

void FrmLibBookIssue::appendLine(const QStringList &cells)
{
    const QSignalBlocker quiet(grid1_);
    grid1_->setRows(grid1_->Rows() + 1);
    const int r = grid1_->Rows() - 1;
    for (int c = 0; c < LineCols && c < cells.size(); ++c)
        grid1_->setTextMatrix(r, c, cells[c]);
}

int FrmLibBookIssue::lineCount() const
{
    return grid1_->Rows() - 1;
}

void FrmLibBookIssue::ShowBookIssue()
{
    date1_->setDate(QDate::currentDate());
    for (QLineEdit *b : {text12_, text2_, text7_, text10_, text11_})
        b->clear();
    text5_->setText(QStringLiteral("1"));
    setLinesGrid();
    std::optional<BookIssueRecord> issue;
    common::readOrNone([&](db::Connection &cnn) {
        if (const auto n = masters::parseMasterCode(text1_->text()))
            issue = loadBookIssue(cnn, *n);
    });
    shownStamp_ = issue ? issue->stamp : 0;
    if (issue) {
        for (const IssueLine &l : issue->lines)
            appendLine({l.title, QString::number(l.qty), l.due.toString(), QString::number(l.pno1),
                        QString::number(l.lineId), l.returned ? QStringLiteral("1") : QStringLiteral("0")});
        if (!issue->issueDate.isNull())
            date1_->setDate(issue->issueDate.qdate());
        if (issue->cardNo > 0) {
            text12_->setText(QString::number(issue->cardNo));
            card_->resolve(); // the card holder shows at once
        }
        if (!issue->remarks.isEmpty())
            text17_->setText(issue->remarks);
        ui::setEntryMode(mode_, ui::EntryMode::Stored, command2_);
    } else {
        ui::setEntryMode(mode_, ui::EntryMode::New, command2_);
    }
    users::ApplyRightsToFormControls(this);
}

void FrmLibBookIssue::ShowIssueMember()
{
    const auto m = issueparts::showMember(qint64(db::val(text7_->text())), qint64(db::val(text12_->text())), text2_,
                                          memberLabels_, {}, image2_);
    // The card's Valid UpTo, empty for no card (never the date of a card shown before).
    date2_->setDate(m && !m->validUpto.isNull() ? m->validUpto.qdate() : QDate());
}

void FrmLibBookIssue::ShowBooksNotReturned()
{
    const QSignalBlocker quiet(grid2_);
    grid2_->Clear();
    grid2_->setRows(2);
    grid2_->setCols(8);
    grid2_->setFixedRows(1);
    grid2_->setFixedCols(0);
    std::vector<QStringList> rows;
    const qint64 adm = qint64(db::val(text7_->text()));
    common::listOrNone([&](db::Connection &cnn) {
        if (adm > 0)
            rows = booksNotReturned(cnn, adm);
    });
    if (!rows.empty()) {
        grid2_->setRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 8 && c < rows[i].size(); ++c)
                grid2_->setTextMatrix(int(i) + 1, c, rows[i][c]);
    }
    const char *headings[] = {"Issue No.", "Issue Date", "Book Name", "Author", "Publisher", "Edition", "Pages",
                              "Price"};
    const int widths[] = {1000, 1200, 3500, 3000, 3000, 1500, 1000, 1500};
    for (int c = 0; c < 8; ++c) {
        grid2_->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        grid2_->setColWidth(c, widths[c]);
        grid2_->setColAlignment(c, 1);
        grid2_->setColAlignmentFixed(c, 1);
    }
}

void FrmLibBookIssue::ShowIssueBook()
{
    issueparts::showBookDetail(qint64(db::val(text6_->text())), bookLabels_);
}

bool FrmLibBookIssue::refuse(const QString &message, QWidget *focus)
{
    ui::Msg::information(message);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

void FrmLibBookIssue::AddBookIssueLine()
{
    if (text1_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Issue No. ???"), text1_));
    if (text1_->text() == QLatin1String("0"))
        return void(refuse(QStringLiteral("Issue No. Cannot Be Zero !!!"), text1_));
    if (date1_->isBlank())
        return void(refuse(QStringLiteral("Please Enter Issue Date !!!"), date1_));
    if (text12_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Lib Card No. ???"), text12_));
    if (text9_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Book Name ???"), text9_));
    if (text5_->text().isEmpty())
        return void(refuse(QStringLiteral("Please Enter Issue Qty ???"), text5_));
    if (date3_->isBlank())
        return void(refuse(QStringLiteral("Please Enter Expected Return Date !!!"), date3_));
    // A book named but not found is never added under a stale number.
    if (!book_->resolve() || qint64(db::val(text6_->text())) <= 0) {
        text9_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString why;
    const auto typedQty = common::readQuantity(text5_->text(), &why);
    if (!typedQty)
        return void(refuse(why, text5_));
    const qint64 pno1 = qint64(db::val(text6_->text()));
    const double qty = *typedQty;
    // The copies: this issue's unreturned lines of the title count with the new one.
    double wanted = qty;
    for (int r = 1; r < grid1_->Rows(); ++r)
        if (qint64(db::val(grid1_->TextMatrix(r, PnoCol))) == pno1 && grid1_->TextMatrix(r, ReturnedCol) != QLatin1String("1"))
            wanted += common::shownQuantity(grid1_->TextMatrix(r, QtyCol));
    try {
        const qint64 issueNo = masters::parseMasterCode(text1_->text()).value_or(0);
        if (auto msg = availabilityRefusal(common::Cnn(), pno1, text9_->text(), wanted, issueNo))
            return void(refuse(*msg, text9_));
    } catch (const std::exception &) {
    }
    // A line taken out keeps its stored number when it comes back with the same book.
    const bool sameLine = qint64(db::val(text11_->text())) == pno1;
    appendLine({text9_->text(), QString::number(qty), date3_->Text(), QString::number(pno1),
                sameLine ? text10_->text() : QString(), QStringLiteral("0")});
    text10_->clear();
    text11_->clear();
    text9_->clear();
    text6_->clear();
    text5_->setText(QStringLiteral("1"));
    text9_->setFocus(Qt::OtherFocusReason);
}

void FrmLibBookIssue::RemoveBookIssueLine()
{
    const int r = grid1_->Row();
    if (r < 1 || r >= grid1_->Rows())
        return;
    text6_->setText(grid1_->TextMatrix(r, PnoCol));
    text9_->setText(grid1_->TextMatrix(r, BookCol));
    book_->markResolved();
    text5_->setText(grid1_->TextMatrix(r, QtyCol));
    date3_->setText(grid1_->TextMatrix(r, DueCol));
    text10_->setText(grid1_->TextMatrix(r, LineIdCol));
    text11_->setText(grid1_->TextMatrix(r, PnoCol));
    {
        const QSignalBlocker quiet(grid1_);
        if (grid1_->Rows() > 2)
            grid1_->RemoveItem(r);
        else
            grid1_->setRows(1);
    }
    text9_->setFocus(Qt::OtherFocusReason);
}

void FrmLibBookIssue::focusRefusal(int field)
{
    switch (IssueField(field)) {
    case IssueField::Number: text1_->setFocus(Qt::OtherFocusReason); break;
    case IssueField::Date: date1_->setFocus(Qt::OtherFocusReason); break;
    case IssueField::Card: text12_->setFocus(Qt::OtherFocusReason); break;
    case IssueField::Lines: text9_->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void FrmLibBookIssue::SaveBookIssue()
{
    const bool isNew = mode_ == ui::EntryMode::New;
    IssueEntry e;
    e.numberText = text1_->text();
    e.issueDate = date1_->Text();
    e.cardText = text12_->text();
    e.remarks = text17_->text();
    e.stamp = shownStamp_;
    for (int r = 1; r < grid1_->Rows(); ++r) {
        IssueLine l;
        l.title = grid1_->TextMatrix(r, BookCol);
        l.qty = common::shownQuantity(grid1_->TextMatrix(r, QtyCol));
        l.due = Date::parseOrNull(grid1_->TextMatrix(r, DueCol));
        l.pno1 = qint64(db::val(grid1_->TextMatrix(r, PnoCol)));
        l.lineId = qint64(db::val(grid1_->TextMatrix(r, LineIdCol)));
        e.lines.push_back(l);
    }
    db::Connection &cnn = common::Cnn();
    const auto refusal = [this](const QString &message, int focus) {
        return parts::SaveStop{message, parts::SaveStop::Icon::Information, [this, focus] { focusRefusal(focus); }};
    };
    parts::runEntrySave({
        .menuKey = QString::fromLatin1(kIssueMenuKey),
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            try {
                if (auto r = checkBookIssue(cnn, e, isNew))
                    return refusal(r->message, int(r->focus));
            } catch (const std::exception &) {
            }
            if (isNew) {
                QString holder;
                if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
                    return parts::SaveStop{
                        common::reservationRefusal(QStringLiteral("Issue No "), e.numberText.trimmed(), holder),
                        parts::SaveStop::Icon::Information, [this] { text1_->setFocus(Qt::OtherFocusReason); }};
            }
            return std::nullopt;
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            const IssueSaveOutcome out = saveBookIssue(cnn, e, isNew);
            if (out.status == IssueSaveOutcome::Refused)
                return refusal(out.refusal.message, int(out.refusal.focus));
            if (out.status == IssueSaveOutcome::Failed)
                return parts::SaveStop{QStringLiteral("Book Issue Not Saved ???\r") + out.error,
                                       parts::SaveStop::Icon::Error, {}};
            return std::nullopt;
        },
        .saved = [&] {
            if (isNew) {
                number_->offerNextNumber();
                text12_->setFocus(Qt::OtherFocusReason);
            } else {
                ShowBookIssue(); // the lines with their stored numbers
                text1_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = QStringLiteral("Book Issue Not Saved ???"),
    });
}

bool FrmLibBookIssue::printable() const
{
    return mode_ == ui::EntryMode::Stored;
}

} // namespace raridi::library
