#include "output/ReportRunner.h"

#include "common/AmountInWords.h"
#include "common/AppState.h"
#include "common/UserOutput.h"
#include "output/ClsRaridi.h"
#include "output/FrmCRviewer.h"
#include "output/OutputSeams.h"
#include "output/PaperSizes.h"
#include "output/PrintStyles.h"
#include "output/ReportStep.h"
#include "output/TextPrint.h"
#include "output/TextPrintPreview.h"
#include "platform/ComputerName.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "report/Formula.h"
#include "report/Layout.h"
#include "report/PaperSizes.h"
#include "ui/Msg.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

namespace raridi::output {

QList<report::DataTable> runQueryList(db::Connection &cnn, const QString &queryList, QStringList *problems,
                                      const std::vector<db::Params> &params)
{
    QList<report::DataTable> tables;
    const QStringList statements = queryList.split(QStringLiteral("::"));
    for (int k = 0; k < statements.size(); ++k) {
        const QString &sql = statements[k];
        report::DataTable t;
        try {
            auto rs = size_t(k) < params.size() ? cnn.query(sql.trimmed(), params[size_t(k)]) : cnn.query(sql.trimmed());
            for (int i = 0; i < rs.fieldCount(); ++i)
                t.columns << rs.fieldName(i);
            while (rs.next()) {
                QVariantList row;
                row.reserve(rs.fieldCount());
                for (int i = 0; i < rs.fieldCount(); ++i)
                    row << rs.value(i);
                t.rows << row;
            }
        } catch (const db::Error &e) {
            if (problems)
                *problems << e.message();
        }
        tables << t;
    }
    return tables;
}

namespace {

// The functions the shipped layouts use besides the report formula library's: the
// printed invoices' amount in words.
void registerLayoutFunctions()
{
    const QString words = QStringLiteral("InvoiceAmountInWords");
    if (report::isFunctionRegistered(words))
        return;
    report::registerFunction(words, [](const QVariantList &args) -> QVariant {
        if (args.isEmpty() || !args.first().isValid())
            return QString();
        try {
            return common::AmountInWords(Money::fromDouble(args.first().toDouble()));
        } catch (const std::exception &) {
            return QString();
        }
    });
}

} // namespace

std::unique_ptr<report::Report> openLayout(db::Connection &cnn, const QString &name, QString *error, QString *path)
{
    registerLayoutFunctions();
    const QString folder = reportFolder(cnn);
    auto file = findLayoutFile(folder, name);
    if (!file) {
        if (error)
            *error = QStringLiteral("layout not found: %1").arg(name.trimmed());
        return nullptr;
    }
    QString err;
    auto rep = report::Report::open(*file, &err);
    if (!rep) {
        if (error)
            *error = err.isEmpty() ? QStringLiteral("layout not found: %1").arg(name.trimmed()) : err;
        return nullptr;
    }
    if (path)
        *path = *file;
    return rep;
}

void feedReport(report::Report &rep, const QList<report::DataTable> &tables)
{
    rep.discardData();
    rep.setTables(tables);
    for (const QString &s : rep.subreportNames())
        rep.setSubreportTables(s, tables);
}

QString whyNotShown(report::Report &rep, const QList<report::DataTable> &tables, const QStringList &problems,
                    const QString &layoutPath, WithoutRecords empty)
{
    if (!problems.isEmpty())
        return problems.first();
    if (rep.recordCount() > 0)
        return {};
    // The rows given to the detail table (by its name, else the first table).
    const report::Layout &l = rep.layout();
    int detail = 0;
    for (int i = 0; i < l.tables.size(); ++i)
        if (!l.detailTable.isEmpty() && l.tables.at(i).name.compare(l.detailTable, Qt::CaseInsensitive) == 0)
            detail = i;
    const qsizetype rows = tables.value(detail).rows.size();
    if (rows == 0)
        return empty == WithoutRecords::HeadingsOnly ? QString() : QStringLiteral("Nothing To Show");
    return QStringLiteral("Its Layout %1 Shows None Of The %2 Records Given")
        .arg(QFileInfo(layoutPath).fileName())
        .arg(rows)
        .simplified();
}

bool previewReport(report::Report &rep, const QString &layoutPath, const QString &title,
                   const QList<report::DataTable> &tables, const QStringList &problems, FrmCRviewer::Mode mode,
                   QWidget *parent, WithoutRecords empty)
{
    const QString why = whyNotShown(rep, tables, problems, layoutPath, empty);
    if (!why.isEmpty()) {
        notShown(title.trimmed().isEmpty() ? QStringLiteral("Print Preview") : title.trimmed(), why);
        return false;
    }
    FrmCRviewer viewer(rep, layoutPath, parent);
    viewer.setMode(mode);
    runViewer(viewer); // a design saved there replaces the layout once the window is closed
    return true;
}

qint64 recordTotal(const QList<report::DataTable> &tables, const QString &countList)
{
    qint64 total = 0;
    if (countList.trimmed().isEmpty())
        return 0;
    for (const QString &item : countList.split(QLatin1Char(','))) {
        const int i = int(db::val(item));
        if (i >= 0 && i < tables.size())
            total += tables.at(i).rows.size();
    }
    return total;
}

void applyPaper(report::Report &rep, const PrintChoice &c, qint64 total)
{
    auto &page = rep.pageSetup();
    if (c.paperCode == PaperExactHeight) {
        page.setExactHeight(total, rep.layout().detailHeightTwips(), c.pageHeight, c.pageWidth);
    } else {
        page.paperCode = c.paperCode;
        if (c.paperCode == report::PaperUserDefined)
            page.setUserDefinedSize(int(report::PageSetup::toUserUnits(c.pageHeight)),
                                    int(report::PageSetup::toUserUnits(c.pageWidth)));
    }
    auto twips = [](double inches) { return int(std::lround(inches * 1440)); };
    if (twips(c.rightMargin) > 0) page.rightMargin = twips(c.rightMargin);
    if (twips(c.leftMargin) > 0) page.leftMargin = twips(c.leftMargin);
    if (twips(c.topMargin) > 0) page.topMargin = twips(c.topMargin);
    if (twips(c.bottomMargin) > 0) page.bottomMargin = twips(c.bottomMargin);
    if (c.orientation == 1 || c.orientation == 2)
        page.orientation = c.orientation;
}

QString printFormName(db::Connection &cnn, qint64 formno)
{
    try {
        auto rs = cnn.query(QStringLiteral("SELECT Displayname, Formname FROM PrintForms WHERE Formno = ?"), {formno});
        if (rs.next()) {
            const QString shown = rs.text("Displayname").trimmed();
            return shown.isEmpty() ? rs.text("Formname").trimmed() : shown;
        }
    } catch (const db::Error &) {
    }
    return {};
}

std::optional<QString> textOfForm(report::Report &rep, const QString &formName, const report::TextExportOptions &options,
                                  QString *refusal)
{
    QList<report::ClippedText> cut;
    const QString text = rep.toText(options, &cut);
    if (report::lostInText(cut).isEmpty())
        return text;
    const double asked = options.charsPerInch > 0 ? options.charsPerInch : 10;
    const double fits = rep.textPitchThatFits(options);
    const QString form = formName.trimmed().isEmpty() ? rep.reportCode() : formName.trimmed();
    // What would be wrong: figures cut or run together when any is; else totals, whole,
    // that stand out of their columns; else the words of its headings cut.
    const QList<report::ClippedText> figures = report::figuresCut(cut);
    const bool onlyStandingOut = !figures.isEmpty() && std::all_of(figures.begin(), figures.end(), [](const auto &c) {
        return c.outOfColumn;
    });
    const QString wrong = figures.isEmpty()   ? QStringLiteral("the words of its headings would be cut")
                          : onlyStandingOut ? QStringLiteral("its totals would stand out of their columns")
                                            : QStringLiteral("its dates, amounts or numbers would be cut");
    QString why = QStringLiteral("%1 does not fit at %2 characters per inch: %3.").arg(form, QString::number(asked), wrong);
    if (fits > 0)
        why += QStringLiteral("\rIt fits at %1 characters per inch: set Char Per Inch to %1 in the print options, "
                              "and tick \"Save As Default Print Style Setting\" to keep it for later prints.")
                   .arg(QString::number(fits));
    else
        why += QStringLiteral("\rIt does not fit at %1 characters per inch either: print it with the text mode of its "
                              "print style off.")
                   .arg(QString::number(std::max(asked, report::TextPitches[std::size(report::TextPitches) - 1])));
    ui::Msg::error(why);
    if (refusal)
        *refusal = why;
    return std::nullopt;
}

namespace {

// The text file of a form's text print on this desktop: the report code, the form's
// number and the desktop's name, so that two forms printed through one report code (the
// student, party and employee ledgers, the day books) never write one file, the second
// replacing the first while the first is still being shown or printed. The parts stand
// apart ("CASH BOOK FROM 01-04-2024 To 31-03-2025_45_OFFICE1.txt"), so that a code that
// ends in a date or a number never runs into the form's number, nor the number into the
// desktop's name. A code from data that is no plain file name is "REPORT"; a desktop's
// name that is none is left out.
QString textFileFor(const QString &code, qint64 formno, QString *error)
{
    const QString report = QStringLiteral("REPORT");
    const QString number = formno > 0 ? QStringLiteral("_") + QString::number(formno) : QString();
    const QString desktop = platform::computerName();
    const QString onDesktop = platform::isPlainFileName(desktop) ? QStringLiteral("_") + desktop : QString();
    const QString ext = QStringLiteral(".txt");
    QString name = (platform::isPlainFileName(code) ? code : report) + number + onDesktop + ext;
    if (!platform::isPlainFileName(name)) // a name too long
        name = report + number + onDesktop + ext;
    if (!platform::isPlainFileName(name))
        name = report + number + ext;
    return common::userOutputFile(name, error);
}

// The tables come from `makeTables` (the statements that failed in its list), run once
// the layout has been opened.
using MakeTables = std::function<QList<report::DataTable>(QStringList *problems)>;
RunOutcome produceTables(const QString &reportCode, qint64 formno, const PrintChoice &choice,
                         const MakeTables &makeTables, const QString &countList, db::Connection &cnn,
                         const QString &pdfPath)
{
    RunOutcome out;
    out.action = choice.action;
    if (choice.action == PrintAction::Reject)
        return out;

    // The layout first: nothing is run, deleted or printed for a layout that cannot be read.
    auto rep = openLayout(cnn, choice.layoutName, &out.error, &out.layoutPath);
    if (!rep) {
        ui::Msg::error(out.error);
        return out;
    }
    QStringList problems;
    const auto tables = makeTables(&problems);
    std::unique_ptr<ClsRaridi> photos;
    if (reportCode == QLatin1String("ADM")) {
        photos = std::make_unique<ClsRaridi>(cnn);
        photos->attach(*rep, QStringLiteral("GH1a"));
    }
    const qint64 total = recordTotal(tables, countList);
    feedReport(*rep, tables);
    rep->setReportCode(reportCode);

    if (choice.action == PrintAction::Designer) {
        FrmCRviewer viewer(*rep, out.layoutPath);
        viewer.setMode(FrmCRviewer::Mode::Designer);
        runViewer(viewer);   // a saved design replaces the layout once the window is closed
        out.printed = true;
        return out;
    }
    applyPaper(*rep, choice, total);

    // A form whose statements failed, or whose layout shows none of its rows, is neither
    // shown nor printed; one without rows prints its headings (and its totals of nothing).
    const QString form = printFormName(cnn, formno);
    const QString title = form.isEmpty() ? reportCode : form;
    if (const QString why = whyNotShown(*rep, tables, problems, out.layoutPath, WithoutRecords::HeadingsOnly);
        !why.isEmpty()) {
        out.error = why;
        notShown(title, why);
        return out;
    }
    if (!pdfPath.isEmpty()) {
        out.printed = rep->writePdf(pdfPath, &out.error);
        return out;
    }
    if (choice.dosPrinting) {
        report::TextExportOptions opt;
        opt.linesPerPage = int(choice.linesPerPage);
        opt.charsPerInch = choice.charPerInch;
        // A form whose figures do not fit at the pitch asked is not printed at all.
        const auto text = textOfForm(*rep, form, opt, &out.error);
        if (!text)
            return out;
        out.textFile = textFileFor(reportCode, formno, &out.error);
        if (out.textFile.isEmpty() || !report::saveText(out.textFile, *text, &out.error)) {
            ui::Msg::error(ui::headedReason(QStringLiteral("The text file could not be written."), out.error));
            return out;
        }
        // The sheets stand as the style has them, as the layout's pages do; a page longer
        // than a sheet goes on over the next between its documents.
        const report::TextBlocks blocks = rep->textBlocks();
        if (choice.action == PrintAction::Preview)
            out.printed = showTextForPrint(out.textFile, opt.pageLength(), nullptr, choice.orientation, blocks);
        else if (!(out.printed = printTextFile(out.textFile, opt.pageLength(), &out.error, choice.orientation, blocks)))
            ui::Msg::error(out.error);
        return out;
    }
    if (choice.action == PrintAction::Preview) {
        out.printed = previewReport(*rep, out.layoutPath, title, tables, problems, FrmCRviewer::Mode::ViewerOnly, nullptr,
                                    WithoutRecords::HeadingsOnly);
    } else {
        auto printer = defaultPrinter();
        out.printed = rep->print(*printer, &out.error);
        if (!out.printed)
            ui::Msg::error(ui::headedReason(QStringLiteral("The report was not printed."), out.error));
    }
    return out;
}

RunOutcome produce(const QString &reportCode, qint64 formno, const PrintChoice &choice, const QString &queryList,
                   const QString &countList, db::Connection &cnn, const QString &pdfPath,
                   const std::vector<db::Params> &params)
{
    if (queryList.trimmed().isEmpty()) {
        RunOutcome out;
        out.action = choice.action;
        return out;
    }
    return produceTables(
        reportCode, formno, choice, [&](QStringList *problems) { return runQueryList(cnn, queryList, problems, params); },
        countList, cnn, pdfPath);
}

} // namespace

RunOutcome RunPrintFormReport(const QString &reportCode, qint64 formno, const QList<report::DataTable> &tables,
                              const QString &countList, db::Connection &cnn)
{
    PrintChoice choice;
    {
        FrmPrintoption option(cnn);
        option.prepare(formno);
        runModal(option);
        choice = option.choice();
    }
    return produceTables(reportCode, formno, choice, [&](QStringList *) { return tables; }, countList, cnn, {});
}

RunOutcome RunFormReportWithStyle(const QString &reportCode, qint64 formno, const QList<report::DataTable> &tables,
                                  const QString &countList, db::Connection &cnn, PrintChoice choice,
                                  const QString &pdfPath)
{
    FrmPrintoption option(cnn);
    option.prepare(formno);
    const PrintAction action = choice.action;
    choice = option.choice();
    choice.action = action;
    return produceTables(reportCode, formno, choice, [&](QStringList *) { return tables; }, countList, cnn, pdfPath);
}

RunOutcome RunPrintFormReport(const QString &reportCode, qint64 formno, const QString &queryList,
                              const QString &countList, db::Connection &cnn, const std::vector<db::Params> &params)
{
    PrintChoice choice;
    {
        FrmPrintoption option(cnn);
        option.prepare(formno);
        runModal(option);
        choice = option.choice();
    }
    return produce(reportCode, formno, choice, queryList, countList, cnn, {}, params);
}

RunOutcome RunPrintFormReport(const QString &reportCode, const QString &formno, const QString &queryList,
                              const QString &countList)
{
    return RunPrintFormReport(reportCode, qint64(db::val(formno)), queryList, countList, common::Cnn());
}

RunOutcome RunFormReportWithStyle(const QString &reportCode, qint64 formno, const QString &queryList,
                                  const QString &countList, db::Connection &cnn, PrintChoice choice,
                                  const QString &pdfPath, const std::vector<db::Params> &params)
{
    FrmPrintoption option(cnn);
    option.prepare(formno);
    const PrintAction action = choice.action;
    choice = option.choice();
    choice.action = action;
    return produce(reportCode, formno, choice, queryList, countList, cnn, pdfPath, params);
}

} // namespace raridi::output
