#include "masters/MasterWindowParts.h"

#include "common/FocusHighlight.h"
#include "db/Connection.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/RecordNavigation.h"
#include "ui/FlexGrid.h"
#include "ui/FocusScroll.h"
#include "ui/ReadFailed.h"
#include "ui/ScreenRegistry.h"
#include "ui/Msg.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace raridi::masters::parts {

QString numberBoxToolTip()
{
    return QStringLiteral("'INSERT' Key For New Entry , 'PAGEUP' Key For Prev. Record ,  'PAGEDOWN' Key For "
                          "Next Record , 'F2' For All Records List View");
}

QString serviceStartToolTip()
{
    return QStringLiteral("Billed From The Month After The Start (A Longer Period: Once It Has Run), "
                          "Counted From The Admission Date When The Admission Fee Took This Fee");
}

void placeTw(QWidget *w, int left, int top, int width, int height)
{
    if (!w)
        return;
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

void sizeTw(QWidget *w, int width, int height)
{
    w->setFixedSize(ui::twipsToPixelsX(width, w), ui::twipsToPixelsY(height, w));
}

QWidget *scrollingCanvas(QWidget *form, int width, int height, const QColor &background)
{
    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("Canvas"));
    sizeTw(canvas, width, height);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, background);
    form->setPalette(pal);
    form->setAutoFillBackground(true);
    canvas->setPalette(pal);
    canvas->setAutoFillBackground(true);
    auto *scroll = new QScrollArea(form);
    scroll->setObjectName(QStringLiteral("ScrollArea"));
    ui::takeNoKeyboardByClick(scroll); // the keyboard belongs to the screen's boxes
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(canvas);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    form->resize(canvas->width() + form->style()->pixelMetric(QStyle::PM_ScrollBarExtent), canvas->height());
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll, canvas](QWidget *, QWidget *now) {
        if (now && canvas->isAncestorOf(now))
            ui::scrollToFocusedBox(scroll, now);
    });
    return canvas;
}

namespace {
void setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Letters typed into the box are inserted in capitals.
class UpperCaseTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *e = static_cast<QKeyEvent *>(event);
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QString t = e->text();
        if (t.size() != 1 || t.at(0) < QLatin1Char('a') || t.at(0) > QLatin1Char('z'))
            return false;
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            if (box->isReadOnly())
                return true;
            box->insert(t.toUpper());
            return true;
        }
        return false;
    }
};
} // namespace

QLineEdit *entryBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFrame(false);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, ui::vbColor(kEntryYellow));
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
    box->setAutoFillBackground(true);
    return box;
}

QLineEdit *hiddenBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->hide();
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QCheckBox *hiddenCheck(QWidget *parent, const QString &name)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(name);
    c->hide();
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setDefault(false);
    setBackground(b, ui::vbColor(kButtonGreen));
    return b;
}

QPushButton *addButton(QWidget *parent, const QString &name)
{
    QPushButton *b = button(parent, name, QStringLiteral("+"));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    return g;
}

void upperCaseTyping(QLineEdit *box)
{
    if (box)
        box->installEventFilter(new UpperCaseTyping(box));
}

Header buildHeader(QWidget *form, int widthTw)
{
    Header h;
    h.band = new QWidget(form);
    h.band->setObjectName(QStringLiteral("Picture1"));
    setBackground(h.band, Qt::black);
    placeTw(h.band, 0, 0, widthTw, 796);

    const QColor greyBlue(170, 182, 208);
    auto words = [&](const QString &name, const QString &text, int top) {
        auto *t = new QLineEdit(text, h.band);
        t->setObjectName(name);
        t->setReadOnly(true);
        t->setFrame(false);
        t->setFocusPolicy(Qt::NoFocus);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, greyBlue);
        p.setColor(QPalette::Text, Qt::black);
        t->setPalette(p);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        placeTw(t, 120, top, 1200, 300);
    };
    words(QStringLiteral("Text9"), QStringLiteral("Master"), 90);
    words(QStringLiteral("Text10"), QStringLiteral("Creation"), 400);

    h.title = new QLabel(h.band);
    h.title->setObjectName(QStringLiteral("Label7"));
    QFont tf = h.title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    h.title->setFont(tf);
    h.title->setStyleSheet(QStringLiteral("color: white;"));

    h.bar = new QFrame(h.band);
    h.bar->setObjectName(QStringLiteral("Image1"));
    h.bar->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 0);"));

    h.product = new QLabel(QStringLiteral("Brinor Raridi Veraduvozo"), h.band);
    h.product->setObjectName(QStringLiteral("Label8"));
    h.product->setStyleSheet(QStringLiteral("color: white;"));
    h.product->adjustSize();
    const int bandW = ui::twipsToPixelsX(widthTw, form);
    h.product->move(bandW - h.product->width() - ui::twipsToPixelsX(240, form), ui::twipsToPixelsY(520, form));
    h.bar->setGeometry(h.product->x(), ui::twipsToPixelsY(440, form), h.product->width(),
                       ui::twipsToPixelsY(75, form));
    return h;
}

void setHeaderTitle(Header &h, const QString &title)
{
    if (!h.title)
        return;
    h.title->setText(title);
    // A window without a caption of its own carries its heading in its title bar.
    if (QWidget *form = h.band->window(); form->windowTitle().trimmed().isEmpty())
        form->setWindowTitle(title.trimmed());
    h.title->adjustSize();
    const int bandW = h.band->width();
    const int margin = ui::twipsToPixelsX(240, h.band);
    h.title->move(bandW - h.title->width() - margin, ui::twipsToPixelsY(60, h.band));
    if (h.title->width() > h.product->width())
        h.bar->setGeometry(h.title->x(), h.bar->y(), h.title->width(), h.bar->height());
}

int keyCode(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Insert: return 45;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_F1: return 112;
    case Qt::Key_F2: return 113;
    case Qt::Key_F3: return 114;
    case Qt::Key_F4: return 115;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    default: break;
    }
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // Qt's codes of letters and digits are their capitals' character codes
    return 0;
}

int shiftState(const QKeyEvent *e)
{
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier)
        s |= 1;
    if (e->modifiers() & Qt::ControlModifier)
        s |= 2;
    if (e->modifiers() & Qt::AltModifier)
        s |= 4;
    return s;
}

QString popupRightsText(const QString &menuKey)
{
    QStringList withheld;
    if (!users::hasRight(menuKey, users::Role::Save))
        withheld << QStringLiteral("Entry");
    if (!users::hasRight(menuKey, users::Role::Modify))
        withheld << QStringLiteral("Modify");
    if (!users::hasRight(menuKey, users::Role::Delete))
        withheld << QStringLiteral("Delete");
    return withheld.join(QLatin1Char(','));
}

bool routeListKey(QEvent *event, ui::FlexGrid *grid, QWidget *numberBox, QLabel *search, QWidget *frame,
                  bool keepVisible)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *e = static_cast<QKeyEvent *>(event);
    int code = 0;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: code = common::kKeyEnter; break;
    case Qt::Key_Escape: code = common::kKeyEsc; break;
    case Qt::Key_Backspace: code = common::kKeyBackspace; break;
    default: {
        const QString t = e->text();
        if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const char16_t ch = t.at(0).unicode();
        if (ch < 32 || ch == 127)
            return false; // arrows and page keys move in the grid
        code = ch;
    }
    }
    common::HandlePickGridKey(code, grid, numberBox, search, frame);
    if (keepVisible && frame)
        frame->show();
    return true;
}

bool runEntrySave(const EntrySave &steps)
{
    const auto role = [&steps] {
        const ui::EntryMode mode = steps.rightMode ? steps.rightMode() : steps.mode;
        return mode == ui::EntryMode::New ? users::Role::Save : users::Role::Modify;
    };
    const auto right = [&steps, role] { return !steps.askRight || users::checkRight(steps.menuKey, role()); };
    ui::SaveStepParts core;
    if (steps.rightFirst)
        core.beforeChecks = right;
    core.check = steps.check;
    core.beforeQuestion = [&steps, right] {
        if (!steps.rightFirst && !right())
            return false;
        return !steps.afterRight || steps.afterRight();
    };
    core.confirm = steps.confirm;
    core.question = steps.question.isEmpty() ? ui::saveWord(steps.mode) : steps.question;
    core.save = steps.save;
    core.saved = steps.saved;
    core.notSaved = steps.notSaved;
    core.quietWithoutWords = steps.quietWithoutWords;
    core.screen = steps.menuKey;
    core.entry = steps.entry;
    core.storedBefore = steps.storedBefore;
    return ui::runSaveStep(core);
}

// A master window's save is an entry save whose right the window asks itself (after its
// checks) and whose refusals name a field of the window.
bool runSave(const SaveSteps &steps)
{
    const auto stopOf = [&steps](const Refusal &r) {
        const auto focus = [&steps, field = r.focus] {
            if (steps.focus)
                steps.focus(field);
        };
        return SaveStop{r.message, r.information ? SaveStop::Icon::Information : SaveStop::Icon::Warning, focus};
    };
    EntrySave save;
    save.askRight = false;
    save.check = [&]() -> std::optional<SaveStop> {
        if (const auto refusal = steps.check())
            return stopOf(*refusal);
        return std::nullopt;
    };
    save.afterRight = steps.allowed;
    save.question = steps.question;
    save.save = [&]() -> std::optional<SaveStop> {
        const SaveOutcome out = steps.save();
        if (out.status == SaveOutcome::Refused)
            return stopOf(out.refusal);
        if (out.status == SaveOutcome::Failed)
            return SaveStop{steps.notSaved + QLatin1Char('\r') + out.error, SaveStop::Icon::Error, {}};
        return std::nullopt;
    };
    save.notSaved = steps.notSaved;
    return runEntrySave(save);
}

bool deleteWentThrough(const DeleteOutcome &out, QWidget *numberBox, const QString &notDeleted)
{
    if (out.status == DeleteOutcome::InUse) {
        ui::Msg::information(out.message);
        if (numberBox)
            numberBox->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (out.status == DeleteOutcome::Failed) {
        ui::Msg::error(notDeleted + QLatin1Char('\r') + out.message);
        return false;
    }
    return true;
}

ModalWindow::ModalWindow(const QString &name, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setModal(true);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
}

void ModalWindow::setForm(QWidget *form, std::function<void()> closing)
{
    layout()->addWidget(form);
    closing_ = std::move(closing);
    if (!form->windowTitle().isEmpty())
        setWindowTitle(form->windowTitle());
}

void ModalWindow::reject()
{
    if (closing_)
        closing_();
    QDialog::reject();
}

void ModalWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void paintCurrentCell(ui::FlexGrid *grid, quint32 bgr)
{
    if (!grid || grid->Row() < grid->FixedRows())
        return;
    const int fill = grid->FillStyle();
    grid->setFillStyle(0);
    grid->setCellBackColor(ui::vbColor(bgr));
    grid->setFillStyle(fill);
}

void clearCurrentCell(ui::FlexGrid *grid)
{
    if (!grid)
        return;
    const int fill = grid->FillStyle();
    grid->setFillStyle(0);
    grid->setCellBackColor(QColor());
    grid->setFillStyle(fill);
}

void paintCurrentCellOnEnter(ui::FlexGrid *grid)
{
    QObject::connect(grid, &ui::FlexGrid::LeaveCell, grid, [grid] { clearCurrentCell(grid); });
    QObject::connect(grid, &ui::FlexGrid::EnterCell, grid, [grid] { paintCurrentCell(grid, kCellOrange); });
    QObject::connect(grid, &ui::FlexGrid::GotFocus, grid, [grid] { paintCurrentCell(grid, kCellOrange); });
}

// ---- the number box ------------------------------------------------------------------

RecordNumberBox::RecordNumberBox(QWidget *form, QLineEdit *numberBox, QLineEdit *reservedBox, QCheckBox *typedFlag,
                                 const QString &keyField, const QString &table)
    : QObject(numberBox), form_(form), box_(numberBox), reserved_(reservedBox), typed_(typedFlag),
      keyField_(keyField), table_(table)
{
    numberBox->setToolTip(numberBoxToolTip());
    numberBox->installEventFilter(this);
    connect(numberBox, &QLineEdit::textChanged, this, &RecordNumberBox::changed);
}

void RecordNumberBox::setTable(const QString &keyField, const QString &table)
{
    keyField_ = keyField;
    table_ = table;
}

void RecordNumberBox::changed()
{
    if (!box_)
        return;
    released_ = false;
    try {
        common::ReleaseReservedNumber(table_, box_, reserved_);
        common::ReserveEnteredNumber(keyField_, table_, box_);
    } catch (const std::exception &) {
        // a closed data file: nothing is held
    }
    if (onShow)
        onShow();
}

void RecordNumberBox::offerNextNumber()
{
    if (!box_)
        return;
    const std::optional<qint64> next = common::ReserveNextNumber(keyField_, table_);
    if (next) {
        box_->setText(QString::number(*next));
        return;
    }
    // Told: a number that could not be read each time, a data file that cannot be written
    // once (before the box's change handling makes reservations of its own).
    if (common::lastReservationFailure() == common::ReservationFailure::NotRead) {
        numberNotRead(common::lastReservationError());
    } else {
        common::tellReservationFailure();
        box_->setText(QString());
    }
}

void RecordNumberBox::numberNotRead(const QString &why)
{
    if (!box_)
        return;
    box_->setText(QString());
    ui::tellNumberNotRead(why);
    ui::takeNumberAtAccept(box_, [this]() -> ui::NumberTaken {
        const std::optional<qint64> taken = common::ReserveNextNumber(keyField_, table_);
        if (taken) {
            const QString n = QString::number(*taken);
            if (reserved_)
                reserved_->setText(n); // given up as the box moves on, as an offered number is
            return {n, {}};
        }
        if (common::lastReservationFailure() == common::ReservationFailure::NotRead)
            return {{}, common::lastReservationError()};
        common::tellReservationFailure();
        return {};
    });
}

bool RecordNumberBox::holdTypedNumber(QString *holder)
{
    unread_.clear();
    if (!box_)
        return true;
    try {
        return common::ReserveEnteredNumber(keyField_, table_, box_, holder);
    } catch (const std::exception &e) {
        // Whether the number is stored could not be read (a hold that could not be
        // written is told by the reservation's own words).
        unread_ = ui::readFailureReason(e);
        return false;
    }
}

bool RecordNumberBox::holdTypedNumberOrSay(HoldAt at)
{
    QString holder;
    if (holdTypedNumber(&holder))
        return true;
    if (!unread_.isEmpty()) {
        if (at == HoldAt::Accept)
            ui::tellChecksNotRead(unread_);
        else
            ui::tellLookupNotRead(box_->text(), unread_);
        return false;
    }
    ui::Msg::information(common::reservationRefusal(heldPrefix, box_->text(), holder));
    return false;
}

bool RecordNumberBox::leaveCheck()
{
    if (!holdTypedNumberOrSay())
        return false;
    showIfTyped();
    return true;
}

void RecordNumberBox::escape(QLineEdit *nameBox, QWidget *accept, QWidget *reject)
{
    if (!leaveCheck())
        return;
    QWidget *next = nameBox && !nameBox->text().trimmed().isEmpty() ? accept : reject;
    if (next)
        next->setFocus(Qt::OtherFocusReason);
}

void RecordNumberBox::showIfTyped()
{
    if (typed_ && typed_->isChecked()) {
        if (onShow)
            onShow();
        typed_->setChecked(false);
    }
}

void RecordNumberBox::release()
{
    if (released_ || !box_)
        return;
    released_ = true;
    try {
        common::ReleaseReservedNumber(table_, box_, reserved_);
    } catch (const std::exception &) {
    }
}

void RecordNumberBox::windowClosing()
{
    if (closed_)
        return;
    closed_ = true;
    release();
    common::ClearActiveControlHighlight();
}

void RecordNumberBox::retype()
{
    if (!box_)
        return;
    const QString number = box_->text();
    box_->setText(QString());
    box_->setText(number);
}

bool RecordNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        int code = 0;
        if (e->key() == Qt::Key_Backspace)
            code = 8;
        else if (!e->text().isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            code = e->text().at(0).unicode();
        if (code == 0 || code == 13 || (code < 32 && code != 8))
            return false; // keys without a character, and Enter, go on as they are
        common::FilterAmountKey(code);
        common::FlagDigitKey(code, typed_);
        return code == 0; // a refused character is dropped
    }
    if (event->type() == QEvent::KeyRelease) {
        auto *e = static_cast<QKeyEvent *>(event);
        if (e->isAutoRepeat() && e->key() != Qt::Key_PageUp && e->key() != Qt::Key_PageDown)
            return false;
        int code = keyCode(e);
        if (code == 113 || code == 27 || code == 13)
            return false; // handled on the key going down
        try {
            common::HandleRecordNumberKeys(code, box_, keyField_, table_, form_);
        } catch (const std::exception &) {
        }
        if (afterKey)
            afterKey();
    }
    return false;
}

void fillList(ui::FlexGrid *grid, QLabel *search, const std::vector<ListColumn> &columns,
              const std::vector<QStringList> &rows)
{
    search->clear();
    const QSignalBlocker quiet(grid);
    const int cols = int(columns.size());
    grid->Clear();
    grid->setRows(2);
    grid->setCols(cols);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    if (!rows.empty()) {
        grid->setRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < cols && c < rows[i].size(); ++c)
                grid->setTextMatrix(int(i) + 1, c, rows[i].at(c));
    }
    for (int c = 0; c < cols; ++c) {
        grid->setColWidth(c, columns[size_t(c)].width);
        grid->setColAlignment(c, columns[size_t(c)].align);
        grid->setColAlignmentFixed(c, columns[size_t(c)].headingAlign);
        grid->setTextMatrix(0, c, QString::fromLatin1(columns[size_t(c)].heading));
    }
    grid->setCurrentCell(1, 0);
}

void placeList(QWidget *frame, ui::FlexGrid *grid, QLabel *search, const ListPlace &place)
{
    placeTw(frame, place.left, place.top, place.width, place.height);
    placeTw(grid, 60, 200, place.width - 120, place.gridHeight);
    placeTw(search, 60, place.labelTop, place.width - 120, 240);
}

ListFrame listFrame(QWidget *form, bool placed, const ListPlace &place)
{
    ListFrame list;
    list.frame = frame(form, QStringLiteral("Frame10"), QString());
    list.grid = new ui::FlexGrid(list.frame);
    list.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    list.search = label(list.frame, QStringLiteral("Label2"), QString());
    list.search->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    if (placed)
        placeList(list.frame, list.grid, list.search, place);
    else
        list.frame->hide();
    return list;
}

EntryButtons entryButtons(QWidget *frame, int top, int width, int gap)
{
    EntryButtons b;
    b.accept = button(frame, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    b.remove = button(frame, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    b.reject = button(frame, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = gap;
    for (QPushButton *p : {b.accept, b.remove, b.reject}) {
        placeTw(p, x, top, width, 375);
        x += width + gap;
    }
    return b;
}

void popUpList(QWidget *frame, ui::FlexGrid *grid, QLabel *search, const ListPlace &place, ListCursor cursor)
{
    placeList(frame, grid, search, place);
    frame->show();
    frame->raise();
    if (cursor != ListCursor::AsFilled) {
        const QSignalBlocker quiet(grid);
        if (cursor == ListCursor::SortedByName) {
            grid->setCol(1);
            if (grid->Rows() > 2) {
                grid->setRow(1);
                grid->setRowSel(grid->Rows() - 1);
                grid->setColSel(1);
                grid->setSort(1);
            }
        }
        grid->setCurrentCell(1, 1);
    }
    paintCurrentCell(grid, kCellOrange);
    grid->setFocus(Qt::OtherFocusReason);
}

bool deleteConfirmed(const QString &menuKey)
{
    return users::checkRight(menuKey, users::Role::Delete) && areYouSure(QStringLiteral("Delete"));
}

void closeConfirmed(const std::function<void()> &closeWindow)
{
    if (areYouSure(QStringLiteral("Reject")) && closeWindow)
        closeWindow();
}

void afterSave(bool isNew, RecordNumberBox *number, QWidget *numberBox, QWidget *nameBox)
{
    if (isNew) {
        number->offerNextNumber();
        nameBox->setFocus(Qt::OtherFocusReason);
    } else {
        numberBox->setFocus(Qt::OtherFocusReason);
    }
}

void finishDelete(const DeleteOutcome &out, RecordNumberBox *number, QWidget *numberBox, const QString &notDeleted,
                  const std::function<void()> &relisted)
{
    if (!deleteWentThrough(out, numberBox, notDeleted))
        return;
    if (out.status == DeleteOutcome::Deleted && relisted)
        relisted();
    number->retype();
    numberBox->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::masters::parts
