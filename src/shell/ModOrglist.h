#pragma once
// The organisation list that the program starts on: the rows of table Master of the
// organisation database (Main), newest period first.

#include "db/Date.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace raridi::db {
class Connection;
}

namespace raridi::shell {

// One organisation row as the list shows it (columns 1 to 12 of the grid).
struct OrgListRow {
    QString branch;     // Datafile
    QString period;     // "dd/mm/yy - dd/mm/yy"
    QString name;
    QString address;    // Address1, Address2 joined
    QString cityState;  // City, State joined
    QString phone;      // Phone1..3 joined
    QString principal;
    QString director;
    QString secretary;
    QString chairman;
    QString datafile;   // what Enter opens
    QString compno;     // what F2 opens
};

// The fields that are neither null nor empty, joined by ", "; empty when the result
// holds nothing but blanks.
QString joinFilled(const QStringList &parts);
// "dd/mm/yy - dd/mm/yy"; an empty date shows as nothing.
QString periodText(const Date &from, const Date &to);

// Every Master row, newest Fromyear first (rows without a year last).
std::vector<OrgListRow> loadOrganisationList(db::Connection &main);

// The next organisation number: the highest numeric value of Compno plus 1, or 1.
int nextOrganisationNumber(db::Connection &main);

// The lines of the organisation master's list: Datafile + "  ( " + Name + " )", with
// the row's Compno, in the table's stored order.
std::vector<std::pair<QString, QString>> organisationListItems(db::Connection &main);

} // namespace raridi::shell
