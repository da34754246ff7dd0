#pragma once
// The student lists of the bulk SMS screen: every student with a ten-character mobile
// number, the students of chosen classes and status, those with dues, the absentees
// of a date and the students of chosen bus stops and buses. A list is read only; the
// ticked rows' numbers go to the numbers box. A table of another area that this data
// file does not have yet (attendance, transport) counts as having no rows.

#include "db/Connection.h"
#include "db/Date.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::messages {

struct RecipientRow {
    QString name;
    QString second; // class (bus list: the stop)
    QString mobile;
    QString fourth; // city (bus list: the bus number)
    QString father;
};

// Which students by their Transfer mark: both (no condition), continued only, left only.
enum class StudentStatus { Any, Continued, NotContinued };
// The status the two option rows ask for: CONTINUED alone, NOT CONTINUED alone, or
// both or neither (any).
StudentStatus statusOf(bool continuedTicked, bool notContinuedTicked);

std::vector<RecipientRow> listAllRecipients(db::Connection &cnn);
std::vector<RecipientRow> listRecipientsByClass(db::Connection &cnn, const QStringList &classes, StudentStatus status);
// The same, only students whose ledger lines come to a debit above zero.
std::vector<RecipientRow> listRecipientsWithDues(db::Connection &cnn, const QStringList &classes, StudentStatus status);
// Continued students of the classes with no present mark ("P") on any sheet of the day.
std::vector<RecipientRow> listAbsentRecipients(db::Connection &cnn, const QStringList &classes, const Date &day);
// One row per transport service at one of the stops on one of the buses.
std::vector<RecipientRow> listRecipientsByBus(db::Connection &cnn, const QStringList &stops, const QStringList &buses);

// The attendance date typed as d/m/yyyy (leading zeros optional); nothing when it is
// no date.
std::optional<Date> parseAttendanceDate(const QString &text);

// The numbers of the ticked rows, in grid order, joined by ","; a number counts when
// it is exactly ten digits (as stored: a leading 0 stays).
QString collectMobileNumbers(const std::vector<std::pair<bool, QString>> &rows);

// Whether the data file has the table.
bool hasTable(db::Connection &cnn, const QString &table);

} // namespace raridi::messages
