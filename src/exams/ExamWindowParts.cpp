/*
 * Supplies the pieces exam windows share: the Report menu, boxes, look-ups with their keys, the
 * list frame and the stops that end a save. checkBeforeSave guards a save beforehand and
 * outcomeStop reads its result afterwards; both answer nothing when the save may go on. Look-up
 * boxes are created first and chained to the key router later, which finds the object behind a box
 * through ui::LookupBox::of. Many of the widgets made here are entered by name in a map the caller
 * owns.
 */
#include "exams/ExamWindowParts.h"

#include "common/NumberReservation.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace raridi::exams {

namespace parts = masters::parts;

QMenuBar *buildReportMenuBar(QWidget *window, QMenu **report)
{
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    window->setPalette(pal);
    // Without this a window embedded as a child would not paint the palette's background.
    window->setAutoFillBackground(true);

    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    // Keeps the bar inside the window on platforms with a global menu bar; ExamReportWindow
    // measures and places it as an ordinary child.
    bar->setNativeMenuBar(false);
    QMenu *menu = bar->addMenu(QStringLiteral("&Report"));
    menu->setObjectName(QStringLiteral("Mnufile"));
    *report = menu;
    return bar;
}

QAction *addReportAction(QWidget *window, QMenu *report, QHash<QString, QAction *> &actions, const char *name,
                         const char *caption, const QKeySequence &keys, std::function<void()> act)
{
    QAction *a = report->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    // The shortcut is limited to focus within the window, so the action is added to the window as
    // well; held by the menu alone, it would depend on focus in the menu's own widgets.
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(a);
    }
    if (act)
        QObject::connect(a, &QAction::triggered, window, act);
    actions.insert(a->objectName(), a);
    return a;
}

void setHeaderBanners(const parts::Header &header, const char *first, const char *second, bool widen)
{
    const struct {
        const char *old, *name, *text;
    } banners[] = {{"Text9", "Text3", first}, {"Text10", "Text4", second}};
    // A banner box that is not found is passed over. Widening never shrinks a box: a text 100
    // pixels wide needs 112, so a box of 90 grows to 112 and one of 150 stays.
    for (const auto &b : banners)
        if (auto *w = header.band->findChild<QLineEdit *>(QString::fromLatin1(b.old))) {
            w->setObjectName(QString::fromLatin1(b.name));
            w->setText(QString::fromLatin1(b.text));
            if (widen)
                w->resize(std::max(w->width(), w->fontMetrics().horizontalAdvance(w->text()) + 12), w->height());
        }
}

// Answers the admission number and name of the first match. A database error ends the search and
// gives the same empty answer as no match.
std::optional<ui::LookupMatch> findStudentByNumberOrName(const QString &text)
{
    // "125", "125." and "125.00" count as whole numbers; "125.5" and "12A" are searched only as a
    // name or registration number.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d+(\\.0*)?$"));
    try {
        db::Connection &cnn = common::Cnn();
        if (wholeNumber.match(text.trimmed()).hasMatch()) {
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Studentname FROM Admission WHERE Admissionno = ?"),
                                {qint64(db::val(text))});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        }
        // A number that matched no admission comes here too, so a registration number made of
        // digits is still found. Names are tried before registration numbers, ignoring case and
        // outer blanks; among equals the first by Admissionno wins.
        for (const char *field : {"Studentname", "Registrationno"}) {
            auto rs = cnn.query(QStringLiteral("SELECT Admissionno, Studentname FROM Admission "
                                               "WHERE upper(trim(%1)) = upper(?) ORDER BY Admissionno")
                                    .arg(QString::fromLatin1(field)),
                                {text.trimmed()});
            if (rs.next())
                return ui::LookupMatch{rs.text(0), rs.text(1)};
        }
    } catch (const db::Error &) {
    }
    return std::nullopt;
}

parts::SaveStop refusalStop(const ExamRefusal &r, std::function<void(const QString &)> focus)
{
    // The box name and the focus function are copied into the action, since it may run after the
    // refusal itself is gone.
    return {r.message, r.information ? parts::SaveStop::Icon::Information : parts::SaveStop::Icon::Warning,
            [focus = std::move(focus), box = r.focus] {
                if (focus)
                    focus(box);
            }};
}

parts::SaveStop failureStop(const QString &notSaved, const QString &words)
{
    return {notSaved + words + QStringLiteral(" ???"), parts::SaveStop::Icon::Error, {}};
}

// The number is reserved only once the caller's check has passed, so a refused form reserves
// nothing here. A number that cannot be reserved becomes a refusal pointing at Text1, and a
// database error in either step becomes a failure stop.
std::optional<parts::SaveStop> checkBeforeSave(const std::function<std::optional<ExamRefusal>()> &check,
                                               const std::optional<HeldNumber> &held, const QString &notSaved,
                                               const std::function<void(const QString &)> &focus)
{
    std::optional<ExamRefusal> refusal;
    try {
        refusal = check();
        QString holder;
        if (!refusal && held && !common::ReserveEnteredNumber(held->keyField, held->table, held->number, &holder))
            refusal = ExamRefusal{common::reservationRefusal(held->prefix, held->number.trimmed(), holder),
                                  QStringLiteral("Text1"), true};
    } catch (const db::Error &err) {
        return failureStop(notSaved, err.message());
    }
    if (refusal)
        return refusalStop(*refusal, focus);
    return std::nullopt;
}

std::optional<parts::SaveStop> outcomeStop(const ExamSaveOutcome &out, const QString &notSaved,
                                           const std::function<void(const QString &)> &focus)
{
    if (out.status == ExamSaveOutcome::Refused)
        return refusalStop(out.refusal, focus);
    if (out.status == ExamSaveOutcome::Failed)
        return failureStop(notSaved, out.error);
    return std::nullopt;
}

QLineEdit *maskedDateBox(QWidget *frame, const QString &name, QHash<QString, QWidget *> &controls)
{
    QLineEdit *b = parts::entryBox(frame, name);
    // The slashes belong to the mask, so an untouched box reads "//" and not an empty text.
    b->setInputMask(QStringLiteral("99/99/9999; "));
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    b->setFont(f);
    controls.insert(name, b);
    return b;
}

LookupPair lookupBoxes(QWidget *owner, QWidget *frame, const QString &name, const QString &code,
                       QHash<QString, QWidget *> &controls, LookupLook look)
{
    QLineEdit *b = parts::entryBox(frame, name);
    QPalette p = b->palette();
    if (look == LookupLook::YellowOnPurple) {
        p.setColor(QPalette::Base, QColor(64, 0, 64));
        p.setColor(QPalette::Text, QColor(255, 255, 0));
    } else {
        p.setColor(QPalette::Text, QColor(64, 0, 64));
    }
    b->setPalette(p);
    b->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    QLineEdit *c = parts::hiddenBox(owner, code);
    controls.insert(name, b);
    controls.insert(code, c);
    return {b, c};
}

QPushButton *plusBeside(QWidget *frame, const QString &name, const QString &tip, QLineEdit *box,
                        QHash<QString, QWidget *> &controls, std::function<void()> clicked)
{
    auto *plus = parts::button(frame, name, QStringLiteral("+"));
    if (!tip.isEmpty())
        plus->setToolTip(tip);
    // The button can take the focus only while the box is blank; once something is typed, Tab
    // passes it by, though a click still works. The policy is first set when the text changes.
    QObject::connect(box, &QLineEdit::textChanged, plus, [plus](const QString &t) {
        plus->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    });
    QObject::connect(plus, &QPushButton::clicked, plus, std::move(clicked));
    controls.insert(name, plus);
    return plus;
}

// Pairs lookups[i] with the name after[i], so `after` needs at least as many entries as `lookups`,
// and each box must already have its look-up attached.
void chainLookups(ui::KeyRouter *keys, const QList<QLineEdit *> &lookups, const QStringList &after,
                  const QHash<QString, QWidget *> &controls)
{
    for (int i = 0; i < lookups.size(); ++i) {
        QLineEdit *b = lookups[i];
        auto *lb = ui::LookupBox::of(b);
        lb->setFocusAfterChoice(controls.value(after[i]));
        keys->setValidator(b, [lb] { return lb->resolve(); });
        // Return on a blank or unknown entry opens the list and stays; only a resolved entry moves
        // on.
        keys->onKey(b, Qt::Key_Return, [keys, lb, b] {
            if (b->text().trimmed().isEmpty() || !lb->resolve()) {
                lb->openList();
                return;
            }
            keys->focusNext(b);
        });
        passWhenLeftBlank(keys, b);
    }
}

// Reads focusAfterChoice, so chainLookups calls it after naming the next box. A widget that is no
// line edit, or has no look-up, is left alone.
void passWhenLeftBlank(ui::KeyRouter *keys, QWidget *box)
{
    if (auto *lb = qobject_cast<QLineEdit *>(box) ? ui::LookupBox::of(box) : nullptr)
        keys->setOptionalBox(box, lb->isOptional(), lb->config().focusAfterChoice);
}

ui::LookupBox *attachLookup(const LookupPair &boxes, const ui::LookupBoxConfig &cfg, const QString &focusAfter,
                            QList<QWidget *> &lookups)
{
    auto *lb = new ui::LookupBox(boxes.name, boxes.code, cfg, nullptr, nullptr);
    // The next box is stored by name, not looked up, so it may be created later.
    lb->setProperty("focusAfter", focusAfter);
    lookups << boxes.name;
    return lb;
}

void showListAt(QWidget *frame, ui::FlexGrid *list, QLabel *note, const ListPlace &place, int column)
{
    masters::parts::placeTw(frame, place.left, place.top, place.width, place.height);
    // A margin of 60 twips is left on both sides: a frame 3000 wide holds a list and a note of
    // 2880.
    masters::parts::placeTw(list, 60, 150, place.width - 120, place.gridHeight);
    masters::parts::placeTw(note, 60, place.noteTop, place.width - 120, 270);
    raiseList(frame, list, column);
}

// True means the key was used up here. Return in the grid calls takeBack, Esc leaves for escapeTo,
// and Ctrl+A switches between the grid and the line box.
bool routeLineGridKey(QObject *watched, QEvent *event, const LineGridKeys &keys)
{
    if (!keys.grid || event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const bool ctrlA = k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier);
    const auto focus = [](QWidget *w) {
        if (w)
            w->setFocus(Qt::OtherFocusReason);
    };
    if (watched == keys.grid) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            keys.takeBack();
            return true;
        }
        if (ctrlA) {
            focus(keys.lineBox);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            focus(keys.escapeTo);
            return true;
        }
    } else if (watched == keys.lineBox && ctrlA) {
        // Row 1 must exist before it is made current. With no such row Ctrl+A is still used up, so
        // it does not select the text of the line box.
        if (keys.grid->Rows() > 1) {
            keys.grid->setCurrentCell(1, 0);
            keys.grid->setFocus(Qt::OtherFocusReason);
            masters::parts::paintCurrentCell(keys.grid, masters::parts::kCellOrange);
        }
        return true;
    }
    return false;
}

masters::parts::ListFrame hiddenListFrame(QWidget *form, const masters::parts::ListPlace &place)
{
    masters::parts::ListFrame list;
    list.frame = masters::parts::frame(form, QStringLiteral("Frame10"), QString());
    list.grid = new ui::FlexGrid(list.frame);
    list.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    // Tab does not stop at the list; raiseList gives it the focus in code.
    list.grid->setFocusPolicy(Qt::ClickFocus);
    list.search = masters::parts::label(list.frame, QStringLiteral("Label2"), QString());
    masters::parts::placeList(list.frame, list.grid, list.search, place);
    list.frame->hide();
    masters::parts::paintCurrentCellOnEnter(list.grid);
    return list;
}

void paintActionButton(QPushButton *button, bool focused)
{
    QPalette p = button->palette();
    // These colours hold red in the lowest byte and blue in the highest.
    p.setColor(QPalette::Button, ui::vbColor(focused ? 0x0040C0 : 0x00C000)); // RGB 192, 64, 0 / 0, 192, 0
    button->setPalette(p);
    button->setAutoFillBackground(true);
}

// Stops at the first box that does not resolve and puts the focus there, leaving later boxes
// untried. Each box must have a look-up attached.
bool allResolved(const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *b : boxes)
        if (!ui::LookupBox::of(b)->resolve()) {
            b->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

// The frame is shown before the list takes the focus, because a hidden widget cannot receive it at
// once, and raised so that sibling widgets do not cover it. Row 1 is made current, so the list
// should be filled beforehand.
void raiseList(QWidget *frame, ui::FlexGrid *list, int column)
{
    frame->show();
    frame->raise();
    list->setCurrentCell(1, column);
    masters::parts::paintCurrentCell(list, masters::parts::kCellOrange);
    list->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::exams
