#include "ui/Msg.h"
#include "ui/MsgShown.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>

namespace raridi::ui {

namespace {
Msg::Handler &handler()
{
    static Msg::Handler h;
    return h;
}

QPointer<QWidget> &parentWindow()
{
    static QPointer<QWidget> w;
    return w;
}

QString defaultTitle(const QString &title)
{
    if (!title.isEmpty())
        return title;
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("raridi") : name;
}
} // namespace

QString Msg::displayText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void Msg::setParentWindow(QWidget *w)
{
    parentWindow() = w;
}

Msg::Handler Msg::setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

bool Msg::hasHandler()
{
    return bool(handler());
}

namespace {
int g_shown = 0;
}

int msgBoxesShown() { return g_shown; }

MsgAnswer Msg::show(const MsgRequest &req)
{
    ++g_shown;
    if (handler())
        return handler()(req);
    QWidget *parent = parentWindow() ? parentWindow().data() : QApplication::activeWindow();
    const QString text = displayText(req.text);
    MsgAnswer a;
    switch (req.kind) {
    case MsgKind::Information:
        QMessageBox::information(parent, req.title, text);
        break;
    case MsgKind::Warning:
        QMessageBox::warning(parent, req.title, text);
        break;
    case MsgKind::Error:
        QMessageBox::critical(parent, req.title, text);
        break;
    case MsgKind::Question:
        a.yes = QMessageBox::question(parent, req.title, text, QMessageBox::Yes | QMessageBox::No,
                                      req.defaultYes ? QMessageBox::Yes : QMessageBox::No)
                == QMessageBox::Yes;
        break;
    case MsgKind::Input: {
        bool ok = false;
        const QString t = QInputDialog::getText(parent, req.title, text, QLineEdit::Normal, req.defaultText, &ok);
        a.text = ok ? t : QString();
        break;
    }
    }
    return a;
}

void Msg::information(const QString &text, const QString &title)
{
    show({MsgKind::Information, text, defaultTitle(title), true, {}});
}

void Msg::warning(const QString &text, const QString &title)
{
    show({MsgKind::Warning, text, defaultTitle(title), true, {}});
}

void Msg::error(const QString &text, const QString &title)
{
    show({MsgKind::Error, text, defaultTitle(title), true, {}});
}

bool Msg::question(const QString &text, const QString &title, bool defaultYes)
{
    return show({MsgKind::Question, text, defaultTitle(title), defaultYes, {}}).yes;
}

QString Msg::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    return show({MsgKind::Input, prompt, defaultTitle(title), true, defaultText}).text;
}

} // namespace raridi::ui
