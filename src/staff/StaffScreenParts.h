#pragma once
// Pieces that the staff document screens build alike: the black title strip, the list
// frame that F2 fills with the saved documents, the Escape key of the number box and the
// work-month box.

#include "db/Connection.h"
#include "ui/Msg.h"

#include <QRect>
#include <optional>
#include <tuple>
#include <type_traits>

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace raridi::ui {
class FlexGrid;
struct LookupBoxConfig;
} // namespace raridi::ui

namespace raridi::masters::parts {
class RecordNumberBox;
} // namespace raridi::masters::parts

namespace raridi::staff {

// The operator's right to save (a new document) or modify, then "Are you sure".
bool mayStore(const QString &menuKey, bool asNew);

// Paints `screen` steel blue and puts the black strip "Picture1" across its top,
// `widthTw` by `heightTw` twips.
QWidget *titleStrip(QWidget *screen, int widthTw, int heightTw);

// The strip's yellow, right-aligned title, from 3000 twips in.
QLabel *stripTitle(QWidget *strip, const QString &text, const QString &name, int topTw, int widthTw, int heightTw);

// A white caption on the strip (the program's and the area's names), 400 twips high.
QLabel *stripCaption(QWidget *strip, const QString &text, const QString &name, int leftTw, int topTw, int widthTw);

// The frame "Frame10" with its grid "MSHFlexGrid3" and a maroon caption under it: the
// list of saved documents. The grid fills the frame but for 60 twips at each side and
// reports its keys to `screen`. Returns the frame, the grid and the caption.
std::tuple<QGroupBox *, ui::FlexGrid *, QLabel *> listFrame(QWidget *screen, const QRect &frameTw, int gridTopTw, int gridHeightTw,
                    const QString &captionName, int captionTopTw, int captionWidthTw);

// Escape in the number box: shows the typed document (or says why it cannot) and moves
// on to the grid's first row, or to `whenEmpty` when the grid has no rows.
void leaveNumberBoxForGrid(masters::parts::RecordNumberBox *number, ui::FlexGrid *grid, QWidget *whenEmpty);

// The look-up of a work-month box: a month's number or name; Enter over a blank or
// unknown text opens the "WORK-MONTH LIST".
ui::LookupBoxConfig workMonthLookup(QWidget *next);

// Opens the quick-add window of work months over `parent`: the month saved, or an empty
// text; nothing (and no window) when the operator may not add masters.
std::optional<QString> quickAddWorkMonth(QWidget *parent);

// The save of a staff document: its check (a database failure refuses with the engine's
// message), the operator's right to save or modify, "Are you sure", then the save
// itself. A refusal is told and its field takes the focus; a failure is told after
// `notSaved`. True when the document was saved.
template <class Refusal, class Check, class Save, class Focus>
bool saveStaffDocument(const QString &menuKey, bool asNew, Check check, Save save, Focus focusField,
                       const QString &notSaved)
{
    std::optional<Refusal> refusal;
    try {
        refusal = check();
    } catch (const db::Error &err) {
        refusal = Refusal{err.message(), decltype(Refusal::focus)::None};
    }
    if (refusal) {
        ui::Msg::information(refusal->message);
        focusField(refusal->focus);
        return false;
    }
    if (!mayStore(menuKey, asNew))
        return false;
    using Outcome = std::decay_t<decltype(save())>;
    const Outcome out = save();
    if (out.status == Outcome::Refused) {
        ui::Msg::information(out.refusal.message);
        focusField(out.refusal.focus);
        return false;
    }
    if (out.status == Outcome::Failed) {
        ui::Msg::information(notSaved + out.error);
        return false;
    }
    return true;
}

} // namespace raridi::staff
