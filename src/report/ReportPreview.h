#pragma once
// ReportPreview: the print preview of a report, for the report viewer window. The pages
// stand one below the other on a grey ground, as on the printer's paper (the report
// laid out as print() lays it out on the desktop's printer); a page is drawn only when
// it comes into view, and only the pages in view and a few beside them are kept drawn,
// so a report of hundreds of pages shows its first page at once and holds little.
// The report must outlive the widget.
//
// Zoom 1 is the paper's actual size on the screen. Fit to width (the start) and fit in
// view follow the widget's size until a zoom step or a zoom factor is asked for. The
// arrow keys and the mouse wheel scroll; the current page is the one that fills most of
// the view, or the one last gone to.

#include <QAbstractScrollArea>
#include <QImage>
#include <QSizeF>
#include <map>
#include <memory>

class QPrinter;

namespace raridi::report {

class Report;

class ReportPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPreview(Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;
    Report &report() const { return report_; }

    enum class ZoomMode { Custom, FitToWidth, FitInView };

    // Lays the report out again (after its layout or data changed) and draws it anew.
    void updatePreview();
    int pageCount();
    int currentPage() const { return current_; }           // 1-based
    void setCurrentPage(int page);                          // kept inside 1..pageCount()
    qreal zoomFactor() const { return zoom_; }
    void setZoomFactor(qreal factor);
    ZoomMode zoomMode() const { return mode_; }
    void zoomIn(qreal factor = 1.1);
    void zoomOut(qreal factor = 1.1);
    void fitToWidth();
    void fitInView();

    // Where page `page` (1-based) stands in the viewport now, in its pixels.
    QRect pageRect(int page);
    // How many times a page was drawn since the report was last laid out, and the
    // pages kept drawn now (for the tests: pages are drawn as they come into view).
    int pagesDrawn() const { return drawn_; }
    QList<int> pagesKept() const;

signals:
    // The current page, the page count or the zoom changed.
    void previewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ensureLaidOut();
    double pixelsPerTwip() const;
    QSize pageSizePx() const;
    QSize contentSize() const;
    QPoint contentOrigin() const;            // where the content's top left stands in the viewport
    void applyFit();
    void updateScrollBars();
    void zoomTo(qreal factor, ZoomMode mode);
    void findCurrentPage();
    const QImage &drawnPage(int index);      // 0-based
    void keepOnly(int firstShown, int lastShown);

    Report &report_;
    std::unique_ptr<QPrinter> printer_;      // the paper the pages are laid out for
    QSizeF pageTwips_;
    int pages_ = 0;
    bool laidOut_ = false;
    int current_ = 1;
    qreal zoom_ = 1;
    ZoomMode mode_ = ZoomMode::FitToWidth;
    bool scrollingTo_ = false;               // a page gone to: the current page stays
    std::map<int, QImage> kept_;             // drawn pages by index, at the zoom now
    int drawn_ = 0;
};

} // namespace raridi::report
