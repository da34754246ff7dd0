/*
 * Cuts a saved text print into pages and shows them one at a time in a dialog when the desktop
 * opens no program for the file. showTextForPrint is the way in: it tries the desktop, then reads
 * the file once to report a failure, and the dialog reads it again for itself. The dialog holds
 * its pages in memory, and goToPage alone changes the shown page, its label and the page buttons.
 * Printing goes back to the file by its path, so the file must stay in place while the dialog is
 * open.
 */
#include "output/TextPrintPreview.h"

#include "output/OutputSeams.h"
#include "output/PrintDialogParts.h"
#include "output/TextPrint.h"
#include "platform/Shell.h"
#include "ui/Msg.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace raridi::output {

QList<QStringList> textPrintPages(const QString &text, int linesPerPage)
{
    // Starts with one empty page, so pages.last() is valid from the first character on.
    QList<QStringList> pages{{}};
    QString line;   // what stands on the line the head is on
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            pages.last() << line;
            line.clear();
            // The page closes as soon as its last line ends. With 2 lines a page, "a\nb\fc" gives
            // two pages, a b and c, but "a\nb\n\fc" gives a blank page between them, as the line
            // end has already moved to a new page.
            if (linesPerPage > 0 && pages.last().size() >= linesPerPage)
                pages.append(QStringList());
        } else if (c == QLatin1Char('\f')) {
            // Text before a form feed is a line even without a line end; a form feed at the start
            // of a line adds no blank line.
            if (!line.isEmpty())
                pages.last() << line;
            line.clear();
            pages.append(QStringList());
        } else if (c != QLatin1Char('\r')) {
            line += c;
        }
    }
    if (!line.isEmpty())
        pages.last() << line;
    // Only blank pages at the end go, those left by a closing line end or form feed; blank ones
    // between others stay, so that page numbers still match the forms.
    while (pages.size() > 1 && pages.last().join(QString()).trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// On failure *pages is left as it was; `pages` itself must not be null.
bool readTextPages(const QString &path, int linesPerPage, QList<QStringList> *pages, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    *pages = textPrintPages(QString::fromUtf8(f.readAll()), linesPerPage);
    return true;
}

FrmTextPreview::FrmTextPreview(const QString &path, int linesPerPage, QWidget *parent, int orientation,
                               const report::TextBlocks &blocks)
    : QDialog(parent), path_(path), linesPerPage_(linesPerPage), orientation_(orientation), blocks_(blocks)
{
    setObjectName(QStringLiteral("FrmTextPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    QString err;
    // A file that cannot be read becomes one page holding the reason, so pages_ is never empty,
    // which goToPage relies on.
    if (!readTextPages(path, linesPerPage, &pages_, &err))
        pages_ = {QStringList{err}};

    auto *root = new QVBoxLayout(this);
    auto *strip = new QHBoxLayout;
    auto button = [this, strip](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        stylePrintButton(b);
        strip->addWidget(b);
        return b;
    };
    CmdPrevious = button("CmdPrevious", QStringLiteral("P&revious"), QStringLiteral("Previous page (PageUp)"));
    LblPage = new QLabel(this);
    LblPage->setObjectName(QStringLiteral("LblPage"));
    LblPage->setMinimumWidth(110);
    LblPage->setAlignment(Qt::AlignCenter);
    strip->addWidget(LblPage);
    CmdNext = button("CmdNext", QStringLiteral("&Next"), QStringLiteral("Next page (PageDown)"));
    strip->addStretch();
    CmdPrint = button("CmdPrint", QStringLiteral("&Print"), QStringLiteral("Print on the default printer (Ctrl+P)"));
    CmdClose = button("CmdClose", QStringLiteral("&Close"), QStringLiteral("Close the preview (Esc)"));
    root->addLayout(strip);

    TxtPage = new QPlainTextEdit(this);
    TxtPage->setObjectName(QStringLiteral("TxtPage"));
    TxtPage->setReadOnly(true);
    TxtPage->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtPage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPointSizeF(10);
    TxtPage->setFont(mono);
    // The page box has the focus and sees the keys first, so the dialog has to filter them there.
    TxtPage->installEventFilter(this);
    root->addWidget(TxtPage, 1);

    LblFile = new QLabel(QString::fromLatin1(kTextNotOpenedText) + QDir::toNativeSeparators(path), this);
    LblFile->setObjectName(QStringLiteral("LblFile"));
    LblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(LblFile);

    connect(CmdPrevious, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(CmdNext, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(printKey, &QShortcut::activated, CmdPrint, &QPushButton::click);

    // As wide as the widest line (within the screen's work area), as tall as the work
    // area leaves room for with the title bar.
    int widest = 40;
    // The longest line of all pages sets the width, so the window need not change size as pages
    // turn.
    for (const QStringList &p : std::as_const(pages_))
        for (const QString &l : p)
            widest = std::max(widest, int(l.size()));
    const QFontMetrics fm(mono);
    QRect area(0, 0, 1366, 728);
    if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    const int frame = 40; // title bar and borders
    // At 8 pixels a character, a widest line of 110 asks for 880 + 60 = 940 pixels; a work area
    // 1366 wide allows up to 1350, so 940 stands. The resize below raises anything under 600 to
    // 600.
    const int w = std::min(area.width() - 16, fm.horizontalAdvance(QString(widest, QLatin1Char('M'))) + 60);
    const int h = std::min(area.height() - frame, 700);
    resize(std::max(w, 600), h);
    move(area.left() + std::max(0, (area.width() - width()) / 2), area.top());
    goToPage(1);
    TxtPage->setFocus();
}

void FrmTextPreview::goToPage(int page)
{
    // Pages count from 1 outside and from 0 in page_: of 3 pages, asking for 4 shows page 3 (page_
    // 2) and asking for 0 shows page 1. The clamp needs at least one page.
    page_ = std::clamp(page, 1, pageCount()) - 1;
    TxtPage->setPlainText(pages_.value(page_).join(QLatin1Char('\n')));
    LblPage->setText(QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount()));
    CmdPrevious->setEnabled(page_ > 0);
    CmdNext->setEnabled(page_ + 1 < pageCount());
}

QString FrmTextPreview::pageText() const { return TxtPage->toPlainText(); }

void FrmTextPreview::print()
{
    if (!ui::Msg::question(QStringLiteral("Print  !!!\rAre you Sure ?")))
        return;
    QString err;
    if (!printTextFile(path_, linesPerPage_, &err, orientation_, blocks_))
        ui::Msg::error(err);
}

bool FrmTextPreview::eventFilter(QObject *o, QEvent *e)
{
    // The page box would scroll by Page Up / Page Down: they turn the pages here.
    if (o == TxtPage && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // A key can arrive first as ShortcutOverride and then as KeyPress. Both are taken, but
            // only the press turns the page, or one key would turn two.
            if (e->type() == QEvent::KeyPress)
                goToPage(currentPage() + (key == Qt::Key_PageUp ? -1 : 1));
            e->accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Turns pages when the focus is on another widget, such as a button, that leaves these keys to the
// dialog; the rest, Esc included, go to QDialog.
void FrmTextPreview::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
        goToPage(currentPage() + (e->key() == Qt::Key_PageUp ? -1 : 1));
        return;
    }
    QDialog::keyPressEvent(e);
}

bool showTextForPrint(const QString &path, int linesPerPage, QWidget *parent, int orientation,
                      const report::TextBlocks &blocks)
{
    if (platform::openWithDesktop(path))
        return true;
    QList<QStringList> pages;
    QString err;
    // These pages serve only to find a read failure before a window opens.
    if (!readTextPages(path, linesPerPage, &pages, &err)) {
        ui::Msg::error(ui::headedReason(QStringLiteral("The print file could not be read."), err));
        return false;
    }
    FrmTextPreview preview(path, linesPerPage, parent, orientation, blocks);
    runModal(preview);
    return true;
}

} // namespace raridi::output
