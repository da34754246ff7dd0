#include "staff/FrmAttendanceType1.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/DocumentSave.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/MasterWindowParts.h"
#include "staff/EmployeePickList.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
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
#include <QRadioButton>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {

const char *const kKinds[4] = {"P", "O", "L", "A"};

} // namespace

FrmAttendanceType1::FrmAttendanceType1(QWidget *parent) : DocumentEntryScreen(parent, kAttendanceTypeMenuKey, true)
{
    setObjectName(QStringLiteral("FrmAttendanceType1"));
    setWindowTitle(QStringLiteral("Attendance Type"));
    parts::sizeTw(this, 13200, 6000);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    parts::Header header = parts::buildHeader(this, 13200);
    parts::setHeaderTitle(header, QStringLiteral("Employee Attendance Type"));

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Attendance Type "));
    parts::placeTw(frame1, 60, 1080, 5700, 3700);
    auto lab = [frame1](const QString &caption, int top) { captionTw(frame1, caption, 120, top, 1300); };
    lab(QStringLiteral("No."), 300);
    text1_ = entryBoxTw(frame1, "Text1", 1440, 300, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(QStringLiteral("Name"), 720);
    QLineEdit *text2 = capitalsBox(frame1, "Text2", 1440, 720, 4000, 30);
    lab(QStringLiteral("Type"), 1140);
    auto *kinds = parts::frame(frame1, QStringLiteral("Frame2"), QString());
    parts::placeTw(kinds, 1440, 1100, 4000, 1300);
    const char *captions[4] = {"Present", "Overtime Present", "Payable Leave", "Non Payable Leave"};
    for (int i = 0; i < 4; ++i) {
        options_[i] = new QRadioButton(QString::fromLatin1(captions[i]), kinds);
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        parts::placeTw(options_[i], 120, 100 + i * 290, 3700, 280);
        connect(options_[i], &QRadioButton::clicked, this, [this, i] {
            box("Text3")->setText(i == 3 ? QStringLiteral("0") : QStringLiteral("1"));
        });
    }
    lab(QStringLiteral("Short Name"), 2520);
    QLineEdit *text4 = capitalsBox(frame1, "Text4", 1440, 2520, 700, 2);
    lab(QStringLiteral("Days Count"), 2940);
    QLineEdit *text3 = entryBoxTw(frame1, "Text3", 1440, 2940, 1200, 30);
    text3->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text3, &common::FilterAmountKeyAlt);
    QLineEdit *text5 = parts::hiddenBox(this, QStringLiteral("Text5"));
    text5->setText(QStringLiteral("0"));
    auto *check2 = parts::hiddenCheck(this, QStringLiteral("Check2"));

    buildButtons({.parent = this, .frameTw = QRect(60, 4900, 5700, 700), .lefts = {120, 1960, 3800}, .topTw = 200,
                  .widthTw = 1700});

    buildList(this, QRect(5880, 1080, 7260, 4520), 150, 4060, QStringLiteral("Label2"), 4250, 6000);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, text2});
    for (QRadioButton *o : options_)
        keys_->addField(o, ui::KeyRouter::NoMove);
    keys_->addField(text4);
    keys_->addField(text3);
    for (QPushButton *b : {command2_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(grid3_);
    keys_->setButtons({command2_, command3_, command4_}, text1_);
    keys_->setCausesValidation(command4_, false);
    // Enter on the name goes to the selected kind; Up from the short name comes back to it.
    keys_->onKey(text2, Qt::Key_Return, [this] {
        for (QRadioButton *o : options_)
            if (o->isChecked())
                return o->setFocus(Qt::TabFocusReason);
        options_[0]->setFocus(Qt::TabFocusReason);
    });
    keys_->onKey(text4, Qt::Key_Up, [this] {
        for (QRadioButton *o : options_)
            if (o->isChecked())
                return o->setFocus(Qt::BacktabFocusReason);
        box("Text2")->setFocus(Qt::BacktabFocusReason);
    });
    for (int i = 0; i < 4; ++i)
        keys_->onKey(options_[i], Qt::Key_Return, [this, i, text4] {
            options_[i]->setChecked(true);
            box("Text3")->setText(i == 3 ? QStringLiteral("0") : QStringLiteral("1"));
            text4->setFocus(Qt::TabFocusReason);
        });

    number_ = new parts::RecordNumberBox(this, text1_, text5, check2, QStringLiteral("Sno"),
                                         QStringLiteral("AttendanceType"));
    number_->heldPrefix = QStringLiteral("Attendance Type No ");
    number_->onShow = [this] { ShowAttendanceType(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this, text2] { number_->escape(text2, command2_, command4_); });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { grid3_->setFocus(Qt::OtherFocusReason); });
    connect(text2, &QLineEdit::textChanged, this, [this](const QString &t) { masters::FindGridRowByPrefix(grid3_, t); });

    connectEntryButtons([this] { SaveAttendanceType(); }, [this] { DeleteAttendanceType(); });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    ListAttendanceTypes();
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowAttendanceType();
    openOnEmployeeBox(text2, {text1_});
}

AttendanceTypeEntry FrmAttendanceType1::entry() const
{
    QString kind;
    for (int i = 0; i < 4; ++i)
        if (options_[i]->isChecked())
            kind = QString::fromLatin1(kKinds[i]);
    return {text1_->text(), box("Text2")->text(), kind, box("Text4")->text(), box("Text3")->text(),
            isNew() ? std::nullopt : shownStamp_};
}

void FrmAttendanceType1::focusField(AttendanceField f)
{
    QWidget *w = f == AttendanceField::Number      ? static_cast<QWidget *>(text1_)
                 : f == AttendanceField::Name      ? box("Text2")
                 : f == AttendanceField::ShortName ? box("Text4")
                                                   : nullptr;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

void FrmAttendanceType1::selectKind(const QString &kind)
{
    int i = 0;
    for (int k = 0; k < 4; ++k)
        if (kind == QLatin1String(kKinds[k]))
            i = k;
    options_[i]->setChecked(true);
}

void FrmAttendanceType1::ShowAttendanceType()
{
    clearQuietly(this, {"Text2", "Text4"});
    options_[0]->setChecked(true);
    box("Text3")->setText(QStringLiteral("1"));
    AttendanceTypeRecord r = common::readOrNone(staff::ShowAttendanceType, text1_->text());
    shownStamp_ = r.found ? r.entry.stamp : std::nullopt;
    if (r.found) {
        if (!r.entry.name.isEmpty()) {
            const QSignalBlocker quiet(box("Text2"));
            box("Text2")->setText(r.entry.name);
        }
        box("Text4")->setText(r.entry.shortName);
        selectKind(r.entry.kind);
        box("Text3")->setText(r.entry.days);
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
}

void FrmAttendanceType1::SaveAttendanceType()
{
    saveEntry(entry(), checkAttendanceType, staff::SaveAttendanceType,
              [this](const AttendanceRefusal &r) { focusField(r.focus); },
              {.nameBox = box("Text2"), .notSaved = QStringLiteral("Attendance Type Not Saved ???"),
               .saved =
                   [this](const AttendanceSaveOutcome &out) {
                       // The screen goes on over the type it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                       ListAttendanceTypes();
                   },
               .refusalIcon = parts::SaveStop::Icon::Warning});
}

void FrmAttendanceType1::DeleteAttendanceType()
{
    deleteEntry(staff::DeleteAttendanceType(common::Cnn(), text1_->text(), shownStamp_),
                QStringLiteral("Attendance Type Not Deleted ???"), [this] { ListAttendanceTypes(); });
}

void FrmAttendanceType1::ListAttendanceTypes()
{
    fillList({{"NO", 600}, {"ATTENDANCE TYPE", 2900}, {"SH", 500}, {"TYPE", 2300}, {"C.DAYS", 800, 7}}, [] {
        std::vector<QStringList> rows;
        for (const AttendanceTypeListRow &r : staff::ListAttendanceTypes(common::Cnn()))
            rows.push_back({r.number, r.name, r.shortName, r.kindWord, r.days});
        return rows;
    });
}

} // namespace raridi::staff
