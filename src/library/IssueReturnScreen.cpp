/*
 * Carries what the library's book screens have in common: header, buttons, stored list, record
 * number handling and the flow of new entry, delete, print and close. An IssueReturnKind supplies
 * the wording, sizes and database functions, while the derived screen supplies the entry lines
 * through virtual methods such as showStored, addLine and save. The build methods are steps for
 * the derived screen to call: the header boxes and buttons first, then attachNumberBox, and
 * finishBuild last, since it connects the widgets and starts the first entry. text1_ and
 * shownStamp_ identify the record that a delete acts on.
 */
#include "library/IssueReturnScreen.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/ReadOrNone.h"
#include "library/IssueScreenParts.h"
#include "masters/ScreenBuilders.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::library {

namespace parts = masters::parts;

// Builds no widgets. finishBuild reaches virtual methods such as clearLines, and during this
// constructor those calls could not arrive at the derived class.
IssueReturnScreen::IssueReturnScreen(const IssueReturnKind &kind, QWidget *parent) : QWidget(parent), kind_(kind)
{
}

// Puts the noun of this kind of screen into a pattern: with the noun Return, "Library Books %1"
// becomes "Library Books Return". Pattern and noun are read as Latin-1.
QString IssueReturnScreen::worded(const char *pattern) const
{
    return QString::fromLatin1(pattern).arg(QString::fromLatin1(kind_.noun));
}

void IssueReturnScreen::buildGround()
{
    header_ = parts::steelBlueFormWithHeader(this, worded("FrmLibBook%1"), worded("  Library Books %1"),
                                             worded("Library Books %1"), 13260,
                                             issueparts::kIssueReturnHeightTw);
    // Only the line edits inside the header band are renamed, counting from HeaderWord1, which
    // keeps their names apart from entry boxes such as Text1.
    int word = 0;
    for (QLineEdit *w : header_.band->findChildren<QLineEdit *>())
        w->setObjectName(QStringLiteral("HeaderWord%1").arg(++word));
}

void IssueReturnScreen::caption(QWidget *parent, const char *text, int left, int top, int width)
{
    // A width of zero or less means the usual caption width of this kind of screen.
    parts::placeTw(parts::label(parent, QString(), QString::fromLatin1(text)), left, top,
                   width > 0 ? width : kind_.captionWidth, kind_.captionHeight);
}

// Each BoxPlace holds one top for both the caption and its box, so the pair stays on one row.
void IssueReturnScreen::buildHeaderBoxes(QWidget *frame, const HeaderPlaces &at)
{
    const auto captionOf = [&](const QString &text, const BoxPlace &p) {
        parts::placeTw(parts::label(frame, QString(), text), p.captionLeft, p.top, p.captionWidth, kind_.captionHeight);
    };
    const auto box = [&](const char *name, const BoxPlace &p) {
        QLineEdit *b = parts::entryBox(frame, QString::fromLatin1(name));
        parts::placeTw(b, p.boxLeft, p.top, p.boxWidth, 315);
        return b;
    };
    captionOf(worded("%1 No."), at.number);
    text1_ = box("Text1", at.number);
    text1_->setToolTip(parts::numberBoxToolTip());
    captionOf(worded("%1 Date"), at.date);
    date1_ = new ui::MaskedDateEdit(frame);
    date1_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date1_, at.date.boxLeft, at.date.top, at.date.boxWidth, 315);
    captionOf(QStringLiteral("Card No."), at.card);
    text12_ = box("Text12", at.card);
    text12_->setToolTip(issueparts::listTip());
    text12_->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: rgb(255, 255, 0);"));
    captionOf(QStringLiteral("Student Name"), at.name);
    text2_ = box("Text2", at.name);
    // The name is for display only: it can be neither typed into nor focused.
    text2_->setReadOnly(true);
    text2_->setFocusPolicy(Qt::NoFocus);
}

void IssueReturnScreen::buildButtonsAndList()
{
    const issueparts::ButtonsAndList bar = issueparts::buttonsAndList(this);
    command2_ = bar.accept;
    command5_ = bar.print;
    command3_ = bar.del;
    command4_ = bar.reject;
    frame10_ = bar.listFrame;
    grid3_ = bar.list;
    label17_ = bar.search;
    // The roles have to be registered before finishBuild applies the form's rights. Reject gets no
    // role.
    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    users::registerButtonRole(command5_, users::Role::Print);
}

// Needs text1_, check3_ and keys_ to exist already. It also stores the book box, which finishBuild
// and eventFilter use later.
void IssueReturnScreen::attachNumberBox(QLineEdit *heldBox, QLineEdit *bookBox)
{
    bookBox_ = bookBox;
    number_ = new parts::RecordNumberBox(this, text1_, heldBox, check3_, worded("%1no"), worded("Book%1"));
    number_->heldPrefix = worded("%1 No ");
    number_->onShow = [this] { showStored(); };
    number_->afterKey = [this] { users::ApplyRightsToFormControls(this); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // Escape moves on to the book box only if the number passes the same check as on a normal
    // exit.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (number_->leaveCheck())
            bookBox_->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListStored(); });
}

// Must come last in the build, when both grids, the five command buttons, the book box and number_
// are set, because it uses them without testing for null.
void IssueReturnScreen::finishBuild()
{
    // These three filters feed eventFilter; without them the list keys and line keys would not be
    // routed.
    bookBox_->installEventFilter(this);
    grid1_->installEventFilter(this);
    grid3_->installEventFilter(this);
    connect(grid1_, &ui::FlexGrid::cellDoubleClicked, this, [this] { removeLine(); });
    parts::paintCurrentCellOnEnter(grid1_);
    parts::paintCurrentCellOnEnter(grid3_);
    grid3_->setFocusPolicy(Qt::ClickFocus);

    connect(command1_, &QPushButton::clicked, this, [this] { addLine(); });
    connect(command2_, &QPushButton::clicked, this, [this] { save(); });
    connect(command3_, &QPushButton::clicked, this, &IssueReturnScreen::deleteClicked);
    connect(command4_, &QPushButton::clicked, this, &IssueReturnScreen::rejectClicked);
    connect(command5_, &QPushButton::clicked, this, &IssueReturnScreen::PrintPreview);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, QString::fromLatin1(kind_.menuKey));
    newEntry();
}

void IssueReturnScreen::newEntry()
{
    date1_->setDate(QDate::currentDate());
    clearLines();
    number_->offerNextNumber();
    // If no number could be offered the box is still empty, so the screen is brought up to date
    // directly.
    if (text1_->text().isEmpty())
        showStored();
    text12_->setFocus(Qt::OtherFocusReason);
}

void IssueReturnScreen::deleteClicked()
{
    if (parts::deleteConfirmed(QString::fromLatin1(kind_.menuKey)))
        DeleteStored();
}

// An empty result from the kind's remove function ends here without a message; otherwise
// deleteWentThrough decides whether to go on. After a failed delete the screen stays as it was.
void IssueReturnScreen::DeleteStored()
{
    const std::optional<masters::DeleteOutcome> out = kind_.remove(common::Cnn(), text1_->text(), shownStamp_);
    if (!out || !parts::deleteWentThrough(*out, text1_, worded("Book %1 Not Deleted ???")))
        return;
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

void IssueReturnScreen::ListStored()
{
    std::vector<QStringList> rows;
    common::listOrNone([&](db::Connection &cnn) {
        rows = kind_.list(cnn);
    });
    // The headings below are bare pointers into these two arrays, so they must be named variables
    // that live until showStoredList returns.
    const QByteArray number = worded("%1 No.").toLatin1(), date = worded("%1 Date").toLatin1();
    const char *const headings[8] = {number.constData(), date.constData(), "Student Name", "Class", "Roll No.",
                                     "Regd. No.", "Father Name", "Mother Name"};
    // Widths pair with the headings by position, so a column added to one array has to be added to
    // the other and to the rows of kind_.list.
    const int widths[8] = {kind_.listNumberWidth, 1200, 3500, 2000, 1000, 1300, 3500, 3500};
    issueparts::showStoredList(grid3_, frame10_, label17_, rows, headings, widths);
}

// Checks the print right first, then asks for a readable number and for the derived screen's
// printable() to agree. If either is missing, the user is told to save first.
void IssueReturnScreen::PrintPreview()
{
    if (!users::checkRight(QString::fromLatin1(kind_.menuKey), users::Role::Print))
        return;
    const auto n = masters::parseMasterCode(text1_->text());
    if (!n || !printable()) {
        ui::Msg::information(worded("Please Save The %1 Before Printing ???"));
        return;
    }
    kind_.print(*n);
}

void IssueReturnScreen::rejectClicked()
{
    parts::closeConfirmed([this] { ui::ScreenRegistry::closeScreen(this); });
}

// The close question belongs to rejectClicked; this handler accepts without asking, after number_
// has been told that the window is closing.
void IssueReturnScreen::closeEvent(QCloseEvent *event)
{
    number_->windowClosing();
    event->accept();
}

// The stored list gets its keys first, then the book box and line grid. Returning true swallows
// the event, and whatever neither router takes goes on to QWidget.
bool IssueReturnScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid3_ && parts::routeListKey(event, grid3_, text1_, label17_, frame10_, false))
        return true;
    if (issueparts::routeLineKeys(watched, event, bookBox_, grid1_, text17_, [this] { removeLine(); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::library
