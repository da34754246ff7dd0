/*
 * Supplies the pieces the hostel screens share: the window's size, colour and header, and the
 * look-up boxes for hostel and room. codeNameConfig makes the search by code or name, and the
 * look-up functions add to it a pick list, a quick-add window and a validator that resolves the
 * text. The lambdas run long after the set-up, so they keep copies of the texts and pointers to
 * widgets, which must live as long as the boxes do.
 */
#include "hostel/HostelScreenParts.h"

#include "common/AppState.h"
#include "common/RecordNavigation.h"
#include "db/Connection.h"
#include "picklists/PickLists.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Units.h"

#include <QLineEdit>

namespace raridi::hostel::screenparts {

masters::parts::Header fullScreen(QWidget *screen, const QString &headerTitle, int heightTw)
{
    namespace parts = masters::parts;
    // Sizes are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so the
    // header's 13275 is one pixel wider than the screen's 13260.
    parts::sizeTw(screen, 13260, heightTw);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    screen->setPalette(pal);
    // Without this, a widget placed inside another does not paint its own background, and the
    // colour set above would not show.
    screen->setAutoFillBackground(true);
    parts::Header header = parts::buildHeader(screen, 13275);
    parts::setHeaderTitle(header, headerTitle);
    return header;
}

ui::LookupBoxConfig codeNameConfig(const QString &name, const QString &code, const QString &table, const QString &extra)
{
    ui::LookupBoxConfig cfg;
    // The column and table names are captured by value because the configuration outlives this
    // call. A failed query counts as no match, so the look-up box sees it just like an unknown
    // name.
    cfg.find = [=](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            if (auto row = common::findCodeAndName(text, name, code, table, extra, common::Cnn()))
                return ui::LookupMatch{row->code, row->name};
        } catch (const std::exception &) {
        }
        return std::nullopt;
    };
    return cfg;
}

namespace {

std::function<QString(QLineEdit *)> quickAdd(QWidget *screen, const QString &kind)
{
    // The box passed in is not used; the new entry's text goes back to the look-up box as the
    // return value.
    return [screen, kind](QLineEdit *) {
        ui::QuickAddRequest r;
        r.kind = kind;
        r.parent = screen;
        return ui::runQuickAddWindow(r);
    };
}

} // namespace

ui::LookupBox *hostelLookup(QWidget *screen, QLineEdit *nameBox, QLineEdit *codeBox, QAbstractButton *add,
                            ui::KeyRouter *keys)
{
    ui::LookupBoxConfig cfg
        = codeNameConfig(QStringLiteral("Hostalname"), QStringLiteral("Hostalno"), QStringLiteral("Hostal"), QString());
    // The next widget is ignored and the hostel box itself is passed instead. If the query fails,
    // no list opens and no message is shown from here.
    cfg.openList = [](QLineEdit *b, QWidget *) {
        try {
            picklists::ShowPickList(b, QStringLiteral("SELECT Hostalname FROM Hostal ORDER BY Hostalname"),
                                    QStringLiteral("HOSTAL LIST"), b);
        } catch (const std::exception &) {
        }
    };
    cfg.quickAdd = quickAdd(screen, QStringLiteral("hostel"));
    auto *lookup = new ui::LookupBox(nameBox, codeBox, cfg, keys, add);
    lookup->setQuickAddTabStopWhenEmpty(true);
    // Leaving the box resolves its text, which brings the name and the code box into line.
    keys->setValidator(nameBox, [lookup] { return lookup->resolve(); });
    return lookup;
}

ui::LookupBox *roomLookup(QWidget *screen, QLineEdit *nameBox, QLineEdit *codeBox, QLineEdit *hostelCodeBox,
                          QAbstractButton *add, QWidget *focusAfterChoice, ui::KeyRouter *keys)
{
    ui::LookupBoxConfig cfg
        = codeNameConfig(QStringLiteral("Roomname"), QStringLiteral("Roomno"), QStringLiteral("Room"), QString());
    // The hostel's code is read each time the list opens, so the rooms follow a hostel chosen
    // after this set-up.
    cfg.openList = [hostelCodeBox](QLineEdit *b, QWidget *next) {
        try {
            // Lists the rooms of the chosen hostel that have no stay with Checkout = 0. A room
            // with one ended stay and one open stay is left out; a room with only ended stays, or
            // none, is offered. The headings, widths and alignments each have five entries, one
            // for each selected column, and must change together with the SELECT.
            picklists::ShowMultiColumnPickList(
                b,
                QStringLiteral("SELECT r.Roomno, r.Roomname, h.Hostalname, r.Location, r.Charge FROM Room r "
                               "LEFT JOIN Hostal h ON h.Hostalno = r.Hostalno WHERE r.Hostalno = ? AND NOT EXISTS "
                               "(SELECT 1 FROM Roomsdetail d WHERE d.Roomno = r.Roomno AND d.Checkout = 0) "
                               "ORDER BY r.Roomname"),
                next, QStringLiteral("NO,ROOM/BED NAME,HOSTAL NAME,ROOM/BED LOCATION,ROOM/BED CHARGE"),
                QStringLiteral("1000,3000,4000,4000,2000"), QStringLiteral("1,1,1,1,7"), 0, 0,
                {qint64(db::val(hostelCodeBox->text().trimmed()))});
        } catch (const std::exception &) {
        }
    };
    cfg.quickAdd = quickAdd(screen, QStringLiteral("room"));
    // Must be set before the LookupBox is built, since the configuration is handed over there.
    cfg.focusAfterChoice = focusAfterChoice;
    auto *lookup = new ui::LookupBox(nameBox, codeBox, cfg, keys, add);
    lookup->setQuickAddTabStopWhenEmpty(true);
    keys->setValidator(nameBox, [lookup] { return lookup->resolve(); });
    return lookup;
}

} // namespace raridi::hostel::screenparts
