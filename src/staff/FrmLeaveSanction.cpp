#include "staff/FrmLeaveSanction.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "settings/LookupBoxData.h"
#include "staff/ModEmpStatus.h"
#include "staff/StaffRecords.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "staff/EmployeePickList.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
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

namespace {

const QString kForm = QStringLiteral("FrmLeaveSanction");

QString plain(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

FrmLeaveSanction::FrmLeaveSanction(QWidget *parent) : DocumentEntryScreen(parent, kLeaveSanctionMenuKey, true)
{
    QWidget *header = staffWindow(this, {.form = kForm, .title = QStringLiteral("Employees Leave Sanction"),
                                         .widthTw = 13200, .heightTw = 6600, .titleName = QStringLiteral("Label7"),
                                         .titleWidthTw = 10000});
    stripCaption(header, QStringLiteral("Raridi  Employees"), QStringLiteral("Label6"), 120, 100, 3000);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Leave Sanction "));
    parts::placeTw(frame1, 60, 660, 6300, 4900);
    auto lab = [frame1](const QString &caption, int top) { captionTw(frame1, caption, 120, top, 1500); };
    auto ebox = [frame1](const char *name, int top, int width, int maxLen = 0) {
        return capitalsBox(frame1, name, 1680, top, width, maxLen);
    };
    auto dateBox = [frame1](const char *name, int left, int top) {
        auto *d = new ui::MaskedDateEdit(frame1);
        d->setObjectName(QString::fromLatin1(name));
        parts::placeTw(d, left, top, 1400, 315);
        return d;
    };
    auto show = [frame1](const char *name, int top) {
        QLabel *v = parts::label(frame1, QString::fromLatin1(name), QString());
        v->setStyleSheet(QStringLiteral("background: white; color: black;"));
        parts::placeTw(v, 1680, top, 4400, 300);
    };
    lab(QStringLiteral("No."), 300);
    text1_ = ebox("Text1", 300, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(QStringLiteral("Approved Date"), 720);
    approved_ = dateBox("MaskEdBox1", 1680, 720);
    lab(QStringLiteral("EMP Name"), 1140);
    QLineEdit *text18 = ebox("Text18", 1140, 4400);
    lab(QStringLiteral("Department"), 1560);
    show("Label1", 1560);
    lab(QStringLiteral("Designation"), 1940);
    show("Label3", 1940);
    lab(QStringLiteral("EMP Type"), 2320);
    show("Label4", 2320);
    auto *label5 = parts::label(this, QStringLiteral("Label5"), QString());
    label5->hide();
    lab(QStringLiteral("Leave Type"), 2740);
    QLineEdit *text12 = ebox("Text12", 2740, 4400);
    text12->setToolTip(listTip());
    lab(QStringLiteral("From Date"), 3160);
    from_ = dateBox("MaskEdBox2", 1680, 3160);
    auto *tl = parts::label(frame1, QString(), QStringLiteral("To Date"));
    parts::placeTw(tl, 3200, 3160, 900, 315);
    to_ = dateBox("MaskEdBox3", 4100, 3160);
    QLineEdit *text7 = entryBoxTw(frame1, "Text7", 5580, 3160, 600);
    text7->setReadOnly(true);
    text7->setFocusPolicy(Qt::NoFocus);
    text7->setAlignment(Qt::AlignRight);
    lab(QStringLiteral("Approved By"), 3580);
    QLineEdit *text2 = ebox("Text2", 3580, 4400, 250);
    for (const char *name : {"Text3", "Text4", "Text8", "Text9", "Text10"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    QLineEdit *text11 = parts::hiddenBox(this, QStringLiteral("Text11"));
    text11->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));

    buildButtons({.parent = this, .frameTw = QRect(60, 5640, 6300, 700), .lefts = {120, 2160, 4200}, .topTw = 200,
                  .widthTw = 1900});

    buildList(this, QRect(6420, 660, 6720, 5680), 150, 5220, QStringLiteral("Label2"), 5400, 6000);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, approved_, text18, text12, from_, to_, text2});
    for (QPushButton *b : {command2_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(grid3_);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);

    number_ = new parts::RecordNumberBox(this, text1_, text11, check3, QStringLiteral("Sno"), QStringLiteral("LeaveSanction"));
    number_->heldPrefix = QStringLiteral("Leave Sanction No ");
    number_->onShow = [this] { ShowSanction(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this, text18] { number_->escape(text18, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { grid3_->setFocus(Qt::OtherFocusReason); });
    for (ui::MaskedDateEdit *d : {approved_, from_, to_})
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d->Text()); });

    {
        new ui::LookupBox(text18, box("Text3"), employeeLookup(text12), keys_, nullptr);
        ui::LookupBoxConfig leave = settings::tableLookup(
            {QStringLiteral("AttendanceType"), QStringLiteral("Sno"), QStringLiteral("Attendancetype"),
             QStringLiteral("Select Attendancetype As B From AttendanceType Where Type = 'L' order By Sname"),
             QStringLiteral("LEAVE TYPE LIST")},
            from_);
        new ui::LookupBox(text12, box("Text4"), leave, keys_, nullptr);
    }
    connect(box("Text3"), &QLineEdit::textChanged, this, [this] {
        ShowSanctionEmployee();
        ShowDayBalance();
    });
    connect(box("Text4"), &QLineEdit::textChanged, this, [this] { ShowDayBalance(); });
    // The post and the balance follow the approved date; the days follow both dates.
    connect(approved_, &QLineEdit::textChanged, this, [this] {
        ShowSanctionEmployee();
        ShowDayBalance();
    });
    connect(from_, &QLineEdit::textChanged, this, [this] { CountDays(); });
    connect(to_, &QLineEdit::textChanged, this, [this] { CountDays(); });
    masters::attachNarrationNoteKeys(text2, kForm, QStringLiteral("Approvedby"), QStringLiteral("LeaveSanction"));

    connectEntryButtons([this] { SaveSanction(); }, [this] { DeleteSanction(); });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    approved_->setText(Date::today().toString());
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowSanction();
    ListSanctions();
    openOnEmployeeBox(box("Text18"), {text1_, approved_});
}

QLabel *FrmLeaveSanction::label(const char *name) const
{
    return findChild<QLabel *>(QString::fromLatin1(name));
}

SanctionEntry FrmLeaveSanction::entry() const
{
    return {text1_->text(),       approved_->Text(),     box("Text18")->text(), box("Text3")->text(),
            box("Text12")->text(), box("Text4")->text(), from_->Text(),         to_->Text(),
            box("Text2")->text(),  isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)};
}

void FrmLeaveSanction::focusField(LeaveField f)
{
    ui::focusMapped(f, {{LeaveField::Number, text1_}, {LeaveField::Date, approved_},
                        {LeaveField::Employee, box("Text18")}, {LeaveField::LeaveType, box("Text12")},
                        {LeaveField::From, from_}, {LeaveField::To, to_}});
}

void FrmLeaveSanction::CountDays()
{
    const int days = countLeaveDays(from_->Text(), to_->Text());
    box("Text7")->setText(days > 0 ? QString::number(days) : QString());
}

void FrmLeaveSanction::ShowSanctionEmployee()
{
    for (const char *name : {"Label1", "Label3", "Label4", "Label5"})
        label(name)->clear();
    const qint64 empno = qint64(db::val(box("Text3")->text().trimmed()));
    if (empno <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        const Date at = Date::tryParse(approved_->Text().trimmed()).value_or(Date::today());
        const auto r = RecordInForce(cnn, empno, at);
        if (!r)
            return;
        label("Label1")->setText(records::departmentName(cnn, r->department));
        label("Label3")->setText(records::designationName(cnn, r->designation));
        label("Label4")->setText(records::employeeTypeName(cnn, r->emptype));
        label("Label5")->setText(QString::number(r->emptype));
    });
}

void FrmLeaveSanction::ShowDayBalance()
{
    for (const char *name : {"Text8", "Text9", "Text10"})
        box(name)->clear();
    const qint64 empno = qint64(db::val(box("Text3")->text().trimmed()));
    const qint64 leave = qint64(db::val(box("Text4")->text().trimmed()));
    if (empno <= 0 || leave <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        const Date at = Date::tryParse(approved_->Text().trimmed()).value_or(Date::today());
        const LeaveBalance b = leaveBalance(cnn, empno, leave, qint64(db::val(text1_->text().trimmed())), at);
        box("Text8")->setText(plain(b.allowed));
        box("Text9")->setText(plain(b.previous));
        box("Text10")->setText(plain(b.remaining));
    });
}

void FrmLeaveSanction::ShowSanction()
{
    clearQuietly(this, {"Text2", "Text4", "Text7", "Text8", "Text9", "Text10", "Text12", "Text18"});
    box("Text3")->clear();
    from_->setText(QString());
    to_->setText(QString());
    SanctionRecord r = common::readOrNone(LoadLeaveSanction, text1_->text());
    shownStamp_ = r.stamp;
    if (r.found) {
        const SanctionEntry &e = r.entry;
        if (!e.approvedDate.isEmpty())
            approved_->setText(e.approvedDate);
        from_->setText(e.fromDate);
        to_->setText(e.toDate);
        writeQuietly(this, {{"Text18", e.employeeName}, {"Text12", e.leaveName}, {"Text2", e.approvedBy}});
        box("Text3")->setText(e.employeeNo);
        box("Text4")->setText(e.leaveNo);
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
}

void FrmLeaveSanction::SaveSanction()
{
    const bool asNew = isNew();
    saveEntry(entry(), checkLeaveSanction, SaveLeaveSanction, [this](const LeaveRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text18"), .notSaved = QStringLiteral("Leave Sanction Not Saved ???"),
               .saved =
                   [this, asNew](const StoreOutcome &out) {
                       // The screen goes on over the sanction it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                       ListSanctions();
                       if (!asNew)
                           ShowDayBalance();
                   }});
}

void FrmLeaveSanction::DeleteSanction()
{
    deleteEntry(DeleteLeaveSanction(common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)),
                QStringLiteral("Leave Sanction Not Deleted ???"),
                [this] { ListSanctions(); });
}

void FrmLeaveSanction::ListSanctions()
{
    fillList(
        {{"No.", 700},
         {"Date", 1200},
         {"Employee Name", 2500},
         {"Leave Type", 1800},
         {"From Date", 1200},
         {"To Date", 1200},
         {"Approved By", 2000}},
        [] {
            std::vector<QStringList> rows;
            for (const SanctionListRow &r : ListLeaveSanctions(common::Cnn()))
                rows.push_back({r.number, r.approvedDate, r.employee, r.leaveType, r.fromDate, r.toDate, r.approvedBy});
            return rows;
        });
}

} // namespace raridi::staff
