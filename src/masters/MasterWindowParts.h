#pragma once
// Pieces shared by the master windows: placing controls in twips, the yellow entry
// boxes and green buttons, the black header band with its title, the list grid's
// cell colours, the key codes of the entry screens, and the record-number box with
// its reservation.

#include "common/AppState.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/ModMasterEntry.h"
#include "ui/EntryMode.h"
#include "ui/SaveStep.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QFrame;
class QKeyEvent;

namespace raridi::masters::parts {

// Colours of the master windows.
inline constexpr quint32 kEntryYellow = 0x00FFFF;   // red 255, green 255, blue 0
inline constexpr quint32 kButtonGreen = 0x00C000;   // red 0, green 192, blue 0
inline constexpr quint32 kCellOrange = 0x80C0FF;    // red 255, green 192, blue 128
inline constexpr quint32 kSteelBlue = 0xC09E56;     // red 86, green 158, blue 192

// The tool tip of every master window's number box.
QString numberBoxToolTip();
// The help line of a bus, hostel or library service's start date: when the demand bills
// first charge it.
QString serviceStartToolTip();

// Places a control by its left, top, width and height in twips.
void placeTw(QWidget *w, int left, int top, int width, int height);
// Sets a window's client size in twips.
void sizeTw(QWidget *w, int width, int height);
// A document form drawn at its own size (twips) on a canvas inside a scroll area that fills
// `form`, so that a smaller room (the front panel on a 1366x768 display) reaches it whole;
// the box that takes the focus scrolls into view. Both take `background`. The canvas,
// named "Canvas", is the parent for the form's controls.
QWidget *scrollingCanvas(QWidget *form, int width, int height, const QColor &background);

QLineEdit *entryBox(QWidget *parent, const QString &name, int maxLength = 0);
QLineEdit *hiddenBox(QWidget *parent, const QString &name);
QCheckBox *hiddenCheck(QWidget *parent, const QString &name);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption);
// The "+" button beside a lookup box, which adds an entry to its master: the plus sign
// itself, bold, in the window's font. (A symbol font that draws a "2" as its plus is not
// on every desktop; where it is missing the "2" shows.)
QPushButton *addButton(QWidget *parent, const QString &name);
QLabel *label(QWidget *parent, const QString &name, const QString &caption);
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption);

// Letters "a" to "z" typed into the box come out in capitals.
void upperCaseTyping(QLineEdit *box);

// The black header band: "Master" / "Creation" at the left, the title label Label7 at
// the right with the bar Image1 under it and the product label Label8 below.
struct Header {
    QWidget *band = nullptr;
    QLabel *title = nullptr;
    QLabel *product = nullptr;
    QFrame *bar = nullptr;
};
Header buildHeader(QWidget *form, int widthTw);
// A new title: the bar spans the title when the title is wider than the product label. A
// window with no caption of its own takes the title as its caption.
void setHeaderTitle(Header &h, const QString &title);

// The key code of a key event as the entry screens number them: Insert 45, PageUp 33,
// PageDown 34, F1 112, F2 113, F3 114, F4 115, Delete 46, Esc 27, Enter 13, Up 38,
// Down 40, letters as capitals, digits as themselves; 0 for any other key.
int keyCode(const QKeyEvent *e);
// The shift state of a key event: 1 Shift, 2 Ctrl, 4 Alt, added together.
int shiftState(const QKeyEvent *e);

// The rights a quick-add pop-up applies as a menu item's rights text: the Entry,
// Modify and Delete rights of the master's menu item that the operator lacks. The
// pop-up's save meets "No Master Creation" besides.
QString popupRightsText(const QString &menuKey);

// A key pressed in a master window's list grid: Enter, Esc, Backspace and typed
// characters go to HandlePickGridKey (with the number box, the search label and the
// list frame); true when the key was taken. keepVisible: the list frame is shown again
// afterwards, so that the list never disappears (windows that list beside the fields).
bool routeListKey(QEvent *event, ui::FlexGrid *grid, QWidget *numberBox, QLabel *search, QWidget *frame,
                  bool keepVisible);

// The question before a save, a delete or closing: the word ("Accept", "Modify",
// "Delete", "Reject"), "  !!!", a carriage return and "Are you Sure ?". True on Yes.
using ui::areYouSure;

// The steps of a window's save, in order: the checks (a refusal is shown, with the
// exclamation icon or the information icon as it says, and the focus goes to its
// field), the operator's right (which says why itself), the question, and the save in
// one transaction (its refusal shown the same way; a failure shown with the database's
// words after `notSaved`, the entry left as typed). True when the entry was saved.
struct SaveSteps {
    std::function<std::optional<Refusal>()> check;
    std::function<bool()> allowed;
    QString question; // "Accept" or "Modify"
    std::function<SaveOutcome()> save;
    std::function<void(EntryField)> focus;
    QString notSaved; // "Entry Not Saved ???"
};
bool runSave(const SaveSteps &steps);

// What stops an entry screen's save: the words shown, with the information, exclamation
// or error icon, and where the focus goes then (nothing: it stays).
using SaveStop = ui::SaveStop;

// The save step of an entry screen, in order: the screen's checks; the operator's right on
// the menu item by the mode (Save for a new entry, Modify for a stored one; the right says
// why itself); "Accept  !!!  Are you Sure ?" or "Modify ..." by the mode; the save. A stop
// from the checks or the save is shown and its focus set, the entry left as typed. Then
// `saved` runs (the next number, or the stored lines shown again). A database error
// thrown by the checks or the save is shown after `notSaved`. True when saved.
struct EntrySave {
    QString menuKey;
    ui::EntryMode mode = ui::EntryMode::New;
    std::function<std::optional<SaveStop>()> check;
    std::function<std::optional<SaveStop>()> save;
    std::function<void()> saved;
    QString notSaved; // e.g. "Entry Not Saved ???"
    bool rightFirst = false; // the right is asked before the checks
    bool askRight = true;    // false: the screen's opening already settled the right
    bool confirm = true;     // false: no question before the save
    // The mode the right is asked by, when the record as it stands in the file now may
    // differ from the mode the screen shows (saved or deleted meanwhile elsewhere); asked
    // after the checks. Empty: the mode.
    std::function<ui::EntryMode()> rightMode{};
    // A further step after the right and before the question (the quick-add pop-ups'
    // "No Master Creation"); false stops the save (it says why itself).
    std::function<bool()> afterRight{};
    QString question{}; // the word asked; empty: "Accept" or "Modify" by the mode
    // A stop with no words shows no message box, only its focus (the check told its
    // refusal itself, or the refusal is the field alone).
    bool quietWithoutWords = false;
    // The entry's number and name, and what the data file holds of it before the save
    // (see ui::SaveStepParts).
    std::function<QString()> entry{};
    std::function<QString()> storedBefore{};
};
bool runEntrySave(const EntrySave &steps);
// A stop shown with its icon, then its focus set.
using ui::tellStop;

// After a delete: an in-use refusal is shown (information icon) and the focus goes to
// the number box; a failure is shown after `notDeleted`. True when the window goes
// on to set its number box again (the row deleted, or there was none).
bool deleteWentThrough(const DeleteOutcome &out, QWidget *numberBox, const QString &notDeleted);

// The Delete button of a master window: the operator's Delete right on the menu item
// (refused with its own message), then "Delete  !!!  Are you Sure ?". True to go on.
bool deleteConfirmed(const QString &menuKey);
// The Reject button: "Reject  !!!  Are you Sure ?"; on Yes the window closes (when it
// has a way to).
void closeConfirmed(const std::function<void()> &closeWindow);

class RecordNumberBox;
// After a save went through: a new entry moves on to the next free number with the
// focus in the name box; a changed entry keeps the focus in the number box.
void afterSave(bool isNew, RecordNumberBox *number, QWidget *numberBox, QWidget *nameBox);
// After a delete: as deleteWentThrough; when the window goes on, `relisted` runs for a
// row that was deleted, the number box is set again and takes the focus.
void finishDelete(const DeleteOutcome &out, RecordNumberBox *number, QWidget *numberBox, const QString &notDeleted,
                  const std::function<void()> &relisted);

// A modal window around a master form (the quick-add pop-ups, the holidays window):
// a fixed tool-window frame with a close box. Neither Esc nor Enter closes it; the
// close box and the form's Reject do, and the form's closing routine then runs (the
// number it held is given up).
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    explicit ModalWindow(const QString &name, QWidget *parent = nullptr);
    // The form shown, filling the window, and what runs when the window closes.
    void setForm(QWidget *form, std::function<void()> closing);
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> closing_;
};

// A list grid whose current cell is painted light orange while it is current.
void paintCurrentCellOnEnter(ui::FlexGrid *grid);
void paintCurrentCell(ui::FlexGrid *grid, quint32 bgr);
void clearCurrentCell(ui::FlexGrid *grid);

// One column of a master window's list grid: its heading, its width in twips, and the
// alignment of its cells and of its heading (1 left-centre, 2 left-bottom, 7 right-centre).
struct ListColumn {
    const char *heading;
    int width;
    int align = 1;
    int headingAlign = 1;
};
// Fills a master window's list grid: the search label emptied, the heading row, a row
// for each entry of `rows` (its cells in column order), the columns' widths, alignments
// and headings, and the cursor on the first cell. The grid sends no signals meanwhile.
void fillList(ui::FlexGrid *grid, QLabel *search, const std::vector<ListColumn> &columns,
              const std::vector<QStringList> &rows);

// Where a pop-up window's list appears (twips): the list frame's place, the grid's
// height inside it and the search label's top; the grid and the label span the frame
// less 60 at either side.
struct ListPlace {
    int left;
    int top;
    int width;
    int height;
    int gridHeight;
    int labelTop;
};
// Places a master window's list: the frame at `place`, the grid and the search label in it.
void placeList(QWidget *frame, ui::FlexGrid *grid, QLabel *search, const ListPlace &place);
// The list of a master window: the frame Frame10 on `form` with the grid MSHFlexGrid3 and
// the search label Label2 (dark red, bold) in it, made in that order. On the main-menu
// screen `place` places it; without a place it stays hidden until it pops up.
struct ListFrame {
    QGroupBox *frame = nullptr;
    ui::FlexGrid *grid = nullptr;
    QLabel *search = nullptr;
};
ListFrame listFrame(QWidget *form, bool placed, const ListPlace &place);

// The Accept, Delete and Reject buttons (Command2, Command3, Command4) in a row on the
// frame at `top`, `width` twips each with `gap` before each of them.
struct EntryButtons {
    QPushButton *accept = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *reject = nullptr;
};
EntryButtons entryButtons(QWidget *frame, int top, int width, int gap);

// Where the cursor stands in a list that pops up: on the first cell as filled, on the
// first row's name, or on the first row's name with the rows sorted by name.
enum class ListCursor { AsFilled, OnName, SortedByName };
// The list of a pop-up window shown over its fields: placed, raised, the cursor set,
// the current cell painted light orange and the focus in the grid.
void popUpList(QWidget *frame, ui::FlexGrid *grid, QLabel *search, const ListPlace &place, ListCursor cursor);

// The number box of a master window. Every change of its text gives up the number
// held before (kept in the hidden reserved box), holds the new number for this
// desktop when it is free, and shows that number's record. Typed keys: only digits,
// ".", "-", Backspace and Enter reach the box; a digit or Backspace ticks the typed
// flag. Released keys: Insert offers the next free number, PageUp and PageDown the
// saved neighbours (within the operator's browsing rights).
class RecordNumberBox : public QObject {
    Q_OBJECT
public:
    RecordNumberBox(QWidget *form, QLineEdit *numberBox, QLineEdit *reservedBox, QCheckBox *typedFlag,
                    const QString &keyField, const QString &table);

    void setTable(const QString &keyField, const QString &table);
    QString keyField() const { return keyField_; }
    QString table() const { return table_; }

    // The window's show routine, run after every change of the box.
    std::function<void()> onShow;
    // The start of the message about a number another desktop holds ("No " followed by
    // the number, " Reserved By " and the desktop).
    QString heldPrefix = QStringLiteral("No ");
    // Run after a released key has been handled (the window sets its buttons again).
    std::function<void()> afterKey;

    // The next free number, held for this desktop, into the box. One that could not be
    // read is none (numberNotRead).
    void offerNextNumber();
    // The next number could not be read (`why`): the box is emptied and that is said; the
    // next Accept on the window takes the number afresh (ui::takeNumberAtAccept).
    void numberNotRead(const QString &why);
    // Holds the number in the box for this desktop when it is free; false when another
    // desktop holds it (holder then names that desktop) or it cannot be held.
    bool holdTypedNumber(QString *holder = nullptr);
    // Where the number is held: as the keyboard leaves its box, or at the Accept.
    enum class HoldAt { Leaving, Accept };
    // holdTypedNumber, saying "No <n> Reserved By <desktop>" when refused. A number whose
    // holds could not be read is not refused: that is said (at the Accept, that nothing
    // is saved and nothing typed refused; leaving the box, that the number is neither
    // free nor held), and false.
    bool holdTypedNumberOrSay(HoldAt at = HoldAt::Leaving);
    // The box's leave check: the number must be held for this desktop (else the
    // message above, and false); a typed number then shows its record.
    bool leaveCheck();
    // Esc in the box: the leave check; when it passes, the focus goes to `accept` when
    // the name box holds a name, else to `reject`.
    void escape(QLineEdit *nameBox, QWidget *accept, QWidget *reject);
    // When the typed flag is ticked: the record is shown again and the flag cleared.
    void showIfTyped();
    // Gives up the number this window holds.
    void release();
    // The window closes: the number is given up and the focus highlight cleared (once).
    void windowClosing();
    // Empties the box and puts the same number back, so that the change handling runs
    // for both changes (a deleted record's number becomes a new entry again).
    void retype();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed();

    QPointer<QWidget> form_;
    QPointer<QLineEdit> box_;
    QPointer<QLineEdit> reserved_;
    QPointer<QCheckBox> typed_;
    QString keyField_;
    QString table_;
    QString unread_; // why the last hold could not be read; empty when it was
    bool released_ = false;
    bool closed_ = false;
};

} // namespace raridi::masters::parts
