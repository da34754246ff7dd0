#pragma once
// The window of a master of named periods (the fee months, the work months) on the listed
// master window: Frame1 with the No. and Name boxes and the From and To date boxes, the
// screen's own boxes below them, the Accept, Delete and Reject row and the list. The part
// builds and keys what the period masters share, empties and shows a stored period's name
// and dates and puts a refusal's focus on them; a screen builds its own boxes, reads,
// lists, saves and deletes its rows.

#include "db/Date.h"
#include "masters/ListedMasterForm.h"
#include "masters/ListedPopup.h"

#include <QList>
#include <functional>

namespace raridi::masters {

class PeriodMasterForm : public ListedMasterForm {
    Q_OBJECT
protected:
    // Where a screen's window differs (twips).
    struct Layout {
        const char *frameCaption;      // Frame1's caption on the main-menu screen
        const char *popupFrameCaption; // and on the pop-up
        int popupHeight;               // the pop-up's height (the main-menu screen's is 4500)
        int frameHeight;               // Frame1's height; Frame2 follows it
        int nameLength;                // the longest name
        bool blankToDatePasses;        // a From or To date not (yet) a date passes the To date's check
        parts::ListPlace list;         // the list beside the entry on the main-menu screen
        parts::ListPlace popupList;    // the list over the entry in the pop-up (F2)
    };

    PeriodMasterForm(Mode mode, const Spec &spec, QWidget *parent);

    // What a screen adds to the window.
    struct OwnParts {
        // Builds the screen's boxes on Frame1 (given) and returns them in their focus order.
        std::function<QList<QWidget *>(QGroupBox *)> boxes;
        // The checks and keys of those boxes, once the dates have theirs.
        std::function<void()> keys = {};
        // What Accept runs.
        std::function<void()> save = {};
        // The field whose refusals put the focus on the first of the screen's boxes.
        EntryField refusedField = EntryField::None;
    };

    // The window, Frame1 with No., Name, From Date and To Date and then the screen's boxes,
    // the buttons, the list, the number box, the dates' checks as they are left and the
    // screen's keys; Accept runs the screen's save.
    void buildPeriodWindow(const Layout &layout, const OwnParts &own);
    // A caption on `frame` at (left, top), `width` x 315 twips.
    static void caption(QGroupBox *frame, const char *text, int left, int top, int width);

    // The name and the dates emptied.
    void clearPeriod();
    // A stored period's name and dates shown (a missing date left empty).
    void showPeriod(const QString &name, const Date &from, const Date &to);
    // The stored period shown (`found`) or a new one: the mode and the buttons' rights.
    void periodShown(bool found);

    // The list filled, then popped up over the entry.
    void listInPopup() override;
    // The number, the name, the dates and the screen's first box take their refusal's focus.
    void focusField(EntryField f) override;

    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;

private:
    parts::ListPlace popupList_{};
    EntryField ownField_ = EntryField::None;
    QWidget *ownBox_ = nullptr;
};

// The pop-up of a period master's "+" buttons (and of the other listed masters that take
// it): the listed master's pop-up, titled as its form.
template <class Form>
class PeriodPopup : public ListedPopup<Form> {
public:
    PeriodPopup(const char *name, QWidget *parent) : ListedPopup<Form>(QString::fromLatin1(name), parent)
    {
        this->setWindowTitle(this->form()->windowTitle());
    }
};

} // namespace raridi::masters
