#pragma once
// The report layout: page set-up, tables, groups, sections and their objects, and the
// sub-reports embedded in it. A layout is a JSON file (docs/report-layouts.md); this is
// its in-memory model, which the engine renders and a designer window edits.
// Every position and size is in twips (1/1440 inch).

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace raridi::report {

struct FontSpec {
    QString family = QStringLiteral("DejaVu Serif");
    double size = 10;       // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

enum class ObjectKind { Text, Field, Formula, Summary, Line, Box, Picture, Subreport };
enum class Align { Left, Center, Right, Justify };
enum class SummaryOp { Sum, Count, Min, Max, Avg, DistinctCount };
enum class LineStyle { Solid, Dash, Dot };

// Restricts a sub-report to the rows whose field `subField` ("Table.Field" of the
// sub-report) equals the main report's expression `mainValue` ("{Student.Admno}").
struct SubreportLink {
    QString subField;
    QString mainValue;
    bool operator==(const SubreportLink &) const = default;
};

struct ReportObject {
    QString name;                   // unique within the layout ("Admissionno1", "Picture1")
    ObjectKind kind = ObjectKind::Text;
    int x = 0, y = 0, width = 0, height = 0;   // from the section's top left corner

    QString text;                   // text: the literal text ("\n" breaks lines)
    QString expression;             // field, summary, picture: "{Table.Field}" or an
                                    // expression; formula: the formula ("{@Name}" or text)
    QString format;                 // "0.00", "##,##,##0.00", "dd/MM/yyyy", ">" ...
    std::optional<FontSpec> font;   // unset: the layout's font
    Align align = Align::Left;
    QString color;                  // "#rrggbb"; empty: black
    QString background;             // "#rrggbb"; empty: none
    int border = 0;                 // frame around a text-like object, twips; 0: none

    bool canGrow = false;           // wrap and grow downwards to fit the text
    bool shrinkToFit = false;       // a single line too wide for its box is drawn in a
                                    // smaller size of its font (down to 60 %)
    bool suppress = false;
    QString suppressIf;             // formula; true suppresses the object
    bool suppressZero = false;      // a zero number or amount prints blank
    bool suppressDuplicates = false;// blank when equal to the previous detail's text

    // summary
    SummaryOp operation = SummaryOp::Sum;
    QString scope;                  // "", "report", "page", "group", "group:N", "group:<name>"
    bool running = false;           // running total up to the current record

    // line and box
    int lineWidth = 15;             // twips; 0: the thinnest line the device draws
    LineStyle lineStyle = LineStyle::Solid;
    QString fill;                   // box fill "#rrggbb"
    int radius = 0;                 // box corner radius

    // picture: a file (relative to the layout's folder, or ":/..." resource), or the
    // bytes of a blob field in `expression`; replaced by a Format hook when it sets one.
    QString file;
    bool stretch = false;           // fill the box instead of keeping the aspect ratio

    // sub-report
    QString subreport;              // name of a layout in Layout::subreports
    QList<SubreportLink> links;

    bool isTextLike() const;        // text, field, formula, summary
    // Kind numbers as the print programs know them: 1 field, 2 text, 5 sub-report,
    // 6 formula, 7 summary, 8 line, 9 box, 10 picture.
    int kindCode() const;

    QJsonObject toJson() const;
    static ReportObject fromJson(const QJsonObject &o, const FontSpec &layoutFont,
                                 QStringList *problems = nullptr);
    // Designer access by JSON key ("x", "font", "format" ...); setProperty returns false
    // for a key the object's kind does not have.
    static QStringList propertyKeys(ObjectKind kind);
    QJsonValue property(const QString &key) const;
    bool setProperty(const QString &key, const QJsonValue &value, const FontSpec &layoutFont);

    bool operator==(const ReportObject &) const = default;
};

enum class SectionType { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Section {
    QString name;                   // "RHa", "PHa", "GH1a", "Da", "Db", "GF1a", "PFa", "RFa"
    SectionType type = SectionType::Detail;
    int group = 0;                  // group headers and footers: 1 the outermost group
    int height = 0;                 // twips
    bool suppress = false;
    QString suppressIf;             // formula
    bool newPageBefore = false;
    bool newPageAfter = false;
    // A section that holds sub-reports prints on one page with their rows (a bill with
    // its lines and totals) wherever that page can hold them all.
    bool keepTogether = false;
    QString background;
    QList<ReportObject> objects;    // drawn in this order

    ReportObject *object(const QString &name);
    const ReportObject *object(const QString &name) const;
    QJsonObject toJson() const;
    static Section fromJson(const QJsonObject &o, const FontSpec &layoutFont, QStringList *problems);
    bool operator==(const Section &) const = default;
};

struct Group {
    QString name;                   // optional; Sum(x, "name") and scope "group:name" use it
    QString field;                  // "{Table.Field}" or any expression
    enum class Sort { Ascending, Descending, Original } sort = Sort::Ascending;
    bool repeatHeader = false;      // print the group header again at the top of a new page
    bool operator==(const Group &) const = default;
};

struct TableDef {
    QString name;                   // the layout's name for table position i
    QStringList moneyColumns;       // amounts in whole paise (besides the feeder's own flags)
    bool operator==(const TableDef &) const = default;
};

// An equality join "Table.Field" -> "Table.Field" from a table already in the record to
// a new one; a left outer join unless `inner`. Tables without a link give their first row.
struct TableLink {
    QString from, to;
    bool inner = false;
    bool operator==(const TableLink &) const = default;
};

struct SortField {
    QString field;
    bool descending = false;
    bool operator==(const SortField &) const = default;
};

struct PageSetup {
    int paperCode = 9;              // Windows paper number; 0 printer's own; 256 user-defined
    int userHeight = 0;             // user-defined size, 1/260 inch
    int userWidth = 0;
    int leftMargin = 720, rightMargin = 720, topMargin = 720, bottomMargin = 720;  // twips
    int orientation = 1;            // 1 portrait, 2 landscape

    // Sets code 256 with a height and width in 1/260 inch. Either outside 1..32767: the
    // size is not applied (false), the code is still 256.
    bool setUserDefinedSize(int height, int width);
    // The "EXACT HEIGHT" page, as long as the data: code 256 with height = records x
    // (detailTwips / 5.5) + extraInches x 260 and width = widthInches x 260, each
    // rounded half to even. False (size not applied, code 256) when out of range.
    bool setExactHeight(qint64 recordTotal, int detailTwips, double extraInches, double widthInches);
    // Inches to 1/260 inch units, rounded half to even.
    static qint64 toUserUnits(double inches);
    // The page as printed (orientation applied), in twips. Code 0 and unknown codes give
    // A4; 256 without a usable size gives A4 too.
    QSizeF pageSizeTwips() const;
    bool operator==(const PageSetup &) const = default;
};

struct Layout {
    QString name;                   // sub-reports: the name the sub-report objects use
    QString title;
    PageSetup page;
    FontSpec font;
    QList<TableDef> tables;
    QString detailTable;            // the table whose rows are the records; default the first
    QList<TableLink> links;
    QString recordFilter;           // formula; records for which it is false are left out
    QList<SortField> sort;          // within the groups
    QList<Group> groups;            // outermost first
    QMap<QString, QString> formulas;// {@Name} -> formula text
    QList<Section> sections;
    std::vector<Layout> subreports;
    QString baseDir;                // folder of the file it came from (not saved)

    // Sections: by name (case counts), by position 1..count in the order of the file.
    Section *section(const QString &name);
    const Section *section(const QString &name) const;
    Section *sectionAt(int position);
    int sectionCount() const { return int(sections.size()); }
    QList<const Section *> sectionsOf(SectionType type, int group = 0) const;
    ReportObject *object(const QString &name);
    const ReportObject *object(const QString &name) const;
    Layout *subreport(const QString &name);
    const Layout *subreport(const QString &name) const;
    // SubreportName of every sub-report object, sections by position, objects in order.
    QStringList subreportObjectNames() const;
    // Sum of the heights of the sections whose name begins with "D" and that are not
    // suppressed: the record height behind the "EXACT HEIGHT" paper.
    int detailHeightTwips() const;

    // Designer helpers.
    QString uniqueObjectName(const QString &prefix) const;   // "Text" -> "Text3"
    Section &addSection(SectionType type, int group = 0, int height = 300);
    bool removeObject(const QString &name);
    // Problems that make the layout print wrongly: duplicate names, a group section
    // without its group, a missing sub-report, formulas that do not parse, unknown tables.
    QStringList validate() const;

    QJsonObject toJson() const;
    static Layout fromJson(const QJsonObject &o, QStringList *problems = nullptr);
    QByteArray toJsonText() const;
    static std::optional<Layout> fromJsonText(const QByteArray &text, QString *error = nullptr);
    static std::optional<Layout> load(const QString &path, QString *error = nullptr);
    // Written for its owner alone (0600), in place of the file only when whole.
    bool save(const QString &path, QString *error = nullptr) const;

    bool operator==(const Layout &o) const;
};

QString sectionTypeName(SectionType t);
std::optional<SectionType> sectionTypeFromName(const QString &s);
QString objectKindName(ObjectKind k);
std::optional<ObjectKind> objectKindFromName(const QString &s);

} // namespace raridi::report
