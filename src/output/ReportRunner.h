#pragma once
// The report runner: how a screen prints a printable form through its report layout.
//
//   RunPrintFormReport("BUSLIST", 37, "Select * From Busmaster::Select * From MFBHF", "");
//
// It shows the print option window with the form's default print style, then opens
// the style's layout from the report folder, feeds table k + 1 of the layout and of
// every sub-report with statement k of the "::" list, applies the paper settings and
// previews (FrmCRviewer), prints on the default printer, writes paginated text for a
// text-mode style (<home>/<code><computer>.txt, opened or printed; a form whose dates,
// amounts or numbers do not fit the style's characters per inch is not printed, and
// the clerk is told at what pitch it fits), or opens the layout in the designer. A layout that cannot be opened is reported ("layout not
// found: NAME") before anything else happens; a form whose statements failed, or whose
// layout shows none of the rows given, is not previewed or printed, and the clerk is told
// why (whyNotShown); one without rows prints its headings.

#include "db/Connection.h"
#include "output/FrmCRviewer.h"
#include "output/FrmPrintoption.h"
#include "report/DataTable.h"
#include "report/Report.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace raridi::output {

// What a run did (the screens ignore it; tests and the log read it).
struct RunOutcome {
    PrintAction action = PrintAction::Reject;
    QString layoutPath;       // the layout opened
    QString textFile;         // text mode: the file written
    QString error;            // the message shown when the run could not print
    bool printed = false;     // printout, export or preview done
};

// Runs each statement of the "::" list on the connection, in order: one table each.
// A statement that fails gives an empty table (the database's message in *problems, as
// a screen shows it). params[k], when given, holds the values bound to the "?" marks of
// statement k.
QList<report::DataTable> runQueryList(db::Connection &cnn, const QString &queryList,
                                      QStringList *problems = nullptr, const std::vector<db::Params> &params = {});

// Opens a layout of the report folder by its base name; nullptr with "layout not
// found: NAME" (or why it could not be read) in *error.
std::unique_ptr<report::Report> openLayout(db::Connection &cnn, const QString &name,
                                           QString *error, QString *path = nullptr);

// Feeds the report and its sub-reports by position from the tables.
void feedReport(report::Report &rep, const QList<report::DataTable> &tables);

// What a report with no record to show is: a document asked for that is not there (a
// bill, a certificate: nothing to show), or a form whose headings and totals print
// without rows (a register of a day without receipts).
enum class WithoutRecords { NothingToShow, HeadingsOnly };
// Why a report fed with `tables` cannot be shown or printed: a statement of its tables
// that failed (the first of `problems`: the database's message), else that it has no
// record: when its layout (the file `layoutPath`) leaves out every row given to its
// detail table (a layout edited so), that it shows none of them; when no row was given,
// "Nothing To Show" unless `empty` lets it print its headings alone. Empty when it can
// be shown.
QString whyNotShown(report::Report &rep, const QList<report::DataTable> &tables, const QStringList &problems = {},
                    const QString &layoutPath = {}, WithoutRecords empty = WithoutRecords::NothingToShow);
// The preview of a fed report: the viewer (modal) in `mode`, a design saved there put in
// place of its layout. A report that cannot be shown (whyNotShown) opens nothing and says
// "<title> Not Shown: <why> ???". True when the viewer was shown. Every preview through a
// layout goes through here.
bool previewReport(report::Report &rep, const QString &layoutPath, const QString &title,
                   const QList<report::DataTable> &tables, const QStringList &problems = {},
                   FrmCRviewer::Mode mode = FrmCRviewer::Mode::ViewerOnly, QWidget *parent = nullptr,
                   WithoutRecords empty = WithoutRecords::NothingToShow);

// Applies paper code, user-defined size, margins and orientation of a choice. The
// record total is the sum of the row counts of the statements of the count list.
// The name the clerk knows a printable form by (its display name, else its name);
// empty when the data file has no such form.
QString printFormName(db::Connection &cnn, qint64 formno);
// The paginated text of a form printed in text mode, when every date, amount and
// number of it prints whole and apart, and every word of its headings whole, at the
// pitch asked (report::lostInText). Otherwise nothing: the clerk is told that the form
// does not fit, what would be cut and at what pitch it fits (`refusal` gets the
// message), and nothing is to be written or printed.
std::optional<QString> textOfForm(report::Report &rep, const QString &formName, const report::TextExportOptions &options,
                                  QString *refusal = nullptr);

void applyPaper(report::Report &rep, const PrintChoice &choice, qint64 recordTotal);
qint64 recordTotal(const QList<report::DataTable> &tables, const QString &countList);

RunOutcome RunPrintFormReport(const QString &reportCode, qint64 formno, const QString &queryList,
                              const QString &countList, db::Connection &cnn, const std::vector<db::Params> &params = {});
RunOutcome RunPrintFormReport(const QString &reportCode, const QString &formno, const QString &queryList,
                              const QString &countList);

// The same with tables the caller has computed (a cross-tab built from a grouped
// query), fed by position as the statements' tables are.
RunOutcome RunPrintFormReport(const QString &reportCode, qint64 formno, const QList<report::DataTable> &tables,
                              const QString &countList, db::Connection &cnn);
RunOutcome RunFormReportWithStyle(const QString &reportCode, qint64 formno, const QList<report::DataTable> &tables,
                                  const QString &countList, db::Connection &cnn, PrintChoice choice,
                                  const QString &pdfPath = {});

// The runner without the option window: the form's default style as stored, with
// the given action (Preview, Print) or a PDF written to pdfPath when it is not empty.
RunOutcome RunFormReportWithStyle(const QString &reportCode, qint64 formno, const QString &queryList,
                                  const QString &countList, db::Connection &cnn, PrintChoice choice,
                                  const QString &pdfPath = {}, const std::vector<db::Params> &params = {});

} // namespace raridi::output
