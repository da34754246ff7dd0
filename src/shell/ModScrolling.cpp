#include "shell/ModScrolling.h"

#include "db/Connection.h"
#include "shell/ModMainRaridi.h"

#include <QRegularExpression>

namespace raridi::shell {

long long leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

void scrollTick(ScrollLine &line)
{
    const long long p = leadingNumber(line.label2Tag) + 1;
    if (p > kScrollWidth)
        line.label2Caption = line.label3.mid(int(p - kScrollWidth - 1), kScrollWidth);
    else
        line.label2Caption = line.label3.left(int(p));
    line.label2Tag = p == leadingNumber(line.picture3Tag) ? QStringLiteral("0") : QString::number(p);
}

void handOverText(ScrollLine &line, const QString &text)
{
    line.label3 = text + QString(kScrollPadding, ' ');
    line.picture3Tag = QString::number(line.label3.trimmed().size() + kScrollPadding);
    line.label2Tag = QStringLiteral("0");
    line.label2Caption.clear();
}

ScrollLine emptyScrollLine()
{
    ScrollLine l;
    l.label3 = QString(kScrollPadding, ' ');
    l.picture3Tag = QString::number(kScrollPadding);
    l.label2Tag = QStringLiteral("0");
    return l;
}

namespace {

// The numeric value of a roll number as a plain number: "12" -> 12, "12.50" -> 12.5,
// "A7" -> 0.
QString rollText(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d*\\.?\\d+)"));
    auto m = re.match(text);
    if (!m.hasMatch())
        return QStringLiteral("0");
    return QString::number(m.captured(1).toDouble(), 'g', 15);
}

QString classSection(const QString &cls, const QString &section)
{
    return (cls + ' ' + section).trimmed();
}

// The timetable of a weekday, with or without the cells of teachers present today.
LineResult periodsLine(db::Connection &cnn, const Date &today, bool vacantOnly)
{
    QString sql = QStringLiteral(
        "SELECT p.Pname AS Periodname, c.Class AS Class, s.[Section] AS CSec, sb.Subname AS Subject, "
        "e.Empname AS Teacher "
        "FROM Timetable t INNER JOIN Timetabledetail d ON t.Sno = d.Sno "
        "LEFT JOIN Class c ON t.Class = c.ClassCode "
        "LEFT JOIN [Section] s ON t.[Section] = s.SectionCode "
        "LEFT JOIN Subject sb ON d.Subject = sb.Subcode "
        "LEFT JOIN Empmaster e ON d.Teacher = e.Empno "
        "LEFT JOIN [Period] p ON d.[Period] = p.Periodno "
        "WHERE d.[Day] = ? AND t.Fdate <= ? AND t.Tdate >= ?");
    db::Params params{weekdayNumber(today), today, today};
    if (vacantOnly) {
        sql += QStringLiteral(
            " AND (SELECT COUNT(*) FROM EmpAttendancedetail ea INNER JOIN AttendanceType atp "
            "ON ea.Attendance = atp.Sno WHERE ea.Attendancedate = ? AND atp.[Type] = 'P' "
            "AND ea.Empno = d.Teacher) = 0");
        params.push_back(today);
    }
    sql += QStringLiteral(" ORDER BY p.Periodno, c.ClassCode, s.SectionCode");

    const QString title = vacantOnly ? QStringLiteral("TODAY'S VACANT CLASS-PERIODS - ")
                                     : QStringLiteral("TODAY'S TIME-TABLE - ");
    const QString none = vacantOnly ? QStringLiteral("No Any Vacant Class-Periods Found ???")
                                    : QStringLiteral("Time-Table Not Available ???");
    QString text, previous;
    try {
        auto rs = cnn.query(sql, params);
        while (rs.next()) {
            const QString name = rs.text("Periodname");
            const QString heading = name.isEmpty() ? QString() : QStringLiteral("PERIOD ") + name;
            if (heading != previous) {
                if (text.isEmpty())
                    text = heading + QStringLiteral(":: ");
                else
                    text += QStringLiteral("| ") + heading + QStringLiteral(":: ");
            }
            previous = heading;
            text += classSection(rs.text("Class"), rs.text("CSec")) + '-' + rs.text("Subject")
                + QStringLiteral(" BY ") + rs.text("Teacher") + QStringLiteral(", ");
        }
    } catch (const db::Error &) {
        return LineResult{};
    }
    text = text.trimmed().toUpper();
    if (text.isEmpty())
        return LineResult{LineOutcome::NothingFound, QString(), none};
    return LineResult{LineOutcome::Text, title + text, QString()};
}

} // namespace

LineResult studentDuesLine(db::Connection &cnn)
{
    // One entry per student: grouped by the admission number, so that two students
    // who share a name, class, section and roll number stay apart.
    const QString sql = QStringLiteral(
        "SELECT a.Admissionno AS Admissionno, a.Studentname AS StudentName, c.Class AS Class, "
        "s.[Section] AS CSec, a.Rollno AS Rollno, c.ClassCode AS Cc, s.SectionCode AS Sc, "
        "SUM(v.Dramount) AS Dramount, SUM(v.Cramount) AS Cramount "
        "FROM Admission a LEFT JOIN Class c ON a.Classcode = c.ClassCode "
        "LEFT JOIN [Section] s ON a.Sectioncode = s.SectionCode "
        "INNER JOIN Voucherdetail v ON a.Pcode = v.Pcode "
        "GROUP BY a.Admissionno, a.Studentname, c.Class, s.[Section], a.Rollno, c.ClassCode, s.SectionCode "
        "HAVING SUM(v.Dramount) > SUM(v.Cramount) "
        "ORDER BY c.ClassCode, s.SectionCode, a.Admissionno");
    QString text;
    int counter = 1;
    try {
        auto rs = cnn.query(sql);
        while (rs.next()) {
            const Money due = rs.money("Dramount") - rs.money("Cramount");
            const QString entry = QString::number(counter) + '.' + rs.text("StudentName")
                + QStringLiteral("(CLASS-") + classSection(rs.text("Class"), rs.text("CSec"))
                + QStringLiteral(",ROLL NO.-") + rollText(rs.text("Rollno")) + QStringLiteral("):")
                + due.toString() + QStringLiteral(" RS.");
            text += (text.isEmpty() ? QString() : QStringLiteral(" | ")) + entry;
            ++counter;
        }
    } catch (const db::Error &) {
        return LineResult{};
    }
    text = text.trimmed();
    if (text.isEmpty())
        return LineResult{LineOutcome::NothingFound, QString(), QStringLiteral("No Any Outstandings ???")};
    return LineResult{LineOutcome::Text, text, QString()};
}

LineResult todayTimetableLine(db::Connection &cnn, const Date &today)
{
    return periodsLine(cnn, today, false);
}

LineResult vacantPeriodsLine(db::Connection &cnn, const Date &today)
{
    return periodsLine(cnn, today, true);
}

QString creditsLine()
{
    return (QStringLiteral("Raridi - school office management: admissions, fees, accounts, "
                           "examinations, staff, library, transport and hostel in one program")
            + QStringLiteral(" | ")
            + QStringLiteral("Free software under the GNU General Public License, version 3 or later: "
                             "share it on the same terms")
            + QStringLiteral(" | ") + QStringLiteral("Keep a backup of your data every day"))
        .toUpper();
}

} // namespace raridi::shell
