#pragma once
// Register views written as text for the register and profit tests: a figure from its
// text, and the kinds of a view's rows one letter each.

#include "db/Money.h"
#include "output/RegisterRows.h"

#include <QString>
#include <optional>

namespace raridi::test {

// The money of a text; none for nullptr.
inline std::optional<Money> m(const char *text)
{
    if (!text)
        return std::nullopt;
    return Money::parse(QString::fromLatin1(text));
}

// The kinds of a view's rows, one letter each: M period, B bill, D date, P party,
// I invoice, p product, T INV. TOTAL, Y PARTY TOTAL, Z DAY TOTAL, G grand total, _ blank, R record.
inline QString kinds(const output::RegisterView &v)
{
    QString out;
    for (const auto &r : v.rows) {
        switch (r.kind) {
        case output::RegisterRowKind::Period: out += 'M'; break;
        case output::RegisterRowKind::Bill: out += 'B'; break;
        case output::RegisterRowKind::DateHeading: out += 'D'; break;
        case output::RegisterRowKind::PartyHeading: out += 'P'; break;
        case output::RegisterRowKind::Invoice: out += 'I'; break;
        case output::RegisterRowKind::Product: out += 'p'; break;
        case output::RegisterRowKind::InvoiceTotal: out += 'T'; break;
        case output::RegisterRowKind::PartyTotal: out += 'Y'; break;
        case output::RegisterRowKind::DayTotal: out += 'Z'; break;
        case output::RegisterRowKind::GrandTotal: out += 'G'; break;
        case output::RegisterRowKind::Blank: out += '_'; break;
        case output::RegisterRowKind::Record: out += 'R'; break;
        }
    }
    return out;
}

} // namespace raridi::test
