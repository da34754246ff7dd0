/*
 * Builds the widgets that a book issue screen and a book return screen have in common, and gives
 * them their keys and look-ups. The functions keep no state: they create frames, labels, buttons
 * and the hidden list, hand the pointers back, and take them in again as arguments when there is
 * something to show. Places and sizes are in twips. The functions that show a member or a book
 * blank their labels before they read, so a number that is not found never leaves the previous
 * one's details on the screen.
 */
#include "library/IssueScreenParts.h"

#include "common/AppState.h"
#include "common/ReadOrNone.h"
#include "common/StudentPhoto.h"
#include "library/ModIssueScreens.h"
#include "masters/MasterWindowParts.h"
#include "masters/ScreenBuilders.h"
#include "picklists/PickLists.h"
#include "ui/LookupBox.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace raridi::library::issueparts {

namespace parts = masters::parts;

QString listTip()
{
    return QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
}

QLabel *valueLabel(QWidget *parent, const QString &name, int left, int top, int width)
{
    QLabel *l = parts::label(parent, name, QString());
    l->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: black;"));
    parts::placeTw(l, left, top, width, 285);
    return l;
}

QList<QLabel *> bookDetailsFrame(QWidget *screen, int top, int height, int row1, int row2, int captionHeight)
{
    auto *frame7 = parts::frame(screen, QStringLiteral("Frame7"), QStringLiteral(" Book Details "));
    parts::placeTw(frame7, 60, top, 13095, height);
    const char *captions[] = {"Author Name", "Publisher Name", "Recomended For", "ISBN No.",
                              "Edition",     "Pages",          "Price"};
    // Left edges of the captions, then left edges and widths of the values, all read by the same
    // index as `captions`; a column added to one array must be added to all four.
    const int cx[] = {120, 4450, 8950, 120, 3750, 6600, 8500};
    const int vx[] = {1450, 6050, 10650, 1450, 4700, 7300, 9150};
    const int vw[] = {2900, 2800, 2350, 2200, 1800, 1000, 1300};
    QList<QLabel *> labels;
    for (int i = 0; i < 7; ++i) {
        // Author, publisher and recommended for stand on the first row, the other four on the
        // second.
        const int y = i < 3 ? row1 : row2;
        // A caption ends 60 twips short of its value: the first runs from 120 for 1450 - 120 - 60
        // = 1270 twips, up to 1390.
        parts::placeTw(parts::label(frame7, QString(), QString::fromLatin1(captions[i])), cx[i], y, vx[i] - cx[i] - 60,
                       captionHeight);
        labels << valueLabel(frame7, QStringLiteral("Label%1").arg(19 + i), vx[i], y, vw[i]);
    }
    // The labels are returned in caption order, the order in which showBookDetail fills them.
    return labels;
}

ButtonsAndList buttonsAndList(QWidget *screen)
{
    ButtonsAndList p;
    auto *frame4 = parts::frame(screen, QStringLiteral("Frame4"), QString());
    parts::placeTw(frame4, 60, kIssueReturnHeightTw - 680, 13095, 680);
    p.accept = parts::button(frame4, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    p.print = parts::button(frame4, QStringLiteral("Command5"), QStringLiteral("&Print Preview"));
    p.del = parts::button(frame4, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    p.reject = parts::button(frame4, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    // Four buttons leave five equal gaps: (13095 - 4 * 1635) / 5 = 1311 twips, so the buttons
    // start at 1311, 4257, 7203 and 10149 and the last one ends 1311 short of the frame's right
    // edge.
    const int w = 1635, gap = (13095 - 4 * w) / 5;
    int x = gap;
    for (QPushButton *b : {p.accept, p.print, p.del, p.reject}) {
        parts::placeTw(b, x, 180, w, 375);
        x += w + gap;
    }

    // The three heights taken from kIssueReturnHeightTw follow it when it changes; at 7680 they
    // come to 6600, 5960 and 6180.
    parts::pickList(screen, {&p.listFrame, &p.list, &p.search, "Label17"},
                    {3360, 1020, 9735, kIssueReturnHeightTw - 1080, 9615, kIssueReturnHeightTw - 1720,
                     kIssueReturnHeightTw - 1500, 9615, 240});
    return p;
}

// Rebuilds the whole grid on each call, so nothing of an earlier listing is left. The caller's
// rows may be empty or shorter than eight cells; cells without a value stay blank.
void showStoredList(ui::FlexGrid *grid, QWidget *listFrame, QLabel *search, const std::vector<QStringList> &rows,
                    const char *const (&headings)[8], const int (&widths)[8])
{
    search->clear();
    {
        // The grid's signals are held back until the block ends, so no slot connected to it runs
        // on a half-filled list.
        const QSignalBlocker quiet(grid);
        grid->Clear();
        // One heading row and one blank row are the least the grid has, so cell (1, 1) below
        // exists even without records. Three records make it four rows.
        grid->setRows(2);
        grid->setCols(8);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        if (!rows.empty()) {
            grid->setRows(int(rows.size()) + 1);
            for (size_t i = 0; i < rows.size(); ++i)
                for (int c = 0; c < 8 && c < rows[i].size(); ++c)
                    grid->setTextMatrix(int(i) + 1, c, rows[i][c]);
        }
        for (int c = 0; c < 8; ++c) {
            grid->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
            grid->setColWidth(c, widths[c]);
            grid->setColAlignment(c, 1);
            grid->setColAlignmentFixed(c, 1);
        }
        grid->setCurrentCell(1, 1);
    }
    listFrame->show();
    listFrame->raise();
    // Painted by hand, because the move to the first row was made while the grid's signals were
    // blocked.
    parts::paintCurrentCell(grid, parts::kCellOrange);
    grid->setFocus(Qt::OtherFocusReason);
}

// Meant to be called from the screen's event filter: true stops the event there, false lets the
// watched widget have the key as usual.
bool routeLineKeys(QObject *watched, QEvent *event, QLineEdit *bookBox, ui::FlexGrid *lines, QWidget *remarks,
                   const std::function<void()> &takeOut)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const bool ctrlA = k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
    if (watched == bookBox && ctrlA) {
        // Row 0 is the heading, so more than one row means there is a line to go to.
        if (lines->Rows() > 1) {
            lines->setFocus(Qt::OtherFocusReason);
            lines->setCurrentCell(1, 0);
            parts::paintCurrentCell(lines, parts::kCellOrange);
        }
        // Used up even when there are no lines, otherwise the line edit would take Ctrl+A as its
        // own Select All.
        return true;
    }
    if (watched != lines)
        return false;
    if (ctrlA) {
        bookBox->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Key_Return is the main key, Key_Enter the one on the number pad.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        takeOut();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        remarks->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

ui::LookupBox *cardLookup(QLineEdit *cardBox, QLineEdit *admissionBox, QWidget *focusAfterChoice,
                          ui::KeyRouter *keys)
{
    ui::LookupBoxConfig cfg;
    cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            // An unknown card gives no match. A known card without a positive admission number
            // still matches, but with an empty code, so the hidden box gets no number.
            if (const auto adm = cardToAdmissionNo(common::Cnn(), text))
                return ui::LookupMatch{*adm > 0 ? QString::number(*adm) : QString(), text.trimmed()};
        } catch (const std::exception &) {
        }
        return std::nullopt;
    };
    cfg.openList = [](QLineEdit *box, QWidget *next) {
        picklists::ShowMultiColumnPickList(box, cardPickListSql(), next,
                                           QStringLiteral("CARD NO,STUDENT NAME,CLASS,ROLL NO,REG NO,FATHER NAME,MOTHER NAME"),
                                           QStringLiteral("1000,3500,1000,1000,1500,3000,3000"),
                                           QStringLiteral("1,1,1,1,1,1,1"), 1, 0);
    };
    cfg.focusAfterChoice = focusAfterChoice;
    auto *lookup = new ui::LookupBox(cardBox, admissionBox, cfg, keys);
    clearCodeWithName(cardBox, admissionBox);
    return lookup;
}

// Sets only the search; the list to open and the focus after a choice are left for the caller to
// fill in. A read that throws counts as no match.
ui::LookupBoxConfig bookSearch()
{
    ui::LookupBoxConfig cfg;
    cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
        try {
            if (auto b = findBookByText(common::Cnn(), text))
                return ui::LookupMatch{QString::number(b->pno1), b->title};
        } catch (const std::exception &) {
        }
        return std::nullopt;
    };
    return cfg;
}

// Text of spaces alone counts as empty. textChanged also fires when code sets the text, so
// clearing the name box from a program clears the code too. With `codeBox` as the connection's
// context, the slot is dropped when either box is destroyed.
void clearCodeWithName(QLineEdit *nameBox, QLineEdit *codeBox)
{
    QObject::connect(nameBox, &QLineEdit::textChanged, codeBox, [codeBox](const QString &t) {
        if (t.trimmed().isEmpty())
            codeBox->clear();
    });
}

std::optional<MemberDetail> showMember(qint64 admissionNo, qint64 cardNo, QLineEdit *nameBox,
                                       const QList<QLabel *> &labels, const QList<int> &from, QLabel *photo)
{
    // Everything is blanked before the number is tested, so passing 0 is the way to clear the
    // display.
    common::clearPicture(photo);
    nameBox->clear();
    for (QLabel *l : labels)
        l->clear();
    if (admissionNo <= 0)
        return std::nullopt;
    return common::readOrNone([&](db::Connection &cnn) -> std::optional<MemberDetail> {
        auto m = memberDetail(cnn, admissionNo, cardNo);
        if (!m)
            return std::nullopt;
        nameBox->setText(m->studentName);
        for (int i = 0; i < labels.size(); ++i) {
            // With `from` {2, 0} the first label shows detail 2 and the second detail 0; a third
            // label gets -1 and stays blank, as does a label whose detail the member does not
            // have.
            const int detail = from.isEmpty() ? i : from.value(i, -1);
            if (detail >= 0 && detail < m->labels.size())
                labels[i]->setText(m->labels[detail]);
        }
        common::LoadStudentPhoto(QString::number(admissionNo), photo, nullptr, 0, cnn);
        return m;
    });
}

// Passing 0 or less just clears the labels.
void showBookDetail(qint64 pno1, const QList<QLabel *> &labels)
{
    for (QLabel *l : labels)
        l->clear();
    if (pno1 <= 0)
        return;
    common::readOrNone([&](db::Connection &cnn) {
        const QStringList d = bookDetail(cnn, pno1);
        // Stops at the shorter of the two lists, so a book that is not found, or has fewer
        // details, leaves the remaining labels blank.
        for (int i = 0; i < labels.size() && i < d.size(); ++i)
            labels[i]->setText(d[i]);
    });
}

} // namespace raridi::library::issueparts
