/*
 * Prints a stored book issue or return: a query list is built for the document's number and
 * handed, with the form's name and number, to the print form report. The form names must have been
 * registered with their default layouts through registerLibraryPrintForms, and the same constants
 * serve both steps.
 */
#include "library/LibraryPrints.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"

namespace raridi::library {

namespace {

void declare(const char *name, const char *layout)
{
    output::registerNamedPrintableForm(QString::fromLatin1(name), QString::fromLatin1(layout));
}

// A database error while the form number is read does not stop the print: the report is run with
// an empty form number. Other exceptions pass to the caller.
output::RunOutcome run(const char *form, const QString &queries)
{
    QString formno;
    try {
        formno = common::GetPrintFormNo(QString::fromLatin1(form)).toString();
    } catch (const db::Error &) {
    }
    return output::RunPrintFormReport(QString::fromLatin1(form), formno, queries, QString());
}

} // namespace

void registerLibraryPrintForms()
{
    declare(kIssuePrintForm, "LIBISSUE");
    declare(kReturnPrintForm, "LIBRETURN");
}

// The text holds two statements parted by "::". The inner join to the lines means an issue without
// lines gives no rows, while the left joins keep a line whose student, class, section, book or
// author is not found.
QString bookIssueQueryList(qint64 issueNo)
{
    // The lines with their issue, student and book; then the school's header lines.
    return QStringLiteral(
               "Select i.Issueno, i.Issuedate, i.Cardno, i.Remarks, i.Noofbooks, a.Admissionno, a.Studentname, "
               "a.Fathername, a.Rollno, c.Class, se.[Section] As Sectionname, d.Lineid, d.Qty, d.Duedate, "
               "p.Pname As Title, au.Authorname From BookIssue i Join BookIssuedetail d On d.Issueno = i.Issueno "
               "Left Join Admission a On a.Admissionno = i.Admissionno Left Join Class c On c.Classcode = a.Classcode "
               "Left Join [Section] se On se.Sectioncode = a.Sectioncode Left Join Product p On p.Pno1 = d.Pno1 "
               "Left Join Bookmaster b On b.Pno1 = d.Pno1 Left Join Author au On au.Authorno = b.Authorno "
               "Where i.Issueno = %1 Order By d.Lineid::Select * From MFBHF")
        .arg(issueNo);
}

// Built like the issue's list, with the fine figures taken from both the return and its lines. The
// number goes in as a qint64, so it needs no quoting.
QString bookReturnQueryList(qint64 returnNo)
{
    return QStringLiteral(
               "Select r.Returnno, r.Returndate, r.Cardno, r.FineAmount, r.Discount, r.Payable, r.Paid, "
               "a.Admissionno, a.Studentname, a.Fathername, a.Rollno, c.Class, se.[Section] As Sectionname, "
               "d.Issueno, d.Issuedate, d.Duedate, d.Latedays, d.Latefineper, d.LateFine, d.NetFine, p.Pname As Title "
               "From BookReturn r Join BookReturndetail d On d.Returnno = r.Returnno "
               "Left Join Admission a On a.Admissionno = r.Admissionno Left Join Class c On c.Classcode = a.Classcode "
               "Left Join [Section] se On se.Sectioncode = a.Sectioncode Left Join Product p On p.Pno1 = d.Pno1 "
               "Where r.Returnno = %1 Order By d.Issuelineid::Select * From MFBHF")
        .arg(returnNo);
}

output::RunOutcome printBookIssue(qint64 issueNo)
{
    return run(kIssuePrintForm, bookIssueQueryList(issueNo));
}

output::RunOutcome printBookReturn(qint64 returnNo)
{
    return run(kReturnPrintForm, bookReturnQueryList(returnNo));
}

} // namespace raridi::library
