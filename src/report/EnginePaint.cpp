// Drawing a laid-out page: the pictures of its objects (files, stored bytes, SVG), the
// objects of each band with their frames, fills and lines, and the page band by band.

#include "report/Engine.h"
#include "report/EngineParts.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace raridi::report::detail {

// ---------------------------------------------------------------------------------
// Drawing

QImage Engine::pictureFor(const ReportObject &o, const Band &band, const PageCtx &page)
{
    // A picture handed in with the band wins over the object's own expression and file. It is
    // found by object name and returned even when it is a null image.
    if (band.pictures) {
        auto it = band.pictures->constFind(o.name);
        if (it != band.pictures->constEnd())
            return *it;
    }
    if (!o.expression.isEmpty()) {
        // Once an expression is set, the object's file is not consulted. Bytes are decoded,
        // non-empty text is taken as a path, and a value of another type or an empty text gives a
        // null image.
        Value v = objectValue(o, *band.b, *band.ds, band.record, page, band.repeated);
        if (v.type() == Value::Type::Bytes)
            return imageOfBytes(v.toBytes());
        if (v.type() == Value::Type::Text && !v.toText().isEmpty()) {
            QString path = resolveFile(v.toText(), band.b->layout->baseDir);
            // A file that fails to load is stored as a null image too, so a missing picture costs
            // one attempt rather than one per record.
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
// The renderer belongs to `svgs_`, so callers must not delete it. One is returned even for an
// unreadable file, hence the `isValid()` test before rendering.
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
    // The bound counts decoded pixels, not the stored bytes. At 4,000,000 bytes a picture, eight
    // fit and the ninth empties the cache first. A single picture above the bound is still kept,
    // alone.
    if (byteImagesSize_ + img.sizeInBytes() > kKeepBytes) {
        byteImages_.clear();
        byteImagesSize_ = 0;
    }
    byteImagesSize_ += img.sizeInBytes();
    byteImages_.insert(bytes, img);
    return img;
}

// Resource paths, absolute paths and calls without a base folder pass through unchanged. Otherwise
// an exact name wins over one differing in case, and when neither exists the direct path is
// returned, leaving the load to fail.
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
    // Entries are bare file names, so the case-blind match works only for a file directly in the
    // base folder, not for a name with a folder part.
    for (const QString &e : entries)
        if (e.compare(file, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return direct;
}
// Tells whether the band can be painted without a clip, and on the way fills `texts` with the
// text, and where worked out the plan and laid line, which `paintObject` then reuses.
bool Engine::staysInside(const QPainter &p, const Band &band, const std::vector<QRectF> &rects, const std::vector<bool> &drawn,
                         std::vector<PreparedText> &texts, const PageCtx &page)
{
    // Within the width by two device pixels, so that smoothing at an edge is not cut
    // either.
    const double scale = std::abs(p.transform().m11());
    // At 0.1 device pixels per unit the margin is 20 units. A zero scale gives a margin no extent
    // can satisfy, so the clip stays.
    const double margin = scale > 0 ? 2 / scale : 1e9;
    auto inside = [&](double from, double to) { return from >= margin && to <= band.clipWidth - margin; };
    const Section &s = *band.section;
    const Layout &L = *band.b->layout;
    // The section's own background fills the width exactly: its edge keeps the clip.
    bool all = s.background.isEmpty() || band.height <= 0;
    // The loop runs to the end even once the answer is no, because every drawn text must be
    // evaluated here for the painting that follows.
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
        PreparedText &prepared = texts[size_t(i)];
        prepared.text = objectText(o, band, page, &prepared.kind);
        const std::optional<QString> &text = prepared.text;
        if (!all || !text)
            continue;
        // `all` is known to be true from here on, so plain assignment loses no earlier refusal.
        if (!o.background.isEmpty() || o.border > 0)
            all = inside(r.left() - o.border, r.right() + o.border);
        if (!all || text->isEmpty())
            continue;
        prepared.plan = planText(o, L, r, *text);
        prepared.planned = true;
        const TextPlan &plan = prepared.plan;
        if (!plan.fits) {
            all = inside(r.left(), r.right());   // clipped to its box
            continue;
        }
        // A line kept laid out knows where its glyphs go; any other text keeps the clip.
        prepared.line = laidLine(p, *plan.font, plan.inner, plan.flags, *text, false);
        const auto &line = prepared.line;
        if (!line || !line->kept) {
            all = false;
            continue;
        }
        // The test uses the ink rather than the advance, since glyphs can reach past either end of
        // it. A line starting at 150 with `inkLeft` -2 is checked from 148.
        const double start = plan.inner.x() + lineOffset(plan.flags, plan.inner, line->advance);
        all = inside(start + line->inkLeft, start + line->inkRight);
    }
    return all;
}

// Compares every pair of single-line figures in the band and notes the ones standing closer than a
// blank. `texts` must already be filled and `st.clips` set.
void Engine::noteTouchingFigures(const Band &band, const std::vector<QRectF> &rects, const std::vector<bool> &drawn,
                                 const std::vector<PreparedText> &texts, const PageCtx &page)
{
    const Section &s = *band.section;
    const Layout &L = *band.b->layout;
    // Where each single line holding a figure is drawn, and how much of its box it
    // leaves free on either side. A text cut to its box is listed as clipped already.
    struct Figure {
        int object;
        double left, right, top, bottom, blank, freeLeft, freeRight;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < s.objects.size(); ++i) {
        const ReportObject &o = s.objects.at(i);
        const std::optional<QString> &text = texts[size_t(i)].text;
        if (!drawn[size_t(i)] || !o.isTextLike() || !text || !isFigure(o, texts[size_t(i)].kind, *text))
            continue;
        const QRectF &r = rects[size_t(i)];
        // Plans exist only where `staysInside` got that far; for the rest one is made here.
        const TextPlan plan = texts[size_t(i)].planned ? texts[size_t(i)].plan : planText(o, L, r, *text);
        if (!plan.fits || !(plan.flags & Qt::TextSingleLine))
            continue;
        const double advance = advanceOf(*plan.font, *text);
        const double left = plan.inner.x() + lineOffset(plan.flags, plan.inner, advance);
        const double top = r.top();
        // The height is held to one line of the font, so a figure in a tall box does not count as
        // beside figures further down.
        figures.push_back({i, left, left + advance, top, top + std::min(r.height(), plan.font->metrics->height()),
                           advanceOf(*plan.font, QStringLiteral(" ")), left - r.left(), r.right() - left - advance});
    }
    std::vector<bool> noted(size_t(s.objects.size()), false);
    for (const Figure &a : figures)
        for (const Figure &b : figures) {
            // b to the right of a (or over it), on the same line.
            if (&a == &b || b.left < a.left || (b.left == a.left && &b < &a) || a.top >= b.bottom || b.top >= a.bottom)
                continue;
            // With blanks of 40 and 50, a gap of 30 is noted and one of 40 is not. Overlapping
            // figures give a negative gap and are noted as well.
            if (b.left - a.right >= std::min(a.blank, b.blank))
                continue;
            // The figure with less spare room in its box is the one reported, `b` on a tie.
            // `noted` keeps a figure with two close neighbours from being listed twice.
            const int object = a.freeLeft + a.freeRight < b.freeLeft + b.freeRight ? a.object : b.object;
            if (!noted[size_t(object)]) {
                noted[size_t(object)] = true;
                noteClipped(s.objects.at(object), band, page, *texts[size_t(object)].text, false);
            }
        }
}

// `given` carries what `paintBand` prepared for a text object; with null the text is evaluated and
// planned here. A missing text draws nothing at all, while an empty one still gets its background
// and frame.
void Engine::paintObject(QPainter &p, const ReportObject &o, const QRectF &r, const Band &band, const PageCtx &page,
                         const PreparedText *given)
{
    const Layout &L = *band.b->layout;
    if (o.isTextLike()) {
        auto text = given ? given->text : objectText(o, band, page);
        if (!text)
            return;
        // Glyphs are flushed ahead of each direct drawing call, so that shapes and text keep the
        // order of the objects.
        if (!o.background.isEmpty() || o.border > 0)
            flushGlyphs(p);
        if (!o.background.isEmpty())
            p.fillRect(r, colorOf(o.background, Qt::white));
        if (o.border > 0) {
            p.setPen(QPen(Qt::black, o.border));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
        if (text->isEmpty())
            return;
        const bool planned = given && given->planned;
        const TextPlan plan = planned ? given->plan : planText(o, L, r, *text);
        const FontEntry &fe = *plan.font;
        if (p.font() != fe.font)
            p.setFont(fe.font);
        const QColor ink = colorOf(o.color, Qt::black);
        if (p.pen() != QPen(ink))
            p.setPen(ink);
        const int flags = plan.flags;
        const QRectF &inner = plan.inner;
        if (plan.fits) {
            drawBoxedText(p, fe, inner, flags, *text, planned ? given->line : nullptr);
            return;
        }
        // `noteClipped` dereferences the list without a test, so callers check it first.
        if (st.clips)
            noteClipped(o, band, page, *text, false);
        flushGlyphs(p);
        p.save();
        // Only the sides cut: the clip reaches one font size above and below the box. A box from
        // 100 to 300 with a 160 font is clipped from -60 to 460. Intersecting keeps the
        // sub-report's own clip in force.
        double pad = fe.font.pixelSize();
        p.setClipRect(QRectF(r.left(), r.top() - pad, r.width(), r.height() + 2 * pad), Qt::IntersectClip);
        p.drawText(inner, flags, *text);
        p.restore();
        return;
    }
    {
        // Only objects that are not text reach this point. The fixed flag is tested before the
        // formula, which is evaluated against the band's record and page.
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
        // A width of zero is drawn one device pixel wide at any scale. The flat cap below ends a
        // rule exactly at its endpoints.
        pn.setCosmetic(o.lineWidth <= 0);
        pn.setStyle(o.lineStyle == LineStyle::Dash ? Qt::DashLine : o.lineStyle == LineStyle::Dot ? Qt::DotLine
                                                                                                  : Qt::SolidLine);
        pn.setCapStyle(Qt::FlatCap);
        return pn;
    };
    flushGlyphs(p);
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
        // The fill must not stay on the painter, or a later frame drawn without setting a brush
        // would be filled.
        p.setBrush(Qt::NoBrush);
        break;
    case ObjectKind::Picture: {
        const bool override = band.pictures && band.pictures->contains(o.name);
        // SVG drawing applies only to the object's own file. A picture from the band or an
        // expression goes through `pictureFor` as an image, whatever its name ends in.
        const bool svg = !override && o.expression.isEmpty() && o.file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
        if (svg) {
            QSvgRenderer &renderer = *svgOf(resolveFile(o.file, L.baseDir));
            if (renderer.isValid()) {
                QRectF target = r;
                QSizeF s = renderer.defaultSize();
                // Unless stretched, the drawing is fitted whole and centred: a 100 by 100 picture
                // in a 400 by 200 box becomes 200 by 200, starting 100 from the left. Without a
                // usable default size it fills the box.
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
        // The frame follows the full box, not the fitted picture, and is drawn even when no
        // picture could be loaded.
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

// Adds one entry to `st.clips`, which must not be null. A sub-report's section is listed as
// "sub/section", and `figure` counts only in text mode.
void Engine::noteClipped(const ReportObject &o, const Band &band, const PageCtx &page, const QString &text, bool textMode,
                         bool figure)
{
    const QString section = band.b->subName.isEmpty() ? band.section->name : band.b->subName + QLatin1Char('/') + band.section->name;
    const SectionType kind = band.section->type;
    const bool heading = kind == SectionType::ReportHeader || kind == SectionType::PageHeader;
    st.clips->push_back({o.name, section, page.number, text, textMode, heading, textMode && figure});
}

// Works out the boxes first, then the texts and the clip, then notes and paints. `rects`, `drawn`
// and, when kept, `texts` run parallel to the section's objects, so one index serves all of them.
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
        // Positions are relative to the slice: an object at 500 in a slice starting at 300,
        // shifted by 40, lands at 240.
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
    std::vector<PreparedText> texts;
    // A negative `clipWidth` means the band has no width of its own to keep to.
    const bool clipped = band.clipWidth >= 0;
    const bool keepTexts = clipped || st.clips;
    if (keepTexts)
        texts.resize(rects.size());
    // In a clipped band `staysInside` fills the texts instead, so each is evaluated in one place
    // or the other, not both.
    if (!clipped && st.clips)
        for (int i = 0; i < s.objects.size(); ++i)
            if (drawn[size_t(i)] && s.objects.at(i).isTextLike())
                texts[size_t(i)].text = objectText(s.objects.at(i), band, page, &texts[size_t(i)].kind);
    if (clipped) {
        if (!staysInside(p, band, rects, drawn, texts, page)) {
            // The rectangle is tall enough to leave the height free; only the two sides cut.
            p.setClipRect(QRectF(0, -1e6, band.clipWidth, 2e6));
            if (st.clips)
                for (int i = 0; i < s.objects.size(); ++i) {
                    const auto &text = texts[size_t(i)].text;
                    const QRectF &r = rects[size_t(i)];
                    // The box decides here, not the ink, so a text is listed when its box crosses
                    // either edge.
                    if (drawn[size_t(i)] && text && !text->isEmpty() && (r.left() < 0 || r.right() > band.clipWidth))
                        noteClipped(s.objects.at(i), band, page, *text, false);
                }
        }
    }
    if (st.clips)
        noteTouchingFigures(band, rects, drawn, texts, page);
    if (!s.background.isEmpty() && band.height > 0)
        p.fillRect(QRectF(0, 0, band.clipWidth >= 0 ? band.clipWidth : contentWidth, band.height),
                   colorOf(s.background, Qt::white));
    for (int i = 0; i < s.objects.size(); ++i) {
        if (!drawn[size_t(i)])
            continue;
        const ReportObject &o = s.objects.at(i);
        // Without kept texts the vector is empty and must not be indexed; `paintObject` then
        // evaluates the text itself.
        paintObject(p, o, rects[size_t(i)], band, page, keepTexts && o.isTextLike() ? &texts[size_t(i)] : nullptr);
    }
    // Pending glyphs have to go out before the restore, while this band's translation and clip
    // still hold.
    flushGlyphs(p);
    p.restore();
}

// An index outside the pagination draws nothing. The metrics and page size are copied into the
// engine before any band is painted, because `paintBand` reads the page width from there.
void Engine::paintPage(QPainter &p, const Pagination &pg, int index)
{
    if (index < 0 || index >= int(pg.pages.size()))
        return;
    m_ = pg.metrics;
    page_ = pg.pageTwips;
    const Page &page = pg.pages[size_t(index)];
    // A layout that, from the left margin the print style asks for, would run off the
    // paper's right edge (a style saved with wider margins than the layout was laid out
    // for, or a narrower paper) is drawn narrowed to the room between the margins, so
    // that its last column is printed whole; its lines stay where they are.
    const double left = layout.page.leftMargin;
    const double widest = layoutWidth();
    const double room = page_.width() - left - layout.page.rightMargin;
    // On paper 12240 wide with margins of 720, a layout 12000 wide would end at 12720, so it is
    // scaled by 10800 / 12000 = 0.9. One 11000 wide ends at 11720, past the margin but on the
    // paper, and is left alone.
    if (widest > 0 && room > 0 && left + widest > page_.width()) {
        p.save();
        // Moving before scaling keeps the margin at full width. The bands then get 0 as their
        // left, since the margin is already applied.
        p.translate(left, 0);
        p.scale(room / widest, 1);
        for (const Band &b : page.bands)
            paintBand(p, b, page.ctx, 0);
        p.restore();
        return;
    }
    for (const Band &b : page.bands)
        paintBand(p, b, page.ctx, left);
}

// The furthest right edge of an object in the main layout's sections, hidden ones included. A
// layout without objects gives 0, which `paintPage` takes as nothing to narrow.
double Engine::layoutWidth() const
{
    double widest = 0;
    for (const Section &s : layout.sections)
        for (const ReportObject &o : s.objects)
            widest = std::max(widest, double(o.x + o.width));
    return widest;
}

} // namespace raridi::report::detail
