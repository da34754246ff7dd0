#pragma once
// The weightage of each exam for each class (ClassWtgdetail): one row per class and
// exam, added by Ok and taken back (deleted) by a pick in the window's list.
// Both are one transaction with their audit row ("Class Exam Waitage", number
// "<class>/<exam>").

#include "exams/ModExamMasters.h"

namespace raridi::exams {

inline constexpr const char *kClassWtgMenuKey = "mnuExammastercreation(10)";

struct ClassWtgRow {
    QString className;
    QString examName;
    double weightage = 0;
    qint64 classCode = 0;
    qint64 examNo = 0;
};

// Every row, by class code and exam number; names empty when the master row is gone.
std::vector<ClassWtgRow> listClassWeightages(db::Connection &cnn);

// Adds the row; refused ("Please Class Waitage Not Allowed ???") when the class and
// exam have one already, also one saved meanwhile on another desktop.
ExamSaveOutcome addClassWeightage(db::Connection &cnn, qint64 classCode, qint64 examNo, double weightage);
// Deletes the rows of the class and exam. Throws db::Error.
void deleteClassWeightage(db::Connection &cnn, qint64 classCode, qint64 examNo);

} // namespace raridi::exams
