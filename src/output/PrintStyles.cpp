#include "output/PrintStyles.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/Schema.h"
#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

namespace raridi::output {

namespace {
const char *kRecType = "Print File Detail";

bool isNumericText(const QString &t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// The recordset must already stand on a row, and its query must select every column read here; the
// callers use SELECT *.
PrintStyle readStyle(db::Recordset &rs)
{
    PrintStyle s;
    s.sno = rs.integer("Sno");
    s.sname = rs.text("Sname");
    s.formno = rs.integer("Formno");
    s.reportFilename = rs.text("ReportFilename");
    s.dosPrinting = rs.boolean("DosPrinting");
    s.orientation = int(rs.integer("Paperorientation"));
    s.paperSize = rs.text("Papersize");
    s.paperWidth = rs.number("PaperWidth");
    s.paperHeight = rs.number("PaperHeight");
    s.leftMargin = rs.number("Leftmargin");
    s.rightMargin = rs.number("Rightmargin");
    s.topMargin = rs.number("Topmargin");
    s.bottomMargin = rs.number("Bottommargin");
    s.charPerInch = rs.number("CharPerinch");
    s.linesPerPage = rs.number("Linesperpage");
    return s;
}
} // namespace

QString reportFolder(db::Connection &cnn)
{
    QString folder;
    try {
        folder = common::GetRaridiField("ReportFilePath", cnn).toString().trimmed();
    } catch (const db::Error &) {
        // A setting that cannot be read counts as a blank one, so the default folder below still
        // applies and this error does not reach the caller.
        folder.clear();
    }
    if (folder.isEmpty()) {
        const QString home = common::app().appPath;
        folder = platform::pathNoCase(home, QStringLiteral("Reports"));
    }
    return QDir::cleanPath(folder);
}

std::optional<QString> findLayoutFile(const QString &folder, const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || !platform::isPlainFileName(n + QLatin1String(kLayoutExtension)))
        return std::nullopt;
    auto p = platform::findFileNoCase(folder, n + QLatin1String(kLayoutExtension));
    // A folder that happens to be called "X.json" is no layout, hence the isFile test.
    if (p && QFileInfo(*p).isFile())
        return p;
    return std::nullopt;
}

QStringList layoutNames(const QString &folder)
{
    QStringList out;
    const auto entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QString ext = QLatin1String(kLayoutExtension);
    for (const QFileInfo &fi : entries) {
        const QString n = fi.fileName();
        // The longer-than test drops a file named just ".json", which would give an empty name;
        // "Bill.JSON" has 9 characters, loses 5 and is listed as "BILL".
        if (n.size() > ext.size() && n.endsWith(ext, Qt::CaseInsensitive))
            out << n.left(n.size() - ext.size()).toUpper();
    }
    return out;
}

QString ListReportFiles(db::Connection &cnn)
{
    return layoutNames(reportFolder(cnn)).join(QLatin1Char(','));
}

bool ReportFileExists(db::Connection &cnn, const QString &name)
{
    return findLayoutFile(reportFolder(cnn), name).has_value();
}

std::optional<PrintStyle> loadPrintStyle(db::Connection &cnn, qint64 sno)
{
    auto rs = cnn.query("SELECT * FROM PrintFiledetail WHERE Sno = ?", {sno});
    if (!rs.next())
        return std::nullopt;
    return readStyle(rs);
}

std::optional<qint64> formDefaultStyle(db::Connection &cnn, qint64 formno)
{
    auto rs = cnn.query("SELECT Dfileno FROM PrintForms WHERE Formno = ?", {formno});
    if (!rs.next())
        return std::nullopt;
    return rs.integer("Dfileno");
}

QString formDisplayName(db::Connection &cnn, qint64 formno)
{
    return cnn.scalar("SELECT Displayname FROM PrintForms WHERE Formno = ?", {formno}).toString();
}

std::optional<FormRef> findPrintForm(db::Connection &cnn, const QString &entry)
{
    const QString t = entry.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A number that matches no form is not the end: the text is then tried as a display name, so a
    // form called "2024" can still be found.
    if (isNumericText(t)) {
        auto rs = cnn.query("SELECT Formno, Displayname FROM PrintForms WHERE Formno = ?",
                            {qint64(db::val(t))});
        if (rs.next())
            return FormRef{rs.integer("Formno"), rs.text("Displayname")};
    }
    auto rs = cnn.query("SELECT Formno, Displayname FROM PrintForms WHERE TRIM(Displayname) = ?", {t});
    if (rs.next())
        return FormRef{rs.integer("Formno"), rs.text("Displayname")};
    return std::nullopt;
}

std::optional<PrintStyle> findPrintStyle(db::Connection &cnn, const QString &entry)
{
    const QString t = entry.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Numbers win over names: "7" gives style 7 if there is one, and only otherwise the style
    // named "7". Where several styles share a name, the lowest Sno is taken.
    if (isNumericText(t))
        if (auto s = loadPrintStyle(cnn, qint64(db::val(t))))
            return s;
    auto rs = cnn.query("SELECT * FROM PrintFiledetail WHERE UPPER(TRIM(Sname)) = ? ORDER BY Sno",
                        {t.toUpper()});
    if (rs.next())
        return readStyle(rs);
    return std::nullopt;
}

bool IsPrintStyleNameTaken(db::Connection &cnn, const QString &name, qint64 sno)
{
    auto rs = cnn.query("SELECT Sno FROM PrintFiledetail WHERE UPPER(TRIM(Sname)) = ? ORDER BY Sno",
                        {name.trimmed().toUpper()});
    // The style's own row may be among the matches, so the loop goes on past it; a style saved
    // again under its unchanged name is not a duplicate of itself.
    while (rs.next())
        if (rs.integer("Sno") != sno)
            return true;
    return false;
}

StyleCheck checkStyleEntry(db::Connection &cnn, const StyleEntry &e)
{
    if (e.number.isEmpty())
        return {QStringLiteral("Please Enter Serial No. !!!"), StyleField::Number};
    if (e.number == QLatin1String("0"))
        return {QStringLiteral("Serial No. Cannot be Zero"), StyleField::Number};
    if (e.name.trimmed().isEmpty())
        return {QStringLiteral("Please Enter Name !!!"), StyleField::Name};
    // The number has to be filled in by now, since it tells the duplicate test which row is the
    // entry's own.
    if (IsPrintStyleNameTaken(cnn, e.name, qint64(db::val(e.number))))
        return {QStringLiteral("Duplicate Name Not Allowed !!!"), StyleField::Name};
    if (e.formName.trimmed().isEmpty())
        return {QStringLiteral("Please Enter Form Name !!!"), StyleField::FormName};
    if (e.reportFile.trimmed().isEmpty())
        return {QStringLiteral("Please Enter Report File Name !!!"), StyleField::ReportFile};
    return {};
}

namespace {
// The style is the school's from now on: no later release's default comes over it
// (PrintableForms.h). A data file whose structure was not brought up to date lacks the
// column: its style is saved all the same, without the mark.
void markSavedBySchool(db::Connection &cnn, qint64 sno)
{
    if (db::Schema::hasColumn(cnn, QStringLiteral("PrintFiledetail"), QStringLiteral("Schoolsaved")))
        cnn.exec("UPDATE PrintFiledetail SET Schoolsaved = 1 WHERE Sno = ?", {sno});
}
} // namespace

bool savePrintStyle(db::Connection &cnn, const StyleEntry &e)
{
    const qint64 sno = qint64(db::val(e.number.trimmed()));
    db::Transaction tx(cnn);
    // Read before the insert, because it later decides both the audit action and the return value.
    const bool existed = cnn.query("SELECT Sno FROM PrintFiledetail WHERE Sno = ?", {sno}).next();
    // A new style starts as a bare row, so that the updates below serve new and existing styles
    // alike; the paper columns get no value here.
    if (!existed)
        cnn.exec("INSERT INTO PrintFiledetail (Sno, DosPrinting) VALUES (?, ?)", {sno, false});
    // A blank field leaves the stored value as it was rather than clearing it.
    if (!e.name.trimmed().isEmpty())
        cnn.exec("UPDATE PrintFiledetail SET Sname = ? WHERE Sno = ?", {e.name.trimmed(), sno});
    // The typed form name only decides whether the form is written; what is stored is the number
    // from formNumber.
    if (!e.formName.trimmed().isEmpty())
        cnn.exec("UPDATE PrintFiledetail SET Formno = ? WHERE Sno = ?",
                 {qint64(db::val(e.formNumber)), sno});
    if (!e.reportFile.trimmed().isEmpty())
        cnn.exec("UPDATE PrintFiledetail SET ReportFilename = ? WHERE Sno = ?",
                 {e.reportFile.trimmed(), sno});
    cnn.exec("UPDATE PrintFiledetail SET DosPrinting = ? WHERE Sno = ?", {e.dosPrinting, sno});
    markSavedBySchool(cnn, sno);
    common::WriteUserLog(cnn, kRecType, e.number,
                         existed ? common::UserLogAction::Modified : common::UserLogAction::Created);
    tx.commit();
    return !existed;
}

bool deletePrintStyle(db::Connection &cnn, qint64 sno)
{
    db::Transaction tx(cnn);
    // The copy for the recycle bin has to be taken while the row still exists. If the delete then
    // finds no row, the early return skips the commit and the copy is not kept.
    common::SaveToRecycleBin(cnn, {QStringLiteral("PRINT STYLE"), QString::number(sno), QStringLiteral("Sno"), 1,
                                   QStringLiteral("PrintFiledetail"), {}});
    if (cnn.exec("DELETE FROM PrintFiledetail WHERE Sno = ?", {sno}) == 0)
        return false;
    common::WriteUserLog(cnn, kRecType, sno, common::UserLogAction::Deleted);
    tx.commit();
    return true;
}

std::vector<StyleListRow> listPrintStyles(db::Connection &cnn)
{
    std::vector<StyleListRow> out;
    // The inner join leaves out a style whose Formno has no row in PrintForms. The columns are
    // read by position, so their order in the SELECT must match StyleListRow.
    auto rs = cnn.query(
        "SELECT PrintFiledetail.Sno, PrintFiledetail.Sname, PrintForms.Displayname, "
        "PrintFiledetail.ReportFilename FROM PrintFiledetail INNER JOIN PrintForms "
        "ON PrintFiledetail.Formno = PrintForms.Formno ORDER BY PrintFiledetail.Sno");
    while (rs.next())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return out;
}

QStringList styleNamesOfForm(db::Connection &cnn, qint64 formno)
{
    QStringList out;
    auto rs = cnn.query("SELECT Sname FROM PrintFiledetail WHERE Formno = ? ORDER BY Sname", {formno});
    while (rs.next())
        out << rs.text(0);
    return out;
}

void saveFormDefaultPrintStyle(db::Connection &cnn, qint64 formno, qint64 sno)
{
    cnn.exec("UPDATE PrintForms SET Dfileno = ? WHERE Formno = ?", {sno, formno});
}

void savePrintOptionsToStyle(db::Connection &cnn, const PrintStyle &s)
{
    db::Transaction tx(cnn);
    // A blank paper size and an orientation other than 1 or 2 mean not set and keep the stored
    // value; the eight measurements are written as they come, zeros included.
    if (!s.paperSize.trimmed().isEmpty())
        cnn.exec("UPDATE PrintFiledetail SET Papersize = ? WHERE Sno = ?", {s.paperSize.trimmed(), s.sno});
    cnn.exec("UPDATE PrintFiledetail SET PaperWidth = ?, PaperHeight = ?, Leftmargin = ?, "
             "Rightmargin = ?, Topmargin = ?, Bottommargin = ?, Linesperpage = ?, CharPerinch = ? "
             "WHERE Sno = ?",
             {s.paperWidth, s.paperHeight, s.leftMargin, s.rightMargin, s.topMargin, s.bottomMargin,
              s.linesPerPage, s.charPerInch, s.sno});
    if (s.orientation == 1 || s.orientation == 2)
        cnn.exec("UPDATE PrintFiledetail SET Paperorientation = ? WHERE Sno = ?", {s.orientation, s.sno});
    markSavedBySchool(cnn, s.sno);
    tx.commit();
}

} // namespace raridi::output
