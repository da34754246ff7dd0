#pragma once
// What the voucher entry screen asks of the voucher types: which account groups the
// account of a voucher line may come from, and marking the current type's button in
// the row of voucher type buttons.
//
// The voucher entry screen implements VoucherEntryView over its own controls.

#include <QColor>
#include <QString>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::accounts {

class VoucherEntryView {
public:
    virtual ~VoucherEntryView() = default;
    // Entry type code of the current voucher type ("1", "2", "3"), its number, and the
    // side of the current voucher line ("CR" or "DR").
    virtual QString entryTypeCode() const = 0;
    virtual QString voucherTypeNumber() const = 0;
    virtual QString lineSide() const = 0;
    // The voucher type buttons, index 0 upward: each button's text is the type's
    // name, a space and its number.
    virtual QString typeButtonText(int index) const = 0;
    virtual void setTypeButtonColour(int index, const QColor &colour) = 0;
    // The buttons stand one under the other, each this high; the panel that holds them
    // is shown through a window this high; the panel's top (0 or less) moves it up.
    virtual int typeButtonHeight() const = 0;
    virtual int visibleHeight() const = 0;
    virtual int scrollValue() const = 0;
    virtual void setPanelTop(int top) = 0;
};

// The account groups a line's account may come from. No groups: every account. The
// single group 0 stands for an entry type or side that is none of the known ones.
struct AccountGroupFilter {
    std::vector<qint64> groups;
    bool allAccounts() const { return groups.empty(); }
};
AccountGroupFilter GetVoucherLineAccountFilter(db::Connection &cnn, const VoucherEntryView &view);

// The button colours: the current type's, and every other one's.
inline const QColor kCurrentTypeColour{0, 192, 0};
inline const QColor kOtherTypeColour{255, 224, 192};

// Colours every button up to lastIndex and moves the panel so that the current type's
// button is in view.
void ScrollToVoucherTypeButton(VoucherEntryView &view, const QString &typeNumber, int lastIndex);

} // namespace raridi::accounts
