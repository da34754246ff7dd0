#pragma once
// The three windows of the school fee register, one program-wide instance each:
//
//   FrmSFeeRegister  (Fees > "Raridi Fee Register", or "RARIDI FEE REGISTER" of F7's
//                     chooser; the operator's rights of mnuMreceipt(14) apply to both)
//     the months of the financial year, filled when the window opens; opening it again
//     brings it forward as it is
//     Enter on a month  the month's classes              FrmMSFeeRegister
//     F2 on a month     the month's classes with a paid column per fee head
//   FrmMSFeeRegister
//     Enter on an amount above 0 of a class row: the class's students in the month, in
//     the variant the window shows                       FrmDSFeeRegister
//
// A drill-down refills the one window of the next level. Total and empty rows open
// nothing. Each level prints its grid as text and exports it when the operator has the
// Print right of the register's menu item. A query that fails says "Raridi Fee Register
// Not Shown: <reason> ???"; a window keeps what it showed, a new one is not opened.

#include "db/Date.h"
#include "output/RegisterWindow.h"
#include "output/ReportFrame.h"

#include <QString>

namespace raridi::ui {
class ScreenRegistry;
}

namespace raridi::registers {

inline constexpr const char *kFeeRegisterKey = "mnuMreceipt(14)";
inline constexpr const char *kClassFeeRegisterForm = "FrmMSFeeRegister";
inline constexpr const char *kStudentFeeRegisterForm = "FrmDSFeeRegister";

// The class level: which register it shows, for Enter on its rows.
class FrmMSFeeRegister : public output::RegisterWindow {
    Q_OBJECT
public:
    explicit FrmMSFeeRegister(const output::RegisterWindowSetup &setup, QWidget *parent = nullptr)
        : output::RegisterWindow(setup, parent)
    {
    }
    bool withPaid = false; // a paid column per fee head
};

// Headings measured in bold Arial of 9.75 points, in twips.
output::HeadingMeasure feeRegisterHeadingMeasure();

// The month level, opened or brought forward; null when refused or not shown.
output::RegisterWindow *ShowMonthWiseFeeRegister();
// The class level of a month [first, last]; null when not shown.
output::RegisterWindow *ShowClassWiseFeeRegister(const Date &first, const Date &last);
output::RegisterWindow *ShowClassWiseFeeRegisterWithPaid(const Date &first, const Date &last);
// The student level of a class in a month; null when not shown.
output::RegisterWindow *ShowStudentWiseFeeRegister(const QString &className, qint64 classCode, const Date &first,
                                                   const Date &last);
output::RegisterWindow *ShowStudentWiseFeeRegisterWithPaid(const QString &className, qint64 classCode,
                                                           const Date &first, const Date &last);

// Binds "Raridi Fee Register", the lower levels' windows and the fee structure registers.
void registerFeeRegisterScreens(ui::ScreenRegistry &registry);

} // namespace raridi::registers
