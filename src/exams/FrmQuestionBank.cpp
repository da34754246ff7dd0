/*
 * Lets the user enter, list, change and delete numbered questions with a type, a subject, an
 * optional class, and the question and answer texts. The constructor enters its widgets by object
 * name in controls_, and the later methods and the key handling find them there. Leaving the
 * number box leads to showQuestion, which fills the screen and sets mode_ and shownStamp_. Save
 * and delete first run leaveFocused, then pass the stamp to the data functions so that a stored
 * question is treated as it was shown. After either succeeds, the number box moves on or the
 * screen is read again.
 */
#include "exams/FrmQuestionBank.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"
#include "exams/ModQuestionBank.h"
#include "exams/ModResult.h"
#include "masters/ScreenBuilders.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// The question types, for the type box.
constexpr NamedMaster kQuestionType{"Questiontype", "Sno", "Sname",
                                    "Select Sname As B From Questiontype order By Sname", "QUESTION TYPE LIST", "", ""};
const QString kMenuKey = QString::fromLatin1(kQuestionBankMenuKey);

// Starts from the widget's own palette, so the colours other than background and text stay as they
// were.
void blackYellow(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(0, 0, 0));
    p.setColor(QPalette::Text, QColor(255, 255, 0));
    w->setPalette(p);
}

} // namespace

FrmQuestionBank::FrmQuestionBank(QWidget *parent) : QWidget(parent)
{
    // 7560 twips high: the work area of a 1366x768 display under a title bar and the
    // school's name band holds it.
    parts::steelBlueForm(this, QString::fromLatin1(kQuestionBankFormName), QString(), 13260, 7560);
    parts::Header header = parts::buildHeader(this, 13260);
    parts::setHeaderTitle(header, QStringLiteral("Raridi Question Bank"));

    auto *top = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Question "));
    parts::placeTw(top, 60, 840, 13155, 1035);
    auto label = [top](const QString &caption, int left, int y) {
        parts::placeTw(parts::label(top, QStringLiteral("Label14"), caption), left, y + 30, 1300, 285);
    };
    label(QStringLiteral("Serial No."), 180, 240);
    number_ = parts::entryBox(top, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(number_, &common::FilterAmountKey);
    blackYellow(number_);
    parts::placeTw(number_, 1500, 240, 1500, 315);
    // box() and memo() search this table by object name, so a widget missing here comes back from
    // them as null.
    controls_.insert(number_->objectName(), number_);
    label(QStringLiteral("Type"), 6600, 240);
    parts::placeTw(lookup(top, QStringLiteral("Text11"), QStringLiteral("Text7"), QStringLiteral("Command5"),
                          kQuestionType),
                   7700, 240, 4700, 315);
    label(QStringLiteral("Subject"), 180, 600);
    parts::placeTw(lookup(top, QStringLiteral("Text12"), QStringLiteral("Text8"), QStringLiteral("Command1"),
                          masterlist::kSubject),
                   1500, 600, 4600, 315);
    label(QStringLiteral("For Class"), 6600, 600);
    QLineEdit *forClass = lookup(top, QStringLiteral("Text13"), QStringLiteral("Text9"), QStringLiteral("Command6"),
                                 masterlist::kClass);
    parts::placeTw(forClass, 7700, 600, 4700, 315);
    ui::LookupBox::of(forClass)->setOptional(true); // a question may be for no class in particular
    // The "+" buttons beside their boxes.
    for (const auto &[plus, box] : {std::pair{"Command5", "Text11"}, std::pair{"Command1", "Text12"},
                                    std::pair{"Command6", "Text13"}}) {
        // The button is placed from the pixel geometry of its box, so the boxes must have been
        // placed first. QRect::right() is the last pixel inside: a box at 100 with a width of 80
        // gives 179, and adding 1 gives the first free pixel, 180. A gap of 45 twips follows.
        QWidget *b = controls_.value(QString::fromLatin1(box));
        parts::placeTw(controls_.value(QString::fromLatin1(plus)), ui::pixelsToTwipsX(b->geometry().right() + 1, this) + 45,
                       ui::pixelsToTwipsY(b->y(), this), 375, 315);
    }

    // Builds one captioned frame with a text field in it. The field starts at 240 and is h - 330
    // high, which leaves 90 twips below it: for h = 2100 it is 1770 high and ends at 2010.
    auto memoFrame = [this](const char *frameName, const QString &caption, const char *name, int y, int h) {
        auto *f = parts::frame(this, QString::fromLatin1(frameName), caption);
        parts::placeTw(f, 60, y, 13155, h);
        auto *m = new QPlainTextEdit(f);
        m->setObjectName(QString::fromLatin1(name));
        QFont font(QStringLiteral("Courier New"));
        font.setBold(true);
        m->setFont(font);
        blackYellow(m);
        // Tab moves to the next field; by default it would put a tab character into the text.
        m->setTabChangesFocus(true);
        parts::placeTw(m, 120, 240, 12915, h - 330);
        m->installEventFilter(this);
        controls_.insert(m->objectName(), m);
        // The name is compared as a QLatin1String because comparing two char pointers would
        // compare addresses. The result keeps the saved notes for questions and for answers under
        // separate headings.
        masters::attachNarrationNoteKeys(m, objectName(), name == QLatin1String("Text5") ? QStringLiteral("Question")
                                                                                         : QStringLiteral("Answer"),
                                         QStringLiteral("QuestionBank"));
        return m;
    };
    memoFrame("Frame2", QStringLiteral(" Type Here Question "), "Text5", 1920, 2100);
    memoFrame("Frame3", QStringLiteral(" Type Here Answer "), "Text6", 4065, 2505);

    auto *buttons = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(buttons, 60, 6615, 13155, 735);
    buttons_.accept = parts::button(buttons, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    buttons_.remove = parts::button(buttons, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(buttons, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = 2400;
    for (QPushButton *b : {buttons_.accept, buttons_.remove, buttons_.reject}) {
        parts::placeTw(b, x, 240, 1695, 375);
        controls_.insert(b->objectName(), b);
        x += 3300;
    }
    // Accept, Delete and the plus buttons are each tied to the right they need. Reject gets no
    // role, since leaving the window changes no stored question.
    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    for (const char *plus : {"Command5", "Command1", "Command6"})
        users::registerButtonRole(controls_.value(QString::fromLatin1(plus)), users::Role::QuickAdd);

    // The list of questions, over the entry boxes from F2 until Enter or Esc.
    list_ = hiddenListFrame(this, {2880, 840, 10275, 6720, 6175, 6425});
    // eventFilter() handles the keys of this list, which is how the user picks a row or leaves it.
    list_.grid->installEventFilter(this);
    controls_.insert(list_.grid->objectName(), list_.grid);

    reserved_ = parts::hiddenBox(this, QStringLiteral("Text4"));
    typed_ = parts::hiddenCheck(this, QStringLiteral("Check3"));
    numberBox_ = new parts::RecordNumberBox(this, number_, reserved_, typed_, QStringLiteral("Qno"),
                                            QStringLiteral("QuestionBank"));
    numberBox_->heldPrefix = QStringLiteral("Question No ");
    // Both hooks are set before offerNextNumber() runs at the end of the constructor, so the first
    // number offered already finds them in place.
    numberBox_->onShow = [this] { showQuestion(); };
    numberBox_->afterKey = [this] { users::ApplyRightsToFormControls(this); };

    keys_ = new ui::KeyRouter(this);
    QList<QWidget *> fields;
    // This is the order in which the keys move through the screen, with each plus button right
    // after its box. The names are looked up in controls_, so this has to come after the widgets
    // are built.
    for (const char *n : {"Text1", "Text11", "Command5", "Text12", "Command1", "Text13", "Command6", "Text5", "Text6",
                          "Command2", "Command3", "Command4"})
        fields << controls_.value(QString::fromLatin1(n));
    keys_->setFields(fields);
    keys_->setNavigation(number_, ui::KeyRouter::EnterMoves);
    // Enter has to stay with these two fields to start a new line, so it does not move the focus;
    // Esc does that instead.
    for (const char *n : {"Text5", "Text6"})
        keys_->setNavigation(controls_.value(QString::fromLatin1(n)), ui::KeyRouter::NoMove);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, number_);
    // Reject must work even when the number fails its leave check, or the user could not get out
    // of the window with a bad number.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    // The names are the next stops of the lookups, matched by position: Text11 leads to Text12,
    // Text12 to Text13 and Text13 to the question text. This relies on lookups_ having been filled
    // in that order.
    chainLookups(keys_, lookups_, {QStringLiteral("Text12"), QStringLiteral("Text13"), QStringLiteral("Text5")},
                 controls_);
    keys_->onKey(number_, Qt::Key_F2, [this] { listQuestions(); });
    // Esc in the number box skips the lookups and goes straight to the question text, but only if
    // the number passes its check.
    keys_->onKey(number_, Qt::Key_Escape, [this] {
        if (numberBox_->leaveCheck())
            memo("Text5")->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(memo("Text5"), Qt::Key_Escape, [this] { memo("Text6")->setFocus(Qt::OtherFocusReason); });
    // Leaving the answer leads to Accept, or to Reject when the question is blank, since there is
    // then nothing to save.
    keys_->onKey(memo("Text6"), Qt::Key_Escape, [this] {
        QPushButton *next = memo("Text5")->toPlainText().trimmed().isEmpty() ? buttons_.reject : buttons_.accept;
        next->setFocus(Qt::OtherFocusReason);
    });

    connect(buttons_.accept, &QPushButton::clicked, this, &FrmQuestionBank::save);
    connect(buttons_.remove, &QPushButton::clicked, this, &FrmQuestionBank::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, [this] {
        if (parts::areYouSure(QStringLiteral("Reject"))) {
            closing_ = true;
            ui::ScreenRegistry::closeScreen(this);
        }
    });
    for (QPushButton *b : {buttons_.accept, buttons_.remove, buttons_.reject})
        b->installEventFilter(this);
    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, kMenuKey);
    numberBox_->offerNextNumber();
    // When no number could be offered, the screen still has to be put into its empty, new state.
    if (number_->text().isEmpty())
        showQuestion();
}

// Builds a name box with its code box, plus button and list. The LookupBox is not kept in a
// member; LookupBox::of() finds it again from the name box. The table name decides the tool tip,
// with class as the remaining case.
QLineEdit *FrmQuestionBank::lookup(QWidget *frame, const QString &name, const QString &code, const QString &plusName,
                                   const NamedMaster &master)
{
    const LookupPair boxes = lookupBoxes(this, frame, name, code, controls_, LookupLook::YellowOnPurple);
    QLineEdit *b = boxes.name;
    const QLatin1String table(master.table);
    plusBeside(frame, plusName,
               table == QLatin1String("Questiontype") ? QStringLiteral("Click Here To Add New Question Type")
               : table == QLatin1String("Subject")    ? QStringLiteral("Click Here To Add New Subject")
                                                      : QStringLiteral("Click Here To Add New Class"),
               b, controls_, [this, plusName] { plusClicked(plusName); });
    new ui::LookupBox(b, boxes.code, masterLookupConfig(master), nullptr, nullptr);
    // The order of the calls becomes the order in lookups_, which chainLookups depends on.
    lookups_ << b;
    return b;
}

// Gives null for an unknown name and for a widget that is not a line edit, so a caller that uses
// the result directly must pass a name the constructor has entered.
QLineEdit *FrmQuestionBank::box(const char *name) const
{
    return qobject_cast<QLineEdit *>(controls_.value(QString::fromLatin1(name)));
}

QPlainTextEdit *FrmQuestionBank::memo(const char *name) const
{
    return qobject_cast<QPlainTextEdit *>(controls_.value(QString::fromLatin1(name)));
}

// The quick-add right is checked before a window opens. Command1 is finished in its own branch, so
// below it the choice is just between Command5 for the type and Command6 for the class.
void FrmQuestionBank::plusClicked(const QString &plus)
{
    if (!users::checkRight(kMenuKey, users::Role::QuickAdd))
        return;
    if (plus == QLatin1String("Command1")) {
        // The subject window hands nothing back: the box keeps its text.
        ui::QuickAddRequest r;
        r.kind = QStringLiteral("subject");
        r.parent = window();
        ui::runQuickAddWindow(r);
        box("Text12")->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool type = plus == QLatin1String("Command5");
    QLineEdit *b = box(type ? "Text11" : "Text13");
    const auto added = type ? masters::OpenQuickMasterEntry(b, QStringLiteral("Question Type"), QStringLiteral("Sno"),
                                                            QStringLiteral("Sname"), QStringLiteral("Questiontype"))
                            : masters::OpenQuickMasterEntry(b, QStringLiteral("Class"), QStringLiteral("Classcode"),
                                                            QStringLiteral("Class"), QStringLiteral("Class"));
    // After a save the name in the box is looked up again, so that the code box belongs to the new
    // record. If the window was left without saving, the box stays as it was.
    if (added.saved())
        if (auto *lb = ui::LookupBox::of(b))
            lb->resolve();
    b->setFocus(Qt::OtherFocusReason);
}

// Names and codes are cleared together, so no code of the previous question can stay behind a new
// name. A number without a question leaves the fields empty, the mode New and no stamp.
void FrmQuestionBank::showQuestion()
{
    for (const char *n : {"Text11", "Text7", "Text12", "Text8", "Text13", "Text9"})
        box(n)->clear();
    memo("Text5")->clear();
    memo("Text6")->clear();
    std::optional<QuestionRecord> r = common::readOrNone(findQuestion, number_->text());
    ui::setEntryMode(mode_, r ? ui::EntryMode::Stored : ui::EntryMode::New, buttons_.accept);
    shownStamp_ = r ? std::optional<qint64>(r->stamp) : std::nullopt;
    if (r) {
        box("Text7")->setText(r->typeCode);
        box("Text11")->setText(r->typeName);
        box("Text8")->setText(r->subjectCode);
        box("Text12")->setText(r->subjectName);
        box("Text9")->setText(r->classCode);
        box("Text13")->setText(r->className);
        memo("Text5")->setPlainText(r->question);
        memo("Text6")->setPlainText(r->answer);
        // These names were filled in from the record, not picked by the user. Marking them as
        // resolved lets allResolved() in leaveFocused() accept them without another choice.
        for (QLineEdit *b : lookups_)
            ui::LookupBox::of(b)->markResolved();
    }
    users::ApplyRightsToFormControls(this);
}

void FrmQuestionBank::listQuestions()
{
    // The namespace is needed: inside this class the plain name would find the member function
    // itself.
    ListRows rows = common::listOrNone(exams::listQuestions);
    parts::fillList(list_.grid, list_.search,
                    {{"No.", 700}, {"Type", 3000}, {"Subject", 3000}, {"Question", 7000}, {"Answer", 7000}}, rows);
    raiseList(list_.frame, list_.grid);
}

// In the number box its own leave check decides. With the focus elsewhere, the type, subject and
// class lookups must all be settled.
bool FrmQuestionBank::leaveFocused()
{
    QWidget *f = focusWidget();
    if (f == number_)
        return numberBox_->leaveCheck();
    return allResolved(lookups_);
}

void FrmQuestionBank::save()
{
    if (!leaveFocused())
        return;
    db::Connection &cnn = common::Cnn();
    const QString n = number_->text();
    QuestionEntry e;
    e.number = n;
    // The flags go along with the codes so that a blank name can be told from a name whose code is
    // 0.
    e.typeNamed = !box("Text11")->text().trimmed().isEmpty();
    e.subjectNamed = !box("Text12")->text().trimmed().isEmpty();
    e.type = e.typeNamed ? qint64(db::val(box("Text7")->text())) : 0;
    e.subject = e.subjectNamed ? qint64(db::val(box("Text8")->text())) : 0;
    // The visible name decides, not the code behind it: a blank class with 7 left in Text9 is
    // saved as 0, for no class.
    e.classCode = box("Text13")->text().trimmed().isEmpty() ? 0 : qint64(db::val(box("Text9")->text()));
    e.question = memo("Text5")->toPlainText();
    e.answer = memo("Text6")->toPlainText();
    // Taken once before the save, because the later steps change mode_. It also decides that a new
    // question carries no stamp.
    const bool askAccept = mode_ == ui::EntryMode::New;
    // A stored question is saved over only as it was shown.
    e.stamp = askAccept ? std::nullopt : shownStamp_;
    const QString notSaved = QStringLiteral("Question Not Saved: ");
    const auto focus = [this](const QString &box) {
        if (QWidget *w = controls_.value(box))
            w->setFocus(Qt::OtherFocusReason);
    };
    // A new question needs the Entry right, a stored one Modify.
    bool isNew = true, created = false;
    // rightMode reads isNew, which check sets from the stored data, so the right follows what is
    // really there. If another desktop has stored this number while the screen still shows New,
    // the Modify right is asked for. In the same way saved reads created, which the save step
    // sets.
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = mode_,
        .check = [&] {
            // A number another desktop holds is not saved here.
            return checkBeforeSave(
                [&] {
                    auto refusal = checkQuestion(cnn, e, askAccept);
                    // The number is looked up only once the entries have passed; after a refusal
                    // isNew keeps its starting value.
                    if (!refusal)
                        isNew = !findQuestion(cnn, n).has_value();
                    return refusal;
                },
                HeldNumber{QStringLiteral("Qno"), QStringLiteral("QuestionBank"), n, QStringLiteral("Question No ")},
                notSaved, focus);
        },
        .save = [&] {
            // The stamp left by this save goes into shownStamp_, so that a second save from this
            // window is not taken for a change to an outdated question.
            const ExamSaveOutcome out = keepingStamp(saveQuestion(cnn, e, askAccept), shownStamp_);
            created = out.created;
            return outcomeStop(out, notSaved, focus);
        },
        .saved = [&] {
            // Decided by what the save really did, not by the mode before it: a created question
            // moves on to the next number, a changed one is read again and shown.
            if (created) {
                numberBox_->offerNextNumber();
                box("Text11")->setFocus(Qt::OtherFocusReason);
            } else {
                showQuestion();
                number_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = notSaved,
        .rightMode = [&] { return isNew ? ui::EntryMode::New : ui::EntryMode::Stored; },
    });
}

void FrmQuestionBank::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(kMenuKey))
        return;
    // The stamp goes along only while a stored question is shown; otherwise the delete is asked
    // for without one.
    const masters::DeleteOutcome out =
        deleteQuestion(common::Cnn(), number_->text(), stored() ? shownStamp_ : std::nullopt);
    if (!parts::deleteWentThrough(out, number_, QStringLiteral("Question Not Deleted ???")))
        return;
    numberBox_->retype();
    number_->setFocus(Qt::OtherFocusReason);
}

// The number has already been offered when the window appears, so entry starts at the type box
// unless the number or the type already has the focus.
void FrmQuestionBank::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!number_->hasFocus() && !box("Text11")->hasFocus())
        box("Text11")->setFocus(Qt::OtherFocusReason);
}

// The number box is told first, since it holds the number for this desktop while it is shown. No
// question is asked here; the Reject button asks its own before it closes the window.
void FrmQuestionBank::closeEvent(QCloseEvent *event)
{
    numberBox_->windowClosing();
    event->accept();
}

bool FrmQuestionBank::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // The two reasons left out mean that another window or a popup such as the context menu
        // took the focus. The user is then still working in the text, so it is not trimmed under
        // the cursor.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            if (auto *m = qobject_cast<QPlainTextEdit *>(watched))
                common::StripTrailingInvalidChars(m);
    }
    // A key the list has dealt with ends here, so the grid does not act on it a second time.
    if (watched == list_.grid && parts::routeListKey(event, list_.grid, number_, list_.search, list_.frame, false))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::exams
