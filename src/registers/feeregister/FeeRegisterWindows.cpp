/*
 * Opens, fills and links the three grid windows that lead from a month to its classes and on to a
 * class's students. Each level has a factory in the screen registry: the month factory reads its
 * data itself, while the two lower ones build a bare window that showLevel fills. A key press
 * takes dates and class code from the current grid row and calls the Show function of the next
 * level. registerFeeRegisterScreens must have run before the Show functions can open anything.
 */
#include "registers/feeregister/FeeRegisterWindows.h"

#include "output/RegisterLevels.h"
#include "output/ReportStep.h"
#include "registers/feeregister/FeeStructureRegisters.h"
#include "registers/feeregister/SchoolFeeRegister.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QFont>
#include <QFontMetrics>

namespace raridi::registers {

using output::RegisterRow;
using output::RegisterRowKind;
using output::RegisterWindow;

namespace {

const QString kName = QStringLiteral("Raridi Fee Register");

output::RegisterWindowSetup setupOf(const char *form, const char *exportItem, const QString &legend1 = {},
                                    const QString &legend2 = {}, const QString &exportPrefix = {})
{
    output::RegisterWindowSetup s;
    s.formName = QString::fromLatin1(form);
    s.heading = kName;
    s.exportItem = QString::fromLatin1(exportItem);
    s.legend1 = legend1;
    s.legend2 = legend2;
    // A function instead of a stored answer, so the right is looked up when the window asks. All
    // three levels use the month register's key.
    s.printCheck = [] { return users::checkRight(QString::fromLatin1(kFeeRegisterKey), users::Role::Print); };
    s.exportPrefix = exportPrefix;
    return s;
}

void notShown(const std::exception &e) { output::notShown(kName, e); }

RegisterWindow *openInstance(const char *key)
{
    // qobject_cast passes null through and also gives null for a window of another type, so
    // callers need only one test.
    return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(key)));
}

// Closing a level sets the level above it enabled, when that one is still open.
void enableOpen(const char *key)
{
    if (RegisterWindow *w = openInstance(key))
        w->setEnabled(true);
}

QWidget *makeMonthWindow()
{
    const output::HeadingMeasure measure = feeRegisterHeadingMeasure();
    auto year = output::readYear(
        [&measure](db::Connection &cnn, const std::optional<Date> &) {
            return buildMonthWiseFeeRegister(readMonthWiseFeeRegister(cnn), measure);
        },
        notShown);
    // The data is read before the window is created, so without a result there is no half-built
    // window to remove.
    if (!year)
        return nullptr;
    auto *w = new RegisterWindow(
        setupOf("FrmSFeeRegister", "mnuexpexcel",
                QStringLiteral("TO VIEW DETAIL OF DESIRED MONTH PRESS FOLLOWING KEY ON THAT MONTH LINE"),
                QStringLiteral("ENTER - FOR CLASSWISE WITHOUT PAID OR F2 KEY FOR CLASSWISE WITH PAID COLUMN"),
                QStringLiteral("Raridi Fee Register For")));
    w->showView(std::move(year->view), monthWiseFeeRegisterTitle(year->yearText));
    output::onYearKeys(
        w,
        [w](int key) {
            const RegisterRow *r = w->currentRow();
            if (!r || r->kind != RegisterRowKind::Period || r->first.isNull())
                return; // the GRAND TOTAL row opens nothing
            if (key == Qt::Key_F2)
                ShowClassWiseFeeRegisterWithPaid(r->first, r->last);
            else
                ShowClassWiseFeeRegister(r->first, r->last);
        },
        {int(Qt::Key_Return), int(Qt::Key_F2)});
    return w;
}

QWidget *makeClassWindow()
{
    // The window starts without rows; showLevel supplies them together with withPaid.
    auto *w = new FrmMSFeeRegister(setupOf(kClassFeeRegisterForm, "mnuexptoexcel",
                                           QStringLiteral("TO VIEW DETAIL OF CLASS PRESS ENTER KEY ON THAT CLASS LINE")));
    // The handler reads withPaid at the key press, not when it is installed, so a window refilled
    // in the other variant drills down in that variant.
    w->onGridKey(Qt::Key_Return, [w] {
        const RegisterRow *r = w->currentRow();
        const int col = w->MSHFlexGrid1->Col();
        // Column 0 holds the class name, so the cursor must stand further right. The upper bound
        // keeps cells.at() in range when a row has fewer cells than the grid has columns.
        if (!r || r->kind != RegisterRowKind::Record || col < 1 || col >= r->cells.size())
            return; // the Grand Total and empty rows open nothing
        // The amount only decides whether the students open: a cell with 0 or no number does
        // nothing, one with 250 opens the class. The column is not passed on, so each amount of a
        // row leads to the same list.
        const auto amount = Money::tryParse(r->cells.at(col));
        if (!amount || *amount <= Money())
            return;
        if (w->withPaid)
            ShowStudentWiseFeeRegisterWithPaid(r->cells.at(0), r->code, r->first, r->last);
        else
            ShowStudentWiseFeeRegister(r->cells.at(0), r->code, r->first, r->last);
    });
    w->setOnClose([] { enableOpen(kFeeRegisterKey); });
    return w;
}

QWidget *makeStudentWindow()
{
    auto *w = new RegisterWindow(setupOf(kStudentFeeRegisterForm, "mnuexpexcel"));
    w->setOnClose([] { enableOpen(kClassFeeRegisterForm); });
    return w;
}

// Shared by both lower levels: the kind picks the form to fill and is handed to the reader and the
// builder alike, so the columns built match the data read.
RegisterWindow *showLevel(FeeRegisterKind kind, const QString &title, qint64 classCode, const Date &first,
                          const Date &last)
{
    const char *form = kind.level == FeeRegisterLevel::Class ? kClassFeeRegisterForm : kStudentFeeRegisterForm;
    const output::HeadingMeasure measure = feeRegisterHeadingMeasure();
    RegisterWindow *w = output::showRegisterView(
        QString::fromLatin1(form), title,
        [&](db::Connection &cnn) {
            return buildFeeRegister(kind, readFeeRegister(cnn, kind, classCode, first, last), measure, first, last);
        },
        notShown);
    // The cast gives null for the student window and when nothing was shown. After a failed refill
    // the flag therefore still describes the rows the class window kept.
    if (auto *classes = qobject_cast<FrmMSFeeRegister *>(w))
        classes->withPaid = kind.withPaid;
    return w;
}

} // namespace

output::HeadingMeasure feeRegisterHeadingMeasure()
{
    // QFontMetrics needs a running QGuiApplication, so the measure may be called only once the
    // application object exists.
    return [](const QString &heading) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        return ui::pixelsToTwipsX(QFontMetrics(f).horizontalAdvance(heading));
    };
}

RegisterWindow *ShowMonthWiseFeeRegister()
{
    return qobject_cast<RegisterWindow *>(ui::ScreenRegistry::instance().open(QString::fromLatin1(kFeeRegisterKey)));
}

RegisterWindow *ShowClassWiseFeeRegister(const Date &first, const Date &last)
{
    // The class level is not tied to one class, so it passes 0 as the class code.
    return showLevel({FeeRegisterLevel::Class, false}, classWiseFeeRegisterTitle(last), 0, first, last);
}

RegisterWindow *ShowClassWiseFeeRegisterWithPaid(const Date &first, const Date &last)
{
    return showLevel({FeeRegisterLevel::Class, true}, classWiseFeeRegisterTitle(last), 0, first, last);
}

RegisterWindow *ShowStudentWiseFeeRegister(const QString &className, qint64 classCode, const Date &first,
                                           const Date &last)
{
    return showLevel({FeeRegisterLevel::Student, false}, studentWiseFeeRegisterTitle(className, last), classCode, first,
                     last);
}

RegisterWindow *ShowStudentWiseFeeRegisterWithPaid(const QString &className, qint64 classCode, const Date &first,
                                                   const Date &last)
{
    return showLevel({FeeRegisterLevel::Student, true}, studentWiseFeeRegisterTitle(className, last), classCode, first,
                     last);
}

// These keys must be the ones showLevel opens and enableOpen looks up, or a level would not find
// its neighbour.
void registerFeeRegisterScreens(ui::ScreenRegistry &registry)
{
    registry.registerScreen(QString::fromLatin1(kFeeRegisterKey), kName, makeMonthWindow);
    registry.registerScreen(QString::fromLatin1(kClassFeeRegisterForm), QString(), makeClassWindow);
    registry.registerScreen(QString::fromLatin1(kStudentFeeRegisterForm), QString(), makeStudentWindow);
    registerFeeStructureRegisters(registry);
}

} // namespace raridi::registers
