/*
 * Builds the book form, as a menu screen with its list or as a smaller pop-up, and moves a book
 * between the boxes and the stored record. Author, publisher, supplier and category are shown by
 * name, but what is saved is the code in a hidden box beside each name, which a LookupBox keeps in
 * step. The recommended groups work the same way, with the code kept in the list item's user data.
 * showRecord fills the boxes and sets the entry mode, and save resolves the names again before it
 * builds the BookEntry, checks it and writes it.
 */
#include "library/FrmBookmaster.h"

#include "accounts/PartyLookup.h"
#include "common/NumberReservation.h"
#include "common/AmountEntry.h"
#include "common/ReadOrNone.h"
#include "masters/ScreenBuilders.h"
#include "masters/NarrationNoteKeys.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "library/ModAuthorPublisher.h"
#include "library/ModBookmaster.h"
#include "settings/LookupBoxData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace raridi::library {

namespace parts = masters::parts;
using masters::EntryField;
using masters::Refusal;

namespace {

const QString kListTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
// The list's columns: the pages and the price at the right.
const std::vector<masters::parts::ListColumn> kListColumns = {
    {"No.", 700},       {"Title", 4500},   {"ISBN", 1500},       {"Author", 3000},  {"Publisher", 3000},
    {"Category", 2000}, {"Edition", 1500}, {"Pages", 1000, 7},   {"Price", 1500, 7}};

// An author or publisher pop-up: the name it saved, or the box's text as it was.
std::function<QString(QLineEdit *)> popupAdd(const QString &kind)
{
    // The lambda is called long after popupAdd has returned, so it keeps its own copy of kind.
    // That text must equal the name the window was registered under.
    return [kind](QLineEdit *box) {
        ui::QuickAddRequest r;
        r.kind = kind;
        r.parent = box->window();
        const QString saved = ui::runQuickAddWindow(r);
        return saved.trimmed().isEmpty() ? box->text() : saved;
    };
}

// The name decides whether the code counts. With "12" in the code box and a blank name the result
// is 0, which showRecord later treats as nothing chosen; with a name typed it is 12.
qint64 codeOf(const QLineEdit *name, const QLineEdit *code)
{
    return name->text().trimmed().isEmpty() ? 0 : qint64(db::val(code->text()));
}

} // namespace

const masters::ListedMasterForm::Spec kBookSpec{
    "frmBookmaster1", "BookForm", "  Book Master", "Raridi Books Master", "Raridi Books Master", " Book ", nullptr,
    kBookMenuKey,     "Bookserialno", "Bookmaster", "Book Not Saved ???", "Book Not Deleted ???", false, false,
    "Serial No "};

// The base constructor receives the mode and the spec first, because build() reads mode_ and spec_
// to size the window and caption the frame.
BookForm::BookForm(Mode mode, QWidget *parent)
    : LibraryMasterForm(mode, kBookSpec, {60, 900, 10515, 4455, 3900, 4140}, parent)
{
    build();
}

void BookForm::build()
{
    const bool main = mode_ == MainMenu;
    const int width = main ? 13260 : 10620;
    // The menu screen: rows as close as the pop-up's, a thin button band and the list to
    // a little above the foot, so that it opens whole at 1366x768 under a title bar and
    // the school's name band.
    const int height = main ? 7455 : 5430;
    buildWindow(width, height);
    // The band's word boxes would share their names with this screen's boxes.
    int word = 0;
    for (QLineEdit *w : header_.band->findChildren<QLineEdit *>())
        w->setObjectName(QStringLiteral("HeaderWord%1").arg(++word));

    const int frameH = main ? 3900 : 3780;
    const int frame1W = main ? 6540 : 5760;
    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(spec_.frameCaption));
    parts::placeTw(frame1_, 60, 780, frame1W, frameH);
    const int left = 1400;
    // The 560 twips kept free at the right hold the add button. On the menu screen this gives 6540
    // - 1400 - 560 = 4580. The title has no such button and takes 420 more.
    const int boxW = frame1W - left - 560;
    const int step = 400;
    int top = 280;
    auto caption = [&](const char *text, int t) {
        parts::placeTw(parts::label(frame1_, QString(), QString::fromLatin1(text)), 120, t, 1250, 315);
    };
    // Places a caption and its box at `top`, then moves `top` down by 400, so the order of the
    // calls is the order on the screen. The number stands at 280, the title at 680 and the edition
    // at 3080. The pages and the price share the line at 3480 and are placed by hand, since row()
    // would give them a line each.
    auto row = [&](const char *text, const char *name, int w, int maxLen = 0) {
        caption(text, top);
        QLineEdit *box = parts::entryBox(frame1_, QString::fromLatin1(name), maxLen);
        parts::placeTw(box, left, top, w, 315);
        top += step;
        return box;
    };
    auto addButton = [&](const char *name, const char *tip, QLineEdit *box) {
        auto *b = parts::addButton(frame1_, QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        b->setFocusPolicy(Qt::NoFocus);
        // The button is set in pixels from where the box already stands, so the box must be placed
        // first. QRect::right() is the last pixel inside the box: a box from 100 that is 200 wide
        // gives 299, and the button starts at 303 with three pixels between them.
        const QRect g = box->geometry();
        b->setGeometry(g.right() + 4, g.top() - 1, g.height() + 4, g.height() + 2);
        return b;
    };
    text1_ = row("No.", "Text1", 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    text2_ = row("Title", "Text2", boxW + 420, 150);
    text3_ = row("ISBN No.", "Text3", 2500, 50);
    text16_ = row("Author", "Text16", boxW, 50);
    command5_ = addButton("Command5", "Click Here To Add New Author", text16_);
    text17_ = row("Publisher", "Text17", boxW, 50);
    command1_ = addButton("Command1", "Click Here To Add New Publisher", text17_);
    text18_ = row("Supplier", "Text18", boxW, 50);
    command6_ = addButton("Command6", "Click Here To Add New Supplier", text18_);
    text19_ = row("Category", "Text19", boxW, 50);
    command7_ = addButton("Command7", "Click Here To Add New Category", text19_);
    text4_ = row("Edition", "Text4", 2500, 50);
    caption("No. Of Pages", top);
    text5_ = parts::entryBox(frame1_, QStringLiteral("Text5"));
    parts::placeTw(text5_, left, top, 1000, 315);
    parts::placeTw(parts::label(frame1_, QString(), QStringLiteral("Price")), left + 1150, top, 600, 315);
    text6_ = parts::entryBox(frame1_, QStringLiteral("Text6"));
    openingBox_ = text6_;
    parts::placeTw(text6_, left + 1800, top, 1300, 315);
    // The key filter works on typing alone. The content is checked again later: the price by its
    // validator when the box is left, the pages by countOfBox in save().
    for (QLineEdit *b : {text5_, text6_}) {
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }
    for (QLineEdit *b : {text2_, text3_, text4_})
        parts::upperCaseTyping(b);
    // The edition box's saved notes (F2, Shift+F2 the editions stored, Insert keeps one).
    masters::attachNarrationNoteKeys(text4_, main ? QStringLiteral("frmBookmaster1") : QStringLiteral("frmBookmaster"),
                                     QStringLiteral("edition"), QStringLiteral("Bookmaster"));
    for (QLineEdit *b : {text16_, text17_, text18_, text19_}) {
        b->setToolTip(kListTip);
        b->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: rgb(255, 255, 0);"));
    }

    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Recomended For "));
    // Takes what the first frame leaves, less the margins: 13260 - 60 - 6540 - 120 = 6540 on the
    // menu screen and 10620 - 60 - 5760 - 120 = 4680 in the pop-up. A wider first frame narrows
    // this one by the same amount.
    const int frame3W = width - 60 - frame1W - 120;
    parts::placeTw(frame3, 60 + frame1W + 60, 780, frame3W, frameH);
    text20_ = parts::entryBox(frame3, QStringLiteral("Text20"), 50);
    text20_->setToolTip(kListTip);
    text20_->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: rgb(255, 255, 0);"));
    // Leaves room in the line for the add button (360) and Ok (660) with small gaps. On the menu
    // screen the box is 5160 wide, the add button starts at 5310 and Ok at 5700, ending at 6360,
    // inside the list's right edge at 6420.
    const int t20W = frame3W - 240 - 420 - 720;
    parts::placeTw(text20_, 120, 280, t20W, 315);
    command8_ = parts::addButton(frame3, QStringLiteral("Command8"));
    command8_->setFocusPolicy(Qt::NoFocus);
    command8_->setToolTip(QStringLiteral("Click Here To Add New Recomended"));
    parts::placeTw(command8_, 120 + t20W + 30, 265, 360, 345);
    command9_ = parts::button(frame3, QStringLiteral("Command9"), QStringLiteral("Ok"));
    parts::placeTw(command9_, 120 + t20W + 420, 265, 660, 345);
    list1_ = new QListWidget(frame3);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setStyleSheet(QStringLiteral("background: black; color: rgb(255, 255, 0);"));
    parts::placeTw(list1_, 120, 720, frame3W - 240, frameH - 840);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    const int buttonsTop = 780 + frameH + 60;
    const int buttonsH = main ? 540 : 780;
    parts::placeTw(frame2, 60, buttonsTop, width - 120, buttonsH);
    const int bw = 1635;
    // The last argument shares the width left by three buttons among four gaps: on the menu screen
    // (13140 - 4905) / 4 = 2058.
    const parts::EntryButtons buttons = parts::entryButtons(frame2, main ? 90 : 240, bw, (width - 120 - 3 * bw) / 4);
    command2_ = buttons.accept;
    command3_ = buttons.remove;
    command4_ = buttons.reject;

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    if (main) {
        // The list takes the height that remains under the buttons. They start at 4740 and are 540
        // high, so the list frame starts at 5340 and is 7455 - 5340 - 60 = 2055 high. The lowest
        // 420 of it are kept for the search text.
        const int listTop = buttonsTop + buttonsH + 60;
        const int listH = height - listTop - 60;
        parts::placeTw(frame10_, 60, listTop, width - 120, listH);
        parts::placeTw(grid_, 60, 120, width - 240, listH - 420);
        parts::placeTw(label2_, 60, listH - 280, width - 240, 240);
    } else {
        frame10_->hide();
    }

    // These boxes must exist before the lookups are made, since each lookup takes the pointer of
    // its code box at that moment. Text7, Text8, Text9, Text12 and Text13 carry the codes of
    // author, publisher, supplier, category and recommended group. Text11 carries the supplier
    // group's number.
    parts::hiddenBoxes(this, {{&text7_, "Text7"}, {&text8_, "Text8"}, {&text9_, "Text9"}, {&text12_, "Text12"},
                              {&text13_, "Text13"}, {&text11_, "Text11"}});
    common::readOrNone(
        [this](db::Connection &cnn) { text11_->setText(common::GetRaridiField(QStringLiteral("PurAccno"), cnn).toString()); });

    buildNumber(QStringLiteral("Text14"), QStringLiteral("Check2"));
    routeKeys({text1_, text2_, text3_, text16_, command5_, text17_, command1_, text18_, command6_, text19_, command7_,
               text4_, text5_, text6_, text20_, command8_, command9_, list1_, command2_, command3_, command4_},
              {command2_, command3_, command4_});
    // Esc on the number goes on to the "Recomended For" box.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (number_->leaveCheck())
            text20_->setFocus(Qt::OtherFocusReason);
    });
    for (QPushButton *b : {command5_, command1_, command6_, command7_, command8_})
        users::registerButtonRole(b, users::Role::QuickAdd);

    // The price: what is no amount keeps the focus as the clerk leaves it.
    keys_->setValidator(text6_, [this] { return common::acceptAmountBox(text6_, QStringLiteral("Price")); });
    keys_->onKey(text20_, Qt::Key_Escape, [this] { escapeFromRecommended(); });
    keys_->onKey(command9_, Qt::Key_Escape, [this] { text20_->setFocus(Qt::OtherFocusReason); });
    // Enter on Ok with no "Recomended For" typed goes on past the list, to Accept.
    keys_->setLineOk(command9_, {text20_}, command2_);
    keys_->onKey(list1_, Qt::Key_Return, [this] { RemoveRecommendedForEntry(); });

    // Ties a name box, its hidden code box and its add button into one LookupBox. `next` is handed
    // to the lookup's settings, and the calls below chain author, publisher, supplier, category
    // and recommended group in that order. The textChanged handler copies the `code` pointer
    // because it goes on running after build() has ended.
    auto lookup = [&](QLineEdit *box, QLineEdit *code, QPushButton *add, const settings::LookupSource &src,
                      QWidget *next, std::function<QString(QLineEdit *)> quickAdd) {
        auto cfg = settings::tableLookup(src, next);
        cfg.quickAdd = std::move(quickAdd);
        auto *lb = new ui::LookupBox(box, code, cfg, keys_, add);
        lb->setQuickAddTabStopWhenEmpty(true);
        // An emptied box names nothing: its code goes with it.
        connect(box, &QLineEdit::textChanged, this, [code](const QString &t) {
            if (t.trimmed().isEmpty())
                code->clear();
        });
        return lb;
    };
    author_ = lookup(text16_, text7_, command5_,
                     {QStringLiteral("Author"), QStringLiteral("Authorno"), QStringLiteral("Authorname"),
                      QStringLiteral("Select Authorname As B From Author order By Authorname"),
                      QStringLiteral("AUTHOR LIST")},
                     text17_, popupAdd(QStringLiteral("author")));
    publisher_ = lookup(text17_, text8_, command1_,
                        {QStringLiteral("Publisher"), QStringLiteral("Publisherno"), QStringLiteral("Publishername"),
                         QStringLiteral("Select Publishername As B From Publisher order By Publishername"),
                         QStringLiteral("PUBLISHER LIST")},
                        text18_, popupAdd(QStringLiteral("publisher")));
    // The supplier list offers the supplier group's accounts; a typed name resolves
    // against every account. The group number comes from the settings row as a number.
    const qint64 group = qint64(db::val(text11_->text()));
    supplier_ = lookup(text18_, text9_, command6_,
                       accounts::partySource(
                           QStringLiteral("Select Pname As B From Party Where Acctype = %1 order By Pname").arg(group),
                           QStringLiteral("SUPPLIER LIST")),
                       text19_, settings::ledgerQuickAdd());
    category_ = lookup(text19_, text12_, command7_,
                       {QStringLiteral("Category"), QStringLiteral("Categoryno"), QStringLiteral("Category"),
                        QStringLiteral("Select Category As B From Category order By Category"),
                        QStringLiteral("CATEGORY LIST")},
                       text20_,
                       settings::masterQuickAdd(QStringLiteral("Book Category"), QStringLiteral("Categoryno"),
                                                QStringLiteral("Category"), QStringLiteral("Category")));
    recommended_ = lookup(text20_, text13_, command8_,
                          {QStringLiteral("Recomended"), QStringLiteral("Recomendedno"), QStringLiteral("Recomended"),
                           QStringLiteral("Select Recomended As B From Recomended order By Recomended"),
                           QStringLiteral("RECOMENDED LIST")},
                          command9_,
                          settings::masterQuickAdd(QStringLiteral("Recomended For"), QStringLiteral("Recomendedno"),
                                                   QStringLiteral("Recomended"), QStringLiteral("Recomended")));

    // A book may be saved without its author, publisher, supplier or category.
    for (ui::LookupBox *lb : {author_, publisher_, supplier_, category_})
        lb->setOptional(true);

    connect(command9_, &QPushButton::clicked, this, &BookForm::AddRecommendedForEntry);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { RemoveRecommendedForEntry(); });
    connect(command2_, &QPushButton::clicked, this, &BookForm::save);

    finishBuild();
}

// Empties the form for the number in Text1, then fills it if that number names a stored book. Text
// that is no valid number skips the search and ends like an unknown one, with blank boxes in New
// mode.
void BookForm::showRecord()
{
    for (QLineEdit *b : {text16_, text17_, text18_, text19_, text20_})
        b->clear();
    list1_->clear();
    // Text11 is left out on purpose of this list: it holds the supplier group that build() read,
    // not a value of the book.
    for (QLineEdit *b : {text2_, text3_, text4_, text5_, text6_, text7_, text8_, text9_, text12_, text13_})
        b->clear();
    std::optional<BookRecord> book;
    const auto number = masters::parseMasterCode(text1_->text());
    common::readOrNone([&](db::Connection &cnn) {
        if (number)
            book = findBook(cnn, *number);
        showStamp(book ? std::optional<qint64>(book->stamp) : std::nullopt);
        if (book) {
            for (qint64 r : book->recommendedFor) {
                auto *item = new QListWidgetItem(
                    common::LookupFieldByCode(QStringLiteral("Recomended"), QStringLiteral("Recomendedno"), QString::number(r),
                                              QStringLiteral("Recomended"), cnn)
                        .toString(),
                    list1_);
                // The item shows the name, but save() reads this code, so an item added to the
                // list without it would be saved as 0.
                item->setData(Qt::UserRole, r);
            }
            text2_->setText(book->title);
            text3_->setText(book->isbn);
            struct Named {
                qint64 code;
                QLineEdit *codeBox, *nameBox;
                ui::LookupBox *lookup;
                const char *field, *key, *table;
            };
            // One line for each name the book carries: its code, the two boxes, the lookup, and
            // the field, key and table that give the name. A code of 0 leaves both boxes blank.
            // With authorNo 7, Text16 gets the name stored under Authorno 7 and Text7 gets "7".
            const Named named[] = {
                {book->authorNo, text7_, text16_, author_, "Authorname", "Authorno", "Author"},
                {book->publisherNo, text8_, text17_, publisher_, "Publishername", "Publisherno", "Publisher"},
                {book->supplier, text9_, text18_, supplier_, "Pname", "Pcode", "Party"},
                {book->category, text12_, text19_, category_, "Category", "Categoryno", "Category"},
            };
            for (const Named &n : named)
                if (n.code > 0) {
                    // The name goes in before the code because setText runs the textChanged
                    // handlers at once, and they may touch the code box. The lookup is marked
                    // resolved last, when name and code agree.
                    n.nameBox->setText(common::LookupFieldByCode(QString::fromLatin1(n.field), QString::fromLatin1(n.key),
                                                                 QString::number(n.code), QString::fromLatin1(n.table), cnn)
                                           .toString());
                    n.codeBox->setText(QString::number(n.code));
                    n.lookup->markResolved();
                }
            text4_->setText(book->edition);
            // Zero pages and a zero price are shown as blank boxes, so a stored 0 and a value
            // never entered look alike here.
            if (book->pages != 0)
                text5_->setText(QString::number(book->pages));
            if (!book->price.isZero())
                text6_->setText(book->price.toString());
        }
    });
    // With no item selected, the next group added goes to the top of the list, and Enter on the
    // list removes nothing until one is picked.
    list1_->setCurrentRow(-1);
    list1_->clearSelection();
    ui::setEntryMode(entryMode_, book ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
}

void BookForm::fillGrid()
{
    std::vector<QStringList> rows = common::listOrNone(listBooks);
    parts::fillList(grid_, label2_, kListColumns, rows);
}

// Moves the name in Text20 into the list with its code. The name must pass three checks in turn:
// it is not blank, it is not in the list already, and it resolves to a code above 0. A refused
// name stays in the box to be corrected.
void BookForm::AddRecommendedForEntry()
{
    const QString name = text20_->text().trimmed();
    if (name.isEmpty()) {
        ui::Msg::information(QStringLiteral("Please Enter Recomended For ???"));
        text20_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Names are compared without regard to case, so "class 10" is refused when "CLASS 10" is
    // listed. The comparison runs before the name is resolved and does not look at codes.
    for (int i = 0; i < list1_->count(); ++i)
        if (list1_->item(i)->text().compare(text20_->text(), Qt::CaseInsensitive) == 0) {
            ui::Msg::information(QStringLiteral("Duplicate Document Not Allowed ???"));
            keys_->lineRefusedAsDuplicate(text20_);
            return;
        }
    // Only a group the box resolved to is added, with its code.
    if (!recommended_->resolve() || qint64(db::val(text13_->text())) <= 0) {
        text20_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QListWidgetItem *selected =
        list1_->currentRow() >= 0 && list1_->currentItem()->isSelected() ? list1_->currentItem() : nullptr;
    // The new item goes directly below the selected one, or to the top when none is selected. With
    // row 2 selected it becomes row 3.
    const int at = selected ? list1_->row(selected) + 1 : 0;
    auto *item = new QListWidgetItem(text20_->text().trimmed());
    item->setData(Qt::UserRole, qint64(db::val(text13_->text())));
    list1_->insertItem(at, item);
    // The old selection is put back, so the next item is inserted at the same place: adding A and
    // then B below X gives X, B, A.
    if (selected) {
        list1_->setCurrentItem(selected);
    } else {
        list1_->setCurrentRow(-1);
        list1_->clearSelection();
    }
    {
        // Clearing the box would otherwise run the handler attached in build() and empty Text13.
        // The inner braces end the blocking before the clerk types again. The code left behind is
        // not added by itself, since Ok with a blank name stops at the first check.
        const QSignalBlocker keepCode(text20_); // the code box keeps its value
        text20_->clear();
    }
    text20_->setFocus(Qt::OtherFocusReason);
}

// Takes the selected group out of the list and puts it back into Text20 for editing, replacing
// what was typed there. The code from the item goes back to Text13, so the group can be added
// again as it was. Without a selected item nothing happens.
void BookForm::RemoveRecommendedForEntry()
{
    QListWidgetItem *item = list1_->currentItem();
    if (!item || !item->isSelected())
        return;
    text20_->setText(item->text());
    text13_->setText(QString::number(item->data(Qt::UserRole).toLongLong()));
    recommended_->markResolved();
    // takeItem() hands ownership to the caller, so the item is deleted here. Its text and code
    // must be read before this line.
    delete list1_->takeItem(list1_->row(item));
    list1_->setCurrentRow(-1);
    list1_->clearSelection();
    text20_->setFocus(Qt::OtherFocusReason);
}

// A typed name that does not resolve keeps the focus where it is. Otherwise the focus goes to
// Accept when a title is typed and to Reject when there is none. The name is not added to the list
// here, and save() takes its groups from the list alone.
void BookForm::escapeFromRecommended()
{
    if (!text20_->text().trimmed().isEmpty() && !recommended_->resolve())
        return;
    (text2_->text().trimmed().isEmpty() ? command4_ : command2_)->setFocus(Qt::OtherFocusReason);
}

// Checks what the form itself can judge, names and pages, before it builds the entry and asks the
// database. The entry mode is read once at the start, so the check and the write use the same
// answer.
void BookForm::save()
{
    const bool isNew = entryMode_ == ui::EntryMode::New;
    // A name that does not resolve is never saved under a stale code.
    for (auto [box, lookup] : {std::pair{text16_, author_}, std::pair{text17_, publisher_},
                               std::pair{text18_, supplier_}, std::pair{text19_, category_}})
        if (!box->text().trimmed().isEmpty() && !lookup->resolve()) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    // countOfBox judges the page count as typed. When it gives no count the save ends here, before
    // an entry is built.
    if (!common::countOfBox(text5_, QStringLiteral("No. Of Pages")))
        return;
    BookEntry e;
    e.numberText = text1_->text();
    e.title = text2_->text();
    e.isbn = text3_->text();
    e.edition = text4_->text();
    e.pages = text5_->text();
    e.price = text6_->text();
    // The four codes are read after the names were resolved above, so a blank name gives 0 and a
    // typed one gives the code its lookup settled on.
    e.authorNo = codeOf(text16_, text7_);
    e.publisherNo = codeOf(text17_, text8_);
    e.supplier = codeOf(text18_, text9_);
    e.category = codeOf(text19_, text12_);
    // Carries the stamp that showRecord kept, so saveBook can tell which state of the book the
    // clerk was looking at.
    e.stamp = stampShown();
    // The groups go into the entry from top to bottom of the list, as codes; the names shown are
    // not sent.
    for (int i = 0; i < list1_->count(); ++i)
        e.recommendedFor.push_back(list1_->item(i)->data(Qt::UserRole).toLongLong());
    // Both lambdas refer to the local entry and must run before save() returns. The first returns
    // a refusal or nothing; the second writes the book.
    runMasterSave(
        [&]() -> std::optional<Refusal> {
            if (auto refusal = checkBook(common::Cnn(), e, isNew))
                return refusal;
            // A new number must still be held for this desktop.
            if (isNew) {
                QString holder;
                // The hold is tried after checkBook has passed, and for a new book alone. If
                // another holder is named for number 41, the refusal names 41 and that holder and
                // points to the number box. A failed hold without a holder does not stop the save
                // here.
                if (!number_->holdTypedNumber(&holder) && !holder.isEmpty())
                    return Refusal{common::reservationRefusal(QStringLiteral("Serial No "), e.numberText.trimmed(), holder),
                                   EntryField::Code, true};
            }
            return std::nullopt;
        },
        [&] { return saveBook(common::Cnn(), e, isNew); });
}

// A stored book is shown again as it was saved.
masters::DeleteOutcome BookForm::deleteRecord()
{
    // The number is passed as typed, together with the stamp of the book last shown.
    return deleteBook(common::Cnn(), text1_->text(), shownStamp_);
}

// ---- the windows --------------------------------------------------------------------

} // namespace raridi::library
