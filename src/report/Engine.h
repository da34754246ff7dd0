#pragma once
// Inside the report engine: layouts bound to their tables, the record sets built from
// them, formula evaluation, and the bands that pagination places on pages. Only the
// engine's own files include this header.

#include "report/DataTable.h"
#include "report/Formula.h"
#include "report/Layout.h"
#include "report/Report.h"
#include "report/Value.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QSvgRenderer>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextLayout>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace raridi::report::detail {

using formula::Node;
using formula::NodePtr;

struct State;

// A layout with its tables fed and its formulas parsed and bound to those tables.
struct Bound {
    const Layout *layout = nullptr;
    const Bound *parent = nullptr;
    QString subName;                        // empty for the main report
    std::vector<DataTable> tables;          // by position, one per TableDef
    std::vector<bool> fed;
    std::vector<std::vector<bool>> money;   // [table][column]
    int driver = 0;

    struct Join { int fromTable, fromCol, toTable, toCol; bool inner; };
    std::vector<Join> joins;
    std::vector<bool> joined;               // driver or reached by a join

    NodePtr filter;
    std::vector<std::pair<NodePtr, bool>> sortKeys;   // (key, descending), groups first
    std::vector<NodePtr> groupFields;
    QHash<QString, NodePtr> formulas;                 // lower-case name
    QHash<const ReportObject *, NodePtr> objectExpr;  // field, formula, summary, picture
    QHash<const ReportObject *, NodePtr> objectSuppress;
    QHash<const Section *, NodePtr> sectionSuppress;
    // Sub-report objects: the main-side value of every link, and the bound sub-report.
    QHash<const ReportObject *, std::vector<NodePtr>> linkValues;
    std::map<QString, std::unique_ptr<Bound>> subs;   // lower-case name

    // The sub-report's link fields (table, column) in link order, per linking object.
    QHash<const ReportObject *, std::vector<std::pair<int, int>>> linkFields;

    NodePtr compile(const QString &text, const QString &what, State &st) const;
    bool resolveField(const QString &ref, int &table, int &column, bool &isMoney) const;
};

struct DataSet;

struct PageCtx {
    int number = 1;          // 1-based
    int total = 0;           // 0 while paginating
    int first = -1, last = -1;   // main records on the page
    // The main record the page before this one ended with (its last band outside the
    // page's own header and footer); -1 on the first page. PageContinues(x) compares it.
    int previousLast = -1;
};

struct Env {
    const DataSet *ds = nullptr;
    int record = -1;
    const PageCtx *page = nullptr;
    bool repeated = false;
    State *st = nullptr;
    int depth = 0;
};

struct AggCache {
    bool haveReport = false;
    Value report;
    std::vector<std::optional<Value>> perInstance;
    std::vector<Value> running;
    bool haveRunning = false;
};

// The records of one layout (or of one sub-report call): each record is one row index
// per table (-1 none), with the group instances per level.
struct DataSet {
    const Bound *b = nullptr;
    int T = 0;
    std::vector<int> rows;                          // record r, table t -> rows[r * T + t]
    std::vector<std::vector<int>> groupInst;        // [level][record]
    std::vector<std::vector<int>> groupStart;       // [level][instance] first record
    bool isMain = false;
    mutable std::unordered_map<const Node *, AggCache> cache;

    int count() const { return T ? int(rows.size()) / T : 0; }
    int rowOf(int record, int table) const;
    int firstRecord() const { return count() ? 0 : -1; }
    int lastRecord() const { return count() - 1; }
};

struct State {
    QStringList problems;
    QSet<QString> seen;
    QHash<QString, ReportFunction> functions;   // lower-case name
    QDateTime printDate;
    QString reportCode;
    QString title;
    std::vector<ClippedText> *clips = nullptr;   // watched: where clipped texts go
    void problem(const QString &p)
    {
        if (!seen.contains(p)) {
            seen.insert(p);
            problems << p;
        }
    }
};

// Binding and record sets
std::unique_ptr<Bound> bindLayout(const Layout &layout, const std::vector<DataTable> &tables,
                                  const std::map<QString, std::vector<DataTable>> &subTables,
                                  const Bound *parent, const QString &subName, State &st);
std::shared_ptr<DataSet> buildDataSet(const Bound &b, State &st);
// The records of `base` whose link fields equal `values`, with their own groups.
// The key under which linkIndex files a record: its link fields' values.
QString linkKey(const DataSet &ds, int record, const std::vector<std::pair<int, int>> &fields);
QString linkKey(const std::vector<Value> &values);
// Records of `base` by link key, in their order.
QHash<QString, std::vector<int>> linkIndex(const DataSet &base, const std::vector<std::pair<int, int>> &fields);
// The records of `base` listed in `records` (in that order), with their own groups.
std::shared_ptr<DataSet> subsetDataSet(const DataSet &base, const std::vector<int> &records, State &st);

// Evaluation
Value eval(const Node &n, Env &env);
Value fieldValue(const DataSet &ds, int record, int table, int column);

// Fonts in twips: a point is 20 twips; no hinting, so that measuring and drawing agree
// on every device.
QFont makeFont(const FontSpec &f);

// One placed piece of a section: a whole section, or a slice of one that holds a
// sub-report (the objects above, between or below the sub-report objects).
struct Band {
    const Bound *b = nullptr;
    std::shared_ptr<const DataSet> ds;
    const Section *section = nullptr;
    int record = -1;                 // record of ds
    int mainRecord = -1;             // the main report's record it belongs to
    double x = 0;                    // offset from the content's left edge, twips
    double clipWidth = -1;           // sub-report width, -1 none
    double sliceFrom = 0;            // section coordinates of this slice
    double sliceTo = 1e18;
    bool wholeSection = true;
    double nominal = 0;              // the piece's height in the layout, twips
    double height = 0;               // in the pagination unit (twips or lines)
    double y = 0;                    // placed position (twips from the paper's top, or line)
    bool keepWithNext = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    int headerLevel = -1;            // first piece of a main group header: its level
    SectionType mainType = SectionType::Detail;   // the main report's section it belongs to
    int mainGroup = -1;              // and that section's group level (0-based), if any
    bool repeated = false;
    bool firstDetailOnPage = false;
    std::shared_ptr<QHash<QString, QImage>> pictures;
};

struct Page {
    std::vector<Band> bands;
    PageCtx ctx;
};

// How a band is measured: in twips with font metrics, or in text lines.
struct Metrics {
    bool text = false;
    double lineTwips = 240;          // text mode
    double cpi = 10;                 // text mode
    int linesPerPage = 60;
    // Text mode: the right-aligned columns of the report that stand back from where
    // their objects end, by the cell they end at there (TextColumn::end): how many cells
    // every text of such a column stands back on every line, so that the figures of a
    // column (its lines, its totals) end in one cell under its heading.
    std::map<int, int> standBack;
};

struct Pagination {
    std::vector<Page> pages;
    QSizeF pageTwips;
    Metrics metrics;
};

// A text-like object of a band on the character grid of paginated text: its column,
// the cells its lines may take, whether it is a figure, and the lines it prints: a
// growing text wrapped at its column's width, any other text as it comes, and a
// text of words that the line has no room for whole wrapped in the room it has, so
// that it is never cut short of the figure or the text beside it (EnginePageText.cpp).
struct TextColumn {
    int object = -1;            // its index in the section
    int line = 0;               // its first line in the band, before what is above it grows
    int col = 0, width = 0;     // its column, in characters
    int end = 0;                // where its object ends, before its column stands back
    int lo = 0, hi = 0;         // the cells its lines may take: [lo, hi)
    Align align = Align::Left;
    bool figure = false;        // a date, an amount or a number (isFigure)
    bool ofFigures = false;     // right-aligned where a detail's right-aligned texts end
    bool grows = false;         // its lines beyond its height make the band grow
    QString text;               // the whole text
    QStringList parts;          // its lines
};

// What a text pagination finds while it lays the bands out, for the right-aligned
// columns (by TextColumn::end): how far a figure of a column stood back from its end on
// a line, the most for each; and on the other lines the room each text of such a column
// leaves before it, the least for each: beside a text that stays where it is, or beside a
// text of another such column (which may stand back in turn).
struct StandingBack {
    std::map<int, int> need;
    std::map<int, int> besideText;
    std::map<std::pair<int, int>, int> besideColumn;   // (the column, the column before it)
};
// The columns that stand back on every line (Metrics::standBack, more cells), from the
// left: each by what its figures need where every other line has that room before its
// texts (beside another column, counting what that one stands back); else none.
std::map<int, int> columnsStandingBack(const StandingBack &found);

// The blocks of a text pagination (report::TextBlock): on each page, the bands of one main
// record with the bands kept with them; page headers and footers stand apart. `records`,
// when given, receives each block's main record (-1: a page's own header or footer).
TextBlocks recordBlocks(const Pagination &pg, std::vector<int> *records = nullptr);

class Engine {
public:
    Engine(const Layout &layout, State &st, const std::vector<DataTable> &tables,
           const std::map<QString, std::vector<DataTable>> &subTables,
           const std::vector<std::pair<QString, FormatHook>> &hooks);

    // In text mode the report is laid out again where a right-aligned figure had to
    // stand back from its column's end on a line (Metrics::standBack): then its whole
    // column stands back with it, where every line leaves it the room (StandingBack).
    Pagination paginate(const QSizeF &pageTwips, const Metrics &m);
    void paintPage(QPainter &p, const Pagination &pg, int index);
    // The furthest right edge of the layout's objects, from the content's left edge.
    double layoutWidth() const;
    QStringList pageText(const Pagination &pg, int index);
    // In paginated text (pg a text pagination): the lines of the page headers as they print
    // on a page that goes on with main record `record` (PageContinues true for it), for a
    // sheet that goes on with that record's block; empty when they print nothing there.
    QStringList continuedHeaderText(const Pagination &pg, int record);

    // Text of a text-like object for a band; null optional when suppressed. `kind`, when
    // given, receives the kind of the value the text shows (Text for a text object).
    std::optional<QString> objectText(const ReportObject &o, const Band &band, const PageCtx &page,
                                      Value::Type *kind = nullptr);
    Value objectValue(const ReportObject &o, const Bound &b, const DataSet &ds, int record,
                      const PageCtx &page, bool repeated);

    const Layout &layout;
    State &st;
    std::unique_ptr<Bound> main;
    std::shared_ptr<DataSet> mainData;

private:
    friend class ::raridi::report::FormatEvent;
    struct Flow;
    struct Growth {
        std::vector<double> shift, own;   // per object of the section
        double extra = 0;                 // how much the section grows
    };
    Pagination paginateOnce(const QSizeF &pageTwips, const Metrics &m);
    void startPage(Flow &f);
    void placePageHeader(Flow &f, int mainRecord);
    void newPage(Flow &f, const Band &next);
    std::shared_ptr<const DataSet> subData(const Bound &sub);
    static bool inSlice(const Band &band, const ReportObject &o);
    int linesOf(double twips) const;
    // The band's text-like objects on the character grid of paginated text (TextColumn).
    std::vector<TextColumn> textColumns(const Band &band, const PageCtx &page);
    // Where a right-aligned text whose box ends at `right` (twips from the content's left
    // edge) ends in paginated text: at the right edge of the figures of the column it
    // stands in (a detail's right-aligned text of the report or of a sub-report, less than
    // a character from it at the pitch), so that a total in a box of its own ends in the
    // cell where its column's figures end; else at its own edge (`ofFigures` says which).
    double columnEdge(double right, bool *ofFigures = nullptr);
    std::vector<double> figureEdges_;   // the details' right-aligned edges, sorted
    bool figureEdgesFound_ = false;
    // In paginated text, `columns` are the band's textColumns when the caller has them.
    Growth growth(const Band &band, const PageCtx &page, const std::vector<TextColumn> *columns = nullptr);
    static QString resolveFile(const QString &file, const QString &baseDir);
    void emitReport(const Bound &b, std::shared_ptr<const DataSet> ds, int mainRecord, double x,
                    double clip, Flow &flow);
    void emitSection(const Bound &b, std::shared_ptr<const DataSet> ds, const Section &s, int record,
                     int mainRecord, double x, double clip, Flow &flow, int headerLevel, bool repeated);
    bool runHooks(const Bound &b, const DataSet &ds, const Section &s, int record, bool repeated,
                  const PageCtx &page, std::shared_ptr<QHash<QString, QImage>> &pictures);
    double measure(const Band &band, const PageCtx &page);
    void paintBand(QPainter &p, const Band &band, const PageCtx &page, double left);
    // What a band worked out for a text object before drawing it (PreparedText below).
    struct PreparedText;
    // `given` holds the object's text (and its plan) when the band worked it out already.
    void paintObject(QPainter &p, const ReportObject &o, const QRectF &r, const Band &band,
                     const PageCtx &page, const PreparedText *given = nullptr);
    QImage pictureFor(const ReportObject &o, const Band &band, const PageCtx &page);
    // Lists a text that is not shown whole, when clipped texts are watched.
    void noteClipped(const ReportObject &o, const Band &band, const PageCtx &page, const QString &text, bool textMode,
                     bool figure = false);

    // What the layout's objects share, made once per report, not per object per record:
    // the fonts with their metrics, the pictures of files (decoded), the drawings of
    // SVG files (parsed), and pictures that come as bytes, decoded once per content.
    struct FontEntry {
        FontSpec spec;
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        double widest = 0; // the widest Latin-1 character's advance
    };
    const FontEntry &fontOf(const FontSpec &f);
    // The font in a smaller size, in steps of a tenth of a point (made once each).
    const FontEntry &shrunkFont(const FontSpec &f, int tenths);
    // How a text-like object's text is drawn in its box.
    struct TextPlan {
        const FontEntry *font = nullptr;
        int flags = 0;
        QRectF inner;        // the box less its border
        bool fits = false;   // drawn as it is; else clipped to the box sideways
    };
    TextPlan planText(const ReportObject &o, const Layout &l, const QRectF &r, const QString &text);
    // Whether everything the band's objects draw stays inside a sub-report's width
    // (then the band needs no clip of its own); the texts are kept for drawing.
    bool staysInside(const QPainter &p, const Band &band, const std::vector<QRectF> &rects, const std::vector<bool> &drawn,
                     std::vector<PreparedText> &texts, const PageCtx &page);
    // While clipped texts are watched: lists a band's figure (a date, an amount, a
    // number: isFigure, as paginated text decides it) that comes within a blank of
    // another figure on its line, as though it were clipped: on the page the two would
    // read as one figure. Of the two, the one that leaves less of its own box free is
    // listed. A text of words beside a figure is no figure, digits in it or not.
    void noteTouchingFigures(const Band &band, const std::vector<QRectF> &rects, const std::vector<bool> &drawn,
                             const std::vector<PreparedText> &texts, const PageCtx &page);
    // The box that a wrapped text takes in a width (laid out once per text and width:
    // measuring, placing and drawing a band ask for it again).
    QRectF wrappedBounds(const FontEntry &font, double width, int flags, const QString &text);
    // A text drawn in a box as QPainter::drawText lays it out, places and draws it, from
    // a layout shaped once per font, box, flags and text. Texts that may take more than
    // one line, or that Qt would clip, decorate or treat specially, go to drawText.
    // `known`: the text's kept line when the caller has it.
    struct LaidLine;
    void drawBoxedText(QPainter &p, const FontEntry &font, const QRectF &box, int flags, const QString &text,
                       std::shared_ptr<const LaidLine> known = nullptr);
    // A single line's width in a font (QFontMetricsF::horizontalAdvance), measured once
    // per font and text.
    qreal advanceOf(const FontEntry &font, const QString &text);
    QSvgRenderer *svgOf(const QString &path);
    QImage imageOfBytes(const QByteArray &bytes);

    const std::vector<std::pair<QString, FormatHook>> &hooks_;
    Metrics m_;
    // While a text pagination lays the bands out: what its lines ask of the right-aligned
    // columns (StandingBack).
    StandingBack *standingBack_ = nullptr;
    QHash<QString, QImage> fileImages_;
    std::unordered_map<const FontSpec *, FontEntry> fonts_;
    std::map<std::pair<const FontSpec *, int>, FontEntry> shrunk_;
    std::unordered_map<QString, std::unique_ptr<QSvgRenderer>> svgs_;
    QHash<QByteArray, QImage> byteImages_;
    struct WrapKey {
        const FontEntry *font;
        double width;
        int flags;
        QString text;
        bool operator==(const WrapKey &) const = default;
    };
    // The key hashes are not noexcept: the maps then keep each entry's hash instead of
    // hashing its text again at every probe.
    struct WrapKeyHash {
        size_t operator()(const WrapKey &k) const
        {
            return qHashMulti(0, k.font, k.width, k.flags, k.text);
        }
    };
    std::unordered_map<WrapKey, QRectF, WrapKeyHash> wrapped_;
    struct AdvanceKey {
        const FontEntry *font;
        QString text;
        bool operator==(const AdvanceKey &) const = default;
    };
    struct AdvanceKeyHash {
        size_t operator()(const AdvanceKey &k) const { return qHashMulti(0, k.font, k.text); }
    };
    std::unordered_map<AdvanceKey, qreal, AdvanceKeyHash> advances_;
    struct LineKey {
        const FontEntry *font;
        int dpi;
        double width;
        double height;
        int flags;
        QString text;
        bool operator==(const LineKey &) const = default;
    };
    struct LineKeyHash {
        size_t operator()(const LineKey &k) const
        {
            return qHashMulti(0, k.font, k.dpi, k.width, k.height, k.flags, k.text);
        }
    };
    // A run of a laid line's glyphs in one font, copied out of its QGlyphRun once.
    struct LaidRun {
        QRawFont font;
        std::vector<quint32> glyphs;
        std::vector<QPointF> at;                // from the line's start
    };
    struct LaidLine {
        bool kept = false;                      // false: drawn by drawText
        std::unique_ptr<QTextLayout> layout;   // decorated lines: their layout
        std::vector<LaidRun> runs;              // its glyphs
        // Underlined, overlined or struck out: the kept layout draws the line itself
        // (Qt adds the decoration), not its glyphs.
        bool decorated = false;
        qreal advance = 0;
        qreal inkLeft = 0, inkRight = 0;        // the glyphs' extent from the line's start
    };
    // The laid lines of a band drawn so far and not yet painted, while they share one
    // font and one ink: painted as one glyph run (a PDF page then holds one text object
    // for them instead of one per text). Painted before anything else is drawn. The
    // arrays keep their room from one run to the next.
    struct PendingGlyphs {
        const QRawFont *font = nullptr;        // a laid run's, alive while its line is kept
        std::shared_ptr<const void> keep;      // the line that holds it
        QColor ink;
        std::vector<quint32> glyphs;
        std::vector<QPointF> at;
    };
    PendingGlyphs pending_;
    struct PreparedText {
        std::optional<QString> text;
        Value::Type kind = Value::Type::Text;   // the kind of the value the text shows
        bool planned = false;                   // plan and line below worked out
        TextPlan plan;
        std::shared_ptr<const LaidLine> line;   // null: not kept yet
    };
    void flushGlyphs(QPainter &p);
    // The kept line of a text (made unless `make` is false: then null when not kept).
    std::shared_ptr<const LaidLine> laidLine(const QPainter &p, const FontEntry &font, const QRectF &box, int flags,
                                             const QString &text, bool make);
    // Two generations: a full one becomes the old one, whose texts still in use move
    // back, so that labels and common values stay while one-off values pass through.
    std::unordered_map<LineKey, std::shared_ptr<const LaidLine>, LineKeyHash> lines_, oldLines_;
    std::shared_ptr<const LaidLine> layLine(const QPainter &p, const LineKey &key, const QRectF &box);
    // The glyphs of a font's digits, capitals, space and the marks that stand in
    // numbers, dates and names (". , / - ' ( ) &"), each laid out once: a line of those
    // alone is put together from them, as QTextLayout would lay it out (checked once
    // per font on every pair of them side by side: kerning is off, and they take no
    // ligature nor contextual form; a font that fails is not used so).
    struct PlainGlyphs {
        bool usable = false;
        QRawFont font;
        qreal height = 0, baseline = 0;     // the line's ascent + descent, its ascent
        struct Glyph {
            quint32 id = 0;
            qreal advance = 0;
            qreal overhang = 0;              // beyond its advance, as the last of a line
            QRectF ink;                      // from the glyph's origin
        };
        std::array<Glyph, 128> glyphs{};
    };
    std::unordered_map<const FontEntry *, std::shared_ptr<const PlainGlyphs>> plainGlyphs_;
    const PlainGlyphs &plainGlyphs(const FontEntry &entry, const QFont &font, Qt::LayoutDirection direction);
    static void measurePlainGlyphs(PlainGlyphs &n, const QFont &font, Qt::LayoutDirection direction);
    // A line of such characters (no space at either end) put together into `line`
    // (true; kept or not, as layLine would decide), or false when layLine lays it out.
    bool plainLine(const QPainter &p, const LineKey &key, const QRectF &box, LaidLine &line);
    // Whether a line `width` wide and `height` (`rounded`) high sits inside its box
    // wherever drawText may place it under the alignment `flags`.
    static bool lineInside(const QPainter &p, int flags, const QRectF &box, qreal width, qreal height, qreal rounded);
    qint64 byteImagesSize_ = 0;
    QSizeF page_;
    std::unordered_map<const Bound *, std::shared_ptr<const DataSet>> subBase_;
    std::unordered_map<const ReportObject *, QHash<QString, std::vector<int>>> linkIndex_;
    SectionType currentMainType_ = SectionType::Detail;
    int currentMainGroup_ = -1;
};

} // namespace raridi::report::detail
