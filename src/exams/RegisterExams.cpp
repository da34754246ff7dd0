#include "exams/RegisterExams.h"

#include "exams/FrmClassSheet.h"
#include "exams/FrmClassWtg.h"
#include "exams/FrmExamMasters.h"
#include "exams/FrmExamSchedule.h"
#include "exams/CCEPrint.h"
#include "exams/ClassListPrint.h"
#include "exams/FrmReportScreen.h"
#include "exams/FrmClassLists.h"
#include "exams/FrmQuestionBank.h"
#include "exams/ExamChoosers.h"
#include "exams/FrmResult.h"
#include "exams/ModCCECertificate.h"
#include "exams/FrmTestResult.h"
#include "exams/ModExamSchedule.h"
#include "exams/ModClassWtg.h"
#include "exams/ModSubjectmaster.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QApplication>
#include <QMdiArea>
#include <utility>

namespace raridi::exams {

namespace {
QWidget *parentWindow(QWidget *given)
{
    if (given)
        return given;
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : QApplication::activeWindow();
}

// Set while the result chooser opens the grade window.
bool &chooserOpening()
{
    static bool opening = false;
    return opening;
}

QString runPopup(ExamMaster kind, QWidget *parent)
{
    FrmExamMasterPopup popup(kind, parentWindow(parent));
    popup.exec();
    return QString(); // these pop-ups hand nothing back: the caller's box keeps its text
}
} // namespace

void registerExamsScreens(ui::ScreenRegistry &registry)
{
    addExamReferences();
    addSubjectReferences();
    addResultReferences();
    const struct {
        const char *key;
        const char *title;
        ExamMaster kind;
    } screens[] = {
        {kExamMenuKey, " Exam", ExamMaster::Exam},
        {kTimingMenuKey, "  Exams Timming", ExamMaster::Timing},
        {kGradeMenuKey, "  Result Grades", ExamMaster::Grade},
        {kIndicatorMenuKey, "  Descriptive Indicator", ExamMaster::Indicator},
        {kRegularTestMenuKey, "  Regular Test ", ExamMaster::RegularTest},
        {kSubjectMenuKey, "  Subjects", ExamMaster::Subject},
    };
    for (const auto &s : screens) {
        const ExamMaster kind = s.kind;
        registry.registerScreen(QString::fromLatin1(s.key), QString::fromLatin1(s.title), [kind] {
            return new FrmExamMasterScreen(kind, !std::exchange(chooserOpening(), false));
        });
    }
    registerSchedulePrintForm();
    registry.registerScreen(QString::fromLatin1(kScheduleMenuKey), QString(),
                            [] { return new FrmExamSchedule(!examScheduleChooserOpening()); });
    registerResultPrintForm();
    registry.registerScreen(QString::fromLatin1(kResultMenuKey), QString(), [] { return new FrmResult; });
    registerTestResultPrintForm();
    registry.registerScreen(QString::fromLatin1(kTestResultMenuKey), QString(), [] { return new FrmTestResult; });
    // The class result sheets of an exam and of a regular test.
    registry.registerScreen(QString::fromLatin1(kCrossListMenuKey), QString(), [] { return new FrmClassSheet(true); });
    registry.registerScreen(QString::fromLatin1(kClassTestResultMenuKey), QString(),
                            [] { return new FrmClassSheet(false); });
    registry.registerScreen(QString::fromLatin1(kQuestionBankMenuKey), QString(), [] { return new FrmQuestionBank; });
    registry.registerScreen(QString::fromLatin1(kSyllabusMenuKey), QString(),
                            [] { return new FrmClassList(ClassListKind::Syllabus); });
    registry.registerScreen(QString::fromLatin1(kBookListMenuKey), QString(),
                            [] { return new FrmClassList(ClassListKind::Books); });
    registerClassListPrintForms();
    // The printouts of the class book list, each under its own item's Print right.
    for (const char *key : {"MnuBookListpreview(0)", "mnusyllabusdetail(0)"})
        registry.registerScreen(QString::fromLatin1(key), QString(), [key]() -> QWidget * {
            if (users::checkRight(QString::fromLatin1(key), users::Role::Print))
                PrintClassBookList();
            return nullptr;
        });
    registry.registerScreen(QStringLiteral("ChooseSyllabusScreen"), QString(), []() -> QWidget * {
        ChooseSyllabusScreen();
        return nullptr;
    });
    // The report cards and the CCE certificate: they only read, so no rights are put
    // on them when they open (printing checks its own).
    registry.registerScreen(QString::fromLatin1(kReportCardMenuKey), QString(), [] { return new FrmReportCard; });
    // Student > Report Card: the same one screen.
    registry.registerScreen(QString::fromLatin1(kStudentReportCardMenuKey), QString(), [] {
        return ui::ScreenRegistry::instance().open(QString::fromLatin1(kReportCardMenuKey));
    });
    registry.registerScreen(QString::fromLatin1(kTestReportCardMenuKey), QString(),
                            [] { return new FrmTestReportCard; });
    registry.registerScreen(QString::fromLatin1(kCCECertificateMenuKey), QString(),
                            [] { return new FrmCCECertificate; });
    registerCCEPrintForm();
    registry.registerScreen(QString::fromLatin1(kCCEMultiMenuKey), QString(), []() -> QWidget * {
        PrintCCECertificates();
        return nullptr;
    });
    // The toolbar's exam (F9) and result (F12) choosers: modal, they open a menu item's screen.
    registry.registerScreen(QStringLiteral("ChooseExamScreen"), QString(), []() -> QWidget * {
        ChooseExamScreen();
        return nullptr;
    });
    registry.registerScreen(QStringLiteral("ChooseResultScreen"), QString(), []() -> QWidget * {
        ChooseResultScreen();
        return nullptr;
    });
    // Modal: the menu item waits until it is closed.
    registry.registerScreen(QString::fromLatin1(kClassWtgMenuKey), QStringLiteral(" Class Wise Exam Waitage"),
                            []() -> QWidget * {
                                FrmClassWtg window(parentWindow(nullptr));
                                window.exec();
                                return nullptr;
                            });
    // Opened by nothing in the program; reachable by its name.
    registry.registerScreen(QStringLiteral("FrmIndicatormaster"), QStringLiteral("  Descriptive Indicator"),
                            []() -> QWidget * {
                                runPopup(ExamMaster::SecondIndicator, nullptr);
                                return nullptr;
                            });
    ui::registerQuickAddWindow(QStringLiteral("exam"),
                               [](const ui::QuickAddRequest &r) { return runPopup(ExamMaster::Exam, r.parent); });
    ui::registerQuickAddWindow(QStringLiteral("extime"),
                               [](const ui::QuickAddRequest &r) { return runPopup(ExamMaster::Timing, r.parent); });
    ui::registerQuickAddWindow(QStringLiteral("regulartest"), [](const ui::QuickAddRequest &r) {
        return runPopup(ExamMaster::RegularTest, r.parent);
    });
    ui::registerQuickAddWindow(QStringLiteral("subject"),
                               [](const ui::QuickAddRequest &r) { return runPopup(ExamMaster::Subject, r.parent); });
    ui::registerQuickAddWindow(QStringLiteral("indicator"), [](const ui::QuickAddRequest &r) {
        return runPopup(ExamMaster::SecondIndicator, r.parent);
    });
}

QWidget *OpenGradeMasterFromChooser()
{
    // The one window of the menu item, brought to the front; made now, it gets no
    // rights on its buttons (its actions check them all the same).
    auto &reg = ui::ScreenRegistry::instance();
    const QString key = QString::fromLatin1(kGradeMenuKey);
    if (!reg.openInstance(key))
        chooserOpening() = true;
    QWidget *w = reg.open(key);
    chooserOpening() = false;
    return w;
}

} // namespace raridi::exams
