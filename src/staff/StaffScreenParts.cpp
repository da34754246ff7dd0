#include "staff/StaffScreenParts.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "masters/MasterWindowParts.h"
#include "picklists/PickLists.h"
#include "staff/ModMonthlyEmpAttendance.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace raridi::staff {

namespace parts = masters::parts;

QWidget *titleStrip(QWidget *screen, int widthTw, int heightTw)
{
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    screen->setPalette(pal);
    screen->setAutoFillBackground(true);

    auto *strip = new QWidget(screen);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, Qt::black);
    strip->setPalette(p);
    parts::placeTw(strip, 0, 0, widthTw, heightTw);
    return strip;
}

QLabel *stripTitle(QWidget *strip, const QString &text, const QString &name, int topTw, int widthTw, int heightTw)
{
    auto *title = new QLabel(text, strip);
    title->setObjectName(name);
    title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); font: bold 16pt 'Arial';"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(title, 3000, topTw, widthTw, heightTw);
    return title;
}

QLabel *stripCaption(QWidget *strip, const QString &text, const QString &name, int leftTw, int topTw, int widthTw)
{
    auto *caption = new QLabel(text, strip);
    caption->setObjectName(name);
    caption->setStyleSheet(QStringLiteral("color: white; font: bold 11pt 'Arial';"));
    parts::placeTw(caption, leftTw, topTw, widthTw, 400);
    // A desktop whose face for the strip runs wider than the form's: the caption keeps
    // its words whole, reaching further right on the strip.
    caption->ensurePolished();
    caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
    return caption;
}

std::tuple<QGroupBox *, ui::FlexGrid *, QLabel *> listFrame(QWidget *screen, const QRect &frameTw, int gridTopTw, int gridHeightTw,
                    const QString &captionName, int captionTopTw, int captionWidthTw)
{
    QGroupBox *frame = parts::frame(screen, QStringLiteral("Frame10"), QString());
    parts::placeTw(frame, frameTw.x(), frameTw.y(), frameTw.width(), frameTw.height());
    auto *grid = new ui::FlexGrid(frame);
    grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    parts::placeTw(grid, 60, gridTopTw, frameTw.width() - 120, gridHeightTw);
    QLabel *caption = parts::label(frame, captionName, QString());
    caption->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(caption, 60, captionTopTw, captionWidthTw, 195);
    grid->installEventFilter(screen);
    parts::paintCurrentCellOnEnter(grid);
    return {frame, grid, caption};
}

void leaveNumberBoxForGrid(parts::RecordNumberBox *number, ui::FlexGrid *grid, QWidget *whenEmpty)
{
    if (!number->holdTypedNumberOrSay())
        return;
    number->showIfTyped();
    if (grid->Rows() > 1) {
        grid->setCurrentCell(1, 0);
        grid->setFocus(Qt::OtherFocusReason);
    } else {
        whenEmpty->setFocus(Qt::OtherFocusReason);
    }
}

ui::LookupBoxConfig workMonthLookup(QWidget *next)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            if (auto m = FindWorkMonth(common::Cnn(), text))
                return ui::LookupMatch{QString::number(m->number), m->name};
        } catch (const db::Error &) {
        }
        return std::nullopt;
    };
    cfg.openList = [](QLineEdit *b, QWidget *after) {
        try {
            picklists::ShowPickList(b, QStringLiteral("Select Workmonth As B From Workmonth order By Workmonth"),
                                    QStringLiteral("WORK-MONTH LIST"), after);
        } catch (const std::exception &) {
        }
    };
    cfg.focusAfterChoice = next;
    return cfg;
}

std::optional<QString> quickAddWorkMonth(QWidget *parent)
{
    if (!ui::quickAddAllowed(true))
        return std::nullopt;
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("workmonth");
    r.title = QStringLiteral("Work Month");
    r.codeField = QStringLiteral("Workmonthno");
    r.nameField = QStringLiteral("Workmonth");
    r.table = QStringLiteral("Workmonth");
    r.parent = parent;
    return ui::runQuickAddWindow(r);
}

} // namespace raridi::staff
