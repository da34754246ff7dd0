#pragma once
// The timetables' tests: three classes, two sections, three teachers, three periods
// and the subjects of the exams' fixture; today is 14/06/2024 (a Friday); the
// timetable screens registered.

#include "ExamsFixture.h"

#include "db/Date.h"
#include "exams/ModTimetable.h"

#include <tuple>
#include <vector>

namespace raridi::test {

class TimetableTest : public ExamsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A header as the boxes would give it.
    static exams::TimetableHeader head(int sno, int cls, int section, const Date &from, const Date &to);
    static exams::LineBoxes boxes(int day, int period, int subject, int teacher);
    // A timetable stored as another desktop would have: header and lines (day, period,
    // subject, teacher).
    void stored(int sno, int cls, int section, const Date &from, const Date &to,
                const std::vector<std::tuple<int, int, int, int>> &lines);
    // The lines of a number as "day|period|subject|teacher".
    QStringList storedLines(int sno);
    QWidget *openTimetable();
};

} // namespace raridi::test
