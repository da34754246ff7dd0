/*
 * Builds the common frame of the register windows: steelBlueWindow sizes and colours the form and
 * returns its band, and the two label makers then place their text on that band.
 */
#include "students/StudentScreenParts.h"

#include "masters/MasterWindowParts.h"
#include "ui/FlexGrid.h"
#include "ui/Units.h"

#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>

namespace raridi::students {

namespace parts = masters::parts;

QWidget *steelBlueWindow(QWidget *form, int widthTw, int heightTw)
{
    parts::sizeTw(form, widthTw, heightTw);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    form->setPalette(pal);
    // Without this a child widget leaves its background unpainted, and the palette colour would
    // not show.
    form->setAutoFillBackground(true);

    // The form owns the band and deletes it, as the band owns its labels; callers hold plain
    // pointers.
    auto *band = new QWidget(form);
    band->setObjectName(QStringLiteral("Picture1"));
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, Qt::black);
    band->setPalette(p);
    parts::placeTw(band, 0, 0, widthTw, 600);
    return band;
}

QLabel *bandTitle(QWidget *band, const QString &name, const QString &caption, int left, int top, int width,
                  int height)
{
    auto *title = new QLabel(caption, band);
    // An empty name is skipped, so the label keeps Qt's empty object name.
    if (!name.isEmpty())
        title->setObjectName(name);
    title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); font: bold 16pt 'Arial';"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(title, left, top, width, height);
    return title;
}

QLabel *bandBrand(QWidget *band, const QString &caption)
{
    auto *brand = new QLabel(caption, band);
    brand->setStyleSheet(QStringLiteral("color: white; font: bold 11pt 'Arial';"));
    parts::placeTw(brand, 120, 100, 3000, 400);
    return brand;
}

} // namespace raridi::students
