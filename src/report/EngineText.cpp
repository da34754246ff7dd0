// The text of a report object on the page: the fonts (and their shrunken sizes) kept
// once per engine, a line of text laid out once and drawn where the alignment puts it,
// and the plan of a text object (its font, alignment, lines and whether it fits).

#include "report/Engine.h"
#include "report/EngineParts.h"
#include "report/PdfWriter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace raridi::report::detail {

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

bool Engine::lineInside(const QPainter &p, int flags, const QRectF &box, qreal width, qreal height, qreal rounded)
{
    // drawText clips a text whose bounds leave the box: such a text is not kept.
    const double scale = p.transform().m11();
    auto inside = [&](qreal xoff, qreal h) { return box.contains(QRectF(box.x() + xoff, box.y(), width, h)); };
    std::array<qreal, 2> offsets{};
    int count = 1;
    if (flags & Qt::AlignRight) {
        offsets[0] = box.width() - width;
    } else if (flags & Qt::AlignHCenter) {
        offsets = {(box.width() - width) / 2, scale != 0 ? qRound((box.width() - width) / 2 * scale) / scale : 0.0};
        count = 2;
    }
    for (int i = 0; i < count; ++i)
        if (!inside(offsets[size_t(i)], height) || !inside(offsets[size_t(i)], rounded))
            return false;
    return true;
}

std::shared_ptr<const Engine::LaidLine> Engine::layLine(const QPainter &p, const LineKey &key, const QRectF &box)
{
    // What QPainter::drawText does for a text in a box, up to its first line: the text
    // laid out left-aligned in the painter's direction, in the box's width when wrapped
    // (else in a width that never breaks), a further line laid out while the lines so
    // far are lower than the box. Only a text whose first line is its only one, and
    // whose bounds sit inside the box, is kept laid out; a text that reads from the
    // right, one near an edge of its box and one that wraps are left to drawText. An
    // underlined (overlined, struck out) line is drawn by its kept layout, which adds
    // the decoration as drawText does.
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
        || (flags & (Qt::AlignBottom | Qt::AlignVCenter))
        || (flags & (Qt::TextDontClip | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::TextShowMnemonic
                     | Qt::TextHideMnemonic | Qt::TextExpandTabs | Qt::TextForceLeftToRight | Qt::TextForceRightToLeft)))
        return line;
    const bool wrap = flags & Qt::TextWordWrap;
    const bool decorated = font.underline() || font.overline() || font.strikeOut();
    if (!decorated && plainLine(p, key, box, *line))
        return line;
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
    if (!lineInside(p, flags, box, width, height, rounded))
        return line;
    line->advance = layout->lineAt(0).horizontalAdvance();
    bool anyGlyph = false;
    const QList<QGlyphRun> runs = layout->lineAt(0).glyphRuns();
    line->runs.reserve(size_t(runs.size()));
    for (const QGlyphRun &run : runs) {
        LaidRun laid;
        laid.font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        const qsizetype n = std::min(glyphs.size(), at.size());
        laid.glyphs.assign(glyphs.cbegin(), glyphs.cbegin() + n);
        laid.at.assign(at.cbegin(), at.cbegin() + n);
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF ink = laid.font.boundingRect(glyphs.at(i)).translated(at.at(i));
            if (ink.isEmpty())
                continue;
            line->inkLeft = anyGlyph ? std::min(line->inkLeft, ink.left()) : ink.left();
            line->inkRight = anyGlyph ? std::max(line->inkRight, ink.right()) : ink.right();
            anyGlyph = true;
        }
        line->runs.push_back(std::move(laid));
    }
    line->decorated = decorated;
    if (line->decorated) {
        // The decoration spans the line's advance.
        line->inkLeft = anyGlyph ? std::min<qreal>(line->inkLeft, 0) : 0;
        line->inkRight = anyGlyph ? std::max(line->inkRight, line->advance) : line->advance;
        line->layout = std::move(layout);
    }
    line->kept = true;
    return line;
}

namespace {

// The characters of numbers, dates, codes and names written in capitals.
constexpr char16_t kPlainCharacters[] = u"0123456789.,/-ABCDEFGHIJKLMNOPQRSTUVWXYZ '()&";

bool plainCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u',' || c == u'/' || c == u'-'
        || c == u' ' || c == u'\'' || c == u'(' || c == u')' || c == u'&';
}

} // namespace

void Engine::measurePlainGlyphs(PlainGlyphs &n, const QFont &font, Qt::LayoutDirection direction)
{
    // One line laid out as QTextLayout lays out a text (see layLine).
    struct Laid {
        bool ok = false;
        QRawFont font;
        std::vector<quint32> ids;
        std::vector<QPointF> at;
        qreal advance = 0, natural = 0, height = 0;
    };
    auto lay = [&](const QString &text) {
        Laid l;
        QTextLayout layout(text, font);
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return l;
        }
        line.setLineWidth(qreal(0x01000000));
        line.setPosition(QPointF(0, 0));
        l.height = line.ascent() + line.descent();
        const bool more = layout.createLine().isValid();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.lineAt(0).glyphRuns();
        if (more || runs.size() != 1)
            return l;
        const QList<quint32> ids = runs.first().glyphIndexes();
        const QList<QPointF> at = runs.first().positions();
        if (ids.size() != at.size())
            return l;
        l.font = runs.first().rawFont();
        l.ids.assign(ids.cbegin(), ids.cend());
        l.at.assign(at.cbegin(), at.cend());
        l.advance = layout.lineAt(0).horizontalAdvance();
        l.natural = layout.lineAt(0).naturalTextWidth();
        l.ok = l.natural >= l.advance;
        return l;
    };
    const QString chars = QString::fromUtf16(kPlainCharacters);
    for (QChar c : chars) {
        // A space alone is not its own text's natural width: measured between two digits.
        const bool space = c == QLatin1Char(' ');
        const Laid one = lay(space ? QStringLiteral("0 0") : QString(c));
        if (space) {
            if (!one.ok || one.ids.size() != 3 || !n.font.isValid() || !(n.font == one.font) || one.height != n.height)
                return;
            PlainGlyphs::Glyph &g = n.glyphs[c.unicode()];
            g.id = one.ids[1];
            g.advance = one.at[2].x() - one.at[1].x();
            g.ink = one.font.boundingRect(g.id);
            continue;   // never last: a text ending in a space is laid out
        }
        if (!one.ok || one.ids.size() != 1)
            return;
        if (n.font.isValid() && !(n.font == one.font))
            return;
        if (!n.font.isValid()) {
            n.font = one.font;
            n.height = one.height;
            n.baseline = one.at.front().y();
        }
        if (one.height != n.height || one.at.front() != QPointF(0, n.baseline))
            return;
        PlainGlyphs::Glyph &g = n.glyphs[c.unicode()];
        g.id = one.ids.front();
        g.advance = one.advance;
        g.overhang = one.natural - one.advance;
        g.ink = one.font.boundingRect(g.id);
    }
    // A line's natural width is its advance and what its last glyph stands out beyond
    // it: each character first and last beside a digit.
    const PlainGlyphs::Glyph &zero = n.glyphs[u'0'];
    for (QChar c : chars) {
        if (c == QLatin1Char(' '))
            continue;   // never first nor last
        const PlainGlyphs::Glyph &g = n.glyphs[c.unicode()];
        const Laid before = lay(QString(c) + QLatin1Char('0'));
        const Laid after = lay(QLatin1Char('0') + QString(c));
        if (!before.ok || !after.ok || before.ids.size() != 2 || after.ids.size() != 2
            || before.at[1] != QPointF(g.advance, n.baseline) || after.at[1] != QPointF(zero.advance, n.baseline)
            || before.natural != g.advance + zero.advance + zero.overhang
            || after.natural != zero.advance + g.advance + g.overhang)
            return;
    }
    // Every pair side by side, in one line between two digits: laid out as the glyphs
    // one after another.
    QString probe = QStringLiteral("0");
    for (QChar a : chars)
        for (QChar b : chars)
            probe += QString(a) + b;
    probe += QLatin1Char('0');
    const Laid all = lay(probe);
    if (!all.ok || !(all.font == n.font) || all.height != n.height || all.ids.size() != size_t(probe.size()))
        return;
    qreal x = 0;
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const PlainGlyphs::Glyph &g = n.glyphs[probe.at(i).unicode()];
        if (all.ids[size_t(i)] != g.id || all.at[size_t(i)] != QPointF(x, n.baseline))
            return;
        x += g.advance;
    }
    if (x != all.advance || all.natural != x + zero.overhang)
        return;
    n.usable = true;
}

const Engine::PlainGlyphs &Engine::plainGlyphs(const FontEntry &entry, const QFont &font, Qt::LayoutDirection direction)
{
    auto &slot = plainGlyphs_[&entry];
    if (slot)
        return *slot;
    // A font's glyphs are the same for every report: measured once in the program.
    static std::mutex lock;
    static std::map<QString, std::shared_ptr<const PlainGlyphs>> known;
    const QString key = font.key() + QLatin1Char('\n') + QString::number(int(font.hintingPreference()))
                        + QLatin1Char(font.kerning() ? 'k' : '-') + QLatin1Char(direction == Qt::RightToLeft ? 'r' : 'l');
    {
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = known.find(key); it != known.end())
            return *(slot = it->second);
    }
    auto made = std::make_shared<PlainGlyphs>();
    measurePlainGlyphs(*made, font, direction);
    {
        std::lock_guard<std::mutex> hold(lock);
        known.emplace(key, made);
    }
    slot = std::move(made);
    return *slot;
}

bool Engine::plainLine(const QPainter &p, const LineKey &key, const QRectF &box, LaidLine &line)
{
    const QString &text = key.text;
    if (text.isEmpty() || text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return plainCharacter(c.unicode()); }))
        return false;
    const PlainGlyphs &n = plainGlyphs(*key.font, p.font(), p.layoutDirection());
    if (!n.usable)
        return false;
    const bool wrap = key.flags & Qt::TextWordWrap;
    qreal advance = 0;
    for (QChar c : text)
        advance += n.glyphs[c.unicode()].advance;
    const qreal width = advance + n.glyphs[text.back().unicode()].overhang;   // the natural width
    // A wrapped text is one line when it is narrower than its box by a margin (the
    // layout's width is rounded to 1/64): else it is laid out.
    if (wrap && !(width + 1 < box.width()))
        return false;
    // The checks of layLine, on the line put together.
    const qreal height = n.height;
    const qreal rounded = std::ceil(height);
    const bool stops = height >= box.height();
    if (stops != (rounded >= box.height()))
        return true;   // not kept: left to drawText
    LaidRun run;
    run.font = n.font;
    run.glyphs.reserve(size_t(text.size()));
    run.at.reserve(size_t(text.size()));
    qreal x = 0;
    bool anyGlyph = false;
    for (QChar c : text) {
        const PlainGlyphs::Glyph &g = n.glyphs[c.unicode()];
        const QPointF at(x, n.baseline);
        run.glyphs.push_back(g.id);
        run.at.push_back(at);
        if (!g.ink.isEmpty()) {
            const QRectF ink = g.ink.translated(at);
            line.inkLeft = anyGlyph ? std::min(line.inkLeft, ink.left()) : ink.left();
            line.inkRight = anyGlyph ? std::max(line.inkRight, ink.right()) : ink.right();
            anyGlyph = true;
        }
        x += g.advance;
    }
    if (!lineInside(p, key.flags, box, width, height, rounded)) {
        line.inkLeft = line.inkRight = 0;
        return true;
    }
    line.advance = advance;
    line.runs.push_back(std::move(run));
    line.kept = true;
    return true;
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
void Engine::drawBoxedText(QPainter &p, const FontEntry &font, const QRectF &box, int flags, const QString &text,
                           std::shared_ptr<const LaidLine> known)
{
    const auto line = known ? std::move(known) : laidLine(p, font, box, flags, text, true);
    if (!line->kept) {
        flushGlyphs(p);
        p.drawText(box, flags, text);
        return;
    }
    // Where QTextLine::draw would put its glyphs, with the painter's pen.
    const QPointF origin(box.x() + lineOffset(flags, box, line->advance), box.y());
    if (line->decorated) {
        flushGlyphs(p);
        line->layout->lineAt(0).draw(&p, origin);
        return;
    }
    const QColor ink = p.pen().color();
    for (const LaidRun &run : line->runs) {
        if (!pending_.glyphs.empty()
            && (pending_.ink != ink || (pending_.font != &run.font && !(*pending_.font == run.font))))
            flushGlyphs(p);
        if (pending_.glyphs.empty()) {
            pending_.font = &run.font;
            pending_.keep = line;
            pending_.ink = ink;
        }
        pending_.glyphs.insert(pending_.glyphs.end(), run.glyphs.begin(), run.glyphs.end());
        for (const QPointF &at : run.at)
            pending_.at.push_back(at + origin);
    }
}

void Engine::flushGlyphs(QPainter &p)
{
    if (pending_.glyphs.empty())
        return;
    const int n = int(pending_.glyphs.size());
    if (PdfEngine *pdf = PdfDevice::engineOf(p)) {
        // Our own PDF writer takes the glyphs as they are (a painter hands it none).
        pdf->drawGlyphs(*pending_.font, pending_.glyphs.data(), pending_.at.data(), n, pending_.ink);
    } else {
        QGlyphRun run;
        run.setRawFont(*pending_.font);
        run.setGlyphIndexes(QList<quint32>(pending_.glyphs.begin(), pending_.glyphs.end()));
        run.setPositions(QList<QPointF>(pending_.at.begin(), pending_.at.end()));
        const QPen pen = p.pen();
        const QPen ink(pending_.ink);
        if (pen != ink)
            p.setPen(ink);
        p.drawGlyphRun(QPointF(0, 0), run);
        if (pen != ink)
            p.setPen(pen);
    }
    pending_.glyphs.clear();
    pending_.at.clear();
    pending_.font = nullptr;
    pending_.keep.reset();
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

} // namespace raridi::report::detail
