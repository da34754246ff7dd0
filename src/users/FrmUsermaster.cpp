#include "users/FrmUsermaster.h"

#include "common/AppState.h"
#include "common/Combo.h"
#include "common/ReadOrNone.h"
#include "ui/FocusEntry.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "users/ModLoginusermaster.h"
#include "users/Passwords.h"
#include "users/UserNameList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace raridi::users {

using common::Cnn;

namespace {

const char *const kRightCaptions[] = {"Entry", "Modify", "Delete", "Print"};

} // namespace

FrmUsermaster::FrmUsermaster(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmUsermaster"));
    setWindowTitle(QString());
    setModal(true);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "QDialog#FrmUsermaster { background-color: rgb(86,158,192); }"
        "QLineEdit, QComboBox, QListWidget { color: yellow; background-color: black; }"
        "QPushButton { background-color: rgb(0,192,0); font-weight: bold; }"
        "QGroupBox, QLabel, QCheckBox { color: black; }"));

    auto *v = new QVBoxLayout(this);
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setStyleSheet(QStringLiteral("QFrame#Picture1 { background-color: rgb(0,64,128); } QLabel { color: white; }"));
    auto *bh = new QHBoxLayout(band);
    auto *heading = new QLabel(QStringLiteral("Login User Master"), band);
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 6);
    hf.setBold(true);
    heading->setFont(hf);
    bh->addWidget(heading);
    v->addWidget(band);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *entry = new QGroupBox(this);
    entry->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(entry);
    name_.typed = new QLineEdit(entry);
    name_.typed->setObjectName(QStringLiteral("Text1"));
    name_.list = makeUserNameList(entry);
    passwords_.password = new QLineEdit(entry);
    passwords_.password->setObjectName(QStringLiteral("Text2"));
    passwords_.password->setEchoMode(QLineEdit::Password);
    passwords_.password->setMaxLength(kMaxPasswordLength);
    passwords_.verify = new QLineEdit(entry);
    passwords_.verify->setObjectName(QStringLiteral("Text3"));
    passwords_.verify->setEchoMode(QLineEdit::Password);
    passwords_.verify->setMaxLength(kMaxPasswordLength);
    name_.number = new QLineEdit(this);
    name_.number->setObjectName(QStringLiteral("Text4"));
    name_.number->hide();
    g->addWidget(new QLabel(QStringLiteral("User Name"), entry), 0, 0);
    g->addWidget(name_.typed, 0, 1);
    g->addWidget(name_.list, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Login Password"), entry), 1, 0);
    g->addWidget(passwords_.password, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Verify Password"), entry), 2, 0);
    g->addWidget(passwords_.verify, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("User Permission"), entry), 3, 0);
    auto *rights = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        rights_[i] = new QCheckBox(QString::fromLatin1(kRightCaptions[i]), entry);
        rights_[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        rights->addWidget(rights_[i], i / 2, i % 2);
    }
    g->addLayout(rights, 3, 1);
    left->addWidget(entry);

    auto *buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("Frame3"));
    auto *bl = new QHBoxLayout(buttons);
    auto *acceptButton = new QPushButton(QStringLiteral("&Accept"), buttons);
    acceptButton->setObjectName(QStringLiteral("Command2"));
    auto *deleteButton = new QPushButton(QStringLiteral("&Delete"), buttons);
    deleteButton->setObjectName(QStringLiteral("Command3"));
    auto *rejectButton = new QPushButton(QStringLiteral("&Reject"), buttons);
    rejectButton->setObjectName(QStringLiteral("Command4"));
    for (QPushButton *b : {acceptButton, deleteButton, rejectButton}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
        b->installEventFilter(this);
    }
    left->addWidget(buttons);
    body->addLayout(left);

    auto *perm = new QGroupBox(QStringLiteral("Rec. Permissions"), this);
    perm->setObjectName(QStringLiteral("Frame2"));
    auto *pl = new QVBoxLayout(perm);
    modules_ = new QListWidget(perm);
    modules_->setObjectName(QStringLiteral("List1"));
    for (const auto &m : legacyModules()) {
        auto *item = new QListWidgetItem(QString::fromLatin1(m.entry), modules_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    pl->addWidget(modules_);
    body->addWidget(perm);
    v->addLayout(body);

    setTabOrder(name_.list, name_.typed);
    setTabOrder(name_.typed, passwords_.password);
    setTabOrder(passwords_.password, passwords_.verify);
    setTabOrder(passwords_.verify, rights_[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(rights_[i], rights_[i + 1]);
    setTabOrder(rights_[3], modules_);
    setTabOrder(modules_, acceptButton);
    setTabOrder(acceptButton, deleteButton);
    setTabOrder(deleteButton, rejectButton);

    for (QObject *o : std::initializer_list<QObject *>{name_.typed, passwords_.password, passwords_.verify, name_.list,
                                                       name_.list->lineEdit()})
        o->installEventFilter(this);
    for (QCheckBox *c : rights_)
        c->installEventFilter(this);

    connect(name_.list, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (!filling_)
            userChosen(i);
    });
    // What the clerk types or ticks is an entry begun (the boxes filled by a show are not).
    for (QLineEdit *b : {name_.typed, passwords_.password, passwords_.verify})
        connect(b, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    for (QCheckBox *c : rights_)
        connect(c, &QCheckBox::clicked, this, [this] { edited_ = true; });
    connect(modules_, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            edited_ = true;
    });
    connect(acceptButton, &QPushButton::clicked, this, [this] { SaveLegacyUser(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?")))
            DeleteLegacyUser();
    });
    connect(rejectButton, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            reject();
    });

    ResetLegacyUserScreen();
    name_.typed->setFocus();
}

void FrmUsermaster::defaultRights()
{
    const bool wasFilling = std::exchange(filling_, true);
    for (QCheckBox *c : rights_)
        c->setChecked(true);
    for (int i = 0; i < modules_->count(); ++i)
        modules_->item(i)->setCheckState(Qt::Checked);
    filling_ = wasFilling;
    shownUser_.clear();
    edited_ = false;
}

void FrmUsermaster::userChosen(int index)
{
    const QString chosen = name_.list->itemText(index);
    // Enter on the list, or a click on the entry it stands on, takes the user shown again:
    // no choice, and what the clerk ticked for him stays.
    if (!shownUser_.isEmpty() && chosen.compare(shownUser_, Qt::CaseInsensitive) == 0)
        return;
    if (edited_ && !ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?"))) {
        // Kept: the list stands on the user shown again (or on none for a new one).
        const QSignalBlocker quiet(name_.list);
        const int shown = shownUser_.isEmpty() ? -1 : name_.list->findText(shownUser_, Qt::MatchFixedString);
        name_.list->setCurrentIndex(shown);
        if (shown < 0)
            name_.list->setEditText(QString());
        return;
    }
    ShowLegacyUser(chosen);
}

void FrmUsermaster::fillUserList()
{
    filling_ = true;
    name_.list->clear();
    common::listOrNone([&](db::Connection &) {
        for (const auto &u : ListLegacyUsers(Cnn()))
            name_.list->addItem(u.userName, QVariant(u.userNo));
    });
    name_.list->setCurrentIndex(-1);
    name_.list->setEditText(QString());
    filling_ = false;
}

void FrmUsermaster::clearBoxes()
{
    name_.typed->clear();
    passwords_.password->clear();
    passwords_.verify->clear();
    passwords_.password->setPlaceholderText(QString());
    passwords_.verify->setPlaceholderText(QString());
}

void FrmUsermaster::ResetLegacyUserScreen()
{
    defaultRights();
    modules_->setCurrentRow(0);
    fillUserList();
}

LegacyUser FrmUsermaster::entered() const
{
    LegacyUser u;
    u.userName = name_.typed->text();
    u.password = passwords_.password->text();
    u.verify = passwords_.verify->text();
    for (int i = 0; i < 4; ++i)
        u.rights[size_t(i)] = rights_[i]->isChecked();
    for (int i = 0; i < modules_->count() && i < int(u.modules.size()); ++i)
        u.modules[size_t(i)] = modules_->item(i)->checkState() == Qt::Checked;
    return u;
}

void FrmUsermaster::SaveLegacyUser()
{
    const LegacyUser u = entered();
    ui::SaveStepParts steps;
    steps.check = [this, &u]() -> std::optional<ui::SaveStop> {
        const LegacySaveCheck check = CheckLegacyUser(Cnn(), u);
        if (check.message.isEmpty())
            return std::nullopt;
        QLineEdit *box = check.focus == LegacyField::Password ? passwords_.password
                         : check.focus == LegacyField::Verify ? passwords_.verify
                                                              : name_.typed;
        return ui::SaveStop{check.message, ui::SaveStop::Icon::Information, [box] { box->setFocus(); }};
    };
    steps.question = QStringLiteral("Accept");
    steps.save = [&u]() -> std::optional<ui::SaveStop> {
        users::SaveLegacyUser(Cnn(), u);
        return std::nullopt;
    };
    steps.saved = [this] {
        clearBoxes();
        defaultRights();
        fillUserList();
        name_.typed->setFocus();
    };
    steps.notSaved = QStringLiteral("The User Could Not Be Saved !!!");
    ui::runSaveStep(steps);
}

void FrmUsermaster::ShowLegacyUser(const QString &userName)
{
    clearBoxes();
    defaultRights();
    std::optional<LegacyUser> u;
    common::readOrNone([&](db::Connection &) {
        u = users::ShowLegacyUser(Cnn(), userName);
    });
    if (!u)
        return;
    const bool wasFilling = std::exchange(filling_, true);
    name_.typed->setText(u->userName);
    passwords_.password->setPlaceholderText(QStringLiteral("(unchanged)"));
    passwords_.verify->setPlaceholderText(QStringLiteral("(unchanged)"));
    for (int i = 0; i < 4; ++i)
        rights_[i]->setChecked(u->rights[size_t(i)]);
    for (int i = 0; i < modules_->count() && i < int(u->modules.size()); ++i)
        modules_->item(i)->setCheckState(u->modules[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    modules_->setCurrentRow(0);
    filling_ = wasFilling;
    shownUser_ = u->userName;
    edited_ = false;
}

void FrmUsermaster::DeleteLegacyUser()
{
    try {
        users::DeleteLegacyUser(Cnn(), name_.typed->text());
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The User Could Not Be Deleted !!!\r") + QString::fromUtf8(e.what()));
    }
    clearBoxes();
    defaultRights();
    fillUserList();
    name_.typed->setFocus();
}

void FrmUsermaster::paintButton(QPushButton *b, bool focused)
{
    b->setStyleSheet(focused ? QStringLiteral("background-color: rgb(192,64,0); font-weight: bold;")
                             : QStringLiteral("background-color: rgb(0,192,0); font-weight: bold;"));
}

void FrmUsermaster::mousePressEvent(QMouseEvent *e)
{
    // A click on the window's own background (outside every frame and control)
    // closes it at once.
    QDialog::mousePressEvent(e);
    if (!childAt(e->position().toPoint()))
        reject();
}

bool FrmUsermaster::eventFilter(QObject *o, QEvent *e)
{
    // The push buttons filtered here are Accept, Delete and Reject.
    if (auto *button = qobject_cast<QPushButton *>(o)) {
        if (e->type() == QEvent::FocusIn)
            paintButton(button, true);
        else if (e->type() == QEvent::FocusOut)
            paintButton(button, false);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            name_.typed->setFocus();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    const bool inList = o == name_.list || o == name_.list->lineEdit();
    if (e->type() == QEvent::FocusIn && (o == name_.typed || o == passwords_.password || o == passwords_.verify))
        ui::selectWholeTextOnEntry(static_cast<QLineEdit *>(o), static_cast<QFocusEvent *>(e));
    if (inList && !listValidating_ && focusLeavesUserNameList(e, name_.list)) {
        listValidating_ = true;
        if (common::MatchComboText(name_.list, name_.number)) {
            name_.typed->setText(name_.list->currentText());
            name_.list->hide();
        } else {
            QTimer::singleShot(0, name_.list, [c = name_.list] { c->setFocus(); });
        }
        listValidating_ = false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *ke = static_cast<QKeyEvent *>(e);
    const int key = ke->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (inList) {
        if (isSmallLetter(ke->text())) {
            name_.list->lineEdit()->insert(ke->text().toUpper());
            return true;
        }
        if (enter) {
            focusNextChild();
            return true;
        }
        return false;
    }
    if (o == name_.typed) {
        if (isSmallLetter(ke->text())) {
            name_.typed->insert(ke->text().toUpper());
            return true;
        }
        if (key == Qt::Key_Space && name_.typed->text().trimmed().isEmpty()) {
            name_.list->show();
            name_.list->raise();
            name_.list->setFocus();
            return true;
        }
    }
    if (enter) {
        focusNextChild();
        return true;
    }
    if (key == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace raridi::users
