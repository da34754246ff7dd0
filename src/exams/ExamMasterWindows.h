#pragma once
// What each exam master window is (the exam, grade, indicator, timing, regular test and
// subject masters): its names on the menu and as a pop-up, its captions and titles, its
// menu item, the key field and table of its number, the hidden box that holds the number
// and whether it keeps the typed flag; and where its boxes stand. Read by the form's
// builder (ExamMasterPanels.cpp) and its behaviour (FrmExamMasters.cpp).

#include "exams/FrmExamMasters.h"
#include "exams/ModExamMasters.h"
#include "exams/ModSubjectmaster.h"

namespace raridi::exams {

inline constexpr int kBoxLeft = 1320;

struct WindowTexts {
    const char *mainName;
    const char *popupName;
    const char *caption;
    const char *mainTitle;
    const char *popupTitle;
    const char *frameCaption;
    const char *menuKey;
    const char *keyField;
    const char *table;
    const char *reserved;
    bool typedFlag;
};

inline WindowTexts textsOf(ExamMaster k)
{
    switch (k) {
    case ExamMaster::Exam:
        return {"FrmExammaster1", "FrmExammaster", " Exam", "Exam Master Creation", "Exam Master", "Exam",
                kExamMenuKey, "Examno", "Exam", "Text6", true};
    case ExamMaster::Grade:
        return {"FrmGrademaster", "FrmGrademaster", "  Result Grades", "Raridi Result Grade Master",
                "Raridi Result Grade Master", " Grade ", kGradeMenuKey, "Gradeno", "Grade", "Text4", false};
    case ExamMaster::Indicator:
    case ExamMaster::SecondIndicator:
        return {"FrmIndicatormaster1", "FrmIndicatormaster", "  Descriptive Indicator",
                "Descriptive Indicator Master Creation", "Descriptive Indicator", " Descriptive Indicator ",
                kIndicatorMenuKey, "DIndicatorno", "DIndicator", "Text6", true};
    case ExamMaster::Timing:
        return {"FrmExTimemaster1", "FrmExTimemaster", "  Exams Timming", "Raridi Exam Timming Master",
                "Exam Timming Master", " Exam Timming ", kTimingMenuKey, "ExTimeno", "ExTime", "Text5", false};
    case ExamMaster::Subject:
        return {"FrmSubjectmaster1", "FrmSubjectmaster", "  Subjects", "Class Subjects Master", "Class Subjects Master",
                "Subject", kSubjectMenuKey, "Subcode", "Subject", "Text3", true};
    case ExamMaster::RegularTest:
        break;
    }
    return {"FrmRegularTestmaster1", "FrmRegularTestmaster", "  Regular Test ", "Regular Test Master Creation",
            "Regular Test Master", " Regular Test ", kRegularTestMenuKey, "RegularTestno", "RegularTest", "Text6",
            true};
}

} // namespace raridi::exams
