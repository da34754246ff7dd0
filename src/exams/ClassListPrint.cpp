/*
 * Collects the tables for two printed forms, the book lists of chosen classes and a single
 * syllabus or book list, and hands them to the report runner. Both kinds go through run(), which
 * puts the caller's two statements in front of a shared set of whole tables, so the positions are
 * the same for either form. A failed read arrives as db::Error and ends in a message instead of a
 * printout. The forms are registered under the same numbers and style names that the preview
 * functions pass on.
 */
#include "exams/ClassListPrint.h"

#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "output/WindowMenu.h"
#include "picklists/Dialogs.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QMdiArea>

namespace raridi::exams {

namespace {
// These fill positions 3 (Class) to 10 (SyllabusTitle), behind the header and line statements. A
// table put in anywhere but at the end shifts those after it.
const QStringList &sharedTables()
{
    static const QStringList t{QStringLiteral("Select * From Class"),       QStringLiteral("Select * From Bookmaster"),
                               QStringLiteral("Select * From [Author]"),    QStringLiteral("Select * From [Publisher]"),
                               QStringLiteral("Select * From [Category]"),  QStringLiteral("Select * From [MFBHF]"),
                               QStringLiteral("Select * From SyllabusMonth"), QStringLiteral("Select * From SyllabusTitle")};
    return t;
}

// Runs the caller's statements and the shared ones as one list. The statements are joined with
// "::", so none of them may contain that text itself.
QList<report::DataTable> run(db::Connection &cnn, QStringList statements, std::vector<db::Params> params)
{
    statements << sharedTables();
    // The shared statements have no placeholders; resizing gives each an empty parameter set, so
    // sets and statements stay paired by position.
    params.resize(size_t(statements.size()));
    QStringList problems;
    QList<report::DataTable> tables = output::runQueryList(cnn, statements.join(QStringLiteral("::")), &problems, params);
    // One unreadable table stops the whole printout, with all the problems in one message, a line
    // for each.
    if (!problems.isEmpty())
        throw db::Error(problems.join(QLatin1Char('\n')));
    // The book prices are amounts in whole paise.
    for (report::DataTable &t : tables)
        for (const QString &c : t.columns)
            if (c.compare(QLatin1String("total"), Qt::CaseInsensitive) == 0 ||
                c.compare(QLatin1String("Price"), Qt::CaseInsensitive) == 0)
                t.moneyColumns << c;
    return tables;
}

// Parent for the dialogs; null while the registry has no MDI area.
QWidget *mainWindow()
{
    QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
    return mdi ? mdi->window() : nullptr;
}
} // namespace

void registerClassListPrintForms()
{
    output::PrintableForm books;
    books.formno = kClassBookListsFormNo;
    books.fixedNumber = true;
    books.formname = books.displayName = QStringLiteral("CLASSES SYLLABUS DETAIL");
    // The style name, not the form name, is what PrintClassBookList passes to the runner, so the
    // two texts must stay alike.
    books.style.name = QStringLiteral("CLASS SYLLABUS");
    books.style.layout = QStringLiteral("CLASSBOOKLISTS");
    output::registerPrintableForm(books);
    output::PrintableForm syllabus;
    syllabus.formno = kSyllabusFormNo;
    syllabus.fixedNumber = true;
    syllabus.formname = syllabus.displayName = QStringLiteral("SYLLABUS");
    syllabus.style.name = QStringLiteral("SYLLABUS");
    syllabus.style.layout = QStringLiteral("SYLLABUS");
    output::registerPrintableForm(syllabus);
}

// The number is bound twice, once for the header and once for its lines. Each variant adds as
// constants the columns the other one has, for example 0 As total for a syllabus, so one layout
// can read both.
QList<report::DataTable> classListTables(db::Connection &cnn, ClassListKind kind, const QString &numberText)
{
    const qint64 n = qint64(db::val(numberText.trimmed()));
    const bool books = kind == ClassListKind::Books;
    return run(cnn,
               {books ? QStringLiteral("Select h.*, h.Class As ClassNo, 0 As Titleno, 0 As IsSyllabus From ClassBook h "
                                       "Where h.Sno = ?")
                      : QStringLiteral("Select h.*, h.Classcode As ClassNo, 0 As total, 1 As IsSyllabus From "
                                       "Classsyllabus h Where h.Sno = ?"),
                books ? QStringLiteral("Select d.*, d.Bookserialno As Code, '' As Syllabus From ClassBookdetail d "
                                       "Where d.Sno = ? Order By d.Sno, d.Lineno")
                      : QStringLiteral("Select d.*, d.Syllabusmonthno As Code, 0 As Price From Classsyllabusdetail d "
                                       "Where d.Sno = ? Order By d.Sno, d.Lineno")},
               {{n}, {n}});
}

// Three classes give "Where Class In (?,?,?)" with three bound codes; an empty list leaves the
// condition out and reads every class. The line statement is not narrowed by class, so the second
// table can hold lines whose Sno has no header in the first.
QList<report::DataTable> classBookListTables(db::Connection &cnn, const QList<qint64> &classes)
{
    QString header = QStringLiteral("Select * From ClassBook");
    db::Params params;
    if (!classes.isEmpty()) {
        QStringList marks;
        for (qint64 c : classes) {
            marks << QStringLiteral("?");
            params.push_back(c);
        }
        header += QStringLiteral(" Where Class In (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    header += QStringLiteral(" Order By Class, Sno");
    return run(cnn, {header, QStringLiteral("Select * From ClassBookdetail Order By Sno, Lineno")}, {params, {}});
}

// DISTINCT because a class may have several lists. The inner join drops lists whose class code is
// no longer in Class.
std::vector<std::pair<QString, qint64>> classesWithBookLists(db::Connection &cnn)
{
    std::vector<std::pair<QString, qint64>> out;
    auto rs = cnn.query(QStringLiteral("SELECT DISTINCT c.Class, c.Classcode FROM ClassBook b JOIN Class c ON b.Class = "
                                       "c.Classcode ORDER BY c.Class, c.Classcode"));
    while (rs.next())
        out.emplace_back(rs.text(0), rs.integer(1));
    return out;
}

void previewClassList(ClassListKind kind, const QString &numberText)
{
    db::Connection &cnn = common::Cnn();
    QList<report::DataTable> tables;
    try {
        tables = classListTables(cnn, kind, numberText);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Not Printed: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    output::RunPrintFormReport(QStringLiteral("SYLLABUS"), kSyllabusFormNo, tables, QString(), cnn);
}

// Runs in steps that can each end it: reading the classes, finding none, the option window,
// reading the tables.
void PrintClassBookList()
{
    db::Connection &cnn = common::Cnn();
    picklists::ReportOptions o;
    o.List1.visible = true;
    const auto classes = common::listOrSay(classesWithBookLists);
    if (!classes)
        return; // said: not taken for no class having a list
    for (const auto &[name, code] : *classes)
        o.List1.items.push_back({name, code});
    // No class has a list: there is nothing to choose from, nor to print.
    if (o.List1.items.isEmpty()) {
        ui::Msg::information(QString::fromLatin1(output::kNothingToPrintText));
        return;
    }
    const picklists::ReportOptionsResult r = picklists::ShowReportOptions(o, mainWindow());
    if (!r || r.List1.items.isEmpty())
        return; // rejected
    QList<report::DataTable> tables;
    try {
        // An empty list here means every class to classBookListTables, not none.
        tables = classBookListTables(cnn, r.List1.chosenData());
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Not Printed: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    output::RunPrintFormReport(QStringLiteral("CLASS SYLLABUS"), kClassBookListsFormNo, tables, QString(), cnn);
}

void ChooseSyllabusScreen()
{
    const picklists::TaskChoice t =
        picklists::ShowTaskPicker({QStringLiteral("SYLLABUS CREATION"), QStringLiteral("CLASSES SYLLABUS DETAIL")}, 1955,
                                  mainWindow());
    if (!t)
        return;
    // The index follows the order of the two texts given to the picker: 0 is the screen, the other
    // choice the printout. PrintClassBookList checks no right itself, hence the check before the
    // call.
    if (t.index == 0) {
        ui::ScreenRegistry::instance().open(QString::fromLatin1(kBookListMenuKey));
        return;
    }
    // The printout under the rights of Book List Preview.
    if (!users::checkRight(QStringLiteral("MnuBookListpreview(0)"), users::Role::Print))
        return;
    PrintClassBookList();
}

} // namespace raridi::exams
