/*
 * Shows one organisation for entry, change or deletion, with the number in Text1 as the key to
 * everything else. A change of that text runs ShowOrganisation, which clears the boxes, reads the
 * record through logic_ and sets mode_ to New or Stored. Accept and Delete first pass
 * datesAcceptable, then look the number up again and ask for the administrator of the stored data
 * file where the organisation is on file. Boxes are found by object name in boxes_, so the names
 * in the tables, in the constructor and in a refusal from logic_ must agree.
 */
#include "shell/FrmOrgMaster.h"

#include "common/OperatorSeed.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "shell/AdminDialogs.h"
#include "shell/DataFiles.h"
#include "shell/EntryKeys.h"
#include "shell/ModOrglist.h"
#include "ui/FocusEntry.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace raridi::shell {

namespace {

// The position is the line number less one: Text20 holds headers[0], the first printed line, and
// Text3 holds headers[4]. The constructor, entry() and ShowOrganisation all go by this order, so a
// change here moves the lines on screen and in the record together.
const char *const kHeaderBoxes[] = {"Text20", "Text19", "Text18", "Text4", "Text3"};
const char *const kFooterBoxes[] = {"Text23", "Text22", "Text21"};

// Ties a box name to a member of Organisation by a pointer to member, so one loop can read or
// write the fields as o.*(f.field).
struct BoxField {
    const char *box;
    QString Organisation::*field;
};

// entry() reads these boxes and ShowOrganisation clears and fills them. A name listed here must
// also be made by addText in the constructor: the lookup in boxes_ gives null for an unknown name,
// and the loops use the result without a test.
const BoxField kBoxes[] = {
    {"Text10", &Organisation::name},      {"Text26", &Organisation::shortName},
    {"Text9", &Organisation::address1},   {"Text2", &Organisation::address2},
    {"Text6", &Organisation::city},       {"Text5", &Organisation::state},
    {"Text30", &Organisation::pin},       {"Text7", &Organisation::phone1},
    {"Text8", &Organisation::phone2},     {"Text11", &Organisation::phone3},
    {"Text12", &Organisation::email},     {"Text13", &Organisation::fax},
    {"Text14", &Organisation::chairman},  {"Text15", &Organisation::secretary},
    {"Text16", &Organisation::director},  {"Text17", &Organisation::principal},
};

// A button is green at rest and red while it has the focus; see paintButton.
const QString kGreen = QStringLiteral("background-color: rgb(0,192,0); color: black; font-weight: bold;");
const QString kRed = QStringLiteral("background-color: rgb(192,64,0); color: white; font-weight: bold;");
const QString kEntryLook = QStringLiteral("background-color: black; color: rgb(255,255,0);");

} // namespace

FrmOrgMaster::FrmOrgMaster(DataFiles &files, QWidget *parent)
    : QDialog(parent), files_(files), logic_(files)
{
    setObjectName(QStringLiteral("FrmOrgMaster"));
    setWindowTitle(QStringLiteral("  Organisation / Branch Master"));
    setModal(true);
    setWindowFlag(Qt::Tool, true);

    auto *keys = new EntryKeys(this);
    auto *root = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize); // a fixed-size window

    // Title band.
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setStyleSheet(QStringLiteral("#Picture1 { background-color: rgb(0,64,128); } QLabel { color: white; }"));
    auto *bandLayout = new QHBoxLayout(band);
    auto *big1 = new QLabel(QStringLiteral("Raridi"), band);
    big1->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: rgb(255,255,0);"));
    auto *title = new QLabel(QStringLiteral("Organisation / Branch Master"), band);
    title->setObjectName(QStringLiteral("Label1"));
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto *big2 = new QLabel(QStringLiteral("Branches"), band);
    big2->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: rgb(255,255,0);"));
    auto *heading = new QLabel(QStringLiteral("raridi school office"), band);
    bandLayout->addWidget(big1);
    bandLayout->addSpacing(12);
    bandLayout->addWidget(title, 1);
    bandLayout->addWidget(heading);
    bandLayout->addSpacing(12);
    bandLayout->addWidget(big2);
    root->addWidget(band);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Entry frame (left).
    auto *entry = new QGroupBox(this);
    entry->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(entry);
    auto label = [entry](const QString &t) { return new QLabel(t, entry); };

    // The number is set by code through setNumber, not typed. Click focus keeps the box out of the
    // Tab order while still letting it take the focus.
    QLineEdit *t1 = addText(QStringLiteral("Text1"), 0);
    t1->setReadOnly(true);
    t1->setFocusPolicy(Qt::ClickFocus);
    date1_ = new ui::MaskedDateEdit(entry);
    date1_->setObjectName(QStringLiteral("MaskEdBox1"));
    date2_ = new ui::MaskedDateEdit(entry);
    date2_->setObjectName(QStringLiteral("MaskEdBox2"));
    for (auto *d : {date1_, date2_}) {
        d->setStyleSheet(kEntryLook);
        // The sample text has one digit more than a date such as 00/00/0000, and 12 pixels are
        // added to that, so a full date is not cut off.
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        keys->attach(d, EntryKeys::Move | EntryKeys::UpMoves);
        d->installEventFilter(this);
    }
    QLineEdit *t10 = addText(QStringLiteral("Text10"), 150);
    QLineEdit *t26 = addText(QStringLiteral("Text26"), 20);
    QLineEdit *t9 = addText(QStringLiteral("Text9"), 200);
    QLineEdit *t2 = addText(QStringLiteral("Text2"), 200);
    QLineEdit *t6 = addText(QStringLiteral("Text6"), 50);
    QLineEdit *t5 = addText(QStringLiteral("Text5"), 50);
    QLineEdit *t30 = addText(QStringLiteral("Text30"), 50);
    QLineEdit *t7 = addText(QStringLiteral("Text7"), 20);
    QLineEdit *t8 = addText(QStringLiteral("Text8"), 20);
    QLineEdit *t11 = addText(QStringLiteral("Text11"), 20);
    QLineEdit *t12 = addText(QStringLiteral("Text12"), 50);
    QLineEdit *t13 = addText(QStringLiteral("Text13"), 30);
    QLineEdit *t14 = addText(QStringLiteral("Text14"), 150);
    QLineEdit *t15 = addText(QStringLiteral("Text15"), 150);
    QLineEdit *t16 = addText(QStringLiteral("Text16"), 150);
    QLineEdit *t17 = addText(QStringLiteral("Text17"), 150);
    // At this point boxes_ holds Text1 and the boxes of the entry frame. The header and footer
    // boxes are made further down and attached in a loop of their own; moving this loop below them
    // would attach them twice. The short name alone gets CodeOnly as well.
    for (QLineEdit *b : boxes_)
        keys->attach(b, EntryKeys::Move | EntryKeys::UpMoves | EntryKeys::Capitals
                            | (b == t26 ? EntryKeys::CodeOnly : 0));

    int r = 0;
    g->addWidget(label(QStringLiteral("Raridi No.")), r, 0);
    g->addWidget(t1, r, 1);
    g->addWidget(label(QStringLiteral("Year From")), r, 2);
    g->addWidget(date1_, r, 3);
    g->addWidget(label(QStringLiteral("To")), r, 4);
    g->addWidget(date2_, r, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Raridi Name")), r, 0);
    g->addWidget(t10, r, 1, 1, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Short Name")), r, 0);
    g->addWidget(t26, r, 1);
    ++r;
    g->addWidget(label(QStringLiteral("Address")), r, 0);
    g->addWidget(t9, r, 1, 1, 5);
    ++r;
    g->addWidget(t2, r, 1, 1, 5);
    ++r;
    g->addWidget(label(QStringLiteral("City")), r, 0);
    g->addWidget(t6, r, 1);
    g->addWidget(label(QStringLiteral("State")), r, 2);
    g->addWidget(t5, r, 3);
    g->addWidget(label(QStringLiteral("Pin")), r, 4);
    g->addWidget(t30, r, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Phone No")), r, 0);
    g->addWidget(t7, r, 1);
    g->addWidget(t8, r, 3);
    g->addWidget(t11, r, 5);
    ++r;
    g->addWidget(label(QStringLiteral("E-Mail")), r, 0);
    g->addWidget(t12, r, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Fax No.")), r, 4);
    g->addWidget(t13, r, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Chairman")), r, 0);
    g->addWidget(t14, r, 1, 1, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Secretary")), r, 0);
    g->addWidget(t15, r, 1, 1, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Director")), r, 0);
    g->addWidget(t16, r, 1, 1, 5);
    ++r;
    g->addWidget(label(QStringLiteral("Principal")), r, 0);
    g->addWidget(t17, r, 1, 1, 5);
    g->setColumnMinimumWidth(1, 150);
    g->setColumnMinimumWidth(3, 120);
    g->setColumnMinimumWidth(5, 120);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 2);
    body->addWidget(entry, 3);

    // Right: print headers, footers, previous years.
    auto *right = new QVBoxLayout;
    auto *headers = new QGroupBox(QStringLiteral(" Print Headers "), this);
    headers->setObjectName(QStringLiteral("Frame2"));
    auto *hg = new QGridLayout(headers);
    // Collects the five header and three footer boxes in screen order, for the key handling and
    // for the Tab order below.
    QList<QLineEdit *> lines;
    for (int i = 0; i < 5; ++i) {
        QLineEdit *b = addText(QString::fromLatin1(kHeaderBoxes[i]), 0);
        hg->addWidget(new QLabel(QString::number(i + 1) + '.', headers), i, 0);
        hg->addWidget(b, i, 1);
        lines << b;
    }
    auto *footers = new QGroupBox(QStringLiteral(" Print Footers "), this);
    footers->setObjectName(QStringLiteral("Frame3"));
    auto *fg = new QGridLayout(footers);
    for (int i = 0; i < 3; ++i) {
        QLineEdit *b = addText(QString::fromLatin1(kFooterBoxes[i]), 0);
        fg->addWidget(new QLabel(QString::number(i + 1) + '.', footers), i, 0);
        fg->addWidget(b, i, 1);
        lines << b;
    }
    for (QLineEdit *b : lines)
        keys->attach(b, EntryKeys::Move | EntryKeys::UpMoves | EntryKeys::Capitals);
    auto *years = new QGroupBox(QStringLiteral(" Previous Years "), this);
    years->setObjectName(QStringLiteral("Frame4"));
    auto *yl = new QVBoxLayout(years);
    list_ = new QListWidget(years);
    list_->setObjectName(QStringLiteral("List1"));
    yl->addWidget(list_);
    keys->attach(list_, EntryKeys::Move);
    for (QWidget *w : {static_cast<QWidget *>(headers), static_cast<QWidget *>(footers), static_cast<QWidget *>(years)})
        w->setMinimumWidth(300);
    right->addWidget(headers);
    right->addWidget(footers);
    right->addWidget(years, 1);
    body->addLayout(right, 2);

    // Buttons.
    auto *buttons = new QHBoxLayout;
    accept_ = new QPushButton(QStringLiteral("&Accept"), this);
    accept_->setObjectName(QStringLiteral("Command2"));
    delete_ = new QPushButton(QStringLiteral("&Delete"), this);
    delete_->setObjectName(QStringLiteral("Command3"));
    reject_ = new QPushButton(QStringLiteral("&Reject"), this);
    reject_->setObjectName(QStringLiteral("Command4"));
    buttons->addStretch();
    // With autoDefault Enter presses the button that has the focus. The event filter installed
    // here changes the colour with the focus and handles Esc.
    for (QPushButton *b : {accept_, delete_, reject_}) {
        b->setAutoDefault(true);
        b->setMinimumWidth(110);
        b->setStyleSheet(kGreen);
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    // Entry order.
    QList<QWidget *> order{date1_, date2_, t10, t26, t9, t2, t6, t5, t30, t7, t8, t11, t12, t13, t14, t15, t16, t17};
    // Headers and footers follow Text17, then come the list and the three buttons. Text1 is left
    // out, as it does not take part in tabbing.
    for (QLineEdit *b : lines)
        order << b;
    order << list_ << accept_ << delete_ << reject_;
    // setTabOrder places the second widget right after the first, so the chain has to be built
    // from the front, pair by pair.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Connected once all the boxes and buttons exist, since ShowOrganisation uses them. The signal
    // comes on a real change of text: setting the number already shown does not read the record
    // again.
    connect(t1, &QLineEdit::textChanged, this, [this] { ShowOrganisation(); });
    // Accept, Delete and Reject alike do nothing but move the focus while a date is half typed or
    // impossible.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (datesAcceptable())
            SaveOrganisation();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (datesAcceptable())
            DeleteOrganisation();
    });
    connect(reject_, &QPushButton::clicked, this, [this] {
        if (!datesAcceptable())
            return;
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            reject();
    });
}

// Makes a box, puts it under its name in boxes_ and installs the event filter. A limit of 0 leaves
// the length at Qt's default. The parent is the dialog at first; adding the box to a group's
// layout moves it into that group.
QLineEdit *FrmOrgMaster::addText(const QString &name, int limit)
{
    auto *b = new QLineEdit(this);
    b->setObjectName(name);
    if (limit > 0)
        b->setMaxLength(limit);
    b->setStyleSheet(kEntryLook);
    b->installEventFilter(this);
    boxes_.insert(name, b);
    return b;
}

// Null when no box has that name.
QLineEdit *FrmOrgMaster::box(const QString &objectName) const { return boxes_.value(objectName); }

// The item text is for display; the organisation number goes along as user data. Items made with
// the list as parent add themselves to it and belong to it.
void FrmOrgMaster::setOrganisationList(const std::vector<std::pair<QString, QString>> &items)
{
    list_->clear();
    for (const auto &[text, compno] : items) {
        auto *it = new QListWidgetItem(text, list_);
        it->setData(Qt::UserRole, compno);
    }
}

// Setting the text is also what loads the record, through the textChanged connection, so call
// setOrganisationList and setNumber in either order but before exec().
void FrmOrgMaster::setNumber(const QString &number) { boxes_.value(QStringLiteral("Text1"))->setText(number); }

// Takes the boxes as they stand, with no trimming and no checks; the dates go over as text.
// SaveOrganisation passes the result to logic_ for checking.
Organisation FrmOrgMaster::entry() const
{
    Organisation o;
    o.number = boxes_.value(QStringLiteral("Text1"))->text();
    o.fromText = date1_->Text();
    o.toText = date2_->Text();
    for (const BoxField &f : kBoxes)
        o.*(f.field) = boxes_.value(QString::fromLatin1(f.box))->text();
    for (int i = 0; i < 5; ++i)
        o.headers[i] = boxes_.value(QString::fromLatin1(kHeaderBoxes[i]))->text();
    for (int i = 0; i < 3; ++i)
        o.footers[i] = boxes_.value(QString::fromLatin1(kFooterBoxes[i]))->text();
    return o;
}

// Starts from an empty form in New mode and goes to Stored mode once a record has been found. A
// blank number, a failed read and a number not on file therefore all end with empty boxes and New.
// The two dates are not cleared here; they change when the record has a text for them.
void FrmOrgMaster::ShowOrganisation()
{
    ui::setEntryMode(mode_, ui::EntryMode::New, accept_);
    for (const BoxField &f : kBoxes)
        boxes_.value(QString::fromLatin1(f.box))->clear();
    for (const char *b : kHeaderBoxes)
        boxes_.value(QString::fromLatin1(b))->clear();
    for (const char *b : kFooterBoxes)
        boxes_.value(QString::fromLatin1(b))->clear();
    const QString number = boxes_.value(QStringLiteral("Text1"))->text();
    if (number.trimmed().isEmpty())
        return;
    ShownOrganisation s;
    try {
        s = logic_.show(number);
    } catch (const std::exception &e) {
        ui::tellDataNotRead(ui::readFailureReason(e));
        return;
    }
    if (!s.onFile)
        return;
    // SaveOrganisation relies on this mode to tell a change of a stored organisation from a number
    // that was free when it was shown.
    ui::setEntryMode(mode_, ui::EntryMode::Stored, accept_);
    // Skips blank values. The box was cleared above, so a stored value of spaces shows as empty.
    auto put = [this](const char *name, const QString &v) {
        if (!v.trimmed().isEmpty())
            boxes_.value(QString::fromLatin1(name))->setText(v);
    };
    // Name and short name go in exactly as stored, blanks included, which is why the loop below
    // leaves these two boxes out.
    boxes_.value(QStringLiteral("Text10"))->setText(s.values.name);
    boxes_.value(QStringLiteral("Text26"))->setText(s.values.shortName);
    for (const BoxField &f : kBoxes)
        if (QString::fromLatin1(f.box) != QLatin1String("Text10") && QString::fromLatin1(f.box) != QLatin1String("Text26"))
            put(f.box, s.values.*(f.field));
    for (int i = 0; i < 5; ++i)
        put(kHeaderBoxes[i], s.values.headers[i]);
    for (int i = 0; i < 3; ++i)
        put(kFooterBoxes[i], s.values.footers[i]);
    if (!s.values.fromText.isEmpty())
        date1_->setText(s.values.fromText);
    if (!s.values.toText.isEmpty())
        date2_->setText(s.values.toText);
}

// A blank date passes here. One that is filled but is no real date, such as 31 February, gets the
// focus and stops the button's action; with two bad dates the first one gets it.
bool FrmOrgMaster::datesAcceptable()
{
    for (ui::MaskedDateEdit *d : {date1_, date2_}) {
        if (!d->isBlank() && !d->date().isValid()) {
            d->setFocus();
            return false;
        }
    }
    return true;
}

// Asks for the administrator of a data file before its organisation is changed or deleted. The
// file granted last is remembered without regard to case, so a save refused by a check does not
// bring the login up again on the next try. No data file name means there is nothing to ask for.
bool FrmOrgMaster::administratorGranted(const QString &datafile)
{
    if (datafile.isEmpty() || datafile.compare(grantedFor_, Qt::CaseInsensitive) == 0)
        return true;
    bool granted = false;
    try {
        if (!files_.exists(datafile))
            return true; // nothing left to protect
        // The login runs on a connection to the organisation's own data file. A registered hook
        // comes first; without one, a file that has no operator table is granted, as there is no
        // operator to log in as, and otherwise the built-in login asks.
        db::Connection cnn = files_.open(datafile);
        if (auto hook = common::hooks::administratorLogin())
            granted = hook(this, cnn);
        else if (!common::hasOperatorTable(cnn))
            granted = true;
        else
            granted = askAdministratorLogin(this, cnn);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The data file ") + datafile + QStringLiteral(" cannot be opened.\n")
                       + e.message());
        return false;
    }
    // A refusal is not remembered, so the next try asks again.
    if (granted)
        grantedFor_ = datafile;
    return granted;
}

// The order matters: first the state of the number on file, then the login for a change, the
// checks, the question, and last the password of a new organisation. A return on the way leaves
// the dialog open with what was typed.
void FrmOrgMaster::SaveOrganisation()
{
    const Organisation org = entry();
    QString ownFile;
    bool adding = true;
    try {
        // Read from the database at this moment. mode_ tells how things stood when the number was
        // shown, and comparing the two brings out a save made elsewhere in between.
        adding = !logic_.onFile(org.number);
        ownFile = logic_.dataFileOf(org.number);
    } catch (const std::exception &e) {
        ui::Msg::error(QString::fromStdString(e.what()));
        return;
    }
    QLineEdit *t1 = boxes_.value(QStringLiteral("Text1"));
    // For example 7 was free when the window opened and is on file now: the box goes to 8 if that
    // is the next free number, and nothing is saved until Accept is pressed again.
    if (!adding && mode_ == ui::EntryMode::New) {
        // Another desktop saved an organisation under this number since the window
        // opened: offer the next free number, keeping what was typed.
        QString next;
        // If the next number cannot be read, next stays empty; the warning still appears and the
        // number in the box is left alone.
        try {
            db::Connection main = files_.openMain();
            next = QString::number(nextOrganisationNumber(main));
        } catch (const std::exception &) {
        }
        ui::Msg::warning(QStringLiteral("Organisation/Branch No. ") + org.number.trimmed()
                         + QStringLiteral(" Was Saved Meanwhile On Another Desktop ???"));
        if (!next.isEmpty()) {
            // Without the blocker the new number would fire textChanged, and ShowOrganisation
            // would clear all that was typed.
            const QSignalBlocker block(t1);
            t1->setText(next);
        }
        return;
    }
    // ownFile comes from the stored record, not from the form. A new organisation skips the login.
    if (!adding && !administratorGranted(ownFile))
        return;
    std::optional<Refusal> refusal;
    try {
        refusal = logic_.check(org);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The organisation list cannot be read.\n") + e.message());
        return;
    }
    if (refusal) {
        ui::Msg::warning(refusal->message);
        // The refusal names its control by object name, so the names given in the constructor are
        // part of the contract with logic_.
        if (QWidget *w = findChild<QWidget *>(refusal->control))
            w->setFocus();
        return;
    }
    const QString word = ui::saveWord(mode_);
    if (!ui::Msg::question(word + QStringLiteral("  !!!\rAre you Sure ?")))
        return;
    QString password;
    // Asked after the checks and the question, so that nobody types a password for an entry that
    // is then refused. An empty result means the password was not given, and nothing is saved.
    if (adding) {
        auto pw = askNewAdministratorPassword(this);
        if (!pw)
            return;
        password = *pw;
    }
    // An OrgError is shown and the dialog stays open for another try; success closes it with
    // accept().
    try {
        logic_.save(org, password, adding);
    } catch (const OrgError &e) {
        ui::Msg::error(e.message());
        return;
    }
    accept();
}

// Removes the organisation shown and keeps the dialog open on the same number, now as a new entry.
void FrmOrgMaster::DeleteOrganisation()
{
    QLineEdit *t1 = boxes_.value(QStringLiteral("Text1"));
    const QString number = t1->text();
    QString datafile;
    bool onFile = false;
    try {
        onFile = logic_.onFile(number);
        datafile = logic_.dataFileOf(number);
    } catch (const std::exception &) {
    }
    if (onFile && !administratorGranted(datafile))
        return;
    if (!ui::Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?")))
        return;
    QString place, dropError;
    try {
        // Two kinds of trouble come back: an OrgError ends the method with the form untouched,
        // while a text in dropError is shown and the form is still refreshed.
        logic_.remove(number, &place, &dropError);
    } catch (const OrgError &e) {
        ui::Msg::error(e.message());
        return;
    }
    if (!dropError.isEmpty())
        ui::Msg::error(dropError);
    // The grant belonged to the deleted organisation's file. Forgetting it means a file made later
    // under the same name asks for the login again.
    grantedFor_.clear();
    // Setting the same number directly would give no textChanged. Emptying the box first makes
    // ShowOrganisation run twice: once to clear the form, once to look the number up again.
    t1->setText(QString());
    t1->setText(number);
    boxes_.value(QStringLiteral("Text10"))->setFocus();
}

void FrmOrgMaster::keyPressEvent(QKeyEvent *event)
{
    // QDialog itself would take Esc as reject and close without the question.
    if (event->key() == Qt::Key_Escape)
        return; // the window has no Esc of its own: Reject asks, the close box closes
    QDialog::keyPressEvent(event);
}

void FrmOrgMaster::paintButton(QPushButton *b, bool focused) { b->setStyleSheet(focused ? kRed : kGreen); }

// Watches the buttons, the text boxes and the two dates; the list of years has no filter. Button
// events other than Esc return false, so the button still does its own focus and key handling
// after the repaint.
bool FrmOrgMaster::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (button) {
        if (event->type() == QEvent::FocusIn)
            paintButton(button, true);
        else if (event->type() == QEvent::FocusOut)
            paintButton(button, false);
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Returning true keeps the Esc from going on to the dialog.
            boxes_.value(QStringLiteral("Text1"))->setFocus();
            return true;
        }
        return false;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            ui::selectWholeTextOnEntry(edit, static_cast<QFocusEvent *>(event));
        } else if (event->type() == QEvent::FocusOut && (edit == date1_ || edit == date2_)) {
            auto *d = static_cast<ui::MaskedDateEdit *>(edit);
            // Losing the focus to another window or to a popup is not leaving the date, so no
            // check is made then. Otherwise a filled but invalid date takes the focus back. This
            // waits for the next turn of the event loop, because the focus change is still under
            // way here; with the date box as the timer's context, the call is dropped if the box
            // is destroyed first.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !d->isBlank()
                && !d->date().isValid())
                QTimer::singleShot(0, d, [d] { d->setFocus(); });
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            return true; // Esc in a box does nothing here
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace raridi::shell
