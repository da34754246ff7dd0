/*
 * Builds two modal windows on one shared layout, each with its own test behind the Ok button. The
 * function that opens a window makes it on the stack, puts a key filter on the first box, connects
 * Ok and then blocks in exec(). A test that fails shows a message, clears a box and leaves the
 * window open, so the user can try again until a test accepts or the window is cancelled. The new
 * password is read after exec() returns, which works because the window object is still alive
 * then.
 */
#include "shell/AdminDialogs.h"

#include "common/OperatorSeed.h"
#include "db/Connection.h"
#include "ui/Msg.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::shell {

namespace {

// Enter in a box gives the focus to the next box instead of pressing the default
// button.
class EnterMovesOn : public QObject
{
public:
    EnterMovesOn(QObject *parent, QWidget *next) : QObject(parent), next_(next) {}

protected:
    // Swallows Return and Enter so that they never reach the dialog, where QDialog would click the
    // default button. Other keys, Tab included, go on to the box unchanged.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (next_)
            next_->setFocus(Qt::TabFocusReason);
        // Swallowed even when next_ has become null: Enter in this box must never submit the
        // window.
        return true;
    }

private:
    // Becomes null by itself when the widget is destroyed, so a late key press finds no dangling
    // pointer.
    QPointer<QWidget> next_;
};

// The frame that both windows share. Cancel is connected here, but Ok is left to the function that
// opens the window, because the test differs; without that connection Ok closes nothing. The child
// widgets belong to the dialog and are destroyed with it.
struct PasswordWindow : QDialog {
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    PasswordWindow(QWidget *parent, const QString &caption, const QString &intro, const QString &label1,
                   const QString &label2, bool secondIsPassword)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("FrmAdminPassword"));
        setWindowTitle(caption);
        setModal(true);
        auto *v = new QVBoxLayout(this);
        auto *text = new QLabel(intro, this);
        text->setWordWrap(true);
        v->addWidget(text);
        auto *g = new QGridLayout;
        first = new QLineEdit(this);
        first->setObjectName(QStringLiteral("Text1"));
        first->setMaxLength(50);
        second = new QLineEdit(this);
        second->setObjectName(QStringLiteral("Text2"));
        second->setMaxLength(50);
        second->setEchoMode(QLineEdit::Password);
        // The second box is masked in both windows, the first only when it holds a password and
        // not a user name.
        if (secondIsPassword)
            first->setEchoMode(QLineEdit::Password);
        g->addWidget(new QLabel(label1, this), 0, 0);
        g->addWidget(first, 0, 1);
        g->addWidget(new QLabel(label2, this), 1, 0);
        g->addWidget(second, 1, 1);
        v->addLayout(g);
        auto *h = new QHBoxLayout;
        ok = new QPushButton(QStringLiteral("&Ok"), this);
        ok->setObjectName(QStringLiteral("Command1"));
        ok->setDefault(true);
        cancel = new QPushButton(QStringLiteral("&Cancel"), this);
        cancel->setObjectName(QStringLiteral("Command2"));
        h->addStretch();
        h->addWidget(ok);
        h->addWidget(cancel);
        v->addLayout(h);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
};

} // namespace

std::optional<QString> askNewAdministratorPassword(QWidget *parent)
{
    PasswordWindow w(parent, QStringLiteral("  Administrator Password"),
                     QStringLiteral("The new data file starts with one operator, Administrator, of the "
                                    "administrators' group. Give the password with which Administrator "
                                    "will log in."),
                     QStringLiteral("Password"), QStringLiteral("Once more"), true);
    // Enter in the first box moves on to "Once more"; in the second it is the Ok
    // button. Passwords are compared trimmed, as the login compares them, so a
    // password of blanks is no password.
    auto *enter = new EnterMovesOn(w.first, w.second);
    w.first->installEventFilter(enter);
    QObject::connect(w.ok, &QPushButton::clicked, &w, [&w] {
        // The blank test must come first: two empty boxes are equal and would pass the comparison
        // below. Since both sides are trimmed, "abc " and "abc" agree, and "abc" is what the
        // caller gets.
        if (w.first->text().trimmed().isEmpty()) {
            ui::Msg::warning(QStringLiteral("Please Enter The Password ???"));
            w.first->clear();
            w.first->setFocus();
            return;
        }
        if (w.first->text().trimmed() != w.second->text().trimmed()) {
            ui::Msg::warning(QStringLiteral("The Two Passwords Differ ???"));
            w.second->clear();
            w.second->setFocus();
            return;
        }
        w.accept();
    });
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.first->text().trimmed();
}

bool askAdministratorLogin(QWidget *parent, db::Connection &cnn)
{
    PasswordWindow w(parent, QStringLiteral("  Administrator Login"),
                     QStringLiteral("Changing or deleting an organisation needs the login of an "
                                    "administrator of its data file."),
                     QStringLiteral("User Name"), QStringLiteral("Password"), false);
    w.first->setText(QString::fromLatin1(common::kFirstOperatorName));
    w.first->installEventFilter(new EnterMovesOn(w.first, w.second));
    w.second->setFocus();
    QObject::connect(w.ok, &QPushButton::clicked, &w, [&w, &cnn] {
        // Refused is the starting value and also the result of an exception, so a data file that
        // cannot be asked lets nobody in. The catch also keeps the exception from leaving a slot
        // through Qt's event loop.
        common::AdminCheck r = common::AdminCheck::Refused;
        try {
            r = common::checkAdministrator(cnn, w.first->text(), w.second->text());
        } catch (const std::exception &) {
            r = common::AdminCheck::Refused;
        }
        if (r == common::AdminCheck::Refused) {
            ui::Msg::information(QStringLiteral("Please Enter Valid Username & Password ???"));
            // Only the password is cleared; the name stays, with the focus on it, to be corrected.
            w.second->clear();
            w.first->setFocus();
            return;
        }
        w.accept();
    });
    return w.exec() == QDialog::Accepted;
}

} // namespace raridi::shell
