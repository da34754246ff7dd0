// A page as plain text: the objects of its bands placed on a grid of characters, for the
// text-mode output of a report.

#include "report/Engine.h"
#include "report/EngineParts.h"
#include "report/PaperSizes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace raridi::report::detail {

// ---------------------------------------------------------------------------------
// Text pages

namespace {

// One line of a text object on the character grid.
struct Piece {
    int row = 0;
    int col = 0, width = 0;     // its column
    QString text;               // the line, without blanks at either end
    int lead = 0;               // blanks before it in the object's line
    int length = 0;             // the object's line with its leading blanks
    int tail = 0;               // blanks after it, which count in its alignment
    Align align = Align::Left;
    bool figure = false;        // holds a date, an amount or a number
    int lo = 0, hi = 0;         // the cells it may take: [lo, hi); a figure only its
                                // column's, a right-aligned one only its own
    int at = 0;                 // where its text starts
    bool cut = false;           // cut to its column: no room for it whole
    bool touching = false;      // a figure that cannot be kept apart from another
    size_t owner = 0;           // the object it belongs to (index into the owners)

    int end() const { return at + int(text.size()); }
    bool grown() const { return at < col || end() > col + width; }
    // Where the object's line starts when it is aligned in its column.
    int aligned() const
    {
        const int pad = std::max(0, width - length - tail);
        const int lead0 = align == Align::Right ? pad : align == Align::Center ? pad / 2 : 0;
        return col + lead0 + lead;
    }
};

// The blank cells two neighbouring pieces need between them.
constexpr int Gap = 1;

// Whether two pieces of a line clash where they stand: they overlap, or they touch
// (the texts of two objects always keep a blank between them, or they read as one).
bool clash(const Piece &a, const Piece &b)
{
    if (a.row != b.row || a.text.isEmpty() || b.text.isEmpty())
        return false;
    return a.at < b.end() + Gap && b.at < a.end() + Gap;
}

// Puts a piece back into its column as its alignment puts it; one longer than its
// column keeps only the characters the column holds and is marked cut.
void backToColumn(Piece &p)
{
    p.at = p.aligned();
    if (p.length <= p.width)
        return;
    p.at = p.col + p.lead;
    p.text = p.text.left(std::max(0, p.width - p.lead));
    p.cut = true;
}

// Moves the pieces of a line apart, in their order, as little as they must: each one
// that runs into the one before goes right, and those at the line's end go back left
// as far as their neighbours let them; a piece cut to its column stays where it is.
// False, with nothing moved, when the line cannot hold them so.
bool pushApart(std::vector<Piece *> &line)
{
    std::vector<Piece *> order(line);
    std::stable_sort(order.begin(), order.end(), [](const Piece *a, const Piece *b) { return a->at < b->at; });
    const size_t n = order.size();
    auto len = [&](size_t i) { return int(order[i]->text.size()); };
    std::vector<int> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = order[i]->at;
    for (size_t i = 1; i < n; ++i)
        x[i] = std::max(x[i], x[i - 1] + len(i - 1) + Gap);
    for (size_t i = n; i-- > 0;) {
        x[i] = std::min(x[i], order[i]->hi - len(i));
        if (i + 1 < n)
            x[i] = std::min(x[i], x[i + 1] - Gap - len(i));
    }
    for (size_t i = 0; i < n; ++i)
        if (x[i] < order[i]->lo || (order[i]->cut && x[i] != order[i]->at))
            return false;
    for (size_t i = 0; i < n; ++i)
        order[i]->at = x[i];
    return true;
}

// Places the pieces of one line: each in its column as its alignment puts it; one
// longer than its column takes free room beside it (a right-aligned one to the left,
// a left-aligned one to the right, a centred one on both sides); pieces that then run
// into each other are pushed apart along the line. Figures are not pushed out of their
// columns: a right-aligned figure (an amount, a balance) stays where its column ends,
// so that the amounts of a column stand right under each other and under their
// heading, and any other figure that fits its column stays inside it; what runs into
// them gives way. When the line cannot hold them all, pairs that clash move apart into
// what room there is, and what still clashes is marked or cut: a longer piece cut back
// to its column, a word cut short of the text it runs into, figures that touch or that
// another text covers.
void placeLine(std::vector<Piece *> &line)
{
    std::vector<Piece *> figures;
    std::vector<int> firstFree;   // per figure: the first cell the line lets it take
    for (Piece *p : line) {
        const int len = int(p->text.size());
        const int lineLo = p->lo;
        if (p->length <= p->width) {
            p->at = p->aligned();
            if (p->figure) {
                p->lo = std::max(p->lo, p->col);
                p->hi = std::min(p->hi, p->col + p->width);
            }
        } else {
            const int over = p->length - p->width;
            const int start = p->align == Align::Right ? p->col - over : p->align == Align::Center ? p->col - over / 2 : p->col;
            p->at = start + p->lead;
        }
        // A right-aligned figure that the line has no room for on its left cannot end
        // where its column does.
        const int lineStart = p->lo;
        if (len > p->hi - p->lo || (p->figure && p->align == Align::Right && p->at < p->lo))
            backToColumn(*p);
        else
            p->at = std::clamp(p->at, p->lo, p->hi - len);
        if (p->figure && p->align == Align::Right) {
            // It may stand back from its column's end while it stays nearer that end than
            // the end of the column before: it ends in the right half of its column.
            p->lo = p->cut ? p->at : std::max(lineStart, std::min(p->at, p->col + (p->width + 1) / 2 - len));
            p->hi = p->end();
        }
        if (p->figure) {
            figures.push_back(p);
            firstFree.push_back(lineLo);
        }
    }
    // The figures among themselves first: one that the figure after it runs into stands
    // back as far as the blank between them needs. Where their columns cannot hold them
    // apart (figures that fill their columns side by side: a phone number, then two
    // amounts), they stand out of their columns to the left, into the room before them,
    // as little as they must: a right-aligned one still ends in the right half of its
    // column, and the words before them give way. Then each right-aligned one stays where
    // it is: the words beside it give way.
    if (figures.size() > 1 && !pushApart(figures)) {
        std::vector<int> own(figures.size());
        for (size_t i = 0; i < figures.size(); ++i) {
            Piece *p = figures[i];
            own[i] = p->lo;
            if (p->cut)
                continue;
            const int half = p->col + (p->width + 1) / 2 - int(p->text.size());
            p->lo = std::min(p->lo, p->align == Align::Right ? std::max(firstFree[i], std::min(p->at, half))
                                                                : firstFree[i]);
        }
        const bool apart = pushApart(figures);
        for (size_t i = 0; i < figures.size(); ++i)
            figures[i]->lo = apart ? std::min(own[i], figures[i]->at) : own[i];
    }
    for (Piece *p : figures)
        if (p->align == Align::Right) {
            p->lo = p->at;
            p->hi = p->end();
        }
    if (pushApart(line))
        return;
    auto clashesWithOthers = [&](const Piece *moved, const Piece *partner) {
        return std::any_of(line.begin(), line.end(),
                           [&](const Piece *o) { return o != moved && o != partner && clash(*moved, *o); });
    };
    // Moves `p` by `d` cells (negative: left) when its cells allow.
    auto tryMove = [&](Piece *p, int d, const Piece *partner) {
        if (d == 0)
            return true;
        const int to = p->at + d;
        if (p->cut || to < p->lo || to + int(p->text.size()) > p->hi)
            return false;
        const int from = p->at;
        p->at = to;
        if (clashesWithOthers(p, partner)) {
            p->at = from;
            return false;
        }
        return true;
    };
    std::set<std::pair<const Piece *, const Piece *>> settled;
    for (size_t round = 0; round < 4 * line.size() + 4; ++round) {
        Piece *a = nullptr, *b = nullptr;
        for (Piece *x : line)
            for (Piece *y : line)
                if (!a && x != y && (x->at < y->at || (x->at == y->at && x < y)) && !settled.count({x, y})
                    && clash(*x, *y)) {
                    a = x;
                    b = y;
                }
        if (!a)
            break;
        // `a` starts first: it goes left, `b` goes right, or each part of the way.
        const int need = a->end() + Gap - b->at;
        bool done = false;
        for (int left = 0; left <= need && !done; ++left) {
            const int a0 = a->at, b0 = b->at;
            done = tryMove(a, -left, b) && tryMove(b, need - left, a) && !clash(*a, *b);
            if (!done) {
                a->at = a0;
                b->at = b0;
            }
        }
        if (done)
            continue;
        // No room: a piece that left its column goes back into it (a figure beside a
        // word stays where it is: the word gives way); a word that still runs into its
        // neighbour is cut short of it (the first of two words at its end, one after a
        // figure at its start); figures that still touch, or that the other text covers
        // in part, are marked.
        if (a->grown() || b->grown()) {
            const bool wordAndFigure = a->figure != b->figure;
            bool back = false;
            for (Piece *p : {a, b})
                if (p->grown() && !(wordAndFigure && p->figure)) {
                    backToColumn(*p);
                    back = true;
                }
            if (back)
                continue;
        }
        if (!a->figure && b->at > a->at) {
            a->text.truncate(std::max(0, b->at - Gap - a->at));
            a->cut = true;
            continue;
        }
        if (!b->figure && a->figure) {
            const int k = std::min(int(b->text.size()), a->end() + Gap - b->at);
            b->text = b->text.mid(k);
            b->at += k;
            b->cut = true;
            continue;
        }
        const bool over = a->end() > b->at;
        const bool lost = (a->figure && b->figure) || (over && (a->figure || b->figure));
        a->touching = a->touching || (lost && a->figure);
        b->touching = b->touching || (lost && b->figure);
        settled.insert({a, b});
    }
}

// The pieces of a text column's lines, the first on line `row`, each without the blanks
// at its ends (which count in its alignment).
void addPieces(const TextColumn &c, int row, size_t owner, std::vector<Piece> &pieces)
{
    for (int k = 0; k < c.parts.size(); ++k) {
        const QString &part = c.parts.at(k);
        int e = int(part.size());
        while (e > 0 && part.at(e - 1) == QLatin1Char(' '))
            --e;
        int b = 0;
        while (b < e && part.at(b) == QLatin1Char(' '))
            ++b;
        if (b == e)
            continue;
        Piece p;
        p.row = row + k;
        p.col = c.col;
        p.width = c.width;
        p.text = part.mid(b, e - b);
        p.lead = b;
        p.length = e;
        p.tail = int(part.size()) - e;
        p.align = c.align == Align::Justify ? Align::Left : c.align;
        p.figure = c.figure;
        p.lo = c.lo;
        p.hi = c.hi;
        p.owner = owner;
        pieces.push_back(std::move(p));
    }
}

// Places pieces line by line (placeLine).
void placeLines(std::vector<Piece> &pieces)
{
    std::vector<Piece *> byRow;
    byRow.reserve(pieces.size());
    for (Piece &p : pieces)
        byRow.push_back(&p);
    std::stable_sort(byRow.begin(), byRow.end(), [](const Piece *a, const Piece *b) { return a->row < b->row; });
    for (size_t i = 0; i < byRow.size();) {
        size_t j = i;
        while (j < byRow.size() && byRow[j]->row == byRow[i]->row)
            ++j;
        std::vector<Piece *> line(byRow.begin() + long(i), byRow.begin() + long(j));
        placeLine(line);
        i = j;
    }
}

// Notes what a band's placed pieces ask of their right-aligned columns (StandingBack).
void noteStandingBack(const std::vector<TextColumn> &columns, const std::vector<Piece> &pieces, StandingBack &found)
{
    // How far a piece stands back from where its right-aligned column would end it.
    auto backOf = [&](const Piece &p) {
        const TextColumn &c = columns[p.owner];
        if (!p.figure || p.cut || c.align != Align::Right)
            return 0;
        return std::max(0, c.col + c.width - (p.length <= p.width ? p.tail : 0) - p.end());
    };
    auto least = [](auto &map, const auto &key, int room) {
        const auto [at, fresh] = map.try_emplace(key, room);
        if (!fresh)
            at->second = std::min(at->second, room);
    };
    std::vector<const Piece *> order;
    order.reserve(pieces.size());
    for (const Piece &p : pieces)
        order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const Piece *a, const Piece *b) { return a->row != b->row ? a->row < b->row : a->at < b->at; });
    for (size_t k = 0; k < order.size(); ++k) {
        const Piece &p = *order[k];
        const TextColumn &c = columns[p.owner];
        if (c.align != Align::Right)
            continue;
        if (const int back = backOf(p); back > 0) {
            int &most = found.need[c.end];
            most = std::max(most, back);
            continue;
        }
        if (k == 0 || order[k - 1]->row != p.row) {
            least(found.besideText, c.end, p.at - c.lo);
            continue;
        }
        const Piece &before = *order[k - 1];
        const TextColumn &b = columns[before.owner];
        const int room = p.at - (before.end() + backOf(before)) - Gap;
        if (b.align == Align::Right && b.end != c.end)
            least(found.besideColumn, std::pair{c.end, b.end}, room);
        else
            least(found.besideText, c.end, room);
    }
}

} // namespace

double Engine::columnEdge(double right, bool *ofFigures)
{
    if (!figureEdgesFound_) {
        figureEdgesFound_ = true;
        // The right edges of the details' right-aligned texts, of the report and of its
        // sub-reports where they stand on the page.
        std::function<void(const Layout &, double, int)> gather = [&](const Layout &l, double x, int depth) {
            for (const Section &s : l.sections)
                for (const ReportObject &o : s.objects) {
                    if (o.kind == ObjectKind::Subreport) {
                        if (const Layout *sub = layout.subreport(o.subreport); sub && depth < 4)
                            gather(*sub, x + o.x, depth + 1);
                    } else if (s.type == SectionType::Detail && o.isTextLike() && o.align == Align::Right) {
                        figureEdges_.push_back(x + o.x + o.width);
                    }
                }
        };
        gather(layout, 0, 0);
        std::sort(figureEdges_.begin(), figureEdges_.end());
    }
    // The nearest figures' edge, less than a character away.
    double best = right, nearest = TwipsPerInch / m_.cpi;
    bool found = false;
    for (const double edge : figureEdges_)
        if (const double apart = std::abs(edge - right); apart < nearest) {
            nearest = apart;
            best = edge;
            found = true;
        }
    if (ofFigures)
        *ofFigures = found;
    return best;
}

std::vector<TextColumn> Engine::textColumns(const Band &band, const PageCtx &page)
{
    std::vector<TextColumn> columns;
    const Section &s = *band.section;
    auto colOf = [&](double twips) { return int(std::lround(twips * m_.cpi / TwipsPerInch)); };
    // A text may take free room up to the paper's printable width.
    const int lineEnd = colOf(page_.width() - layout.page.leftMargin - layout.page.rightMargin);
    for (int i = 0; i < s.objects.size(); ++i) {
        const ReportObject &o = s.objects.at(i);
        if (!o.isTextLike() || !inSlice(band, o) || o.kind == ObjectKind::Subreport)
            continue;
        Value::Type kind = Value::Type::Text;
        auto text = objectText(o, band, page, &kind);
        TextColumn c;
        // A right-aligned text ends in the cell nearest its column's right edge, so that
        // the texts of a column (its amounts, and a total in a box of another width, ending
        // within a character of theirs) end in one cell at every pitch.
        c.col = colOf(band.x + o.x);
        c.width = o.align == Align::Right ? colOf(columnEdge(band.x + o.x + o.width, &c.ofFigures)) - c.col
                                          : colOf(o.width);
        c.lo = 0;
        c.hi = std::max(lineEnd, c.col + c.width);
        if (band.clipWidth >= 0) {
            c.width = qMin(c.width, colOf(band.clipWidth) - colOf(o.x));
            c.lo = colOf(band.x);
            c.hi = c.lo + colOf(band.clipWidth);
        }
        if (!text || text->isEmpty() || c.width <= 0)
            continue;
        // A right-aligned column that stands back does so on every line: its figures,
        // its totals and its heading.
        c.end = c.col + c.width;
        if (o.align == Align::Right)
            if (auto back = m_.standBack.find(c.end); back != m_.standBack.end())
                c.col -= std::min(back->second, c.col - c.lo);
        c.object = i;
        c.line = int(std::lround((o.y - band.sliceFrom) / m_.lineTwips));
        c.align = o.align;
        c.figure = isFigure(o, kind, *text);
        c.grows = o.canGrow;
        c.text = *text;
        c.parts = o.canGrow ? wrapText(*text, c.width) : text->split(QLatin1Char('\n'));
        columns.push_back(std::move(c));
    }
    // The band's lines laid out as they come.
    auto placeTrial = [&columns] {
        std::vector<Piece> pieces;
        for (size_t k = 0; k < columns.size(); ++k)
            addPieces(columns[k], columns[k].line, k, pieces);
        placeLines(pieces);
        return pieces;
    };
    std::vector<Piece> trial = placeTrial();
    // A growing text of words wraps only where its lines cannot hold it: past its column
    // it may take the blanks up to the next text on each of its lines (a figure's column
    // up to the figure, never the figure: one blank stays between them), so that it breaks
    // between its words only where the next column is full. It keeps one width on all its
    // lines, takes the wider room only where that saves lines, and keeps its own where
    // no text follows it on its first line (nothing there marks how far the line goes).
    bool widened = false;
    for (size_t k = 0; k < columns.size(); ++k) {
        TextColumn &c = columns[k];
        if (!c.grows || c.figure || c.parts.size() < 2 || (c.align != Align::Left && c.align != Align::Justify))
            continue;
        // The room up to the next text on a line; none where no text follows.
        constexpr int Open = std::numeric_limits<int>::max();
        auto roomOn = [&](int row) {
            int end = Open;
            for (const Piece &p : trial)
                if (p.owner != k && p.row == row && p.at >= c.col)
                    end = std::min(end, p.at - Gap);
            return end == Open ? Open : std::max(c.width, std::min(end, c.hi) - c.col);
        };
        int width = roomOn(c.line);
        if (width == Open)
            continue;
        QStringList parts = wrapText(c.text, width);
        for (bool narrowed = true; narrowed;) {
            int least = width;
            for (int i = 0; i < parts.size(); ++i)
                least = std::min(least, roomOn(c.line + i));
            narrowed = least < width;
            if (narrowed) {
                width = least;
                parts = wrapText(c.text, width);
            }
        }
        if (parts.size() < c.parts.size()) {
            c.parts = parts;
            widened = true;
        }
    }
    if (widened)
        trial = placeTrial();
    // While the report is laid out: how far each right-aligned figure stands back from its
    // column's end (pushed back by the figure after it), and on the other lines the room
    // before the texts of right-aligned columns (StandingBack).
    if (standingBack_)
        noteStandingBack(columns, trial, *standingBack_);
    // Words that find no room whole on their line (cut to their column, or short of the
    // text beside them) wrap in the room they had, onto the band's further lines.
    std::vector<int> room(columns.size(), -1);
    for (const Piece &p : trial)
        if (p.cut && !p.figure)
            room[p.owner] = room[p.owner] < 0 ? int(p.text.size()) : std::min(room[p.owner], int(p.text.size()));
    for (size_t k = 0; k < columns.size(); ++k) {
        TextColumn &c = columns[k];
        if (room[k] <= 0)
            continue;
        c.parts = wrapText(c.text, room[k]);
        c.grows = true;
    }
    return columns;
}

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
    auto put = [&](int row, int col, const QString &t) {
        if (row < 0 || row >= lines.size() || col < 0 || t.isEmpty())
            return;
        QString &line = lines[row];
        if (line.size() < col + t.size())
            line += QString(col + t.size() - line.size(), QLatin1Char(' '));
        for (int k = 0; k < t.size(); ++k)
            line[col + k] = t.at(k);
    };
    auto colOf = [&](double twips) { return int(std::lround(twips * m_.cpi / TwipsPerInch)); };
    // A character printer has one thing per place: text wins over a rule. The spans
    // taken by printed text on each line are kept, and a horizontal line is drawn
    // after all text only where it crosses none of them on its line (a thin line in a
    // one-line section would otherwise overwrite that section's text).
    struct Span { int row, from, to; };
    struct Rule { int row, col, width; };
    struct Owner {
        const ReportObject *object;
        const Band *band;
        QString text;
        bool figure;
        bool ofFigures;
    };
    std::vector<Span> textSpans;
    std::vector<Rule> rules;
    std::vector<Owner> owners;
    std::vector<Piece> pieces;
    for (const Band &band : page.bands) {
        const Section &s = *band.section;
        const std::vector<TextColumn> columns = textColumns(band, page.ctx);
        Growth g = growth(band, page.ctx, &columns);
        const int top = int(band.y);
        const int bandLines = int(band.height);
        auto lineOf = [&](const ReportObject &o, int i) {
            int line = int(std::lround((o.y - band.sliceFrom) / m_.lineTwips)) + int(g.shift[size_t(i)]);
            if (bandLines > 0)
                line = qMin(line, bandLines - 1);
            return line;
        };
        for (const TextColumn &c : columns) {
            const ReportObject &o = s.objects.at(c.object);
            const size_t owner = owners.size();
            owners.push_back({&o, &band, c.text, c.figure, c.ofFigures});
            const int row = top + lineOf(o, c.object);
            addPieces(c, row, owner, pieces);
            for (int k = 0; k < c.parts.size(); ++k)
                if (!c.parts.at(k).trimmed().isEmpty())
                    textSpans.push_back({row + k, c.col, c.col + c.width});
        }
        for (int i = 0; i < s.objects.size(); ++i) {
            const ReportObject &o = s.objects.at(i);
            if (!inSlice(band, o) || o.kind == ObjectKind::Subreport || !isHorizontalLine(o) || o.suppress)
                continue;
            int width = colOf(o.width);
            if (band.clipWidth >= 0)
                width = qMin(width, colOf(band.clipWidth) - colOf(o.x));
            rules.push_back({top + lineOf(o, i), colOf(band.x + o.x), width});
        }
    }
    // Each line's pieces placed together, then written in the objects' order.
    placeLines(pieces);
    // A total (a right-aligned figure of a section that is neither a detail nor a heading:
    // a group's header or footer, the report's footer, a page's footer) that stands back
    // from where its column ends, in the column of a detail's figures, stands out of its
    // column unless a figure of that column on the page's other lines ends where it does
    // (the column then stands back there too): it does not fit at this pitch. So also a
    // total longer than its column, which takes the room before it and ends where its
    // column ends unless the total after it pushes it back, and a total on a page that
    // holds none of its column's figures.
    auto sectionOf = [&owners](const Piece &p) { return owners[p.owner].band->section->type; };
    auto isTotal = [&](const Piece &p) {
        const SectionType type = sectionOf(p);
        return type != SectionType::Detail && type != SectionType::PageHeader && type != SectionType::ReportHeader;
    };
    auto standsBack = [](const Piece &p) { return p.figure && !p.cut && p.align == Align::Right; };
    // Where its column ends it: a text that fits ends before the blanks after it.
    auto columnEnd = [](const Piece &p) { return p.col + p.width - (p.length <= p.width ? p.tail : 0); };
    std::map<int, std::set<int>> figureEnds;   // by the column's end: where its lines' figures end
    for (const Piece &p : pieces)
        if (standsBack(p) && sectionOf(p) == SectionType::Detail)
            figureEnds[p.col + p.width].insert(p.end());
    auto standsOutOfItsColumn = [&](const Piece &p) {
        if (!standsBack(p) || !isTotal(p) || !owners[p.owner].ofFigures || p.end() >= columnEnd(p))
            return false;
        const auto ends = figureEnds.find(p.col + p.width);
        return ends == figureEnds.end() || !ends->second.count(p.end());
    };
    std::vector<bool> noted(owners.size(), false), lost(owners.size(), false);
    for (const Piece &p : pieces) {
        put(p.row, p.at, p.text);
        if (p.grown())
            textSpans.push_back({p.row, p.at, p.end()});
        if (p.cut || p.touching)
            noted[p.owner] = lost[p.owner] = true;
        else if (standsOutOfItsColumn(p))
            noted[p.owner] = true;
    }
    if (st.clips)
        for (size_t k = 0; k < owners.size(); ++k)
            if (noted[k]) {
                noteClipped(*owners[k].object, *owners[k].band, page.ctx, owners[k].text, true, owners[k].figure);
                st.clips->back().outOfColumn = !lost[k];
            }
    for (const Rule &r : rules) {
        const bool crossesText = std::any_of(textSpans.begin(), textSpans.end(), [&r](const Span &t) {
            return t.row == r.row && t.from < r.col + r.width && r.col < t.to;
        });
        if (!crossesText)
            put(r.row, r.col, QString(r.width, QLatin1Char('-')));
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
