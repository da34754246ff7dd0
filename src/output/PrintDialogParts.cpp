#include "output/PrintDialogParts.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

namespace raridi::output {

void stylePrintButton(QPushButton *b)
{
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#00C000;color:white;font-weight:bold;padding:4px 10px;}"
                                    "QPushButton:focus{background:#C04000;}"));
}

void refocusLater(QObject *context, QLineEdit *box)
{
    QPointer<QLineEdit> back(box);
    QMetaObject::invokeMethod(
        context, [back] {
            if (back)
                back->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

} // namespace raridi::output
