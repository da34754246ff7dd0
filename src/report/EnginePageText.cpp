// A page as plain text: the objects of its bands placed on a grid of characters, for the
// text-mode output of a report.

#include "report/Engine.h"
#include "report/EngineParts.h"
#include "report/PaperSizes.h"

#include <algorithm>
#include <cmath>

namespace raridi::report::detail {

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
