/*
 * Gives the fee windows their common shell and look-up boxes from the shared window parts, and
 * decides which box has the focus when such a window appears. The functions keep no state of their
 * own; the one lasting object, the focus filter, belongs to the form it watches.
 */
#include "fees/FeeWindow.h"

#include "masters/MasterWindowParts.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace raridi::fees {

namespace parts = masters::parts;

namespace {

// Being a child of the form, it is deleted with it. The box is held as a plain pointer, so it must
// live as long as the form can be shown.
class FocusWhenShown : public QObject {
public:
    FocusWhenShown(QWidget *form, QWidget *box) : QObject(form), form_(form), box_(box) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A form that already has a focus widget keeps it, so a window shown again returns to the
        // box the user left.
        if (event->type() == QEvent::Show && !form_->focusWidget())
            box_->setFocus(Qt::OtherFocusReason);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *form_;
    QWidget *box_;
};

} // namespace

void focusWhenShown(QWidget *form, QWidget *box)
{
    ui::ScreenRegistry::setOpeningBox(form, box);
    // Nothing keeps this pointer, as the form owns the filter; a second call for one form would
    // add a second filter.
    new FocusWhenShown(form, box);
}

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
    // Tests the first character, so the default empty text sets no tip; the pointer itself must
    // not be null.
    if (*place.buttonTip)
        add->setToolTip(QString::fromLatin1(place.buttonTip));
    parts::placeTw(add, place.buttonLeft, place.buttonTop, 360, 345);
    *place.box = box;
    *place.add = add;
}

} // namespace raridi::fees
