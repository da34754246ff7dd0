/*
 * Builds the repeated widgets of an entry screen from short lists and hands each one back through
 * the pointer the caller supplies. The list builders walk their lists front to back, so list order
 * is also creation order, and positions are given in twips. A ButtonRole holds the button pointer
 * itself rather than the address of a member, so the buttons must exist before a role list naming
 * them is written.
 */
#include "masters/ScreenBuilders.h"

#include "masters/MasterWindowParts.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace raridi::masters::parts {

void steelBlueForm(QWidget *form, const QString &name, const QString &windowTitle, int widthTw, int heightTw)
{
    form->setObjectName(name);
    form->setWindowTitle(windowTitle);
    sizeTw(form, widthTw, heightTw);
    // Works on a copy of the form's own palette, so colour roles other than Window stay as they
    // were.
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ui::vbColor(kSteelBlue));
    form->setPalette(pal);
    // A child widget fills its ground with the Window colour only when this is on; otherwise its
    // parent would show through.
    form->setAutoFillBackground(true);
}

Header steelBlueFormWithHeader(QWidget *form, const QString &name, const QString &windowTitle,
                               const QString &headerTitle, int widthTw, int heightTw)
{
    steelBlueForm(form, name, windowTitle, widthTw, heightTw);
    Header header = buildHeader(form, widthTw);
    setHeaderTitle(header, headerTitle);
    return header;
}

void hiddenBoxes(QWidget *form, std::initializer_list<HiddenBox> boxes)
{
    for (const HiddenBox &b : boxes)
        *b.box = hiddenBox(form, QString::fromLatin1(b.name));
}

void hiddenChecks(QWidget *form, std::initializer_list<HiddenCheck> boxes)
{
    for (const HiddenCheck &b : boxes)
        *b.box = hiddenCheck(form, QString::fromLatin1(b.name));
}

void buttonRow(QWidget *frame, std::initializer_list<RowButton> buttons, const RowPlace &place)
{
    int x = place.left;
    for (const RowButton &b : buttons) {
        *b.button = button(frame, QString::fromLatin1(b.name), QString::fromUtf8(b.caption));
        // With left 100, width 900 and step 1000, three buttons start at 100, 1100 and 2100, with
        // 100 twips between neighbours.
        placeTw(*b.button, x, place.top, place.width, place.height);
        x += place.step;
    }
}

void buttonRoles(std::initializer_list<ButtonRole> buttons)
{
    for (const ButtonRole &b : buttons)
        users::registerButtonRole(b.button, b.role);
}

void pickList(QWidget *parent, const PickList &list, const PickListPlace &place)
{
    QGroupBox *frame10 = frame(parent, QStringLiteral("Frame10"), QString());
    placeTw(frame10, place.left, place.top, place.width, place.height);
    auto *grid = new ui::FlexGrid(frame10);
    grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    placeTw(grid, 60, 180, place.gridWidth, place.gridHeight);
    QLabel *search = label(frame10, QString::fromLatin1(list.searchName), QString());
    search->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    placeTw(search, 60, place.labelTop, place.labelWidth, place.labelHeight);
    frame10->hide();
    *list.frame = frame10;
    *list.grid = grid;
    *list.search = search;
}

} // namespace raridi::masters::parts
