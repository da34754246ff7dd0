/*
 * Shows, edits, saves and deletes operators, with the tree of rights each one's group leaves them.
 * The number box drives the screen: a change to its text reserves that number, reads the operator
 * and refills the other boxes. A change of the hidden group number rebuilds the tree. Accept
 * gathers the boxes into one record and hands it, with the tree's unticked rows, to the users
 * functions, which do the database work and answer with a message and the field to return to. The
 * reserved number is given back when the window is rejected, closed or destroyed.
 */
#include "users/FrmOperator.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "common/RecordNavigation.h"
#include "db/Connection.h"
#include "picklists/FrameworkEntry.h"
#include "picklists/FrameworkNumbering.h"
#include "picklists/PickLists.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/ScreenRegistry.h"
#include "users/Passwords.h"
#include "users/OperatorScreenParts.h"
#include "users/Rights.h"
#include "users/RightsTreeWidget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMargins>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::users {

using common::Cnn;

namespace {

// A maxLength of 0 leaves Qt's own limit of 32767 characters in place.
QLineEdit *box(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

QCheckBox *check(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog, an auto-default button can be pressed by Enter in another field; here Enter
    // belongs to the key router.
    b->setAutoDefault(false);
    return b;
}

const QString kGreen = QStringLiteral("QPushButton { background-color: rgb(0,192,0); font: bold; font-family: Tahoma; }");
// The inner margins of the operator window's frames: thin, so that its rows stand close.
const QMargins kThinFrame(6, 3, 6, 3);

// What eventFilter does with a printable key: None lets it through, Amount passes it to
// FilterAmountKey, Capitals raises a to z, and CapitalName raises it first and then passes it to
// FilterNameKey.
enum class KeyFilter { None, Amount, Capitals, CapitalName };

// The name box's text resolved against the table, its code into `code`; when the table
// cannot be read, only an empty box passes.
bool resolveCodeOrName(QLineEdit *name, QLineEdit *code, const QString &codeField, const QString &nameField,
                       const QString &table)
{
    try {
        return picklists::ResolveCodeOrName(name, code, codeField, nameField, table, Cnn());
    } catch (const std::exception &) {
        return name->text().trimmed().isEmpty();
    }
}

} // namespace

// The order matters: the controls come first, then the tab order and key rules that point at them,
// then the signals, and the data last. Reserving the first number relies on the Text1 connection
// to run numberChanged, and that in turn uses viewer_.
FrmOperator::FrmOperator(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Vq_FrmOperator"));
    setWindowTitle(QStringLiteral(" Operator"));

    // Rows drawn close together in thin frames, so that the window with its buttons fits
    // the working area of a 1366x768 display under the school's name band.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);
    auto *banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setAutoFillBackground(true);
    // The id selector keeps the blue to the banner itself, while the QLabel rule reaches the
    // labels inside it.
    banner->setStyleSheet(QStringLiteral("QWidget#Picture1 { background-color: rgb(0,64,128); } QLabel { color: white; }"));
    auto *bl = new QHBoxLayout(banner);
    bl->setContentsMargins(6, 2, 6, 2);
    auto *l12 = new QLabel(QStringLiteral("Raridi"), banner);
    l12->setObjectName(QStringLiteral("Label12"));
    // A QLabel without a buddy draws an ampersand as it stands, so the doubled one is reduced to
    // one.
    auto *l11 = new QLabel(QStringLiteral("User/Operator && Its Rights").replace(QStringLiteral("&&"), QStringLiteral("&")), banner);
    l11->setObjectName(QStringLiteral("Label11"));
    QFont bf = l11->font();
    bf.setPointSize(bf.pointSize() + 4);
    bf.setBold(true);
    l11->setFont(bf);
    l12->setFont(bf);
    bl->addWidget(l12);
    bl->addStretch();
    bl->addWidget(l11);
    outer->addWidget(banner);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;

    auto *frame1 = new QGroupBox(QStringLiteral(" Operator "), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(frame1);
    g->setContentsMargins(kThinFrame);
    g->setVerticalSpacing(2);
    // Four characters hold numbers up to 9999. The limit cuts text set by code as well as typed
    // text.
    Text1 = box(frame1, "Text1", 4);
    MaskEdBox1 = new ui::MaskedDateEdit(frame1);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    Text2 = box(frame1, "Text2", 20);
    Text3 = box(frame1, "Text3", kMaxPasswordLength);
    Text3->setEchoMode(QLineEdit::Password);
    Text4 = box(frame1, "Text4", kMaxPasswordLength);
    Text4->setEchoMode(QLineEdit::Password);
    Text5 = box(frame1, "Text5");
    Text6 = box(frame1, "Text6");
    Label3 = new QLabel(QStringLiteral("Password"), frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    g->addWidget(new QLabel(QStringLiteral("No"), frame1), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Creation Date"), frame1), 0, 2);
    g->addWidget(MaskEdBox1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Name"), frame1), 1, 0);
    g->addWidget(Text2, 1, 1, 1, 3);
    g->addWidget(Label3, 2, 0);
    g->addWidget(Text3, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Re-Inter Password"), frame1), 3, 0);
    g->addWidget(Text4, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Group"), frame1), 4, 0);
    g->addWidget(Text5, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Mgt. Personal"), frame1), 5, 0);
    g->addWidget(Text6, 5, 1, 1, 3);
    left->addWidget(frame1);

    auto *frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *f2 = new QVBoxLayout(frame2);
    f2->setContentsMargins(kThinFrame);
    f2->setSpacing(2);
    auto *autoComplete = check(frame2, "Check6", "Auto Complete");
    auto *savePassword = check(frame2, "Check3", "Save Password");
    auto *lastModify = check(frame2, "Check4", "Only Last Date Modify/Delete");
    auto *viewRecords = check(frame2, "Check5", "View Previous Records");
    auto *noMasterCreation = check(frame2, "Check7", "No Master Creation From Short Button");
    for (QCheckBox *c : {autoComplete, savePassword, lastModify, viewRecords, noMasterCreation})
        f2->addWidget(c);
    left->addWidget(frame2);

    auto *frame4 = new QGroupBox(this);
    frame4->setObjectName(QStringLiteral("Frame4"));
    auto *f4 = new QVBoxLayout(frame4);
    f4->setContentsMargins(kThinFrame);
    f4->setSpacing(2);
    auto *quickToolbar = check(frame4, "Check8", "Disable Quick Toolbar");
    auto *hiddenKeys = check(frame4, "Check9", "Disable All Available Hidden Key");
    auto *empInDaybook = check(frame4, "Check10", "Do Not Show Emp. Transaction in Daybook");
    for (QCheckBox *c : {quickToolbar, hiddenKeys, empInDaybook})
        f4->addWidget(c);
    // ShowOperator and entered() both walk this table, so an option is wired to its record field
    // only here. The array has exactly eight places; an entry left out would stay as a null box
    // that those loops dereference, so the size in the header must change together with the list.
    options_ = {{{&OperatorRecord::savePassword, savePassword},
                 {&OperatorRecord::lastModify, lastModify},
                 {&OperatorRecord::viewRecords, viewRecords},
                 {&OperatorRecord::autoComplete, autoComplete},
                 {&OperatorRecord::noMasterCreation, noMasterCreation},
                 {&OperatorRecord::disableQuickToolbar, quickToolbar},
                 {&OperatorRecord::disableHiddenKeys, hiddenKeys},
                 {&OperatorRecord::empInDaybook, empInDaybook}}};
    left->addWidget(frame4);

    auto *frame5 = new QGroupBox(this);
    frame5->setObjectName(QStringLiteral("Frame5"));
    auto *f5 = new QHBoxLayout(frame5);
    f5->setContentsMargins(kThinFrame);
    TxtRcpstartno = box(frame5, "TxtRcpstartno", 8);
    TxtAdjprefix = box(frame5, "TxtAdjprefix", 3);
    f5->addWidget(new QLabel(QStringLiteral("RCP.Start No"), frame5));
    f5->addWidget(TxtRcpstartno);
    f5->addWidget(new QLabel(QStringLiteral("RCP.Adj. Prefix"), frame5));
    f5->addWidget(TxtAdjprefix);
    left->addWidget(frame5);

    // Kept as a member because ShowOperator switches the three buttons on and off together through
    // their frame.
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *f3 = new QHBoxLayout(Frame3);
    f3->setContentsMargins(kThinFrame);
    Command2 = button(Frame3, "Command2", "&Accept");
    Command3 = button(Frame3, "Command3", "&Delete");
    Command4 = button(Frame3, "Command4", "&Reject");
    for (QPushButton *b : {Command2, Command3, Command4}) {
        b->setStyleSheet(kGreen);
        f3->addWidget(b);
    }
    left->addWidget(Frame3);
    left->addStretch();
    body->addLayout(left);

    auto *rightsFrame = new QGroupBox(QStringLiteral("Rights/Privileges"), this);
    rightsFrame->setObjectName(QStringLiteral("Frame6"));
    auto *rf = new QVBoxLayout(rightsFrame);
    TreeView1 = new RightsTreeWidget(rightsFrame);
    rf->addWidget(TreeView1);
    // Stretch 1 against the left column's 0 gives the tree the extra width when the window grows.
    body->addWidget(rightsFrame, 1);
    outer->addLayout(body, 1);

    // Hidden controls.
    Text7 = box(this, "Text7");
    Text8 = box(this, "Text8");
    Text9 = box(this, "Text9");
    Text10 = box(this, "Text10");
    Text11 = box(this, "Text11");
    Check1 = check(this, "Check1", "");
    // The flag is what rejectScreen hands to confirmRejectEntry; eventFilter passes it along with
    // printable keys, and ShowOperator clears it once an operator is loaded.
    picklists::WatchChangedFlag(this, Check1);
    for (QWidget *w : std::initializer_list<QWidget *>{Text7, Text8, Text9, Text10, Text11, Check1})
        w->hide();

    // One list serves both the Tab order and the key router, so the two agree. The auto-complete
    // and save-password boxes stand at the end, after the buttons and the tree, although they are
    // drawn further up.
    const QList<QWidget *> order{Text1,        MaskEdBox1, Text2,        Text3,         Text4,
                                 Text5,        Text6,      lastModify,   viewRecords,   noMasterCreation,
                                 quickToolbar, hiddenKeys, empInDaybook, TxtRcpstartno, TxtAdjprefix,
                                 Command2,     Command3,   Command4,     TreeView1,     autoComplete,
                                 savePassword};
    // setTabOrder links two widgets at a time, so the 21 entries need 20 calls, made in sequence
    // to form one chain.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    keys_ = new ui::KeyRouter(this);
    using KR = ui::KeyRouter;
    keys_->setFields(order);
    keys_->setNavigation(Text1, KR::EnterMoves);
    for (QWidget *w : std::initializer_list<QWidget *>{quickToolbar, hiddenKeys, empInDaybook, TreeView1, Command2,
                                                       Command3, Command4})
        keys_->setNavigation(w, KR::NoMove);
    keys_->setButtons({Command2, Command3, Command4}, Text1);
    // Reject has to be reachable even while a box holds something its validator refuses.
    keys_->setCausesValidation(Command4, false);
    keys_->setValidator(Text1, [this] { return numberReservationCheck(); });
    keys_->setValidator(MaskEdBox1, [this] { return dateCheck(); });
    keys_->setValidator(Text5, [this] { return resolveGroup(); });
    keys_->setValidator(Text6, [this] { return resolveAccount(); });
    // Enter fills up a partly typed date from today's date before moving on. Text that cannot be
    // completed is left as typed, for dateCheck to judge.
    keys_->onKey(MaskEdBox1, Qt::Key_Return, [this] {
        const Date d = Date::completeMasked(MaskEdBox1->Text(), Date::today());
        if (!d.isNull())
            MaskEdBox1->setText(d.toString());
        keys_->focusNext(MaskEdBox1);
    });
    // A blank group is tested for separately, so Enter in an empty box opens the list whatever
    // resolveGroup says of it. A name that does not resolve opens the list too.
    keys_->onKey(Text5, Qt::Key_Return, [this] {
        if (Text5->text().trimmed().isEmpty() || !resolveGroup())
            pickGroup();
        else
            keys_->focusNext(Text5);
    });
    // Unlike the group, a blank account has no test of its own: the answer of resolveAccount alone
    // decides between moving on and opening the list.
    keys_->onKey(Text6, Qt::Key_Return, [this] {
        if (resolveAccount())
            keys_->focusNext(Text6);
        else
            pickAccount();
    });
    keys_->setLookup(Text5, [this] { pickGroup(); });
    keys_->setLookup(Text6, [this] { pickAccount(); });

    // Keys of the whole screen (the changed flag), filters and the number box.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    common::attachFocusHighlight(this);

    connect(Text1, &QLineEdit::textChanged, this, [this] { numberChanged(); });
    // Emptying the name must not leave the old group's number behind it. Setting 0 also sets off
    // the next connection, which rebuilds the tree.
    connect(Text5, &QLineEdit::textChanged, this, [this] {
        if (Text5->text().trimmed().isEmpty())
            Text8->setText(QStringLiteral("0"));
    });
    // Picking or resolving a group changes this hidden box, and that is what redraws the rights.
    // While ShowOperator fills the screen the signal is ignored, since it builds the tree itself
    // at the end.
    connect(Text8, &QLineEdit::textChanged, this, [this] {
        if (!showing_)
            BuildOperatorRightsTree();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { SaveOperator(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (confirmDeleteEntry())
            DeleteOperator();
    });
    connect(Command4, &QPushButton::clicked, this, [this] { rejectScreen(); });

    // Load.
    try {
        // Needed before the list query and the first number, since both depend on who is looking.
        // A failed read leaves viewer_ as it was constructed and the window still opens.
        viewer_ = LoadViewer(Cnn(), common::app().currentUser);
        if (viewer_.found)
            Text10->setText(QString::number(viewer_.level));
    } catch (const std::exception &) {
    }
    // Stays false when the check fails, so the list query is then built as for a data file without
    // the accounts table.
    bool withAccounts = false;
    try {
        withAccounts = HasAccountsTable(Cnn());
    } catch (const std::exception &) {
    }
    Text11->setText(OperatorListQuery(viewer_, withAccounts));
    // The signals are connected by now, so a number put into Text1 passes through numberChanged
    // and ShowOperator like a typed one.
    offerNextNumber();
    MaskEdBox1->setText(Date::today().toString());
    // Focus by click only keeps Tab from stopping at the number and date until the name box has
    // had the focus; eventFilter then restores them.
    Text1->setFocusPolicy(Qt::ClickFocus);
    MaskEdBox1->setFocusPolicy(Qt::ClickFocus);
    Text2->setFocus();
}

FrmOperator::~FrmOperator()
{
    releaseReservation();
}

// Reached from rejectScreen, closeEvent and the destructor, often more than one of them for the
// same window; released_ lets only the first call through.
void FrmOperator::releaseReservation()
{
    if (released_)
        return;
    // Set before the attempt, so a failed release is not tried again by the next caller.
    released_ = true;
    try {
        common::ReleaseReservedNumber(QStringLiteral("Operator"), Text1, Text7);
    } catch (const std::exception &) {
    }
    common::ClearActiveControlHighlight();
}

void FrmOperator::closeEvent(QCloseEvent *e)
{
    releaseReservation();
    QWidget::closeEvent(e);
}

void FrmOperator::offerNextNumber()
{
    users::offerNextNumber(Text1, Text7,
                           [] { return common::ReserveNextNumber(QStringLiteral("Sno"), QStringLiteral("Operator")); });
}

// Runs at each change of the text, not when the box is left: typing 12 reserves and shows operator
// 1, then lets it go and does the same for 12. Errors pass silently here; numberReservationCheck
// is the one that reports a number that cannot be had.
void FrmOperator::numberChanged()
{
    try {
        common::ReleaseReservedNumber(QStringLiteral("Operator"), Text1, Text7);
        common::ReserveEnteredNumber(QStringLiteral("Sno"), QStringLiteral("Operator"), Text1);
    } catch (const std::exception &) {
    }
    ShowOperator();
}

// Clears the screen, then fills it from the operator whose number is in Text1. The date box is not
// cleared, so a number without a row keeps the date already shown.
void FrmOperator::ShowOperator()
{
    // Clearing and filling change the hidden group number several times. Going from group 3 to
    // group 5, Text8 goes from 3 to blank, to 0 when the group name is cleared, and then to 5;
    // without the flag each step would build a tree.
    showing_ = true;
    // Undoes the disabling left by a hidden operator shown before.
    Frame3->setEnabled(true);
    for (const OptionBox &o : options_)
        o.box->setChecked(false);
    Check1->setChecked(false);
    for (QLineEdit *b : {Text2, Text3, Text4, Text8, Text5, Text9, Text6, TxtRcpstartno, TxtAdjprefix})
        b->clear();
    TreeView1->clearTree();
    Text3->setPlaceholderText(QString());
    Text4->setPlaceholderText(QString());
    Label3->setText(QStringLiteral("Password"));

    OperatorShown shown;
    common::readOrNone([&](db::Connection &) {
        shown = users::ShowOperator(Cnn(), viewer_, Text1->text());
    });
    switch (shown.state) {
    case ShowState::NoRow:
        ui::setEntryMode(mode_, ui::EntryMode::New, Command2);
        break;
    // A row the viewer may not see shows as an empty new entry, with the whole button frame off,
    // Reject included, until another number is shown.
    case ShowState::Hidden:
        ui::setEntryMode(mode_, ui::EntryMode::New, Command2);
        Frame3->setEnabled(false);
        break;
    case ShowState::Shown: {
        ui::setEntryMode(mode_, ui::EntryMode::Stored, Command2);
        const OperatorRecord &r = shown.record;
        // A stored row without a date leaves the date box as it was.
        if (!r.date.isEmpty())
            MaskEdBox1->setText(r.date);
        Text2->setText(r.userName);
        Label3->setText(QStringLiteral("New Password"));
        Text3->setPlaceholderText(QStringLiteral("(unchanged)"));
        Text4->setPlaceholderText(QStringLiteral("(unchanged)"));
        // The number goes in before the name: the handler on Text5 resets the number only when the
        // name becomes blank, so a filled name leaves it alone.
        Text8->setText(r.groupNo);
        Text5->setText(r.groupName);
        Text9->setText(r.accountCode);
        Text6->setText(r.accountName);
        for (const OptionBox &o : options_)
            o.box->setChecked(r.*o.field);
        TxtRcpstartno->setText(r.rcpStartNo);
        TxtAdjprefix->setText(r.adjPrefix);
        break;
    }
    }
    showing_ = false;
    // The group's tree has to stand first, because the operator's own withheld rights are then
    // unticked on a copy of it, which replaces it. Rebuilding afterwards would bring those ticks
    // back.
    if (shown.state == ShowState::Shown) {
        BuildOperatorRightsTree();
        RightsTree t = TreeView1->tree();
        t.untickPaths(shown.ownWithheld);
        TreeView1->setTree(std::move(t));
    }
    // Loading is not an edit, so the flag ends clear and only what the user does next counts as a
    // change.
    Check1->setChecked(false);
    Text1->setFocus();
}

// The new tree comes from the group's name and number alone, so ticks changed by hand are lost
// when the group changes.
void FrmOperator::BuildOperatorRightsTree()
{
    // Rights that could not be read are said, and no tree stands for them.
    RightsTree t = common::readOrNone(users::BuildOperatorRightsTree, Text5->text(), Text8->text());
    if (t.isEmpty())
        TreeView1->clearTree();
    else
        TreeView1->setTree(std::move(t));
}

// Copies the boxes as they stand, without trimming or checking. Refusals are left to
// users::SaveOperator, which names the field at fault.
OperatorRecord FrmOperator::entered() const
{
    OperatorRecord r;
    r.number = Text1->text();
    r.date = MaskEdBox1->Text();
    r.userName = Text2->text();
    r.password = Text3->text();
    r.confirm = Text4->text();
    r.groupName = Text5->text();
    r.groupNo = Text8->text();
    r.accountName = Text6->text();
    r.accountCode = Text9->text();
    for (const OptionBox &o : options_)
        r.*o.field = o.box->isChecked();
    r.rcpStartNo = TxtRcpstartno->text();
    r.adjPrefix = TxtAdjprefix->text();
    return r;
}

void FrmOperator::SaveOperator()
{
    // A new entry whose number could not be read takes it first.
    if (!ui::numberTakenOrNone(Text1))
        return;
    const bool isNew = mode_ == ui::EntryMode::New;
    // Rights travel as the rows left unticked, that is, as what is withheld rather than what is
    // granted.
    const SaveOutcome out = users::SaveOperator(Cnn(), viewer_, entered(), isNew, TreeView1->tree().uncheckedRows());
    // A refusal may come without a message; the focus still goes to the named field, and the
    // entries stay for correcting.
    if (!out.saved) {
        if (!out.message.isEmpty())
            ui::Msg::information(out.message);
        QWidget *target = nullptr;
        switch (out.focus) {
        case OperatorField::Number: target = Text1; break;
        case OperatorField::Date: target = MaskEdBox1; break;
        case OperatorField::UserName: target = Text2; break;
        case OperatorField::Password: target = Text3; break;
        case OperatorField::Confirm: target = Text4; break;
        case OperatorField::Group: target = Text5; break;
        case OperatorField::Account: target = Text6; break;
        case OperatorField::None: break;
        }
        if (target)
            target->setFocus();
        return;
    }
    // The rights apply at once: the main window's menu is read again (open screens
    // stay open and check every action against the new rights).
    reloadRunningMenuRights();
    // After a new entry the screen moves on to the next free number. ShowOperator ends by focusing
    // the number box, so the name box must take the focus after it.
    if (isNew) {
        offerNextNumber();
        Text2->setFocus();
    } else {
        // The stored operator stays on screen. Blank password boxes mean no change, so a second
        // Accept does not send the same new password again.
        Text3->clear();
        Text4->clear();
        Text1->setFocus();
    }
}

// The question to the user is asked in the button's handler, not here; another caller has to ask
// for itself.
void FrmOperator::DeleteOperator()
{
    users::DeleteOperator(Cnn(), viewer_, Text1->text());
    // Qt sends no textChanged when the same text is set again, so the unchanged number needs its
    // own step to be shown afresh.
    reshowNumber(Text1, Text2);
}

void FrmOperator::rejectScreen()
{
    if (!confirmRejectEntry(Check1))
        return;
    // Releasing comes before closing; the call in closeEvent then finds the work done.
    releaseReservation();
    ui::ScreenRegistry::closeScreen(this);
}

// Serves as the validator of the number box and as the check behind Escape. An error while
// reserving counts as not holding the number, so the box is not left on a number that may belong
// to someone else.
bool FrmOperator::numberReservationCheck()
{
    QString holder;
    bool ok = true;
    try {
        ok = common::ReserveEnteredNumber(QStringLiteral("Sno"), QStringLiteral("Operator"), Text1, &holder);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ok)
        showNumberHeldBy(holder, Text1->text());
    return ok;
}

// A blank mask passes. A valid date is written back in the standard form, and anything else is
// refused without a message.
bool FrmOperator::dateCheck()
{
    const QString text = MaskEdBox1->Text();
    if (Date::isBlankMask(text))
        return true;
    const auto d = Date::tryParse(text);
    if (!d)
        return false;
    MaskEdBox1->setText(d->toString());
    return true;
}

bool FrmOperator::resolveGroup()
{
    return resolveCodeOrName(Text5, Text8, QStringLiteral("Sno"), QStringLiteral("GroupName"),
                             QStringLiteral("OperatorGroup"));
}

bool FrmOperator::resolveAccount()
{
    return resolveCodeOrName(Text6, Text9, QStringLiteral("Pcode"), QStringLiteral("PName"), QStringLiteral("Party"));
}

void FrmOperator::pickGroup()
{
    // Only the groups the viewer may give: its own level and below.
    QString sql = QStringLiteral("Select GroupName As B From OperatorGroup Order By GroupName");
    // A smaller Sno stands higher: a viewer of level 3 is offered groups 3, 4 and up, but not 1 or
    // 2. Top viewers keep the full list.
    if (viewer_.found && !viewer_.isTop())
        sql = QStringLiteral("Select GroupName As B From OperatorGroup Where Sno >= %1 Order By GroupName")
                  .arg(viewer_.level);
    try {
        picklists::ShowPagedPickList(Text5, sql, QStringLiteral("OPERATOR GROUP LIST"), Cnn(), Text6);
    } catch (const std::exception &) {
    }
    // The list returns only a name, so the number in Text8 must be looked up from it; a changed
    // number then rebuilds the tree.
    resolveGroup();
}

void FrmOperator::pickAccount()
{
    try {
        picklists::ShowPagedPickList(Text6, QStringLiteral("Select Pname As B From Party Where Acctype = 31 Order By Pname"),
                                     QStringLiteral("PARTY LIST"), Cnn(), Command2);
    } catch (const std::exception &) {
    }
    // As with the group, the list gives a name only and the code in Text9 has to follow it.
    resolveAccount();
}

// The row chosen puts its number into Text1, and the change of text then loads that operator.
void FrmOperator::showOperatorList()
{
    if (Text11->text().isEmpty())
        return;
    picklists::PagedMultiColumnPick p;
    p.TargetBox = Text1;
    p.ListQuery = Text11->text();
    p.Connection = &Cnn();
    p.NextControl = Text1;
    p.Headers = QStringLiteral("USER NO,USER NAME,GROUP,MGT. PERSONAL");
    p.Widths = QStringLiteral("1000,2000,2000,3000");
    p.Alignments = QStringLiteral("1,1,1,1");
    // The list searches by user name and hands back the operator's number.
    p.SearchColumn = 1;
    p.ReturnColumn = 0;
    p.ListTitle = QStringLiteral("LIST OF ACCOUNT PARTY");
    try {
        picklists::ShowPagedMultiColumnPickList(p);
    } catch (const std::exception &) {
    }
}

// Steps through the same query as the operator list, so paging follows the order and the choice of
// rows that the viewer sees there. The rows are read afresh at each step, so operators added or
// deleted meanwhile are taken into account.
void FrmOperator::browse(bool forward)
{
    if (Text11->text().isEmpty())
        return;
    std::vector<QString> numbers;
    try {
        auto rs = Cnn().query(Text11->text());
        while (rs.next())
            numbers.push_back(rs.text(0));
    } catch (const std::exception &) {
        return;
    }
    // Compared as numbers, not as text. A blank box is kept from matching any row.
    const double current = db::val(Text1->text());
    int at = int(numbers.size()); // not listed: past the last row
    for (int i = 0; i < int(numbers.size()); ++i)
        if (db::val(numbers[size_t(i)]) == current && !Text1->text().trimmed().isEmpty()) {
            at = i;
            break;
        }
    // With 1, 2 and 5 listed, forward from 2 goes from index 1 to 2 and shows 5. An unlisted 9
    // counts as index 3, so back shows 5 and forward gives 4, which is out of range and changes
    // nothing. An unlisted 3 also goes back to 5, not to 2.
    const int to = forward ? at + 1 : at - 1;
    if (to >= 0 && to < int(numbers.size()))
        Text1->setText(numbers[size_t(to)]);
}

// Takes key codes rather than Qt keys: eventFilter sends 33 for Page Up, 34 for Page Down, 45 for
// Insert and 113 for F2. A code changed by the rights check to one not listed falls through to
// default.
void FrmOperator::handleNumberKey(int key)
{
    // The operator's browse rights may turn the key into nothing.
    key = CheckRecordAccessRight(this, key);
    switch (key) {
    case 33:
        browse(false);
        break;
    case 34:
        browse(true);
        break;
    case 45:
        try {
            Text1->setText(QString::number(picklists::GetNextReservedNumber(QStringLiteral("Sno"),
                                                                            QStringLiteral("Operator"), Cnn())));
        } catch (const db::Error &) {
            common::tellNextNumberFailure(); // the number stays
        }
        break;
    case 113:
        showOperatorList();
        break;
    default:
        break;
    }
}

// Sees the events of the focusable children before they do. Returning true swallows a key; the
// other paths hand it on.
bool FrmOperator::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    paintCommandButtonFocus(o, e, {Command2, Command3, Command4});
    if (e->type() == QEvent::FocusIn && w == Text2) {
        // The number and date boxes come back into the tab order.
        Text1->setFocusPolicy(Qt::StrongFocus);
        MaskEdBox1->setFocusPolicy(Qt::StrongFocus);
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *ke = static_cast<QKeyEvent *>(e);
    const QString text = ke->text();
    // Enter, Escape and the arrows give no printable character, so they neither mark the entry as
    // changed nor reach the character filters.
    const bool printable = text.size() == 1 && text[0].isPrint();
    if (printable)
        picklists::MarkEntryChanged(text[0], Check1);

    if (w == Text1) {
        switch (ke->key()) {
        case Qt::Key_Escape: {
            // Escape leaves the number box only when the number can be held. It then goes to
            // Reject if no name has been entered, otherwise to Accept.
            if (!numberReservationCheck()) {
                Text1->setFocus();
                return true;
            }
            (Text2->text().trimmed().isEmpty() ? Command4 : Command2)->setFocus();
            return true;
        }
        case Qt::Key_Insert:
            // ShowOperator does not reset the date for a new number, so the stored operator's date
            // is replaced here. An entry already new keeps the date typed in it.
            if (mode_ == ui::EntryMode::Stored)
                MaskEdBox1->setText(Date::today().toString());
            handleNumberKey(45);
            return true;
        case Qt::Key_PageUp:
            handleNumberKey(33);
            return true;
        case Qt::Key_PageDown:
            handleNumberKey(34);
            return true;
        case Qt::Key_F2:
            handleNumberKey(113);
            return true;
        default:
            break;
        }
    }
    if (!printable)
        return QWidget::eventFilter(o, e);

    KeyFilter filter = KeyFilter::None;
    if (w == Text1 || w == TxtRcpstartno)
        filter = KeyFilter::Amount;
    else if (w == Text2)
        filter = KeyFilter::CapitalName;
    // The password boxes take every printable character, as the login window does.
    else if (w == Text5 || w == Text6 || w == TxtAdjprefix)
        filter = KeyFilter::Capitals;
    if (filter == KeyFilter::None)
        return QWidget::eventFilter(o, e);
    QString typed = text;
    // Only plain a to z are raised; accented letters stay as typed. The name filter below
    // therefore sees the capital.
    if (filter == KeyFilter::CapitalName || filter == KeyFilter::Capitals)
        if (typed[0] >= QLatin1Char('a') && typed[0] <= QLatin1Char('z'))
            typed = typed.toUpper();
    int code = typed[0].unicode();
    if (filter == KeyFilter::Amount)
        common::FilterAmountKey(code);
    else if (filter == KeyFilter::CapitalName)
        FilterNameKey(code);
    // The filters refuse a key by setting its code to 0, and the key is dropped.
    if (code == 0)
        return true;
    // The event still carries the small letter, so for a typed a the capital A is inserted here
    // and the event is swallowed; letting it through would add the a as well. The cast holds
    // because only line edits are given a filter above.
    if (typed != text) {
        static_cast<QLineEdit *>(w)->insert(typed);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace raridi::users
