#include "fees/FeeWindow.h"

#include "masters/MasterWindowParts.h"
#include "ui/Units.h"

#include <QPalette>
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

} // namespace raridi::fees
