/*
 * Makes the hidden, editable list of user names and tests its events and input: whether a focus
 * change really leaves the list, and whether a text is one small letter.
 */
#include "users/UserNameList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>

namespace raridi::users {

QComboBox *makeUserNameList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("Combo1"));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->hide();
    return list;
}

bool focusLeavesUserNameList(QEvent *e, QComboBox *list)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    auto *fe = static_cast<QFocusEvent *>(e);
    const QWidget *now = QApplication::focusWidget();
    // The drop-down is a window of its own, where isAncestorOf stops, so its view is compared
    // separately.
    const bool stillInList = now && (now == list || list->isAncestorOf(now) || now == list->view());
    return fe->reason() != Qt::PopupFocusReason && !stillInList && list->isVisible();
}

bool isSmallLetter(const QString &t) { return t.size() == 1 && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z'); }

} // namespace raridi::users
