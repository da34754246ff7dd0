/*
 * Shows a modal window that asks for the name and password of a group 1 operator and returns true
 * once a right pair is given. Clear passwords are converted first, then the dialog is built on the
 * stack and run. Its Ok handler passes both boxes to CheckOperatorGroupLogin and accepts the
 * dialog only for group 1, so a wrong answer leaves the window open for another try.
 */
#include "users/AdminLogin.h"

#include "db/Connection.h"
#include "ui/Msg.h"
#include "users/FirstOperator.h"
#include "users/ModLoginusermaster.h"
#include "users/Passwords.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::users {

bool AskAdministratorLogin(QWidget *parent, db::Connection &cnn)
{
    // The data file may not have been opened by this program yet: its clear
    // passwords become hashes first.
    try {
        prepareOperators(cnn);
    } catch (const std::exception &) {
    }
    QDialog w(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    w.setObjectName(QStringLiteral("FrmAdminLogin"));
    w.setWindowTitle(QStringLiteral("  ADMINISTRATOR LOGIN"));
    auto *v = new QVBoxLayout(&w);
    v->addWidget(new QLabel(QStringLiteral("An operator of the administrators' group must log in first."), &w));
    auto *g = new QGridLayout;
    auto *name = new QLineEdit(&w);
    name->setObjectName(QStringLiteral("Text1"));
    auto *password = new QLineEdit(&w);
    password->setObjectName(QStringLiteral("Text2"));
    password->setEchoMode(QLineEdit::Password);
    password->setMaxLength(kMaxPasswordLength);
    g->addWidget(new QLabel(QStringLiteral("User Name"), &w), 0, 0);
    g->addWidget(name, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Password"), &w), 1, 0);
    g->addWidget(password, 1, 1);
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&Ok"), &w);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &w);
    cancel->setObjectName(QStringLiteral("Command2"));
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    // The handler captures locals by reference, which holds because exec() below does not return
    // until the dialog is closed.
    QObject::connect(ok, &QPushButton::clicked, &w, [&] {
        // An empty result and a group other than 1 are refused alike: an operator of group 2 with
        // the right password sees the same message as one who mistyped it.
        const auto group = CheckOperatorGroupLogin(cnn, name->text(), password->text());
        if (!group || *group != 1) {
            ui::Msg::information(QStringLiteral("Please Enter Valid Username & Password ???"));
            name->setFocus();
            name->selectAll();
            return;
        }
        w.accept();
    });
    name->setFocus();
    // Cancel and the close box both end in a rejected dialog, so they give false.
    return w.exec() == QDialog::Accepted;
}

} // namespace raridi::users
