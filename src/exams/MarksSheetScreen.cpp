// The marks sheet window the exam and the regular test result screens are built on, and
// the sheet list and marks boxes they share (see MarksSheetScreen.h).
#include "exams/MarksSheetScreen.h"

#include "common/ReadOrNone.h"
#include "common/AmountEntry.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/NumberReservation.h"
#include "ui/FocusEntry.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// Qt drops an event when its filter returns true, so the answer of marksKeyPasses is turned round
// here: a key that may pass gives false and goes on to the box. The other kinds of events go
// through untouched.
class MarksKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            if (auto *b = qobject_cast<QLineEdit *>(o))
                return !marksKeyPasses(b, static_cast<QKeyEvent *>(e));
        return false;
    }
};

} // namespace

// Digits, ".", "-", Backspace and Enter pass, with two decimals at most.
bool marksKeyPasses(QLineEdit *b, QKeyEvent *k)
{
    const QString t = k->text();
    // Arrow keys, function keys and a Shift pressed alone carry no text and leave here. Tab,
    // Escape and Enter do carry text, so they are named one by one; otherwise the digit test below
    // would swallow them and the box could not be left by keyboard.
    if (t.isEmpty() || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
        k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        return true;
    // Has to stand before the character test: Ctrl+C arrives with a control character as its text,
    // which is no digit, and copying or pasting by keyboard would stop working.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QChar c = t.at(0);
    if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-')))
        return false;
    // The selection goes along with the cursor because a typed key replaces the selected text.
    // With nothing selected, selectionStart() is -1 and the length is 0.
    return keepsTwoDecimals(b->text(), b->cursorPosition(), b->selectionStart(), int(b->selectedText().size()), t);
}

void installMarksKeyFilter(QLineEdit *box)
{
    // The box is the filter's parent, so the filter is destroyed with it. Each call adds another
    // filter, so one call for a box is enough.
    box->installEventFilter(new MarksKeyFilter(box));
}

void showSheetList(ui::FlexGrid *list, QGroupBox *frame, QLabel *note, const SheetKind &k,
                   const char *examHeading)
{
    // The order of the headings has to match the order of the columns listSheets delivers. Only
    // the exam column's heading varies between the screens.
    masters::parts::fillList(list, note,
             {{"S.No.", 700}, {"S.Date", 1200}, {"Session", 2000}, {examHeading, 2000}, {"Class", 1500},
              {"Section", 1000}, {"Subject", 3000}, {"Full Marks", 1200}, {"Pass Marks", 1200}, {"Examiner", 3000},
              {"Remarks", 4000}},
                             common::listOrNone(listSheets, k));
    showListAt(frame, list, note, {6480, 960, 6675, 6300, 5770, 5970});
}

// Runs in save() before the entry is built, so that a name the user has emptied does not send
// along the code left in its hidden box. For example, a blank Text26 with "4" still in Text11 is
// saved as section code 0. Names that are filled in keep their code.
void zeroBlankSheetCodes(const QHash<QString, QWidget *> &controls)
{
    // A name missing from `controls`, or one that is not a line edit, gives a null pointer, and
    // the loop below uses the result unchecked. A screen calling this must therefore have all ten
    // boxes.
    const auto box = [&controls](const char *name) {
        return qobject_cast<QLineEdit *>(controls.value(QString::fromLatin1(name)));
    };
    for (const auto &[name, code] : {std::pair{"Text23", "Text7"}, std::pair{"Text24", "Text8"},
                                     std::pair{"Text25", "Text9"}, std::pair{"Text27", "Text10"},
                                     std::pair{"Text26", "Text11"}})
        if (box(name)->text().trimmed().isEmpty()) {
            // The blocker holds back textChanged for this one setText, so nothing connected to the
            // code box reacts to the zero.
            const QSignalBlocker quiet(box(code));
            box(code)->setText(QStringLiteral("0"));
        }
}

// Checks the header boxes first and the grid afterwards, and stops at the first refusal, so the
// user gets one message at a time. It changes no value.
bool sheetMarksRead(const QHash<QString, QWidget *> &controls,
                    const std::vector<std::pair<const char *, const char *>> &boxes, ui::FlexGrid *grid, int marksCol)
{
    for (const auto &[name, caption] : boxes)
        if (!common::marksOfBox(qobject_cast<QLineEdit *>(controls.value(QString::fromLatin1(name))),
                                QString::fromLatin1(caption)))
            return false;
    // Row 0 holds the headings. A grid with no lines has Rows() of 1, so the loop does not run and
    // the grid passes; an empty sheet is not refused here.
    for (int r = 1; r < grid->Rows(); ++r) {
        QString why;
        if (!common::readMarks(grid->TextMatrix(r, marksCol), &why, true)) {
            ui::Msg::information(common::boxRefusal(QStringLiteral("Marks of ") + grid->TextMatrix(r, 0).trimmed(), why));
            // The refused cell is made current before the focus goes back to the grid, so the user
            // lands on the marks named in the message, not on the cell that was current before.
            grid->setCurrentCell(r, marksCol);
            ui::sendBackToCorrect(grid);
            return false;
        }
    }
    return true;
}

// The base class is built before spec_, so the opening focus is taken from the parameter and not
// from the member. The controls are not made here: the virtual setupGrid() and entry() cannot
// reach the derived screen until its own constructor runs.
MarksSheetScreen::MarksSheetScreen(const MarksSheetSpec &spec, QWidget *parent)
    : ExamEntryScreen(spec.shownFocus, parent), spec_(spec)
{
}

// The Accept, Delete and Print Preview buttons must exist before this call, because their rights
// are registered here.
void MarksSheetScreen::addListAndNumber()
{
    addListFrame(QStringLiteral("Label2"));

    reserved_ = parts::hiddenBox(this, QStringLiteral("Text22"));
    reserved_->setText(QStringLiteral("0"));
    typed_ = parts::hiddenCheck(this, QStringLiteral("Check3"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    users::registerButtonRole(preview_, users::Role::Print);

    const SheetKind &k = spec_.kind();
    addNumberBox(k.key, k.header, QStringLiteral("Rsult Serial No "), [this] { showSheet(); });
    // numberBox_ is used directly after addNumberBox, so these two steps cannot change places.
    numberBox_->afterKey = [this] { users::ApplyRightsToFormControls(this); };
}

QLineEdit *MarksSheetScreen::addLookup(QWidget *frame, const QString &name, const QString &code, LookupLook look,
                                       ui::LookupBoxConfig cfg, const QString &focusAfter, const QString &plus)
{
    const LookupPair boxes = lookupBoxes(this, frame, name, code, controls_, look);
    ui::LookupBox *lb = attachLookup(boxes, cfg, focusAfter, lookups_);
    // Only the name of the "+" button is kept, as a property on the look-up. wireLookups turns it
    // into the button later, so the button may be created after this call, but before wireLookups.
    lb->setProperty("plus", plus);
    return boxes.name;
}

// A caption sits 30 twips below the top of its box to line up with the text: a box at top 600 has
// its label at 630. The section is recognised by the address of masterlist::kSection, so a copy of
// that master would not be made optional.
void MarksSheetScreen::addHeaderLookups(QWidget *frame, LookupLook look, std::initializer_list<HeaderLookup> lookups)
{
    for (const HeaderLookup &l : lookups) {
        if (l.caption)
            parts::placeTw(parts::label(frame, QString::fromLatin1(l.captionName), QString::fromLatin1(l.caption)),
                           l.captionLeft, l.top + 30, l.captionWidth, 285);
        const NamedMaster &m = *l.master;
        ui::LookupBoxConfig cfg = masterLookupConfig(m);
        cfg.quickAdd = quickAdd(QString::fromLatin1(m.quickAddKind), QString::fromLatin1(m.quickAddTitle),
                                QString::fromLatin1(m.table), QString::fromLatin1(m.codeField),
                                QString::fromLatin1(m.nameField));
        QLineEdit *box = addLookup(frame, QString::fromLatin1(l.box), QString::fromLatin1(l.code), look, cfg,
                                   QString::fromLatin1(l.focusAfter), QString::fromLatin1(l.plus));
        parts::placeTw(box, l.left, l.top, l.width, 315);
        // The section narrows the class: a sheet may be kept for the whole class.
        if (l.master == &masterlist::kSection)
            ui::LookupBox::of(box)->setOptional(true);
    }
}

std::function<QString(QLineEdit *)> MarksSheetScreen::quickAdd(const QString &kind, const QString &title,
                                                               const QString &table, const QString &codeField,
                                                               const QString &nameField)
{
    // The texts are captured by value because the function runs long after this call has returned.
    // The box's text is read first, so a refused right gives the same text back and the box does
    // not change.
    return [this, kind, title, table, codeField, nameField](QLineEdit *bx) -> QString {
        const QString before = bx->text();
        if (!users::checkRight(spec_.menuKey, users::Role::QuickAdd))
            return before;
        ui::QuickAddRequest r;
        r.kind = kind;
        r.title = title;
        r.codeField = codeField;
        r.nameField = nameField;
        r.table = table;
        r.parent = window();
        const QString added = ui::runQuickAddWindow(r);
        // The exam, regular test and subject windows hand back nothing: the box keeps its text.
        return kind == QLatin1String("master") ? added : before;
    };
}

// Call this once all the controls stand: the focus targets and "+" buttons are looked up by name
// here. Every widget in `boxes` must be a line edit that already has its look-up attached, since
// neither is checked. Qt runs the filter installed last first, which is why the attaching has to
// come before the filter added here.
void MarksSheetScreen::wireLookups(const QList<QWidget *> &boxes, const std::function<void(QLineEdit *)> &pick,
                                   QWidget *ownFocusAfter)
{
    for (QWidget *w : boxes) {
        auto *lb = ui::LookupBox::of(w);
        if (w != ownFocusAfter)
            lb->setFocusAfterChoice(control(lb->property("focusAfter").toString()));
        // subjectCheck resolves the name itself before it looks for a duplicate, so the subject
        // box loses nothing by having a different validator.
        if (w == control(QStringLiteral("Text27")))
            keys_->setValidator(w, [this] { return subjectCheck(); });
        else
            keys_->setValidator(w, [lb] { return lb->resolve(); });
        keys_->onKey(w, Qt::Key_Return, [this, lb, w, pick] {
            auto *b = static_cast<QLineEdit *>(w);
            // The blank test comes first, so resolve() is not asked about an empty box, which goes
            // straight to `pick`. This holds for an optional box too.
            if (b->text().trimmed().isEmpty() || !lb->resolve()) {
                pick(b);
                return;
            }
            keys_->focusNext(w);
        });
        passWhenLeftBlank(keys_, w);
        // Before the look-up's own double-click.
        w->installEventFilter(this);
        const QString plus = lb->property("plus").toString();
        // A look-up without a "+" finds no button here and is skipped. The look-up is the
        // connection's context object, so the connection ends when the look-up is destroyed.
        if (auto *b = qobject_cast<QPushButton *>(control(plus))) {
            connect(b, &QPushButton::clicked, lb, [this, lb, w] {
                // A subject that comes in through the "+" has not passed the box's own validator,
                // so the duplicate check is run here as well.
                lb->runQuickAdd();
                if (w == control(QStringLiteral("Text27")))
                    subjectCheck();
            });
            // Passed over by Enter and Tab while its box holds a name.
            auto tabStop = [b](const QString &t) {
                b->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
            };
            // textChanged fires only on later changes, so the rule is also applied once by hand to
            // the text the box holds now.
            connect(static_cast<QLineEdit *>(w), &QLineEdit::textChanged, b, tabStop);
            tabStop(static_cast<QLineEdit *>(w)->text());
        }
    }
}

// The last step of a derived screen's constructor, after its controls and look-ups are made. It
// calls the virtual setupGrid(), which would not reach the derived screen from this class's own
// constructor.
void MarksSheetScreen::finishWindow()
{
    connectButtons({.ok = {},
                    .accept = [this] { save(); },
                    .del = [this] { deleteClicked(); },
                    .preview = [this] { previewClicked(); }});

    grid_->installEventFilter(this);
    // Entering a cell paints it and leaving it clears the paint, so one cell at a time is marked.
    // Row 0 is left out, which keeps the colours of the headings.
    connect(grid_, &ui::FlexGrid::EnterCell, this, [this] {
        if (grid_->Row() >= 1)
            parts::paintCurrentCell(grid_, parts::kCellOrange);
    });
    connect(grid_, &ui::FlexGrid::LeaveCell, this, [this] {
        if (grid_->Row() >= 1)
            parts::clearCurrentCell(grid_);
    });
    // The list takes the focus by mouse click but not by Tab, so tabbing through the sheet does
    // not stop in it.
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);
    parts::paintCurrentCellOnEnter(list_.grid);
    common::attachFocusHighlight(this);

    // A new sheet: today's date, the next free number.
    box(QStringLiteral("MaskEdBox1"))->setText(Date::today().toString());
    setupGrid();
    users::ApplyFormRights(this, spec_.menuKey);
    numberBox_->offerNextNumber();
}

// Takes the boxes as they stand and checks nothing. save() therefore runs sheetMarksRead first, so
// that unreadable marks do not reach Marks::fromText, and zeroBlankSheetCodes next. The codes come
// from the hidden boxes and are trimmed; the names are passed on exactly as typed.
ResultSheetEntry MarksSheetScreen::headerEntry() const
{
    auto code = [this](const char *name) { return qint64(db::val(box(QString::fromLatin1(name))->text().trimmed())); };
    auto text = [this](const char *name) { return box(QString::fromLatin1(name))->text(); };
    ResultSheetEntry e;
    e.number = number_->text();
    e.sheetDate = common::maskedText(box(QStringLiteral("MaskEdBox1")));
    e.examName = text("Text23");
    e.examNo = code("Text7");
    e.sessionName = text("Text24");
    e.sessionNo = code("Text8");
    e.className = text("Text25");
    e.classCode = code("Text9");
    e.subjectName = text("Text27");
    e.subcode = code("Text10");
    e.sectionName = text("Text26");
    e.sectionCode = code("Text11");
    e.fullMarks = Marks::fromText(text("Text14"));
    e.passMarks = Marks::fromText(text("Text12"));
    e.remarks = text("Text2");
    return e;
}

void MarksSheetScreen::setItems()
{
    // The heading row is not counted: 31 grid rows show as 30 items.
    items_->setText(QString::number(grid_->Rows() - 1));
}

// The date box is not emptied, so a number with no stored sheet keeps the date already showing.
// The grid is not emptied here either; `appendLine` only adds to it. Text20 and Text28 are cleared
// even without `withExaminer`, so both boxes must exist on every screen.
bool MarksSheetScreen::loadSheet(const std::function<void(const ResultGridRow &)> &appendLine, bool withExaminer)
{
    items_->setText(QStringLiteral("0"));
    for (const char *n : {"Text2", "Text7", "Text8", "Text9", "Text10", "Text11", "Text20", "Text14", "Text12",
                          "Text23", "Text24", "Text25", "Text27", "Text26", "Text28"})
        box(QString::fromLatin1(n))->clear();
    bool found = false;
    // Both stamps are dropped before the read, so a number without a stored sheet does not keep
    // the stamps of the sheet shown before it.
    shownStamp_.reset();
    sheetStamp_ = 0;
    common::readOrNone([&](db::Connection &cnn) {
        const SheetKind &k = spec_.kind();
        const ShownSheet shown = exams::showSheet(cnn, k, number_->text());
        for (const ResultGridRow &r : shown.lines)
            appendLine(r);
        // The header alone decides whether the sheet counts as stored; the lines above are
        // appended without asking for it.
        if (const auto &r = shown.header) {
            found = true;
            shownStamp_ = shown.linesStamp;
            sheetStamp_ = r->stamp;
            if (!r->remarks.trimmed().isEmpty())
                box(QStringLiteral("Text2"))->setText(r->remarks);
            if (!r->sheetDate.isEmpty())
                box(QStringLiteral("MaskEdBox1"))->setText(r->sheetDate);
            const struct {
                const char *code, *name;
                qint64 value;
                QString text;
            } pairs[] = {{"Text7", "Text23", r->examNo, r->examName},
                         {"Text8", "Text24", r->sessionNo, r->sessionName},
                         {"Text9", "Text25", r->classCode, r->className},
                         {"Text10", "Text27", r->subcode, r->subjectName},
                         {"Text11", "Text26", r->sectionCode, r->sectionName},
                         {"Text20", "Text28", r->examiner, r->examinerName}};
            // Code and name are filled in together from the stored row and the look-up is then
            // marked as resolved, because the pair already belongs together and needs no new
            // search.
            for (const auto &p : pairs) {
                if (!withExaminer && QLatin1String(p.code) == QLatin1String("Text20"))
                    continue;
                box(QString::fromLatin1(p.code))->setText(QString::number(p.value));
                box(QString::fromLatin1(p.name))->setText(p.text);
                ui::LookupBox::of(box(QString::fromLatin1(p.name)))->markResolved();
            }
            box(QStringLiteral("Text14"))->setText(r->fullMarks);
            box(QStringLiteral("Text12"))->setText(r->passMarks);
        }
    });
    setItems();
    return found;
}

// The mode set here steers the later actions: save() reads it to choose between a new number and a
// stored sheet with its stamps, deleteClicked() to decide whether a stamp is passed, and
// previewClicked() refuses unless it is Stored.
void MarksSheetScreen::showMode(bool stored)
{
    ui::setEntryMode(mode_, stored ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    users::ApplyRightsToFormControls(this);
}

bool MarksSheetScreen::subjectCheck()
{
    QLineEdit *subject = box(QStringLiteral("Text27"));
    if (!ui::LookupBox::of(subject)->resolve())
        return false;
    // An optional or empty subject names no combination yet, so there is nothing to compare and
    // the box may be left.
    if (subject->text().trimmed().isEmpty())
        return true;
    bool duplicate = false;
    try {
        duplicate = findDuplicateSheet(common::Cnn(), spec_.kind(), entry());
    } catch (const db::Error &) {
        // The save reads again and refuses when it cannot.
    }
    if (duplicate) {
        ui::Msg::information(spec_.kind().duplicate);
        subject->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void MarksSheetScreen::listSheets()
{
    showSheetList(list_.grid, list_.frame, list_.search, spec_.kind(), spec_.examHeading);
}

// The order matters. The focused box or cell is finished first, so its last edit counts; then the
// marks are checked, blank names get code 0, and only then is the entry built. An entry built
// earlier would miss these changes.
void MarksSheetScreen::save()
{
    if (!leaveFocused())
        return;
    if (!sheetMarksRead(controls_, spec_.marksBoxes, grid_, spec_.marksColumn))
        return;
    zeroBlankSheetCodes(controls_);
    const SheetKind &k = spec_.kind();
    // Taken once before the save starts, so the check, the write and the steps after it all follow
    // the same case.
    const bool isNew = mode_ == ui::EntryMode::New;
    ResultSheetEntry e = entry();
    if (!isNew)
        e.stamp = sheetStamp_;
    const QString notSaved = spec_.noun + QStringLiteral(" Not Saved: ");
    const auto focus = [this](const QString &name) { focusControl(name); };
    db::Connection &cnn = common::Cnn();
    parts::runEntrySave({
        .menuKey = spec_.menuKey,
        .mode = mode_,
        .check = [&] {
            std::optional<HeldNumber> held;
            // Only a new sheet relies on a number held for this screen. A stored sheet already
            // owns its number, so `held` stays empty for it.
            if (isNew)
                held = HeldNumber{k.key, k.header, e.number, QStringLiteral("Rsult Serial No ")};
            return checkBeforeSave([&] { return checkSheet(cnn, k, e, isNew, shownStamp_); }, held, notSaved, focus);
        },
        .save =
            [&] {
                const ExamSaveOutcome out = saveSheet(cnn, k, e, isNew, shownStamp_);
                // The screen goes on over the sheet it saved: its stamp is kept now.
                if (out.status == ExamSaveOutcome::Saved)
                    sheetStamp_ = out.stamp;
                return outcomeStop(out, notSaved, focus);
            },
        .saved = [&] {
            // After a new sheet the window moves on to the next free number. After a stored one
            // the same sheet stays open, so the stamp of its lines is read again; with the old
            // stamp, the next save would compare against the lines as they were before this one.
            if (isNew) {
                numberBox_->offerNextNumber();
                focusControl(spec_.nextFocus);
                return;
            }
            try {
                shownStamp_ = sheetLinesStamp(cnn, k, number_->text());
            } catch (const db::Error &) {
                shownStamp_.reset();
            }
            setItems();
            number_->setFocus(Qt::OtherFocusReason);
        },
        .notSaved = notSaved,
    });
}

void MarksSheetScreen::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(spec_.menuKey))
        return;
    // A new sheet has no stored stamp, so none is passed. For a stored sheet the stamp tells
    // deleteSheet which state of the header the user was looking at.
    const masters::DeleteOutcome out =
        deleteSheet(common::Cnn(), spec_.kind(), number_->text(),
                    mode_ == ui::EntryMode::New ? std::nullopt : std::optional<qint64>(sheetStamp_));
    if (out.status == masters::DeleteOutcome::Failed) {
        ui::Msg::error(spec_.noun + QStringLiteral(" Not Deleted: ") + out.message + QStringLiteral(" ???"));
        return;
    }
    if (out.status == masters::DeleteOutcome::InUse) {
        ui::Msg::information(out.message);
        number_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached for any outcome other than Failed and InUse; both of those return earlier and leave
    // the sheet on the screen.
    numberBox_->retype();
    number_->setFocus(Qt::OtherFocusReason);
}

void MarksSheetScreen::previewClicked()
{
    if (!leaveFocused())
        return;
    if (!users::checkRight(spec_.menuKey, users::Role::Print))
        return;
    if (mode_ != ui::EntryMode::Stored) {
        ui::Msg::information(QStringLiteral("Please Save The Sheet First ???"));
        return;
    }
    // Only the number is handed over, so changes in the boxes that have not been saved are not
    // passed to the print. The pointer defaults to null and is not tested, so every spec has to
    // set `preview`.
    spec_.preview(number_->text().trimmed());
}

} // namespace raridi::exams
