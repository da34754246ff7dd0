/*
 * Builds one window in two forms, a class's syllabus or a class's book list, with kind_ choosing
 * the tables, boxes, headings and wording. The number box leads: its onShow callback runs
 * showList, which reads the stored list into the boxes and the grid and sets mode_ and
 * shownStamp_. Lines pass from the line boxes into the grid through addLine and back through
 * takeBackLine, and entry() gathers boxes and grid into the record that the checks and the save
 * receive. Widgets are found by name in controls_, so the names used in the constructor, box() and
 * the key chain have to agree.
 */
#include "exams/FrmClassLists.h"

#include "common/ReadOrNone.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "exams/ClassListPrint.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"
#include "masters/ScreenBuilders.h"
#include "masters/MasterWindowParts.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// The masters of the syllabus and book lists' boxes (the book box has its own list).
constexpr NamedMaster kSyllabusTitle{"SyllabusTitle", "Sno", "Sname",
                                     "Select Sname As B From SyllabusTitle order By Sname", "SYLLABUS-TITLE LIST", "", ""};
constexpr NamedMaster kSyllabusMonth{"SyllabusMonth", "Sno", "Sname",
                                     "Select Sname As B From SyllabusMonth order By Sname", "MONTH/PERIOD LIST", "", ""};
// The list query and its caption are empty because lookup() gives this master openBookList
// instead; the table and field names still serve to find a typed title.
constexpr NamedMaster kBook{"Bookmaster", "Bookserialno", "Title", "", "", "", ""};
// Sets the box's own background and yellow text through the palette, so it can be used on any
// widget that paints itself from Base and Text.
void colour(QWidget *w, const QColor &back)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, QColor(255, 255, 0));
    w->setPalette(p);
}

// Shows the message and leaves the focus alone; addLine moves it afterwards, since where it goes
// depends on whether the line was a duplicate.
void sayRefusal(const ExamRefusal &r)
{
    if (r.information)
        ui::Msg::information(r.message);
    else
        ui::Msg::warning(r.message);
}
} // namespace

// The steps depend on each other: the boxes enter controls_ and lookups_ first, then the number
// box and the key router are built over them, and the first number is offered last, when
// everything showList touches exists.
FrmClassList::FrmClassList(ClassListKind kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
    const bool books = kind == ClassListKind::Books;
    parts::steelBlueForm(this, books ? QStringLiteral("FrmClassBooks") : QStringLiteral("FrmClassSyllabus"), QString(),
                         13260, 7560);
    parts::Header header = parts::buildHeader(this, 13260);
    parts::setHeaderTitle(header, QStringLiteral("Classes Syllabus Creation"));
    setHeaderBanners(header, "Class", "Syllabus", false);

    // The book lists' tree on the left.
    const int x0 = books ? 3480 : 60;
    // All the parts right of the tree are placed from x0 and width, in twips. For books width is
    // 13200 - 3480 = 9720, for a syllabus 13200 - 60 = 13140, so a change to x0 moves and resizes
    // them together.
    const int width = 13200 - x0;
    if (books) {
        tree_ = new QTreeWidget(this);
        tree_->setObjectName(QStringLiteral("TreeView1"));
        tree_->setHeaderHidden(true);
        parts::placeTw(tree_, 60, 840, 3360, 6600);
        controls_.insert(tree_->objectName(), tree_);
    }

    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entry, x0, 840, width, 1035);
    auto label = [entry](const QString &caption, int left, int y, int w) {
        parts::placeTw(parts::label(entry, QStringLiteral("Label14"), caption), left, y + 30, w, 285);
    };
    label(books ? QStringLiteral("SERIAL NO") : QStringLiteral("S. NO"), 120, 180, 1100);
    number_ = parts::entryBox(entry, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(number_, &common::FilterAmountKey);
    colour(number_, QColor(0, 0, 0));
    parts::placeTw(number_, 1260, 180, 1100, 315);
    controls_.insert(number_->objectName(), number_);
    label(QStringLiteral("CLASS  "), 2500, 180, 800);
    // The class look-up is created before the others and so stands first in lookups_; the list of
    // focus targets further down is matched to lookups_ by position.
    QLineEdit *cls = lookup(entry, QStringLiteral("Text18"), QStringLiteral("Text5"), QStringLiteral("Command5"),
                            masterlist::kClass);
    parts::placeTw(cls, 3300, 180, 2800, 315);
    parts::placeTw(controls_.value(QStringLiteral("Command5")), 6130, 180, 375, 315);
    if (!books) {
        label(QStringLiteral("TITLE"), 6650, 180, 700);
        QLineEdit *title = lookup(entry, QStringLiteral("Text9"), QStringLiteral("Text13"), QStringLiteral("Command6"),
                                  kSyllabusTitle);
        parts::placeTw(title, 7400, 180, width - 8000, 315);
        parts::placeTw(controls_.value(QStringLiteral("Command6")), width - 560, 180, 375, 315);
    }
    // The line being entered.
    label(books ? QStringLiteral("BOOK NAME") : QStringLiteral("MONTH/PERIOD"), 120, 600, 1300);
    // Text9, Text13 and Command6 change meaning with the kind. In a book list they are the line's
    // book, its code and its "+"; in a syllabus they are the title in the heading, and the line
    // uses Text10, Text11 and Command8. Code that reads them by name has to look at kind_ first.
    if (books) {
        lineBox_ = lookup(entry, QStringLiteral("Text9"), QStringLiteral("Text13"), QStringLiteral("Command6"),
                          kBook);
        ui::LookupBox::of(lineBox_)->setFocusAfterChoice(nullptr);
    } else {
        lineBox_ = lookup(entry, QStringLiteral("Text10"), QStringLiteral("Text11"), QStringLiteral("Command8"),
                          kSyllabusMonth);
    }
    parts::placeTw(lineBox_, 1420, 600, books ? 5200 : 2600, 315);
    QWidget *linePlus = controls_.value(books ? QStringLiteral("Command6") : QStringLiteral("Command8"));
    parts::placeTw(linePlus, books ? 6650 : 4050, 600, 375, 315);
    label(books ? QStringLiteral("PRICE") : QStringLiteral("SYLLABUS DETAIL"), books ? 7150 : 4550, 600,
          books ? 700 : 1700);
    QLineEdit *value = parts::entryBox(entry, QStringLiteral("Text6"));
    colour(value, QColor(0, 0, 0));
    if (books) {
        value->setAlignment(Qt::AlignRight);
        common::installKeyFilter(value, &common::FilterAmountKey);
        parts::placeTw(value, 7800, 600, 1000, 315);
    } else {
        parts::upperCaseTyping(value);
        parts::placeTw(value, 6300, 600, width - 7300, 315);
    }
    controls_.insert(value->objectName(), value);
    ok_ = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok_, width - 860, 560, 720, 375);
    controls_.insert(ok_->objectName(), ok_);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, x0, 1935, width, 4020);
    grid_->setFocusPolicy(Qt::StrongFocus);
    controls_.insert(grid_->objectName(), grid_);
    parts::paintCurrentCellOnEnter(grid_);
    auto *counters = new QWidget(this);
    parts::placeTw(counters, x0, 6000, width, 300);
    parts::placeTw(parts::label(counters, QStringLiteral("Label9"),
                                books ? QStringLiteral("No. Of Books : ") : QStringLiteral("No. Of Items : ")),
                   0, 0, 1600, 285);
    items_ = parts::label(counters, QStringLiteral("Label10"), QStringLiteral("0"));
    parts::placeTw(items_, 1650, 0, 800, 285);
    if (books) {
        parts::placeTw(parts::label(counters, QStringLiteral("Label20"), QStringLiteral("Price Total :")), 5000, 0,
                       1500, 285);
        total_ = parts::label(counters, QStringLiteral("Label21"), QStringLiteral("0.00"));
        parts::placeTw(total_, 6550, 0, 1500, 285);
    }
    auto *remarksRow = new QWidget(this);
    parts::placeTw(remarksRow, x0, 6340, width, 330);
    parts::placeTw(parts::label(remarksRow, QStringLiteral("Label14"), QStringLiteral("REMARKS")), 0, 30, 1100, 285);
    QLineEdit *remarks = parts::entryBox(remarksRow, QStringLiteral("Text2"), 80);
    colour(remarks, QColor(0, 0, 0));
    parts::placeTw(remarks, 1200, 0, width - 1300, 315);
    controls_.insert(remarks->objectName(), remarks);
    masters::attachNarrationNoteKeys(remarks, objectName(), QStringLiteral("remarks"),
                                     books ? QStringLiteral("ClassBook") : QStringLiteral("Classsyllabus"));

    auto *buttons = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(buttons, x0, 6780, width, 660);
    buttons_.accept = parts::button(buttons, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    print_ = parts::button(buttons, QStringLiteral("Command7"), QStringLiteral("&Print Preview"));
    buttons_.remove = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    // The four buttons are spread with equal gaps, five in all counting both ends. For books the
    // gap is (9720 - 6780) / 5 = 588, so the first button stands at 588 and the second at 588 +
    // 1695 + 588 = 2871.
    int x = (width - 4 * 1695) / 5;
    for (QPushButton *b : {buttons_.accept, print_, buttons_.remove, buttons_.reject}) {
        parts::placeTw(b, x, 180, 1695, 375);
        controls_.insert(b->objectName(), b);
        x += 1695 + (width - 4 * 1695) / 5;
    }
    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    users::registerButtonRole(print_, users::Role::Print);
    // A book list has no Command8, so the look-up by name can give null and is tested before a
    // role is registered.
    for (const char *plus : {"Command5", "Command6", "Command8"})
        if (QWidget *b = controls_.value(QString::fromLatin1(plus)))
            users::registerButtonRole(b, users::Role::QuickAdd);

    // Only a book list gets the F2 list. In a syllabus list_.grid stays null, and both listAll and
    // eventFilter test for that.
    if (books) {
        list_ = hiddenListFrame(this, {6480, 960, 6675, 6480, 5945, 6185});
        list_.grid->installEventFilter(this);
        controls_.insert(list_.grid->objectName(), list_.grid);
    }

    QLineEdit *reserved = parts::hiddenBox(this, QStringLiteral("Text8"));
    QCheckBox *typed = parts::hiddenCheck(this, QStringLiteral("Check2"));
    // The table and key field given here, and the prefix below, are repeated in the HeldNumber
    // that save() builds. Both must name the same number, or the check before saving would look at
    // a different one than the box holds.
    numberBox_ = new parts::RecordNumberBox(this, number_, reserved, typed, QStringLiteral("Sno"),
                                            books ? QStringLiteral("ClassBook") : QStringLiteral("Classsyllabus"));
    numberBox_->heldPrefix = QStringLiteral("Serial No ");
    // Whenever the number box asks for its record to be shown, the whole window is refilled from
    // the data file, so lines typed but not saved are replaced.
    numberBox_->onShow = [this] { showList(); };
    numberBox_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    // The order in which Enter walks through the window. Each name must already be in controls_
    // for this kind, because a missing one would put a null widget among the fields.
    QStringList order = books ? QStringList{"Text1", "Text18", "Command5", "Text9", "Command6", "Text6", "Command1",
                                            "MSHFlexGrid1", "Text2", "Command2", "Command7", "Command3", "Command4"}
                              : QStringList{"Text1", "Text18", "Command5", "Text9", "Command6", "Text10", "Command8",
                                            "Text6", "Command1", "MSHFlexGrid1", "Text2", "Command2", "Command7",
                                            "Command3", "Command4"};
    QList<QWidget *> fields;
    for (const QString &n : order)
        fields << controls_.value(n);
    keys_->setFields(fields);
    // The grid keeps Enter for itself, since there it takes the current line back into the boxes
    // instead of moving on.
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setNavigation(number_, ui::KeyRouter::EnterMoves);
    keys_->setButtons({buttons_.accept, print_, buttons_.remove, buttons_.reject}, number_);
    // Reject skips the validators, so the operator can leave the window even while the number or a
    // look-up box holds something that would be refused.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    for (QLineEdit *b : lookups_) {
        auto *lb = ui::LookupBox::of(b);
        keys_->setValidator(b, [lb] { return lb->resolve(); });
        // Enter on a look-up box opens its list when the box is blank or its text is not found,
        // and moves on when the name resolves. The blank test comes first, so a blank box opens
        // the list without being looked up.
        keys_->onKey(b, Qt::Key_Return, [this, lb, b] {
            if (b->text().trimmed().isEmpty() || !lb->resolve()) {
                lb->openList();
                return;
            }
            keys_->focusNext(b);
        });
    }
    // Entry i is where the focus goes after a choice in lookups_[i]. For a syllabus that is class
    // to title, title to month, month to detail; for books it is class to book, book to price. A
    // look-up added in the constructor needs its place here too, at the same position.
    const QStringList after = books ? QStringList{"Text9", "Text6"} : QStringList{"Text9", "Text10", "Text6"};
    for (int i = 0; i < lookups_.size(); ++i)
        ui::LookupBox::of(lookups_[i])->setFocusAfterChoice(controls_.value(after[i]));
    // Esc leaves the number box forwards, past the class, and does so only when the number passes
    // the same check as an ordinary exit.
    keys_->onKey(number_, Qt::Key_Escape, [this] {
        if (numberBox_->leaveCheck())
            box("Text9")->setFocus(Qt::OtherFocusReason);
    });
    if (books)
        keys_->onKey(number_, Qt::Key_F2, [this] { listAll(); });
    keys_->onKey(ok_, Qt::Key_Return, [this] { addLine(); });
    keys_->onKey(ok_, Qt::Key_Escape, [this] { box("Text9")->setFocus(Qt::OtherFocusReason); });
    // Enter on Ok with the line blank goes on past the list, to the remarks.
    keys_->setLineOk(ok_, {lineBox_, box("Text6")}, box("Text2"));
    grid_->installEventFilter(this);
    lineBox_->installEventFilter(this);
    connect(grid_, &ui::FlexGrid::DblClick, this, [this] { takeBackLine(); });
    connect(ok_, &QPushButton::clicked, this, &FrmClassList::addLine);
    connect(buttons_.accept, &QPushButton::clicked, this, &FrmClassList::save);
    connect(buttons_.remove, &QPushButton::clicked, this, &FrmClassList::deleteClicked);
    // The preview is given the number alone, not the boxes or the grid, so lines not yet saved are
    // not handed to it.
    connect(print_, &QPushButton::clicked, this, [this] {
        if (users::checkRight(menuKey(), users::Role::Print))
            previewClassList(kind_, number_->text());
    });
    connect(buttons_.reject, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject")))
            ui::ScreenRegistry::closeScreen(this);
    });
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    fillTree();
    numberBox_->offerNextNumber();
    // With no number to offer, the window still needs its headings, zero counters and entry mode,
    // so showList is run here directly.
    if (number_->text().isEmpty())
        showList();
}

QString FrmClassList::menuKey() const
{
    return QString::fromLatin1(kind_ == ClassListKind::Books ? kBookListMenuKey : kSyllabusMenuKey);
}

// Builds a name box, its hidden code box, its "+" and the look-up that ties them together, then
// adds the name box to lookups_. The order of the calls therefore fixes the order of lookups_,
// which the focus targets rely on. The table name decides the two special cases: the tooltip for
// classes and the separate list for books.
QLineEdit *FrmClassList::lookup(QWidget *frame, const QString &name, const QString &code, const QString &plusName,
                                const NamedMaster &master)
{
    const LookupPair boxes = lookupBoxes(this, frame, name, code, controls_, LookupLook::YellowOnPurple);
    QLineEdit *b = boxes.name;
    const QLatin1String table(master.table);
    plusBeside(frame, plusName,
               table == QLatin1String("Class") ? QStringLiteral("Click Here To Add New Class") : QString(), b,
               controls_, [this, plusName] { plusClicked(plusName); });
    ui::LookupBoxConfig cfg = masterLookupConfig(master);
    if (table == QLatin1String("Bookmaster"))
        cfg.openList = [this](QLineEdit *bx, QWidget *next) { openBookList(bx, next); };
    new ui::LookupBox(b, boxes.code, cfg, nullptr, nullptr);
    lookups_ << b;
    return b;
}

// The left joins keep a book in the list even when its author, publisher or category has no row.
// Headings, widths and alignments are matched to the query by position, nine of each, so a column
// added to one must be added to all. The price is divided by 100: 12550 is listed as 125.5.
void FrmClassList::openBookList(QLineEdit *bx, QWidget *)
{
    picklists::ShowMultiColumnPickList(
        bx,
        QStringLiteral("SELECT b.Bookserialno, b.Title, b.Isbnno, a.Authorname, p.Publishername, c.Category, "
                       "b.edition, b.Noofpages, b.price / 100.0 FROM ((Bookmaster b LEFT JOIN [Author] a ON b.Authorno = "
                       "a.Authorno) LEFT JOIN [Publisher] p ON b.Publisherno = p.Publisherno) "
                       "LEFT JOIN [Category] c ON b.Category = c.Categoryno ORDER BY b.Title"),
        box("Text6"), QStringLiteral("NO,BOOK TITLE,ISBN NO,AUTHOR NAME,PUBLISHER NAME,BOOK CATEGORY,EDITION,PAGES,PRICE"),
        QStringLiteral("1000,3500,1500,3000,3000,2000,1000,1000,1000"), QStringLiteral("1,1,1,1,1,1,1,1,7"), 3, 0);
}

// One right covers each "+". The button's name picks the master, but Command6 means a title in a
// syllabus and a book in a book list, so its test includes kind_; for books it falls through to
// the last branch.
void FrmClassList::plusClicked(const QString &plus)
{
    if (!users::checkRight(menuKey(), users::Role::QuickAdd))
        return;
    QLineEdit *b = nullptr;
    masters::QuickAddResult added;
    if (plus == QLatin1String("Command5")) {
        b = box("Text18");
        added = masters::OpenQuickMasterEntry(b, QStringLiteral("Class"), QStringLiteral("Classcode"),
                                              QStringLiteral("Class"), QStringLiteral("Class"));
    } else if (kind_ == ClassListKind::Syllabus && plus == QLatin1String("Command6")) {
        b = box("Text9");
        added = masters::OpenQuickMasterEntry(b, QStringLiteral("Syllabus-Title"), QStringLiteral("Sno"),
                                              QStringLiteral("Sname"), QStringLiteral("SyllabusTitle"));
    } else if (plus == QLatin1String("Command8")) {
        b = box("Text10");
        added = masters::OpenQuickMasterEntry(b, QStringLiteral("Syllabus Month"), QStringLiteral("Sno"),
                                              QStringLiteral("Sname"), QStringLiteral("SyllabusMonth"));
    } else {
        // The book window hands nothing back: the box keeps its text.
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("book");
        r.parent = window();
        ui::runQuickAddWindow(r);
        box("Text9")->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Resolving after a saved entry looks the new name up again, so that the box and its hidden
    // code agree before the operator goes on.
    if (added.saved())
        if (auto *lb = ui::LookupBox::of(b))
            lb->resolve();
    b->setFocus(Qt::OtherFocusReason);
}

// Answers null when the name is not in controls_ or belongs to something other than a line edit.
// The callers use the result unchecked, so they may ask only for boxes that exist in the current
// kind.
QLineEdit *FrmClassList::box(const char *name) const
{
    return qobject_cast<QLineEdit *>(controls_.value(QString::fromLatin1(name)));
}

// Takes a snapshot of the window: the heading from the boxes, the lines from the grid. What still
// stands in the line boxes is not part of it until addLine has put it in the grid.
ClassListEntry FrmClassList::entry() const
{
    ClassListEntry e;
    e.number = number_->text();
    e.classNamed = !box("Text18")->text().trimmed().isEmpty();
    // The hidden code counts only while the name box is filled. If Text5 still holds 7 but Text18
    // has been blanked, the class code is 0, not 7.
    e.classCode = e.classNamed ? qint64(db::val(box("Text5")->text())) : 0;
    e.className = box("Text18")->text().trimmed();
    if (kind_ == ClassListKind::Syllabus) {
        e.titleNamed = !box("Text9")->text().trimmed().isEmpty();
        e.titleCode = e.titleNamed ? qint64(db::val(box("Text13")->text())) : 0;
        e.titleName = box("Text9")->text().trimmed();
    }
    e.remarks = box("Text2")->text();
    // Row 0 is the heading, so lines start at 1. The grid keeps name, value, code in columns 0, 1,
    // 2, while ClassListLine takes name, code, value; hence the order 0, 2, 1.
    for (int r = 1; r < grid_->Rows(); ++r)
        e.lines.push_back({grid_->TextMatrix(r, 0), grid_->TextMatrix(r, 2), grid_->TextMatrix(r, 1)});
    // The stamp read with the stored list goes along only when a stored list is being changed; a
    // new one has none to compare.
    if (mode_ == ui::EntryMode::Stored)
        e.stamp = shownStamp_;
    return e;
}

// total_ is built for book lists alone, so a syllabus shows just the count and the total passed in
// is dropped.
void FrmClassList::setCounters(int items, const Money &total)
{
    items_->setText(QString::number(items));
    if (total_)
        total_->setText(total.toString());
}

void FrmClassList::appendRow(const ClassListLine &l)
{
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    grid_->setTextMatrix(r, 0, l.name);
    grid_->setTextMatrix(r, 1, l.value);
    grid_->setTextMatrix(r, 2, l.code);
    // The heading can be fixed once a line stands below it. Showing an empty list and taking back
    // the last line both undo this.
    if (grid_->Rows() >= 2)
        grid_->setFixedRows(1);
}

// Refills the whole window for the number in the box: grid and boxes are emptied, then the stored
// list, if one is found, is put in. When none is found the window is left empty in the New mode,
// ready for entry.
void FrmClassList::showList()
{
    const bool books = kind_ == ClassListKind::Books;
    // The grid's signals are held back until the function returns, so nothing connected to it
    // reacts to a half-built grid.
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setFixedRows(0);
    grid_->setRows(1);
    grid_->setCols(3);
    // The third column holds each line's code at a width of 1 twip, too narrow to read. entry()
    // and takeBackLine depend on it, so it cannot be dropped as empty space.
    const struct {
        const char *heading;
        int width, align;
    } syllabus[] = {{"MONTH/PERIOD", 2450, 1}, {"SYLLABUS", 10100, 1}, {"MONTHNO", 1, 1}},
      book[] = {{"BOOK TITLE", 6100, 1}, {"PRICE", 1800, 7}, {"BOOK SNO", 1, 1}};
    for (int c = 0; c < 3; ++c) {
        const auto &col = books ? book[c] : syllabus[c];
        grid_->setTextMatrix(0, c, QString::fromLatin1(col.heading));
        grid_->setColWidth(c, col.width);
        grid_->setColAlignment(c, col.align);
        grid_->setColAlignmentFixed(c, 1);
    }
    for (const char *n : {"Text18", "Text5", "Text2", "Text6"})
        box(n)->clear();
    for (const char *n : {"Text9", "Text13"})
        box(n)->clear();
    ClassListRecord r = common::readOrNone(findClassList, kind_, number_->text());
    shownStamp_ = r.stamp;
    for (const ClassListLine &l : r.lines)
        appendRow(l);
    // The counters are always those of the lines shown.
    setCounters(r.items, r.total);
    // Sets mode_ as well as the accept button's caption. entry(), save() and deleteClicked() read
    // mode_ afterwards to decide about the stamp and the questions asked.
    ui::setEntryMode(mode_, r.found ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    if (r.found) {
        box("Text5")->setText(r.classCode);
        box("Text18")->setText(r.className);
        if (!books) {
            box("Text13")->setText(r.titleCode);
            box("Text9")->setText(r.titleName);
        }
        box("Text2")->setText(r.remarks);
        // The class and title were just filled together with their codes, so their look-ups are
        // marked as settled. The line box is left out because it received no name from the record.
        for (QLineEdit *b : lookups_)
            if (b != lineBox_)
                ui::LookupBox::of(b)->markResolved();
    }
    users::ApplyRightsToFormControls(this);
    // The book "+" stays off until the library offers a book window.
    if (kind_ == ClassListKind::Books && !ui::hasQuickAddWindow(QStringLiteral("book")))
        controls_.value(QStringLiteral("Command6"))->setEnabled(false);
}

// Moves the line boxes into the grid as a new last row. The line is resolved and then checked
// against the lines already there; nothing is added and the boxes keep their text when either step
// refuses it.
void FrmClassList::addLine()
{
    if (!ui::LookupBox::of(lineBox_)->resolve()) {
        lineBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool books = kind_ == ClassListKind::Books;
    const ClassListEntry e = entry();
    ClassListLine line{lineBox_->text(), box(books ? "Text13" : "Text11")->text(), box("Text6")->text()};
    // A code left from an earlier choice must not travel with a blank name.
    if (lineBox_->text().trimmed().isEmpty())
        line.code.clear();
    if (auto r = checkClassListLine(kind_, e, line)) {
        sayRefusal(*r);
        // A duplicate is handed to the key router, which deals with the box itself; any other
        // refusal simply puts the focus on the box it names.
        if (QWidget *w = controls_.value(r->focus); w && r->duplicate)
            keys_->lineRefusedAsDuplicate(w);
        else if (w)
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The price is put into its display form after the check, so the check sees what was typed and
    // the grid holds the text that is totalled below.
    if (books)
        line.value = priceText(line.value);
    appendRow(line);
    Money total;
    int items = 0;
    // Counts and adds the whole grid again instead of adjusting the old figures, so they cannot
    // drift from the rows. Two books at 120.00 and 80.50 give 2 and 200.50.
    for (const ClassListLine &l : entry().lines) {
        ++items;
        total += common::shownAmount(l.value); // the grid's own text
    }
    setCounters(items, total);
    for (QLineEdit *b : {lineBox_, box(books ? "Text13" : "Text11"), box("Text6")})
        b->clear();
    lineBox_->setFocus(Qt::OtherFocusReason);
}

// The line leaves the grid at once and replaces whatever stood in the line boxes. Until addLine
// puts it back, entry() does not see it, and when it returns it stands at the bottom, not in its
// old place.
void FrmClassList::takeBackLine()
{
    const int r = grid_->Row();
    // With three lines the grid has four rows, and rows 1 to 3 are accepted; the heading row and
    // an empty grid are ignored.
    if (r < 1 || r >= grid_->Rows())
        return;
    const bool books = kind_ == ClassListKind::Books;
    lineBox_->setText(grid_->TextMatrix(r, 0));
    box("Text6")->setText(grid_->TextMatrix(r, 1));
    box(books ? "Text13" : "Text11")->setText(grid_->TextMatrix(r, 2));
    ui::LookupBox::of(lineBox_)->markResolved();
    grid_->RemoveItem(r);
    // Once the heading is the only row left it can no longer be fixed.
    if (grid_->Rows() < 2)
        grid_->setFixedRows(0);
    Money total;
    int items = 0;
    for (const ClassListLine &l : entry().lines) {
        ++items;
        total += common::shownAmount(l.value); // the grid's own text
    }
    setCounters(items, total);
    lineBox_->setFocus(Qt::OtherFocusReason);
}

// Gives the box in use the check it would get on being left, before a save or a delete acts on its
// contents. The number box has its own check; from anywhere else the look-ups are resolved, and
// the first unknown name stops the action.
bool FrmClassList::leaveFocused()
{
    QWidget *f = focusWidget();
    if (f == number_)
        return numberBox_->leaveCheck();
    return allResolved(lookups_);
}

// The entry and askAccept are fixed before the steps begin, so check and save work on the same
// data whatever happens to the boxes meanwhile. The steps refer to local variables of this
// function and must all have run by the time runEntrySave returns.
void FrmClassList::save()
{
    if (!leaveFocused())
        return;
    db::Connection &cnn = common::Cnn();
    const ClassListEntry e = entry();
    const bool askAccept = mode_ == ui::EntryMode::New;
    const QString notSaved = kind_ == ClassListKind::Books ? QStringLiteral("Book List Not Saved: ")
                                                           : QStringLiteral("Syllabus Not Saved: ");
    const auto focus = [this](const QString &box) {
        if (QWidget *w = controls_.value(box))
            w->setFocus(Qt::OtherFocusReason);
    };
    // Tells whether the number is really absent from the data file, which can differ from mode_ if
    // it was stored elsewhere after the window was filled. The check step sets it when nothing is
    // refused, and rightMode reads it, so the right asked for follows the data file.
    bool isNew = true;
    parts::runEntrySave({
        .menuKey = menuKey(),
        .mode = mode_,
        .check = [&] {
            const QString table =
                kind_ == ClassListKind::Books ? QStringLiteral("ClassBook") : QStringLiteral("Classsyllabus");
            return checkBeforeSave(
                [&] {
                    auto refusal = checkClassList(cnn, kind_, e, askAccept);
                    if (!refusal)
                        isNew = !findClassList(cnn, kind_, e.number).found;
                    return refusal;
                },
                HeldNumber{QStringLiteral("Sno"), table, e.number, QStringLiteral("Serial No ")}, notSaved, focus);
        },
        .save =
            [&] {
                const ExamSaveOutcome out = saveClassList(cnn, kind_, e, askAccept);
                // The screen goes on over the list it saved: its stamp is kept now.
                if (out.status == ExamSaveOutcome::Saved)
                    shownStamp_ = out.stamp;
                return outcomeStop(out, notSaved, focus);
            },
        .saved = [&] {
            fillTree();
            // After a new list the window goes on to the next number with the cursor on the class.
            // After a change the same list is read again, so the boxes, grid and stamp show what
            // was stored.
            if (askAccept) {
                numberBox_->offerNextNumber();
                box("Text18")->setFocus(Qt::OtherFocusReason);
            } else {
                showList();
                number_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = notSaved,
        .rightMode = [&] { return isNew ? ui::EntryMode::New : ui::EntryMode::Stored; },
    });
}

void FrmClassList::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(menuKey()))
        return;
    // The stamp is passed when a stored list is on the screen, so the deletion can be tied to the
    // list as it was read; otherwise no stamp is given.
    const masters::DeleteOutcome out =
        deleteClassList(common::Cnn(), kind_, number_->text(),
                        mode_ == ui::EntryMode::Stored ? std::optional<qint64>(shownStamp_) : std::nullopt);
    if (!parts::deleteWentThrough(out, number_,
                                  kind_ == ClassListKind::Books ? QStringLiteral("Book List Not Deleted ???")
                                                                : QStringLiteral("Syllabus Not Deleted ???")))
        return;
    fillTree();
    numberBox_->retype();
    number_->setFocus(Qt::OtherFocusReason);
}

// Does nothing in a syllabus window, which has no tree. Clearing deletes the old items, so
// expanded branches and the selection are lost at each refresh. Two levels are drawn, a node and
// its direct children, each with its key under Qt::UserRole.
void FrmClassList::fillTree()
{
    if (!tree_)
        return;
    tree_->clear();
    std::vector<BookTreeNode> nodes = common::listOrNone(classBookTree);
    for (const BookTreeNode &n : nodes) {
        auto *top = new QTreeWidgetItem(tree_, QStringList{n.text});
        top->setData(0, Qt::UserRole, n.key);
        for (const BookTreeNode &c : n.children) {
            auto *child = new QTreeWidgetItem(top, QStringList{c.text});
            child->setData(0, Qt::UserRole, c.key);
        }
    }
}

// The list is read again each time it is opened, so it includes what was saved or deleted since
// the last time.
void FrmClassList::listAll()
{
    if (!list_.grid)
        return;
    parts::fillList(list_.grid, list_.search,
             {{"S.No.", 700}, {"Class", 2000}, {"N.Books", 1000, 7}, {"Amount", 1200, 7}, {"Remarks", 3000}},
                    common::listOrNone(listClassBookLists));
    raiseList(list_.frame, list_.grid);
}

// Closing asks nothing here; the question belongs to the Reject button, which puts it before the
// window is closed.
void FrmClassList::closeEvent(QCloseEvent *event)
{
    numberBox_->windowClosing();
    event->accept();
}

// Serves three widgets: the F2 list, the line grid and the line box. The F2 list is tried first
// and hands back to the number box; a key taken by either route goes no further, and everything
// else gets the default handling.
bool FrmClassList::eventFilter(QObject *watched, QEvent *event)
{
    if (list_.grid && watched == list_.grid &&
        parts::routeListKey(event, list_.grid, number_, list_.search, list_.frame, false))
        return true;
    if (routeLineGridKey(watched, event, {grid_, lineBox_, box("Text2"), [this] { takeBackLine(); }}))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
