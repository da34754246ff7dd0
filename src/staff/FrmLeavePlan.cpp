#include "staff/FrmLeavePlan.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "masters/QuickAdd.h"
#include "settings/LookupBoxData.h"
#include "staff/ModEmpStatus.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;

FrmLeavePlan::FrmLeavePlan(QWidget *parent) : DocumentEntryScreen(parent, kLeavePlanMenuKey, true)
{
    QWidget *header = staffWindow(this, {.form = QStringLiteral("FrmLeavePlan"),
                                         .title = QStringLiteral("Employees Leave Plan"), .widthTw = 12600,
                                         .heightTw = 5400, .stripTw = 900, .titleName = QStringLiteral("Label7"),
                                         .titleWidthTw = 9400});
    stripCaption(header, QStringLiteral("Raridi  Employees"), QStringLiteral("Label8"), 120, 300, 3000);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Leave Plan "));
    parts::placeTw(frame1, 60, 1080, 5400, 2400);
    auto row = [frame1](const QString &caption, const char *name, int top, int width) {
        auto *l = parts::label(frame1, QString(), caption);
        parts::placeTw(l, 120, top, 1500, 315);
        QLineEdit *b = parts::entryBox(frame1, QString::fromLatin1(name));
        parts::placeTw(b, 1680, top, width, 315);
        parts::upperCaseTyping(b);
        return b;
    };
    text1_ = row(QStringLiteral("No."), "Text1", 300, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    QLineEdit *text8 = row(QStringLiteral("EMP Type"), "Text8", 780, 3500);
    text8->setToolTip(listTip());
    QLineEdit *text9 = row(QStringLiteral("Leave Type"), "Text9", 1260, 3500);
    text9->setToolTip(listTip());
    QLineEdit *text2 = row(QStringLiteral("Allow Days"), "Text2", 1740, 1200);
    text2->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text2, &common::FilterAmountKey);
    for (const char *name : {"Text3", "Text4"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    QLineEdit *text7 = parts::hiddenBox(this, QStringLiteral("Text7"));
    text7->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));

    buildButtons({.parent = this, .frameTw = QRect(60, 3600, 5400, 700), .lefts = {120, 1860, 3600}, .topTw = 200,
                  .widthTw = 1600});

    buildList(this, QRect(5580, 1080, 6960, 4200), 180, 3700, QStringLiteral("Label2"), 3900, 6000);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text8, text9, text2});
    for (QPushButton *b : {command2_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(grid3_);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);

    number_ = new parts::RecordNumberBox(this, text1_, text7, check3, QStringLiteral("Sno"), QStringLiteral("LeavePlan"));
    number_->heldPrefix = QStringLiteral("Leave Plan No ");
    number_->onShow = [this] { ShowLeavePlan(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this, text8] { number_->escape(text8, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { grid3_->setFocus(Qt::OtherFocusReason); });

    const struct {
        QLineEdit *name;
        const char *code;
        QString table, nameField, query, title;
        QWidget *next;
    } defs[] = {
        {text8, "Text3", "Emptype", "Sname", "Select Sname As B From Emptype order By Sname", "EMPLOYEE TYPE LIST", text9},
        {text9, "Text4", "AttendanceType", "Attendancetype",
         "Select Attendancetype As B From AttendanceType Where Type = 'L' order By Sname", "LEAVE TYPE LIST", text2},
    };
    for (const auto &d : defs) {
        ui::LookupBoxConfig cfg =
            settings::tableLookup({d.table, QStringLiteral("Sno"), d.nameField, d.query, d.title}, d.next);
        new ui::LookupBox(d.name, box(d.code), cfg, keys_, nullptr);
    }

    connectEntryButtons([this] { SaveLeavePlan(); }, [this] { DeleteLeavePlan(); });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowLeavePlan();
    ListLeavePlans();
}

LeavePlanEntry FrmLeavePlan::entry() const
{
    return {text1_->text(), box("Text8")->text(), box("Text3")->text(),
            box("Text9")->text(), box("Text4")->text(), box("Text2")->text(),
            isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)};
}

void FrmLeavePlan::focusField(LeaveField f)
{
    QWidget *w = f == LeaveField::Number      ? static_cast<QWidget *>(text1_)
                 : f == LeaveField::EmpType   ? box("Text8")
                 : f == LeaveField::LeaveType ? box("Text9")
                 : f == LeaveField::Days      ? box("Text2")
                                              : nullptr;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void FrmLeavePlan::ShowLeavePlan()
{
    clearQuietly(this, {"Text2", "Text3", "Text4", "Text8", "Text9"});
    LeavePlanRecord r = common::readOrNone(LoadLeavePlan, text1_->text());
    shownStamp_ = r.stamp;
    if (r.found) {
        writeQuietly(this, {{"Text3", r.entry.typeNo}, {"Text8", r.entry.typeName}, {"Text4", r.entry.leaveNo},
                            {"Text9", r.entry.leaveName}, {"Text2", r.entry.days}});
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
}

void FrmLeavePlan::SaveLeavePlan()
{
    saveEntry(entry(), checkLeavePlan, staff::SaveLeavePlan, [this](const LeaveRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text8"), .notSaved = QStringLiteral("Leave Plan Not Saved ???"),
               .saved =
                   [this](const StoreOutcome &out) {
                       // The screen goes on over the plan it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                       ListLeavePlans();
                   }});
}

void FrmLeavePlan::DeleteLeavePlan()
{
    deleteEntry(staff::DeleteLeavePlan(common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)),
                QStringLiteral("Leave Plan Not Deleted ???"),
                [this] { ListLeavePlans(); });
}

void FrmLeavePlan::ListLeavePlans()
{
    fillList({{"No.", 900}, {"Employee Type", 2600}, {"Leave Type", 2600}, {"Allowed", 1000}}, [] {
        std::vector<QStringList> rows;
        for (const LeavePlanListRow &r : staff::ListLeavePlans(common::Cnn()))
            rows.push_back({r.number, r.empType, r.leaveType, r.days});
        return rows;
    });
}

} // namespace raridi::staff
