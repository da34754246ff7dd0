#pragma once
// The school-year data generator of the benchmarks: a data file filled the way a
// school office fills it, through the program's own routines. Each area of the system
// adds the documents it owns here (one generator for all benchmarks).
//
//   db::Connection cnn = bench::openDataFile(bench::Backend...);
//   bench::SchoolData school = bench::makeMasters(cnn);
//   bench::admitStudents(cnn, school, 3000);
//
// Masters: two sessions, two language media, 12 classes of two sections, 20 cities in
// 4 states, 6 documents, 8 fee heads (accounts of the fee-head group). Students: 250
// per class spread over the two sections, each admitted through the admission save
// with the admission fee lines of its class, two documents, and, every tenth student,
// a photo and an opening-balance bill.

#include "db/Connection.h"

#include <QString>
#include <vector>

namespace raridi::bench {

// A new data file from the template with the rows a new organisation gets, a financial
// year 01/04/2024 - 31/03/2025 (today is taken as 15/06/2024) and the desktop "BENCH". SQLite in `folder`, or
// PostgreSQL on `pgServer` when it is not empty. Returns the connection, which also
// becomes the run's data connection.
db::ConnectionInfo makeDataFile(const QString &folder, const QString &name, const QString &pgServer = {});

struct FeeHead {
    qint64 code = 0;
    QString name;
};

struct SchoolData {
    std::vector<qint64> classes;  // class codes
    std::vector<qint64> sections; // section codes
    std::vector<qint64> cities;
    std::vector<FeeHead> feeHeads;
    std::vector<std::pair<qint64, QString>> documents;
    std::vector<qint64> admissions; // admission numbers saved by admitStudents
};

SchoolData makeMasters(db::Connection &cnn);

// Admits `count` students through the admission save; returns false (and stops) at
// the first refusal or failure, with the message in *error.
bool admitStudents(db::Connection &cnn, SchoolData &school, int count, QString *error = nullptr);

// The admission fee lines of a class, as its structure would give them.
struct ClassFeeLine {
    FeeHead head;
    qint64 paise = 0;
};
std::vector<ClassFeeLine> classFees(const SchoolData &school, qint64 classCode);

} // namespace raridi::bench
