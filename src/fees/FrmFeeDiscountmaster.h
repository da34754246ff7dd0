#pragma once
// The standing discount windows: FrmFeeDiscountmaster ("  Discount Master", the lines
// of one student, opened from the admission screen's "Manual Dis") and
// FrmStaffDismaster ("  Staff Discount Master", the one list for wards of staff,
// fees/FrmStaffDismaster.h). Fee Name Text3 (code Text4, add-account Command6),
// Dis. % Text5, Dis. Amt Text6, Ok Command1, the lines MSHFlexGrid1 (fee name,
// percent, amount, hidden fee code), Accept Command2, Delete Command3, Reject
// Command4; hidden Text1 the student's admission number, Text7 the fee-account group
// offered in the fee list. The list lives in the grid until Accept writes it whole.

#include "fees/FeeLookups.h"
#include "fees/ModFeediscountmaster.h"
#include "masters/MasterWindowParts.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace raridi::fees {

class LineGridKeys;

class FrmFeeDiscountmaster : public QWidget {
    Q_OBJECT
public:
    enum class Owner { Student, Staff };
    explicit FrmFeeDiscountmaster(QWidget *parent = nullptr) : FrmFeeDiscountmaster(Owner::Student, parent) {}

    // The student's lines: the admission number text goes into the hidden Text1.
    void LoadFeeDiscounts(const QString &admissionNo);
    // The staff-ward list.
    void LoadStaffDiscounts();

    void AddFeeDiscountLine();
    void EditFeeDiscountLine();
    void SaveFeeDiscounts();
    void DeleteFeeDiscounts();

    std::function<void()> closeWindow;

protected:
    FrmFeeDiscountmaster(Owner owner, QWidget *parent);

private:
    void reload();
    void showLines();
    bool admissionRefused();
    QString menuKey() const;

    Owner owner_;
    masters::parts::Header header_;
    MasterPick fee_; // Fee Name Text3, its code Text4, "+" Command6
    QLineEdit *text1_ = nullptr, *text5_ = nullptr, *text6_ = nullptr, *text7_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    LineGridKeys *gridKeys_ = nullptr;
    std::vector<FeeDiscountLine> lines_;
    std::optional<FeeDiscountLine> heldBack_; // a line taken back into the entry boxes
    // The mark of the stored list as shown, or as this window's last save left it
    // (fees/PlanTables.h); none when it could not be read.
    std::optional<qint64> shownMark_;
};

// The admission screen's "Manual Dis": the student's window, modal over `parent`,
// filled with the lines of the admission number typed there; returns when it closes.
void OpenStudentFeeDiscountMaster(const QString &admissionNo, QWidget *parent = nullptr);

} // namespace raridi::fees
