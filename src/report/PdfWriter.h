#pragma once
// A PDF file (version 1.4) written straight from what a QPainter paints on it: text as
// one string a run in an embedded TrueType font (only the glyphs used, Identity-H, with
// a ToUnicode map so that the text can be read back), lines, rectangles, paths and fills
// in solid colours, images, and rectangular clips. Page contents are deflated at zlib's
// fastest level. Made for the report engine's pages:
//
//   PdfDevice pdf(path, pageSizeInPoints, 1200);
//   pdf.setTitle(title);
//   QPainter p(&pdf);   ... paint page 1 ...;   pdf.newPage();   ... page 2 ...
//   p.end();            // writes the fonts, the page tree and the cross references
//   if (!pdf.ok()) ...  // the file could not be written
//
// The file is written as platform::PrivateFile writes one: for its owner alone, and in
// place of a file of that name only when whole.
//
// A report engine drawing glyphs hands them to PdfEngine::drawGlyphs (engineOf),
// since a painter hands a plain paint engine no glyphs.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace raridi::platform {
class PrivateFile;
}

namespace raridi::report::detail {

class PdfDevice;

class PdfEngine final : public QPaintEngine {
public:
    explicit PdfEngine(PdfDevice *device);
    ~PdfEngine() override;

    bool begin(QPaintDevice *pdev) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPoints(const QPointF *points, int pointCount) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    Type type() const override { return QPaintEngine::User; }

    // Glyphs at their positions in the painter's coordinates, filled with `ink`.
    void drawGlyphs(const QRawFont &raw, const quint32 *ids, const QPointF *at, int count, const QColor &ink);

    bool newPage();
    bool ok() const { return !failed_; }

private:
    struct Face;
    struct Image {
        int object = 0;
    };

    // Output
    void put(const QByteArray &bytes);
    void put(const char *text);
    int reserveObject();
    void startObject(int id);
    void writeStream(int id, const QByteArray &dict, const QByteArray &data, bool deflate);
    void flushFile();

    // Page content
    void num(double v);
    void startPage();
    void finishPage();
    void writePage();
    void forgetState();   // after a Q: colours, widths and dashes are the page's defaults again
    void syncClip();
    void setFill(const QColor &c);
    void setStroke(const QPen &pen);
    void pathOf(const QPainterPath &path);
    void startPaint(bool fill, bool stroke);   // the clip, the fill's and the pen's state
    void segment(const QPointF &from, const QPointF &to);
    void paint(bool fill, bool stroke, bool evenOdd);
    bool strokes() const;
    bool fills() const;
    void glyphs(const QRawFont &raw, const quint32 *ids, const QPointF *at, int count, const QColor &ink,
                const QTransform &xf);
    Face &faceOf(const QRawFont &raw);
    void glyphsAsPaths(const QRawFont &raw, const quint32 *ids, const QPointF *at, int count, const QColor &ink,
                       const QTransform &xf);
    void writeFace(Face &face);
    int imageObject(const QImage &image);

    PdfDevice *device_;
    std::unique_ptr<platform::PrivateFile> file_; // while a file is written
    QByteArray out_;
    qint64 written_ = 0;
    bool failed_ = false;
    std::vector<qint64> offsets_;   // by object number; 0 for not yet written
    std::vector<int> pages_;
    int pagesId_ = 0, resourcesId_ = 0, catalogId_ = 0, infoId_ = 0;

    std::string page_;
    bool pageOpen_ = false;
    // Finished pages whose contents are being deflated on the writer's threads, in order.
    struct Finished {
        int content = 0, page = 0;
        std::future<QByteArray> body;
    };
    std::deque<Finished> finished_;
    // A few threads that deflate the finished pages, started with the first page and
    // kept for the file (not a thread per page). Stopped before the pages above go.
    class Deflater;
    std::unique_ptr<Deflater> deflater_;
    // What the page's content has set so far (reset by every Q).
    QColor fill_, stroke_;
    double lineWidth_ = -1;
    int cap_ = -1, join_ = -1;
    std::string dash_;
    bool clipped_ = false;
    QPainterPath clip_;            // in device units, as set on the page
    QRectF clipKeyRect_;
    QTransform clipKeyXf_;
    bool clipKeyOn_ = false;

    QPen pen_;
    QBrush brush_;
    QTransform xf_;

    // A text item's line as laid out again, by its text, font and direction: the same
    // caption on every page is laid out once.
    struct ItemLine {
        std::vector<QGlyphRun> runs;
        double width = 0, ascent = 0;
    };
    QHash<QString, std::shared_ptr<const ItemLine>> itemLines_;
    QFont itemFont_;
    QString itemFontKey_;
    std::shared_ptr<const ItemLine> itemLine(const QTextItem &item);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::pair<QRawFont, Face *>> rawFaces_;
    QHash<QString, Face *> facesByName_;
    QHash<qint64, int> images_;        // by the image's cache key
    std::vector<std::pair<QByteArray, int>> imageNames_;
};

class PdfDevice : public QPaintDevice {
public:
    // The page's size in points; the device's unit is a dot at `resolution` per inch.
    PdfDevice(const QString &path, const QSizeF &pagePoints, int resolution);
    ~PdfDevice() override;

    void setTitle(const QString &title) { title_ = title; }
    void setCreator(const QString &creator) { creator_ = creator; }
    bool newPage() { return engine_->newPage(); }
    bool ok() const { return engine_->ok(); }
    QPaintEngine *paintEngine() const override;

    // The writer behind a painter that paints on a PdfDevice, or nullptr.
    static PdfEngine *engineOf(const QPainter &p);

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    friend class PdfEngine;
    QString path_;
    QSizeF points_;
    int resolution_;
    QString title_, creator_;
    std::unique_ptr<PdfEngine> engine_;
};

} // namespace raridi::report::detail
