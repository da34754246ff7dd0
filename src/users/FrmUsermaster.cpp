#include "users/FrmUsermaster.h"

#include "common/AppState.h"
#include "common/Combo.h"
#include "ui/Msg.h"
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
    Text1 = new QLineEdit(entry);
    Text1->setObjectName(QStringLiteral("Text1"));
    Combo1 = makeUserNameList(entry);
    Text2 = new QLineEdit(entry);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setMaxLength(kMaxPasswordLength);
    Text3 = new QLineEdit(entry);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setEchoMode(QLineEdit::Password);
    Text3->setMaxLength(kMaxPasswordLength);
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->hide();
    g->addWidget(new QLabel(QStringLiteral("User Name"), entry), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Combo1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Login Password"), entry), 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Verify Password"), entry), 2, 0);
    g->addWidget(Text3, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("User Permission"), entry), 3, 0);
    auto *rights = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Check[i] = new QCheckBox(QString::fromLatin1(kRightCaptions[i]), entry);
        Check[i]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        rights->addWidget(Check[i], i / 2, i % 2);
    }
    g->addLayout(rights, 3, 1);
    left->addWidget(entry);

    auto *buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("Frame3"));
    auto *bl = new QHBoxLayout(buttons);
    Command2 = new QPushButton(QStringLiteral("&Accept"), buttons);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Delete"), buttons);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(QStringLiteral("&Reject"), buttons);
    Command4->setObjectName(QStringLiteral("Command4"));
    for (QPushButton *b : {Command2, Command3, Command4}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
        b->installEventFilter(this);
    }
    left->addWidget(buttons);
    body->addLayout(left);

    auto *perm = new QGroupBox(QStringLiteral("Rec. Permissions"), this);
    perm->setObjectName(QStringLiteral("Frame2"));
    auto *pl = new QVBoxLayout(perm);
    List1 = new QListWidget(perm);
    List1->setObjectName(QStringLiteral("List1"));
    for (const auto &m : legacyModules()) {
        auto *item = new QListWidgetItem(QString::fromLatin1(m.entry), List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    pl->addWidget(List1);
    body->addWidget(perm);
    v->addLayout(body);

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Check[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(Check[i], Check[i + 1]);
    setTabOrder(Check[3], List1);
    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);

    for (QObject *o : std::initializer_list<QObject *>{Text1, Text2, Text3, Combo1, Combo1->lineEdit()})
        o->installEventFilter(this);
    for (QCheckBox *c : Check)
        c->installEventFilter(this);

    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (!filling_)
            ShowLegacyUser(Combo1->itemText(i));
    });
    connect(Command2, &QPushButton::clicked, this, [this] { SaveLegacyUser(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Delete  !!!\rAre you Sure ?")))
            DeleteLegacyUser();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            reject();
    });

    ResetLegacyUserScreen();
    Text1->setFocus();
}

void FrmUsermaster::defaultRights()
{
    for (QCheckBox *c : Check)
        c->setChecked(true);
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(Qt::Checked);
}

void FrmUsermaster::fillUserList()
{
    filling_ = true;
    Combo1->clear();
    try {
        for (const auto &u : ListLegacyUsers(Cnn()))
            Combo1->addItem(u.userName, QVariant(u.userNo));
    } catch (const std::exception &) {
    }
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    filling_ = false;
}

void FrmUsermaster::clearBoxes()
{
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text2->setPlaceholderText(QString());
    Text3->setPlaceholderText(QString());
}

void FrmUsermaster::ResetLegacyUserScreen()
{
    defaultRights();
    List1->setCurrentRow(0);
    fillUserList();
}

LegacyUser FrmUsermaster::entered() const
{
    LegacyUser u;
    u.userName = Text1->text();
    u.password = Text2->text();
    u.verify = Text3->text();
    for (int i = 0; i < 4; ++i)
        u.rights[size_t(i)] = Check[i]->isChecked();
    for (int i = 0; i < List1->count() && i < int(u.modules.size()); ++i)
        u.modules[size_t(i)] = List1->item(i)->checkState() == Qt::Checked;
    return u;
}

void FrmUsermaster::SaveLegacyUser()
{
    const LegacyUser u = entered();
    LegacySaveCheck check;
    try {
        check = CheckLegacyUser(Cnn(), u);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The User Could Not Be Saved !!!\r") + QString::fromUtf8(e.what()));
        return;
    }
    if (!check.message.isEmpty()) {
        ui::Msg::information(check.message);
        QLineEdit *box = check.focus == LegacyField::Password ? Text2 : check.focus == LegacyField::Verify ? Text3 : Text1;
        box->setFocus();
        return;
    }
    if (!ui::Msg::question(QStringLiteral("Accept  !!!\rAre you Sure ?")))
        return;
    try {
        users::SaveLegacyUser(Cnn(), u);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The User Could Not Be Saved !!!\r") + QString::fromUtf8(e.what()));
        return;
    }
    clearBoxes();
    defaultRights();
    fillUserList();
    Text1->setFocus();
}

void FrmUsermaster::ShowLegacyUser(const QString &userName)
{
    clearBoxes();
    defaultRights();
    std::optional<LegacyUser> u;
    try {
        u = users::ShowLegacyUser(Cnn(), userName);
    } catch (const std::exception &) {
    }
    if (!u)
        return;
    Text1->setText(u->userName);
    Text2->setPlaceholderText(QStringLiteral("(unchanged)"));
    Text3->setPlaceholderText(QStringLiteral("(unchanged)"));
    for (int i = 0; i < 4; ++i)
        Check[i]->setChecked(u->rights[size_t(i)]);
    for (int i = 0; i < List1->count() && i < int(u->modules.size()); ++i)
        List1->item(i)->setCheckState(u->modules[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    List1->setCurrentRow(0);
}

void FrmUsermaster::DeleteLegacyUser()
{
    try {
        users::DeleteLegacyUser(Cnn(), Text1->text());
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The User Could Not Be Deleted !!!\r") + QString::fromUtf8(e.what()));
    }
    clearBoxes();
    defaultRights();
    fillUserList();
    Text1->setFocus();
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
    auto *button = qobject_cast<QPushButton *>(o);
    if (button && (button == Command2 || button == Command3 || button == Command4)) {
        if (e->type() == QEvent::FocusIn)
            paintButton(button, true);
        else if (e->type() == QEvent::FocusOut)
            paintButton(button, false);
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            Text1->setFocus();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    const bool inList = o == Combo1 || o == Combo1->lineEdit();
    if (e->type() == QEvent::FocusIn && (o == Text1 || o == Text2 || o == Text3))
        QTimer::singleShot(0, static_cast<QLineEdit *>(o), &QLineEdit::selectAll);
    if (inList && !listValidating_ && focusLeavesUserNameList(e, Combo1)) {
        listValidating_ = true;
        if (common::MatchComboText(Combo1, Text4)) {
            Text1->setText(Combo1->currentText());
            Combo1->hide();
        } else {
            QTimer::singleShot(0, Combo1, [c = Combo1] { c->setFocus(); });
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
            Combo1->lineEdit()->insert(ke->text().toUpper());
            return true;
        }
        if (enter) {
            focusNextChild();
            return true;
        }
        return false;
    }
    if (o == Text1) {
        if (isSmallLetter(ke->text())) {
            Text1->insert(ke->text().toUpper());
            return true;
        }
        if (key == Qt::Key_Space && Text1->text().trimmed().isEmpty()) {
            Combo1->show();
            Combo1->raise();
            Combo1->setFocus();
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
