#pragma once
// The parts the book issue and book return screens have alike: the yellow-on-black
// value labels, the "Book Details" frame, the Accept / Print Preview / Delete / Reject
// row, the stored records' list (F2), the keys of the lines grid, the card and book
// look-ups and the card holder's and book's details.

#include "ui/ScreenWidgetsFwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QObject;

namespace raridi::ui {
struct LookupBoxConfig;
} // namespace raridi::ui

namespace raridi::library {
struct MemberDetail;
}

namespace raridi::library::issueparts {

// The height of the issue and return screens in twips: the work area of a 1366x768
// display, under a title bar and the school's name band, holds them whole, their
// buttons (Frame4) along the foot.
inline constexpr int kIssueReturnHeightTw = 7680;

// The tip of the boxes that open a pick list.
QString listTip();

// A read-only value: yellow on black, 285 twips high.
QLabel *valueLabel(QWidget *parent, const QString &name, int left, int top, int width);

// Frame7 " Book Details " at `top` (`height` high) with its labels Label19 ..
// Label25 (author, publisher, recommended for, ISBN, edition, pages, price) in
// two rows.
QList<QLabel *> bookDetailsFrame(QWidget *screen, int top, int height, int row1, int row2, int captionHeight);

// Frame4 along the screen's foot with Accept (Command2), Print Preview (Command5),
// Delete (Command3) and Reject (Command4); then Frame10, hidden, with the stored records
// MSHFlexGrid3 and its search line Label17.
struct ButtonsAndList {
    QPushButton *accept = nullptr, *print = nullptr, *del = nullptr, *reject = nullptr;
    QGroupBox *listFrame = nullptr;
    ui::FlexGrid *list = nullptr;
    QLabel *search = nullptr;
};
ButtonsAndList buttonsAndList(QWidget *screen);

// Fills the stored records' list (eight columns) and shows it with its first
// row current.
void showStoredList(ui::FlexGrid *list, QWidget *listFrame, QLabel *search, const std::vector<QStringList> &rows,
                    const char *const (&headings)[8], const int (&widths)[8]);

// The keys between the book box and the lines grid: Ctrl+A goes to the grid
// (its first line, where there is one) and back; Enter on a line takes it out;
// Esc leaves for the remarks. True where the key was used.
bool routeLineKeys(QObject *watched, QEvent *event, QLineEdit *bookBox, ui::FlexGrid *lines, QWidget *remarks,
                   const std::function<void()> &takeOut);

// The card box: its number stays in the box, its student's admission number goes to
// the hidden `admissionBox` (cleared with the card box); the list of cards.
ui::LookupBox *cardLookup(QLineEdit *cardBox, QLineEdit *admissionBox, QWidget *focusAfterChoice,
                          ui::KeyRouter *keys);

// A book box's search: by product number, else by title.
ui::LookupBoxConfig bookSearch();

// Clears the hidden `codeBox` when `nameBox` is emptied.
void clearCodeWithName(QLineEdit *nameBox, QLineEdit *codeBox);

// The card holder of admission number `admissionNo`: the name box, the value labels
// (`from` picks, for each label, which of the member's details it shows; empty: in
// order) and the photo; cleared first. The member where all of it was shown.
std::optional<MemberDetail> showMember(qint64 admissionNo, qint64 cardNo, QLineEdit *nameBox,
                                       const QList<QLabel *> &labels, const QList<int> &from, QLabel *photo);

// The details of book `pno1` in the Book Details labels; cleared first.
void showBookDetail(qint64 pno1, const QList<QLabel *> &labels);

} // namespace raridi::library::issueparts
