#pragma once
// Reading a query's records into the rows a module hands to its screen (a list of saved
// entries, the students of a class): one row made from each record, in the order read.

#include "db/Connection.h"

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

} // namespace raridi::masters
