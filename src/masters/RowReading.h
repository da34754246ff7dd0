#pragma once
// Reading a query's records into the rows a module hands to its screen (a list of saved
// entries, the students of a class): one row made from each record, in the order read;
// and a record's fields read in their order into the members of a row, each as its
// member's type reads it:
//
//   readFields(rs, s.groupCode, s.groupName, s.dob);     // rs.integer(0), rs.text(1), rs.date(2)
//   readFieldsFrom(rs, 3, r.amount, r.paid);              // rs.money(3), rs.money(4)

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace raridi::masters {

// Every record of `rs`, each made into a row by `row` (given the record set on it).
template <class Row, class Make>
std::vector<Row> readRows(db::Recordset rs, Make &&row)
{
    std::vector<Row> out;
    while (rs.next())
        out.push_back(std::forward<Make>(row)(rs));
    return out;
}

// One field of the record, as the type of `out` reads it: a text, a whole number (a
// fraction rounded as val() does), a number, money, a date or a flag.
inline void readField(const db::Recordset &rs, int i, QString &out)
{
    out = rs.text(i);
}
inline void readField(const db::Recordset &rs, int i, qint64 &out)
{
    out = rs.integer(i);
}
inline void readField(const db::Recordset &rs, int i, int &out)
{
    out = int(rs.integer(i));
}
inline void readField(const db::Recordset &rs, int i, double &out)
{
    out = rs.number(i);
}
inline void readField(const db::Recordset &rs, int i, Money &out)
{
    out = rs.money(i);
}
inline void readField(const db::Recordset &rs, int i, Date &out)
{
    out = rs.date(i);
}
inline void readField(const db::Recordset &rs, int i, bool &out)
{
    out = rs.boolean(i);
}
// An optional member is given the field's value (a null field reads as its type's empty value).
template <class T>
void readField(const db::Recordset &rs, int i, std::optional<T> &out)
{
    T value{};
    readField(rs, i, value);
    out = std::move(value);
}

// The record's fields from field `first` on, in their order, into `out...`.
template <class... T>
void readFieldsFrom(const db::Recordset &rs, int first, T &...out)
{
    int i = first;
    (readField(rs, i++, out), ...);
}

// The record's fields from the first on, in their order, into `out...`.
template <class... T>
void readFields(const db::Recordset &rs, T &...out)
{
    readFieldsFrom(rs, 0, out...);
}

} // namespace raridi::masters
