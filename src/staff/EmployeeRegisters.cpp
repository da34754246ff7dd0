/*
 * Reads staff records from the database, turns them into register sheets and draws a sheet into a
 * grid. Each register has a read function that runs a query and a build function that works on
 * plain rows, so the layout needs no database connection. A build function lays out the columns
 * first and then pushes rows, since blank rows take their width from the columns present at that
 * moment. The heading is grid row 0, so after a push the size of the rows vector is the new row's
 * grid number, and cell formats are recorded under that number. The salary and attendance builders
 * sort their input themselves and find group changes by comparing neighbouring records.
 */
#include "staff/EmployeeRegisters.h"

#include "common/PickGrid.h"
#include "masters/RowReading.h"
#include "output/FrmRaridiRegister.h"
#include "ui/FlexGrid.h"

#include <QHash>
#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <map>
#include <set>

namespace raridi::staff {

namespace {

// Yellow is the background of month rows and black that of day columns a month does not have; red
// and green are text colours for the S and H cells of the attendance register.
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);

// Names as an "Order By Empname" lists them: without regard to case, then as stored.
int compareNames(const QString &a, const QString &b)
{
    // The second comparison makes the result zero for identical strings only, so "Amit" and "amit"
    // stand side by side in a fixed order, yet still count as two names.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c : QString::compare(a, b, Qt::CaseSensitive);
}

// A null date becomes an empty cell; 5 March 2024 becomes "05/03/24".
QString dmy(const Date &d)
{
    return d.isNull() ? QString() : d.format(QStringLiteral("dd/MM/yy"));
}

// Up to 12 significant digits without trailing zeros: 26.0 gives "26" and 25.5 gives "25.5". From
// 1e12 upwards the 'g' format changes to exponent notation.
QString plainNumber(double v)
{
    return QString::number(v, 'g', 12);
}

// Appends to the columns already there, so the builders can put a variable number of columns
// between two fixed groups. Entries with just a heading and a width keep the default alignments.
void addColumns(RegisterSheet &s, std::initializer_list<RegisterColumn> cols)
{
    for (const RegisterColumn &c : cols)
        s.columns.push_back(c);
}

// One empty string for each column defined so far. The builders write into such a row by index, so
// a row made before the last column was added would be too short for that.
QStringList emptyRow(const RegisterSheet &s)
{
    QStringList r;
    for (size_t i = 0; i < s.columns.size(); ++i)
        r << QString();
    return r;
}

// The end of a register of a period's records: the grid's second row left empty when no
// record came, the empty last row, and the title "<name> From <from> To <to>".
void closePeriodSheet(RegisterSheet &s, const QString &name, const Date &from, const Date &to)
{
    // Without records the sheet ends up with two empty rows under the heading: this one and the
    // closing one below.
    if (s.rows.empty())
        s.rows.push_back(emptyRow(s));
    s.rows.push_back(emptyRow(s));
    s.title = name + QStringLiteral(" From ") + dmy(from) + QStringLiteral(" To ") + dmy(to);
}

} // namespace

// ---- the sheet ---------------------------------------------------------------------------

QString RegisterSheet::text(int row, int col) const
{
    // Positions outside the sheet give an empty text, and so does a row holding fewer cells than
    // there are columns, through value(). Grid row 3 is read from rows[2].
    if (col < 0 || col >= int(columns.size()))
        return {};
    if (row == 0)
        return columns[size_t(col)].heading;
    if (row < 1 || row > int(rows.size()))
        return {};
    return rows[size_t(row - 1)].value(col);
}

// Returns the first format recorded for the cell, or null when it has none. The pointer leads into
// the formats vector, so it must not be kept across a change to that vector.
const RegisterCellFormat *RegisterSheet::format(int row, int col) const
{
    for (const RegisterCellFormat &f : formats)
        if (f.row == row && f.col == col)
            return &f;
    return nullptr;
}

// Draws the sheet in a fixed order: size, columns, texts, cell formats, fixed heading row, column
// fitting, current cell. Signals and redrawing are off meanwhile, so listeners do not react to the
// many setRow and setCol calls.
void renderRegisterSheet(ui::FlexGrid &grid, const RegisterSheet &sheet)
{
    // The earlier blocking state is kept and put back at the end, so a caller that had already
    // blocked the grid's signals finds them still blocked.
    const bool blocked = grid.blockSignals(true);
    grid.setRedraw(false);
    grid.Clear();
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    const int cols = int(sheet.columns.size());
    grid.setCols(cols);
    grid.setRows(sheet.gridRows());
    for (int c = 0; c < cols; ++c) {
        const RegisterColumn &col = sheet.columns[size_t(c)];
        grid.setTextMatrix(0, c, col.heading);
        grid.setColWidth(c, col.widthTw);
        grid.setColAlignment(c, col.align);
        grid.setColAlignmentFixed(c, col.headingAlign);
    }
    for (int r = 0; r < int(sheet.rows.size()); ++r) {
        const QStringList &cells = sheet.rows[size_t(r)];
        // Stops at the shorter of row and column count, so a short or overlong row cannot write
        // outside the grid. Empty texts are skipped because the grid was cleared beforehand.
        for (int c = 0; c < cells.size() && c < cols; ++c)
            if (!cells.at(c).isEmpty())
                grid.setTextMatrix(r + 1, c, cells.at(c));
    }
    grid.setFillStyle(0);
    for (const RegisterCellFormat &f : sheet.formats) {
        // A format aimed at a cell the grid does not have is passed over, as the current cell
        // could not be moved there.
        if (f.row < 0 || f.row >= grid.Rows() || f.col < 0 || f.col >= cols)
            continue;
        // The setCell calls take no position and act on the current cell, so row and column have
        // to be set before them.
        grid.setRow(f.row);
        grid.setCol(f.col);
        if (f.bold)
            grid.setCellFontBold(true);
        if (f.back)
            grid.setCellBackColor(*f.back);
        if (f.fore)
            grid.setCellForeColor(*f.fore);
    }
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    if (sheet.autoFit) {
        // The measuring label lives on the stack with the grid as parent; leaving this block
        // destroys it, and Qt then takes it off the grid's list of children.
        QLabel measure(&grid);
        measure.setObjectName(QStringLiteral("Label1"));
        measure.hide();
        common::AutoFitGridColumns(&grid, &measure);
    }
    // The wanted cell is held inside the grid: with 3 grid rows, a current row of 5 becomes 2. The
    // inner max keeps the column at 0 when the sheet has no columns.
    grid.setRow(std::min(sheet.currentRow, grid.Rows() - 1));
    grid.setCol(std::min(sheet.currentCol, std::max(0, cols - 1)));
    grid.setRedraw(true);
    grid.blockSignals(blocked);
}

void renderRegisterSheet(output::FrmRaridiRegister &window, const RegisterSheet &sheet)
{
    renderRegisterSheet(*window.MSHFlexGrid1, sheet);
    window.setTitle(sheet.title);
}

QString moneyText(Money m)
{
    return m.toString();
}

// The names are fixed, so the text does not follow the desktop's language. The null test has to
// come before the table lookup, which needs a month from 1 to 12; 5 March 2024 gives "Mar 2024".
QString englishMonthName(const Date &d)
{
    static const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (d.isNull())
        return {};
    return QString::fromLatin1(names[d.month() - 1]) + QLatin1Char(' ') + QString::number(d.year());
}

// ---- appointment and drop-out registers ----------------------------------------------------

std::vector<AppointmentRegisterRow> readAppointments(db::Connection &cnn, const Date &from, const Date &to)
{
    // Both ends of the period are included. The left joins keep an employee whose caste, religion,
    // city or state has no master record, with that text empty. City and State are joined twice,
    // under a second name for the permanent address.
    auto rs = cnn.query(QStringLiteral(
        "SELECT Empmaster.Empno, Empmaster.Joiningdate, Empmaster.Birthdate, Empmaster.Empname, Empmaster.Fathername, "
        "Empmaster.Sex, Empmaster.Maritalstatus, Caste.Caste, Religion.Religion, Empmaster.Cadd1, Empmaster.Cadd2, "
        "City.City, State.State, Empmaster.Cpin, Empmaster.Cphone, Empmaster.Padd1, Empmaster.Padd2, City_1.City, "
        "State_1.State, Empmaster.PPin, Empmaster.Pphone, Empmaster.BankAcno, Empmaster.Panno, Empmaster.Epfno, "
        "Empmaster.ESIno, Empmaster.Empcode, Empmaster.remarks, Empmaster.Declaration "
        "FROM Empmaster LEFT JOIN Caste ON Empmaster.Caste = Caste.CasteCode "
        "LEFT JOIN Religion ON Empmaster.Religion = Religion.ReligionCode "
        "LEFT JOIN City ON Empmaster.Ccity = City.Citycode "
        "LEFT JOIN State ON Empmaster.Cstate = State.StateCode "
        "LEFT JOIN City City_1 ON Empmaster.Pcity = City_1.Citycode "
        "LEFT JOIN State State_1 ON Empmaster.Pstate = State_1.StateCode "
        "WHERE Empmaster.Joiningdate >= ? AND Empmaster.Joiningdate <= ? "
        "ORDER BY Empmaster.Joiningdate, Empmaster.Empno"),
        {from, to});
    std::vector<AppointmentRegisterRow> out;
    while (rs.next()) {
        AppointmentRegisterRow r;
        r.empno = rs.integer(0);
        r.joining = rs.date(1);
        r.birth = rs.date(2);
        // The fields from the fourth on go into texts in the order of the SELECT, so field 3, the
        // name, is texts[0] and field 27, the declaration, is texts[24]. buildAppointmentRegister
        // reads them by these positions, so a change to the field list must be made there too.
        for (int i = 3; i < rs.fieldCount(); ++i)
            r.texts << rs.text(i);
        out.push_back(std::move(r));
    }
    return out;
}

RegisterSheet buildAppointmentRegister(const std::vector<AppointmentRegisterRow> &records, const Date &from, const Date &to)
{
    RegisterSheet s;
    // The 28 headings must stay in the order in which the row below is filled: five cells set by
    // hand, then texts 2 to 24.
    const struct { const char *h; int w; } cols[] = {
        {"EMP NO", 1000}, {"JOIN DATE", 1200}, {"EMP NAME", 3000}, {"FATHER NAME", 3000}, {"D.O.B", 1100},
        {"SEX", 1000}, {"MARITAL-STATUS", 2000}, {"CASTE", 2000}, {"RELIGION", 2000},
        {"CORRESPONDANCE ADD1", 3000}, {"ADD2", 3000}, {"CITY", 2000}, {"STATE", 2000}, {"PINCODE", 1000},
        {"PHONE", 2000}, {"PERMANENT ADD1", 3000}, {"ADD2", 3000}, {"CITY", 2000}, {"STATE", 2000},
        {"PINCODE", 1000}, {"PHONE", 2000}, {"BANK A/C NO", 2000}, {"PAN NO", 2000}, {"E.P.F NO", 2000},
        {"E.S.I.C NO", 2000}, {"EMP CODE", 1500}, {"REMARKS", 4000}, {"DECLARATION", 4000}};
    for (const auto &c : cols)
        s.columns.push_back({QString::fromLatin1(c.h), c.w, 1, 1});
    for (const AppointmentRegisterRow &r : records) {
        QStringList row;
        row << QString::number(r.empno) << dmy(r.joining) << r.texts.value(0) << r.texts.value(1) << dmy(r.birth);
        // Starts at 2 because name and father's name are already placed; the birth date stands
        // between them and the rest. 5 + 23 cells match the 28 columns, and value() leaves a cell
        // empty if a text is missing.
        for (int i = 2; i < 25; ++i)
            row << r.texts.value(i);
        s.rows.push_back(row);
    }
    closePeriodSheet(s, QStringLiteral("Appointment Register"), from, to);
    s.currentRow = 1;
    s.currentCol = 0;
    return s;
}

std::vector<DropOutRegisterRow> readDropOuts(db::Connection &cnn, const Date &from, const Date &to)
{
    // Starts from the drop-out record, so one whose employee or type is no longer on file is still
    // listed, with those cells empty. Both end dates are included.
    auto rs = cnn.query(QStringLiteral(
        "SELECT EmpDropout.Sno, EmpDropout.Sdate, Empmaster.Empname, Empmaster.Fathername, Empmaster.Birthdate, "
        "Empmaster.Sex, Empmaster.Maritalstatus, Dropouttype.Sname, EmpDropout.Reason, EmpDropout.Approvedby "
        "FROM EmpDropout LEFT JOIN Empmaster ON EmpDropout.Empno = Empmaster.Empno "
        "LEFT JOIN Dropouttype ON EmpDropout.Dropouttype = Dropouttype.Sno "
        "WHERE EmpDropout.Sdate >= ? AND EmpDropout.Sdate <= ? "
        "ORDER BY EmpDropout.Sdate, EmpDropout.Sno"),
        {from, to});
    std::vector<DropOutRegisterRow> out;
    while (rs.next())
        out.push_back({rs.integer(0), rs.date(1), rs.text(2), rs.text(3), rs.date(4), rs.text(5), rs.text(6), rs.text(7),
                       rs.text(8), rs.text(9)});
    return out;
}

RegisterSheet buildDropOutRegister(const std::vector<DropOutRegisterRow> &records, const Date &from, const Date &to)
{
    RegisterSheet s;
    addColumns(s, {{QStringLiteral("NO"), 1000}, {QStringLiteral("DATE"), 1200}, {QStringLiteral("EMP NAME"), 3000},
                   {QStringLiteral("FATHER NAME"), 3000}, {QStringLiteral("D.O.B"), 1100}, {QStringLiteral("SEX"), 1000},
                   {QStringLiteral("MARITAL-STATUS"), 2000}, {QStringLiteral("DROP-OUT TYPE"), 2000},
                   {QStringLiteral("REASON"), 2000}, {QStringLiteral("APPROVED BY"), 3000}});
    // The birth date as the desktop writes a date.
    const QLocale desk = QLocale::system();
    for (const DropOutRegisterRow &r : records) {
        const QString birth = r.birth.isNull() ? QString() : desk.toString(r.birth.qdate(), QLocale::ShortFormat);
        s.rows.push_back({QString::number(r.sno), dmy(r.sdate), r.name, r.father, birth, r.sex, r.marital,
                          r.dropOutType, r.reason, r.approvedBy});
    }
    closePeriodSheet(s, QStringLiteral("Drop-Out Register"), from, to);
    return s;
}

// ---- salary registers ------------------------------------------------------------------------

std::vector<SalaryRegisterLine> readSalaryLines(db::Connection &cnn, const QList<qint64> &empnos,
                                                const QList<qint64> &monthnos)
{
    std::vector<SalaryRegisterLine> out;
    // An empty choice ends here, as the query would otherwise contain "IN ()", which standard SQL
    // does not accept.
    if (empnos.isEmpty() || monthnos.isEmpty())
        return out;
    db::Params params;
    QStringList e, m;
    // One placeholder for each number, with its value stored at the same time. Employees must be
    // added before months, because the two IN lists stand in that order in the query: 2 employees
    // and 3 months give 5 values, the first two being employees.
    for (qint64 n : empnos) {
        e << QStringLiteral("?");
        params.emplace_back(n);
    }
    for (qint64 n : monthnos) {
        m << QStringLiteral("?");
        params.emplace_back(n);
    }
    // The inner joins limit the result to work lines with a month and an employee on file;
    // account, status, department and designation may be missing. The ORDER BY still matters after
    // sortSalaryLines, which leaves lines of equal rank in the order they were read, by sheet and
    // then account number.
    auto rs = cnn.query(QStringLiteral(
        "SELECT EmpWork.Sno, Workmonth.Workmonthno, Workmonth.Workmonth, Workmonth.Fromdate, Empmaster.Empno, "
        "Empmaster.Empname, Department.Department, Designation.Designation, EmpWorkdetail.Pcode, Party.Pcode, "
        "Party.Pname, Party.Sname, EmpWorkdetail.Wdays, EmpWorkdetail.Crdays, EmpWorkdetail.Amount, EmpWorkdetail.Type "
        "FROM EmpWork INNER JOIN Workmonth ON EmpWork.Workmonth = Workmonth.Workmonthno "
        "INNER JOIN EmpWorkdetail ON EmpWork.Sno = EmpWorkdetail.Sno "
        "INNER JOIN Empmaster ON EmpWorkdetail.Empno = Empmaster.Empno "
        "LEFT JOIN Party ON EmpWorkdetail.Pcode = Party.Pcode "
        "LEFT JOIN EmpStatus ON EmpWorkdetail.Statusno = EmpStatus.Sno "
        "LEFT JOIN Department ON EmpStatus.Department = Department.Departmentno "
        "LEFT JOIN Designation ON EmpStatus.Designation = Designation.Designationno "
        "WHERE Empmaster.Empno IN (") + e.join(QStringLiteral(", ")) +
        QStringLiteral(") AND Workmonth.Workmonthno IN (") + m.join(QStringLiteral(", ")) +
        QStringLiteral(") ORDER BY Workmonth.Fromdate, Workmonth.Workmonthno, Empmaster.Empno, EmpWorkdetail.Type, "
                       "EmpWork.Sno, EmpWorkdetail.Pcode"),
        params);
    while (rs.next()) {
        SalaryRegisterLine l;
        l.sheetNo = rs.integer(0);
        l.monthNo = rs.integer(1);
        l.month = rs.text(2);
        l.monthFrom = rs.date(3);
        l.empno = rs.integer(4);
        l.empname = rs.text(5);
        l.department = rs.text(6);
        l.designation = rs.text(7);
        l.pcode = rs.integer(8);
        // Field 8 is the account number on the work line and field 9 the same number from Party. A
        // null in field 9 means the account is not in Party, while the line still has its own
        // number to show.
        l.headFound = !rs.isNull(9);
        l.headName = rs.text(10);
        l.headShort = rs.text(11);
        // A missing day count stays an empty text and so differs from a stored zero, which is
        // shown as "0".
        l.wdays = rs.isNull(12) ? QString() : plainNumber(rs.number(12));
        l.crdays = rs.isNull(13) ? QString() : plainNumber(rs.number(13));
        l.amount = rs.money(14);
        l.type = rs.text(15);
        out.push_back(std::move(l));
    }
    return out;
}

namespace {

// Month (by first day, then number), employee (by name, then number), type ("D" before
// "E"); the lines of one kind keep their order.
void sortSalaryLines(std::vector<SalaryRegisterLine> &lines)
{
    // Both salary registers start a new block when month or employee changes from one line to the
    // next, so this order must keep the lines of one employee in one month together. The number
    // after the name separates two people who share a name.
    std::stable_sort(lines.begin(), lines.end(), [](const SalaryRegisterLine &a, const SalaryRegisterLine &b) {
        if (a.monthFrom != b.monthFrom) {
            // A month without a first day sorts ahead of the dated ones; the test comes first so
            // that a missing date is not compared by size.
            if (a.monthFrom.isNull() || b.monthFrom.isNull())
                return a.monthFrom.isNull();
            return a.monthFrom < b.monthFrom;
        }
        if (a.monthNo != b.monthNo)
            return a.monthNo < b.monthNo;
        if (const int c = compareNames(a.empname, b.empname))
            return c < 0;
        if (a.empno != b.empno)
            return a.empno < b.empno;
        return QString::compare(a.type, b.type) < 0;
    });
}

} // namespace

// One block for each employee within a month: name and designation in the first column, earnings
// and deductions listed side by side, then totals, net and a blank row. With 3 earnings and 1
// deduction, and the name in grid row 3, the earnings fill rows 3 to 5, the deduction row 3, the
// totals row 6 and the net row 7.
RegisterSheet buildSalaryRegisterI(std::vector<SalaryRegisterLine> lines)
{
    sortSalaryLines(lines);
    RegisterSheet s;
    s.title = QStringLiteral("EMPLOYEE SALARY SHEET");
    addColumns(s, {{QStringLiteral("MONTH/EMPLOYEE NAME"), 3000, 1, 1}, {QStringLiteral("EARNINGS"), 2500, 1, 1},
                   {QStringLiteral("AMT"), 1500, 7, 1}, {QStringLiteral("DEDUCTIONS"), 2500, 1, 1},
                   {QStringLiteral("AMT"), 1500, 7, 1}});
    s.rows.push_back(emptyRow(s)); // row 1 stays blank
    // The size after the push is the new row's grid number because the heading takes row 0; set()
    // subtracts 1 to get back to the vector position.
    auto append = [&s] {
        s.rows.push_back(emptyRow(s));
        return int(s.rows.size()); // its grid row
    };
    auto set = [&s](int gridRow, int col, const QString &text, bool bold = false) {
        s.rows[size_t(gridRow - 1)][col] = text;
        if (bold)
            s.formats.push_back({gridRow, col, true, {}, {}});
    };
    bool open = false;
    // The next free grid row on the earnings side and on the deductions side. They move
    // independently, so the longer list decides how tall the block becomes.
    int earnRow = 0, dedRow = 0;
    Money earnings, deductions;
    // Writes the totals of the current employee and does nothing if no block is open, so it can be
    // called at a month change, at an employee change and once more after the loop.
    auto closeBlock = [&] {
        if (!open)
            return;
        const int t = append();
        set(t, 1, QStringLiteral("TOTAL EARNINGS"), true);
        set(t, 2, moneyText(earnings), true);
        set(t, 3, QStringLiteral("TOTAL DEDUCTIONS"), true);
        set(t, 4, moneyText(deductions), true);
        const int n = append();
        set(n, 1, QStringLiteral("NET SALRY"), true);
        set(n, 2, moneyText(earnings - deductions), true);
        append();
        open = false;
    };
    bool first = true;
    qint64 month = 0, emp = 0;
    for (const SalaryRegisterLine &l : lines) {
        // The old block must be closed before the month row is added, or its totals would land
        // under the new month. The flag first is needed because a month number of 0 would
        // otherwise look like no change.
        if (first || l.monthNo != month) {
            closeBlock();
            const int r = append();
            set(r, 0, l.month);
            s.formats.push_back({r, 0, false, kYellow, {}});
            month = l.monthNo;
            first = false;
            open = false;
        }
        // The open flag is tested as well as the number: when the last employee of one month is
        // also the first of the next, the number stays the same but a new block is needed.
        if (!open || l.empno != emp) {
            closeBlock();
            const int nameRow = append();
            set(nameRow, 0, l.empname, true);
            const int desRow = append();
            set(desRow, 0, l.designation, true);
            // Both lists begin beside the name, so the second entry of a list stands beside the
            // designation and a third needs a row of its own.
            earnRow = dedRow = nameRow;
            // Reset after closeBlock, which still prints the previous employee's sums.
            earnings = deductions = Money();
            emp = l.empno;
            open = true;
        }
        const bool earning = l.type == QLatin1String("E");
        if (!earning && l.type != QLatin1String("D"))
            continue; // neither shown nor totalled
        int &row = earning ? earnRow : dedRow;
        // A row is added when this list has run past the block's last row; the other list may have
        // added it already. A counter goes up by one per entry, so one new row is enough.
        if (row > int(s.rows.size()))
            append();
        set(row, earning ? 1 : 3, l.headName);
        set(row, earning ? 2 : 4, moneyText(l.amount));
        (earning ? earnings : deductions) += l.amount;
        ++row;
    }
    closeBlock();
    append();
    s.currentRow = 1;
    s.currentCol = 1;
    return s;
}

// One row for each employee within a month, with a column for every account and type found in the
// lines. Columns 0 to 4 are fixed, the account columns start at 5, and earnings, deductions and
// net follow them. The lines are gone through twice, because the columns must be known before the
// first row is made.
RegisterSheet buildSalaryRegisterII(std::vector<SalaryRegisterLine> lines)
{
    sortSalaryLines(lines);
    RegisterSheet s;
    s.title = QStringLiteral("EMPLOYEE MONTHLY SALARY SHEET");
    addColumns(s, {{QStringLiteral("MONTH/EMPLOYEE NAME"), 3000, 1, 1}, {QStringLiteral("DESIGNATION"), 2500, 1, 1},
                   {QStringLiteral("DEPARTMENT"), 2500, 1, 1}, {QStringLiteral("WD"), 500, 7, 1},
                   {QStringLiteral("PD"), 500, 7, 1}});

    // Head columns, one per account and type: accounts missing from Party first (by
    // number), then by account name; earning before deduction for one account.
    struct Head {
        // Whether the account is in Party. If not, its number serves as the heading and the name
        // takes no part in sorting.
        bool found;
        QString name, shortName, type;
        qint64 pcode;
    };
    std::vector<Head> heads;
    {
        std::set<std::pair<qint64, QString>> seen;
        // The first line of an account and type supplies the names for its column; later lines
        // with the same pair add no column.
        for (const SalaryRegisterLine &l : lines)
            if (seen.insert({l.pcode, l.type}).second)
                heads.push_back({l.headFound, l.headName, l.headShort, l.type, l.pcode});
        std::stable_sort(heads.begin(), heads.end(), [](const Head &a, const Head &b) {
            if (a.found != b.found)
                return !a.found;
            if (a.found)
                if (const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive))
                    return c < 0;
            if (a.pcode != b.pcode)
                return a.pcode < b.pcode;
            // The comparison is reversed here, which puts "E" before "D".
            return QString::compare(a.type, b.type) > 0;
        });
    }
    std::map<std::pair<qint64, QString>, int> headColumn;
    for (const Head &h : heads) {
        // The column number is read before the push, so it is the position the new column is about
        // to take.
        headColumn[{h.pcode, h.type}] = int(s.columns.size());
        QString heading = !h.found ? QString::number(h.pcode) : (!h.shortName.isEmpty() ? h.shortName : h.name);
        s.columns.push_back({heading, 1500, 7, 1});
    }
    // These positions depend on the number of account columns: with 4 of them, in columns 5 to 8,
    // earnings are 9, deductions 10 and net 11.
    const int colE = int(s.columns.size());
    const int colD = colE + 1;
    const int colNet = colE + 2;
    addColumns(s, {{QStringLiteral("EARNINGS"), 1500, 7, 1}, {QStringLiteral("DEDUCTIONS"), 1500, 7, 1},
                   {QStringLiteral("NET SALARY"), 1500, 7, 1}});
    const int cols = int(s.columns.size());

    s.rows.push_back(emptyRow(s)); // row 1 empty
    // Sums are indexed by sheet column for the employee, the month and the whole sheet. The first
    // five places and the net place stay at zero, since net is worked out from the earnings and
    // deductions places when a cell is written.
    std::vector<Money> rowSum(static_cast<size_t>(cols)), monthSum(static_cast<size_t>(cols)),
        grandSum(static_cast<size_t>(cols));
    // Adds a bold row with the sums of column 5 up to deductions, then the net. Earnings of
    // 9000.00 and deductions of 1500.00 give 7500.00.
    auto totalRow = [&s, colE, colD, colNet](const QString &label, const std::vector<Money> &sums) {
        QStringList row;
        for (int c = 0; c < int(s.columns.size()); ++c)
            row << QString();
        row[0] = label;
        s.rows.push_back(row);
        const int r = int(s.rows.size());
        s.formats.push_back({r, 0, true, {}, {}});
        for (int c = 5; c <= colD; ++c) {
            s.rows.back()[c] = moneyText(sums[size_t(c)]);
            s.formats.push_back({r, c, true, {}, {}});
        }
        s.rows.back()[colNet] = moneyText(sums[size_t(colE)] - sums[size_t(colD)]);
        s.formats.push_back({r, colNet, true, {}, {}});
    };
    int monthRows = 0, months = 0;
    bool first = true, haveEmp = false;
    qint64 month = 0, emp = 0;
    for (const SalaryRegisterLine &l : lines) {
        if (first || l.monthNo != month) {
            // A month total needs at least two employee rows; with one, it would repeat that row.
            // It has to be written before monthSum is cleared for the new month.
            if (monthRows >= 2)
                totalRow(QStringLiteral("TOTAL"), monthSum);
            if (monthRows >= 1)
                s.rows.push_back(emptyRow(s));
            QStringList mrow = emptyRow(s);
            mrow[0] = l.month;
            s.rows.push_back(mrow);
            s.formats.push_back({int(s.rows.size()), 0, false, kYellow, {}});
            monthRows = 0;
            // Forces a new row even if the same employee comes first in the new month.
            haveEmp = false;
            ++months;
            std::fill(monthSum.begin(), monthSum.end(), Money());
            month = l.monthNo;
            first = false;
        }
        // Designation, department and day counts come from the employee's first line in sorted
        // order; later lines of the same employee add amounts only. The money cells begin as
        // "0.00", so accounts without a line show a zero.
        if (!haveEmp || l.empno != emp) {
            QStringList row = emptyRow(s);
            row[0] = l.empname;
            row[1] = l.designation;
            row[2] = l.department;
            row[3] = l.wdays;
            row[4] = l.crdays;
            for (int c = 5; c < cols; ++c)
                row[c] = QStringLiteral("0.00");
            s.rows.push_back(row);
            std::fill(rowSum.begin(), rowSum.end(), Money());
            ++monthRows;
            emp = l.empno;
            haveEmp = true;
        }
        // Taken after the pushes above, as adding a row can move the stored rows and leave an
        // older reference invalid. At this point the last row is the current employee's.
        QStringList &row = s.rows.back();
        // Adds the amount to all three sums of a column and rewrites the cell from the employee's
        // sum, so several lines on one account run together: 500.00 and then 250.00 show as
        // 750.00.
        auto add = [&](int c) {
            rowSum[size_t(c)] += l.amount;
            monthSum[size_t(c)] += l.amount;
            grandSum[size_t(c)] += l.amount;
            row[c] = moneyText(rowSum[size_t(c)]);
        };
        // The pair is sure to be in the map, as heads was built from these same lines. A type
        // other than "E" or "D" still gets its account column but enters neither earnings nor
        // deductions, and so not the net.
        add(headColumn[{l.pcode, l.type}]);
        if (l.type == QLatin1String("E"))
            add(colE);
        else if (l.type == QLatin1String("D"))
            add(colD);
        row[colNet] = moneyText(rowSum[size_t(colE)] - rowSum[size_t(colD)]);
    }
    if (monthRows >= 2)
        totalRow(QStringLiteral("TOTAL"), monthSum);
    // Needs two months or more, as the sum over a single month would equal that month's own
    // figures.
    if (months >= 2) {
        s.rows.push_back(emptyRow(s));
        totalRow(QStringLiteral("GRAND TOTAL"), grandSum);
    }
    s.rows.push_back(emptyRow(s));
    s.currentRow = 1;
    s.currentCol = 1;
    return s;
}

// ---- daily attendance register -------------------------------------------------------------

std::vector<Date> financialYearMonths(const Date &fromYear, const Date &toYear)
{
    std::vector<Date> out;
    // Without both ends there are no months. A year from 1 April 2024 to 31 March 2025 gives
    // twelve dates, 1 April to 1 March; an end before the start gives none, and the size test
    // limits the loop to 1200 entries.
    if (fromYear.isNull() || toYear.isNull())
        return out;
    // One calendar month on from the year's first day while not past its last day.
    for (Date d = fromYear; d <= toYear && out.size() < 1200; d = d.addMonths(1))
        out.push_back(Date(d.year(), d.month(), 1));
    return out;
}

// The order by number is also the order of the type columns, as buildAttendanceRegister takes the
// list as it comes.
std::vector<AttendanceTypeInfo> readAttendanceTypes(db::Connection &cnn)
{
    return masters::readRows<AttendanceTypeInfo>(
        cnn.query(QStringLiteral("SELECT Sno, Sname, CountDays FROM AttendanceType ORDER BY Sno")),
        [](const db::Recordset &rs) {
            return AttendanceTypeInfo{rs.integer(0), rs.text(1), rs.number(2)};
        });
}

namespace {
// "(d >= ? AND d <= ?) OR ..." over the months, and its bounds.
QString monthRanges(const QString &field, const std::vector<Date> &months, db::Params &params)
{
    // Each month must be given as its first day: one month on and one day back is then its last
    // day, so 1 February 2024 ends on 29 February. The two values are stored in the order of the
    // two question marks.
    QStringList parts;
    for (const Date &m : months) {
        parts << QStringLiteral("(%1 >= ? AND %1 <= ?)").arg(field);
        params.emplace_back(m);
        params.emplace_back(m.addMonths(1).addDays(-1));
    }
    // With no months the condition is false for every row, which keeps the query valid and its
    // result empty. The OR terms are not bracketed as a whole, so joining a further condition with
    // AND would need brackets around them.
    return parts.isEmpty() ? QStringLiteral("1 = 0") : parts.join(QStringLiteral(" OR "));
}
} // namespace

std::vector<DailyAttendanceLine> readDailyAttendance(db::Connection &cnn, const std::vector<Date> &months)
{
    db::Params params;
    const QString where = monthRanges(QStringLiteral("Empattendance.Attendancedate"), months, params);
    // Starts from the attendance sheet with left joins, so a sheet without lines still returns a
    // row with its date, which is enough for its month to appear in the register. The rows come in
    // no set order; the builder sorts them.
    auto rs = cnn.query(QStringLiteral(
        "SELECT Empattendance.Attendancedate, Empmaster.Empno, Empmaster.Empname, Department.Department, "
        "Designation.Designation, EmpAttendancedetail.Attendance, AttendanceType.Sname "
        "FROM Empattendance LEFT JOIN EmpAttendancedetail ON Empattendance.Sno = EmpAttendancedetail.Sno "
        "LEFT JOIN Empmaster ON EmpAttendancedetail.Empno = Empmaster.Empno "
        "LEFT JOIN AttendanceType ON EmpAttendancedetail.Attendance = AttendanceType.Sno "
        "LEFT JOIN Department ON EmpAttendancedetail.Department = Department.Departmentno "
        "LEFT JOIN Designation ON EmpAttendancedetail.Designation = Designation.Designationno WHERE ") + where,
        params);
    std::vector<DailyAttendanceLine> out;
    while (rs.next()) {
        DailyAttendanceLine l;
        l.date = rs.date(0);
        l.empno = rs.integer(1);
        l.empname = rs.text(2);
        l.department = rs.text(3);
        l.designation = rs.text(4);
        // The type stays unset when the line has none, which keeps it apart from a stored number.
        if (!rs.isNull(5))
            l.type = rs.integer(5);
        l.mark = rs.text(6);
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<HolidayPeriod> readHolidays(db::Connection &cnn, const std::vector<Date> &months)
{
    std::vector<HolidayPeriod> out;
    // No months means no condition to put after WHERE, so the query is not run.
    if (months.empty())
        return out;
    // Periods overlapping any chosen month.
    db::Params params;
    QStringList parts;
    for (const Date &m : months) {
        // A period overlaps a month if it begins by the month's last day and ends on or after its
        // first, hence the last day is stored first. A holiday from 28 March to 2 April is found
        // for March as well as April.
        parts << QStringLiteral("(Fromdate <= ? AND Todate >= ?)");
        params.emplace_back(m.addMonths(1).addDays(-1));
        params.emplace_back(m);
    }
    auto rs = cnn.query(QStringLiteral("SELECT Fromdate, Todate FROM Holiday WHERE ") + parts.join(QStringLiteral(" OR ")) +
                            QStringLiteral(" ORDER BY Fromdate"),
                        params);
    while (rs.next())
        out.push_back({rs.date(0), rs.date(1)});
    return out;
}

// Gathers the lines into groups, sorts these and writes them month by month, one row per group
// with its marks by day and its counts. Columns 0 to 3 describe the employee, 4 to 34 are the
// days, 35 to 37 the counts, and the attendance types follow.
RegisterSheet buildAttendanceRegister(const std::vector<AttendanceTypeInfo> &types,
                                      std::vector<DailyAttendanceLine> lines,
                                      const std::vector<HolidayPeriod> &holidays)
{
    RegisterSheet s;
    s.title = QStringLiteral("Daily Employee Attendance Register");
    s.autoFit = true;
    addColumns(s, {{QStringLiteral("MONTH/EMPLOYEE NAME"), 3500, 1, 1}, {QStringLiteral("EMP NO"), 1000, 1, 1},
                   {QStringLiteral("DEPARTMENT"), 2000, 1, 1}, {QStringLiteral("DESIGNATION"), 2000, 4, 4}});
    // Day d stands in column 3 + d, so day 1 is column 4 and day 31 column 34. The width of 31 is
    // the same for all months; days a month lacks are blackened further down.
    for (int d = 1; d <= 31; ++d)
        s.columns.push_back({QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), 400, 4, 4});
    addColumns(s, {{QStringLiteral("TD"), 400, 4, 4}, {QStringLiteral("WD"), 400, 4, 4}, {QStringLiteral("CRD"), 500, 4, 4}});
    // Follows from the columns above: 4 + 31 + 3 = 38. It must change if a fixed column is added
    // or removed.
    constexpr int kFirstType = 38;
    for (const AttendanceTypeInfo &t : types)
        s.columns.push_back({t.sname, 500, 4, 4});

    // Groups: month, employee, department, designation and type; each keeps its marks
    // by day of the month.
    struct Group {
        // The first day of the month, the same value that is stored in months, so the two can be
        // compared directly.
        Date month;
        QString name, department, designation;
        qint64 empno = 0;
        std::optional<qint64> type;
        // Indexed by the day itself, 1 to 31; place 0 is unused.
        QString marks[32];
    };
    std::vector<Group> groups;
    std::set<Date> months;
    {
        struct Key {
            Date month;
            QString name;
            qint64 empno;
            QString department, designation;
            // A line without a type gets -1, so such lines form a group of their own.
            qint64 type; // -1 none
            bool operator<(const Key &o) const
            {
                return std::tie(month, name, empno, department, designation, type)
                       < std::tie(o.month, o.name, o.empno, o.department, o.designation, o.type);
            }
        };
        // Holds positions and not pointers, because groups moves its elements as it grows.
        std::map<Key, size_t> index;
        for (const DailyAttendanceLine &l : lines) {
            if (l.date.isNull())
                continue;
            const Date month(l.date.year(), l.date.month(), 1);
            // Noted before the name is tested, so a month whose lines are all without an employee
            // still gets its heading.
            months.insert(month);
            if (l.empname.isEmpty())
                continue; // a sheet without lines, or an employee no longer on file
            const Key k{month, l.empname, l.empno, l.department, l.designation, l.type.value_or(-1)};
            auto it = index.find(k);
            if (it == index.end()) {
                it = index.emplace(k, groups.size()).first;
                Group g;
                g.month = month;
                g.name = l.empname;
                g.empno = l.empno;
                g.department = l.department;
                g.designation = l.designation;
                g.type = l.type;
                groups.push_back(std::move(g));
            }
            Group &g = groups[it->second];
            // The first mark that is not empty stays for the day; a later one for the same group
            // and day is ignored.
            if (g.marks[l.date.day()].isEmpty())
                g.marks[l.date.day()] = l.mark;
        }
        lines.clear();
    }
    // Month comes first because the output loop walks months in rising order with one running
    // index into groups. The names differ here exactly where the keys differed, as compareNames is
    // zero for identical texts only.
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        if (a.month != b.month)
            return a.month < b.month;
        if (const int c = compareNames(a.name, b.name))
            return c < 0;
        if (a.empno != b.empno)
            return a.empno < b.empno;
        if (const int c = compareNames(a.department, b.department))
            return c < 0;
        if (const int c = compareNames(a.designation, b.designation))
            return c < 0;
        return a.type.value_or(-1) < b.type.value_or(-1);
    });

    // Type columns by their heading, without blanks and regard to case.
    QHash<QString, std::vector<int>> typeColumns;
    // Types whose headings differ just in case or outer blanks share an entry, so a mark such as
    // "p" is counted in every one of their columns.
    for (int i = 0; i < int(types.size()); ++i)
        typeColumns[types[size_t(i)].sname.trimmed().toUpper()].push_back(i);

    s.rows.push_back(emptyRow(s)); // row 1 empty
    auto countLine = [&s](int n) {
        QStringList row = emptyRow(s);
        row[0] = QStringLiteral("TOTAL NO OF EMPLOYEES : ") + QString::number(n);
        s.rows.push_back(row);
        s.formats.push_back({int(s.rows.size()), 0, true, {}, {}});
    };
    // Runs on across the months without being reset; each month picks up where the one before
    // stopped.
    size_t gi = 0;
    bool firstMonth = true;
    int lastMonthRows = 0;
    for (const Date &month : months) {
        // The count of an earlier month is written when the next one begins, if it had two rows or
        // more. The last month is handled after the loop, where one row is enough.
        if (!firstMonth && lastMonthRows > 1) {
            countLine(lastMonthRows);
            s.rows.push_back(emptyRow(s));
        }
        firstMonth = false;
        QStringList mrow = emptyRow(s);
        mrow[0] = QStringLiteral("MONTH : ") + englishMonthName(month).toUpper();
        s.rows.push_back(mrow);
        s.formats.push_back({int(s.rows.size()), 0, false, kYellow, {}});
        const int days = month.daysInMonth();
        const Date last = month.addDays(days - 1);
        // The month's days that lie in a holiday period.
        bool holiday[32] = {};
        for (const HolidayPeriod &h : holidays) {
            // Periods without both dates or wholly outside the month are passed over; of the
            // others, the inner loop marks just the days that fall in this month.
            if (h.from.isNull() || h.to.isNull() || h.from > last || h.to < month)
                continue;
            for (int d = 1; d <= days; ++d) {
                const Date day = month.addDays(d - 1);
                if (day >= h.from && day <= h.to)
                    holiday[d] = true;
            }
        }
        int monthRows = 0;
        for (; gi < groups.size() && groups[gi].month == month; ++gi) {
            const Group &g = groups[gi];
            QStringList row = emptyRow(s);
            row[0] = g.name;
            row[1] = QString::number(g.empno);
            row[2] = g.department;
            row[3] = g.designation;
            s.rows.push_back(row);
            const int r = int(s.rows.size());
            // Stays valid while the cells are filled, because no row is pushed until the next
            // group; the format entries go into another vector.
            QStringList &cells = s.rows.back();
            int wd = 0;
            double crd = 0;
            std::vector<int> typeCount(types.size(), 0);
            for (int d = 1; d <= days; ++d) {
                const int c = 3 + d;
                const QString &mark = g.marks[d];
                // A mark goes before day 7 of the week, and that before a holiday. A marked
                // holiday thus shows its mark and counts in wd, while an unmarked day 7 inside a
                // holiday period shows S.
                if (!mark.isEmpty()) {
                    cells[c] = mark;
                    ++wd;
                    for (int t : typeColumns.value(mark.trimmed().toUpper())) {
                        ++typeCount[size_t(t)];
                        // Adds what the type is worth in days, so three marks of a type worth 0.5
                        // give 1.5.
                        crd += types[size_t(t)].countDays;
                    }
                } else if (month.addDays(d - 1).dayOfWeek() == 7) {
                    cells[c] = QStringLiteral("S");
                    s.formats.push_back({r, c, false, {}, kRed});
                } else if (holiday[d]) {
                    cells[c] = QStringLiteral("H");
                    s.formats.push_back({r, c, false, {}, kGreen});
                } else {
                    // A day without a mark that is neither day 7 nor a holiday adds to wd but
                    // leaves its cell blank. In a 30-day month with four such day 7s and one other
                    // holiday, none of them marked, wd is 25.
                    ++wd;
                }
            }
            // Blackens the day columns past the month's end: for 28 days these are days 29 to 31,
            // columns 32 to 34.
            for (int d = days + 1; d <= 31; ++d)
                s.formats.push_back({r, 3 + d, false, kBlack, {}});
            cells[35] = QString::number(days);
            cells[36] = QString::number(wd);
            cells[37] = plainNumber(crd);
            // A type without marks in the row leaves its cell blank instead of showing a zero.
            for (size_t t = 0; t < types.size(); ++t)
                if (typeCount[t] > 0)
                    cells[kFirstType + int(t)] = QString::number(typeCount[t]);
            ++monthRows;
        }
        lastMonthRows = monthRows;
    }
    if (!months.empty() && lastMonthRows >= 1)
        countLine(lastMonthRows);
    s.rows.push_back(emptyRow(s));
    s.currentRow = 1;
    s.currentCol = 0;
    return s;
}

} // namespace raridi::staff
