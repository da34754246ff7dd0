// Pagination and drawing. The records are walked in order and every section to print
// becomes a band (a section that holds sub-reports becomes several: the parts around
// each sub-report and the sub-report's own bands); bands are placed on pages as they
// come, so that formulas measured or hooked during placement see the right page.

#include "report/Engine.h"
#include "report/PaperSizes.h"

#include <QFileInfo>
#include <QDir>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <functional>

namespace raridi::report::detail {

QFont makeFont(const FontSpec &f)
{
    QFont font(f.family);
    font.setPixelSize(qMax(1, int(std::lround(f.size * 20))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

QColor colorOf(const QString &s, const QColor &fallback)
{
    if (s.isEmpty())
        return fallback;
    QColor c = QColor::fromString(s);
    return c.isValid() ? c : fallback;
}

int alignFlags(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Justify: return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

bool isVerticalLine(const ReportObject &o)
{
    return o.kind == ObjectKind::Line && o.width == 0 && o.height > 0;
}

bool isHorizontalLine(const ReportObject &o)
{
    return o.kind == ObjectKind::Line && o.height == 0 && o.width > 0;
}

// Word wrap for text mode; words longer than the width are cut.
QStringList wrapText(const QString &text, int width)
{
    QStringList out;
    if (width <= 0)
        return out;
    for (const QString &para : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &w0 : para.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString w = w0;
            while (w.size() > width) {
                if (!line.isEmpty()) {
                    out << line;
                    line.clear();
                }
                out << w.left(width);
                w = w.mid(width);
            }
            if (line.isEmpty())
                line = w;
            else if (line.size() + 1 + w.size() <= width)
                line += QLatin1Char(' ') + w;
            else {
                out << line;
                line = w;
            }
        }
        out << line;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------
// The flow: bands as they come, placed on pages.

struct Engine::Flow {
    Engine *e = nullptr;
    std::vector<Page> pages;
    PageCtx page;                 // the page being filled
    double y = 0;
    double top = 0, bodyBottom = 0;
    bool pageHasFlow = false;
    bool firstHeaderDone = false;
    bool pendingBreak = false;
    bool direct = false;          // page headers, repeated headers, footers
    std::vector<Band> chain;      // bands kept with the next one
    std::vector<std::pair<const DataSet *, const Section *>> seenDetail;

    void push(Band &&b)
    {
        if (direct) {
            place(std::move(b));
            return;
        }
        if (!firstHeaderDone && b.mainType != SectionType::ReportHeader && chain.empty()) {
            firstHeaderDone = true;
            e->placePageHeader(*this, b.mainRecord);
        }
        chain.push_back(std::move(b));
        if (!chain.back().keepWithNext)
            flushChain();
    }

    void flushChain()
    {
        if (chain.empty())
            return;
        std::vector<Band> c = std::move(chain);
        chain.clear();
        double total = 0;
        for (const Band &b : c)
            total += b.height;
        const Band &first = c.front();
        if (pageHasFlow && (pendingBreak || first.newPageBefore || y + total > bodyBottom + 1e-6))
            e->newPage(*this, first);
        pendingBreak = false;
        for (size_t i = 0; i < c.size(); ++i) {
            Band &b = c[i];
            if (i > 0 && pageHasFlow && (b.newPageBefore || y + b.height > bodyBottom + 1e-6))
                e->newPage(*this, b);
            place(std::move(b));
            pageHasFlow = true;
        }
        if (c.back().newPageAfter)
            pendingBreak = true;
    }

    void place(Band &&b)
    {
        b.y = y;
        y += b.height;
        if (b.section->type == SectionType::Detail) {
            auto key = std::make_pair(b.ds.get(), b.section);
            b.firstDetailOnPage = std::find(seenDetail.begin(), seenDetail.end(), key) == seenDetail.end();
            if (b.firstDetailOnPage)
                seenDetail.push_back(key);
            // A record counts on the page that holds its first piece.
            if (b.ds->isMain && b.sliceFrom == 0) {
                if (page.first < 0 || b.record < page.first)
                    page.first = b.record;
                page.last = qMax(page.last, b.record);
            }
        }
        pages.back().bands.push_back(std::move(b));
    }
};

void Engine::startPage(Flow &f)
{
    if (!f.pages.empty())
        f.pages.back().ctx = f.page;
    f.pages.emplace_back();
    f.page = PageCtx();
    f.page.number = int(f.pages.size());
    f.y = f.top;
    f.pageHasFlow = false;
    f.seenDetail.clear();
}

void Engine::placePageHeader(Flow &f, int mainRecord)
{
    bool was = f.direct;
    f.direct = true;
    int rec = mainRecord >= 0 ? mainRecord : mainData->lastRecord();
    for (const Section &s : layout.sections)
        if (s.type == SectionType::PageHeader)
            emitSection(*main, mainData, s, rec, rec, 0, -1, f, -1, false);
    f.direct = was;
}

void Engine::newPage(Flow &f, const Band &next)
{
    startPage(f);
    placePageHeader(f, next.mainRecord);
    // Group headers marked to repeat, for the groups that go on across the break.
    if (next.mainRecord < 0 || mainData->count() == 0)
        return;
    int ongoing = -1;   // highest level still going on
    const int G = int(layout.groups.size());
    switch (next.mainType) {
    case SectionType::Detail:
        ongoing = G - 1;
        break;
    case SectionType::GroupHeader:
        ongoing = next.mainGroup - 1;   // the header itself starts (or goes on) here
        break;
    case SectionType::GroupFooter:
        ongoing = next.mainGroup;
        break;
    default:
        return;
    }
    bool was = f.direct;
    f.direct = true;
    for (int g = 0; g <= ongoing && g < G; ++g) {
        if (!layout.groups.at(g).repeatHeader)
            continue;
        for (const Section &s : layout.sections)
            if (s.type == SectionType::GroupHeader && s.group == g + 1)
                emitSection(*main, mainData, s, next.mainRecord, next.mainRecord, 0, -1, f, -1, true);
    }
    f.direct = was;
}

// ---------------------------------------------------------------------------------

Engine::Engine(const Layout &l, State &state, const std::vector<DataTable> &tables,
               const std::map<QString, std::vector<DataTable>> &subTables,
               const std::vector<std::pair<QString, FormatHook>> &hooks)
    : layout(l), st(state), hooks_(hooks)
{
    st.title = l.title;
    main = bindLayout(l, tables, subTables, nullptr, QString(), st);
    mainData = buildDataSet(*main, st);
    mainData->isMain = true;
}

std::shared_ptr<const DataSet> Engine::subData(const Bound &sub)
{
    auto it = subBase_.find(&sub);
    if (it != subBase_.end())
        return it->second;
    auto ds = buildDataSet(sub, st);
    subBase_[&sub] = ds;
    return ds;
}

void Engine::emitReport(const Bound &b, std::shared_ptr<const DataSet> ds, int mainRecord, double x,
                        double clip, Flow &flow)
{
    const Layout &L = *b.layout;
    const bool isMain = ds->isMain;
    const int count = ds->count();
    const int G = int(ds->groupInst.size());
    auto mainRec = [&](int r) { return isMain ? r : mainRecord; };
    for (const Section &s : L.sections)
        if (s.type == SectionType::ReportHeader)
            emitSection(b, ds, s, ds->firstRecord(), mainRec(ds->firstRecord()), x, clip, flow, -1, false);
    auto changedAt = [&](int r, int prev) {
        for (int g = 0; g < G; ++g)
            if (ds->groupInst[size_t(g)][size_t(r)] != ds->groupInst[size_t(g)][size_t(prev)])
                return g;
        return G;
    };
    for (int r = 0; r < count; ++r) {
        const int changed = r == 0 ? 0 : changedAt(r, r - 1);
        for (int g = changed; g < G; ++g) {
            bool first = true;
            for (const Section &s : L.sections)
                if (s.type == SectionType::GroupHeader && s.group == g + 1) {
                    emitSection(b, ds, s, r, mainRec(r), x, clip, flow, first ? g : -1, false);
                    first = false;
                }
        }
        for (const Section &s : L.sections)
            if (s.type == SectionType::Detail)
                emitSection(b, ds, s, r, mainRec(r), x, clip, flow, -1, false);
        const int next = r == count - 1 ? 0 : changedAt(r + 1, r);
        for (int g = G - 1; g >= next; --g)
            for (const Section &s : L.sections)
                if (s.type == SectionType::GroupFooter && s.group == g + 1)
                    emitSection(b, ds, s, r, mainRec(r), x, clip, flow, -1, false);
    }
    for (const Section &s : L.sections)
        if (s.type == SectionType::ReportFooter)
            emitSection(b, ds, s, ds->lastRecord(), mainRec(ds->lastRecord()), x, clip, flow, -1, false);
}

bool Engine::runHooks(const Bound &b, const DataSet &ds, const Section &s, int record, bool repeated,
                      const PageCtx &page, std::shared_ptr<QHash<QString, QImage>> &pictures)
{
    if (hooks_.empty())
        return true;
    FormatEvent e;
    e.engine_ = this;
    e.bound_ = &b;
    e.ds_ = &ds;
    e.section_ = &s;
    e.page_ = &page;
    e.record_ = record;
    e.repeated_ = repeated;
    QHash<QString, QImage> pics;
    e.pictures_ = &pics;
    // A hook named "GH1a" serves the main report's section; "FeeHeads/Da" a
    // sub-report's; an unnamed hook every section.
    const QString qualified = b.subName.isEmpty() ? s.name : b.subName + QLatin1Char('/') + s.name;
    for (const auto &h : hooks_)
        if (h.first.isEmpty() || h.first.compare(qualified, b.subName.isEmpty() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            h.second(e);
    if (!pics.isEmpty())
        pictures = std::make_shared<QHash<QString, QImage>>(std::move(pics));
    return !e.suppressed_;
}

void Engine::emitSection(const Bound &b, std::shared_ptr<const DataSet> ds, const Section &s, int record,
                         int mainRecord, double x, double clip, Flow &flow, int headerLevel, bool repeated)
{
    if (s.suppress)
        return;
    Env env;
    env.ds = ds.get();
    env.record = record;
    env.page = &flow.page;
    env.repeated = repeated;
    env.st = &st;
    if (NodePtr c = b.sectionSuppress.value(&s); c && eval(*c, env).toBool())
        return;
    std::shared_ptr<QHash<QString, QImage>> pictures;
    if (!runHooks(b, *ds, s, record, repeated, flow.page, pictures))
        return;

    Band base;
    base.b = &b;
    base.ds = ds;
    base.section = &s;
    base.record = record;
    base.mainRecord = mainRecord;
    base.x = x;
    base.clipWidth = clip;
    base.pictures = pictures;
    base.repeated = repeated;
    if (ds->isMain) {
        base.mainType = s.type;
        base.mainGroup = s.group - 1;
    } else {
        base.mainType = currentMainType_;
        base.mainGroup = currentMainGroup_;
    }
    const bool keep = s.type == SectionType::GroupHeader;

    std::vector<const ReportObject *> subs;
    if (s.type != SectionType::PageHeader && s.type != SectionType::PageFooter) {
        for (const ReportObject &o : s.objects) {
            if (o.kind != ObjectKind::Subreport || o.suppress)
                continue;
            if (NodePtr c = b.objectSuppress.value(&o); c && eval(*c, env).toBool())
                continue;
            subs.push_back(&o);
        }
    }
    std::stable_sort(subs.begin(), subs.end(), [](auto *a, auto *c) { return a->y < c->y; });

    if (subs.empty()) {
        Band band = base;
        band.nominal = s.height;
        band.keepWithNext = keep;
        band.headerLevel = headerLevel;
        band.newPageBefore = s.newPageBefore;
        band.newPageAfter = s.newPageAfter;
        band.height = measure(band, flow.page);
        flow.push(std::move(band));
        return;
    }

    // Sub-report bands carry the main section they sit in, for repeated headers.
    const SectionType savedType = currentMainType_;
    const int savedGroup = currentMainGroup_;
    currentMainType_ = base.mainType;
    currentMainGroup_ = base.mainGroup;
    double from = 0;
    for (size_t k = 0; k < subs.size(); ++k) {
        const ReportObject &so = *subs[k];
        Band head = base;
        head.wholeSection = false;
        head.sliceFrom = from;
        head.sliceTo = so.y + so.height;
        head.nominal = qMax(0.0, so.y - from);
        head.keepWithNext = true;
        head.headerLevel = k == 0 ? headerLevel : -1;
        head.newPageBefore = k == 0 && s.newPageBefore;
        head.height = measure(head, flow.page);
        flow.push(std::move(head));

        auto it = b.subs.find(so.subreport.toLower());
        if (it != b.subs.end()) {
            const Bound &sub = *it->second;
            std::shared_ptr<const DataSet> sds = subData(sub);
            const auto fields = b.linkFields.value(&so);
            const auto values = b.linkValues.value(&so);
            if (!fields.empty()) {
                // A link to a field the sub-report lacks matches nothing.
                bool usable = true;
                for (const auto &f : fields)
                    usable = usable && f.first >= 0;
                auto idx = linkIndex_.find(&so);
                if (idx == linkIndex_.end())
                    idx = linkIndex_.emplace(&so, usable ? linkIndex(*sds, fields) : QHash<QString, std::vector<int>>()).first;
                std::vector<Value> v;
                for (const NodePtr &n : values)
                    v.push_back(n ? eval(*n, env) : Value());
                static const std::vector<int> none;
                auto hit = idx->second.constFind(linkKey(v));
                sds = subsetDataSet(*sds, hit != idx->second.constEnd() ? *hit : none, st);
            }
            emitReport(sub, sds, mainRecord, x + so.x, so.width, flow);
        }
        from = so.y + so.height;
    }
    Band tail = base;
    tail.wholeSection = false;
    tail.sliceFrom = from;
    tail.nominal = qMax(0.0, double(s.height) - from);
    tail.keepWithNext = keep;
    tail.newPageAfter = s.newPageAfter;
    tail.height = measure(tail, flow.page);
    flow.push(std::move(tail));
    currentMainType_ = savedType;
    currentMainGroup_ = savedGroup;
}

// ---------------------------------------------------------------------------------
// Object values and measuring

Value Engine::objectValue(const ReportObject &o, const Bound &b, const DataSet &ds, int record,
                          const PageCtx &page, bool repeated)
{
    if (o.kind == ObjectKind::Text)
        return Value::text(o.text);
    NodePtr n = b.objectExpr.value(&o);
    if (!n)
        return {};
    Env env;
    env.ds = &ds;
    env.record = record;
    env.page = &page;
    env.repeated = repeated;
    env.st = &st;
    return eval(*n, env);
}

std::optional<QString> Engine::objectText(const ReportObject &o, const Band &band, const PageCtx &page)
{
    if (!o.isTextLike() || o.suppress)
        return std::nullopt;
    Env env;
    env.ds = band.ds.get();
    env.record = band.record;
    env.page = &page;
    env.repeated = band.repeated;
    env.st = &st;
    if (NodePtr c = band.b->objectSuppress.value(&o); c && eval(*c, env).toBool())
        return std::nullopt;
    if (o.kind == ObjectKind::Text)
        return o.text;
    Value v = objectValue(o, *band.b, *band.ds, band.record, page, band.repeated);
    if (o.suppressZero && v.isNumeric() && v.toDouble() == 0)
        return QString();
    QString t = formatValue(v, o.format);
    if (o.suppressDuplicates && band.section->type == SectionType::Detail && !band.firstDetailOnPage
        && band.record > 0) {
        Value prev = objectValue(o, *band.b, *band.ds, band.record - 1, page, band.repeated);
        if (formatValue(prev, o.format) == t)
            return QString();
    }
    return t;
}

bool Engine::inSlice(const Band &band, const ReportObject &o)
{
    if (o.kind == ObjectKind::Subreport)
        return band.wholeSection;
    if (band.wholeSection)
        return true;
    return o.y >= band.sliceFrom && o.y < band.sliceTo;
}

int Engine::linesOf(double twips) const
{
    if (twips <= 0)
        return 0;
    return qMax(1, int(std::lround(twips / m_.lineTwips)));
}

Engine::Growth Engine::growth(const Band &band, const PageCtx &page)
{
    const auto &objs = band.section->objects;
    Growth g;
    g.shift.assign(size_t(objs.size()), 0);
    g.own.assign(size_t(objs.size()), 0);
    if (!band.wholeSection)
        return g;
    bool any = false;
    for (int i = 0; i < objs.size(); ++i) {
        const ReportObject &o = objs.at(i);
        if (!o.canGrow || !o.isTextLike())
            continue;
        auto text = objectText(o, band, page);
        if (!text || text->isEmpty())
            continue;
        double own = 0;
        if (m_.text) {
            int w = int(std::lround(o.width * m_.cpi / TwipsPerInch));
            own = qMax(0, int(wrapText(*text, w).size()) - qMax(1, linesOf(o.height)));
        } else {
            const FontEntry &fe = fontOf(o.font ? *o.font : band.b->layout->font);
            QRectF r = wrappedBounds(fe, o.width, alignFlags(o.align) | Qt::TextWordWrap, *text);
            own = qMax(0.0, r.height() - o.height);
        }
        if (own > 0) {
            g.own[size_t(i)] = own;
            any = true;
        }
    }
    if (!any)
        return g;
    // Objects wholly below a grown object move down with it (in order from the top).
    std::vector<int> order(size_t(objs.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return objs.at(a).y < objs.at(b).y; });
    for (int j : order) {
        const ReportObject &oj = objs.at(j);
        double s = 0;
        for (int i : order) {
            const ReportObject &oi = objs.at(i);
            if (i == j || g.own[size_t(i)] <= 0)
                continue;
            if (oi.y + oi.height <= oj.y)
                s = qMax(s, g.shift[size_t(i)] + g.own[size_t(i)]);
        }
        g.shift[size_t(j)] = s;
    }
    for (size_t i = 0; i < g.own.size(); ++i)
        g.extra = qMax(g.extra, g.shift[i] + g.own[i]);
    return g;
}

double Engine::measure(const Band &band, const PageCtx &page)
{
    double base = m_.text ? linesOf(band.nominal) : band.nominal;
    if (!band.wholeSection)
        return base;
    Growth g = growth(band, page);
    if (m_.text) {
        // A text object placed on the band's last line or below still needs its line.
        int need = int(base);
        const auto &objs = band.section->objects;
        for (int i = 0; i < objs.size(); ++i) {
            const ReportObject &o = objs.at(i);
            if (!o.isTextLike() || o.suppress)
                continue;
            int line = int(std::lround(o.y / m_.lineTwips)) + int(g.shift[size_t(i)]);
            need = qMax(need, line + 1 + int(g.own[size_t(i)]));
        }
        if (band.nominal <= 0)
            return 0;
        return qMax(double(need), base + g.extra);
    }
    return base + g.extra;
}

// ---------------------------------------------------------------------------------
// Pagination

Pagination Engine::paginate(const QSizeF &pageTwips, const Metrics &m)
{
    m_ = m;
    page_ = pageTwips;
    subBase_.clear();
    linkIndex_.clear();
    Flow f;
    f.e = this;
    const PageSetup &ps = layout.page;
    double pfHeight = 0;
    for (const Section &s : layout.sections)
        if (s.type == SectionType::PageFooter && !s.suppress)
            pfHeight += m_.text ? linesOf(s.height) : s.height;
    if (m_.text) {
        f.top = 0;
        f.bodyBottom = m_.linesPerPage - pfHeight;
    } else {
        f.top = ps.topMargin;
        f.bodyBottom = pageTwips.height() - ps.bottomMargin - pfHeight;
    }
    startPage(f);
    emitReport(*main, mainData, -1, 0, -1, f);
    f.flushChain();
    if (!f.firstHeaderDone) {
        f.firstHeaderDone = true;
        placePageHeader(f, mainData->lastRecord());
    }
    f.pages.back().ctx = f.page;

    Pagination pg;
    pg.pageTwips = pageTwips;
    pg.metrics = m_;
    const int total = int(f.pages.size());
    int lastRecord = -1;
    for (int i = 0; i < total; ++i) {
        Page &p = f.pages[size_t(i)];
        p.ctx.number = i + 1;
        p.ctx.total = total;
        for (const Band &b : p.bands)
            lastRecord = qMax(lastRecord, b.mainRecord);
        // The page footer: at the bottom of the page, for the last record on it.
        Flow ff;
        ff.e = this;
        ff.direct = true;
        ff.page = p.ctx;
        ff.pages.emplace_back();
        ff.y = m_.text ? m_.linesPerPage - pfHeight : pageTwips.height() - ps.bottomMargin - pfHeight;
        const int rec = lastRecord >= 0 ? lastRecord : mainData->firstRecord();
        for (const Section &s : layout.sections)
            if (s.type == SectionType::PageFooter)
                emitSection(*main, mainData, s, rec, rec, 0, -1, ff, -1, false);
        for (Band &b : ff.pages.front().bands)
            p.bands.push_back(std::move(b));
    }
    pg.pages = std::move(f.pages);
    return pg;
}

// ---------------------------------------------------------------------------------
// Drawing

QImage Engine::pictureFor(const ReportObject &o, const Band &band, const PageCtx &page)
{
    if (band.pictures) {
        auto it = band.pictures->constFind(o.name);
        if (it != band.pictures->constEnd())
            return *it;
    }
    if (!o.expression.isEmpty()) {
        Value v = objectValue(o, *band.b, *band.ds, band.record, page, band.repeated);
        if (v.type() == Value::Type::Bytes)
            return imageOfBytes(v.toBytes());
        if (v.type() == Value::Type::Text && !v.toText().isEmpty()) {
            QString path = resolveFile(v.toText(), band.b->layout->baseDir);
            if (!fileImages_.contains(path))
                fileImages_.insert(path, QImage(path));
            return fileImages_.value(path);
        }
        return {};
    }
    if (o.file.isEmpty())
        return {};
    QString path = resolveFile(o.file, band.b->layout->baseDir);
    if (!fileImages_.contains(path))
        fileImages_.insert(path, QImage(path));
    return fileImages_.value(path);
}

const Engine::FontEntry &Engine::fontOf(const FontSpec &f)
{
    // The layout's font specs stay where they are for the engine's life: found by their
    // place first, then by what they hold.
    auto it = fonts_.find(&f);
    if (it != fonts_.end() && it->second.spec == f)
        return it->second;
    FontEntry e;
    e.spec = f;
    e.font = makeFont(f);
    e.metrics = std::make_unique<QFontMetricsF>(e.font);
    // Kerning is off (makeFont): a Latin-1 text is never wider than its length times
    // the widest Latin-1 character of the font.
    for (char16_t c = 0x20; c < 0x100; ++c)
        if (c < 0x7f || c >= 0xa0)
            e.widest = std::max(e.widest, e.metrics->horizontalAdvance(QChar(c)));
    return fonts_.insert_or_assign(&f, std::move(e)).first->second;
}

const Engine::FontEntry &Engine::shrunkFont(const FontSpec &f, int tenths)
{
    FontSpec spec = f;
    spec.size = tenths / 10.0;
    auto it = shrunk_.find({&f, tenths});
    if (it != shrunk_.end() && it->second.spec == spec)
        return it->second;
    FontEntry e;
    e.spec = spec;
    e.font = makeFont(spec);
    e.metrics = std::make_unique<QFontMetricsF>(e.font);
    for (char16_t c = 0x20; c < 0x100; ++c)
        if (c < 0x7f || c >= 0xa0)
            e.widest = std::max(e.widest, e.metrics->horizontalAdvance(QChar(c)));
    return shrunk_.insert_or_assign({&f, tenths}, std::move(e)).first->second;
}

QRectF Engine::wrappedBounds(const FontEntry &font, double width, int flags, const QString &text)
{
    WrapKey key{&font, width, flags, text};
    if (auto it = wrapped_.find(key); it != wrapped_.end())
        return it->second;
    if (wrapped_.size() > 100000)
        wrapped_.clear();
    const QRectF r = font.metrics->boundingRect(QRectF(0, 0, width, 1e7), flags, text);
    wrapped_.emplace(std::move(key), r);
    return r;
}

qreal Engine::advanceOf(const FontEntry &font, const QString &text)
{
    AdvanceKey key{&font, text};
    if (auto it = advances_.find(key); it != advances_.end())
        return it->second;
    if (advances_.size() > 100000)
        advances_.clear();
    const qreal w = font.metrics->horizontalAdvance(text);
    advances_.emplace(std::move(key), w);
    return w;
}

std::shared_ptr<const Engine::LaidLine> Engine::layLine(const QPainter &p, const LineKey &key, const QRectF &box)
{
    // What QPainter::drawText does for a text in a box, up to its first line: the text
    // laid out left-aligned in the painter's direction, in the box's width when wrapped
    // (else in a width that never breaks), a further line laid out while the lines so
    // far are lower than the box. Only a text whose first line is its only one, and
    // whose bounds sit inside the box, is kept laid out; a text that reads from the
    // right, one near an edge of its box and one that wraps are left to drawText.
    auto line = std::make_shared<LaidLine>();
    const QString &text = key.text;
    const int flags = key.flags;
    const bool special = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar(0x9c)
            || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
    });
    const QFont font = p.font();
    const Qt::LayoutDirection direction = p.layoutDirection();
    if (text.isEmpty() || special || direction == Qt::RightToLeft || text.isRightToLeft() || (flags & Qt::AlignJustify)
        || (flags & (Qt::AlignBottom | Qt::AlignVCenter)) || font.underline() || font.overline() || font.strikeOut()
        || (flags & (Qt::TextDontClip | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::TextShowMnemonic
                     | Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft)))
        return line;
    const bool wrap = flags & Qt::TextWordWrap;
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine first = layout->createLine();
    if (!first.isValid()) {
        layout->endLayout();
        return line;
    }
    first.setLineWidth(wrap ? qMax<qreal>(0, box.width()) : qreal(0x01000000));
    first.setPosition(QPointF(0, 0));
    const qreal height = first.ascent() + first.descent();   // a line's height without rounding
    const qreal rounded = std::ceil(height);
    const qreal width = first.naturalTextWidth();
    // Whether drawText goes on to a second line must not hang on rounding.
    const bool stops = height >= box.height();
    if (stops != (rounded >= box.height())) {
        layout->endLayout();
        return line;
    }
    const bool more = !stops && layout->createLine().isValid();
    layout->endLayout();
    if (more || layout->lineCount() != 1)
        return line;
    // drawText clips a text whose bounds leave the box: such a text is not kept.
    const double scale = p.transform().m11();
    auto inside = [&](qreal xoff, qreal h) { return box.contains(QRectF(box.x() + xoff, box.y(), width, h)); };
    std::vector<qreal> offsets;
    if (flags & Qt::AlignRight)
        offsets = {box.width() - width};
    else if (flags & Qt::AlignHCenter)
        offsets = {(box.width() - width) / 2, scale != 0 ? qRound((box.width() - width) / 2 * scale) / scale : 0.0};
    else
        offsets = {0};
    for (qreal xoff : offsets)
        if (!inside(xoff, height) || !inside(xoff, rounded))
            return line;
    line->advance = layout->lineAt(0).horizontalAdvance();
    bool anyGlyph = false;
    for (const QGlyphRun &run : layout->lineAt(0).glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
            const QRectF ink = raw.boundingRect(glyphs.at(i)).translated(at.at(i));
            if (ink.isEmpty())
                continue;
            line->inkLeft = anyGlyph ? std::min(line->inkLeft, ink.left()) : ink.left();
            line->inkRight = anyGlyph ? std::max(line->inkRight, ink.right()) : ink.right();
            anyGlyph = true;
        }
    }
    line->layout = std::move(layout);
    return line;
}

std::shared_ptr<const Engine::LaidLine> Engine::laidLine(const QPainter &p, const FontEntry &font, const QRectF &box,
                                                        int flags, const QString &text, bool make)
{
    const QPaintDevice *device = p.device();
    LineKey key{&font, device ? device->logicalDpiY() : 0, box.width(), box.height(), flags, text};
    if (auto it = lines_.find(key); it != lines_.end())
        return it->second;
    std::shared_ptr<const LaidLine> line;
    if (auto old = oldLines_.find(key); old != oldLines_.end())
        line = old->second;
    else if (make)
        line = layLine(p, key, box);
    else
        return nullptr;
    if (lines_.size() >= 4096) {
        oldLines_ = std::move(lines_);
        lines_.clear();
    }
    lines_.emplace(std::move(key), line);
    return line;
}

static qreal lineOffset(int flags, const QRectF &box, qreal advance)
{
    if (flags & Qt::AlignRight)
        return box.width() - advance;
    if (flags & Qt::AlignHCenter)
        return (box.width() - advance) / 2;
    return 0;
}

void Engine::drawBoxedText(QPainter &p, const FontEntry &font, const QRectF &box, int flags, const QString &text)
{
    const auto line = laidLine(p, font, box, flags, text, true);
    if (!line->layout) {
        p.drawText(box, flags, text);
        return;
    }
    line->layout->lineAt(0).draw(&p, QPointF(box.x() + lineOffset(flags, box, line->advance), box.y()));
}

QSvgRenderer *Engine::svgOf(const QString &path)
{
    auto &r = svgs_[path];
    if (!r)
        r = std::make_unique<QSvgRenderer>(path);
    return r.get();
}

QImage Engine::imageOfBytes(const QByteArray &bytes)
{
    // A picture that every record carries alike (a school's crest stored with each row)
    // is decoded once; different pictures (a photo per student) are kept up to a bound.
    auto it = byteImages_.constFind(bytes);
    if (it != byteImages_.constEnd())
        return *it;
    QImage img;
    img.loadFromData(bytes);
    constexpr qint64 kKeepBytes = 32 * 1024 * 1024;
    if (byteImagesSize_ + img.sizeInBytes() > kKeepBytes) {
        byteImages_.clear();
        byteImagesSize_ = 0;
    }
    byteImagesSize_ += img.sizeInBytes();
    byteImages_.insert(bytes, img);
    return img;
}

QString Engine::resolveFile(const QString &file, const QString &baseDir)
{
    if (file.startsWith(QLatin1String(":/")) || QFileInfo(file).isAbsolute() || baseDir.isEmpty())
        return file;
    QDir dir(baseDir);
    QString direct = dir.filePath(file);
    if (QFileInfo::exists(direct))
        return direct;
    // Layout folders come from systems whose file names ignore case.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(file, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return direct;
}

Engine::TextPlan Engine::planText(const ReportObject &o, const Layout &L, const QRectF &r, const QString &text)
{
    TextPlan plan;
    const FontEntry &fe = fontOf(o.font ? *o.font : L.font);
    plan.font = &fe;
    plan.flags = alignFlags(o.align) | Qt::AlignTop;
    const bool wrap = o.canGrow || o.align == Align::Justify || text.contains(QLatin1Char('\n'));
    plan.flags |= wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    plan.inner = o.border > 0 ? r.adjusted(o.border + 20, 0, -(o.border + 20), 0) : r;
    // A single line that fits its box is drawn as it is. Anything else is clipped
    // sideways, so that a long value does not run into the next column (a clip is a
    // state of its own in the page's content: most texts need none).
    auto latin1 = [](const QString &t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x100; });
    };
    // The font's widest Latin-1 character bounds a Latin-1 text's width without
    // laying it out (other scripts may come from another font: measured).
    const double width = plan.inner.width();
    plan.fits = wrap ? wrappedBounds(fe, width, plan.flags & ~Qt::AlignTop, text).width() <= width
                     : (latin1(text) && double(text.size()) * fe.widest <= width) || advanceOf(fe, text) <= width;
    if (!plan.fits && o.shrinkToFit && !wrap && width > 0) {
        // The size that fits, to a tenth of a point below; no smaller than 60 %.
        const FontSpec &spec = fe.spec;
        const double advance = advanceOf(fe, text);
        int tenths = int(std::floor(spec.size * 10 * width / advance));
        const int floorTenths = int(std::ceil(spec.size * 10 * 0.6));
        while (tenths >= floorTenths) {
            const FontEntry &small = shrunkFont(o.font ? *o.font : L.font, tenths);
            if (advanceOf(small, text) <= width) {
                plan.font = &small;
                plan.fits = true;
                break;
            }
            --tenths;
        }
    }
    return plan;
}

bool Engine::staysInside(const QPainter &p, const Band &band, const std::vector<QRectF> &rects, const std::vector<bool> &drawn,
                         std::vector<std::optional<QString>> &texts, const PageCtx &page)
{
    // Within the width by two device pixels, so that smoothing at an edge is not cut
    // either.
    const double scale = std::abs(p.transform().m11());
    const double margin = scale > 0 ? 2 / scale : 1e9;
    auto inside = [&](double from, double to) { return from >= margin && to <= band.clipWidth - margin; };
    const Section &s = *band.section;
    const Layout &L = *band.b->layout;
    // The section's own background fills the width exactly: its edge keeps the clip.
    bool all = s.background.isEmpty() || band.height <= 0;
    for (int i = 0; i < s.objects.size(); ++i) {
        const ReportObject &o = s.objects.at(i);
        const QRectF &r = rects[size_t(i)];
        if (!drawn[size_t(i)])
            continue;
        if (!o.isTextLike()) {
            // A rule or frame may stand out of its box by half its pen.
            const double pen = std::max({double(o.lineWidth), double(o.border), 1 / std::max(scale, 1e-9)});
            all = all && inside(r.left() - pen, r.right() + pen);
            continue;
        }
        texts[size_t(i)] = objectText(o, band, page);
        const std::optional<QString> &text = texts[size_t(i)];
        if (!all || !text)
            continue;
        if (!o.background.isEmpty() || o.border > 0)
            all = inside(r.left() - o.border, r.right() + o.border);
        if (!all || text->isEmpty())
            continue;
        const TextPlan plan = planText(o, L, r, *text);
        if (!plan.fits) {
            all = inside(r.left(), r.right());   // clipped to its box
            continue;
        }
        // A line kept laid out knows where its glyphs go; any other text keeps the clip.
        const auto line = laidLine(p, *plan.font, plan.inner, plan.flags, *text, false);
        if (!line || !line->layout) {
            all = false;
            continue;
        }
        const double start = plan.inner.x() + lineOffset(plan.flags, plan.inner, line->advance);
        all = inside(start + line->inkLeft, start + line->inkRight);
    }
    return all;
}

void Engine::paintObject(QPainter &p, const ReportObject &o, const QRectF &r, const Band &band, const PageCtx &page,
                         const std::optional<QString> *given)
{
    const Layout &L = *band.b->layout;
    if (o.isTextLike()) {
        auto text = given ? *given : objectText(o, band, page);
        if (!text)
            return;
        if (!o.background.isEmpty())
            p.fillRect(r, colorOf(o.background, Qt::white));
        if (o.border > 0) {
            p.setPen(QPen(Qt::black, o.border));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        if (text->isEmpty())
            return;
        const TextPlan plan = planText(o, L, r, *text);
        const FontEntry &fe = *plan.font;
        if (p.font() != fe.font)
            p.setFont(fe.font);
        const QColor ink = colorOf(o.color, Qt::black);
        if (p.pen() != QPen(ink))
            p.setPen(ink);
        const int flags = plan.flags;
        const QRectF &inner = plan.inner;
        if (plan.fits) {
            drawBoxedText(p, fe, inner, flags, *text);
            return;
        }
        if (st.clips)
            noteClipped(o, band, page, *text, false);
        p.save();
        double pad = fe.font.pixelSize();
        p.setClipRect(QRectF(r.left(), r.top() - pad, r.width(), r.height() + 2 * pad), Qt::IntersectClip);
        p.drawText(inner, flags, *text);
        p.restore();
        return;
    }
    {
        Env env;
        env.ds = band.ds.get();
        env.record = band.record;
        env.page = &page;
        env.repeated = band.repeated;
        env.st = &st;
        if (o.suppress)
            return;
        if (NodePtr c = band.b->objectSuppress.value(&o); c && eval(*c, env).toBool())
            return;
    }
    auto pen = [&] {
        QPen pn(colorOf(o.color, Qt::black));
        pn.setWidthF(o.lineWidth);
        pn.setCosmetic(o.lineWidth <= 0);
        pn.setStyle(o.lineStyle == LineStyle::Dash ? Qt::DashLine : o.lineStyle == LineStyle::Dot ? Qt::DotLine
                                                                                                  : Qt::SolidLine);
        pn.setCapStyle(Qt::FlatCap);
        return pn;
    };
    switch (o.kind) {
    case ObjectKind::Line:
        p.setPen(pen());
        p.drawLine(r.topLeft(), QPointF(r.left() + r.width(), r.top() + r.height()));
        break;
    case ObjectKind::Box:
        p.setPen(pen());
        p.setBrush(o.fill.isEmpty() ? QBrush(Qt::NoBrush) : QBrush(colorOf(o.fill, Qt::white)));
        if (o.radius > 0)
            p.drawRoundedRect(r, o.radius, o.radius);
        else
            p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        break;
    case ObjectKind::Picture: {
        const bool override = band.pictures && band.pictures->contains(o.name);
        const bool svg = !override && o.expression.isEmpty() && o.file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
        if (svg) {
            QSvgRenderer &renderer = *svgOf(resolveFile(o.file, L.baseDir));
            if (renderer.isValid()) {
                QRectF target = r;
                QSizeF s = renderer.defaultSize();
                if (!o.stretch && s.width() > 0 && s.height() > 0) {
                    s.scale(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2,
                                    s.width(), s.height());
                }
                renderer.render(&p, target);
            }
        } else {
            QImage img = pictureFor(o, band, page);
            if (!img.isNull()) {
                QRectF target = r;
                if (!o.stretch) {
                    QSizeF s = img.size();
                    s.scale(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2,
                                    s.width(), s.height());
                }
                p.drawImage(target, img);
            }
        }
        if (o.border > 0) {
            p.setPen(QPen(Qt::black, o.border));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        break;
    }
    case ObjectKind::Subreport:
        if (o.border > 0) {
            p.setPen(QPen(Qt::black, o.border));
            p.drawRect(r);
        }
        break;
    default:
        break;
    }
}

void Engine::noteClipped(const ReportObject &o, const Band &band, const PageCtx &page, const QString &text, bool textMode)
{
    const QString section = band.b->subName.isEmpty() ? band.section->name : band.b->subName + QLatin1Char('/') + band.section->name;
    st.clips->push_back({o.name, section, page.number, text, textMode});
}

void Engine::paintBand(QPainter &p, const Band &band, const PageCtx &page, double left)
{
    const Section &s = *band.section;
    Growth g = growth(band, page);
    std::vector<QRectF> rects(size_t(s.objects.size()));
    std::vector<bool> drawn(rects.size(), false);
    for (int i = 0; i < s.objects.size(); ++i) {
        const ReportObject &o = s.objects.at(i);
        if (!inSlice(band, o) || o.kind == ObjectKind::Subreport)
            continue;
        drawn[size_t(i)] = true;
        double y = o.y - band.sliceFrom + g.shift[size_t(i)];
        double h = o.height + g.own[size_t(i)];
        // A rule drawn down to the section's bottom follows the section as it grows.
        if (isVerticalLine(o) && o.y + o.height >= s.height - 1)
            h += g.extra - g.shift[size_t(i)];
        rects[size_t(i)] = QRectF(o.x, y, o.width, h);
    }
    p.save();
    p.translate(left + band.x, band.y);
    const double contentWidth = page_.width() - layout.page.leftMargin - layout.page.rightMargin - band.x;
    // A sub-report's band is clipped to the sub-report's width, unless all it draws
    // stays inside that width anyway (a clip costs a state of its own in a PDF page).
    std::vector<std::optional<QString>> texts;
    const bool clipped = band.clipWidth >= 0;
    if (clipped) {
        texts.resize(rects.size());
        if (!staysInside(p, band, rects, drawn, texts, page)) {
            p.setClipRect(QRectF(0, -1e6, band.clipWidth, 2e6));
            if (st.clips)
                for (int i = 0; i < s.objects.size(); ++i) {
                    const auto &text = texts[size_t(i)];
                    const QRectF &r = rects[size_t(i)];
                    if (drawn[size_t(i)] && text && !text->isEmpty() && (r.left() < 0 || r.right() > band.clipWidth))
                        noteClipped(s.objects.at(i), band, page, *text, false);
                }
        }
    }
    if (!s.background.isEmpty() && band.height > 0)
        p.fillRect(QRectF(0, 0, band.clipWidth >= 0 ? band.clipWidth : contentWidth, band.height),
                   colorOf(s.background, Qt::white));
    for (int i = 0; i < s.objects.size(); ++i) {
        if (!drawn[size_t(i)])
            continue;
        const ReportObject &o = s.objects.at(i);
        paintObject(p, o, rects[size_t(i)], band, page, clipped && o.isTextLike() ? &texts[size_t(i)] : nullptr);
    }
    p.restore();
}

void Engine::paintPage(QPainter &p, const Pagination &pg, int index)
{
    if (index < 0 || index >= int(pg.pages.size()))
        return;
    m_ = pg.metrics;
    page_ = pg.pageTwips;
    const Page &page = pg.pages[size_t(index)];
    for (const Band &b : page.bands)
        paintBand(p, b, page.ctx, layout.page.leftMargin);
}

// ---------------------------------------------------------------------------------
// Text pages

QStringList Engine::pageText(const Pagination &pg, int index)
{
    m_ = pg.metrics;
    page_ = pg.pageTwips;
    QStringList lines;
    for (int i = 0; i < m_.linesPerPage; ++i)
        lines << QString();
    if (index < 0 || index >= int(pg.pages.size()))
        return lines;
    const Page &page = pg.pages[size_t(index)];
    auto put = [&](int row, int col, int width, const QString &s, Align a) {
        if (row < 0 || row >= lines.size() || width <= 0 || col < 0)
            return;
        QString t = s.left(width);
        int pad = width - int(t.size());
        int lead = a == Align::Right ? pad : a == Align::Center ? pad / 2 : 0;
        QString &line = lines[row];
        if (line.size() < col + width)
            line += QString(col + width - line.size(), QLatin1Char(' '));
        for (int k = 0; k < t.size(); ++k)
            line[col + lead + k] = t.at(k);
    };
    auto colOf = [&](double twips) { return int(std::lround(twips * m_.cpi / TwipsPerInch)); };
    // A character printer has one thing per place: text wins over a rule. The spans
    // taken by printed text on each line are kept, and a horizontal line is drawn
    // after all text only where it crosses none of them on its line (a thin line in a
    // one-line section would otherwise overwrite that section's text).
    struct Span { int row, from, to; };
    struct Rule { int row, col, width; };
    std::vector<Span> textSpans;
    std::vector<Rule> rules;
    for (const Band &band : page.bands) {
        const Section &s = *band.section;
        Growth g = growth(band, page.ctx);
        const int top = int(band.y);
        const int bandLines = int(band.height);
        for (int i = 0; i < s.objects.size(); ++i) {
            const ReportObject &o = s.objects.at(i);
            if (!inSlice(band, o) || o.kind == ObjectKind::Subreport)
                continue;
            int line = int(std::lround((o.y - band.sliceFrom) / m_.lineTwips)) + int(g.shift[size_t(i)]);
            if (bandLines > 0)
                line = qMin(line, bandLines - 1);
            int col = colOf(band.x + o.x);
            int width = colOf(o.width);
            if (band.clipWidth >= 0)
                width = qMin(width, colOf(band.clipWidth) - colOf(o.x));
            if (o.isTextLike()) {
                auto text = objectText(o, band, page.ctx);
                if (!text || text->isEmpty())
                    continue;
                QStringList parts = o.canGrow ? wrapText(*text, width) : text->split(QLatin1Char('\n'));
                if (st.clips && std::any_of(parts.begin(), parts.end(), [&](const QString &part) {
                        int e = int(part.size());
                        while (e > 0 && part.at(e - 1) == QLatin1Char(' '))
                            --e;
                        return e > width;
                    }))
                    noteClipped(o, band, page.ctx, *text, true);
                for (int k = 0; k < parts.size(); ++k) {
                    put(top + line + k, col, width, parts.at(k), o.align == Align::Justify ? Align::Left : o.align);
                    if (!parts.at(k).trimmed().isEmpty())
                        textSpans.push_back({top + line + k, col, col + width});
                }
            } else if (isHorizontalLine(o) && !o.suppress) {
                rules.push_back({top + line, col, width});
            }
        }
    }
    for (const Rule &r : rules) {
        const bool crossesText = std::any_of(textSpans.begin(), textSpans.end(), [&r](const Span &t) {
            return t.row == r.row && t.from < r.col + r.width && r.col < t.to;
        });
        if (!crossesText)
            put(r.row, r.col, r.width, QString(r.width, QLatin1Char('-')), Align::Left);
    }
    for (QString &l : lines) {
        int e = int(l.size());
        while (e > 0 && l.at(e - 1) == QLatin1Char(' '))
            --e;
        l.truncate(e);
    }
    return lines;
}

} // namespace raridi::report::detail

// ---------------------------------------------------------------------------------
// FormatEvent

namespace raridi::report {

QString FormatEvent::sectionName() const
{
    return section_ ? section_->name : QString();
}

const Section &FormatEvent::section() const
{
    return *section_;
}

QString FormatEvent::subreport() const
{
    return bound_ ? bound_->subName : QString();
}

int FormatEvent::recordNumber() const
{
    return ds_ && record_ >= 0 && record_ < ds_->count() ? record_ + 1 : 0;
}

bool FormatEvent::repeatedHeader() const
{
    return repeated_;
}

static QVariant variantOf(const Value &v)
{
    if (v.type() == Value::Type::Money)
        return QVariant(v.paise());
    return v.toVariant();
}

QVariant FormatEvent::field(const QString &ref) const
{
    if (!bound_ || !ds_)
        return {};
    int t = -1, c = -1;
    bool money = false;
    if (!bound_->resolveField(ref, t, c, money) || t < 0 || c < 0)
        return {};
    int row = ds_->rowOf(record_, t);
    if (row < 0)
        return {};
    return variantOf(Value::fromVariant(bound_->tables[size_t(t)].cell(row, c), money));
}

QVariant FormatEvent::objectValue(const QString &objectName) const
{
    if (!section_ || !engine_)
        return {};
    const ReportObject *o = section_->object(objectName);
    if (!o || !o->isTextLike())
        return {};
    return variantOf(engine_->objectValue(*o, *bound_, *ds_, record_, *page_, repeated_));
}

void FormatEvent::setPicture(const QString &objectName, const QImage &image)
{
    if (pictures_)
        pictures_->insert(objectName, image);
}

} // namespace raridi::report
