#pragma once
// Looking a student (table Admission) up by admission number: the student's ledger
// account and name, for every screen and save that needs them.

#include "db/Connection.h"

#include <QString>
#include <optional>

namespace raridi::students {

// The student's ledger account (0 when the row has none); nothing when no student has
// the number. Throws db::Error.
std::optional<qint64> findStudentAccount(db::Connection &cnn, qint64 admissionNo);
// The same, 0 when no student has the number.
qint64 studentAccount(db::Connection &cnn, qint64 admissionNo);
// The student's name as stored; empty when no student has the number (0 never names
// one). Throws db::Error.
QString studentName(db::Connection &cnn, qint64 admissionNo);

} // namespace raridi::students
