#pragma once
// ReportPreview: the print preview of a report, for the report viewer window. The pages
// stand one below the other on a grey ground, as on the printer's paper (the report
// laid out as print() lays it out on the desktop's printer); a page is drawn only when
// it comes into view, and only the pages in view and a few beside them are kept drawn,
// so a report of hundreds of pages shows its first page at once and holds little.
// The report must outlive the widget.
//
// Each time its window is opened (or opened again) the preview starts from page 1, the
// whole page in view (fit in view); shown again in a window that stayed open (after the
// designer) it keeps the page and the zoom the clerk left it at.
// Zoom 1 is the paper's actual size on the screen. Fit to width shows the current page
// from its top. Fit in view and fit to width follow the widget's size until a zoom step
// or a zoom factor is asked for: fitted in view, the current page stays whole in view;
// fitted to its width, what stands at the view's top stays there. The arrow keys and the mouse wheel scroll; the current page is the one
// that fills most of the view, or the one last gone to.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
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

    // Lays the report out again (after its layout or data changed) and draws it anew,
    // on the current page as going to it shows it.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureLaidOut();
    double pixelsPerTwip() const;
    QSize pageSizePx() const;
    QSize contentSize() const;
    QPoint contentOrigin() const;            // where the content's top left stands in the viewport
    void applyFit();
    void updateScrollBars();
    // Zooms to `factor` (Custom) or fits (the other modes), the current page kept: the
    // same point of it at the view's middle (a zoom step) or top (a new size), or the page
    // from its top; a page fitted in view is shown whole.
    enum class Anchor { Middle, Top, PageTop };
    void zoomTo(qreal factor, ZoomMode mode, Anchor anchor);
    // Scrolls to `page` as going to it shows it: its top at the view's top; fitted in
    // view, the whole page in the view's middle. It becomes the current page.
    void placePage(int page);
    // Page 1, the whole page in view: where a preview opens.
    void openAtStart();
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
    ZoomMode mode_ = ZoomMode::FitInView;
    bool scrollingTo_ = false;               // a page gone to: the current page stays
    bool opening_ = true;                    // shown next, it opens on page 1 whole
    QPointer<QWidget> window_;               // the window it stands in, watched for its closing
    std::map<int, QImage> kept_;             // drawn pages by index, at the zoom now
    int drawn_ = 0;
};

} // namespace raridi::report
