/*
 * Turns the number of a stored allotment, transfer or release into the tables of a printed slip
 * and opens the print window for it. PrintHostelSlip asks hostelSlipTables for the data, finds the
 * form's number by name and hands both to the report runner. An empty table list means that no
 * such record is stored, while database errors are thrown up to PrintHostelSlip, which reports
 * them. The forms are registered and looked up under the same name constants, so the two must stay
 * in step.
 */
#include "hostel/HostelPrint.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "hostel/ModHostelMasters.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "ui/Msg.h"

namespace raridi::hostel {

namespace {

// Gives the same constants that registerHostelPrintForms uses; a new kind needs a name here and in
// that loop.
const char *formName(HostelSlip kind)
{
    switch (kind) {
    case HostelSlip::Allotment: return kAllotmentFormName;
    case HostelSlip::Transfer: return kTransferFormName;
    case HostelSlip::Release: break;
    }
    return kReleaseFormName;
}

// A date that is not set prints as an empty text.
QString dmy(const Date &d) { return d.isNull() ? QString() : d.toString(); }

// The student's lines: name, registration, class and section, roll number; her name.
QString studentLines(db::Connection &cnn, qint64 admissionNo, QList<QVariantList> &lines)
{
    auto rs = cnn.query(QStringLiteral("SELECT a.Studentname, a.Registrationno, c.Class, s.[Section], a.Rollno FROM Admission a "
                                       "LEFT JOIN Class c ON c.Classcode = a.Classcode "
                                       "LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode WHERE a.Admissionno = ?"),
                        {admissionNo});
    // A missing student does not stop the slip: all four lines are still added, with empty values,
    // and the returned name is empty.
    const bool found = rs.next();
    auto text = [&](int i) { return found ? rs.text(i) : QString(); };
    // The lines are appended to the caller's list, so their place on the slip depends on when this
    // function is called. Class and section are joined by a space and trimmed: "V" and "A" give "V
    // A", and "V" with no section gives "V".
    lines << QVariantList{QStringLiteral("Student Name"), text(0)} << QVariantList{QStringLiteral("Regd. No."), text(1)}
          << QVariantList{QStringLiteral("Class / Section"),
                          (text(2) + QStringLiteral(" ") + text(3)).trimmed()}
          << QVariantList{QStringLiteral("Roll No."), text(4)};
    return text(0);
}


} // namespace

void registerHostelPrintForms()
{
    for (const char *name : {kAllotmentFormName, kTransferFormName, kReleaseFormName}) {
        output::PrintableForm form;
        // The number is left at 0 here, as PrintHostelSlip looks it up by the form's name when
        // printing.
        form.formno = 0;
        form.formname = QString::fromLatin1(name);
        form.displayName = QString::fromLatin1(name);
        form.style.name = QString::fromLatin1(name);
        // All three forms share one layout. This works because each slip is a list of captions and
        // values, whatever its kind.
        form.style.layout = QStringLiteral("HOSTELSLIP");
        output::registerPrintableForm(form);
    }
}

QList<report::DataTable> hostelSlipTables(db::Connection &cnn, HostelSlip kind, qint64 number)
{
    QString title, student;
    Date date;
    QList<QVariantList> lines;
    // Adds one caption and value to the end of lines, so the order of the calls below is the
    // printed order.
    auto line = [&lines](const char *caption, const QVariant &value) {
        lines << QVariantList{QString::fromLatin1(caption), value};
    };
    switch (kind) {
    case HostelSlip::Allotment: {
        auto rs = cnn.query(QStringLiteral("SELECT Sdate, Admissionno, Hostalno, Roomno, Charge, FeeForPeriod, Duedate, "
                                           "undercareof, remarks FROM Hostalstudent WHERE Sno = ?"),
                            {number});
        // Returns before any table is added. A found record gives at least the Slip and Lines
        // tables, so an empty list can only mean a number without a record.
        if (!rs.next())
            return {};
        title = QStringLiteral("HOSTEL ALLOTMENT");
        date = rs.date(0);
        // Called before the other lines so that the student's details head the slip; the same
        // holds for the two kinds below.
        student = studentLines(cnn, rs.integer(1), lines);
        line("Hostal Name", hostelName(cnn, rs.integer(2)));
        line("Room/Bed No.", roomName(cnn, rs.integer(3)));
        line("Yearly Charge", rs.money(4).toString());
        line("Charge For No of Months", rs.text(5));
        line("Due Date", dmy(rs.date(6)));
        line("Under C/O", rs.text(7));
        line("Remarks", rs.text(8));
        break;
    }
    case HostelSlip::Transfer: {
        // Both places come from the transfer's own row, so the slip shows the move as it was
        // stored, while the names are looked up at printing time.
        auto rs = cnn.query(QStringLiteral("SELECT Sdate, Admissionno, Hsdno, FromHostal, FromRoomno, ToHostal, ToRoomno, remarks "
                                           "FROM RoomTransfer WHERE Sno = ?"),
                            {number});
        if (!rs.next())
            return {};
        title = QStringLiteral("ROOM/BED TRANSFER");
        date = rs.date(0);
        student = studentLines(cnn, rs.integer(1), lines);
        line("Allotment No", rs.text(2));
        line("From Hostal", hostelName(cnn, rs.integer(3)));
        line("From Room/Bed", roomName(cnn, rs.integer(4)));
        line("To Hostal", hostelName(cnn, rs.integer(5)));
        line("To Room/Bed", roomName(cnn, rs.integer(6)));
        line("Remarks", rs.text(7));
        break;
    }
    case HostelSlip::Release: {
        // The release row supplies the reason and remarks, and the allotment joined through Hsdno
        // supplies the hostel and room. The LEFT JOIN still gives a row when that allotment is
        // missing.
        auto rs = cnn.query(QStringLiteral("SELECT d.Sdate, d.Admissionno, d.Hsdno, h.Hostalno, h.Roomno, d.Reasonofdischarge, "
                                           "d.remarks FROM Roomdischarge d LEFT JOIN Hostalstudent h ON h.Sno = d.Hsdno "
                                           "WHERE d.Sno = ?"),
                            {number});
        if (!rs.next())
            return {};
        title = QStringLiteral("HOSTEL RELEASE/DISCHARGE");
        date = rs.date(0);
        student = studentLines(cnn, rs.integer(1), lines);
        line("Allotment No", rs.text(2));
        line("Hostal Name", hostelName(cnn, rs.integer(3)));
        line("Room/Bed No.", roomName(cnn, rs.integer(4)));
        line("Reason", rs.text(5));
        line("Remarks", rs.text(6));
        break;
    }
    }
    QList<report::DataTable> tables;
    // Slip has a single row with the heading values, while Lines below has one row for each
    // caption. The tables are given their names separately, and the layout depends on those names.
    report::DataTable slip({QStringLiteral("Title"), QStringLiteral("Sno"), QStringLiteral("Sdate"), QStringLiteral("Studentname")},
                           {QVariantList{title, number, dmy(date), student}});
    slip.name = QStringLiteral("Slip");
    report::DataTable body({QStringLiteral("Caption"), QStringLiteral("Value")}, lines);
    body.name = QStringLiteral("Lines");
    tables << slip << body;
    // The school's heading rows are read last, and only for a record that was found. An error here
    // also stops the whole slip.
    tables << output::runQueryList(cnn, QStringLiteral("SELECT * FROM MFBHF"));
    return tables;
}

void PrintHostelSlip(HostelSlip kind, qint64 number)
{
    const QString what = kind == HostelSlip::Allotment ? QStringLiteral("Allotment")
                         : kind == HostelSlip::Transfer ? QStringLiteral("Transfer")
                                                        : QStringLiteral("Release");
    QList<report::DataTable> tables;
    try {
        // Only the reading is guarded here, so a failure is reported and no print window opens.
        tables = hostelSlipTables(common::Cnn(), kind, number);
    } catch (const db::Error &e) {
        ui::Msg::warning(what + QStringLiteral(" Not Printed: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    if (tables.isEmpty()) {
        ui::Msg::information(QStringLiteral("%1 No %2 Not Saved ???").arg(what).arg(number));
        return;
    }
    // If the look-up fails, the number stays 0 and the slip still goes to the print window under
    // its form name.
    qint64 formno = 0;
    try {
        formno = common::GetPrintFormNo(QString::fromLatin1(formName(kind)), common::Cnn()).toLongLong();
    } catch (const db::Error &) {
    }
    output::RunPrintFormReport(QString::fromLatin1(formName(kind)), formno, tables, QString(), common::Cnn());
}

} // namespace raridi::hostel
