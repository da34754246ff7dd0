/*
 * Shows a modal list filled from the narration notes or from a stored field, and turns keys and
 * mouse events on it into searching, picking, editing, deleting and undoing. A fill runs between
 * beginFill and endFill, which reset the grid with its signals blocked and then paint the current
 * cell by hand. Events arrive through eventFilter, which is installed on the grid, the editor box
 * and parts of the instruction panel. An edit lives in noteEditRow_, noteEditCol_ and
 * noteOldText_; SaveNoteEdit reads all three, so they must be set before it runs. Row data ties a
 * row to its note, and 0 means no note number.
 */
#include "masters/VQ_Formnmaster.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/GridSearch.h"
#include "common/ReadOrNone.h"
#include "masters/MasterWindowParts.h"
#include "masters/VQ_ModNMaster.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace raridi::masters {

namespace {

// Colours here are written blue, green, red: 0x0080FF has red FF, green 80 and blue 00, which is
// orange, not a shade of blue.
constexpr quint32 kGreen = 0x00FF00;
constexpr quint32 kLabelColour = 0xC0C000;
constexpr quint32 kLabelHover = 0x0080FF;

QString cssColour(quint32 bgr)
{
    return ui::vbColor(bgr).name();
}

// One page of the instruction panel: a bold heading and its lines, each of which becomes a
// separate wrapped label.
struct Page {
    const char *heading;
    std::vector<const char *> lines;
};

const Page kPages[4] = {
    {"Find The Origin Of Record :-",
     {"[A]  Go On Record & Press Right Mouse Button",
      "[B]  Above The Mouse Pointer The Origin Of Current         Record Will Shown Untill You released  Mouse            Button"}},
    {"Return Desired Record :-",
     {"[A]  Return Desired Record To Logging Control                  Go On the Record & Press Enter Key",
      "[B]  Exit Without Returning Any Record to Logging            Control Press ESC Key"}},
    {"To Edit Any Record :-",
     {"[A]  Go On Record & Press Function Key F3",
      "[B]  Edit Current Record & Press Enter To Save                 Edited Record",
      "[C]  Cancel Editing Record Press ESC Key "}},
    {"To Delete Any Record :-",
     {"[A]  Go On Record & Press Delete Key",
      "[B]  A Message Will ask from Computer to Confirm              Deleting , Choosing Yes Will Delete Current                 Record & No Will Cancel Delete"}},
};

} // namespace

VQ_Formnmaster::VQ_Formnmaster(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    build();
}

void VQ_Formnmaster::build()
{
    setObjectName(QStringLiteral("VQ_Formnmaster"));
    setWindowTitle(QStringLiteral("  Narration Master"));
    setModal(true);
    parts::sizeTw(this, 9700, 5700);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    parts::placeTw(label1_, 240, 120, 9220, 300);

    grid_ = new ui::FlexGrid(this);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 120, 480, 9460, 5100);
    grid_->installEventFilter(this);
    // These two handlers move the highlight as the current cell changes. Where the grid's signals
    // are blocked they do not run, so such code paints the current cell itself.
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] { parts::clearCurrentCell(grid_); });
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this] { parts::paintCurrentCell(grid_, kGreen); });
    // The origin shows only while the left button is held; releasing any button over the grid
    // hides it again.
    connect(grid_, &ui::FlexGrid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) {
        if (b == Qt::LeftButton)
            ShowNoteOrigin(pos);
    });
    connect(grid_, &ui::FlexGrid::MouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        HideNoteOrigin();
    });

    picture3_ = new QFrame(this);
    picture3_->setObjectName(QStringLiteral("Picture3"));
    picture3_->setFrameShape(QFrame::Box);
    picture3_->hide();
    text2_ = new QLineEdit(picture3_);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setFrame(false);
    // This only caps typing. The length rule for a note is checked in SaveNoteEdit, which can tell
    // the clerk how many characters were entered.
    text2_->setMaxLength(255);
    text2_->installEventFilter(this);

    text3_ = new QLineEdit(this);
    text3_->setObjectName(QStringLiteral("Text3"));
    text3_->setReadOnly(true);
    // The pop-up must not take the focus, or the list would stop receiving its keys.
    text3_->setFocusPolicy(Qt::NoFocus);
    text3_->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    text3_->hide();
    text3_->installEventFilter(this);
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    // Stands far outside the window because ShowNoteOrigin uses it only to measure how wide the
    // origin text is.
    label2_->move(-5000, -5000);

    check1_ = parts::hiddenCheck(this, QStringLiteral("Check1"));

    // The instruction panel.
    picture1_ = new QFrame(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFrameShape(QFrame::Panel);
    picture1_->setFrameShadow(QFrame::Raised);
    picture1_->setAutoFillBackground(true);
    picture1_->hide();
    // The filter on the panel lets a click on its bare ground hand the focus back to the list.
    picture1_->installEventFilter(this);
    auto *title = new QLabel(QStringLiteral("Important Instructions"), picture1_);
    title->setObjectName(QStringLiteral("Label3"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    parts::placeTw(title, 120, 60, 3000, 270);
    title->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        auto *page = new QFrame(picture1_);
        page->setObjectName(QStringLiteral("Picture2_%1").arg(i));
        // All four pages lie on the same spot, and showPage makes one of them visible at a time.
        parts::placeTw(page, 60, 330, 4080, 1380);
        auto *lay = new QVBoxLayout(page);
        lay->setContentsMargins(4, 0, 4, 0);
        lay->setSpacing(2);
        QFont small = page->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        auto *heading = new QLabel(QString::fromLatin1(kPages[i].heading), page);
        heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
        heading->setFont(small);
        lay->addWidget(heading);
        for (const char *line : kPages[i].lines) {
            auto *l = new QLabel(QString::fromLatin1(line), page);
            // Plain text stops Qt from guessing whether a line is rich text, so it appears as
            // written.
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setFont(small);
            // The third page's lines get no filter of their own. A press the label does not use
            // travels up to picture1_, whose filter handles it.
            if (i != 2)
                l->installEventFilter(this);
            lay->addWidget(l);
        }
        lay->addStretch(1);
        page->hide();
        pages_[i] = page;
    }
    label4_ = new QLabel(QStringLiteral("1"), picture1_);
    label4_->setObjectName(QStringLiteral("Label4"));
    parts::placeTw(label4_, 3700, 60, 400, 270);
    // Makes a label that serves as a button: it has no click signal, so eventFilter handles the
    // press and changes the colour on hover.
    auto navLabel = [this](const QString &name, const QString &text, int left) {
        auto *l = new QLabel(text, picture1_);
        l->setObjectName(name);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(kLabelColour)));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        l->setMouseTracking(true);
        parts::placeTw(l, left, 1720, 900, 270);
        return l;
    };
    label6_ = navLabel(QStringLiteral("Label6"), QStringLiteral("<<"), 120);
    label6_->setToolTip(QStringLiteral("Previous"));
    label5_ = navLabel(QStringLiteral("Label5"), QStringLiteral(">>"), 1100);
    label5_->setToolTip(QStringLiteral("Next"));
    label7_ = navLabel(QStringLiteral("Label7"), QStringLiteral("Close"), 3200);

    // With tracking on, moves without a pressed button also reach the filter, which then returns
    // the panel's labels to their normal colour.
    grid_->setMouseTracking(true);
    picture1_->setMouseTracking(true);
    common::attachFocusHighlight(this);
    // An empty fill gives the grid its heading and one blank row, so it is usable before an opener
    // lists anything.
    beginFill();
    endFill();
    grid_->setFocus(Qt::OtherFocusReason); // the window shows with the focus on the list
}

bool VQ_Formnmaster::valueListMode() const
{
    return check1_->isChecked();
}

void VQ_Formnmaster::setValueListMode(bool on)
{
    check1_->setChecked(on);
}

// Visibility is the only record of an edit in progress. While the window itself is hidden this
// answers false, since a child of a hidden window is not visible.
bool VQ_Formnmaster::editing() const
{
    return picture3_->isVisible();
}

// Empties the search text and brings the grid back to a heading row and one blank row. It leaves
// redrawing off, so each call needs a matching endFill.
void VQ_Formnmaster::beginFill()
{
    label1_->clear();
    grid_->setRedraw(false);
    // Keeps the cell handlers from running while the rows and columns are being reset.
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(1);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    // The blank row stays when nothing is listed; its number 0 tells snoOfRow's callers that no
    // note stands there.
    grid_->setRowData(1, 0);
}

// Puts the heading and column width back after the rows are in, selects the first row and turns
// redrawing on again.
void VQ_Formnmaster::endFill()
{
    {
        const QSignalBlocker quiet(grid_);
        grid_->setColWidth(0, 9100);
        grid_->setTextMatrix(0, 0, QStringLiteral("N. Detail"));
        grid_->setFixedRows(1);
        grid_->setFixedCols(0);
        grid_->setCurrentCell(1, 0);
    }
    grid_->setRedraw(true);
    // The current cell was set with signals blocked, so EnterCell did not paint it.
    parts::paintCurrentCell(grid_, kGreen);
}

void VQ_Formnmaster::ListNarrationNotes(int mode, const QString &screenName, const QString &boxName)
{
    beginFill();
    std::vector<NarrationNote> notes = common::listOrNone(listNarrationNotes, mode, screenName, boxName);
    if (!notes.empty()) {
        const QSignalBlocker quiet(grid_);
        // Row 0 is the heading, so three notes need four rows, and notes[0] goes into row 1.
        grid_->setRows(int(notes.size()) + 1);
        for (size_t i = 0; i < notes.size(); ++i) {
            grid_->setTextMatrix(int(i) + 1, 0, notes[i].text);
            // The number travels with the row, so edits and deletes find the note by it and not by
            // its text.
            grid_->setRowData(int(i) + 1, int(notes[i].sno));
        }
    }
    endFill();
}

// Lists plain values without giving any row a note number. The editing keys are kept off such a
// list by the value-list flag, which the opener sets separately.
void VQ_Formnmaster::ListDistinctFieldValues(const QString &table, const QString &field)
{
    beginFill();
    QStringList values = common::listOrNone(listDistinctFieldValues, table, field);
    if (!values.isEmpty()) {
        const QSignalBlocker quiet(grid_);
        grid_->setRows(int(values.size()) + 1);
        for (int i = 0; i < values.size(); ++i)
            grid_->setTextMatrix(i + 1, 0, values[i]);
    }
    endFill();
}

// Gives 0 for the heading and for a row outside the grid: with four rows, only rows 1 to 3 are
// looked up.
qint64 VQ_Formnmaster::snoOfRow(int row) const
{
    return row >= 1 && row < grid_->Rows() ? grid_->RowData(row) : 0;
}

QString VQ_Formnmaster::chosenText() const
{
    // Reads the grid's current row at the time of the call, so it still answers after
    // AcceptNoteChoice has hidden the window.
    const int r = grid_->Row();
    if (r < 1 || r >= grid_->Rows())
        return {};
    return grid_->TextMatrix(r, 0);
}

void VQ_Formnmaster::searchChanged()
{
    // The label is both display and search state; it is put in capitals first so that the search
    // uses exactly what the clerk sees.
    label1_->setText(label1_->text().toUpper());
    common::SearchActiveGridByPrefix(grid_, label1_->text());
}

void VQ_Formnmaster::DropLastSearchCharacter()
{
    // Blanks at the ends go before the last character does: "CASH " becomes "CAS". A search text
    // of blanks alone is left as it is.
    const QString t = label1_->text().trimmed();
    if (t.isEmpty())
        return;
    label1_->setText(t.chopped(1));
    searchChanged();
}

void VQ_Formnmaster::AcceptNoteChoice()
{
    // Hidden, not closed: the opener reads the current row, then closes the window.
    accept();
}

// Lays the editor frame over a cell. The frame is a child of the window and not of the grid, so
// the cell's corner is first mapped to window coordinates.
void VQ_Formnmaster::layEditorOver(int row, int col)
{
    const QRect cell = grid_->cellRect(row, col); // in the grid's own coordinates
    const QPoint topLeft = grid_->mapTo(this, cell.topLeft());
    const int dx = ui::twipsToPixelsX(10, this), dy = ui::twipsToPixelsY(10, this);
    picture3_->setGeometry(topLeft.x() - dx, topLeft.y() - dy, cell.width(), cell.height());
    // The box is narrower than the cell by dx on both sides: a 600 pixel cell with dx 1 gives 598.
    // The lower bound of 1 keeps the width positive in a very narrow cell.
    text2_->setGeometry(0, dy, std::max(1, cell.width() - 2 * dx), cell.height());
    picture3_->show();
    // The grid is a sibling of the frame and would otherwise be able to cover it.
    picture3_->raise();
}

// Remembers the cell and its text before showing the editor, because the save needs the row for
// the note's number and the old text for the undo history.
void VQ_Formnmaster::StartNoteEdit()
{
    noteEditCol_ = grid_->Col();
    noteEditRow_ = grid_->Row();
    noteOldText_ = grid_->TextMatrix(noteEditRow_, noteEditCol_);
    layEditorOver(noteEditRow_, noteEditCol_);
    text2_->setText(noteOldText_);
    text2_->show();
    text2_->setFocus(Qt::OtherFocusReason);
}

void VQ_Formnmaster::MoveNoteEditDown()
{
    // The last row is Rows() - 1, so with four rows the editor stops at row 3.
    if (noteEditRow_ < grid_->Rows() - 1)
        moveNoteEditTo(noteEditRow_ + 1);
}

void VQ_Formnmaster::MoveNoteEditUp()
{
    // Row 1 is the first note; going further up would put the editor over the heading.
    if (noteEditRow_ > 1)
        moveNoteEditTo(noteEditRow_ - 1);
}

void VQ_Formnmaster::moveNoteEditTo(int row)
{
    // The editor moves to the row's note; whatever was typed is dropped unsaved.
    parts::clearCurrentCell(grid_);
    // Row and old text change together. If they parted, a save would write one note and record
    // another note's text as its previous version.
    noteEditRow_ = row;
    noteOldText_ = grid_->TextMatrix(noteEditRow_, noteEditCol_);
    grid_->setCurrentCell(noteEditRow_, noteEditCol_);
    // Scrolls before layEditorOver runs, since the editor is placed from where the cell lies at
    // that moment.
    grid_->ensureCellVisible(noteEditRow_, noteEditCol_);
    parts::paintCurrentCell(grid_, kGreen);
    layEditorOver(noteEditRow_, noteEditCol_);
    text2_->setText(noteOldText_);
    grid_->setFocus(Qt::OtherFocusReason);
    text2_->setFocus(Qt::OtherFocusReason);
}

// Drops what was typed; neither the database nor the grid's text has been touched at this point.
void VQ_Formnmaster::CancelNoteEdit()
{
    picture3_->hide();
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(noteEditRow_, noteEditCol_);
}

// Takes a row out of the list only, after the note itself has been dealt with. The range check
// keeps the heading, and signals are blocked, so the callers paint the new current cell.
void VQ_Formnmaster::removeListRow(int row)
{
    if (row < 1 || row >= grid_->Rows())
        return;
    const QSignalBlocker quiet(grid_);
    grid_->RemoveItem(row);
}

// Handles both Enter in the editor and the undo, which fills text2_ without showing it. Empty text
// becomes a confirmed delete; other text is checked for length and then written. List and history
// change only after the database call has succeeded.
void VQ_Formnmaster::SaveNoteEdit()
{
    const QString typed = text2_->text();
    const qint64 sno = snoOfRow(noteEditRow_);
    auto &cnn = common::Cnn();
    if (typed.isEmpty()) {
        if (!ui::Msg::question(QStringLiteral("Would You Like To Delete ???\r\nNdetail : ") + noteOldText_
                               + QStringLiteral("\r\nAre You Sure ?")))
            return;
        std::optional<NarrationNote> note;
        try {
            // The note is read before it is deleted because its screen and box names are part of
            // the key under which its edit history is kept.
            note = findNarrationNote(cnn, sno);
            if (!note || !deleteNarrationNote(cnn, sno))
                return;
        } catch (const db::Error &e) {
            ui::Msg::error(QStringLiteral("Ndetail Not Deleted ???\r") + e.message());
            return;
        }
        removeNoteHistory(noteHistorySuffix(*note));
        removeListRow(noteEditRow_);
        picture3_->hide();
        grid_->setFocus(Qt::OtherFocusReason);
        grid_->setCurrentCell(1, 0);
        parts::paintCurrentCell(grid_, kGreen);
        return;
    }
    // Blanks at both ends are not counted: 80 letters followed by two spaces count as 80.
    const int length = int(typed.trimmed().size());
    if (length > kNoteMaxLength) {
        ui::Msg::information(QStringLiteral("Ndetail Cannot be more than 80 Characters\r\nNo. Of Characters Entered : ")
                             + QString::number(length));
        // During an undo the editor may be hidden, and a hidden box should not be given the focus.
        if (picture3_->isVisible())
            text2_->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::optional<NarrationNote> note;
    const ui::ReadWatch watch;
    try {
        // Reading the note again supplies the history key and shows whether it still exists. If it
        // is gone, or the update changes no row, the list, the history and the editor stay as they
        // are.
        note = findNarrationNote(cnn, sno);
        if (!note || !updateNarrationNote(cnn, sno, typed))
            return;
    } catch (const db::Error &e) {
        watch.tellFailure(QStringLiteral("Ndetail Not Saved ???"), QStringLiteral("Ndetail Not Saved ???\r") + e.message());
        return;
    }
    // Written only once the update has gone through, so the history never describes an edit that
    // was not stored.
    writeNoteHistory(noteHistorySuffix(*note), noteOldText_, typed);
    {
        const QSignalBlocker quiet(grid_);
        grid_->setTextMatrix(noteEditRow_, noteEditCol_, typed);
    }
    picture3_->hide();
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(noteEditRow_, noteEditCol_);
}

// Deletes the current row's note without opening the editor, but stores the row and column in the
// edit fields, replacing those of an earlier edit.
void VQ_Formnmaster::DeleteNarrationNote()
{
    noteEditRow_ = grid_->Row();
    noteEditCol_ = grid_->Col();
    // Row 0 is the heading and holds no note.
    if (noteEditRow_ <= 0)
        return;
    if (!ui::Msg::question(QStringLiteral("Delete ???\r\nAre You Sure ?")))
        return;
    const qint64 sno = snoOfRow(noteEditRow_);
    try {
        auto &cnn = common::Cnn();
        if (auto note = findNarrationNote(cnn, sno)) {
            if (deleteNarrationNote(cnn, sno))
                removeNoteHistory(noteHistorySuffix(*note)); // its undo goes with it
        }
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Ndetail Not Deleted ???\r") + e.message());
        return;
    }
    // Also reached when the note could not be found any more, so a row left over from it
    // disappears from the list as well.
    removeListRow(noteEditRow_);
    parts::paintCurrentCell(grid_, kGreen);
}

// Puts the previous text back by passing it through SaveNoteEdit, so an undo follows the same
// checks as a typed edit and is itself recorded in the history.
void VQ_Formnmaster::UndoNoteEdit()
{
    noteEditRow_ = grid_->Row();
    noteEditCol_ = grid_->Col();
    const auto read = common::readOrSay(findNarrationNote, snoOfRow(noteEditRow_));
    if (!read)
        return; // said
    const std::optional<NarrationNote> &note = *read;
    if (!note)
        return;
    const NoteEditHistory h = readNoteHistory(noteHistorySuffix(*note));
    // The flag decides, not the texts, since an unset text and an empty one could look alike.
    if (!h.saved) {
        ui::Msg::information(QStringLiteral("Not Any Previous Edit Exists For Undo ???"));
        return;
    }
    // The two texts swap places. After "Rent" was changed to "Rent paid", F4 saves "Rent" with
    // "Rent paid" as its old text, so a second F4 brings "Rent paid" back.
    noteOldText_ = h.now;
    text2_->setText(h.previous);
    SaveNoteEdit();
}

void VQ_Formnmaster::ShowNoteOrigin(const QPoint &pointerInList)
{
    std::optional<NarrationNote> note;
    try {
        const qint64 sno = snoOfRow(grid_->Row());
        // Rows without a number, as in a value list, are looked up by their text instead.
        note = sno > 0 ? findNarrationNote(common::Cnn(), sno) : findNarrationNoteByText(common::Cnn(), chosenText());
    } catch (const std::exception &) {
        // the origin is a caption over the list: none is shown
    }
    if (!note)
        return;
    const QString text = QStringLiteral("Origin : ") + note->fname + QStringLiteral(" And ") + note->lname;
    label2_->setText(text);
    label2_->adjustSize();
    text3_->setText(text);
    // The measured text width plus 50 twips leaves a little room at the ends of the box.
    const int width = label2_->width() + ui::twipsToPixelsX(50, this);
    const QPoint p = grid_->mapTo(this, pointerInList);
    // Dividing by 2.25 puts the pointer slightly left of the middle: a box 225 pixels wide starts
    // 100 pixels left of it. The vertical shift lifts the box above the pointer.
    text3_->setGeometry(int(p.x() - width / 2.25), p.y() - ui::twipsToPixelsY(200, this) - text3_->sizeHint().height() / 2,
                        width, text3_->sizeHint().height());
    text3_->show();
    text3_->raise();
}

void VQ_Formnmaster::HideNoteOrigin()
{
    text3_->hide();
}

// Pages count from 1 and the array from 0, so page 3 shows pages_[2]. The arrows are disabled at
// either end, "<<" on page 1 and ">>" on page 4.
void VQ_Formnmaster::showPage(int page)
{
    page_ = page;
    for (int i = 0; i < 4; ++i)
        pages_[i]->setVisible(i == page - 1);
    label4_->setText(QString::number(page));
    label5_->setEnabled(page < 4);
    label6_->setEnabled(page > 1);
}

void VQ_Formnmaster::ShowInstructions()
{
    parts::placeTw(picture1_, 2820, 1860, 4215, 2055);
    // Opens at the page last shown, because closing the panel only hides it and leaves page_
    // alone.
    showPage(page_);
    picture1_->show();
    picture1_->raise();
}

void VQ_Formnmaster::reject()
{
    // The editor is hidden first, so the window does not come back with an old edit open if it is
    // shown again. QDialog's own close handling also comes through here.
    picture3_->hide();
    QDialog::reject();
}

// Sees only keys that the focused widget and the filter have left unused.
void VQ_Formnmaster::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Swallowed so that QDialog does not treat Enter as a press of a default button; choosing
        // a row is the grid filter's work.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Routes the events of the watched widgets. Returning true ends an event here, while false lets
// the widget handle it as usual.
bool VQ_Formnmaster::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == grid_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto *e = static_cast<QKeyEvent *>(event);
        const int key = e->key();
        const bool actionKey = key == Qt::Key_F1 || key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_Delete;
        if (actionKey) {
            // These keys act on release, and the auto-repeat test makes a held Delete ask once
            // instead of many times. In value-list mode they do nothing, yet both press and
            // release are still swallowed.
            if (type == QEvent::KeyRelease && !e->isAutoRepeat() && !valueListMode()) {
                if (key == Qt::Key_F3)
                    StartNoteEdit();
                else if (key == Qt::Key_Delete)
                    DeleteNarrationNote();
                else if (key == Qt::Key_F4)
                    UndoNoteEdit();
                else
                    ShowInstructions();
            }
            return true;
        }
        // From here on only presses count, so one keystroke cannot add a letter twice.
        if (type == QEvent::KeyRelease)
            return false;
        switch (key) {
        case Qt::Key_Backspace:
            DropLastSearchCharacter();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AcceptNoteChoice();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        default:
            break;
        }
        const QString t = e->text();
        // Passes on keys that are not search letters: arrows have no text, Ctrl and Alt
        // combinations are commands, and codes below the space or equal to 127 are control
        // characters.
        if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || t.at(0) < QLatin1Char(' ')
            || t.at(0).unicode() == 127)
            return false;
        label1_->setText(label1_->text() + t.left(1));
        searchChanged();
        return true;
    }
    // Only these keys are taken from the editor box; letters, Left, Right and Backspace go on to
    // edit the text normally.
    if (watched == text2_ && type == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: SaveNoteEdit(); return true;
        case Qt::Key_Escape: CancelNoteEdit(); return true;
        case Qt::Key_Down: MoveNoteEditDown(); return true;
        case Qt::Key_Up: MoveNoteEditUp(); return true;
        default: return false;
        }
    }
    // The pop-up can lie under the pointer and receive the release in place of the grid, so it
    // hides itself too.
    if (watched == text3_ && type == QEvent::MouseButtonRelease) {
        HideNoteOrigin();
        return false;
    }
    // The instruction panel's label buttons.
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        for (QLabel *l : {label5_, label6_, label7_}) {
            if (watched == l) {
                l->setStyleSheet(QStringLiteral("color: %1;%2")
                                     .arg(cssColour(kLabelHover),
                                          l == label7_ ? QStringLiteral(" text-decoration: underline;") : QString()));
                return false;
            }
        }
        // Reaching the panel's ground or the list means the pointer has left the labels, so all
        // three get their normal colour back.
        if (watched == picture1_ || watched == grid_) {
            for (QLabel *l : {label5_, label6_, label7_})
                l->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(kLabelColour)));
        }
    }
    if (type == QEvent::MouseButtonPress) {
        if (watched == label5_) {
            // The limit is tested here as well as shown by the disabled label, which keeps page_
            // from passing the last page.
            if (page_ < 4)
                showPage(page_ + 1);
            // Clicks on the panel hand the focus back to the list, so its keys go on working while
            // the instructions are open.
            grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (watched == label6_) {
            if (page_ > 1)
                showPage(page_ - 1);
            grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (watched == label7_) {
            picture1_->hide();
            grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Covers the panel and whatever lies inside it apart from the three labels handled above.
        // The press itself still goes on to the widget.
        if (auto *w = qobject_cast<QWidget *>(watched); w && (w == picture1_ || picture1_->isAncestorOf(w))) {
            grid_->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace raridi::masters
