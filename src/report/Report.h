#pragma once
// Report: a layout fed with its tables, ready to paginate and put on paper, in a PDF,
// in a print preview or into a paginated text file.
//
//   auto rep = Report::open(folder + "/BUSLIST.json", &error);   // nullptr: error says why
//   rep->setTables(tables);                  // table 1..N of the main report, by position
//   for (const QString &s : rep->subreportNames()) rep->setSubreportTables(s, tables);
//   rep->addFormatHook([](FormatEvent &e) { ... }, "GH1a");
//   rep->pageSetup().paperCode = 9;          // A4; margins in twips; orientation 1/2
//   rep->writePdf(path);  rep->print(printer);  rep->exportText(path, {60, 10});

#include "report/DataTable.h"
#include "report/Formula.h"
#include "report/Layout.h"
#include "report/TextBlocks.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QVariant>
#include <QSizeF>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QPainter;
class QPrinter;

namespace raridi::report {

namespace detail {
class Engine;
struct Bound;
struct DataSet;
struct Band;
struct PageCtx;
}

// Handed to a Format hook each time a section is about to be printed, once per
// record (and once per page for page headers and footers), before it is placed.
class FormatEvent {
public:
    QString sectionName() const;
    const Section &section() const;
    QString subreport() const;              // empty in the main report
    int recordNumber() const;               // 1-based; 0 when there is no record
    bool repeatedHeader() const;            // a group header printed again on a new page

    // A field of the current record: "Table.Field", or "Field" looked up in the tables
    // in order. Invalid QVariant when null or unknown. Amounts come as qint64 paise.
    QVariant field(const QString &ref) const;
    // The current value of a field, formula or summary object of this section, by its
    // exact name (case counts); invalid when the section has no such object.
    QVariant objectValue(const QString &objectName) const;

    void suppress() { suppressed_ = true; }
    bool isSuppressed() const { return suppressed_; }
    // Replaces the picture that the picture object prints for this record.
    void setPicture(const QString &objectName, const QImage &image);

private:
    friend class detail::Engine;
    FormatEvent() = default;
    detail::Engine *engine_ = nullptr;
    const detail::Bound *bound_ = nullptr;
    const detail::DataSet *ds_ = nullptr;
    const Section *section_ = nullptr;
    const detail::PageCtx *page_ = nullptr;
    int record_ = -1;
    bool repeated_ = false;
    bool suppressed_ = false;
    QHash<QString, QImage> *pictures_ = nullptr;
};

using FormatHook = std::function<void(FormatEvent &)>;

// A text that an output could not show whole: on paper, in a PDF or a preview it was
// clipped at its box's left or right edge (or at a sub-report's width); in paginated
// text it was cut to its column.
struct ClippedText {
    QString object;    // the object's name
    QString section;   // its section's name; "<sub-report>/<section>" in a sub-report
    int page = 0;      // 1-based
    QString text;      // the whole text the object had to show
    bool textMode = false;   // cut in paginated text
    bool heading = false;    // a text of the report's or a page's heading (its column headings)
    // In paginated text: the text is a figure, a date, an amount or a number (by its
    // value's kind, or a text that holds nothing but one, as a statement's balance
    // "2425.00 Dr"); words are the rest, digits or not ("FEE FOR APRIL 2024").
    bool figure = false;
    // In paginated text: a total that is whole but stands out of its column, pushed back
    // from where its column's figures end (by the total after it).
    bool outOfColumn = false;
    bool operator==(const ClippedText &) const = default;
};

// The figures of a list (a date, an amount, a number): a text print that cut one of
// them, or printed it against another, has lost a figure.
QList<ClippedText> figuresCut(const QList<ClippedText> &cut);
// What a text print cannot do without: its figures whole and apart (figuresCut), and
// its headings' words whole (a heading cut short has lost a word, or part of one:
// "TUITIO" for TUITION). A text-mode form that loses any of them does not fit its pitch.
// Words beside a figure wrap in the room the line leaves them; one that no room holds
// (a word longer than it) is cut, and is listed, but loses no figure.
QList<ClippedText> lostInText(const QList<ClippedText> &cut);

// The text of a print for a character printer on continuous stationery, whose form is
// the pages' length: each line followed by `lineEnd`, except that a form feed (a line
// holding "\f" alone) stands in place of the line end before it. A page of its full
// length thus ends with the form feed, and the next page starts at the top of the next
// form: the feed never comes at a top of form (where it would feed a blank form) and
// never pushes the next page down a line. The last line keeps its line end.
QString formFeedText(const QStringList &lines, const QString &lineEnd = QStringLiteral("\r\n"));
// The same for pages, each its lines: a form feed between two pages.
QString formFeedPages(const QList<QStringList> &pages, const QString &lineEnd = QStringLiteral("\r\n"));

// Writes paginated text to a file as exportText does (in the local 8-bit encoding), for
// its owner alone (0600); false with the reason when it cannot.
bool saveText(const QString &path, const QString &text, QString *error = nullptr);

// The pitches of a text printer, in characters per inch.
inline constexpr double TextPitches[] = {10, 12, 15, 17, 20};

struct TextExportOptions {
    int linesPerPage = 60;          // 0 or less: 60
    double charsPerInch = 10;       // 0 or less: 10
    int lineHeightTwips = 240;      // a section's height in lines = height / this, rounded
    QString lineEnd = QStringLiteral("\r\n");
    int pageLength() const { return linesPerPage > 0 ? linesPerPage : 60; }
};

class Report {
public:
    explicit Report(Layout layout);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Reads a layout file; nullptr with the reason in `error` ("layout not found: ...")
    // when it is missing or not a valid layout.
    static std::unique_ptr<Report> open(const QString &path, QString *error = nullptr);

    // The layout as loaded; changes to it take effect at the next output.
    Layout &layout();
    const Layout &layout() const;
    PageSetup &pageSetup() { return layout().page; }

    // --- data -----------------------------------------------------------------
    int tableCount() const;                          // tables the layout declares
    // Tables 1..N of the main report by position; surplus tables are ignored, layout
    // tables beyond the list stay empty.
    void setTables(const QList<DataTable> &tables);
    void setTable(int position, const DataTable &table);   // 1-based
    // The SubreportName of every sub-report object (sections by position, objects in
    // order); feed each by name, by position from its own first table.
    QStringList subreportNames() const;
    void setSubreportTables(const QString &name, const QList<DataTable> &tables);
    // Forgets every table fed so far (main and sub-reports).
    void discardData();

    void setReportCode(const QString &code);        // formulas: ReportCode
    QString reportCode() const;
    void setPrintDate(const QDateTime &when);       // formulas: PrintDate (default now)

    // --- formulas and hooks ---------------------------------------------------
    // A function for this report only; it takes precedence over the process-wide ones.
    void registerFunction(const QString &name, ReportFunction fn);
    // A hook for one section of the main report by its name ("GH1a", case counts), or
    // of a sub-report as "<sub-report>/<section>" ("FeeHeads/Da"); an empty name: every
    // section of the report and its sub-reports. Hooks run in the order added.
    void addFormatHook(FormatHook hook, const QString &sectionName = QString());
    void clearFormatHooks();

    // --- output ---------------------------------------------------------------
    QSizeF pageSizeTwips() const;                   // orientation applied
    int pageCount();
    // The main report's records: the rows of its detail table that its record filter and
    // links leave (0: the report shows no record).
    int recordCount();
    // Paints page `index` (0-based). The painter's unit must be the twip, with the
    // origin at the paper's top left corner (see paintPageOnDevice).
    void paintPage(QPainter &painter, int index);
    // The same for the report laid out on paper of another size (pageSizeOn).
    int pageCount(const QSizeF &pageTwips);
    void paintPage(QPainter &painter, int index, const QSizeF &pageTwips);
    // Sets the printer's paper, orientation and full-page mode as print() does, and
    // gives the page, in twips, that print() lays the report out for on that printer
    // (the layout's paper, or the printer's own for paper code 0).
    QSizeF pageSizeOn(QPrinter &printer);
    // Scales the painter from the device's resolution to twips, then paints.
    void paintPageOnDevice(QPainter &painter, int index);
    QImage pageImage(int index, double dpi = 96);
    bool writePdf(const QString &path, QString *error = nullptr);
    // Prints every page (or the printer's from/to range) without a dialog. Paper code 0
    // keeps the printer's own paper; any other code sets the printer's paper.
    bool print(QPrinter &printer, QString *error = nullptr);
    // Paginated text: each page exactly linesPerPage lines (the page footer at its
    // bottom), a form feed in place of the line end of every page's last line but the
    // last page's (formFeedText). A text longer than its column takes free room beside
    // it (a right-aligned one to its left, a left-aligned one to its right), a growing
    // text breaks only at its blanks, and the texts of a line keep a blank between
    // them, but no figure is pushed out of its column: a right-aligned one ends where
    // its column ends, or stands back from it as far as a blank before the figure after
    // it needs, still ending inside its column. Words that find no room whole beside
    // the figures and texts of their line wrap onto further lines of their section, in
    // the room they have; a figure that finds none is cut to its column, or listed as
    // touching the figure beside it.
    // `cut` receives the texts not printed whole or apart (see lostInText).
    QString toText(const TextExportOptions &options = {}, QList<ClippedText> *cut = nullptr);
    // The pages of that text, each its lines without line ends.
    QList<QStringList> textPages(const TextExportOptions &options = {}, QList<ClippedText> *cut = nullptr);
    // The blocks of the text made last (textPages, toText): on each page, the lines each
    // record prints, with the headers, titles and footers kept with them; a page's own
    // header and footer are blocks of their own. In the order of the lines.
    TextBlocks textBlocks() const;
    bool exportText(const QString &path, const TextExportOptions &options = {}, QString *error = nullptr);
    // The characters per inch, the one asked or the next of a text printer's (10, 12,
    // 15, 17, 20) above it, at which the paginated text loses nothing (lostInText): every
    // figure whole and apart, every heading's words whole; 0 when none of them does.
    double textPitchThatFits(const TextExportOptions &options);

    // Evaluates a formula against the main report's records (recordNumber 1-based;
    // 0 or out of range: as in the report header/footer, no record). Used by the
    // designer to check a formula. Invalid QVariant and `error` set when it does not
    // parse; amounts come as qint64 paise.
    QVariant evaluate(const QString &formula, int recordNumber = 1, QString *error = nullptr);

    // Clipped texts: while watched, every output (pages painted, PDF, print, text)
    // lists each text it could not show whole, in the order met; watching costs
    // nothing while off (the default). Turning it on starts an empty list.
    void watchClippedTexts(bool on);
    QList<ClippedText> clippedTexts() const;

    // Formula and data problems met while printing (unknown fields, formulas that do
    // not parse, division of a text ...). Printing goes on without them.
    QStringList problems();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace raridi::report
