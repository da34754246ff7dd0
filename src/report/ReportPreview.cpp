#include "report/ReportPreview.h"

#include "report/Report.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

namespace raridi::report {

namespace {

constexpr int kGap = 10;             // pixels around and between the pages
constexpr qreal kLeastZoom = 0.05;
constexpr qreal kMostZoom = 20;

} // namespace

ReportPreview::ReportPreview(Report &report, QWidget *parent) : QAbstractScrollArea(parent), report_(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setFocusPolicy(Qt::StrongFocus);
    // Always there, so that fitting the width does not make room for it and fit again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The grey ground: a scroll area's view fills itself with the base colour (white, as
    // white as the paper) unless told otherwise.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::gray);
    viewport()->setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::ensureLaidOut()
{
    if (laidOut_)
        return;
    // The paper of the printer the report would go to, as print() sets it.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pageTwips_ = report_.pageSizeOn(*printer_);
    pages_ = std::max(1, report_.pageCount(pageTwips_));
    laidOut_ = true;
    current_ = std::clamp(current_, 1, pages_);
}

int ReportPreview::pageCount()
{
    ensureLaidOut();
    return pages_;
}

void ReportPreview::updatePreview()
{
    laidOut_ = false;
    kept_.clear();
    drawn_ = 0;
    ensureLaidOut();
    applyFit();
    updateScrollBars();
    // The current page (within the pages there are now) where going to it puts it, not
    // wherever the old pages' scrolling would leave the view.
    placePage(current_);
    viewport()->update();
    emit previewChanged();
}

void ReportPreview::openAtStart()
{
    ensureLaidOut();
    mode_ = ZoomMode::FitInView;
    applyFit();
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    placePage(1);
    viewport()->update();
    emit previewChanged();
}

double ReportPreview::pixelsPerTwip() const
{
    return zoom_ * logicalDpiY() / 1440.0;
}

QSize ReportPreview::pageSizePx() const
{
    const double s = pixelsPerTwip();
    return QSize(std::max(1, int(std::lround(pageTwips_.width() * s))), std::max(1, int(std::lround(pageTwips_.height() * s))));
}

QSize ReportPreview::contentSize() const
{
    const QSize page = pageSizePx();
    return QSize(page.width() + 2 * kGap, pages_ * (page.height() + kGap) + kGap);
}

QPoint ReportPreview::contentOrigin() const
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    const int x = content.width() <= view.width() ? (view.width() - content.width()) / 2 : -horizontalScrollBar()->value();
    const int y = content.height() <= view.height() ? (view.height() - content.height()) / 2 : -verticalScrollBar()->value();
    return QPoint(x, y);
}

QRect ReportPreview::pageRect(int page)
{
    ensureLaidOut();
    const QSize size = pageSizePx();
    return QRect(contentOrigin() + QPoint(kGap, kGap + (page - 1) * (size.height() + kGap)), size);
}

void ReportPreview::applyFit()
{
    if (mode_ == ZoomMode::Custom || pageTwips_.isEmpty())
        return;
    const double dpi = logicalDpiY() / 1440.0;
    const QSize view = viewport()->size();
    double s = (view.width() - 2 * kGap) / pageTwips_.width();
    if (mode_ == ZoomMode::FitInView)
        s = std::min(s, (view.height() - 2 * kGap) / pageTwips_.height());
    const qreal zoom = std::clamp(s / dpi, kLeastZoom, kMostZoom);
    if (zoom != zoom_) {
        zoom_ = zoom;
        kept_.clear();
    }
}

void ReportPreview::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void ReportPreview::placePage(int page)
{
    const QSize size = pageSizePx();
    const int top = kGap + (page - 1) * (size.height() + kGap);
    // The page at the top of the view; fitted whole in the view, in its middle.
    const int value = mode_ == ZoomMode::FitInView ? top + size.height() / 2 - viewport()->height() / 2 : top - kGap;
    const QScopedValueRollback guard(scrollingTo_, true);
    verticalScrollBar()->setValue(value);
    current_ = page;
}

void ReportPreview::zoomTo(qreal factor, ZoomMode mode, Anchor anchor)
{
    ensureLaidOut();
    // The current page stays the current page whatever the scroll bars do meanwhile.
    const QScopedValueRollback guard(scrollingTo_, true);
    const int page = current_;
    // Where the anchor line of the view (its middle, or its top) stands on the page.
    const int line = anchor == Anchor::Middle ? viewport()->height() / 2 : 0;
    const QRect before = pageRect(page);
    const int above = line - before.top();
    const double within = before.height() > 0 ? double(above) / before.height() : 0;
    mode_ = mode;
    if (mode == ZoomMode::Custom) {
        factor = std::clamp(factor, kLeastZoom, kMostZoom);
        if (factor != zoom_) {
            zoom_ = factor;
            kept_.clear();
        }
    } else {
        applyFit();
    }
    updateScrollBars();
    if (mode == ZoomMode::FitInView || anchor == Anchor::PageTop) {
        // Fitted in the view, the page is shown whole; fitted to its width, from its top.
        placePage(page);
    } else {
        // The same point of the page at the anchor line; where the line stood above the
        // page (its top in view), as far above it as it was.
        const QSize size = pageSizePx();
        const int top = kGap + (page - 1) * (size.height() + kGap);
        const int at = above < 0 ? above : int(std::lround(within * size.height()));
        verticalScrollBar()->setValue(top + at - line);
        current_ = page;
    }
    viewport()->update();
    emit previewChanged();
}

void ReportPreview::setZoomFactor(qreal factor) { zoomTo(factor, ZoomMode::Custom, Anchor::Middle); }
void ReportPreview::zoomIn(qreal factor) { zoomTo(zoom_ * factor, ZoomMode::Custom, Anchor::Middle); }
void ReportPreview::zoomOut(qreal factor) { zoomTo(zoom_ / factor, ZoomMode::Custom, Anchor::Middle); }
void ReportPreview::fitToWidth() { zoomTo(zoom_, ZoomMode::FitToWidth, Anchor::PageTop); }
void ReportPreview::fitInView() { zoomTo(zoom_, ZoomMode::FitInView, Anchor::Middle); }

void ReportPreview::setCurrentPage(int page)
{
    ensureLaidOut();
    page = std::clamp(page, 1, pages_);
    const bool changed = page != current_;
    placePage(page);
    viewport()->update();
    if (changed)
        emit previewChanged();
}

void ReportPreview::findCurrentPage()
{
    if (scrollingTo_ || !laidOut_)
        return;
    const QRect view = viewport()->rect();
    const QSize size = pageSizePx();
    const int step = size.height() + kGap;
    const int origin = contentOrigin().y() + kGap;
    const int first = std::clamp(int(std::floor(double(view.top() - origin - size.height()) / step)) + 1, 0, pages_ - 1);
    int best = current_, most = -1;
    for (int i = first; i < pages_; ++i) {
        const QRect page(0, origin + i * step, 1, size.height());
        if (page.top() > view.bottom())
            break;
        const int area = (page & QRect(0, view.top(), 1, view.height())).height();
        if (area > most) {
            most = area;
            best = i + 1;
        }
    }
    if (best != current_) {
        current_ = best;
        emit previewChanged();
    }
}

void ReportPreview::scrollContentsBy(int, int)
{
    viewport()->update();
    findCurrentPage();
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!laidOut_)
        return;
    // A fitted page is fitted again; what stood at the view's top stays there (the top
    // of the page the preview opened on stays in view).
    if (mode_ != ZoomMode::Custom)
        zoomTo(zoom_, mode_, Anchor::Top);
    else
        updateScrollBars();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Each time its window is opened (or opened again) the preview starts from page 1,
    // the whole page in view. Shown again inside a window that stayed open (the designer
    // left by View Report) it shows the page and the zoom the clerk was reading; a window
    // given back from the task bar (a show from the desktop) shows what it showed.
    if (event->spontaneous())
        return;
    if (QWidget *w = window(); w != window_.data()) {
        if (window_)
            window_->removeEventFilter(this);
        window_ = w;
        window_->installEventFilter(this);
    }
    if (std::exchange(opening_, false))
        openAtStart();
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Its window closed: the next time it is shown, the preview opens afresh.
    if (watched == window_ && event->type() == QEvent::Hide && !event->spontaneous())
        opening_ = true;
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        setCurrentPage(current_ + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentPage(current_ - 1);
        return;
    case Qt::Key_Home:
        setCurrentPage(1);
        return;
    case Qt::Key_End:
        setCurrentPage(pageCount());
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

const QImage &ReportPreview::drawnPage(int index)
{
    auto it = kept_.find(index);
    if (it != kept_.end())
        return it->second;
    const QSize size = pageSizePx();
    const qreal ratio = devicePixelRatioF();
    QImage img(QSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    const double dpi = pixelsPerTwip() * 1440 * ratio;
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(pixelsPerTwip(), pixelsPerTwip());
    report_.paintPage(p, index, pageTwips_);
    p.end();
    ++drawn_;
    return kept_.emplace(index, std::move(img)).first->second;
}

void ReportPreview::keepOnly(int firstShown, int lastShown)
{
    // The pages in view and one on either side; every other drawn page is let go.
    for (auto it = kept_.begin(); it != kept_.end();)
        it = it->first < firstShown - 1 || it->first > lastShown + 1 ? kept_.erase(it) : std::next(it);
}

QList<int> ReportPreview::pagesKept() const
{
    QList<int> out;
    for (const auto &k : kept_)
        out << k.first + 1;
    return out;
}

void ReportPreview::paintEvent(QPaintEvent *event)
{
    ensureLaidOut();
    QPainter p(viewport());
    const QSize size = pageSizePx();
    const int step = size.height() + kGap;
    const QPoint origin = contentOrigin() + QPoint(kGap, kGap);
    const QRect view = viewport()->rect();
    // The first page whose paper reaches into the view.
    const int first = std::clamp(int(std::floor(double(view.top() - origin.y() - size.height()) / step)) + 1, 0, pages_ - 1);
    int last = first;
    for (int i = first; i < pages_; ++i) {
        const QRect page(origin.x(), origin.y() + i * step, size.width(), size.height());
        if (page.top() > view.bottom())
            break;
        last = i;
        const QRect shadow = page.translated(3, 3);
        if (shadow.intersects(event->rect()))
            p.fillRect(shadow, QColor(0, 0, 0, 90));
        if (page.intersects(event->rect()))
            p.drawImage(page.topLeft(), drawnPage(i));
    }
    keepOnly(first, last);
}

} // namespace raridi::report
