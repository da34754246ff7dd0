/*
 * Runs the login step: operators are prepared, the rights state is reset, and a modal window asks
 * for name and password. A change of the name runs a look-up that empties the password box and may
 * set the save choice. Enter in the password box or on a check box calls tryLogin, which records
 * the current user before it accepts the dialog. Keys and focus of the boxes pass through one
 * event filter, which also opens the user list laid over the name box and checks it on leaving.
 */
#include "users/FrmLogin.h"

#include "common/AppState.h"
#include "common/Combo.h"
#include "common/StartupHooks.h"
#include "ui/FocusEntry.h"
#include "ui/Msg.h"
#include "users/AdminLogin.h"
#include "users/FirstOperator.h"
#include "users/FrmUsermaster.h"
#include "users/ModLoginusermaster.h"
#include "users/Passwords.h"
#include "users/UserNameList.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace raridi::users {

using common::Cnn;

FrmLogin::FrmLogin(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("  LOGIN"));
    setModal(true);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("QFrame#Picture1 { background-color: rgb(0,64,128); }"
                                       "QLabel { color: white; }"));
    auto *bh = new QVBoxLayout(band);
    auto *l1 = new QLabel(QStringLiteral("User Login"), band);
    l1->setObjectName(QStringLiteral("Label1"));
    QFont f = l1->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    l1->setFont(f);
    auto *l2 = new QLabel(QStringLiteral("Raridi"), band);
    l2->setObjectName(QStringLiteral("Label2"));
    bh->addWidget(l1);
    bh->addWidget(l2);
    v->addWidget(band);

    auto *g = new QGridLayout;
    g->setContentsMargins(16, 8, 16, 0);
    Combo1 = makeUserNameList(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setMaxLength(kMaxPasswordLength);
    Check2 = new QCheckBox(QStringLiteral("Auto Complete"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check1 = new QCheckBox(QStringLiteral("Save Password"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    // Never shown: it only serves as the second box MatchComboText asks for in leaveUserList.
    Text3->hide();

    auto *userLabel = new QLabel(QStringLiteral("User Name"), this);
    auto *passLabel = new QLabel(QStringLiteral("Password"), this);
    g->addWidget(userLabel, 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Combo1, 0, 1); // lies exactly over the user-name box
    g->addWidget(passLabel, 1, 0);
    g->addWidget(Text2, 1, 1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(Check2);
    checks->addWidget(Check1);
    checks->addStretch();
    g->addLayout(checks, 2, 1);
    v->addLayout(g);

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Check2);
    setTabOrder(Check2, Check1);

    // The combo's inner line edit is watched as well, because in an editable combo that is the
    // widget the typed keys are sent to.
    for (QObject *o : std::initializer_list<QObject *>{Text1, Text2, Check1, Check2, Combo1, Combo1->lineEdit()})
        o->installEventFilter(this);
    // Connected before fillAutoCompleteLogin runs at the end of the constructor; otherwise the
    // name filled in there would not start the look-up.
    connect(Text1, &QLineEdit::textChanged, this, [this] { userNameChanged(); });

    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    Text1->setFocus();
    fillAutoCompleteLogin();
}

void FrmLogin::fillAutoCompleteLogin()
{
    const auto name = FindAutoCompleteOperator(Cnn());
    if (!name)
        return;
    Text1->setText(*name); // runs the look-up; the password is always asked
    // With click focus only, the name box drops out of the tab order, so Tab and the Up key pass
    // it by while a mouse click still reaches it.
    Text1->setFocusPolicy(Qt::ClickFocus);
    Check2->setChecked(true);
    Text2->setFocus();
}

// Runs on each change of the name, typed or set by code. Emptying the password box keeps a
// password typed for one operator from being sent with another's name; when the look-up finds
// nothing the check box stays as it was.
void FrmLogin::userNameChanged()
{
    const auto remembered = LookupSavedPassword(Cnn(), Text1->text());
    Text2->clear();
    if (remembered)
        Check1->setChecked(*remembered);
}

// The list shares a grid cell with the name box, so it has to be raised above it. Giving it the
// focus then sets off the FocusIn branch of eventFilter, which refills it and drops it down.
void FrmLogin::showUserList()
{
    Combo1->setEditText(QString());
    Combo1->show();
    Combo1->raise();
    Combo1->setFocus();
}

// False means the text was not accepted and the clerk stays in the list. On true the name is
// copied to Text1, which runs userNameChanged as typing would.
bool FrmLogin::leaveUserList()
{
    if (!common::MatchComboText(Combo1, Text3))
        return false;
    Text1->setText(Combo1->currentText());
    return true;
}

void FrmLogin::openLegacyUserMaster()
{
    if (!AskAdministratorLogin(this, Cnn()))
        return;
    FrmUsermaster w(this);
    w.exec();
}

bool FrmLogin::tryLogin()
{
    // The hash is compared on a worker thread; meanwhile the start-up prepares what
    // follows a login (nothing of it shows, nor opens anything, before the answer).
    OperatorLoginCheck check = StartOperatorLoginCheck(Cnn(), Text1->text(), Text2->text());
    // Remembered now because the check may finish while the preparation goes on; the discard below
    // has to run exactly when a preparation was started.
    const bool preparing = check.running();
    if (preparing)
        common::hooks::prepareWhilePasswordChecks();
    if (!check.passed()) {
        if (preparing)
            common::hooks::discardLoginPreparation();
        ui::Msg::information(QStringLiteral("Please Enter Valid Username & Password ???"));
        Text1->setFocus();
        Text1->selectAll();
        return false;
    }
    const QString user = Text1->text().trimmed();
    // Set only after the check has passed. The rights code looks up the operator's row by this
    // name, so it must be in place before the dialog is accepted.
    common::app().currentUser = user;
    // The two choices do not stop a login when they cannot be stored.
    try {
        StoreAutocompleteChoice(Cnn(), user, Check2->isChecked());
    } catch (const std::exception &) {
    }
    // A try block of its own, so that a failure to store the first choice does not skip the
    // second.
    try {
        StoreSavePasswordChoice(Cnn(), user, Check1->isChecked());
    } catch (const std::exception &) {
    }
    accept();
    return true;
}

void FrmLogin::keyPressEvent(QKeyEvent *e)
{
    // Esc does nothing here; the close box closes the window.
    if (e->key() == Qt::Key_Escape) {
        // Handled here because QDialog's own key handler would reject the window on Esc.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmLogin::eventFilter(QObject *o, QEvent *e)
{
    const bool inList = o == Combo1 || o == Combo1->lineEdit();
    // Taking the focus (not back from its own drop-down): the list is refreshed and
    // opened.
    if (e->type() == QEvent::FocusIn && o == Combo1
        && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason) {
        common::RefreshComboFromTable(Combo1, QStringLiteral("UserName"), QStringLiteral("Sno"),
                                      QStringLiteral("Operator"));
        // Put off until the focus change is complete. By then the clerk may have moved on, hence
        // the fresh test of visibility, focus and active window; with Combo1 as context, the call
        // is dropped if the combo is gone.
        QTimer::singleShot(0, Combo1, [this, c = Combo1] {
            if (c->isVisible() && c->hasFocus() && isActiveWindow())
                common::DropDownCombo(c);
        });
    }
    if (e->type() == QEvent::FocusIn && (o == Text1 || o == Text2))
        ui::selectWholeTextOnEntry(static_cast<QLineEdit *>(o), static_cast<QFocusEvent *>(e));
    if (inList && !listValidating_ && focusLeavesUserNameList(e, Combo1)) {
        // Checking and hiding the list can move the focus again and bring this filter back in; the
        // flag keeps that from starting a second check. The focus is given back through a timer,
        // as the present change is still under way.
        listValidating_ = true;
        if (leaveUserList())
            Combo1->hide();
        else
            QTimer::singleShot(0, Combo1, [c = Combo1] { c->setFocus(); });
        listValidating_ = false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);

    auto *ke = static_cast<QKeyEvent *>(e);
    const int key = ke->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (inList) {
        if (key == Qt::Key_F9 && (ke->modifiers() & Qt::ControlModifier) && (ke->modifiers() & Qt::AltModifier)) {
            openLegacyUserMaster();
            return true;
        }
        // The capital is inserted by hand and the key press is eaten: "a" goes in as "A", and
        // letting the event through would add the small letter too.
        if (isSmallLetter(ke->text())) {
            Combo1->lineEdit()->insert(ke->text().toUpper());
            return true;
        }
        if (enter) {
            // With a blank text Enter is swallowed and the list stays. Otherwise the name is
            // copied first, and moving the focus to the password box then starts the leaving check
            // above.
            if (!Combo1->currentText().trimmed().isEmpty()) {
                Text1->setText(Combo1->currentText());
                Text2->setFocus();
            }
            return true;
        }
        return false;
    }
    if (o == Text1) {
        if (isSmallLetter(ke->text())) {
            Text1->insert(ke->text().toUpper());
            return true;
        }
        if (enter) {
            Text2->setFocus();
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        // Space calls up the list only while the name is blank; after that it is typed as a
        // character, so names with spaces can be entered.
        if (key == Qt::Key_Space && Text1->text().trimmed().isEmpty()) {
            showUserList();
            return true;
        }
        return false;
    }
    if (o == Text2) {
        // Eaten whatever the outcome, so the same Enter is not handled a second time by the
        // dialog.
        if (enter) {
            tryLogin();
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        return false;
    }
    if ((o == Check1 || o == Check2) && enter) {
        tryLogin();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Returns true only for an accepted login. A failed preparation shows its own message and gives
// false, just as closing the window does, so the caller cannot tell the two apart.
bool runLoginStep(QWidget *parent)
{
    try {
        prepareOperators(Cnn());
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The Operators Of This Data File Could Not Be Read !!!\r")
                       + QString::fromUtf8(e.what()));
        return false;
    }
    // Comes after the preparation, so a data file whose operators cannot be prepared leaves the
    // present rights state as it is.
    OperatorRights::current().reset();
    FrmLogin w(parent);
    return w.exec() == QDialog::Accepted;
}

} // namespace raridi::users
