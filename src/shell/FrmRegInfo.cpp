/*
 * Shows one picture stretched over a panel, lets two arrow glyphs step through the list kept in
 * pictures_, and holds document screens in a see-through QMdiArea laid over it all. An arrow click
 * asks pictures_ for a path, showPicture loads it into picture_, and rescale draws a scaled copy,
 * again at each resize. The area is made for the first hosted screen and hidden once it is empty.
 * The panel has to be closed through unload, which closes the screens, writes a changed picture to
 * disk and sets the flag that closeEvent waits for.
 */
#include "shell/FrmRegInfo.h"

#include "platform/Files.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

namespace raridi::shell {

void GlyphLabel::mousePressEvent(QMouseEvent *e)
{
    // The click is reported at the press, not at the release.
    if (isEnabled() && e->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(e);
}

FrmRegInfo::FrmRegInfo(const QString &appPath, QWidget *parent) : QWidget(parent), pictures_(appPath)
{
    setObjectName(QStringLiteral("FrmRegInfo"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(86, 158, 192));
    setPalette(p);
    resize(sizeHint());

    image2_ = new QLabel(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setAlignment(Qt::AlignCenter);
    image2_->setScaledContents(false);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setStyleSheet(QStringLiteral("#Picture1 { background-color: rgb(0,32,64); } QLabel { color: white; }"));
    auto *sl = new QGridLayout(strip);
    sl->setContentsMargins(8, 2, 8, 2);
    sl->setHorizontalSpacing(24);
    sl->setVerticalSpacing(0);
    const char *const lines[] = {
        "raridi - school office management",
        "Admissions, fees, accounts, examinations, staff, library, transport and hostel",
        "Free software under the GNU General Public License, version 3 or later",
        "Several desktops share one set of data files",
        "Home folder, organisations and backups: see the README",
        "Keep a backup of your data every day",
    };
    // Six lines fill two columns of three from the top down: index 4 lands in row 1, column 1 (4 %
    // 3 and 4 / 3). The bound 6 has to match the length of lines.
    for (int i = 0; i < 6; ++i)
        sl->addWidget(new QLabel(QString::fromLatin1(lines[i]), strip), i % 3, i / 3);
    strip->setObjectName(QStringLiteral("Picture1"));

    auto glyph = [this](const QString &name, const QString &text) {
        auto *g = new GlyphLabel(text, this);
        g->setObjectName(name);
        QFont f = g->font();
        f.setPointSize(24);
        g->setFont(f);
        g->setStyleSheet(QStringLiteral("QLabel { color: rgb(128,0,0); } QLabel:disabled { color: rgb(150,110,110); }"));
        g->setAlignment(Qt::AlignCenter);
        return g;
    };
    auto *label5 = glyph(QStringLiteral("Label5"), QStringLiteral("\u25A0"));
    label8_ = glyph(QStringLiteral("Label8"), QStringLiteral("\u25C0"));
    label9_ = glyph(QStringLiteral("Label9"), QStringLiteral("\u25B6"));
    label5_ = label5;
    // Set after the picture label and the arrows, so placeControls can take a set strip_ as the
    // sign that all of them exist.
    strip_ = strip;
    placeControls();
    image2_->lower();
    label5->raise();
    label8_->raise();
    label9_->raise();

    connect(label9_, &GlyphLabel::clicked, this, &FrmRegInfo::nextPicture);
    connect(label8_, &GlyphLabel::clicked, this, &FrmRegInfo::previousPicture);
    updateArrows();
}

QSize FrmRegInfo::sizeHint() const
{
    return QSize(ui::twipsToPixelsX(13260, this), ui::twipsToPixelsY(9345, this));
}

void FrmRegInfo::loadSavedPicture()
{
    const QString path = pictures_.savedPicturePath();
    if (QFileInfo(path).isFile())
        showPicture(path);
}

void FrmRegInfo::showPicture(const QString &path)
{
    QImageReader reader(path);
    // The format comes from the file's bytes, so a picture with the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    if (img.isNull())
        return; // the picture shown stays
    picture_ = QPixmap::fromImage(img);
    rescale();
}

// Scales from picture_, which keeps its full size: repeated resizing does not blur the picture
// further, and unload saves it unscaled. The proportions give way to filling the label.
void FrmRegInfo::rescale()
{
    if (!picture_.isNull())
        image2_->setPixmap(picture_.scaled(image2_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The strip along the bottom edge, the arrows just above its right end and the picture
// over the rest, at whatever size the working area leaves the panel.
void FrmRegInfo::placeControls()
{
    if (!strip_)
        return;
    auto x = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    auto y = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    // Measured from the bottom edge: the strip starts 9345 - 8400 = 945 twips above it, which is
    // 63 pixels at 15 twips to the pixel.
    const int stripTop = height() - y(9345 - 8400);
    strip_->setGeometry(0, stripTop, width(), y(975));
    image2_->setGeometry(0, 0, width(), stripTop + y(15));
    const int glyphTop = stripTop - y(8400 - 7920);
    // The width beyond the 13260-twip layout, negative on a narrower panel. Adding it keeps the
    // arrows at the right edge: label9_ ends at 12780 + 480 = 13260, the edge itself.
    const int right = width() - x(13260);
    label5_->setGeometry(right + x(11700), glyphTop, x(480), y(495));
    label8_->setGeometry(right + x(12240), glyphTop, x(480), y(495));
    label9_->setGeometry(right + x(12780), glyphTop, x(480), y(495));
}

void FrmRegInfo::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeControls();
    rescale();
    if (host_)
        host_->setGeometry(rect());
}

QMdiSubWindow *FrmRegInfo::hostScreen(QWidget *screen)
{
    if (!screen)
        return nullptr;
    if (!host_) {
        // A see-through area over the whole panel: the picture stays visible around
        // the screens it holds.
        host_ = new QMdiArea(this);
        host_->setObjectName(QStringLiteral("HostArea"));
        host_->setBackground(Qt::NoBrush);
        host_->setFrameShape(QFrame::NoFrame);
        host_->setAutoFillBackground(false);
        host_->viewport()->setAutoFillBackground(false);
        host_->setGeometry(rect());
    }
    // Taken before the screen goes into a subwindow, which may resize it. A size set explicitly
    // wins over the size hint.
    const QSize wanted = screen->testAttribute(Qt::WA_Resized) ? screen->size() : screen->sizeHint();
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = host_->addSubWindow(screen);
    ui::takeNoKeyboardByClick(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The screen closing itself takes its window with it.
    QPointer<QMdiSubWindow> subPtr = sub;
    connect(screen, &QObject::destroyed, sub, [subPtr] {
        if (subPtr)
            subPtr->close();
    });
    // The check waits for the event loop, because the area may still list the subwindow while it
    // is being destroyed.
    connect(sub, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &FrmRegInfo::hideEmptyHost); });
    host_->show();
    host_->raise();
    sub->move(0, 0);
    sub->show();
    // Adds the frame around the screen: a 400 x 300 screen in a 410 x 330 subwindow gives 400 + 10
    // by 300 + 30. The difference is read after show, when the frame has been laid out.
    if (wanted.isValid() && !wanted.isEmpty())
        sub->resize(wanted + (sub->size() - screen->size()));
    sub->raise();
    host_->setActiveSubWindow(sub);
    return sub;
}

QList<QWidget *> FrmRegInfo::hostedScreens() const
{
    QList<QWidget *> out;
    if (host_)
        for (QMdiSubWindow *sub : host_->subWindowList())
            if (sub->widget())
                out << sub->widget();
    return out;
}

void FrmRegInfo::closeHostedScreens()
{
    if (host_)
        host_->closeAllSubWindows();
}

void FrmRegInfo::hideEmptyHost()
{
    // With no screen inside, the arrows take clicks again.
    if (host_ && host_->subWindowList().isEmpty())
        host_->hide();
}

void FrmRegInfo::nextPicture()
{
    // An empty path leaves the present picture; the arrows are refreshed either way.
    const QString path = pictures_.next();
    if (!path.isEmpty())
        showPicture(path);
    updateArrows();
}

void FrmRegInfo::previousPicture()
{
    if (!pictures_.previousEnabled())
        return;
    const QString path = pictures_.previous();
    if (!path.isEmpty())
        showPicture(path);
    updateArrows();
}

// Only the back arrow is ever greyed; the forward arrow stays enabled.
void FrmRegInfo::updateArrows() { label8_->setEnabled(pictures_.previousEnabled()); }

void FrmRegInfo::unload()
{
    // Has to come before close(), since closeEvent ignores the request while this is false.
    unloading_ = true;
    closeHostedScreens();
    // The picture shown last becomes the start picture of the next run.
    if (!saved_ && pictures_.changed() && !picture_.isNull()) {
        // Set before the write, so a second unload does not try again even when this one failed.
        saved_ = true;
        // Encoded in memory first: if the encoding fails, the file on disk is not touched. A
        // failure gives a warning only, and the panel still closes.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        if (!buffer.open(QIODevice::WriteOnly) || !picture_.save(&buffer, "JPG")
            || !platform::writePrivateFile(pictures_.savedPicturePath(), jpeg))
            qWarning("raridi: the front picture could not be written to %s",
                     qPrintable(pictures_.savedPicturePath()));
    }
    close();
}

void FrmRegInfo::closeEvent(QCloseEvent *e)
{
    // The panel lives as long as the main window: only its unload closes it.
    if (!unloading_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace raridi::shell
