#pragma once
// The parts the book issue and book return screens have alike: the
// yellow-on-black value labels, the "Book Details" frame, the Accept / Print
// Preview / Delete / Reject row, the stored records' list (F2) and the keys of
// the lines grid.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace raridi::ui
{
class FlexGrid;
}

namespace raridi::library::issueparts
{

// The tip of the boxes that open a pick list.
QString listTip();

// A read-only value: yellow on black, 285 twips high.
QLabel *valueLabel(QWidget *parent, const QString &name, int left, int top, int width);

// Frame7 " Book Details " at `top` (`height` high) with its labels Label19 ..
// Label25 (author, publisher, recommended for, ISBN, edition, pages, price) in
// two rows.
QList<QLabel *> bookDetailsFrame(QWidget *screen, int top, int height, int row1, int row2, int captionHeight);

// Frame4 with Accept (Command2), Print Preview (Command5), Delete (Command3)
// and Reject (Command4); then Frame10, hidden, with the stored records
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

} // namespace raridi::library::issueparts
