// Pagination: the records are walked in order and every section to print
// becomes a band (a section that holds sub-reports becomes several: the parts around
// each sub-report and the sub-report's own bands); bands are placed on pages as they
// come, so that formulas measured or hooked during placement see the right page.
// The drawing is EnginePaint.cpp and EngineText.cpp; a page as text, EnginePageText.cpp.

#include "report/Engine.h"
#include "report/EngineParts.h"
#include "report/PaperSizes.h"
#include "report/TextFigures.h"

#include <QFontMetricsF>
#include <algorithm>
#include <limits>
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

bool isFigure(const ReportObject &o, Value::Type kind, const QString &text)
{
    if (o.kind == ObjectKind::Text)
        return false;   // a caption, whatever it says
    switch (kind) {
    case Value::Type::Number:
    case Value::Type::Money:
    case Value::Type::Date:
    case Value::Type::DateTime:
    case Value::Type::Time:
        return true;
    case Value::Type::Text:
        break;
    default:
        return false;
    }
    return report::isFigureText(text);
}

} // namespace raridi::report::detail

namespace raridi::report {

bool isFigureText(const QString &text)
{
    // Digits and the marks between them, in brackets or with a sign, and a balance's
    // side after it.
    QStringView t = QStringView(text).trimmed();
    if (t.endsWith(u"Dr", Qt::CaseInsensitive) || t.endsWith(u"Cr", Qt::CaseInsensitive))
        t = t.chopped(2).trimmed();
    if (t.startsWith(u'(') && t.endsWith(u')'))
        t = t.mid(1, t.size() - 2);
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        t = t.mid(1);
    if (t.isEmpty() || !t.front().isDigit())
        return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char(',')
            || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('-') || c == QLatin1Char('%');
    });
}

QStringList wrapWords(const QString &text, int width)
{
    return detail::wrapText(text, width);
}

} // namespace raridi::report

namespace raridi::report::detail {

// Word wrap for text mode: lines break only at blanks. A word longer than the width
// stays whole on a line of its own (the page text gives it room beside its column, or
// cuts it to its column where there is none), so that no word prints in two halves.
// The blanks between the words of a line stay as the text has them; a line breaks at
// its widest run of blanks that leaves it at least half full (the last of them), so
// that the parts of a text put together with wider gaps ("NAME   ADM NO 98   ROLL 5")
// stay whole where they can.
QStringList wrapText(const QString &text, int width)
{
    QStringList out;
    if (width <= 0)
        return out;
    for (const QString &para : text.split(QLatin1Char('\n'))) {
        const qsizetype before = out.size();
        // The words of the line being made, each with the blanks before it.
        struct Word {
            int blanks;
            QString text;
        };
        std::vector<Word> line;
        int length = 0;
        auto lineText = [&](size_t n) {
            QString t;
            for (size_t i = 0; i < n; ++i)
                t += (i > 0 ? QString(line[i].blanks, QLatin1Char(' ')) : QString()) + line[i].text;
            return t;
        };
        auto lengthOf = [&](size_t n) {
            int l = 0;
            for (size_t i = 0; i < n; ++i)
                l += (i > 0 ? line[i].blanks : 0) + int(line[i].text.size());
            return l;
        };
        auto add = [&](int blanks, const QString &w) {
            while (!line.empty() && length + blanks + int(w.size()) > width) {
                // Break at the widest run of blanks that leaves the line half full, the
                // last of them; at the end of the line when none is wider.
                size_t at = line.size();
                int widest = blanks;
                for (size_t i = line.size() - 1; i > 0; --i)
                    if (line[i].blanks > widest && 2 * lengthOf(i) >= width) {
                        widest = line[i].blanks;
                        at = i;
                    }
                out << lineText(at);
                line.erase(line.begin(), line.begin() + long(at));
                length = lengthOf(line.size());
                if (!line.empty())
                    line.front().blanks = 0;
            }
            if (w.size() > width) {
                // A word longer than the width: on a line of its own.
                if (!line.empty())
                    out << lineText(line.size());
                out << w;
                line.clear();
                length = 0;
                return;
            }
            line.push_back({line.empty() ? 0 : blanks, w});
            length += (line.size() > 1 ? blanks : 0) + int(w.size());
        };
        int blanks = 0;
        QString word;
        for (QChar c : para) {
            if (c == QLatin1Char(' ')) {
                if (!word.isEmpty()) {
                    add(blanks, word);
                    word.clear();
                    blanks = 0;
                }
                ++blanks;
            } else {
                word += c;
            }
        }
        if (!word.isEmpty())
            add(blanks, word);
        if (!line.empty() || out.size() == before)
            out << lineText(line.size());   // (a paragraph ending in a long word has no line after it)
    }
    return out;
}

qreal lineOffset(int flags, const QRectF &box, qreal advance)
{
    if (flags & Qt::AlignRight)
        return box.width() - advance;
    if (flags & Qt::AlignHCenter)
        return (box.width() - advance) / 2;
    return 0;
}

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
    int keeping = 0;              // inside a section kept together: every band goes with the next
    bool keptChain = false;       // the chain holds such a section
    double freshTop = 0;          // where the bands of the current page begin, below its headers
    std::vector<std::pair<const DataSet *, const Section *>> seenDetail;

    void push(Band &&b)
    {
        if (direct) {
            place(std::move(b));
            return;
        }
        if (!firstHeaderDone && b.mainType != SectionType::ReportHeader) {
            firstHeaderDone = true;
            // The report's header, kept with what follows it, stands above the first
            // page's header.
            flushChain();
            e->placePageHeader(*this, b.mainRecord);
            freshTop = y;
        }
        if (keeping > 0) {
            b.keepWithNext = true;
            keptChain = true;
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
        const bool kept = keptChain;
        keptChain = false;
        double total = 0;
        for (const Band &b : c)
            total += b.height;
        const Band &first = c.front();
        // What does not fit below goes to the next page; a section kept together that no
        // page could hold whole goes on from here.
        const bool pushedOn = y + total > bodyBottom + 1e-6 && (!kept || total <= bodyBottom - freshTop + 1e-6);
        if (pageHasFlow && (pendingBreak || first.newPageBefore || pushedOn))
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
    // The record the page before ended with: what a page that goes on with it continues.
    int previousLast = -1;
    if (!f.pages.empty()) {
        f.pages.back().ctx = f.page;
        const auto &bands = f.pages.back().bands;
        for (auto it = bands.rbegin(); it != bands.rend() && previousLast < 0; ++it)
            if (it->section->type != SectionType::PageHeader && it->section->type != SectionType::PageFooter)
                previousLast = it->mainRecord;
    }
    f.pages.emplace_back();
    f.page = PageCtx();
    f.page.previousLast = previousLast;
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
    f.freshTop = f.y;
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
    f.freshTop = f.y;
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
    // A group's header, and a report's or a sub-report's header (its title and column
    // headings), go to the page of what follows them.
    const bool keep = s.type == SectionType::GroupHeader || s.type == SectionType::ReportHeader;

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
    if (s.keepTogether)
        ++flow.keeping;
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
    if (s.keepTogether)
        --flow.keeping;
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

std::optional<QString> Engine::objectText(const ReportObject &o, const Band &band, const PageCtx &page, Value::Type *kind)
{
    if (kind)
        *kind = Value::Type::Text;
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
    if (kind)
        *kind = v.type();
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

Engine::Growth Engine::growth(const Band &band, const PageCtx &page, const std::vector<TextColumn> *columns)
{
    const auto &objs = band.section->objects;
    Growth g;
    g.shift.assign(size_t(objs.size()), 0);
    g.own.assign(size_t(objs.size()), 0);
    // A section that holds sub-reports comes in slices (the rows above each sub-report,
    // the rows below the last): each grows with the objects it holds.
    bool any = false;
    if (m_.text) {
        // The lines of a growing text, and of words wrapped for want of room.
        std::vector<TextColumn> mine;
        if (!columns)
            mine = textColumns(band, page);
        for (const TextColumn &c : columns ? *columns : mine) {
            const int own = c.grows ? qMax(0, int(c.parts.size()) - qMax(1, linesOf(objs.at(c.object).height))) : 0;
            if (own > 0) {
                g.own[size_t(c.object)] = own;
                any = true;
            }
        }
    } else {
        for (int i = 0; i < objs.size(); ++i) {
            const ReportObject &o = objs.at(i);
            if (!o.canGrow || !o.isTextLike() || !inSlice(band, o))
                continue;
            auto text = objectText(o, band, page);
            if (!text || text->isEmpty())
                continue;
            const FontEntry &fe = fontOf(o.font ? *o.font : band.b->layout->font);
            QRectF r = wrappedBounds(fe, o.width, alignFlags(o.align) | Qt::TextWordWrap, *text);
            const double own = qMax(0.0, r.height() - o.height);
            if (own > 0) {
                g.own[size_t(i)] = own;
                any = true;
            }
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
        if (!inSlice(band, oj))
            continue;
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
    Growth g = growth(band, page);
    if (!band.wholeSection)
        return base + g.extra;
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
    if (!m.text)
        return paginateOnce(pageTwips, m);
    // The figures of a line that their columns cannot hold apart stand back from their
    // columns' ends (placeLine); their columns then stand back as far on every line of the
    // report where the other lines leave them the room, and the report is laid out again
    // with them (a column's words beside it may take other lines). A few rounds settle
    // it: a column that stands back can leave the one after it the room to.
    Metrics laid = m;
    for (int round = 0;; ++round) {
        StandingBack found;
        standingBack_ = &found;
        Pagination pg = paginateOnce(pageTwips, laid);
        standingBack_ = nullptr;
        const std::map<int, int> more = columnsStandingBack(found);
        if (more.empty() || round == 3)
            return pg;
        for (const auto &[end, cells] : more)
            laid.standBack[end] += cells;
    }
}

std::map<int, int> columnsStandingBack(const StandingBack &found)
{
    // A column that cannot stand back as far as its figures need stays where it is: its
    // figures stand back on the lines that need it alone.
    std::map<int, int> back;
    for (const auto &[end, need] : found.need) {
        int room = std::numeric_limits<int>::max();
        if (auto t = found.besideText.find(end); t != found.besideText.end())
            room = t->second;
        for (auto it = found.besideColumn.lower_bound({end, std::numeric_limits<int>::min()});
             it != found.besideColumn.end() && it->first.first == end; ++it) {
            const auto before = back.find(it->first.second);
            room = std::min(room, it->second + (before == back.end() ? 0 : before->second));
        }
        if (need <= room)
            back[end] = need;
    }
    return back;
}

Pagination Engine::paginateOnce(const QSizeF &pageTwips, const Metrics &m)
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

TextBlocks recordBlocks(const Pagination &pg, std::vector<int> *records)
{
    TextBlocks out;
    if (records)
        records->clear();
    for (int i = 0; i < int(pg.pages.size()); ++i) {
        const Page &page = pg.pages[size_t(i)];
        int record = -1;                 // the main record of the block being built
        bool open = false, keptOn = false;
        TextBlock block;
        auto close = [&] {
            if (open && block.lines > 0) {
                out << block;
                if (records)
                    records->push_back(record);
            }
            open = false;
        };
        for (const Band &b : page.bands) {
            const int top = int(std::lround(b.y));
            const int end = int(std::lround(b.y + b.height));
            const SectionType type = b.section->type;
            const bool own = type == SectionType::PageHeader || type == SectionType::PageFooter;
            // A band goes with the block before it when that block's last band is kept
            // with it, or when it belongs to the same record.
            if (own || !open || !(keptOn || (b.mainRecord >= 0 && b.mainRecord == record))) {
                close();
                block = TextBlock{i, top, 0};
                record = own ? -1 : b.mainRecord;
                open = true;
            }
            block.lines = qMax(block.lines, end - block.first);
            keptOn = !own && b.keepWithNext;
            if (own)
                close();
        }
        close();
    }
    return out;
}

QStringList Engine::continuedHeaderText(const Pagination &pg, int record)
{
    if (!pg.metrics.text || record < 0 || record >= mainData->count())
        return {};
    m_ = pg.metrics;
    page_ = pg.pageTwips;
    // The page headers placed alone, on a page after the first that goes on with the record.
    Flow f;
    f.e = this;
    f.direct = true;
    f.pages.emplace_back();
    f.page.number = 2;
    f.page.total = qMax(2, int(pg.pages.size()));
    f.page.previousLast = record;
    f.y = 0;
    placePageHeader(f, record);
    f.pages.back().ctx = f.page;
    const int lines = int(std::lround(f.y));
    if (lines <= 0)
        return {};
    Pagination alone;
    alone.pageTwips = pg.pageTwips;
    alone.metrics = pg.metrics;
    alone.metrics.linesPerPage = lines;
    alone.pages = std::move(f.pages);
    // What it cuts was listed where the page headers printed on their pages.
    std::vector<ClippedText> *clips = st.clips;
    st.clips = nullptr;
    QStringList text = pageText(alone, 0);
    st.clips = clips;
    // Its blank lines at the foot give a sheet's room back to the block.
    while (!text.isEmpty() && text.last().trimmed().isEmpty())
        text.removeLast();
    return text;
}

} // namespace raridi::report::detail
