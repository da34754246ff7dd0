#include "staff/FrmEmpAttendance.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/ReadOrNone.h"
#include "masters/DocumentSave.h"
#include "masters/MasterWindowParts.h"
#include "settings/LookupBoxData.h"
#include "staff/EmployeePickList.h"
#include "staff/ModEmpmaster.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/FocusMap.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;

namespace {


QLineEdit *timeBox(QWidget *parent, const char *name)
{
    auto *b = parts::entryBox(parent, QString::fromLatin1(name));
    b->setInputMask(QStringLiteral("99:99 >aa; "));
    return b;
}

} // namespace

FrmEmpAttendance::FrmEmpAttendance(QWidget *parent) : DocumentEntryScreen(parent, kAttendanceMenuKey)
{
    QWidget *header = staffWindow(this, {.form = QStringLiteral("FrmEmpAttendance"),
                                         .title = QStringLiteral("Daily Employee Attendance"), .widthTw = 13800,
                                         .heightTw = 7100, .titleWidthTw = 10600});
    stripCaption(header, QStringLiteral("Raridi"), QStringLiteral("Text3"), 120, 100, 1200);
    stripCaption(header, QStringLiteral("Employees"), QStringLiteral("Text4"), 1300, 100, 1200);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 640, 13680, 560);
    captionTw(frame1, QStringLiteral("Serial No."), 120, 180, 1000, 300);
    text1_ = entryBoxTw(frame1, "Text1", 1140, 160, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    captionTw(frame1, QStringLiteral("Serial Date"), 2700, 180, 1100, 300);
    serialDate_ = new ui::MaskedDateEdit(frame1);
    serialDate_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(serialDate_, 3820, 160, 1400, 315);
    captionTw(frame1, QStringLiteral("Attendance Date"), 5700, 180, 1500, 300);
    date_ = new ui::MaskedDateEdit(frame1);
    date_->setObjectName(QStringLiteral("MaskEdBox2"));
    parts::placeTw(date_, 7220, 160, 1400, 315);
    auto *check3 = parts::hiddenCheck(this, QStringLiteral("Check3"));

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 1240, 13680, 800);
    const struct {
        const char *name, *caption;
        int left, width;
    } entries[] = {{"Text18", "Emp. Name ", 120, 3600}, {"Text10", "Department", 3760, 2000},
                   {"Text11", "Designation", 5800, 2000}, {"Text9", "Attendance", 7840, 1900}};
    for (const auto &e : entries) {
        captionTw(frame2, QString::fromLatin1(e.caption), e.left, 120, e.width, 300);
        QLineEdit *b = parts::entryBox(frame2, QString::fromLatin1(e.name));
        parts::placeTw(b, e.left, 400, e.width, 315);
        parts::upperCaseTyping(b);
    }
    for (const char *shown : {"Text10", "Text11"}) {
        box(shown)->setReadOnly(true);
        box(shown)->setFocusPolicy(Qt::ClickFocus);
    }
    box("Text18")->setToolTip(listTip());
    box("Text9")->setToolTip(listTip());
    captionTw(frame2, QStringLiteral("In Time"), 9780, 120, 1150, 300);
    times_.in = timeBox(frame2, "MaskEdBox3");
    parts::placeTw(times_.in, 9780, 400, 1150, 315);
    captionTw(frame2, QStringLiteral("Out Time"), 10970, 120, 1150, 300);
    times_.out = timeBox(frame2, "MaskEdBox4");
    parts::placeTw(times_.out, 10970, 400, 1150, 315);
    QPushButton *command1 = parts::button(frame2, QStringLiteral("Command1"), QStringLiteral("Ok"));
    parts::placeTw(command1, 12240, 380, 1300, 360);
    for (const char *hidden : {"Text2", "Text5", "Text6", "Text7"})
        parts::hiddenBox(this, QString::fromLatin1(hidden));
    parts::hiddenBox(this, QStringLiteral("Text8"))->setText(QStringLiteral("0"));

    lines_.grid = new ui::FlexGrid(this);
    lines_.grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(lines_.grid, 60, 2100, 13680, 4200);
    lines_.grid->installEventFilter(this);

    QPushButton *command5 =
        buildButtons({.parent = this, .frameTw = QRect(60, 6360, 9000, 640), .printName = "Command5",
                      .lefts = {120, 2320, 4520, 6720}, .topTw = 160, .widthTw = 2000});
    command2_->setEnabled(false);
    command3_->setEnabled(false);
    command5->setEnabled(false); // no print of a daily sheet

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(footer, 9200, 6420, 4500, 500);
    auto *label9 = parts::label(footer, QStringLiteral("Label9"), QStringLiteral("No. Of Items : "));
    label9->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    parts::placeTw(label9, 0, 100, 1800, 300);
    lines_.count = parts::label(footer, QStringLiteral("Label10"), QStringLiteral("0"));
    lines_.count->setStyleSheet(QStringLiteral("color: yellow; font-weight: bold;"));
    parts::placeTw(lines_.count, 1850, 100, 1000, 300);

    buildList(this, QRect(4980, 780, 8175, 5500), 150, 5000, QStringLiteral("Label4"), 5200, 6000);
    frame10_->hide();

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, serialDate_, date_, box("Text18"), box("Text9"), times_.in, times_.out});
    keys_->addField(box("Text10"), ui::KeyRouter::NoMove);
    keys_->addField(box("Text11"), ui::KeyRouter::NoMove);
    keys_->addField(command1);
    for (QPushButton *b : {command2_, command5, command3_, command4_})
        keys_->addField(b);
    keys_->addField(lines_.grid, ui::KeyRouter::NoMove);
    keys_->addField(grid3_, ui::KeyRouter::NoMove);
    keys_->setButtons({command2_, command5, command3_, command4_}, text1_);
    keys_->setButtons({command1}, box("Text18"));
    // Enter on Ok with no employee's line typed goes on past the lines.
    keys_->setLineOk(command1, {box("Text18"), box("Text9"), times_.in, times_.out});
    keys_->setCausesValidation(command4_, false);

    number_ = new parts::RecordNumberBox(this, text1_, box("Text8"), check3, QStringLiteral("Sno"),
                                         QStringLiteral("Empattendance"));
    number_->heldPrefix = QStringLiteral("Attendance No ");
    number_->onShow = [this] { ShowDailyStaffAttendance(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { leaveNumberBoxForGrid(number_, lines_.grid, command4_); });
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListDailyStaffAttendance(); });
    for (ui::MaskedDateEdit *d : {serialDate_, date_})
        keys_->setValidator(d, [d] { return !common::IsDateOutsideFinYear(d->Text()); });
    for (QLineEdit *t : {times_.in, times_.out})
        keys_->setValidator(t, [t] {
            if (isBlankTime(t->text()) || parseAttendanceTime(t->text()))
                return true;
            ui::Msg::information(QStringLiteral("Not A Valid Time ???"));
            return false;
        });

    {
        ui::LookupBoxConfig cfg = employeeLookup(box("Text9"));
        // Two employees may share a name: the name of the employee chosen stays his.
        cfg.find = [this, byText = cfg.find](const QString &text) -> std::optional<ui::LookupMatch> {
            const qint64 chosen = qint64(db::val(box("Text2")->text()));
            bool numeric = false;
            text.trimmed().toDouble(&numeric);
            if (chosen > 0 && !numeric) {
                try {
                    auto rs = common::Cnn().query(QStringLiteral("SELECT Empname FROM Empmaster WHERE Empno = ?"), {chosen});
                    if (rs.next() && rs.text(0).trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                        return ui::LookupMatch{QString::number(chosen), rs.text(0)};
                } catch (const db::Error &) {
                }
            }
            return byText(text);
        };
        new ui::LookupBox(box("Text18"), box("Text2"), cfg, keys_, nullptr);
        ui::LookupBoxConfig types = settings::tableLookup(
            {QStringLiteral("AttendanceType"), QStringLiteral("Sno"), QStringLiteral("Attendancetype"),
             QStringLiteral("Select AttendanceType As B From AttendanceType Where Type <> 'L' order By Sname"),
             QStringLiteral("ATTENDANCE TYPE LIST")},
            times_.in);
        new ui::LookupBox(box("Text9"), box("Text7"), types, keys_, nullptr);
    }
    connect(box("Text2"), &QLineEdit::textChanged, this, [this] { ShowEmployeePostForAttendance(); });
    // Ctrl+A moves between the employee box and the lines.
    box("Text18")->installEventFilter(this);

    connect(command1, &QPushButton::clicked, this, &FrmEmpAttendance::AddDailyAttendanceLine);
    connectEntryButtons([this] { SaveDailyStaffAttendance(); }, [this] { DeleteDailyStaffAttendance(); });
    connect(lines_.grid, &ui::FlexGrid::DblClick, this, &FrmEmpAttendance::EditDailyAttendanceLine);

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    SetDailyAttendanceGrid();
    serialDate_->setText(Date::today().toString());
    date_->setText(Date::today().toString());
    number_->offerNextNumber();
    if (text1_->text().isEmpty())
        ShowDailyStaffAttendance();
    openOnEmployeeBox(date_, {text1_, serialDate_});
}

void FrmEmpAttendance::SetDailyAttendanceGrid()
{
    const QSignalBlocker quiet(lines_.grid);
    lines_.grid->Clear();
    lines_.grid->setCols(10);
    lines_.grid->setRows(1);
    lines_.grid->setFixedRows(0);
    lines_.grid->setFixedCols(0);
    const int widths[10] = {4100, 2100, 2050, 1700, 1200, 1200, 1, 1, 1, 1};
    const char *headings[10] = {"Employee Name", "Department", "Designation", "Attendance", "In Time",
                                "Out Time",      "empno",      "Deptno",      "Desgno",     "Attno"};
    for (int c = 0; c < 10; ++c) {
        lines_.grid->setColWidth(c, widths[c]);
        lines_.grid->setColAlignment(c, 1);
        lines_.grid->setColAlignmentFixed(c, 1);
        lines_.grid->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        lines_.grid->setRow(0);
        lines_.grid->setCol(c);
        lines_.grid->setCellBackColor(lines_.grid->BackColorFixed());
        lines_.grid->setCellForeColor(lines_.grid->ForeColorFixed());
    }
}

void FrmEmpAttendance::appendLine(const DailyLine &l)
{
    const int r = lines_.grid->Rows();
    lines_.grid->setRows(r + 1);
    lines_.grid->setFixedRows(1);
    const QString cells[10] = {l.employee,
                               l.department,
                               l.designation,
                               l.attendance,
                               l.inTime,
                               l.outTime,
                               QString::number(l.empno),
                               QString::number(l.departmentNo),
                               QString::number(l.designationNo),
                               QString::number(l.attendanceNo)};
    for (int c = 0; c < 10; ++c)
        lines_.grid->setTextMatrix(r, c, cells[c]);
}

DailySheet FrmEmpAttendance::sheet() const
{
    DailySheet s;
    s.number = text1_->text();
    s.serialDate = serialDate_->Text();
    s.attendanceDate = date_->Text();
    if (!isNew())
        s.stamp = shownStamp_;
    for (int r = 1; r < lines_.grid->Rows(); ++r) {
        DailyLine l;
        l.employee = lines_.grid->TextMatrix(r, 0);
        l.department = lines_.grid->TextMatrix(r, 1);
        l.designation = lines_.grid->TextMatrix(r, 2);
        l.attendance = lines_.grid->TextMatrix(r, 3);
        l.inTime = lines_.grid->TextMatrix(r, 4);
        l.outTime = lines_.grid->TextMatrix(r, 5);
        l.empno = qint64(db::val(lines_.grid->TextMatrix(r, 6)));
        l.departmentNo = qint64(db::val(lines_.grid->TextMatrix(r, 7)));
        l.designationNo = qint64(db::val(lines_.grid->TextMatrix(r, 8)));
        l.attendanceNo = qint64(db::val(lines_.grid->TextMatrix(r, 9)));
        s.lines.push_back(l);
    }
    return s;
}

QWidget *FrmEmpAttendance::fieldBox(AttendanceField f) const
{
    return ui::mappedBox(f, {{AttendanceField::Number, text1_}, {AttendanceField::Date, serialDate_},
                             {AttendanceField::AttendanceDate, date_}, {AttendanceField::Employee, box("Text18")},
                             {AttendanceField::Attendance, box("Text9")}, {AttendanceField::InTime, times_.in},
                             {AttendanceField::OutTime, times_.out}, {AttendanceField::Lines, lines_.grid}});
}

void FrmEmpAttendance::focusField(AttendanceField f)
{
    if (QWidget *w = fieldBox(f))
        w->setFocus(Qt::OtherFocusReason);
}

void FrmEmpAttendance::ShowEmployeePostForAttendance()
{
    const qint64 empno = qint64(db::val(box("Text2")->text().trimmed()));
    const auto date = Date::tryParse(date_->Text().trimmed());
    if (empno <= 0 || !date)
        return;
    const EmployeePost p = common::readOrNone(staff::ShowEmployeePostForAttendance, empno, *date);
    if (!p.found)
        return;
    {
        const QSignalBlocker quiet(box("Text18"));
        box("Text18")->setText(p.name);
    }
    box("Text10")->setText(p.department);
    box("Text11")->setText(p.designation);
    box("Text5")->setText(p.departmentNo > 0 ? QString::number(p.departmentNo) : QString());
    box("Text6")->setText(p.designationNo > 0 ? QString::number(p.designationNo) : QString());
}

void FrmEmpAttendance::AddDailyAttendanceLine()
{
    DailyLine l;
    l.employee = box("Text18")->text().trimmed();
    l.department = box("Text10")->text();
    l.designation = box("Text11")->text();
    l.attendance = box("Text9")->text().trimmed();
    l.inTime = isBlankTime(times_.in->text()) ? QString() : times_.in->text();
    l.outTime = isBlankTime(times_.out->text()) ? QString() : times_.out->text();
    l.empno = qint64(db::val(box("Text2")->text()));
    l.departmentNo = qint64(db::val(box("Text5")->text()));
    l.designationNo = qint64(db::val(box("Text6")->text()));
    l.attendanceNo = qint64(db::val(box("Text7")->text()));
    std::optional<AttendanceRefusal> refusal;
    try {
        refusal = checkDailyLine(common::Cnn(), sheet(), l);
    } catch (const db::Error &err) {
        refusal = AttendanceRefusal{err.message(), AttendanceField::None};
    }
    if (refusal) {
        ui::Msg::information(refusal->message);
        if (refusal->duplicate)
            keys_->lineRefusedAsDuplicate(fieldBox(refusal->focus));
        else
            focusField(refusal->focus);
        return;
    }
    if (auto t = parseAttendanceTime(l.inTime))
        l.inTime = attendanceTimeText(*t);
    if (auto t = parseAttendanceTime(l.outTime))
        l.outTime = attendanceTimeText(*t);
    appendLine(l);
    lines_.count->setText(QString::number(lines_.grid->Rows() - 1));
    clearQuietly(this, {"Text18", "Text10", "Text11", "Text9", "Text2", "Text5", "Text6", "Text7"});
    times_.in->clear();
    times_.out->clear();
    box("Text18")->setFocus(Qt::OtherFocusReason);
}

void FrmEmpAttendance::EditDailyAttendanceLine()
{
    const int r = lines_.grid->Row();
    if (r < 1 || r >= lines_.grid->Rows())
        return;
    const QStringList cells = [&] {
        QStringList c;
        for (int i = 0; i < 10; ++i)
            c << lines_.grid->TextMatrix(r, i);
        return c;
    }();
    const char *names[4] = {"Text18", "Text10", "Text11", "Text9"};
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker quiet(box(names[i]));
        box(names[i])->setText(cells[i]);
    }
    if (!cells[4].trimmed().isEmpty())
        times_.in->setText(cells[4]);
    if (!cells[5].trimmed().isEmpty())
        times_.out->setText(cells[5]);
    box("Text5")->setText(cells[7]);
    box("Text6")->setText(cells[8]);
    box("Text7")->setText(cells[9]);
    box("Text2")->setText(cells[6]); // the post in force on the attendance date again
    {
        const QSignalBlocker quiet(lines_.grid);
        lines_.grid->RemoveItem(r);
        if (lines_.grid->Rows() < 2)
            lines_.grid->setFixedRows(0);
    }
    lines_.count->setText(QString::number(lines_.grid->Rows() - 1));
    box("Text18")->setFocus(Qt::OtherFocusReason);
}

void FrmEmpAttendance::SaveDailyStaffAttendance()
{
    const bool asNew = isNew();
    saveEntry(sheet(), checkDailySheet, staff::SaveDailyStaffAttendance,
              [this](const AttendanceRefusal &r) { focusField(r.focus); },
              {.nameBox = date_, .notSaved = QStringLiteral("Attendance Not Saved ???"),
               .saved =
                   [this, asNew](const AttendanceSaveOutcome &) {
                       if (!asNew)
                           ShowDailyStaffAttendance();
                   }});
}

void FrmEmpAttendance::DeleteDailyStaffAttendance()
{
    deleteEntry(staff::DeleteDailyStaffAttendance(common::Cnn(), text1_->text(),
                                                  isNew() ? std::nullopt : std::optional<qint64>(shownStamp_)),
                QStringLiteral("Attendance Not Deleted ???"));
}

void FrmEmpAttendance::ShowDailyStaffAttendance()
{
    SetDailyAttendanceGrid();
    DailyRecord r;
    if (!common::readOrNone([&](db::Connection &cnn) { r = staff::ShowDailyStaffAttendance(cnn, text1_->text()); }))
        r.sheet.serialDate = r.sheet.attendanceDate = Date::today().toString();
    {
        const QSignalBlocker quiet(lines_.grid);
        for (const DailyLine &l : r.sheet.lines)
            appendLine(l);
    }
    shownStamp_ = r.stamp;
    serialDate_->setText(r.sheet.serialDate);
    date_->setText(r.sheet.attendanceDate);
    lines_.count->setText(QString::number(r.sheet.lines.size()));
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    users::ApplyRightsToFormControls(this);
}

void FrmEmpAttendance::ListDailyStaffAttendance()
{
    fillList({{"S.No.", 1000}, {"S.Date", 2000}, {"Attendance Date", 2000}, {"No. Of Items", 2000, 7}}, [] {
        std::vector<QStringList> rows;
        for (const DailyListRow &r : staff::ListDailyStaffAttendance(common::Cnn()))
            rows.push_back({r.number, r.serialDate, r.attendanceDate, r.items});
        return rows;
    });
    showList(1, false);
}

bool FrmEmpAttendance::eventFilter(QObject *watched, QEvent *event) {
    if (listKey(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool ctrlA = k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
        if (watched == box("Text18") && ctrlA) {
            if (lines_.grid->Rows() > 1) {
                lines_.grid->setCurrentCell(1, 0);
                lines_.grid->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
        if (watched == lines_.grid) {
            if (ctrlA) {
                box("Text18")->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EditDailyAttendanceLine();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                command2_->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::staff
