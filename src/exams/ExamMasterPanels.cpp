// The exam master form's builder, split by panel: the rows of boxes of the fields frame
// (a line, a time, a memo, a look-up with its "+"), each master's own fields, the window
// with its buttons, list, number box and keys, and the subject master's marks scheme.
#include "exams/ExamMasterWindows.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"
#include "masters/FindGridRowByPrefix.h"
#include "masters/NarrationNoteKeys.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

namespace raridi::exams {

namespace parts = masters::parts;

// ---- the rows of the fields frame --------------------------------------------------

void ExamMasterForm::placeRow(QWidget *label, QWidget *box, int heightTw, QWidget *plus)
{
    // row_ is the running offset of the next row, so the order of the add calls is the order on
    // screen. The first row starts at 360, and a box 315 high moves the next one down by 420.
    const int top = 360 + row_;
    const int frameW = main_ ? 5775 : 5235;
    // The 420 kept back for a plus button is its 45 gap and its 375 width, so with or without one
    // the row ends 180 short of the frame's right edge.
    const int boxW = frameW - kBoxLeft - 180 - (plus ? 420 : 0);
    if (label)
        parts::placeTw(label, 120, top, 1150, 315);
    parts::placeTw(box, kBoxLeft, top, boxW, heightTw);
    if (plus)
        parts::placeTw(plus, kBoxLeft + boxW + 45, top, 375, 315);
    row_ += heightTw + 105;
}

QLineEdit *ExamMasterForm::addLine(const QString &name, const QString &caption, int maxLength, bool upper,
                                   bool number)
{
    // Besides making the row, this enters the box in controls_, for finding it by name, and in
    // order_, from which build() later draws the key order.
    QLabel *l = parts::label(frame1_, QStringLiteral("Label14"), caption);
    QLineEdit *box = parts::entryBox(frame1_, name, maxLength);
    if (upper)
        parts::upperCaseTyping(box);
    if (number) {
        box->setAlignment(Qt::AlignRight);
        common::installKeyFilter(box, &common::FilterAmountKey);
    }
    placeRow(l, box);
    controls_.insert(name, box);
    order_ << box;
    return box;
}

QLineEdit *ExamMasterForm::addTime(const QString &name, const QString &caption)
{
    QLabel *l = parts::label(frame1_, QStringLiteral("Label14"), caption);
    QLineEdit *box = parts::entryBox(frame1_, name);
    // The mask takes four digits and two letters, turned into capitals: typing 1015am shows 10:15
    // AM. It checks the kind of character, not the clock. text() keeps the separators even when
    // nothing is typed, so an untouched box does not read as an empty string.
    box->setInputMask(QStringLiteral("99:99 >AA; "));
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    box->setFont(f);
    placeRow(l, box);
    // placeRow has just stretched the box over the whole column; a time needs far less, so its
    // width is fixed afterwards.
    box->setFixedWidth(ui::twipsToPixelsX(1500));
    controls_.insert(name, box);
    order_ << box;
    return box;
}

QPlainTextEdit *ExamMasterForm::addMemo(const QString &name, const QString &caption, int heightTw)
{
    // Without a caption there is no label, but the box still stands in the same column as the
    // others.
    QLabel *l = caption.isEmpty() ? nullptr : parts::label(frame1_, QStringLiteral("Label14"), caption);
    auto *box = new QPlainTextEdit(frame1_);
    box->setObjectName(name);
    // Otherwise Tab would put a tab character into the text instead of leaving the box.
    box->setTabChangesFocus(true);
    box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 255, 0); font: bold; }"));
    placeRow(l, box, heightTw);
    controls_.insert(name, box);
    order_ << box;
    // Trailing blanks, commas and line breaks go when the box is left.
    box->installEventFilter(this);
    return box;
}

QLineEdit *ExamMasterForm::addLookup(const LookupSpec &spec, const QString &caption, const QString &plusName,
                                     QWidget *in)
{
    // When a frame is passed in, the look-up is made inside it but not placed: row_ stays as it is
    // and the caller positions the label, the box and the button.
    QWidget *parentFrame = in ? in : frame1_;
    QLabel *l = parts::label(parentFrame, QStringLiteral("Label14"), caption);
    // The other labels share one object name; this one carries its box's name so that
    // buildMarksScheme can find it as Label14_Text20 and place it.
    l->setObjectName(QStringLiteral("Label14_") + spec.box);
    QLineEdit *box = parts::entryBox(parentFrame, spec.box);
    QPalette text = box->palette();
    text.setColor(QPalette::Text, QColor(64, 0, 64));
    box->setPalette(text);
    box->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    QPushButton *plus = nullptr;
    if (!plusName.isEmpty()) {
        plus = parts::button(parentFrame, plusName, QStringLiteral("+"));
        controls_.insert(plusName, plus);
    }
    if (!in)
        placeRow(l, box, 315, plus);
    // The hidden code box belongs to the form, not the frame, and is left out of order_, so the
    // keys do not stop at it. It is still reachable by name through controls_.
    QLineEdit *code = parts::hiddenBox(this, spec.code);
    controls_.insert(spec.box, box);
    controls_.insert(spec.code, code);
    order_ << box;
    if (plus) {
        order_ << plus;
        // The "+" button is passed over while its box holds a name.
        connect(box, &QLineEdit::textChanged, plus, [plus](const QString &t) {
            plus->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
        });
        connect(plus, &QPushButton::clicked, this, [this, plusName] { plusClicked(plusName); });
    }
    ui::LookupBoxConfig cfg;
    // The callers pass the spec as a temporary that is gone when the look-up is used, so the
    // strings are copied out and captured by value.
    const QString table = QString::fromLatin1(spec.master.table);
    const QString codeField = QString::fromLatin1(spec.master.codeField);
    const QString nameField = QString::fromLatin1(spec.master.nameField);
    cfg.find = [table, codeField, nameField](const QString &text) {
        return findCodeOrNameRow(table, codeField, nameField, text);
    };
    const QString query = QString::fromLatin1(spec.master.query);
    const QString title = QString::fromLatin1(spec.master.title);
    cfg.openList = [query, title](QLineEdit *b, QWidget *next) { picklists::ShowPickList(b, query, title, next); };
    auto *lookup = new ui::LookupBox(box, code, cfg, nullptr, nullptr);
    // Only the name of the next control is stored, because that control often does not exist yet:
    // the exam's Group names Text7, which the following call makes, and other look-ups name
    // Command2, made after all the fields. build() turns the names into widgets once everything is
    // there.
    lookup->setProperty("focusAfter", spec.focusAfter);
    lookup->setOptional(spec.optional);
    return box;
}

// ---- each master's own fields ------------------------------------------------------

// The fields of the exam: short name, weightage, group and sub-group.
void ExamMasterForm::addExamFields()
{
    addLine(QStringLiteral("Text11"), QStringLiteral("Short Name"), 30, true, false);
    addLine(QStringLiteral("Text13"), QStringLiteral("WTG %"), 30, false, true);
    addLookup({QStringLiteral("Text12"), QStringLiteral("Text5"), masterlist::kExamGroup, QStringLiteral("Text7")},
              QStringLiteral("Group"), QStringLiteral("Command5"));
    addLookup({QStringLiteral("Text7"), QStringLiteral("Text8"), masterlist::kExamSubGroup, QStringLiteral("Command2"),
               true},
              QStringLiteral("Sub-Group"), QStringLiteral("Command1"));
}

// The fields of the result grade: its band, point, remarks, subject group and section, indicators.
void ExamMasterForm::addGradeFields()
{
    addLine(QStringLiteral("Text5"), QStringLiteral("Min%"), 30, false, true);
    addLine(QStringLiteral("Text6"), QStringLiteral("Max%"), 30, false, true);
    addLine(QStringLiteral("Text12"), QStringLiteral("Point"), 30, false, true);
    QLineEdit *remarks = addLine(QStringLiteral("Text3"), QStringLiteral("Remarks"), 255, true, false);
    // The note keys are given the form's object name, which build() must therefore set before it
    // adds the fields.
    masters::attachNarrationNoteKeys(remarks, objectName(), QStringLiteral("Remarks"), QStringLiteral("Grade"));
    // After a group is chosen the focus stays in the group box.
    addLookup({QStringLiteral("Text25"), QStringLiteral("Text11"), masterlist::kSubjectGroup, QString(), true},
              QStringLiteral("Group"), QString());
    addLookup({QStringLiteral("Text7"), QStringLiteral("Text8"), masterlist::kSubjectSection, QStringLiteral("Text3"),
               true},
              QStringLiteral("Section"), QString());
    QPlainTextEdit *ind = addMemo(QStringLiteral("Text13"), QStringLiteral("Indicators"), 1035);
    // The box takes at most 255 characters.
    connect(ind, &QPlainTextEdit::textChanged, ind, [ind] {
        // QPlainTextEdit has no length limit of its own, so the text is cut after the change: a
        // paste that brings it to 260 characters keeps the first 255. Signals are blocked so that
        // the cut does not run this handler again, and the cursor is put back at the end because
        // setPlainText moves it to the start.
        const QString t = ind->toPlainText();
        if (t.size() > 255) {
            const QSignalBlocker quiet(ind);
            ind->setPlainText(t.left(255));
            ind->moveCursor(QTextCursor::End);
        }
    });
    masters::attachNarrationNoteKeys(ind, objectName(), QStringLiteral("Dindicators"), QStringLiteral("Grade"));
}

// The fields of the descriptive indicator (`second`: the second window, its sub-section
// box coming after the buttons in `trailing`).
void ExamMasterForm::addIndicatorFields(bool second, QList<QWidget *> &trailing)
{
    addLookup({QStringLiteral("Text12"), QStringLiteral("Text5"), masterlist::kSubject, QStringLiteral("Text7"), true},
              QStringLiteral("For Subject"), QStringLiteral("Command5"));
    if (second) {
        // The position before the look-up is added marks where its entries begin. Here order_
        // holds the number, the name, Text12 and Command5, so the mark is 4, and everything from
        // there on is moved to trailing. On screen the row keeps its place among the fields; only
        // the key order changes.
        const int at = int(order_.size());
        addLookup(
            {QStringLiteral("Text9"), QStringLiteral("Text10"), masterlist::kSubjectSection, QStringLiteral("Text7"),
             true},
            QStringLiteral("Sub Section"), QStringLiteral("Command1"));
        // The sub-section box and its button come after the buttons.
        while (order_.size() > at)
            trailing << order_.takeLast();
        // takeLast delivers the entries back to front, Command1 before Text9; reversing restores
        // the box before its button.
        std::reverse(trailing.begin(), trailing.end());
    }
    QLineEdit *point = addLine(QStringLiteral("Text7"), QStringLiteral("Grade-Point"), second ? 10 : 30, false, true);
    if (second)
        point->installEventFilter(this); // formatted "0.00" when left
    // The offset is noted before the two rows that the second window hides, so that it can be set
    // back. Without that the description alone would leave a gap of 1380 twips, and the frame and
    // the buttons under it would move down too.
    const int rowsBefore = row_;
    QLineEdit *gradeBox = addLine(QStringLiteral("Text8"), QStringLiteral("Grade"), 30, true, false);
    QPlainTextEdit *desc = addMemo(QStringLiteral("Text11"), QStringLiteral("Description"), 1275);
    if (second) {
        row_ = rowsBefore; // hidden rows take no room
        // Kept and written back, never shown.
        for (QWidget *w : {static_cast<QWidget *>(gradeBox), static_cast<QWidget *>(desc)}) {
            // Hidden boxes must also leave order_, or the key router would be given fields that
            // cannot take the focus. They stay in controls_, so loading and saving by name still
            // reach them.
            w->hide();
            order_.removeAll(w);
        }
        // These labels all have the same object name, so they are recognised by their text. The
        // match is on the whole text, which leaves Grade-Point visible; a changed caption above
        // has to be changed here as well.
        for (QLabel *l : frame1_->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Grade") || l->text() == QLatin1String("Description"))
                l->hide();
    }
}

// The fields of the exam timing: from and to times.
void ExamMasterForm::addTimingFields()
{
    addTime(QStringLiteral("MaskEdBox1"), QStringLiteral("From Time"));
    addTime(QStringLiteral("MaskEdBox2"), QStringLiteral("To Time"));
}

// The fields of the subject: group, section, remarks.
void ExamMasterForm::addSubjectFields()
{
    addLookup({QStringLiteral("Text25"), QStringLiteral("Text7"), masterlist::kSubjectGroup, QStringLiteral("Text4"),
               true},
              QStringLiteral("Group  "), QStringLiteral("Command7"));
    addLookup({QStringLiteral("Text4"), QStringLiteral("Text8"), masterlist::kSubjectSection, QStringLiteral("Text2"),
               true},
              QStringLiteral("Section"), QStringLiteral("Command1"));
    QPlainTextEdit *remarks = addMemo(QStringLiteral("Text12"), QStringLiteral("Remarks"), 480);
    connect(remarks, &QPlainTextEdit::textChanged, remarks, [remarks] {
        const QString t = remarks->toPlainText();
        if (t.size() > 255) {
            const QSignalBlocker quiet(remarks);
            remarks->setPlainText(t.left(255));
            remarks->moveCursor(QTextCursor::End);
        }
    });
}

// The fields of the regular test: the exam it is for.
void ExamMasterForm::addRegularTestFields()
{
    // Command2 is the Accept button, which build() makes after the fields, so a chosen exam leads
    // straight to saving.
    addLookup({QStringLiteral("Text12"), QStringLiteral("Text5"), masterlist::kExam, QStringLiteral("Command2")},
              QStringLiteral("For"), QStringLiteral("Command5"));
}

// ---- the window -------------------------------------------------------------------

void ExamMasterForm::build()
{
    // The steps depend on each other: the fields settle the frame's height, the height places the
    // marks scheme and the buttons, and the key router needs all of these widgets. The first
    // number is offered at the very end, because showing a record uses the finished form.
    const WindowTexts t = textsOf(kind_);
    setObjectName(examWindowName(kind_, main_));
    const int width = main_ ? 13260 : 6360;
    setWindowTitle(QString::fromLatin1(t.caption));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);

    header_ = parts::buildHeader(this, width);
    parts::setHeaderTitle(header_, QString::fromLatin1(main_ ? t.mainTitle : t.popupTitle));
    if (!main_) {
        // A pop-up has no "Master" / "Creation" banners.
        for (const char *banner : {"Text9", "Text10"})
            if (QWidget *b = header_.band->findChild<QWidget *>(QString::fromLatin1(banner))) {
                // The second indicator window has fields of its own called Text9 and Text10.
                // Clearing the hidden banners' names keeps a search by name from finding a banner
                // in place of the field.
                b->setObjectName(QString());
                b->hide();
            }
    }

    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(t.frameCaption));
    number_ = addLine(QStringLiteral("Text1"), QStringLiteral("No."), 0, false, false);
    number_->setToolTip(parts::numberBoxToolTip());
    order_.clear();

    const bool exam = kind_ == ExamMaster::Exam;
    const bool indicator = kind_ == ExamMaster::Indicator || kind_ == ExamMaster::SecondIndicator;
    const bool second = kind_ == ExamMaster::SecondIndicator;
    // The second indicator window is tested before the general indicator case, which is true for
    // both; the other way round it would get 100 instead of 250. Grade and Subject fall through to
    // 50.
    const int nameLength = exam || kind_ == ExamMaster::RegularTest ? 30
                           : kind_ == ExamMaster::Timing            ? 3
                           : second                                 ? 250
                           : indicator                              ? 100
                                                                    : 50;
    name_ = addLine(QStringLiteral("Text2"), QStringLiteral("Name"), nameLength, true, false);
    order_.clear();
    // Number and name lead the key order. The fields of the kind add themselves behind them, so
    // nothing else may be in the list at this point.
    order_ << number_ << name_;

    QList<QWidget *> trailing; // fields that come after the buttons
    switch (kind_) {
    case ExamMaster::Exam: addExamFields(); break;
    case ExamMaster::Grade: addGradeFields(); break;
    case ExamMaster::Indicator:
    case ExamMaster::SecondIndicator: addIndicatorFields(second, trailing); break;
    case ExamMaster::Timing: addTimingFields(); break;
    case ExamMaster::Subject: addSubjectFields(); break;
    case ExamMaster::RegularTest: addRegularTestFields(); break;
    }
    const int frameW = main_ ? 5775 : 5235;
    // This can be worked out only after the last field is added. The last box ends at row_ + 255,
    // which leaves 165 twips free below it.
    const int frameH = row_ + 420;
    parts::placeTw(frame1_, 60, 840, frameW, frameH);

    int buttonsTop = 840 + frameH + 105;
    if (kind_ == ExamMaster::Subject) {
        buildMarksScheme(buttonsTop, frameW);
        // The marks scheme takes 3060 twips, up to the lower edge of its check box (2760 + 300),
        // and 60 more separate it from the buttons.
        buttonsTop += 3120;
    }
    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, buttonsTop, frameW, 735);
    buttons_.accept = parts::button(frame2, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    buttons_.remove = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    const int bw = 1395;
    // Three buttons leave four equal gaps: (5775 - 4185) / 4 gives 397 on the main screen and
    // (5235 - 4185) / 4 gives 262 in the pop-up, rounded down.
    const int gap = (frameW - 3 * bw) / 4;
    int x = gap;
    for (QPushButton *b : {buttons_.accept, buttons_.remove, buttons_.reject}) {
        parts::placeTw(b, x, 240, bw, 375);
        controls_.insert(b->objectName(), b);
        x += bw + gap;
    }
    const int formH = buttonsTop + 735 + 120;
    // On the main menu's screen the work area of a 1366x768 display under a title bar
    // and the school's name band holds the whole form.
    parts::sizeTw(this, width, main_ ? 7560 : formH);

    // Beside the fields on the main-menu screen; over them from F2 in the pop-up.
    const int listW = 13260 - frameW - 240;
    // The list ends level with the button frame, since 840 + listH equals buttonsTop + 735, unless
    // the form is so short that the minimum of 3075 applies.
    const int listH = std::max(3075, buttonsTop + 735 - 840);
    list_ = parts::listFrame(this, main_, {frameW + 120, 840, listW, listH, listH - 500, listH - 280});

    reserved_ = parts::hiddenBox(this, QString::fromLatin1(t.reserved));
    // typed_ stays null for the kinds without this flag, and the number box is then given that
    // null.
    if (t.typedFlag)
        typed_ = parts::hiddenCheck(this, QStringLiteral("Check2"));

    users::registerButtonRole(buttons_.accept, users::Role::Save);
    users::registerButtonRole(buttons_.remove, users::Role::Delete);
    // The names differ by kind because in the subject window Command5 is the Ok of the marks line,
    // not a plus button. Treating it as one would tie adding a marks line to the QuickAdd right.
    const QStringList pluses = kind_ == ExamMaster::Subject
                                   ? QStringList{QStringLiteral("Command7"), QStringLiteral("Command1"),
                                                 QStringLiteral("Command6")}
                                   : QStringList{QStringLiteral("Command5"), QStringLiteral("Command1")};
    for (const QString &plus : pluses) {
        QWidget *b = control(plus);
        // A kind without such a button, like the exam timing, gives null here and is passed over.
        if (!b || (second && plus == QLatin1String("Command1")))
            continue;
        if (main_)
            users::registerButtonRole(b, users::Role::QuickAdd);
        else
            b->setEnabled(users::hasRight(menuKey(), users::Role::QuickAdd));
    }

    numberBox_ = new parts::RecordNumberBox(this, number_, reserved_, typed_, QString::fromLatin1(t.keyField),
                                            QString::fromLatin1(t.table));
    numberBox_->onShow = [this] { showRecord(); };
    numberBox_->afterKey = [this] { applyButtonRights(); };

    keys_ = new ui::KeyRouter(this);
    // The router gets a copy of order_ with the buttons behind it, and after them the fields held
    // back in trailing. Whatever is added to order_ later does not reach the router, so all fields
    // must exist by now.
    QList<QWidget *> fields = order_;
    fields << buttons_.accept << buttons_.remove << buttons_.reject;
    fields << trailing;
    keys_->setFields(fields);
    // A memo needs Enter and the arrow keys for its own text, so the router does not move on from
    // it with them.
    for (QWidget *w : fields)
        if (qobject_cast<QPlainTextEdit *>(w))
            keys_->setNavigation(w, ui::KeyRouter::NoMove);
    keys_->setNavigation(number_, ui::KeyRouter::EnterMoves);
    keys_->setButtons({buttons_.accept, buttons_.remove, buttons_.reject}, number_);
    // Reject must work while a box holds something invalid; with validation on, a wrong number or
    // name would hold the user in the box and keep him from giving up the entry.
    keys_->setCausesValidation(buttons_.reject, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    for (QWidget *w : fields) {
        // Plain line edits have no look-up and are skipped; the rest of the loop is for the boxes
        // addLookup made.
        auto *lb = qobject_cast<QLineEdit *>(w) ? ui::LookupBox::of(w) : nullptr;
        if (!lb)
            continue;
        keys_->setValidator(w, [lb] { return lb->resolve(); });
        const QString after = lb->property("focusAfter").toString();
        // The stored names are resolved now that every control exists. An empty name keeps the
        // focus in the look-up itself.
        lb->setFocusAfterChoice(after.isEmpty() ? w : control(after));
        // Enter on a blank box, or on text that matches no row, opens the list. Only a resolved
        // name moves on, and resolve() is not tried on a blank box.
        keys_->onKey(w, Qt::Key_Return, [this, lb, w] {
            const bool blank = lb->nameBox()->text().trimmed().isEmpty();
            if (blank || !lb->resolve()) {
                lb->openList();
                return;
            }
            keys_->focusNext(w);
        });
        passWhenLeftBlank(keys_, w);
    }
    // The timing and grade windows take no Esc in the number box.
    if (kind_ == ExamMaster::Subject) {
        // Esc walks through the subject window in stages: from the number, the name or the remarks
        // to the exam of the marks scheme, from there to the Non Teaching check box, and from that
        // to Accept, or to Reject while the name is blank.
        auto toExam = [this] { focusControl(QStringLiteral("Text20")); };
        keys_->onKey(number_, Qt::Key_Escape, toExam);
        keys_->onKey(name_, Qt::Key_Escape, toExam);
        keys_->onKey(control(QStringLiteral("Text12")), Qt::Key_Escape, toExam);
        keys_->onKey(control(QStringLiteral("Text20")), Qt::Key_Escape, [this] { nonTeaching_->setFocus(Qt::OtherFocusReason); });
        keys_->onKey(nonTeaching_, Qt::Key_Escape, [this] {
            (name_->text().trimmed().isEmpty() ? buttons_.reject : buttons_.accept)->setFocus(Qt::OtherFocusReason);
        });
        QWidget *ok = control(QStringLiteral("Command5"));
        // Return is the main Enter key and Key_Enter the one on the keypad; Qt reports them apart,
        // so both are tied to the same action.
        keys_->onKey(ok, Qt::Key_Return, [this] { addMarksLine(); });
        keys_->onKey(ok, Qt::Key_Enter, [this] { addMarksLine(); });
        // Enter on Ok with no exam's marks typed goes on past the marks scheme.
        keys_->setLineOk(qobject_cast<QAbstractButton *>(ok),
                         {control(QStringLiteral("Text20")), control(QStringLiteral("Text5")),
                          control(QStringLiteral("Text6")), control(QStringLiteral("Text11"))},
                         nonTeaching_);
        keys_->setNavigation(marks_, ui::KeyRouter::NoMove);
        marks_->installEventFilter(this);
        control(QStringLiteral("Text20"))->installEventFilter(this);
        connect(marks_, &ui::FlexGrid::DblClick, this, [this] { takeBackMarksLine(); });
        parts::paintCurrentCellOnEnter(marks_);
    } else if (kind_ != ExamMaster::Timing && kind_ != ExamMaster::Grade)
        keys_->onKey(number_, Qt::Key_Escape, [this] { numberBox_->escape(name_, buttons_.accept, buttons_.reject); });
    // On the main screen the list is already visible beside the fields and just takes the focus;
    // in the pop-up it has to be brought up first.
    keys_->onKey(number_, Qt::Key_F2, [this] {
        if (main_)
            list_.grid->setFocus(Qt::OtherFocusReason);
        else
            listInPopup();
    });
    // Text13 is a memo only in the grade window, where Esc goes back to Max%. In the exam window
    // the name belongs to the WTG % line, and in the subject window to the hidden code of the
    // marks scheme's exam.
    if (QPlainTextEdit *ind = memo(QStringLiteral("Text13")))
        keys_->onKey(ind, Qt::Key_Escape, [this] { focusControl(QStringLiteral("Text6")); });
    // The second indicator window has a Text11 too, but hidden and outside the key order, so the
    // key is set for the first window alone.
    if (kind_ == ExamMaster::Indicator)
        if (QPlainTextEdit *desc = memo(QStringLiteral("Text11")))
            keys_->onKey(desc, Qt::Key_Escape, [this] { buttons_.accept->setFocus(Qt::OtherFocusReason); });

    // While a name is typed, the visible list follows it to a row by its beginning. In the pop-up
    // the list is not on view during typing, so this is not connected.
    if (main_)
        connect(name_, &QLineEdit::textChanged, this,
                [this](const QString &s) { masters::FindGridRowByPrefix(list_.grid, s); });
    connect(buttons_.accept, &QPushButton::clicked, this, &ExamMasterForm::save);
    connect(buttons_.remove, &QPushButton::clicked, this, &ExamMasterForm::deleteClicked);
    connect(buttons_.reject, &QPushButton::clicked, this, &ExamMasterForm::rejectClicked);

    parts::paintCurrentCellOnEnter(list_.grid);
    // Tab passes the list by, while a click and the F2 key's setFocus still reach it.
    list_.grid->setFocusPolicy(Qt::ClickFocus);
    list_.grid->installEventFilter(this);

    common::attachFocusHighlight(this);

    // Rights come after the button roles have been registered above. The pop-up has no menu item
    // of its own, so it goes by a text made from the menu key.
    if (applyRights_) {
        if (main_)
            users::ApplyFormRights(this, menuKey());
        else
            users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(menuKey()), menuKey());
    }
    // The callbacks, the fields and the rights must be in place before this, as offering a number
    // can lead to a record being shown.
    numberBox_->offerNextNumber();
    // If no number was put in the box, the form is brought to its starting state directly.
    if (number_->text().isEmpty())
        showRecord();
    if (main_)
        listRecords();
}

void ExamMasterForm::buildMarksScheme(int top, int frameW)
{
    // build() calls this after the subject's own fields, so the marks controls follow them in
    // order_: exam, its plus button, Full, Pass, WTG%, Ok, the grid and the check box. The frame
    // above has its height by then, so nothing here may change row_.
    auto *frame3 = parts::frame(this, QStringLiteral("Frame3"), QString());
    parts::placeTw(frame3, 60, top, frameW, 840);
    QLineEdit *exam =
        addLookup({QStringLiteral("Text20"), QStringLiteral("Text13"), masterlist::kExam, QStringLiteral("Text5")},
                  QStringLiteral("Exam Name"), QStringLiteral("Command6"), frame3);
    parts::placeTw(frame3->findChild<QLabel *>(QStringLiteral("Label14_Text20")), 120, 150, 1900, 240);
    parts::placeTw(exam, 120, 420, 1980, 315);
    parts::placeTw(control(QStringLiteral("Command6")), 2130, 420, 330, 315);
    // x is the left edge of the next box and grows by its width and 45: Full stands at 2500, Pass
    // at 3195, WTG% at 3890, and x ends at 4535.
    int x = 2500;
    const struct {
        const char *name, *caption;
        int width, length;
    } boxes[] = {{"Text5", "Full", 650, 30}, {"Text6", "Pass", 650, 30}, {"Text11", "WTG%", 600, 10}};
    for (const auto &b : boxes) {
        QLabel *l = parts::label(frame3, QStringLiteral("Label14"), QString::fromLatin1(b.caption));
        QLineEdit *box = parts::entryBox(frame3, QString::fromLatin1(b.name), b.length);
        box->setAlignment(Qt::AlignRight);
        common::installKeyFilter(box, &common::FilterAmountKey);
        parts::placeTw(l, x, 150, b.width, 240);
        parts::placeTw(box, x, 420, b.width, 315);
        controls_.insert(box->objectName(), box);
        order_ << box;
        x += b.width + 45;
    }
    QPushButton *ok = parts::button(frame3, QStringLiteral("Command5"), QStringLiteral("&Ok"));
    // Ok starts at 4565 and is 615 wide on the main screen. In the narrower pop-up only 5235 -
    // 4535 - 90 = 610 remain, which keeps it 60 inside the frame's right edge.
    parts::placeTw(ok, x + 30, 420, std::min(615, frameW - x - 90), 315);
    controls_.insert(ok->objectName(), ok);
    order_ << ok;
    connect(ok, &QPushButton::clicked, this, &ExamMasterForm::addMarksLine);

    auto *frame4 = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(frame4, 60, top + 900, frameW, 1800);
    marks_ = new ui::FlexGrid(frame4);
    marks_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(marks_, 60, 150, frameW - 120, 1590);
    controls_.insert(marks_->objectName(), marks_);
    order_ << marks_;

    // The check box is a child of the form itself, so its position is counted from the form's top
    // like the frames, not from within the grid's frame.
    nonTeaching_ = new QCheckBox(QStringLiteral("Non Teaching Subject"), this);
    nonTeaching_->setObjectName(QStringLiteral("Check1"));
    parts::placeTw(nonTeaching_, 180, top + 2760, 3000, 300);
    controls_.insert(nonTeaching_->objectName(), nonTeaching_);
    order_ << nonTeaching_;
    // The grid is prepared last, once marks_ has been made and given its size.
    prepareMarksGrid();
}

} // namespace raridi::exams
