#pragma once
// Print styles (table PrintFiledetail) of the printable forms (table PrintForms), and
// the report folder that holds the layouts they name.
//
// A layout is "<report folder>/<name>.json"; the name comes from data, so it must be a
// plain file name, and it is found without regard to case. The report folder is the
// Raridi record's ReportFilePath, else <home>/Reports.

#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::output {

inline constexpr const char *kLayoutExtension = ".json";

// ---- report folder and layout files ---------------------------------------------------
QString reportFolder(db::Connection &cnn);
// The layout file of a base name in the folder, matched without regard to case; nullopt
// when the name is not a plain file name or no such file exists.
std::optional<QString> findLayoutFile(const QString &folder, const QString &name);
// Base names of the layouts of the folder, upper case, in name order.
QStringList layoutNames(const QString &folder);
// The same joined by "," (empty when none).
QString ListReportFiles(db::Connection &cnn);
bool ReportFileExists(db::Connection &cnn, const QString &name);

// ---- styles ------------------------------------------------------------------------
struct PrintStyle {
    qint64 sno = 0;
    QString sname;
    qint64 formno = 0;
    QString reportFilename;
    bool dosPrinting = false;
    int orientation = 0;          // 1 portrait, 2 landscape, other: not set
    QString paperSize;
    double paperWidth = 0, paperHeight = 0;
    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    double charPerInch = 0, linesPerPage = 0;
};

std::optional<PrintStyle> loadPrintStyle(db::Connection &cnn, qint64 sno);
// The form's default style number (Dfileno); nullopt when the form has no row.
std::optional<qint64> formDefaultStyle(db::Connection &cnn, qint64 formno);
// The display name of a form; empty when the form has no row.
QString formDisplayName(db::Connection &cnn, qint64 formno);
// A form by number (numeric text) or by display name; nullopt when none.
struct FormRef { qint64 formno = 0; QString displayName; };
std::optional<FormRef> findPrintForm(db::Connection &cnn, const QString &entry);
// A style by number (numeric text) or by name (trimmed, any case); nullopt when none.
std::optional<PrintStyle> findPrintStyle(db::Connection &cnn, const QString &entry);

// True when another style (number different from `sno`) has the name.
bool IsPrintStyleNameTaken(db::Connection &cnn, const QString &name, qint64 sno);

// The master's Accept: the entry as typed in its boxes.
struct StyleEntry {
    QString number;               // Text1
    QString name;                 // Text2
    QString formName;             // Text18
    QString formNumber;           // Text5
    QString reportFile;           // Text4
    bool dosPrinting = false;     // Check3
};
enum class StyleField { None, Number, Name, FormName, ReportFile };
struct StyleCheck {
    QString message;              // empty: the entry may be saved
    StyleField focus = StyleField::None;
};
// The checks of Accept, in order; the first failing one.
StyleCheck checkStyleEntry(db::Connection &cnn, const StyleEntry &e);
// Writes the style and its audit row in one transaction; the paper fields of an
// existing style are left alone. The style is marked as the school's (Schoolsaved):
// no later release's default comes over it. Returns true when the style was new. Throws
// db::Error when the save fails (nothing is then written).
bool savePrintStyle(db::Connection &cnn, const StyleEntry &e);
// Deletes the style and writes its audit row in one transaction; false when there is
// no such style (nothing written).
bool deletePrintStyle(db::Connection &cnn, qint64 sno);

struct StyleListRow { QString sno, sname, displayName, reportFilename; };
std::vector<StyleListRow> listPrintStyles(db::Connection &cnn);
// The style names of one form, in name order (the option window's pick list).
QStringList styleNamesOfForm(db::Connection &cnn, qint64 formno);

// The print option window's two saves. The second ("Save As Default Print Style
// Setting") writes the paper settings into the style and marks it as the school's, as
// savePrintStyle() does.
void saveFormDefaultPrintStyle(db::Connection &cnn, qint64 formno, qint64 sno);
void savePrintOptionsToStyle(db::Connection &cnn, const PrintStyle &settings);

} // namespace raridi::output
