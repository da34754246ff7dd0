#pragma once
// What the stock screens (purchase, sale, opening stock, product master) build and
// run alike: the steel-blue form with its black title band, the captions and boxes
// placed in twips, the pick-list panels (a grid in a frame with its search text), the
// invoice line grid, the serial number held for this desktop, the totals area of an
// invoice and the keys of its line grid.

#include "db/Money.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QEvent;
class QObject;

namespace raridi::stock {

// The form's size and its steel-blue background.
void setupStockForm(QWidget *form, int widthTw, int heightTw);
// The black band across the top of the form ("Picture1").
QWidget *titleBand(QWidget *form, int widthTw, int heightTw);
// The band's title: white, bold, six points above the form's font.
QLabel *bandTitle(QWidget *band, const QString &name, const QString &text, int left, int top, int width,
                  int height);

// One of the band's two words at the left (1200 by 300 twips at `top`), in `style`.
QLabel *bandWord(QWidget *band, const QString &name, const QString &text, int top, const QString &style);

// The band's two words, "Text3" at `first.second` and "Text4" at `second.second` twips
// down, in `style`.
void bandWords(QWidget *band, const QString &style, const std::pair<QString, int> &first,
               const std::pair<QString, int> &second);

// The product's stored purchase rate, tax % and discount % into their boxes, each only
// where the product has one; nothing for a code of no product.
void showProductRates(const QString &productCode, QLineEdit *rate, QLineEdit *tax, QLineEdit *disc);

// A caption (240 twips high) and an entry box (315 high, right-aligned for figures).
QLabel *captionAt(QWidget *parent, const QString &text, int left, int top, int width);
QLineEdit *boxAt(QWidget *parent, const QString &name, int left, int top, int width, bool rightAligned);

// Accept, Print Preview, Delete and Reject in a row from `left` (1500 wide, 1600 apart).
void placeButtonRow(const QList<QPushButton *> &buttons, int left, int top);

// A pick-list panel: the frame (hidden until shown), its grid and its search text.
struct PickPanel {
    QGroupBox *frame = nullptr;
    ui::FlexGrid *grid = nullptr;
    QLabel *search = nullptr;
};
PickPanel makePickPanel(QWidget *parent, const QString &frameName, const QString &gridName,
                        const QString &searchName, int left, int top, int width, int height, int gridHeight,
                        int searchTop);

// A list grid filled afresh: the headings in row 0, the column widths and alignments
// (-1 leaves a column's alignment alone; `headingsLeft` aligns every heading left),
// the rows below (one blank row when there are none) and row 1 current.
struct ListColumns {
    QStringList headings;
    QList<int> widths;
    QList<int> alignments;
    bool headingsLeft = true;
};
void fillListGrid(ui::FlexGrid *grid, const ListColumns &cols, const std::vector<QStringList> &rows);
// The panel over the screen, its current cell painted, the focus in its grid.
void showPickPanel(QWidget *frame, ui::FlexGrid *grid);

// The invoice line grid emptied to its heading row: the columns up to `lastShown` are
// aligned (the first `leftColumns` left, the rest right), the others are hidden data.
void layoutLineGrid(ui::FlexGrid *grid, const QStringList &headings, const QList<int> &widths, int lastShown,
                    int leftColumns);
// One row of a grid written (the grid grows to hold it).
void setGridRow(ui::FlexGrid *grid, int row, const QStringList &cells);

// The serial of an invoice table held for this desktop while it is on the screen.
// Insert, PageUp and PageDown in the serial box move through the stored serials.
void attachSerialKeys(ui::KeyRouter *keys, QLineEdit *serialBox, const QString &table, QWidget *form);
// The next free serial, held; none when the data file did not answer.
std::optional<qint64> reserveNextSerial(const QString &table);
// The next free serial, held, into the serial box: true when it is there. When it cannot
// be held, that is said; a serial that could not be read leaves the box empty, and the
// next Accept (or line's Ok) on the screen takes one afresh (ui::takeNumberAtAccept), the
// serial then held in `heldBox`.
bool offerNextSerial(const QString &table, QLineEdit *serialBox, QLineEdit *heldBox);
// The serial typed, held in place of the one held before.
void holdTypedSerial(const QString &table, QLineEdit *serialBox, QLineEdit *heldBox);
void releaseHeldSerial(const QString &table, QLineEdit *serialBox, QLineEdit *heldBox);
// A stored invoice shown (mode 1): today's date, the serial typed into its box (shown
// again by `reload` when the box already holds it) and the focus there.
void showSerialIn(ui::MaskedDateEdit *date, QLineEdit *serialBox, const QString &serial,
                  const std::function<void()> &reload);

// Delete's right and its question; Reject's question, then the screen closes.
bool confirmDelete(QWidget *form);
void rejectScreen(QWidget *form);

// The totals area of an invoice: TOTAL AMOUNT, PROD TAX, PROD DISCOUNT, CASH DISCOUNT
// ON, its percent, CASH DISCOUNT, FREIGHT, OTHER ADJ., GROSS AMOUNT, ROUNDED OFF and
// NET PAYABLE. Typing in the cash discount's base or percent recomputes the discount;
// a change of the charges recomputes gross, rounding and payable, except while the
// screen fills the boxes itself (a Quiet scope).
struct TotalsBoxes {
    QLineEdit *total = nullptr, *productTax = nullptr, *productDiscount = nullptr, *cashDiscountOn = nullptr,
              *cashPercent = nullptr, *cashDiscount = nullptr, *freight = nullptr, *otherAdj = nullptr,
              *gross = nullptr, *roundoff = nullptr, *payable = nullptr;
};

class InvoiceTotalsArea : private TotalsBoxes {
public:

    // While one lives, the boxes' changes compute nothing.
    class Quiet {
    public:
        explicit Quiet(InvoiceTotalsArea &a) : a_(a) { ++a_.quiet_; }
        ~Quiet() { --a_.quiet_; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        InvoiceTotalsArea &a_;
    };

    // The boxes taken over, their arithmetic connected while `context` lives.
    void attach(const TotalsBoxes &boxes, QObject *context);
    void recomputeCashDiscount();
    void recomputeTotals();

    // A header's figures shown; stored values also show the stored percent (as
    // `percentShown` writes it), rounding and payable, computed ones leave the
    // percent as typed and compute the rest.
    template <class Header>
    void show(const Header &h, bool storedValues, const QString &percentShown)
    {
        {
            const Quiet q(*this);
            showCharges(h.total, h.productTax, h.productDiscount, h.cashDiscountOn, h.cashDiscount, h.freight,
                        h.otherAdj, storedValues ? &percentShown : nullptr);
        }
        recomputeTotals();
        if (storedValues)
            showStoredEnd(h.roundoff, h.payable);
    }

    // The boxes read back as numbers into a header.
    template <class Header>
    void read(Header &h) const
    {
        h.total = money(total);
        h.productTax = money(productTax);
        h.productDiscount = money(productDiscount);
        h.cashDiscountOn = money(cashDiscountOn);
        h.cashDiscountPercent = number(cashPercent);
        h.cashDiscount = money(cashDiscount);
        h.freight = money(freight);
        h.otherAdj = money(otherAdj);
        h.gross = money(gross);
        h.roundoff = money(roundoff);
        h.payable = money(payable);
    }

    // The first charge box the clerk types into whose text is no amount (or percent),
    // with the program's message in *why; null when all of them read.
    QLineEdit *refusedBox(QString *why) const;

private:
    void showCharges(Money t, Money tax, Money disc, Money on, Money cash, Money freight_, Money other,
                     const QString *percent);
    void showStoredEnd(Money round, Money pay);
    static Money money(const QLineEdit *b);
    static double number(const QLineEdit *b);

    int quiet_ = 0;
};

// The line amount (quantity x rate) written as the quantity or the rate is typed.
void connectLineAmount(QObject *context, QLineEdit *qty, QLineEdit *rate, QLineEdit *amount);

// Leaving a box: percent boxes written with two decimals, money boxes in the money
// format. Focus lost to another window or a popup changes nothing.
void formatBoxOnLeave(QObject *watched, QEvent *event, const QList<QLineEdit *> &percentBoxes,
                      const QList<QLineEdit *> &moneyBoxes);

// The first line of the grid current, painted and focused when there are lines;
// otherwise the focus in `otherwise`.
void focusFirstLineOr(ui::FlexGrid *grid, QWidget *otherwise);

// The line grid's keys and double-click: Ctrl+A to the item row, Esc to the totals,
// Enter or a double-click on a line takes it back. Returns whether the event was used.
bool routeLineGridEvent(QObject *watched, QEvent *event, ui::FlexGrid *grid, QWidget *itemBox,
                        QWidget *totalsBox, const std::function<void()> &takeBack);

// A form shown in a modal window of its own (an invoice opened from a list): the
// window takes the object name and title, the form fills it and shows `serial`.
template <class Form>
void runFormWindow(const QString &objectName, const QString &title, const QString &serial)
{
    QDialog dialog(nullptr);
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new Form(&dialog);
    layout->addWidget(form);
    form->showSerial(serial);
    dialog.exec();
}

} // namespace raridi::stock
