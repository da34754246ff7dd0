#pragma once
// The look-up of a master row (session, exam, class, subject ...) behind the exam
// windows' boxes: a typed number is its code, anything else its name, letter case and
// outer blanks of the name ignored.

#include "ui/LookupBox.h"

#include <optional>

namespace raridi::exams {

// How a typed text is matched: whether blanks around a number still make it a code,
// whether a number may be negative, and where names repeat whether the row of the lowest
// code is taken (else the first the data file gives).
struct RowLookupRule {
    bool blanksAroundNumber = false;
    bool negativeNumber = true;
    bool lowestCode = false;
};
std::optional<ui::LookupMatch> findCodeOrNameRow(const QString &table, const QString &codeField,
                                                 const QString &nameField, const QString &text,
                                                 RowLookupRule rule = {});

// The result screens' look-up: the same, with blanks around a number passed over and,
// where names repeat, the row of the lowest code.
std::optional<ui::LookupMatch> findMasterRow(const QString &table, const QString &codeField, const QString &nameField,
                                             const QString &text);
// A look-up box over `table` by findMasterRow, with the one-column pick list of `query`
// under `title`.
ui::LookupBoxConfig masterLookupConfig(const QString &table, const QString &codeField, const QString &nameField,
                                       const QString &query, const QString &title);

// A master the exam windows look up by name, as their boxes use it.
struct NamedMaster {
    const char *table, *codeField, *nameField; // the table with its code and name columns
    const char *query, *title;                 // its pick list (names, column B) and the list's title
    const char *quickAddKind, *quickAddTitle;  // the window its "+" opens, a small master's title
};
ui::LookupBoxConfig masterLookupConfig(const NamedMaster &m);

namespace masterlist {
inline constexpr NamedMaster kSession{"[Session]", "Sessionno", "[Session]",
                                      "Select [Session] As B From [Session] order By [Session]", "SESSION LIST",
                                      "master", "Session"};
inline constexpr NamedMaster kExam{"Exam", "Examno", "Examname", "Select Examname As B From Exam order By Examname",
                                   "EXAMS LIST", "exam", ""};
inline constexpr NamedMaster kRegularTest{"RegularTest", "RegularTestno", "RegularTestname",
                                          "Select RegularTestname As B From RegularTest order By RegularTestname",
                                          "RegularTestS LIST", "regulartest", ""};
inline constexpr NamedMaster kClass{"Class", "Classcode", "Class", "Select Class As B From Class order By Classcode",
                                    "CLASS LIST", "master", "Class"};
inline constexpr NamedMaster kSection{"[Section]", "Sectioncode", "[Section]",
                                      "Select [Section] As B From [Section] order By [Section]", "SECTION LIST",
                                      "master", "Section"};
inline constexpr NamedMaster kSubject{"Subject", "Subcode", "Subname",
                                      "Select Subname As B From Subject order By Subname", "SUBJECTS LIST", "subject",
                                      ""};
// The small masters of the exam and subject masters, added in the master entry window
// under their titles.
inline constexpr NamedMaster kExamGroup{"Examgroup", "Examgroupno", "Examgroupname",
                                        "Select Examgroupname As B From Examgroup order By Examgroupname",
                                        "EXAM GROUP LIST", "", "Exam Group"};
inline constexpr NamedMaster kExamSubGroup{"Examsubgroup", "Examsubgroupno", "Examsubgroupname",
                                           "Select Examsubgroupname As B From Examsubgroup order By Examsubgroupname",
                                           "EXAM SUB-GROUP LIST", "", "Exam Sub-Group"};
inline constexpr NamedMaster kSubjectGroup{"Subgroup", "Subgroupno", "Subgroupname",
                                           "Select Subgroupname As B From Subgroup order By Subgroupname",
                                           "LIST SUBJECT-GROUP", "", "Subject-Group"};
inline constexpr NamedMaster kSubjectSection{"Subsection", "Subsectionno", "Subsectionname",
                                             "Select Subsectionname As B From Subsection order By Subsectionname",
                                             "LIST SUBJECT-SECTION", "", "Subject-Section"};
} // namespace masterlist

} // namespace raridi::exams
