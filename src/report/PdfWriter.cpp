// The report engine's own PDF writer: page contents built as text from what the painter
// paints, fonts embedded as TrueType subsets at the end of the file.

#include "report/PdfWriter.h"

#include "platform/Files.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace raridi::report::detail {

namespace {

// Big-endian read from a font table. A position outside the data reads as 0, so a missing table
// gives zero counts, which faceOf takes as a font it cannot embed.
quint16 be16(const QByteArray &b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16((uchar(b[at]) << 8) | uchar(b[at + 1]));
}
quint32 be32(const QByteArray &b, qsizetype at)
{
    return (quint32(be16(b, at)) << 16) | be16(b, at + 2);
}
void putBe16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}
void putBe32(QByteArray &b, quint32 v)
{
    putBe16(b, quint16(v >> 16));
    putBe16(b, quint16(v & 0xffff));
}
// Overwrites in place and does nothing when the two bytes do not fit, where putBe16 makes the
// array longer.
void setBe16(QByteArray &b, qsizetype at, quint16 v)
{
    if (at + 2 <= b.size()) {
        b[at] = char(v >> 8);
        b[at + 1] = char(v & 0xff);
    }
}

// A number as PDF writes it: at most three decimals, no exponent.
template <typename Out>
void appendNumber(Out &out, double v)
{
    // PDF has no notation for infinity or NaN; 0 keeps the content readable.
    if (!std::isfinite(v))
        v = 0;
    // Works in whole thousandths: 12.5 becomes 12500 and prints as 12.5, -0.25 becomes -250, and
    // -0.0004 rounds to 0 and loses its sign. A space always follows, so callers append the next
    // number or operator directly.
    long long r = std::llround(v * 1000);
    char buf[32];
    char *e = buf;
    if (r < 0) {
        *e++ = '-';
        r = -r;
    }
    e = std::to_chars(e, buf + sizeof buf, r / 1000).ptr;
    if (int frac = int(r % 1000)) {
        *e++ = '.';
        char d[3] = {char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10)};
        // Drops trailing zeros: the digits 500 keep one place, 050 keep two. At least one digit is
        // not zero here.
        int n = d[2] != '0' ? 3 : d[1] != '0' ? 2 : 1;
        for (int i = 0; i < n; ++i)
            *e++ = d[i];
    }
    *e++ = ' ';
    out.append(buf, e - buf);
}
// Adds no space after the digits, unlike appendNumber, so it also serves inside names such as /F3;
// callers write their own separators.
template <typename Out>
void appendInt(Out &out, long long v)
{
    char buf[24];
    char *e = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, e - buf);
}
// Writes the low 16 bits as exactly four digits, so glyph 36 gives 0024. The fixed width matters
// because the text and the character map are read two bytes at a time.
template <typename Out>
void appendHex4(Out &out, unsigned v)
{
    static const char hex[] = "0123456789ABCDEF";
    const char b[4] = {hex[(v >> 12) & 15], hex[(v >> 8) & 15], hex[(v >> 4) & 15], hex[v & 15]};
    out.append(b, 4);
}
QByteArray ref(int id)
{
    QByteArray b;
    appendInt(b, id);
    b += " 0 R";
    return b;
}
// A text string of the document's information: UTF-16 with its byte order mark.
QByteArray textString(const QString &s)
{
    // In hexadecimal form, brackets and backslashes in a title need no escapes. The title "A"
    // gives FEFF0041; a character beyond 16 bits goes out as its two surrogates.
    QByteArray b("<FEFF");
    for (QChar c : s)
        appendHex4(b, c.unicode());
    b += '>';
    return b;
}
// Gives a zlib stream, which is what /FlateDecode reads. It touches nothing but its argument, so
// several worker threads can run it at once.
QByteArray deflated(const QByteArray &data)
{
    // qCompress puts the length in four bytes before zlib's stream.
    QByteArray z = qCompress(data, 1);
    return z.size() >= 4 ? z.mid(4) : QByteArray();
}
// A space or delimiter would end a PDF name, so only ASCII letters, digits and hyphens are kept:
// "DejaVu Serif" in style "Bold" gives DejaVuSerif-Bold.
QByteArray fontName(const QRawFont &raw)
{
    QByteArray n;
    for (QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
            n += char(c.unicode());
    return n.isEmpty() ? QByteArray("Font") : n;
}

} // namespace

// Compresses page contents on worker threads while drawing goes on. deflate queues a task and
// returns its future; tasks may finish in a different order than they were queued, so writePage,
// not this class, decides the order in the file. m_ guards tasks_ and stop_.
class PdfEngine::Deflater {
public:
    explicit Deflater(int threads)
    {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] { work(); });
    }
    // Workers leave only when stop_ is set and the queue is empty, so queued work is finished
    // before the joins return. stop_ changes under the lock so that a worker about to wait cannot
    // miss the wake-up.
    ~Deflater()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread &t : threads_)
            t.join();
    }
    std::future<QByteArray> deflate(std::string data)
    {
        // The string moves into the task and fromRawData wraps its bytes without copying; they
        // live as long as the task does. An exception in the task comes out of the future's get.
        std::packaged_task<QByteArray()> task([data = std::move(data)] {
            return deflated(QByteArray::fromRawData(data.data(), qsizetype(data.size())));
        });
        std::future<QByteArray> done = task.get_future();
        {
            std::lock_guard<std::mutex> lock(m_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
        return done;
    }

private:
    void work()
    {
        for (;;) {
            std::packaged_task<QByteArray()> task;
            {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
                // Awake with an empty queue can only mean that stop_ is set.
                if (tasks_.empty())
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // Runs with the lock released, so other workers can take tasks and the drawing thread
            // can queue more.
            task();
        }
    }
    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<QByteArray()>> tasks_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

// One font as the document uses it, shared by all its sizes. faceOf fills it in at first use,
// glyphs marks what it shows in used, and writeFace embeds the marked outlines at the end. Its
// metrics are in font units, unitsPerEm of them to the em.
struct PdfEngine::Face {
    QRawFont raw;
    int index = 0;          // its resource name: /F<index>
    int object = 0;         // the Type0 font's object
    bool trueType = false;  // has glyph outlines of its own (else its glyphs are drawn as paths)
    // Asked for as italic where the file's own face is upright (a machine without the
    // italic face): the glyphs are slanted as the screen slants them.
    bool oblique = false;
    QByteArray name;
    QByteArray hmtx;
    int hMetrics = 0;
    int unitsPerEm = 1000;
    int glyphCount = 0;
    // Indexed by glyph number. Glyph 0 is marked from the start, and writeFace adds the parts of
    // composite glyphs.
    std::vector<bool> used;

    int advance(quint32 g) const
    {
        if (hMetrics <= 0)
            return 0;
        // hmtx holds hMetrics pairs of advance and side bearing, four bytes each, and later glyphs
        // share the last advance. With 3 pairs, glyph 7 reads pair 2, at byte 8.
        const int i = int(std::min<quint32>(g, quint32(hMetrics - 1)));
        return be16(hmtx, qsizetype(i) * 4);
    }
};

// ---------------------------------------------------------------------------------
// Device

PdfDevice::PdfDevice(const QString &path, const QSizeF &pagePoints, int resolution)
    : path_(path), points_(pagePoints), resolution_(resolution), engine_(std::make_unique<PdfEngine>(this))
{
}

PdfDevice::~PdfDevice() = default;

QPaintEngine *PdfDevice::paintEngine() const
{
    return engine_.get();
}

// Gives nullptr for a painter on another kind of device or one that is not active. The type User
// alone proves nothing, as any custom engine may report it; the dynamic_cast settles it.
PdfEngine *PdfDevice::engineOf(const QPainter &p)
{
    QPaintEngine *e = p.paintEngine();
    return e && e->type() == QPaintEngine::User ? dynamic_cast<PdfEngine *>(e) : nullptr;
}

// Dots follow from points: a width of 595 points at 600 dots per inch gives 4958. Logical and
// physical resolution are the same number, so font sizes in points scale as the page does.
int PdfDevice::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return qRound(points_.width() * resolution_ / 72.0);
    case PdmHeight: return qRound(points_.height() * resolution_ / 72.0);
    case PdmWidthMM: return qRound(points_.width() * 25.4 / 72.0);
    case PdmHeightMM: return qRound(points_.height() * 25.4 / 72.0);
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return resolution_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(m);
    }
}

// ---------------------------------------------------------------------------------
// Engine: the file

static QPaintEngine::PaintEngineFeatures pdfFeatures()
{
    // Gradients and patterns are left to the painter, which paints them as images.
    return QPaintEngine::AllFeatures
           & ~(QPaintEngine::LinearGradientFill | QPaintEngine::RadialGradientFill | QPaintEngine::ConicalGradientFill
               | QPaintEngine::ObjectBoundingModeGradients | QPaintEngine::PatternBrush | QPaintEngine::PatternTransform
               | QPaintEngine::BrushStroke | QPaintEngine::BlendModes | QPaintEngine::RasterOpModes
               | QPaintEngine::PerspectiveTransform);
}

PdfEngine::PdfEngine(PdfDevice *device) : QPaintEngine(pdfFeatures()), device_(device) {}

// Defined here because destroying the owned Face and Deflater objects needs their full types,
// which only this source has. Destroying the deflater joins its threads.
PdfEngine::~PdfEngine() = default;

// Holds output back until more than 1 MiB is waiting. The overload for plain text never flushes by
// itself; its bytes leave with a later flush.
void PdfEngine::put(const QByteArray &bytes)
{
    out_ += bytes;
    if (out_.size() > (1 << 20))
        flushFile();
}
void PdfEngine::put(const char *text)
{
    out_ += text;
}
void PdfEngine::flushFile()
{
    if (out_.isEmpty())
        return;
    // A short or failed write is only noted, and written_ still advances, so drawing can go on;
    // end then drops the file.
    if (file_->file().write(out_) != out_.size())
        failed_ = true;
    written_ += out_.size();
    out_.resize(0);
}
// Hands out the next object number without writing anything, so that other objects can refer to it
// beforehand. Each number reserved needs its startObject before end writes the cross-reference
// table from offsets_.
int PdfEngine::reserveObject()
{
    offsets_.push_back(0);
    return int(offsets_.size()) - 1;
}
void PdfEngine::startObject(int id)
{
    // Bytes already written plus bytes still in the buffer give the position in the finished file.
    // A flush moves bytes from one to the other and leaves the sum unchanged.
    offsets_[size_t(id)] = written_ + out_.size();
    QByteArray b;
    appendInt(b, id);
    b += " 0 obj\n";
    put(b);
}
// dict is the inside of the dictionary, without its brackets. /Length counts the bytes as stored,
// so compression has to come before the head is written.
void PdfEngine::writeStream(int id, const QByteArray &dict, const QByteArray &data, bool deflate)
{
    const QByteArray body = deflate ? deflated(data) : data;
    startObject(id);
    QByteArray head = "<<" + dict + " /Length ";
    appendInt(head, body.size());
    if (deflate)
        head += " /Filter /FlateDecode";
    head += ">>\nstream\n";
    put(head);
    put(body);
    put("\nendstream\nendobj\n");
}

bool PdfEngine::begin(QPaintDevice *)
{
    // For the clerk alone, whatever the umask; in place of the file of that name only when
    // whole.
    file_ = std::make_unique<platform::PrivateFile>(device_->path_);
    failed_ = !file_->open();
    if (failed_) {
        file_.reset();
        return false;
    }
    // Entry 0 is the head of the free list in the cross-reference table, so real objects start at
    // 1.
    offsets_.assign(1, 0);
    pages_.clear();
    written_ = 0;
    out_.clear();
    put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    // Pages name the page tree and the resources by number long before end writes them, so these
    // numbers are reserved first.
    catalogId_ = reserveObject();
    pagesId_ = reserveObject();
    resourcesId_ = reserveObject();
    infoId_ = reserveObject();
    startPage();
    setActive(true);
    return true;
}

// Writes things in the order in which they become known: the last page and those still queued,
// then the fonts, whose used glyphs are final only when drawing is over, then the resources that
// list them, and last the table of all object positions. Returns false if begin failed, a write
// failed or the commit did.
bool PdfEngine::end()
{
    if (!file_)
        return false;
    finishPage();
    while (!finished_.empty())
        writePage();
    for (auto &f : faces_)
        writeFace(*f);
    // The one set of resources every page shares.
    startObject(resourcesId_);
    QByteArray res = "<< /ProcSet [/PDF /Text /ImageB /ImageC]\n/Font <<";
    // Faces drawn as paths have no font object, so they get no resource name.
    for (auto &f : faces_)
        if (f->trueType) {
            res += " /F";
            appendInt(res, f->index);
            res += ' ' + ref(f->object);
        }
    res += " >>\n/XObject <<";
    for (const auto &[name, id] : imageNames_)
        res += " /" + name + ' ' + ref(id);
    res += " >> >>\nendobj\n";
    put(res);
    startObject(pagesId_);
    QByteArray pages = "<< /Type /Pages /Kids [";
    for (int id : pages_)
        pages += ref(id) + ' ';
    pages += "] /Count ";
    appendInt(pages, qsizetype(pages_.size()));
    // Set on the page tree, the size is inherited by every page; the page objects carry none of
    // their own.
    pages += " /MediaBox [0 0 ";
    appendNumber(pages, device_->points_.width());
    appendNumber(pages, device_->points_.height());
    pages += "] >>\nendobj\n";
    put(pages);
    startObject(catalogId_);
    put("<< /Type /Catalog /Pages " + ref(pagesId_) + " >>\nendobj\n");
    startObject(infoId_);
    put("<< /Title " + textString(device_->title_) + " /Creator " + textString(device_->creator_)
        + " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
        + "Z) >>\nendobj\n");
    // Taken before the table is put, since startxref must point at the word xref itself.
    const qint64 xref = written_ + out_.size();
    QByteArray x = "xref\n0 ";
    appendInt(x, qsizetype(offsets_.size()));
    x += "\n0000000000 65535 f \n";
    for (size_t i = 1; i < offsets_.size(); ++i) {
        char line[24];
        // An entry must be exactly 20 bytes with its line end, because readers reach entry i by
        // multiplication. An object at byte 15 gets 0000000015.
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
        x += line;
    }
    x += "trailer\n<< /Size ";
    appendInt(x, qsizetype(offsets_.size()));
    x += " /Root " + ref(catalogId_) + " /Info " + ref(infoId_) + " >>\nstartxref\n";
    appendInt(x, xref);
    x += "\n%%EOF\n";
    put(x);
    flushFile();
    // One write error at any point means drop instead of commit.
    if (failed_)
        file_->drop();
    else if (!file_->commit())
        failed_ = true;
    file_.reset();
    setActive(false);
    return !failed_;
}

// ---------------------------------------------------------------------------------
// Engine: pages

void PdfEngine::num(double v)
{
    appendNumber(page_, v);
}

void PdfEngine::startPage()
{
    page_.clear();
    page_.reserve(32 * 1024);
    // Device units (dots, from the top left) to points from the bottom left.
    const double s = 72.0 / device_->resolution_;
    // This q is closed by finishPage. At 600 dots per inch the scale is 72 / 600 = 0.12, with y
    // negated and moved up by the page height: row 0 is the top edge and row 600 lies 72 points
    // below it.
    page_ += "q ";
    num(s);
    page_ += "0 0 ";
    num(-s);
    page_ += "0 ";
    num(device_->points_.height());
    page_ += "cm\n";
    // Each page's content starts from PDF's defaults with no clip. Clearing clipKeyOn_ makes
    // syncClip write a clip that is still set in the painter again.
    forgetState();
    clipped_ = false;
    clipKeyOn_ = false;
    pageOpen_ = true;
}

// Invalid colours and -1 match no real pen or brush, so the next setFill or setStroke writes its
// values again. Needed wherever the PDF state changes behind these members, as at a new page or
// after a Q.
void PdfEngine::forgetState()
{
    fill_ = stroke_ = QColor();
    lineWidth_ = -1;
    cap_ = join_ = -1;
    dash_.clear();
}

void PdfEngine::finishPage()
{
    if (!pageOpen_)
        return;
    // The clip's q lies inside the page's, so it is closed first.
    if (clipped_)
        page_ += "Q\n";
    page_ += "Q\n";
    Finished f;
    f.content = reserveObject();
    f.page = reserveObject();
    // Workers start with the first finished page, half as many as the processor has threads but
    // from 1 to 4. An unknown count is reported as 0, which the clamp raises to 1.
    if (!deflater_)
        deflater_ = std::make_unique<Deflater>(int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u)));
    // The content moves into the task, so page_ is given a fresh string below before it is used
    // again.
    f.body = deflater_->deflate(std::move(page_));
    pages_.push_back(f.page);
    finished_.push_back(std::move(f));
    pageOpen_ = false;
    page_ = std::string();
    // A few pages in hand keep the threads busy while the next pages are drawn.
    while (finished_.size() > 8)
        writePage();
}

void PdfEngine::writePage()
{
    Finished f = std::move(finished_.front());
    finished_.pop_front();
    // Waits until a worker has finished this page. Taking the oldest page first keeps the file in
    // page order, and since only the drawing thread writes, out_ and offsets_ need no lock.
    const QByteArray body = f.body.get();
    startObject(f.content);
    QByteArray head = "<< /Length ";
    appendInt(head, body.size());
    head += " /Filter /FlateDecode >>\nstream\n";
    put(head);
    put(body);
    put("\nendstream\nendobj\n");
    startObject(f.page);
    put("<< /Type /Page /Parent " + ref(pagesId_) + " /Resources " + ref(resourcesId_) + " /Contents " + ref(f.content)
        + " >>\nendobj\n");
}

// False before begin has opened the file and after any failed write, which lets the caller stop
// early.
bool PdfEngine::newPage()
{
    if (!file_)
        return false;
    finishPage();
    startPage();
    return !failed_;
}

// Keeps copies only; the drawing methods turn them into operators when something is drawn. The
// clip is not taken here, as syncClip asks the painter for it.
void PdfEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & DirtyTransform)
        xf_ = state.transform();
}

void PdfEngine::syncClip()
{
    // Clips as the painter holds them, in device units; the page's content keeps one
    // clip at a time inside a q ... Q of its own.
    const QPainter *p = painter();
    const bool on = p && p->hasClipping();
    QRectF key;
    QTransform keyXf;
    if (on) {
        key = p->clipBoundingRect();
        keyXf = p->combinedTransform();
    }
    if (on == clipKeyOn_ && (!on || (key == clipKeyRect_ && keyXf == clipKeyXf_)))
        return;
    clipKeyOn_ = on;
    clipKeyRect_ = key;
    clipKeyXf_ = keyXf;
    // PDF can only narrow a clip, so the old one has to be undone by Q. That also brings back the
    // colours and pen from before its q, hence forgetState.
    if (clipped_) {
        page_ += "Q\n";
        forgetState();
        clipped_ = false;
    }
    if (!on)
        return;
    const QPainterPath path = keyXf.map(p->clipPath());
    page_ += "q\n";
    // An empty clip must hide everything. W works on the current path, so a rectangle without area
    // stands in for the missing one.
    if (path.isEmpty())
        page_ += "0 0 0 0 re ";
    else
        pathOf(path);
    // W takes effect at the next painting operator; n is the one that paints nothing.
    page_ += path.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    clipped_ = true;
}

void PdfEngine::setFill(const QColor &c)
{
    // An invalid colour reads as black, so without the isValid test a first black would count as
    // already set.
    if (c.rgb() == fill_.rgb() && fill_.isValid())
        return;
    fill_ = c;
    num(c.redF());
    num(c.greenF());
    num(c.blueF());
    page_ += "rg\n";
}

void PdfEngine::setStroke(const QPen &pen)
{
    const QColor c = pen.color();
    if (!(c.rgb() == stroke_.rgb() && stroke_.isValid())) {
        stroke_ = c;
        num(c.redF());
        num(c.greenF());
        num(c.blueF());
        page_ += "RG\n";
    }
    // A cosmetic pen is as wide as it says in dots (a dot at width 0); any other is
    // scaled with the painter.
    const double scale = std::sqrt(std::abs(xf_.determinant()));
    // With the painter scaled by 2 both ways the determinant is 4 and the scale 2, so a pen of 3
    // is written as 6 dots. Unequal scales give their geometric mean, and rotation leaves the
    // width alone.
    double w = pen.isCosmetic() || pen.widthF() <= 0 ? std::max(1.0, pen.widthF()) : pen.widthF() * scale;
    if (w != lineWidth_) {
        lineWidth_ = w;
        num(w);
        page_ += "w\n";
    }
    // PDF's numbers for caps are 0 butt, 1 round and 2 projecting square; for the joins below, 0
    // miter, 1 round and 2 bevel.
    const int cap = pen.capStyle() == Qt::FlatCap ? 0 : pen.capStyle() == Qt::RoundCap ? 1 : 2;
    if (cap != cap_) {
        cap_ = cap;
        appendInt(page_, cap);
        page_ += " J\n";
    }
    const int join = pen.joinStyle() == Qt::RoundJoin ? 1 : pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
    if (join != join_) {
        join_ = join;
        appendInt(page_, join);
        page_ += " j\n";
    }
    std::string dash = "[";
    if (pen.style() != Qt::SolidLine) {
        // Qt gives dash lengths in pen widths, PDF in units: 4 and 2 at a width of 5 become 20 and
        // 10. Pens thinner than one dot count as one.
        const double unit = std::max(1.0, w);
        for (qreal d : pen.dashPattern())
            appendNumber(dash, d * unit);
    }
    dash += "] 0 d\n";
    // Nothing set yet stands for a solid line.
    if (dash != dash_) {
        if (!(dash_.empty() && dash == "[] 0 d\n"))
            page_ += dash;
        dash_ = dash;
    }
}

// Decides for text as well as for outlines, since Qt draws text in the pen's colour.
bool PdfEngine::strokes() const
{
    return pen_.style() != Qt::NoPen && pen_.color().alpha() > 0;
}
bool PdfEngine::fills() const
{
    return brush_.style() != Qt::NoBrush && brush_.color().alpha() > 0;
}

// Only builds the path; the caller must finish it with paint or a clip operator. The coordinates
// have to be in device units already.
void PdfEngine::pathOf(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element &e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            num(e.x);
            num(e.y);
            page_ += "m\n";
            break;
        case QPainterPath::LineToElement:
            num(e.x);
            num(e.y);
            page_ += "l\n";
            break;
        case QPainterPath::CurveToElement: {
            // A curve takes three elements: this one is the first control point, the next two are
            // the second control point and the end. An incomplete one is left out instead of read
            // past the path.
            if (i + 2 >= path.elementCount())
                break;
            const QPainterPath::Element &c2 = path.elementAt(i + 1);
            const QPainterPath::Element &to = path.elementAt(i + 2);
            num(e.x);
            num(e.y);
            num(c2.x);
            num(c2.y);
            num(to.x);
            num(to.y);
            page_ += "c\n";
            i += 2;
            break;
        }
        default:
            break;
        }
    }
}

// Every path has to end in one painting operator. The starred forms fill by the odd-even rule, the
// others by non-zero winding.
void PdfEngine::paint(bool fill, bool stroke, bool evenOdd)
{
    if (fill && stroke)
        page_ += evenOdd ? "B*\n" : "B\n";
    else if (fill)
        page_ += evenOdd ? "f*\n" : "f\n";
    else if (stroke)
        page_ += "S\n";
    else
        page_ += "n\n";
}

// The clip comes first, because a change of clip may write a Q, which would undo colours and pen
// settings written before it.
void PdfEngine::startPaint(bool fill, bool stroke)
{
    syncClip();
    if (fill)
        setFill(brush_.color());
    if (stroke)
        setStroke(pen_);
}

void PdfEngine::segment(const QPointF &from, const QPointF &to)
{
    num(from.x());
    num(from.y());
    page_ += "m ";
    num(to.x());
    num(to.y());
    page_ += "l S\n";
}

void PdfEngine::drawRects(const QRectF *rects, int rectCount)
{
    const bool fill = fills(), stroke = strokes();
    if ((!fill && !stroke) || rectCount <= 0)
        return;
    startPaint(fill, stroke);
    // After moving and scaling a rectangle is still upright and fits the re operator. Turned or
    // sheared, it has to go out as a path of its mapped corners.
    const bool straight = xf_.type() <= QTransform::TxScale;
    for (int i = 0; i < rectCount; ++i) {
        if (straight) {
            const QRectF r = xf_.mapRect(rects[i]);
            num(r.x());
            num(r.y());
            num(r.width());
            num(r.height());
            page_ += "re\n";
        } else {
            QPainterPath path;
            path.addRect(rects[i]);
            pathOf(xf_.map(path));
        }
        // Painted one by one, so that a later rectangle covers an earlier one instead of joining
        // it in a single path.
        paint(fill, stroke, false);
    }
}

void PdfEngine::drawLines(const QLineF *lines, int lineCount)
{
    if (!strokes() || lineCount <= 0)
        return;
    startPaint(false, true);
    for (int i = 0; i < lineCount; ++i) {
        const QLineF l = xf_.map(lines[i]);
        segment(l.p1(), l.p2());
    }
}

void PdfEngine::drawPath(const QPainterPath &path)
{
    const bool fill = fills(), stroke = strokes();
    if ((!fill && !stroke) || path.isEmpty())
        return;
    startPaint(fill, stroke);
    pathOf(xf_.map(path));
    paint(fill, stroke, path.fillRule() == Qt::OddEvenFill);
}

void PdfEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    if (pointCount <= 0)
        return;
    // A polyline is open: it is not filled, whatever the brush, and not closed with h below.
    const bool fill = mode != PolylineMode && fills(), stroke = strokes();
    if (!fill && !stroke)
        return;
    startPaint(fill, stroke);
    for (int i = 0; i < pointCount; ++i) {
        const QPointF at = xf_.map(points[i]);
        num(at.x());
        num(at.y());
        page_ += i == 0 ? "m\n" : "l\n";
    }
    if (mode != PolylineMode)
        page_ += "h\n";
    paint(fill, stroke, mode == OddEvenMode);
}

void PdfEngine::drawPoints(const QPointF *points, int pointCount)
{
    if (!strokes() || pointCount <= 0)
        return;
    syncClip();
    // A point goes out as a line of length zero, which a flat cap would leave invisible. The
    // square cap, set on a copy of the pen, paints a square as wide as the pen.
    QPen dot = pen_;
    dot.setCapStyle(Qt::SquareCap);
    setStroke(dot);
    for (int i = 0; i < pointCount; ++i) {
        const QPointF at = xf_.map(points[i]);
        segment(at, at);
    }
}

int PdfEngine::imageObject(const QImage &source)
{
    // An image met again under the same key returns the object already written, so one picture on
    // 50 pages is stored once. Its object goes to out_ while the page grows separately in page_,
    // so this can happen in the middle of a page.
    const qint64 key = source.cacheKey();
    if (auto it = images_.constFind(key); it != images_.constEnd())
        return *it;
    const int w = source.width(), h = source.height();
    const bool alpha = source.hasAlphaChannel();
    // One 32-bit layout for the loop, whatever the source has. ARGB32 is not premultiplied, which
    // suits a soft mask: colour and opacity are stored apart.
    const QImage argb = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray rgb, mask;
    rgb.reserve(qsizetype(w) * h * 3);
    bool translucent = false;
    if (alpha)
        mask.reserve(qsizetype(w) * h);
    // Scan lines hold four bytes a pixel, the PDF image three without padding, so 2 x 2 pixels
    // make 12 bytes of colour and, with alpha, 4 of mask.
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            rgb.append(char(qRed(c)));
            rgb.append(char(qGreen(c)));
            rgb.append(char(qBlue(c)));
            if (alpha) {
                mask.append(char(qAlpha(c)));
                translucent = translucent || qAlpha(c) != 255;
            }
        }
    }
    QByteArray size = " /Width ";
    appendInt(size, w);
    size += " /Height ";
    appendInt(size, h);
    size += " /BitsPerComponent 8";
    int smask = 0;
    // An alpha channel that is 255 throughout gets no mask object.
    if (translucent) {
        smask = reserveObject();
        writeStream(smask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, mask, true);
    }
    const int id = reserveObject();
    QByteArray dict = "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size;
    if (smask)
        dict += " /SMask " + ref(smask);
    writeStream(id, dict, rgb, true);
    images_.insert(key, id);
    QByteArray name = "Im";
    appendInt(name, id);
    imageNames_.emplace_back(name, id);
    return id;
}

void PdfEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags)
{
    if (image.isNull() || r.isEmpty())
        return;
    const QRect part = sr.toAlignedRect();
    // A null source rectangle also stands for the whole image, which is passed on uncut and keeps
    // its cache key.
    const bool whole = part == image.rect() || sr.isNull();
    const int id = imageObject(whole ? image : image.copy(part));
    syncClip();
    // The image's unit square on its rectangle, its first row at the top.
    const QTransform m = QTransform(r.width(), 0, 0, -r.height(), r.left(), r.bottom()) * xf_;
    // The q and Q confine the matrix to this image and leave the remembered colours and pen valid.
    // For a rectangle of 100 x 50 at (10, 20), unit point (0, 1) lands on (10, 20) and (0, 0) on
    // (10, 70), before xf_ is applied.
    page_ += "q ";
    num(m.m11());
    num(m.m12());
    num(m.m21());
    num(m.m22());
    num(m.dx());
    num(m.dy());
    page_ += "cm /Im";
    appendInt(page_, id);
    page_ += " Do Q\n";
}

void PdfEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

// ---------------------------------------------------------------------------------
// Engine: text

PdfEngine::Face &PdfEngine::faceOf(const QRawFont &raw)
{
    // A raw font met before is found by comparison alone. Otherwise the key below decides; it
    // leaves the size out, so all sizes of a face share one set of marks and one embedded subset.
    for (auto &[font, face] : rawFaces_)
        if (font == raw)
            return *face;
    const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n')
                        + QString::number(raw.weight()) + QLatin1Char('\n') + QString::number(int(raw.style()));
    Face *face = facesByName_.value(key);
    if (!face) {
        auto f = std::make_unique<Face>();
        f->raw = raw;
        f->index = int(faces_.size()) + 1;
        f->name = fontName(raw);
        // Read at the tables' fixed offsets: units per em at 18 in head, glyph count at 4 in maxp,
        // number of advance pairs at 34 in hhea. The floor of 16 keeps later divisions from
        // meeting 0.
        const QByteArray head = raw.fontTable("head");
        const QByteArray maxp = raw.fontTable("maxp");
        const QByteArray hhea = raw.fontTable("hhea");
        f->hmtx = raw.fontTable("hmtx");
        f->unitsPerEm = std::max<int>(16, be16(head, 18));
        f->glyphCount = be16(maxp, 4);
        f->hMetrics = be16(hhea, 34);
        // A font with outlines of another kind, such as CFF, lacks glyf and loca and is drawn as
        // paths. The 54 bytes are the whole head table, which writeFace reads and patches.
        f->trueType = !raw.fontTable("glyf").isEmpty() && !raw.fontTable("loca").isEmpty() && f->glyphCount > 0
                      && f->hMetrics > 0 && head.size() >= 54;
        // Bit 1 of macStyle, at 44 in head, says that the file's own outlines are italic; those
        // must not be slanted a second time.
        f->oblique = raw.style() != QFont::StyleNormal && head.size() >= 54 && !(be16(head, 44) & 2);
        f->used.assign(size_t(std::max(1, f->glyphCount)), false);
        // Glyph 0 stands for missing characters and is embedded in every subset. The minimum size
        // of 1 keeps this index valid without a glyph count.
        f->used[0] = true;
        if (f->trueType)
            f->object = reserveObject();
        face = f.get();
        facesByName_.insert(key, face);
        faces_.push_back(std::move(f));
    }
    rawFaces_.emplace_back(raw, face);
    return *face;
}

void PdfEngine::glyphsAsPaths(const QRawFont &raw, const quint32 *ids, const QPointF *at, int count, const QColor &ink,
                              const QTransform &xf)
{
    // Outlines come at the raw font's own size, are moved to their positions and then mapped to
    // dots. Glyphs without an outline, such as a space, are skipped. No character codes are
    // written, so such text cannot be searched.
    setFill(ink);
    for (int i = 0; i < count; ++i) {
        QPainterPath path = raw.pathForGlyph(ids[i]);
        if (path.isEmpty())
            continue;
        path.translate(at[i]);
        pathOf(xf.map(path));
        page_ += "f\n";
    }
}

// The slant of a face made italic from its upright glyphs, as the screen draws it.
constexpr double kObliqueShear = 0.2;

// Writes a run as one text object and marks its glyphs for embedding. The font is selected at size
// 1 and the real size goes into the text matrix, so size, rotation and slant are a single matrix.
// Positions are on the baseline, in the units that xf maps to dots.
void PdfEngine::glyphs(const QRawFont &raw, const quint32 *ids, const QPointF *at, int count, const QColor &ink,
                       const QTransform &xf)
{
    if (count <= 0 || ink.alpha() == 0)
        return;
    Face &face = faceOf(raw);
    if (!face.trueType || xf.type() > QTransform::TxRotate) {
        glyphsAsPaths(raw, ids, at, count, ink, xf);
        return;
    }
    setFill(ink);
    const double ps = raw.pixelSize();
    if (ps <= 0)
        return;
    const double perUnit = ps / face.unitsPerEm;   // the painter's units per font unit
    page_ += "BT /F";
    appendInt(page_, face.index);
    page_ += " 1 Tf\n";
    bool open = false;
    double segY = 0, penX = 0;
    for (int i = 0; i < count; ++i) {
        const quint32 g = ids[i];
        if (g < face.used.size())
            face.used[g] = true;
        const QPointF &p = at[i];
        // The first glyph or a change of baseline sets the text matrix anew; glyphs on the same
        // baseline share one TJ array.
        if (!open || std::abs(p.y() - segY) > 1e-3) {
            if (open)
                page_ += ">] TJ\n";
            const QPointF d = xf.map(p);
            // A slanted face leans its glyphs by a shear of the text space (x + k y).
            const double k = face.oblique ? kObliqueShear : 0;
            // The second row is negated because outlines have y upwards while dots count
            // downwards. Unrotated at size 50 this writes 50 0 0 -50; a slanted face gets 50 0 10
            // -50, which puts the top of the em 10 dots to the right.
            num(xf.m11() * ps);
            num(xf.m12() * ps);
            num((k * xf.m11() - xf.m21()) * ps);
            num((k * xf.m12() - xf.m22()) * ps);
            num(d.x());
            num(d.y());
            page_ += "Tm [<";
            open = true;
            segY = p.y();
            penX = p.x();
        } else {
            // Where the glyph stands against where the last one's advance left the pen,
            // in thousandths of the font's size.
            const double adjust = -(p.x() - penX) / ps * 1000;
            // TJ moves left for positive numbers: at size 50 with the pen at 100, a glyph at 101
            // needs -20. A smaller gap is not written and penX is left as it is, so tiny gaps add
            // up and are corrected once they reach the limit.
            if (std::abs(adjust) >= 0.5) {
                page_ += "> ";
                num(adjust);
                page_ += '<';
                penX = p.x();
            }
        }
        // The code is the glyph number itself; writeFace keeps the numbering and declares identity
        // mappings to match.
        appendHex4(page_, g);
        // penX has to follow the viewer's own pen, which moves by the /W widths; writeFace takes
        // those from the same advance.
        penX += face.advance(g) * perUnit;
    }
    if (open)
        page_ += ">] TJ\n";
    page_ += "ET\n";
}

void PdfEngine::drawGlyphs(const QRawFont &raw, const quint32 *ids, const QPointF *at, int count, const QColor &ink)
{
    if (count <= 0)
        return;
    syncClip();
    // This is called directly and not through a QPainter drawing call, so the transform comes from
    // the painter and not from xf_, which is only as fresh as the last updateState.
    glyphs(raw, ids, at, count, ink, painter()->combinedTransform());
}

// Shapes a text item once and keeps the result under its font, direction and text, so text that
// returns on later pages is not laid out again. A line that cannot be created is kept too, with no
// runs.
std::shared_ptr<const PdfEngine::ItemLine> PdfEngine::itemLine(const QTextItem &item)
{
    const QString text = item.text();
    const QFont font = item.font();
    const bool rtl = item.renderFlags() & QTextItem::RightToLeft;
    // The same font comes item after item: its key is made when it changes.
    if (itemFontKey_.isEmpty() || !(font == itemFont_)) {
        itemFont_ = font;
        itemFontKey_ = font.key();
    }
    QString key = itemFontKey_;
    key += rtl ? QLatin1Char('R') : QLatin1Char('L');
    key += QLatin1Char('\n');
    key += text;
    if (auto it = itemLines_.constFind(key); it != itemLines_.constEnd())
        return *it;
    auto laid = std::make_shared<ItemLine>();
    QTextLayout layout(text, font, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        // Far wider than a page, so the one line takes the whole text. At position (0, 0) the
        // glyph positions count from the line's top left corner.
        line.setLineWidth(qreal(0x01000000));
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (line.isValid()) {
        const QList<QGlyphRun> runs = line.glyphRuns();
        laid->runs.assign(runs.begin(), runs.end());
        laid->width = line.naturalTextWidth();
        laid->ascent = line.ascent();
    }
    // Emptying the cache bounds its memory. Lines already handed out stay alive through their
    // shared pointers.
    if (itemLines_.size() > 20000)
        itemLines_.clear();
    itemLines_.insert(key, laid);
    return laid;
}

void PdfEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    // A painter gives a plain engine a text item's characters and font, not its glyphs:
    // the item is laid out again on one line, as it was shaped for drawing.
    if (textItem.text().isEmpty() || !strokes())
        return;
    const auto line = itemLine(textItem);
    // A justified line's item is wider than its text: the difference goes to its spaces.
    const double extra = textItem.width() - line->width;
    int spaces = 0;
    // A difference of up to half a unit is left alone, as is text narrower than its layout.
    if (extra > 0.5)
        spaces = int(textItem.text().count(QLatin1Char(' ')));
    syncClip();
    // p lies on the baseline, while run positions count from the top of the line and include the
    // ascent. With p at y 500 and an ascent of 40 the origin is 460, and glyphs at 40 land on 500
    // again.
    const QPointF origin(p.x(), p.y() - line->ascent);
    for (const QGlyphRun &run : line->runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> ids = run.glyphIndexes();
        QList<QPointF> at = run.positions();
        if (spaces > 0) {
            const QList<quint32> space = raw.glyphIndexesForString(QStringLiteral(" "));
            const quint32 spaceGlyph = space.isEmpty() ? 0 : space.first();
            double shift = 0;
            for (qsizetype i = 0; i < at.size() && i < ids.size(); ++i) {
                // Moved before the test, so a space keeps its place after the word before it and
                // only the glyphs that follow shift. With 12 units over 3 spaces, each space adds
                // 4.
                at[i].rx() += shift;
                if (spaceGlyph && ids.at(i) == spaceGlyph)
                    shift += extra / spaces;
            }
        }
        for (QPointF &a : at)
            a += origin;
        const int n = int(std::min(ids.size(), at.size()));
        glyphs(raw, ids.constData(), at.constData(), n, pen_.color(), xf_);
    }
}

// ---------------------------------------------------------------------------------
// Engine: fonts

void PdfEngine::writeFace(Face &face)
{
    if (!face.trueType)
        return;
    const QRawFont &raw = face.raw;
    const QByteArray loca = raw.fontTable("loca");
    const QByteArray glyf = raw.fontTable("glyf");
    QByteArray head = raw.fontTable("head");
    // loca gives the start of each glyph in glyf, and the next entry its end. The long form holds
    // 32-bit byte offsets, the short form 16-bit halves of them, hence the doubling in glyphSpan.
    const bool longLoca = be16(head, 50) == 1;
    auto glyphSpan = [&](quint32 g, quint32 *from, quint32 *to) {
        if (longLoca) {
            *from = be32(loca, qsizetype(g) * 4);
            *to = be32(loca, qsizetype(g + 1) * 4);
        } else {
            *from = quint32(be16(loca, qsizetype(g) * 2)) * 2;
            *to = quint32(be16(loca, qsizetype(g + 1) * 2)) * 2;
        }
        if (*to > quint32(glyf.size()) || *from > *to)
            *from = *to = 0;
    };
    // The glyphs that composite glyphs are made of.
    std::vector<quint32> work;
    for (size_t g = 0; g < face.used.size(); ++g)
        if (face.used[g])
            work.push_back(quint32(g));
    while (!work.empty()) {
        const quint32 g = work.back();
        work.pop_back();
        quint32 from, to;
        glyphSpan(g, &from, &to);
        // A negative contour count after which a 10-byte header ends marks a composite glyph.
        // Others have no parts to follow.
        if (to - from < 10 || qint16(be16(glyf, from)) >= 0)
            continue;
        qsizetype at = from + 10;
        for (;;) {
            const quint16 flags = be16(glyf, at);
            const quint16 part = be16(glyf, at + 2);
            // Only unmarked parts join the list, so no glyph enters it twice and the loop ends
            // even if composites name each other.
            if (part < face.used.size() && !face.used[part]) {
                face.used[part] = true;
                work.push_back(part);
            }
            // Steps over flags, glyph number, offsets and an optional scale. Flags 0x29 mean
            // 16-bit offsets and a single scale, so 4 + 4 + 2 = 10 bytes; their 0x20 says that
            // another part follows.
            at += 4 + ((flags & 1) ? 4 : 2);
            if (flags & 8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            if (!(flags & 0x20) || at >= to)
                break;
        }
    }
    QByteArray newGlyf, newLoca;
    // Unused glyphs stay as entries of length zero, so glyph numbers in the pages and in
    // composites remain right. With four glyphs of which 0 (30 bytes) and 3 (50 bytes) are used,
    // loca becomes 0, 32, 32, 32, 84.
    for (int g = 0; g < face.glyphCount; ++g) {
        putBe32(newLoca, quint32(newGlyf.size()));
        if (size_t(g) < face.used.size() && face.used[size_t(g)]) {
            quint32 from, to;
            glyphSpan(quint32(g), &from, &to);
            newGlyf.append(glyf.constData() + from, to - from);
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    putBe32(newLoca, quint32(newGlyf.size()));
    // The new loca is always in the long form, whatever the font had.
    setBe16(head, 50, 1);
    for (int i = 8; i < 12 && i < head.size(); ++i)
        head[i] = 0;   // checkSumAdjustment: not kept for a subset
    // The map sorts by tag, and a font's table directory must be in that order.
    std::map<QByteArray, QByteArray> tables;
    tables["head"] = head;
    tables["loca"] = newLoca;
    tables["glyf"] = newGlyf;
    // Copied whole, as the glyph numbering is unchanged. A font without hinting tables simply has
    // fewer entries. No cmap is needed because the text holds glyph numbers.
    for (const char *tag : {"hhea", "hmtx", "maxp", "cvt ", "fpgm", "prep"}) {
        const QByteArray t = raw.fontTable(tag);
        if (!t.isEmpty())
            tables[QByteArray(tag)] = t;
    }
    QByteArray sfnt;
    const quint16 n = quint16(tables.size());
    // Search fields of the font header: for 9 tables the largest power of two is 8, giving 128, 3
    // and 16.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    putBe32(sfnt, 0x00010000);
    putBe16(sfnt, n);
    putBe16(sfnt, quint16(power * 16));
    putBe16(sfnt, log2);
    putBe16(sfnt, quint16(n * 16 - power * 16));
    // Data starts after the 12-byte header and 16 bytes per table, at 156 for 9 tables.
    quint32 offset = 12 + 16 * quint32(n);
    QByteArray body;
    for (const auto &[tag, data] : tables) {
        QByteArray padded = data;
        while (padded.size() % 4)
            padded.append('\0');
        // The checksum runs over the padded data in 32-bit words and wraps on overflow as the
        // format intends, while the directory states the unpadded length.
        quint32 sum = 0;
        for (qsizetype i = 0; i < padded.size(); i += 4)
            sum += be32(padded, i);
        sfnt += tag;
        putBe32(sfnt, sum);
        putBe32(sfnt, offset);
        putBe32(sfnt, quint32(data.size()));
        body += padded;
        offset += quint32(padded.size());
    }
    sfnt += body;

    // Font units to the thousandths of an em that PDF uses: with 2048 units, an advance of 1229
    // becomes 600.098.
    const double k = 1000.0 / face.unitsPerEm;
    // A subset's name starts with six capitals and a plus sign. Face 1 gets AAAAAB and face 27
    // AAAABB, so two subsets of like-named faces stay apart.
    QByteArray tag("AAAAA");
    tag += char('A' + face.index % 26);
    tag[4] = char('A' + (face.index / 26) % 26);
    const QByteArray base = tag + '+' + face.name;
    const int fileId = reserveObject();
    {
        QByteArray dict = " /Length1 ";
        // /Length1 is the size before compression, unlike the /Length that writeStream adds.
        appendInt(dict, sfnt.size());
        writeStream(fileId, dict, sfnt, true);
    }
    const QByteArray hhea = raw.fontTable("hhea");
    const int descriptorId = reserveObject();
    {
        QByteArray d = "<< /Type /FontDescriptor /FontName /" + base + " /Flags 4 /FontBBox [";
        // The box of all glyphs from head, as signed values: its lower corner usually lies below
        // the baseline.
        for (int at : {36, 38, 40, 42})
            appendNumber(d, qint16(be16(head, at)) * k);
        d += "] /ItalicAngle ";
        appendNumber(d, raw.style() == QFont::StyleNormal ? 0 : -12);
        d += "/Ascent ";
        appendNumber(d, qint16(be16(hhea, 4)) * k);
        d += "/Descent ";
        appendNumber(d, qint16(be16(hhea, 6)) * k);
        d += "/CapHeight ";
        appendNumber(d, qint16(be16(hhea, 4)) * k);
        d += "/StemV 80 /FontFile2 " + ref(fileId) + " >>\nendobj\n";
        startObject(descriptorId);
        put(d);
    }
    // What each glyph reads as: the first character the font's own map gives it (a
    // ligature's glyph reads as its letters).
    std::vector<quint32> glyphOf;
    QString chars;
    // Surrogates are left out, as they are no characters alone. The list therefore has gaps, and
    // charOf below holds positions in chars, not character codes.
    for (char32_t c = 0x20; c < 0x10000; ++c)
        if (c < 0xd800 || c > 0xdfff)
            chars.append(QChar(char16_t(c)));
    glyphOf.resize(size_t(chars.size()));
    int ng = int(chars.size());
    raw.glyphIndexesForChars(chars.constData(), int(chars.size()), glyphOf.data(), &ng);
    std::vector<int> charOf(face.used.size(), -1);
    for (int i = 0; i < ng && i < int(chars.size()); ++i) {
        const quint32 g = glyphOf[size_t(i)];
        // The lowest character wins where several share a glyph: a glyph for both U+0020 and
        // U+00A0 reads as a plain space. Glyph 0 means that the font lacks the character.
        if (g > 0 && g < charOf.size() && charOf[g] < 0 && face.used[g])
            charOf[g] = i;
    }
    QByteArray cmap;
    std::vector<QByteArray> entries;
    for (size_t g = 1; g < charOf.size(); ++g) {
        if (charOf[g] < 0)
            continue;
        const QChar c = chars.at(charOf[g]);
        QString s(c);
        // U+FB01, the fi ligature, decomposes to f and i, so its entry maps the glyph to 00660069
        // and a search for the two letters finds it.
        if (c.unicode() >= 0xfb00 && c.unicode() <= 0xfb06 && c.decompositionTag() == QChar::Compat)
            s = c.decomposition();
        QByteArray e = "<";
        appendHex4(e, unsigned(g));
        e += "> <";
        for (QChar u : s)
            appendHex4(e, u.unicode());
        e += ">\n";
        entries.push_back(e);
    }
    cmap += "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A bfchar block may hold at most 100 entries, so 250 go out as 100, 100 and 50.
    for (size_t i = 0; i < entries.size(); i += 100) {
        const size_t m = std::min<size_t>(100, entries.size() - i);
        appendInt(cmap, qsizetype(m));
        cmap += " beginbfchar\n";
        for (size_t j = 0; j < m; ++j)
            cmap += entries[i + j];
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    const int unicodeId = reserveObject();
    writeStream(unicodeId, QByteArray(), cmap, true);

    const int cidId = reserveObject();
    {
        QByteArray d = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + base
                       + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
                       + ref(descriptorId) + " /CIDToGIDMap /Identity /W [";
        // Widths are listed glyph by glyph, each as its number and a one-element array. Only
        // marked glyphs are listed, as no other appears in the text.
        for (size_t g = 0; g < face.used.size(); ++g)
            if (face.used[g]) {
                appendInt(d, qsizetype(g));
                d += " [";
                appendNumber(d, face.advance(quint32(g)) * k);
                d += "] ";
            }
        d += "] >>\nendobj\n";
        startObject(cidId);
        put(d);
    }
    // Uses the number reserved in faceOf. Identity-H takes each two-byte code in the text as the
    // glyph number.
    startObject(face.object);
    put("<< /Type /Font /Subtype /Type0 /BaseFont /" + base + " /Encoding /Identity-H /DescendantFonts [" + ref(cidId)
        + "] /ToUnicode " + ref(unicodeId) + " >>\nendobj\n");
}

} // namespace raridi::report::detail
