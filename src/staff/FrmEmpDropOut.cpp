/*
 * Builds the drop-out entry window and moves one record between its boxes and the staff storage
 * functions. The number box drives it: its helper calls ShowDropOut(), which loads the record, and
 * writing the hidden employee number there refreshes the employee panel through a signal. Save and
 * delete send the number and the boxes' texts with the stamp taken at loading, and then refill the
 * list. The constructor has to build the boxes, buttons and list before the key router and the
 * number helper, which are handed those widgets.
 */
#include "staff/FrmEmpDropOut.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "common/StudentPhoto.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PhotoFrame.h"
#include "masters/QuickAdd.h"
#include "settings/LookupBoxData.h"
#include "staff/EmployeePhoto.h"
#include "staff/ModEmpStatus.h"
#include "staff/StaffRecords.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {

// Shared by the window set-up and the two note-key attachments, so that all three use the same
// form name.
const QString kForm = QStringLiteral("FrmEmpDropOut");

// Caption and label name of the panel rows. The constructor creates the value labels from this
// table, and ShowDropOutEmployee() finds them again by the same names and uses the result without
// a null check. A name changed here must therefore be changed in its set() calls too.
const std::pair<const char *, const char *> kPanel[] = {
    {"Father Name", "Label9"}, {"Gender", "Label2"},        {"Marital Status", "Label5"}, {"Department", "Label1"},
    {"Designation", "Label3"}, {"Date of Birth", "Label8"}, {"Joining Date", "Label10"},
};

} // namespace

FrmEmpDropOut::FrmEmpDropOut(QWidget *parent) : DocumentEntryScreen(parent, kDropOutMenuKey, true)
{
    QWidget *header = staffWindow(this, {.form = kForm, .title = QStringLiteral("Employees Drop Out"), .widthTw = 12600,
                                         .heightTw = 7500, .titleName = QStringLiteral("Label7"),
                                         .titleWidthTw = 9400});
    stripCaption(header, QStringLiteral("Raridi  Employees"), QStringLiteral("Label6"), 120, 100, 3000);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 660, 6900, 2700);
    auto lab = [frame1](const QString &caption, int top) { captionTw(frame1, caption, 120, top, 1500); };
    auto ebox = [frame1](const char *name, int top, int width, int maxLen = 0) {
        return capitalsBox(frame1, name, 1680, top, width, maxLen);
    };
    lab(QStringLiteral("Drop Out No"), 200);
    text1_ = ebox("Text1", 200, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    auto *dl = parts::label(frame1, QString(), QStringLiteral(" Droup Out Date"));
    parts::placeTw(dl, 3000, 200, 1600, 315);
    date_ = new ui::MaskedDateEdit(frame1);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date_, 4700, 200, 1400, 315);
    lab(QStringLiteral("EMP Name"), 700);
    QLineEdit *text18 = ebox("Text18", 700, 5000);
    text18->setToolTip(listTip());
    lab(QStringLiteral("Drop Out Type"), 1200);
    QLineEdit *text9 = ebox("Text9", 1200, 4600);
    text9->setToolTip(listTip());
    QPushButton *command5 = parts::button(frame1, QStringLiteral("Command5"), QStringLiteral("+"));
    parts::placeTw(command5, 6330, 1185, 345, 345);
    users::registerButtonRole(command5, users::Role::QuickAdd);
    lab(QStringLiteral("Reason"), 1700);
    QLineEdit *text7 = ebox("Text7", 1700, 5000, 250);
    lab(QStringLiteral("Approved By"), 2200);
    QLineEdit *text2 = ebox("Text2", 2200, 5000, 250);
    // Text3 and Text4 hold the numbers behind the names in Text18 and Text9. They have to exist
    // before the lookups below ask box() for them.
    for (const char *name : {"Text3", "Text4"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    QLineEdit *text8 = parts::hiddenBox(this, QStringLiteral("Text8"));
    text8->setText(QStringLiteral("0"));
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));
    parts::hiddenCheck(this, QStringLiteral("Check2"));

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 7020, 660, 5520, 2700);
    int top = 150;
    // Rows are 360 apart from 150, so the seventh starts at 150 + 6 * 360 = 2310 and ends at 2610,
    // just inside the frame's height of 2700. An eighth row would need a taller frame.
    for (const auto &[caption, name] : kPanel) {
        QLabel *c = parts::label(frame2, QString(), QString::fromLatin1(caption));
        parts::placeTw(c, 100, top, 1400, 300);
        QLabel *v = parts::label(frame2, QString::fromLatin1(name), QString());
        v->setStyleSheet(QStringLiteral("background: white; color: black;"));
        parts::placeTw(v, 1500, top, 2200, 300);
        top += 360;
    }
    image2_ = masters::framedPhoto(frame2, QRect(3800, 150, 1640, 2450), QStringLiteral("Employee Photo"));

    command9_ = buildButtons({.parent = this, .frameTw = QRect(60, 3420, 12480, 700), .printName = "Command9",
                              .lefts = {120, 3300, 6500, 9700}, .topTw = 200, .widthTw = 2295});

    buildList(this, QRect(60, 4180, 12480, 3240), 150, 2800, QStringLiteral("Label20"), 2990, 7000);

    // The fields are handed over in entry order, followed by the buttons and the list grid, so all
    // of these must have been built by now.
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, date_, text18, text9, command5, text7, text2});
    for (QPushButton *b : {command2_, command9_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(grid3_);
    keys_->setButtons({command2_, command9_, command3_, command4_}, text1_);
    // Reject must stay reachable from a box whose validator refuses its content; otherwise a wrong
    // date could not be abandoned.
    keys_->setCausesValidation(command4_, false);

    // Ties the number box, the held number and the typed flag to column Sno of EmpDropout. The
    // onShow callback must be in place before offerNextNumber() is called below, since loading a
    // record goes through it.
    number_ = new parts::RecordNumberBox(this, text1_, text8, check3, QStringLiteral("Sno"), QStringLiteral("EmpDropout"));
    number_->heldPrefix = QStringLiteral("Drop-Out No ");
    number_->onShow = [this] { ShowDropOut(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this, text18] { number_->escape(text18, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { grid3_->setFocus(Qt::OtherFocusReason); });
    // A date outside the financial year fails the check, which is made as the clerk leaves the
    // box.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_->Text()); });

    {
        new ui::LookupBox(text18, box("Text3"), employeeLookup(text9), keys_, nullptr);
    }
    {
        ui::LookupBoxConfig cfg = settings::tableLookup(
            {QStringLiteral("Dropouttype"), QStringLiteral("Sno"), QStringLiteral("Sname"),
             QStringLiteral("Select Sname As B From Dropouttype order By Sname"), QStringLiteral("DROP-OUT TYPE LIST")},
            text7);
        // The name given back by the quick entry window is the result, so that a type just added
        // can be used in the box without a search for it.
        cfg.quickAdd = [](QLineEdit *target) {
            return masters::OpenQuickMasterEntry(target, QStringLiteral("Drop Out Type"), QStringLiteral("Sno"),
                                                 QStringLiteral("Sname"), QStringLiteral("Dropouttype"))
                .name;
        };
        auto *lb = new ui::LookupBox(text9, box("Text4"), cfg, keys_, command5);
        lb->setQuickAddTabStopWhenEmpty(true);
    }
    // Picking an employee and loading a stored record both end in a change of Text3, so this one
    // connection serves both. Code that sets Text3 with signals blocked would leave the panel on
    // the previous employee.
    connect(box("Text3"), &QLineEdit::textChanged, this, [this] { ShowDropOutEmployee(); });
    masters::attachNarrationNoteKeys(text7, kForm, QStringLiteral("Reason"), QStringLiteral("EmpDropout"));
    masters::attachNarrationNoteKeys(text2, kForm, QStringLiteral("Approvedby"), QStringLiteral("EmpDropout"));

    connectEntryButtons([this] { SaveDropOut(); }, [this] { DeleteDropOut(); });
    // A drop-out has no print: the button stays disabled, whatever the menu applies.
    connect(&ui::ScreenRegistry::instance(), &ui::ScreenRegistry::screenOpened, this, [this](const QString &, QWidget *s) {
        // The signal reports whichever screen was opened, so the others are passed over.
        if (s == this)
            command9_->setEnabled(false);
    });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    // Today's date goes in before a number is offered, because ShowDropOut() may replace it with a
    // stored date and otherwise leaves it standing.
    date_->setText(Date::today().toString());
    number_->offerNextNumber();
    // With no number offered the box is empty, and the direct call still puts the screen in New
    // mode with its rights applied.
    if (text1_->text().isEmpty())
        ShowDropOut();
    ListDropOuts();
    openOnEmployeeBox(box("Text18"), {text1_, date_});
}

// The values are matched to DropOutEntry by position. Nearly all of them are texts, so two swapped
// lines would still compile and store, say, the reason as the approver. A new record carries no
// stamp; a stored one carries the stamp it was loaded with, for comparison with the stored state.
DropOutEntry FrmEmpDropOut::entry() const
{
    return {text1_->text(),      date_->Text(),      box("Text18")->text(), box("Text3")->text(),
            box("Text9")->text(), box("Text4")->text(), box("Text7")->text(), box("Text2")->text(),
            isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)};
}

void FrmEmpDropOut::focusField(LeaveField f)
{
    // A field without a box in this chain gives null, and the focus then stays where it is.
    QWidget *w = f == LeaveField::Number     ? static_cast<QWidget *>(text1_)
                 : f == LeaveField::Date     ? static_cast<QWidget *>(date_)
                 : f == LeaveField::Employee ? box("Text18")
                 : f == LeaveField::DropType ? box("Text9")
                                             : nullptr;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Loads the record of the number in Text1, or prepares a new one when none is found. The date box
// is not cleared, so a new record keeps the date already shown.
void FrmEmpDropOut::ShowDropOut()
{
    clearQuietly(this, {"Text2", "Text4", "Text7", "Text9", "Text18"});
    // Cleared with signals on, unlike the boxes above. QLineEdit reports a change only when the
    // text differs: going from a record of employee 12 to another of employee 12, setting "12"
    // again would emit nothing, and the panel would keep the department in force on the earlier
    // date.
    box("Text3")->clear();
    DropOutRecord r = common::readOrNone(LoadEmployeeDropOut, text1_->text());
    // Taken over whether or not a record was found; entry() and DeleteDropOut() pass no stamp
    // while the screen is in New mode.
    shownStamp_ = r.stamp;
    if (r.found) {
        const DropOutEntry &e = r.entry;
        // The date must be in its box before Text3 is set below, because the panel refresh reads
        // it to choose the department and designation.
        if (!e.date.isEmpty())
            date_->setText(e.date);
        writeQuietly(this, {{"Text18", e.employeeName}, {"Text9", e.typeName}, {"Text4", e.typeNo}, {"Text7", e.reason},
                            {"Text2", e.approvedBy}});
        // Written last and with signals on, as this is what fills the employee panel.
        box("Text3")->setText(e.employeeNo);
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
    // Print is switched off after the mode and the rights, so that neither can leave it enabled.
    command9_->setEnabled(false);
}

// Refreshes the panel from the number in Text3. Everything is emptied first, so a missing number,
// an unknown employee or a read that fails leaves blanks instead of the previous employee's
// details.
void FrmEmpDropOut::ShowDropOutEmployee()
{
    for (const auto &[caption, name] : kPanel)
        findChild<QLabel *>(QString::fromLatin1(name))->clear();
    common::clearPicture(image2_);
    image2_->setText(QStringLiteral("Employee Photo"));
    const qint64 empno = qint64(db::val(box("Text3")->text().trimmed()));
    if (empno <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        auto rs = cnn.query(QStringLiteral("SELECT Fathername, Sex, Maritalstatus, Birthdate, Joiningdate "
                                           "FROM Empmaster WHERE Empno = ?"),
                                      {empno});
        if (!rs.next())
            return;
        auto set = [this](const char *name, const QString &v) { findChild<QLabel *>(QString::fromLatin1(name))->setText(v); };
        set("Label9", rs.text(0));
        set("Label2", rs.text(1));
        set("Label5", rs.text(2));
        set("Label8", rs.date(3).toString());
        set("Label10", rs.date(4).toString());
        // Department and designation are those in force on the drop-out date. A date box that
        // holds no readable date falls back to today.
        const Date at = Date::tryParse(date_->Text().trimmed()).value_or(Date::today());
        // Without a record in force on that date the two labels stay blank, while the personal
        // details and the photo are still shown.
        if (auto r = RecordInForce(cnn, empno, at)) {
            set("Label1", records::departmentName(cnn, r->department));
            set("Label3", records::designationName(cnn, r->designation));
        }
        LoadEmployeePhoto(QString::number(empno), image2_, findChild<QCheckBox *>(QStringLiteral("Check2")));
    });
}

void FrmEmpDropOut::SaveDropOut()
{
    // The check, the store function and the focus callback are handed to the shared save routine.
    // A refusal comes back through focusField(), which puts the cursor on the box at fault.
    saveEntry(entry(), checkDropOut, SaveEmployeeDropOut, [this](const LeaveRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text18"), .notSaved = QStringLiteral("Drop Out Not Saved ???"),
               .saved =
                   [this](const StoreOutcome &out) {
                       // The screen goes on over the record it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                       // Read again from the database, so that the list shows the record just
                       // saved.
                       ListDropOuts();
                   }});
}

void FrmEmpDropOut::DeleteDropOut()
{
    // The deletion gets the stamp for a stored record and none for a new one, the same rule as in
    // entry().
    deleteEntry(DeleteEmployeeDropOut(common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)),
                QStringLiteral("Drop Out Not Deleted ???"),
                [this] { ListDropOuts(); });
}

void FrmEmpDropOut::ListDropOuts()
{
    // The six headings and the six values of a row below are matched by position, so a column
    // added to one must be added to the other at the same place.
    fillList({{"No.", 900}, {"Out Date", 1200}, {"Employee Name", 3000}, {"Out Type", 2000}, {"Reason", 3000},
              {"Approved By", 3000}},
             [] {
                 std::vector<QStringList> rows;
                 for (const DropOutListRow &r : ListEmployeeDropOuts(common::Cnn()))
                     rows.push_back({r.number, r.date, r.employee, r.type, r.reason, r.approvedBy});
                 return rows;
             });
}

} // namespace raridi::staff
