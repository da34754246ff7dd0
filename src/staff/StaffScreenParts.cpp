/*
 * Builds the pieces the staff screens share and gives them common behaviour: boxes, captions, the
 * title strip, the work month lookup and the keys of a sheet with markable rows. Boxes get object
 * names, by which clearQuietly, writeQuietly and noBoxBlank find them again later. A window starts
 * with staffWindow, which sizes the screen and returns the strip on which further captions can be
 * placed. In a sheet, markedSheetKey decides what a key does, while paintRowMark keeps a row's
 * stored mark and its visible tick in step.
 */
#include "staff/StaffScreenParts.h"

#include "common/AppState.h"
#include "db/Connection.h"
#include "masters/MasterWindowParts.h"
#include "picklists/PickLists.h"
#include "staff/ModMonthlyEmpAttendance.h"
#include "ui/FlexGrid.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace raridi::staff {

namespace parts = masters::parts;

QLabel *captionTw(QWidget *parent, const QString &caption, int leftTw, int topTw, int widthTw, int heightTw)
{
    QLabel *l = masters::parts::label(parent, QString(), caption);
    masters::parts::placeTw(l, leftTw, topTw, widthTw, heightTw);
    return l;
}

QLineEdit *capitalsBox(QWidget *parent, const char *name, int leftTw, int topTw, int widthTw, int maxLen)
{
    QLineEdit *b = entryBoxTw(parent, name, leftTw, topTw, widthTw, maxLen);
    masters::parts::upperCaseTyping(b);
    return b;
}

// The height is fixed at 315, and quickAddButton's placing is matched to it.
QLineEdit *entryBoxTw(QWidget *parent, const char *name, int leftTw, int topTw, int widthTw, int maxLen)
{
    QLineEdit *b = masters::parts::entryBox(parent, QString::fromLatin1(name), maxLen);
    masters::parts::placeTw(b, leftTw, topTw, widthTw, 315);
    return b;
}

// Pass the top of the box beside it. The button is 30 taller than a box and starts 15 higher, so
// for a top of 1000 the box spans 1000 to 1315 and the button 985 to 1330, both centred on the
// same line.
QPushButton *quickAddButton(QWidget *parent, const char *name, int leftTw, int topTw, const QString &tip)
{
    QPushButton *b = masters::parts::button(parent, QString::fromLatin1(name), QStringLiteral("+"));
    masters::parts::placeTw(b, leftTw, topTw - 15, 345, 345);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    users::registerButtonRole(b, users::Role::QuickAdd);
    return b;
}

// With its signals blocked, a box does not run the slots connected to its text changes, so
// clearing one box does not set off work in others. Each name must be that of a QLineEdit under
// the screen, as the found box is used at once. The blocker lasts for one pass of the loop and
// then restores the box's former state.
void clearQuietly(const QWidget *screen, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        auto *b = screen->findChild<QLineEdit *>(QString::fromLatin1(name));
        const QSignalBlocker quiet(b);
        b->clear();
    }
}

// Follows clearQuietly's rules on names and signals, with a text for each box.
void writeQuietly(const QWidget *screen, std::initializer_list<std::pair<const char *, QString>> texts)
{
    for (const auto &[name, text] : texts) {
        auto *b = screen->findChild<QLineEdit *>(QString::fromLatin1(name));
        const QSignalBlocker quiet(b);
        b->setText(text);
    }
}

bool isBlankText(const QLineEdit *b)
{
    return b->text().trimmed().isEmpty();
}

// Tests in the order listed and stops at the first blank box, so the order of the list decides
// which message the user sees. Spaces alone count as blank. On false the message has been shown
// and the focus moved, and the caller has just to return.
bool noBoxBlank(const QWidget *screen, std::initializer_list<std::pair<const char *, const char *>> needed)
{
    for (const auto &[name, message] : needed) {
        auto *b = screen->findChild<QLineEdit *>(QString::fromLatin1(name));
        if (isBlankText(b)) {
            ui::Msg::information(QString::fromLatin1(message));
            b->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

QString listTip()
{
    return QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
}

// Colours the screen itself as well as the strip. The strip needs autoFillBackground, without
// which a child widget shows its parent's background instead of its own palette colour.
QWidget *titleStrip(QWidget *screen, int widthTw, int heightTw)
{
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    screen->setPalette(pal);
    screen->setAutoFillBackground(true);

    auto *strip = new QWidget(screen);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, Qt::black);
    strip->setPalette(p);
    parts::placeTw(strip, 0, 0, widthTw, heightTw);
    return strip;
}

QWidget *staffWindow(QWidget *screen, const StaffWindow &w)
{
    screen->setObjectName(w.form);
    screen->setWindowTitle(w.title);
    parts::sizeTw(screen, w.widthTw, w.heightTw);
    QWidget *strip = titleStrip(screen, w.widthTw, w.stripTw);
    stripTitle(strip, w.title, w.titleName, w.titleTopTw, w.titleWidthTw, w.titleHeightTw);
    return strip;
}

// The left edge is fixed at 3000 and the text is right-aligned, so a width of 5000 ends the title
// at 8000.
QLabel *stripTitle(QWidget *strip, const QString &text, const QString &name, int topTw, int widthTw, int heightTw)
{
    auto *title = new QLabel(text, strip);
    title->setObjectName(name);
    title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); font: bold 16pt 'Arial';"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(title, 3000, topTw, widthTw, heightTw);
    return title;
}

QLabel *stripCaption(QWidget *strip, const QString &text, const QString &name, int leftTw, int topTw, int widthTw)
{
    auto *caption = new QLabel(text, strip);
    caption->setObjectName(name);
    caption->setStyleSheet(QStringLiteral("color: white; font: bold 11pt 'Arial';"));
    parts::placeTw(caption, leftTw, topTw, widthTw, 400);
    // A desktop whose face for the strip runs wider than the form's: the caption keeps
    // its words whole, reaching further right on the strip.
    caption->ensurePolished();
    // The hint is read after polishing, when the style sheet's font is in force. The width can
    // grow but not shrink: 100 with a hint of 120 becomes 120, with a hint of 80 it stays 100.
    caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
    return caption;
}

// When the number cannot be held, the function ends before anything is shown or the focus moved.
// The number is shown before the rows are counted, since showing it may change what the grid
// holds. Row 0 does not count as an entry: a grid with just that row sends the focus to whenEmpty.
void leaveNumberBoxForGrid(parts::RecordNumberBox *number, ui::FlexGrid *grid, QWidget *whenEmpty)
{
    if (!number->holdTypedNumberOrSay())
        return;
    number->showIfTyped();
    if (grid->Rows() > 1) {
        grid->setCurrentCell(1, 0);
        grid->setFocus(Qt::OtherFocusReason);
    } else {
        whenEmpty->setFocus(Qt::OtherFocusReason);
    }
}

// Both callbacks swallow database errors, as they run from the box's events and Qt does not
// support exceptions passing through its event loop. A failed search therefore looks like no
// match, and a failed list does not open.
ui::LookupBoxConfig workMonthLookup(QWidget *next)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            if (auto m = FindWorkMonth(common::Cnn(), text))
                return ui::LookupMatch{QString::number(m->number), m->name};
        } catch (const db::Error &) {
        }
        return std::nullopt;
    };
    cfg.openList = [](QLineEdit *b, QWidget *after) {
        try {
            picklists::ShowPickList(b, QStringLiteral("Select Workmonth As B From Workmonth order By Workmonth"),
                                    QStringLiteral("WORK-MONTH LIST"), after);
        } catch (const std::exception &) {
        }
    };
    cfg.focusAfterChoice = next;
    return cfg;
}

// Nothing is returned when quick-add is not allowed. The kind must stay the same text that
// registerStaffScreens registers, as it is what ties this request to the work month window.
std::optional<QString> quickAddWorkMonth(QWidget *parent)
{
    if (!ui::quickAddAllowed(true))
        return std::nullopt;
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("workmonth");
    r.title = QStringLiteral("Work Month");
    r.codeField = QStringLiteral("Workmonthno");
    r.nameField = QStringLiteral("Workmonth");
    r.table = QStringLiteral("Workmonth");
    r.parent = parent;
    return ui::runQuickAddWindow(r);
}

// The last column stores the mark as 1 or 0 and column 0 shows it as a ticked or empty box; write
// both together or they disagree. Signals are blocked so that painting a mark does not run the
// grid's change handlers.
void paintRowMark(ui::FlexGrid *grid, int row, bool on)
{
    const QSignalBlocker quiet(grid);
    grid->setTextMatrix(row, grid->Cols() - 1, on ? QStringLiteral("1") : QStringLiteral("0"));
    grid->setTextMatrix(row, 0, on ? QStringLiteral("\u2611") : QStringLiteral("\u2610"));
}

// True means the key is dealt with, false that the caller should leave it to the grid's normal
// handling.
bool markedSheetKey(QKeyEvent *k, const MarkedSheetKeys &keys)
{
    switch (k->key()) {
    case Qt::Key_Space:
        keys.toggleRow();
        return true;
    case Qt::Key_F3:
        keys.toggleAll();
        return true;
    case Qt::Key_Escape:
        // Escape counts as handled even when a disabled accept button keeps the focus from moving.
        if (!keys.acceptOnlyEnabled || keys.accept->isEnabled())
            keys.accept->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on from the entry cell to the first enabled button in list order; elsewhere,
        // or with none enabled, it is used up without effect.
        if (keys.atEntryCell())
            for (QPushButton *b : keys.buttons)
                if (b->isEnabled()) {
                    b->setFocus(Qt::TabFocusReason);
                    break;
                }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        // Ctrl and Alt combinations are passed on so that shortcuts keep working. Shift is not in
        // the test, so capitals still reach type.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        keys.type(k);
        return true;
    }
}

} // namespace raridi::staff
