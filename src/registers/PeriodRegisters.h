#pragma once
// The registers of a date period (Student > Misc Reports - Student): admissions,
// transfers and promotions whose date lies in the period, both days included, one
// grid row per record in a new register window.
//
//   auto records = readPeriodRegister(cnn, PeriodRegister::Admission, from, to);
//   RegisterList list = buildPeriodRegister(PeriodRegister::Admission, records);
//   output::showRegisterList(periodRegisterTitle(PeriodRegister::Admission, from, to), ...);
//
// One bound statement each; master names by left join, so a missing master leaves its
// cell empty. Admissions and promotions list students whose sex is M or F ("MALE",
// "FEMALE"); two identical promotion lines are two students and both are listed.
// The list is the records and one empty row (two when there is none).

#include "db/Connection.h"
#include "db/Date.h"
#include "output/GroupedList.h"

#include <QStringList>
#include <vector>

namespace raridi::registers {

inline constexpr const char *kAdmissionRegisterKey = "mnuAdmRpt(0)";
inline constexpr const char *kTransferRegisterKey = "mnuAdmRpt(1)";
inline constexpr const char *kPromotionRegisterKey = "mnuAdmRpt(2)";
inline constexpr const char *kAttendanceRegisterKey = "mnuAdmRpt(3)";

enum class PeriodRegister { Admission, Transfer, Promotion };

// The record's cells, in the register's column order.
std::vector<QStringList> readPeriodRegister(db::Connection &cnn, PeriodRegister which, const Date &from, const Date &to);

const QList<output::ListColumn> &periodRegisterColumns(PeriodRegister which);

struct PeriodList {
    QList<output::ListColumn> columns;
    std::vector<output::ListRow> rows;
};
PeriodList buildPeriodRegister(PeriodRegister which, const std::vector<QStringList> &records);

// "Admission Register From 01/04/24 To 31/03/25"
QString periodRegisterTitle(PeriodRegister which, const Date &from, const Date &to);
const char *periodRegisterKey(PeriodRegister which);

} // namespace raridi::registers
