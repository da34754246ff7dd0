#pragma once
// Pieces shared by the master windows: placing controls in twips, the yellow entry
// boxes and green buttons, the black header band with its title, the list grid's
// cell colours, the key codes of the entry screens, and the record-number box with
// its reservation.

#include "common/AppState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::masters::parts {

// Colours of the master windows.
inline constexpr quint32 kEntryYellow = 0x00FFFF;   // red 255, green 255, blue 0
inline constexpr quint32 kButtonGreen = 0x00C000;   // red 0, green 192, blue 0
inline constexpr quint32 kCellOrange = 0x80C0FF;    // red 255, green 192, blue 128
inline constexpr quint32 kSteelBlue = 0xC09E56;     // red 86, green 158, blue 192

// The tool tip of every master window's number box.
QString numberBoxToolTip();

// Places a control by its left, top, width and height in twips.
void placeTw(QWidget *w, int left, int top, int width, int height);
// Sets a window's client size in twips.
void sizeTw(QWidget *w, int width, int height);

QLineEdit *entryBox(QWidget *parent, const QString &name, int maxLength = 0);
QLineEdit *hiddenBox(QWidget *parent, const QString &name);
QCheckBox *hiddenCheck(QWidget *parent, const QString &name);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption);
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
// A new title: the bar spans the title when the title is wider than the product label.
void setHeaderTitle(Header &h, const QString &title);

// The key code of a key event as the entry screens number them: Insert 45, PageUp 33,
// PageDown 34, F1 112, F2 113, F3 114, F4 115, Delete 46, Esc 27, Enter 13, Up 38,
// Down 40, letters as capitals, digits as themselves; 0 for any other key.
int keyCode(const QKeyEvent *e);
// The shift state of a key event: 1 Shift, 2 Ctrl, 4 Alt, added together.
int shiftState(const QKeyEvent *e);

// A list grid whose current cell is painted light orange while it is current.
void paintCurrentCellOnEnter(ui::FlexGrid *grid);
void paintCurrentCell(ui::FlexGrid *grid, quint32 bgr);
void clearCurrentCell(ui::FlexGrid *grid);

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
    // Run after a released key has been handled (the window sets its buttons again).
    std::function<void()> afterKey;

    // The next free number, held for this desktop, into the box.
    void offerNextNumber();
    // Holds the number in the box for this desktop when it is free; false when another
    // desktop holds it (holder then names that desktop) or it cannot be held.
    bool holdTypedNumber(QString *holder = nullptr);
    // holdTypedNumber, saying "No <n> Reserved By <desktop>" when refused.
    bool holdTypedNumberOrSay();
    // When the typed flag is ticked: the record is shown again and the flag cleared.
    void showIfTyped();
    // Gives up the number this window holds (the window closes).
    void release();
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
    bool released_ = false;
};

} // namespace raridi::masters::parts
