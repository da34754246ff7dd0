// The menu items of Special Reports: the questions, the rights and the report runner.

#include "masters/CriteriaLists.h"
#include "common/ReadOrNone.h"
#include "registers/StudentPrintouts.h"

#include "common/AppState.h"
#include "output/ClsRaridi.h"
#include "output/FrmCRviewer.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "output/ReportStep.h"
#include "picklists/Dialogs.h"
#include "ui/Msg.h"
#include "users/Rights.h"

namespace raridi::registers {

namespace {

// The printouts ask for the Print right on their own menu key, where the quick lists ask for Open.
// Each caller checks it before asking any question.
bool mayPrint(const char *menuKey)
{
    return users::checkRight(QString::fromLatin1(menuKey), users::Role::Print);
}

// Builds the tables (a failure said, nothing printed) and hands them to the runner.
void printForm(const QString &title, const char *reportCode, int formno,
               const std::function<QList<report::DataTable>(db::Connection &)> &build)
{
    // Filled inside the step but used after it. The runner is called only when built is true, so
    // tables left by a build that failed midway are not printed.
    QList<report::DataTable> tables;
    const bool built = output::runShown(title, [&](picklists::ProgressWindow &progress) {
        progress.setValue(50);
        tables = build(common::Cnn());
        progress.setValue(100);
    });
    if (built)
        output::RunPrintFormReport(QString::fromLatin1(reportCode), formno, tables, QString(), common::Cnn());
}

// The pupils a condition takes; 0 where they could not be counted.
qint64 countPupils(const StudentCondition &c)
{
    // Stays 0 when the read fails, so a caller cannot tell that from a condition that matches
    // nobody. It is used for the count shown in the criteria window, not to decide what is
    // printed.
    qint64 n = 0;
    common::readOrNone([&](db::Connection &cnn) {
        // The table is aliased A, so the condition's SQL has to refer to it by that name. An empty
        // condition drops the WHERE and counts every row of Admission; the values travel
        // separately as parameters.
        n = cnn.scalar(QStringLiteral("SELECT count(*) FROM Admission A") + (c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql),
                       c.params)
                .toLongLong();
    });
    return n;
}

// The classes and sections asked; nothing after Reject. A sheet of a document per pupil
// (`documents`: "fee ledgers") says first what classes left unticked make.
std::optional<StudentCondition> askClassesAndSections(const QString &documents = {})
{
    // The notice about unticked classes is set up only when a document name is given. The dues
    // list passes none and gets the plain window, while the class-wise ledger passes "fee
    // ledgers".
    picklists::CriteriaParams p = classSectionCriteria();
    if (!documents.isEmpty()) {
        p.allMeans[0] = QStringLiteral("every class");
        p.countNoun = documents;
        // Builds its condition exactly as the final return does. The two must change together, or
        // the number announced would differ from the number of pupils printed.
        p.count = [](const picklists::CriteriaResult &r) {
            // Column 3 holds the code, after the text in column 2. EveryRow turns an unticked
            // class grid into all its classes, and the unchecked dereference below relies on that;
            // unticked sections add no condition.
            const auto classes = ReadChosenCodes(r.grid(1), 3, WhenNoneTicked::EveryRow);
            return countPupils(classSectionCondition(*classes, ReadChosenCodes(r.grid(2), 3, WhenNoneTicked::NoCondition)));
        };
    }
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(p);
    // A grid with only its heading row has nothing to choose from, so it ends the run just as
    // Reject does.
    if (!answer || answer.grid(1).Rows() <= 1 || answer.grid(2).Rows() <= 1)
        return std::nullopt;
    const auto classes = ReadChosenCodes(answer.grid(1), 3, WhenNoneTicked::EveryRow);
    return classSectionCondition(*classes, ReadChosenCodes(answer.grid(2), 3, WhenNoneTicked::NoCondition));
}


} // namespace

// Unlike the other printouts, this one does not go through printForm: it opens its own layout,
// binds the tables to it and previews it directly.
void PrintSpecialAdmissionRegister()
{
    if (!mayPrint(kSpecialAdmissionRegisterKey))
        return;
    picklists::CriteriaParams p;
    p.setCheckGrid(1, QStringLiteral("Select Class From Class Order By Classcode"), QStringLiteral("CLASS"));
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(p);
    if (!answer || answer.grid(1).Rows() <= 1)
        return;
    // The class names are collected, not codes, because the grid's query selects only the Class
    // column. With nothing ticked the list goes on empty to admissionRegisterTables.
    QStringList names;
    const picklists::CriteriaGrid &grid = answer.grid(1);
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.ticked(r))
            names << grid.TextMatrix(r, 2);
    const QString title = QStringLiteral("Admission Register");
    db::Connection &cnn = common::Cnn();
    QString error, path;
    // The layout is opened before any pupil is read, so a layout that cannot be opened ends the
    // run with its own message and without a wasted query.
    auto rep = output::openLayout(cnn, QString::fromLatin1(kAdmissionRegisterLayout), &error, &path);
    if (!rep) {
        output::notShown(title, error);
        return;
    }
    QList<report::DataTable> tables;
    if (!output::runShown(title, [&](picklists::ProgressWindow &) { tables = admissionRegisterTables(cnn, names); }))
        return;
    // The layout has its tables before the photo handler is attached and the preview opens; the
    // same tables are also passed to the preview.
    rep->setTables(tables);
    output::ClsRaridi photos(cnn);
    photos.attach(*rep, QStringLiteral("D"));
    output::previewReport(*rep, path, title, tables, {}, output::FrmCRviewer::Mode::ViewerWithDesigner, nullptr,
                          output::WithoutRecords::HeadingsOnly);
}

void PrintDailyCollectionRegister()
{
    if (!mayPrint(kCollectionRegisterKey))
        return;
    // Esc ends the run: no register of stale dates.
    const auto period = picklists::ShowDatePeriodDialog();
    if (!period)
        return;
    // The form number must be one declared in registerSpecialReportForms. The dates are read
    // through the captured optional, which was tested above.
    printForm(QStringLiteral("Daily Collection Register"), "COLL", kCollectionRegisterForm,
              [&](db::Connection &cnn) { return collectionRegisterTables(cnn, period->from, period->to); });
}

void PrintStudentDuesList()
{
    if (!mayPrint(kStudentDuesListKey))
        return;
    const auto students = askClassesAndSections();
    if (!students)
        return;
    printForm(QStringLiteral("Student Dues List"), "FLD", kStudentDuesListForm,
              [&](db::Connection &cnn) { return duesListTables(cnn, *students); });
}

void PrintFeeLedgerClassWise()
{
    if (!mayPrint(kFeeLedgerClassWiseKey))
        return;
    // Naming the documents turns on the count in the criteria window, since leaving every class
    // unticked can mean a ledger for the whole school.
    const auto students = askClassesAndSections(QStringLiteral("fee ledgers"));
    if (!students)
        return;
    // The class-wise and student-wise ledgers share feeLedgerTables; false here and true in
    // PrintFeeLedgerStudentWise, together with the form number, tell them apart.
    printForm(QStringLiteral("Fee Ledger - Class Wise"), "FLD", kFeeLedgerClassWiseForm,
              [&](db::Connection &cnn) { return feeLedgerTables(cnn, *students, false); });
}

void PrintFeeLedgerStudentWise()
{
    if (!mayPrint(kFeeLedgerStudentWiseKey))
        return;
    // Nothing ticked is every student of the grid, that is every student on file: said
    // first.
    picklists::CriteriaParams p = studentCriteria();
    p.allMeans[0] = QStringLiteral("every student");
    p.countNoun = QStringLiteral("fee ledgers");
    // The code is read from column 2 in this grid, not column 3 as in the class grids. The final
    // condition below uses the same column and the same rule for no ticks, so the count and the
    // printout agree.
    p.count = [](const picklists::CriteriaResult &r) {
        return countPupils(studentListCondition(ReadChosenCodes(r.grid(1), 2, WhenNoneTicked::NoCondition)));
    };
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(p);
    if (!answer || answer.grid(1).Rows() <= 1)
        return;
    const StudentCondition students =
        studentListCondition(ReadChosenCodes(answer.grid(1), 2, WhenNoneTicked::NoCondition));
    printForm(QStringLiteral("Fee Ledger - Student Wise"), "FLD", kFeeLedgerStudentWiseForm,
              [&](db::Connection &cnn) { return feeLedgerTables(cnn, students, true); });
}

void PrintMonthlyReport()
{
    if (!mayPrint(kMonthlyReportKey))
        return;
    const picklists::CriteriaResult answer = picklists::ShowCriteriaWindow(
        masters::criteriaLists({{"Select FeeMonthname, FeeMonthno From FeeMonth Order By Fromdate, FeeMonthno",
                                 "MONTH,NO", "3500,1", "1,1", 2}}));
    const picklists::CriteriaGrid &grid = answer.grid(1);
    if (!answer || grid.Rows() <= 1)
        return;
    // The report covers one month although several rows can be ticked: with rows 2 and 5 ticked, 5
    // is taken. Row 0 is the heading, so 0 is free to mean that nothing was ticked.
    int chosen = 0; // the last ticked row
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.ticked(r))
            chosen = r;
    if (chosen == 0) {
        ui::Msg::warning(QStringLiteral("Please Select A Fee Month ???"));
        return;
    }
    const QString title = QStringLiteral("Monthly Report");
    // Two outcomes are kept apart: runShown returning false is a failure already told, while an
    // empty month after a successful read means that no such month exists and gets its own
    // warning.
    std::optional<FeeMonthChoice> month;
    if (!output::runShown(title, [&](picklists::ProgressWindow &) {
            // The query selects the name and then the number, which puts FeeMonthno in column 3 as
            // text, so it is converted before the lookup.
            month = readFeeMonth(common::Cnn(), qint64(db::val(grid.TextMatrix(chosen, 3))));
        }))
        return;
    if (!month) {
        ui::Msg::warning(QStringLiteral("Fee Month Not Found ???"));
        return;
    }
    // The month is dereferenced only here, after the check above, and the tables are built in a
    // second step of their own.
    printForm(title, "FLD", kMonthlyReportForm, [&](db::Connection &cnn) { return monthlyReportTables(cnn, *month); });
}

// Declares the five forms that printForm's callers name by number; the admission register opens
// its own layout and has no entry. A new printout that uses printForm needs a row here with the
// same constant that it passes as formno.
void registerSpecialReportForms()
{
    // The pitch of each text print is one at which its layout holds a school's figures:
    // the collection register's twenty columns of a year's totals at 17 characters an
    // inch, the fee ledgers' eight- and nine-figure totals at 15.
    const struct {
        int formno;
        const char *name;
        const char *layout;
        int orientation;
        double charPerInch;
    } forms[] = {
        {kCollectionRegisterForm, "DAILY COLLECTION REGISTER", "COLLREG", 2, 17},
        {kFeeLedgerClassWiseForm, "FEE LEDGER - CLASS WISE", "FEELEDGER", 1, 15},
        {kStudentDuesListForm, "STUDENT DUES LIST", "DUESLIST", 1, 10},
        {kFeeLedgerStudentWiseForm, "FEE LEDGER - STUDENT WISE", "FEELEDGERS", 1, 15},
        {kMonthlyReportForm, "MONTHLY REPORT", "MONTHLYREPORT", 1, 10},
    };
    for (const auto &f : forms) {
        // A new form is made for each row, so nothing set for one carries over to the next. The
        // one name in the table serves as form name, display name and style name, which keeps the
        // three equal.
        output::PrintableForm form;
        form.formno = f.formno;
        form.fixedNumber = true;
        form.formname = QString::fromLatin1(f.name);
        form.displayName = QString::fromLatin1(f.name);
        form.style.name = QString::fromLatin1(f.name);
        form.style.layout = QString::fromLatin1(f.layout);
        form.style.orientation = f.orientation;
        form.style.charPerInch = f.charPerInch;
        output::registerPrintableForm(form);
    }
}

} // namespace raridi::registers
