#pragma once
// Entries typed and not saved: what closing the main window asks about before it
// throws them away, as each screen's own Reject asks.
//
// Every screen the registry shows is watched (watchForEntry): a key that types,
// deletes or pastes text in one of its entry boxes (a grid's cell editor too) marks it
// as holding an entry, and so does an item the clerk chooses in one of its drop-downs (from
// its list, with the arrow keys or the wheel) that changes what the drop-down shows (Enter on
// it, or a click on the item it shows, takes that item again: no entry), a tick the clerk
// gives or takes away in one of its check boxes or option buttons (Space, a click; not
// Space or a click on an option button that stands ticked already), and a key that changes
// a cell of one of its grids that
// takes typing itself (marks, attendance, roll numbers typed into the cells); a save that
// goes through on it clears the mark once it is in the data file: the save step on it, or
// any save that writes its audit row (common/UserLog.h) while the clerk works in it, at
// the commit of that row's transaction; a save whose commit fails leaves the mark, and a
// save step that fails puts it back. A stored record shown as the data file holds it clears the mark too
// (entryShown: the number or name typed to find it is no entry), as ui::setEntryMode does
// whenever a screen shows one; what is typed into it afterwards marks the screen again.
// The registry gives such a screen the masters' Reject question, "Reject  !!!\rAre you
// Sure ?". A register's or a report's screen is watched as one that only shows
// (EntryScreen::ShowsOnly): what is typed in it chooses what it shows and is thrown away
// unasked, unless the screen saves it too (it keeps an entry mode on its Accept button,
// ui/EntryMode.h).
// A screen that keeps a changed flag of its own says so instead
// (setUnsavedEntryTest): its flag decides, its Reject's own words are asked, and Yes
// runs its `discard` (clearing the flag, so that its own closing does not ask again).
//
//   ui::setUnsavedEntryTest(this, [this] { return changed_->isChecked(); },
//                           QStringLiteral("Reject ???\rAre You Sure ?"),
//                           [this] { changed_->setChecked(false); });
//
// The main window asks before it closes (mayThrowAwayEntries): each screen inside it
// that holds an entry is brought to the front and asks its question, titled with the
// screen's title. A No keeps everything as it was; Yes to every question throws the
// entries away (each screen's discard runs), and the window may close.

#include <QString>
#include <functional>

class QWidget;

namespace raridi::ui {

// A box a clerk types into: a text, number or date box, a drop-down, a memo (not one
// that is read only). Trees, lists, grids and buttons are none. A screen opened from its
// menu item takes the keyboard in the first such box of its tab order.
bool isEntryBox(QWidget *w);

// Whether a screen takes entries, or only shows what its boxes choose (a register, a
// report: asked about only when it keeps an entry mode, as an entry screen does).
enum class EntryScreen { TakesEntries, ShowsOnly };

// Watches the screen's entry boxes from now on; `question` is what its Reject asks.
void watchForEntry(QWidget *screen, const QString &question, EntryScreen kind = EntryScreen::TakesEntries);
// The screen's own test, question and discard, in place of the watch's mark.
void setUnsavedEntryTest(QWidget *screen, std::function<bool()> holds, const QString &question,
                         std::function<void()> discard = {});
// Whether the screen holds an entry typed and not saved.
bool holdsUnsavedEntry(QWidget *screen);
// A save went through on the screen that holds `w` (a box or button of it), or, with
// none, on the screen the clerk works in: the one that has the keyboard, else the
// screen in front of the main window; none while a window of its own has it (a
// quick-add window saving a master of its own, a pick list). Its mark is cleared.
void entrySaved(QWidget *w = nullptr);
// The watched screen that a save made now is on, as entrySaved finds it without a widget:
// for clearing its mark later, once the save is in the data file. Null when none.
QWidget *screenSavedFrom();
// The screen that holds `w` (a box or button of it) shows a stored record as the data
// file holds it: nothing on it is unsaved now, and its mark is cleared.
void entryShown(QWidget *w);
// Whether the watch has marked the screen that holds `w`; and the mark put back.
bool entryMarked(QWidget *w);
void markEntry(QWidget *w);
// Asks about every watched screen inside `window` that holds an entry, one after the
// other; true when there is none or every answer is Yes (the entries are then thrown
// away), false at the first No.
bool mayThrowAwayEntries(QWidget *window);

} // namespace raridi::ui
