/*
 * Turns a layout and the tables fed to it into pages, then sends those pages to a painter, an
 * image, a PDF, a printer or paginated text. Setters only store their input and mark it changed;
 * the engine is built at the next output and kept until the layout or the input differs. Paper
 * outputs share one cached pagination, tied to a page size in twips, while each text output
 * paginates afresh with character metrics. The engine and the outputs share one state object,
 * which carries the problems met and the list that receives clipped texts.
 */
#include "report/Report.h"

#include "report/Engine.h"
#include "report/EngineParts.h"
#include "report/PaperSizes.h"
#include "report/PdfWriter.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

namespace raridi::report {

using detail::Engine;
using detail::Metrics;
using detail::Pagination;

// Holds the input, the engine built from it and the results of the last outputs. Outputs must
// reach the engine through ensureEngine() or paginated(), since the engine pointer is null before
// the first build and stale after a change.
struct Report::Impl {
    Layout layout;
    std::vector<DataTable> tables;
    std::map<QString, std::vector<DataTable>> subTables;   // lower-case name
    std::vector<std::pair<QString, FormatHook>> hooks;
    QHash<QString, ReportFunction> functions;
    QString reportCode;
    QDateTime printDate;

    // What the current engine and pagination were built from.
    Layout snapshot;
    // Declared before the engine, so it is destroyed after the engine that was built on it.
    std::unique_ptr<detail::State> state;
    std::unique_ptr<Engine> engine;
    std::optional<Pagination> pagination;
    QSizeF paginatedFor;
    // Set by the setters for tables, functions, hooks, report code and print date, none of which
    // ensureEngine() compares. A new setter for such input must set it too, or outputs go on with
    // the old engine.
    bool dirty = true;
    QStringList lastProblems;
    bool watchClips = false;
    // Lives outside the state, so the texts listed so far survive a rebuild of the engine.
    std::vector<ClippedText> clips;
    TextBlocks textBlocks;   // of the text made last

    Engine &ensureEngine()
    {
        // The layout is handed out by mutable reference, so no setter sees it change; comparing it
        // with the snapshot does. Setting pageSetup().paperCode to 9 makes the two differ, and the
        // next output rebuilds.
        if (engine && !dirty && snapshot == layout)
            return *engine;
        // The engine goes before the state it was built on is replaced, and the pagination goes
        // with it because it was made by that engine.
        engine.reset();
        pagination.reset();
        snapshot = layout;
        state = std::make_unique<detail::State>();
        state->functions = functions;
        state->reportCode = reportCode;
        // Without a set date the time is taken once per build, so all pages of one pagination
        // carry the same moment; a later rebuild takes a new one.
        state->printDate = printDate.isValid() ? printDate : QDateTime::currentDateTime();
        state->clips = watchClips ? &clips : nullptr;
        for (const QString &p : snapshot.validate())
            state->problem(p);
        engine = std::make_unique<Engine>(snapshot, *state, tables, subTables, hooks);
        dirty = false;
        return *engine;
    }

    const Pagination &paginated(const QSizeF &pageTwips)
    {
        Engine &e = ensureEngine();
        // One pagination is kept, for one size: asking for A4, then A5, then A4 again paginates
        // three times. The reference returned shows new contents after a call with another size,
        // so don't hold it across such calls.
        if (!pagination || paginatedFor != pageTwips) {
            pagination = e.paginate(pageTwips, Metrics());
            paginatedFor = pageTwips;
        }
        return *pagination;
    }

    // The paper for a code: its portrait page size, or nullopt for the printer's own.
    std::optional<QPageSize> portraitPageSize() const
    {
        const PageSetup &ps = layout.page;
        // A user-defined size counts only when both sides are positive; otherwise the code is
        // looked up like any other. Orientation is left out here and applied by pageLayoutFor().
        if (ps.paperCode == PaperUserDefined && ps.userHeight > 0 && ps.userWidth > 0)
            return QPageSize(QSizeF(double(ps.userWidth) / UserUnitsPerInch, double(ps.userHeight) / UserUnitsPerInch),
                             QPageSize::Inch, QStringLiteral("User defined"), QPageSize::ExactMatch);
        if (auto p = pageSizeForCode(ps.paperCode))
            return p;
        return std::nullopt;
    }
};

Report::Report(Layout layout) : d(std::make_unique<Impl>())
{
    d->layout = std::move(layout);
}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Report::~Report() = default;

std::unique_ptr<Report> Report::open(const QString &path, QString *error)
{
    auto l = Layout::load(path, error);
    if (!l)
        return nullptr;
    return std::make_unique<Report>(std::move(*l));
}

Layout &Report::layout()
{
    return d->layout;
}

const Layout &Report::layout() const
{
    return d->layout;
}

int Report::tableCount() const
{
    return int(d->layout.tables.size());
}

void Report::setTables(const QList<DataTable> &tables)
{
    d->tables.assign(tables.begin(), tables.end());
    d->dirty = true;
}

void Report::setTable(int position, const DataTable &table)
{
    if (position < 1)
        return;
    // Feeding a position beyond the list fills the gap with default tables: position 3 on an empty
    // list leaves tables 1 and 2 default-made.
    if (int(d->tables.size()) < position)
        d->tables.resize(size_t(position));
    d->tables[size_t(position - 1)] = table;
    d->dirty = true;
}

QStringList Report::subreportNames() const
{
    return d->layout.subreportObjectNames();
}

void Report::setSubreportTables(const QString &name, const QList<DataTable> &tables)
{
    // The key is lower-cased, so feeding the same name in another case replaces the earlier
    // tables.
    d->subTables[name.toLower()] = std::vector<DataTable>(tables.begin(), tables.end());
    d->dirty = true;
}

void Report::discardData()
{
    d->tables.clear();
    d->subTables.clear();
    d->dirty = true;
}

void Report::setReportCode(const QString &code)
{
    d->reportCode = code;
    d->dirty = true;
}

QString Report::reportCode() const
{
    return d->reportCode;
}

void Report::setPrintDate(const QDateTime &when)
{
    d->printDate = when;
    d->dirty = true;
}

void Report::registerFunction(const QString &name, ReportFunction fn)
{
    // Names are stored trimmed and in lower case; registering one again replaces its function.
    d->functions.insert(name.trimmed().toLower(), std::move(fn));
    d->dirty = true;
}

void Report::addFormatHook(FormatHook hook, const QString &sectionName)
{
    d->hooks.emplace_back(sectionName, std::move(hook));
    d->dirty = true;
}

void Report::clearFormatHooks()
{
    d->hooks.clear();
    d->dirty = true;
}

QSizeF Report::pageSizeTwips() const
{
    return d->layout.page.pageSizeTwips();
}

int Report::pageCount()
{
    return pageCount(pageSizeTwips());
}

int Report::pageCount(const QSizeF &pageTwips)
{
    return int(d->paginated(pageTwips).pages.size());
}

int Report::recordCount()
{
    // Needs the engine but no pagination, so it costs no page layout.
    return d->ensureEngine().mainData->count();
}

void Report::paintPage(QPainter &painter, int index)
{
    paintPage(painter, index, pageSizeTwips());
}

void Report::paintPage(QPainter &painter, int index, const QSizeF &pageTwips)
{
    // paginated() comes first because it also makes sure that the engine used on the next line
    // exists and is current.
    const Pagination &pg = d->paginated(pageTwips);
    d->engine->paintPage(painter, pg, index);
}

void Report::paintPageOnDevice(QPainter &painter, int index)
{
    QPaintDevice *dev = painter.device();
    // Twips become device dots: at 96 dpi the factor is 96 / 1440, so an inch of 1440 twips covers
    // 96 dots. A painter without a device is left unscaled.
    double sx = dev ? dev->logicalDpiX() / double(TwipsPerInch) : 1;
    double sy = dev ? dev->logicalDpiY() / double(TwipsPerInch) : 1;
    painter.save();
    painter.scale(sx, sy);
    paintPage(painter, index);
    painter.restore();
}

static void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QImage Report::pageImage(int index, double dpi)
{
    QSizeF t = pageSizeTwips();
    // Rounds to the nearest pixel and keeps at least one per side: 11906 twips at 96 dpi is 793.7,
    // which gives 794.
    QSize px(qMax(1, int(t.width() * dpi / TwipsPerInch + 0.5)), qMax(1, int(t.height() * dpi / TwipsPerInch + 0.5)));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Gives the image the resolution it is painted at, before the painter opens on it: 96 dpi
    // becomes 3780 dots per metre.
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    QPainter p(&img);
    prepare(p);
    p.scale(dpi / TwipsPerInch, dpi / TwipsPerInch);
    paintPage(p, index);
    // The painter must let go of the image before it is returned.
    p.end();
    return img;
}

static QPageLayout pageLayoutFor(const std::optional<QPageSize> &portrait, const QSizeF &twips, int orientation)
{
    QPageSize size = portrait ? *portrait
                              : QPageSize(QSizeF(twips.width() / TwipsPerInch, twips.height() / TwipsPerInch),
                                          QPageSize::Inch, QString(), QPageSize::ExactMatch);
    // A known paper is given upright and turned here. Without one, the size comes from the twips,
    // which already have the orientation applied, so it stays Portrait: 16838 x 11906 twips is
    // already wide, and turning it again would make it upright.
    QPageLayout::Orientation o = portrait && orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, o, QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
}

bool Report::writePdf(const QString &path, QString *error)
{
    const QSizeF twips = pageSizeTwips();
    const Pagination &pg = d->paginated(twips);
    const std::optional<QPageSize> portrait = d->portraitPageSize();
    const QPageLayout pageLayout = pageLayoutFor(portrait, twips, d->layout.page.orientation);
    // Tested before the device is made, so a size that cannot be used leaves a file already at the
    // path untouched.
    if ((portrait && !portrait->isValid()) || !pageLayout.isValid() || pageLayout.fullRect(QPageLayout::Point).isEmpty()) {
        if (error)
            *error = QStringLiteral("the page size cannot be set for %1").arg(path);
        return false;
    }
    detail::PdfDevice pdf(path, pageLayout.fullRect(QPageLayout::Point).size(), 1200);
    pdf.setCreator(QStringLiteral("raridi"));
    pdf.setTitle(d->layout.title.isEmpty() ? d->reportCode : d->layout.title);
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    prepare(p);
    for (int i = 0; i < int(pg.pages.size()); ++i) {
        if (i > 0)
            pdf.newPage();
        // Each page scales from the unscaled painter; without save and restore the second page
        // would be scaled twice.
        p.save();
        p.scale(pdf.logicalDpiX() / double(TwipsPerInch), pdf.logicalDpiY() / double(TwipsPerInch));
        d->engine->paintPage(p, pg, i);
        p.restore();
    }
    // The painter is ended before the device is asked, so errors that show up while the document
    // is finished are counted too.
    if (!p.end() || !pdf.ok()) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

QSizeF Report::pageSizeOn(QPrinter &printer)
{
    // Full-page mode puts the origin at the paper's corner instead of the printable area's, as the
    // page painting expects.
    printer.setFullPage(true);
    QSizeF twips = pageSizeTwips();
    auto portrait = d->portraitPageSize();
    // A code with no known paper is treated like the default code: the printer keeps its paper and
    // only the orientation is set.
    if (d->layout.page.paperCode == PaperDefault || !portrait) {
        // The printer's own paper.
        printer.setPageOrientation(d->layout.page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QRectF full = printer.pageLayout().fullRect(QPageLayout::Point);
        if (full.width() > 0 && full.height() > 0)
            twips = QSizeF(full.width() * 20, full.height() * 20);
    } else if (!printer.setPageLayout(pageLayoutFor(portrait, twips, d->layout.page.orientation))) {
        // A printer that refuses zero margins still takes the paper and orientation;
        // paginate for the paper it actually holds.
        printer.setPageSize(*portrait);
        printer.setPageOrientation(d->layout.page.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QRectF full = printer.pageLayout().fullRect(QPageLayout::Point);
        if (full.width() > 0 && full.height() > 0)
            twips = QSizeF(full.width() * 20, full.height() * 20);
    }
    return twips;
}

bool Report::print(QPrinter &printer, QString *error)
{
    // Must come before both pagination and begin(): it settles the printer's paper, and the pages
    // are laid out for the size it returns.
    const QSizeF twips = pageSizeOn(printer);
    const Pagination &pg = d->paginated(twips);
    const int n = int(pg.pages.size());
    int from = 1, to = n;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        // A missing end means the last page, and an end past it is brought back: 2 to 9 of a
        // 5-page report prints 2 to 5.
        to = printer.toPage() > 0 ? qMin(n, printer.toPage()) : n;
    }
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = QStringLiteral("the printer cannot be opened");
        return false;
    }
    prepare(p);
    const double sx = printer.logicalDpiX() / double(TwipsPerInch);
    const double sy = printer.logicalDpiY() / double(TwipsPerInch);
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        p.save();
        p.scale(sx, sy);
        // The range counts pages from 1, the engine from 0.
        d->engine->paintPage(p, pg, i - 1);
        p.restore();
    }
    p.end();
    return true;
}

QList<ClippedText> figuresCut(const QList<ClippedText> &cut)
{
    QList<ClippedText> out;
    // Texts clipped on paper are passed over, even figures; only paginated text counts.
    for (const ClippedText &c : cut)
        if (c.textMode && c.figure)
            out << c;
    return out;
}

QList<ClippedText> lostInText(const QList<ClippedText> &cut)
{
    QList<ClippedText> out;
    for (const ClippedText &c : cut)
        if (c.textMode && (c.heading || c.figure))
            out << c;
    return out;
}

QList<QStringList> Report::textPages(const TextExportOptions &options, QList<ClippedText> *cut)
{
    Engine &e = d->ensureEngine();
    // The texts cut go to the caller's list and, when watched, to the report's own.
    std::vector<ClippedText> mine;
    // The engine reports clips through the shared state, so swapping this pointer redirects them
    // without a rebuild. With no list from the caller, they go straight to the watched one, if
    // any.
    std::vector<ClippedText> *watched = d->state->clips;
    if (cut)
        d->state->clips = &mine;
    Metrics m;
    m.text = true;
    m.linesPerPage = options.pageLength();
    m.cpi = options.charsPerInch > 0 ? options.charsPerInch : 10;
    m.lineTwips = options.lineHeightTwips > 0 ? options.lineHeightTwips : 240;
    // Kept local: this layout counts in characters and lines, and must not replace the cached one
    // that painting uses.
    Pagination pg = e.paginate(pageSizeTwips(), m);
    QList<QStringList> pages;
    for (int i = 0; i < int(pg.pages.size()); ++i)
        pages << e.pageText(pg, i);
    std::vector<int> records;
    // Fills records in step with the blocks, so entry i is the record of block i; a negative entry
    // marks a block that gets no heading here.
    d->textBlocks = detail::recordBlocks(pg, &records);
    // What a sheet that goes on with a record's block prints first: the page headers of a
    // page that goes on with that record (worked out once for a record over pages). A block
    // that every sheet holds whole is never cut and needs none.
    int headed = -1;
    QStringList heading;
    for (qsizetype i = 0; i < d->textBlocks.size(); ++i) {
        const int record = records[size_t(i)];
        if (record < 0 || d->textBlocks.at(i).lines <= LinesEverySheetHolds)
            continue;
        // Only the latest record is remembered. Blocks skipped above leave it alone, so a page's
        // own header or footer between two parts of a record does not cause the heading to be
        // worked out again.
        if (record != headed) {
            heading = e.continuedHeaderText(pg, record);
            headed = record;
        }
        d->textBlocks[i].heading = heading;
    }
    if (cut) {
        // The pointer must be put back before returning, because the local list it points to ends
        // with this call. The caller's list is overwritten, while the watched list is added to.
        d->state->clips = watched;
        *cut = QList<ClippedText>(mine.begin(), mine.end());
        if (watched)
            watched->insert(watched->end(), mine.begin(), mine.end());
    }
    return pages;
}

TextBlocks Report::textBlocks() const
{
    return d->textBlocks;
}

QString Report::toText(const TextExportOptions &options, QList<ClippedText> *cut)
{
    return formFeedPages(textPages(options, cut), options.lineEnd);
}

QString formFeedPages(const QList<QStringList> &pages, const QString &lineEnd)
{
    QStringList lines;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            lines << QStringLiteral("\f");
        lines << pages.at(i);
    }
    return formFeedText(lines, lineEnd);
}

QString formFeedText(const QStringList &lines, const QString &lineEnd)
{
    QString out;
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + lineEnd.size();
    out.reserve(size);
    const QLatin1Char feed('\f');
    for (const QString &l : lines) {
        if (l.size() == 1 && l.at(0) == feed) {
            // With CR LF as line end, the lines a, form feed, b become a, form feed, b, CR LF.
            // After another feed there is no line end to take off, so an empty page leaves two
            // feeds in a row.
            if (out.endsWith(lineEnd))
                out.chop(lineEnd.size());
            out += feed;
        } else {
            out += l;
            out += lineEnd;
        }
    }
    return out;
}

double Report::textPitchThatFits(const TextExportOptions &options)
{
    TextExportOptions o = options;
    const double asked = options.charsPerInch > 0 ? options.charsPerInch : 10;
    QList<ClippedText> cut;
    // The asked pitch is tried first, then the larger standard ones in rising order, so the first
    // that fits is the widest print. Asking for 11 tries 11, 12, 15, 17 and 20; asking for 25
    // tries 25 alone.
    std::vector<double> pitches{asked};
    for (double pitch : TextPitches)
        if (pitch > asked)
            pitches.push_back(pitch);
    for (double pitch : pitches) {
        o.charsPerInch = pitch;
        // Each trial is a full text output: it overwrites the cut list, replaces the blocks that
        // textBlocks() returns and adds to the watched clips. Make the wanted text again before
        // using its blocks.
        textPages(o, &cut);
        if (lostInText(cut).isEmpty())
            return pitch;
    }
    return 0;
}

bool Report::exportText(const QString &path, const TextExportOptions &options, QString *error)
{
    return saveText(path, toText(options), error);
}

bool saveText(const QString &path, const QString &text, QString *error)
{
    // Writes to a temporary file that takes the place of the target on commit, so a failure before
    // that leaves an earlier file as it was.
    QSaveFile f(path);
    // What is printed is for the user alone, as his data files are.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    // A failed write is remembered by QSaveFile and makes commit() fail, so the one test below
    // covers both.
    f.write(text.toLocal8Bit());
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

QVariant Report::evaluate(const QString &formulaText, int recordNumber, QString *error)
{
    Engine &e = d->ensureEngine();
    // Works on a copy of the state, so that trying out a formula adds nothing to the report's own
    // problems; clearing the copy leaves only this formula's to be reported.
    detail::State scratch = *d->state;
    scratch.problems.clear();
    scratch.seen.clear();
    auto node = e.main->compile(formulaText, QStringLiteral("formula"), scratch);
    if (!node || !scratch.problems.isEmpty()) {
        if (error)
            *error = scratch.problems.join(QLatin1Char('\n'));
        // Only a formula without a node stops here. One that compiled with problems is still
        // evaluated, and its value is returned along with the error text.
        if (!node)
            return {};
    }
    detail::PageCtx page;
    page.total = 1;
    detail::Env env;
    env.ds = e.mainData.get();
    // Turns the 1-based number into an index, with -1 for no record: of 5 records, 5 becomes 4,
    // while 0 and 6 become -1.
    env.record = recordNumber >= 1 && recordNumber <= e.mainData->count() ? recordNumber - 1 : -1;
    env.page = &page;
    env.st = &scratch;
    Value v = detail::eval(*node, env);
    // The list now holds compile and evaluation problems together, so this replaces the text set
    // earlier. Without problems the caller's string is not touched.
    if (error && !scratch.problems.isEmpty())
        *error = scratch.problems.join(QLatin1Char('\n'));
    if (v.type() == Value::Type::Money)
        return QVariant(v.paise());
    return v.toVariant();
}

void Report::watchClippedTexts(bool on)
{
    d->watchClips = on;
    d->clips.clear();
    // Changes the live state directly, so the engine and its pagination are kept. Before the first
    // build there is no state, and ensureEngine() follows the flag instead.
    if (d->state)
        d->state->clips = on ? &d->clips : nullptr;
}

QList<ClippedText> Report::clippedTexts() const
{
    return QList<ClippedText>(d->clips.begin(), d->clips.end());
}

QStringList Report::problems()
{
    // Builds the engine if needed, so the layout's validation problems are listed even before any
    // output. A rebuild starts a new list, and those met while printing earlier are gone.
    d->ensureEngine();
    return d->state->problems;
}

} // namespace raridi::report
