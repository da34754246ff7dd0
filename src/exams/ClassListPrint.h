#pragma once
// The printouts of class syllabi and class book lists:
// - form 28 "CLASSES SYLLABUS DETAIL" (report code "CLASS SYLLABUS", layout
//   CLASSBOOKLISTS): the book lists of chosen classes (Misc > Book List Preview and
//   Syllabus Preview, the toolbar's syllabus picker); no class ticked: all offered;
// - form 29 "SYLLABUS" (layout SYLLABUS): the syllabus or the book list on the screen;
//   tables 1 and 2 carry the same extra columns for both (ClassNo, Titleno, total,
//   IsSyllabus; Code, Syllabus, Price), by which the layout tells them apart.
// The tables, in order: the headers (bound: the number, or the chosen classes), their
// lines (in the order entered), Class, Bookmaster, Author, Publisher, Category, MFBHF,
// and for the syllabus's month and title names SyllabusMonth and SyllabusTitle.

#include "exams/ModClassLists.h"
#include "report/DataTable.h"

namespace raridi::exams {

inline constexpr int kClassBookListsFormNo = 28;
inline constexpr int kSyllabusFormNo = 29;

void registerClassListPrintForms();
// The tables of form 29 for the number shown. Throws db::Error.
QList<report::DataTable> classListTables(db::Connection &cnn, ClassListKind kind, const QString &numberText);
// The tables of form 28 for the classes (empty: every class). Throws db::Error.
QList<report::DataTable> classBookListTables(db::Connection &cnn, const QList<qint64> &classes);
// The classes that have a book list, by name (text, code).
std::vector<std::pair<QString, qint64>> classesWithBookLists(db::Connection &cnn);

// Print Preview of a screen: form 29.
void previewClassList(ClassListKind kind, const QString &numberText);
// The classes offered in the option window, then form 28.
void PrintClassBookList();
// The toolbar's syllabus picker: the book list screen or the printout.
void ChooseSyllabusScreen();

} // namespace raridi::exams
