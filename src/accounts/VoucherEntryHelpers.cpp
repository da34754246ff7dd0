/*
 * Answers two questions for the voucher entry screen, reading its state only through
 * VoucherEntryView: which account groups a line may use, and where the panel of type buttons must
 * stand to show the current type.
 */
#include "accounts/VoucherEntryHelpers.h"

#include "accounts/ModVouchertype.h"
#include "common/KeyFilters.h"
#include "db/Connection.h"

#include <QStringList>

namespace raridi::accounts {

namespace {

AccountGroupFilter parseGroupList(const QString &list)
{
    AccountGroupFilter f;
    for (QString part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('\'')) && part.endsWith(QLatin1Char('\'')) && part.size() >= 2)
            part = part.mid(1, part.size() - 2);
        // Quotes and blanks are gone by now, so "'4', 11" gives 4 and 11. An empty list adds
        // nothing, which the filter reads as every account.
        f.groups.push_back(qint64(db::val(part)));
    }
    return f;
}

} // namespace

AccountGroupFilter GetVoucherLineAccountFilter(db::Connection &cnn, const VoucherEntryView &view)
{
    const QString type = view.entryTypeCode();
    const QString side = view.lineSide();
    const QString number = view.voucherTypeNumber();
    if (type == QLatin1String("1") || (type == QLatin1String("3") && side == QLatin1String("CR")))
        return parseGroupList(GetVoucherTypeCrAccounts(cnn, number));
    if (type == QLatin1String("2") || (type == QLatin1String("3") && side == QLatin1String("DR")))
        return parseGroupList(GetVoucherTypeDrAccounts(cnn, number));
    // Must not be an empty list, which would allow every account.
    return AccountGroupFilter{{0}};
}

void ScrollToVoucherTypeButton(VoucherEntryView &view, const QString &typeNumber, int lastIndex)
{
    const double wanted = db::val(typeNumber.trimmed());
    for (int i = 0; i <= lastIndex; ++i) {
        const bool current = db::val(common::TextAfterLastSpace(view.typeButtonText(i)).trimmed()) == wanted;
        view.setTypeButtonColour(i, current ? kCurrentTypeColour : kOtherTypeColour);
        // No break after the match: the remaining buttons still need their colour. Without a match
        // the panel stays where it is.
        if (!current)
            continue;
        const int h = view.typeButtonHeight();
        int top = i > 14 ? -2 * h : i > 9 ? -h : -view.scrollValue();
        // The shifts above keep the first twenty buttons in view; a button further
        // down brings the panel up until it is the last one shown.
        const int buttonTop = i * h;
        const int visible = view.visibleHeight();
        // With h 30, a visible height of 300 and i 12, top starts at -30 and the button ends at
        // 360, so top becomes 300 - 390 = -90.
        if (buttonTop + top < 0 || buttonTop + h + top > visible)
            top = visible - (buttonTop + h);
        // Near the start of the list the line above can give a positive top, which would leave a
        // gap over the first button.
        if (top > 0)
            top = 0;
        view.setPanelTop(top);
    }
}

} // namespace raridi::accounts
