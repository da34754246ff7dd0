#include "fees/FeeWindow.h"

#include "masters/MasterWindowParts.h"
#include "ui/Units.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace raridi::fees {

namespace parts = masters::parts;

void steelBlueFeeWindow(QWidget *form, const QString &name, const QString &title, int widthTw, int heightTw)
{
    form->setObjectName(name);
    form->setWindowTitle(title);
    parts::sizeTw(form, widthTw, heightTw);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    form->setPalette(pal);
    form->setAutoFillBackground(true);
    auto header = parts::buildHeader(form, widthTw);
    parts::setHeaderTitle(header, title);
}

QWidget *scrollingFeeWindow(QWidget *form, const QString &name, const QString &title, int widthTw, int heightTw,
                            const QColor &ground)
{
    form->setObjectName(name);
    form->setWindowTitle(title);
    QWidget *canvas = parts::scrollingCanvas(form, widthTw, heightTw, ground);
    auto header = parts::buildHeader(canvas, widthTw);
    parts::setHeaderTitle(header, title);
    return canvas;
}

void pickBoxWithAdd(QWidget *frame, const PickBoxPlace &place)
{
    QLineEdit *box = parts::entryBox(frame, QString::fromLatin1(place.boxName));
    box->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(box, place.left, place.top, place.width, 315);
    QPushButton *add = parts::button(frame, QString::fromLatin1(place.buttonName), QStringLiteral("+"));
    if (*place.buttonTip)
        add->setToolTip(QString::fromLatin1(place.buttonTip));
    parts::placeTw(add, place.buttonLeft, place.buttonTop, 360, 345);
    *place.box = box;
    *place.add = add;
}

} // namespace raridi::fees
