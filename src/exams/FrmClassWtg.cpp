/*
 * Keeps the weightage that an exam carries for a class, one grid line per class and exam.
 * ClassWtgForm does the work and FrmClassWtg is the modal window around it. There is no separate
 * save step: okClicked checks the entry, stores it at once and adds it to the grid, while pickLine
 * deletes a stored line and puts it back into the entry boxes to be changed and stored again. Two
 * very narrow grid columns carry the class and exam codes that pickLine needs, so fillGrid and
 * okClicked must both fill them.
 */
#include "exams/FrmClassWtg.h"
#include "common/AmountEntry.h"
#include "common/ReadOrNone.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "exams/ModClassWtg.h"
#include "masters/ScreenBuilders.h"
#include "masters/QuickAdd.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/SaveStep.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {

// Fifteen significant digits hide binary rounding and leave no trailing zeros: 12.5 gives "12.5",
// 10 gives "10", and 0.1 + 0.2 gives "0.3". pickLine puts this text back into the weightage box,
// so it has to stay readable as a number.
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

ClassWtgForm::ClassWtgForm(QWidget *parent) : QWidget(parent)
{
    parts::steelBlueForm(this, QStringLiteral("FrmClassWtgForm"), QStringLiteral(" Class Wise Exam Waitage"), 9645,
                         6990);

    parts::Header header = parts::buildHeader(this, 9660);
    parts::setHeaderTitle(header, QStringLiteral("Class Wise Exam Waitage"));
    // The two header boxes give up their names as well as being hidden, so a search by those names
    // no longer finds them.
    for (const char *banner : {"Text9", "Text10"})
        if (QWidget *b = header.band->findChild<QWidget *>(QString::fromLatin1(banner))) {
            b->setObjectName(QString());
            b->hide();
        }

    auto *entry = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(entry, 60, 840, 9495, 795);
    entry_ = buildEntryRow(entry);
    auto *ok = parts::button(entry, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    parts::placeTw(ok, 8880, 240, 555, 495);

    auto *list = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(list, 60, 1680, 9495, 4755);
    grid_ = new ui::FlexGrid(list);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid_, 60, 180, 9375, 4515);
    reject_ = parts::button(this, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    parts::placeTw(reject_, 3720, 6540, 1935, 375);

    // References into entry_, so buildEntryRow must have run before this point.
    masters::LookupPick &cls = entry_.cls, &exam = entry_.exam;
    // The "+" buttons are passed over while their box holds a name.
    for (const masters::LookupPick *m : {&cls, &exam})
        connect(m->name, &QLineEdit::textChanged, m->add, [plus = m->add](const QString &t) {
            plus->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
        });
    connect(cls.add, &QPushButton::clicked, this, [this] { plusClicked(true); });
    connect(exam.add, &QPushButton::clicked, this, [this] { plusClicked(false); });
    connect(ok, &QPushButton::clicked, this, &ClassWtgForm::okClicked);
    connect(reject_, &QPushButton::clicked, this, &ClassWtgForm::rejectClicked);
    connect(grid_, &ui::FlexGrid::DblClick, this, &ClassWtgForm::pickLine);
    users::registerButtonRole(ok, users::Role::Save);
    users::registerButtonRole(cls.add, users::Role::QuickAdd);
    users::registerButtonRole(exam.add, users::Role::QuickAdd);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({cls.name, cls.add, exam.name, exam.add, entry_.weightage, ok, grid_, reject_});
    // Enter on the grid takes a line back (see eventFilter), so the router must not use it to move
    // on.
    keys_->setNavigation(grid_, ui::KeyRouter::NoMove);
    keys_->setButtons({ok, reject_}, cls.name);
    // Reject has to stay within reach while a name box holds text that does not resolve.
    keys_->setCausesValidation(reject_, false);
    // Enter on Ok with the line blank goes on past the weightages, to Reject.
    keys_->setLineOk(ok, {cls.name, exam.name, entry_.weightage}, reject_);
    for (QLineEdit *box : {cls.name, exam.name}) {
        auto *lb = ui::LookupBox::of(box);
        keys_->setValidator(box, [lb] { return lb->resolve(); });
        // A choice from the list goes straight on, past the "+" button: from class to exam, and
        // from exam to the weightage.
        lb->setFocusAfterChoice(box == cls.name ? static_cast<QWidget *>(exam.name) : entry_.weightage);
        keys_->onKey(box, Qt::Key_Return, [this, lb, box] {
            // Enter moves on when the text resolves to a record. A blank box or an unknown name
            // opens the list instead, and the focus stays with the lookup.
            const bool blank = box->text().trimmed().isEmpty();
            if (blank || !lb->resolve()) {
                lb->openList();
                return;
            }
            keys_->focusNext(box);
        });
    }
    grid_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid_);
    common::attachFocusHighlight(this);
    fillGrid();
}

// Lays out the row from left to right. A lookup with its "+" button takes 3855 twips (3480 + 375),
// so the class runs from 60 to 3915, the exam from 3960 to 7815, and the weightage starts at 7860.
// Widening one part means moving those to its right.
ClassWtgForm::EntryRow ClassWtgForm::buildEntryRow(QWidget *frame)
{
    EntryRow row;
    row.cls = lookup(frame, QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Class Name"),
                     QStringLiteral("Command6"), masterlist::kClass, 60);
    row.exam = lookup(frame, QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Exam Name"),
                      QStringLiteral("Command9"), masterlist::kExam, 3960);
    row.weightage = parts::entryBox(frame, QStringLiteral("Text5"), 30);
    row.weightage->setAlignment(Qt::AlignRight);
    common::installKeyFilter(row.weightage, &common::FilterAmountKey);
    parts::placeTw(row.weightage, 7860, 420, 975, 315);
    auto *wtgLabel = parts::label(frame, QStringLiteral("Label14"), QStringLiteral("WTG"));
    parts::placeTw(wtgLabel, 7860, 120, 900, 270);
    return row;
}

masters::LookupPick ClassWtgForm::lookup(QWidget *frame, const QString &box, const QString &code, const QString &caption,
                               const QString &plus, const NamedMaster &master, int left)
{
    masters::LookupPick m;
    m.name = parts::entryBox(frame, box);
    m.name->setToolTip(QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection"));
    parts::placeTw(m.name, left, 420, 3435, 315);
    // The code box belongs to the form and not to the frame, and stays out of sight. okClicked
    // reads the code from here, not from the name.
    m.code = parts::hiddenBox(this, code);
    ui::LookupBoxConfig cfg;
    // Copied into strings of their own, which the lambdas below capture by value, so they do not
    // depend on master once this method has returned.
    const QString table = QString::fromLatin1(master.table);
    const QString codeField = QString::fromLatin1(master.codeField);
    const QString nameField = QString::fromLatin1(master.nameField);
    const QString query = QString::fromLatin1(master.query);
    const QString title = QString::fromLatin1(master.title);
    cfg.find = [table, codeField, nameField](const QString &text) {
        return findCodeOrNameRow(table, codeField, nameField, text);
    };
    cfg.openList = [query, title](QLineEdit *bx, QWidget *next) { picklists::ShowPickList(bx, query, title, next); };
    m.lookup = new ui::LookupBox(m.name, m.code, cfg, nullptr, nullptr);
    auto *label = parts::label(frame, QStringLiteral("Label14"), caption);
    parts::placeTw(label, left, 120, 2000, 270);
    m.add = parts::button(frame, plus, QStringLiteral("+"));
    parts::placeTw(m.add, left + 3480, 420, 375, 315);
    return m;
}

// Needed when pickLine has removed the last line. The colour is set cell by cell through the
// current cell, which ends on the last column.
void ClassWtgForm::paintEmptyHeading()
{
    // Only the heading row: it keeps the look of a heading.
    if (grid_->Rows() == 1)
        for (int c = 0; c < grid_->Cols(); ++c) {
            grid_->setCurrentCell(0, c);
            grid_->setCellBackColor(grid_->palette().color(QPalette::Button));
        }
}

void ClassWtgForm::fillGrid()
{
    // Moving the current cell and writing texts below would otherwise send out the grid's signals
    // during the fill.
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    // Two rows for the moment, so that one is left below the fixed heading; the real count follows
    // once the list is read. With 3 stored weightages the grid gets 4 rows, and line i stands in
    // row i + 1.
    grid_->setRows(2);
    grid_->setCols(5);
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    std::vector<ClassWtgRow> rows = common::listOrNone(listClassWeightages);
    grid_->setRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        grid_->setTextMatrix(r, 0, rows[i].className);
        grid_->setTextMatrix(r, 1, rows[i].examName);
        grid_->setTextMatrix(r, 2, numberText(rows[i].weightage));
        grid_->setTextMatrix(r, 3, QString::number(rows[i].classCode));
        grid_->setTextMatrix(r, 4, QString::number(rows[i].examNo));
    }
    const QStringList headings{QStringLiteral("CLASS NAME"), QStringLiteral("EXAM NAME"), QStringLiteral("WTG"),
                               QStringLiteral("Classcode"), QStringLiteral("Examno")};
    // The code columns are one twip wide, practically invisible, but their texts can still be read
    // by pickLine.
    const int widths[] = {3900, 3900, 950, 1, 1};
    for (int c = 0; c < 5; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, c == 2 ? 7 : 1);
        grid_->setColAlignmentFixed(c, 1);
    }
    // With no lines there is no row 1 to select.
    if (grid_->Rows() > 1)
        grid_->setCurrentCell(1, 0);
}

// Checks both name boxes and not just the one being left, since okClicked takes the codes of both.
bool ClassWtgForm::leaveFocused()
{
    return allResolved({entry_.cls.name, entry_.exam.name});
}

void ClassWtgForm::okClicked()
{
    if (!leaveFocused())
        return;
    // Shows the message first and then moves the focus to the box to be corrected. It returns
    // void, which lets the checks below leave with "return refuse(...)".
    auto refuse = [](const QString &message, QWidget *focus) {
        ui::Msg::information(message);
        focus->setFocus(Qt::OtherFocusReason);
    };
    if (entry_.cls.name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Class Name ???"), entry_.cls.name);
    if (entry_.exam.name->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Exam Name ???"), entry_.exam.name);
    const QString c = entry_.cls.name->text().trimmed().toUpper();
    const QString e = entry_.exam.name->text().trimmed().toUpper();
    // Compares the names shown, without outer blanks and regardless of case, so " Final" matches
    // "FINAL". Both class and exam must match; the same exam for another class is accepted. Row 0
    // is the heading and is skipped.
    for (int r = 1; r < grid_->Rows(); ++r)
        if (grid_->TextMatrix(r, 0).trimmed().toUpper() == c && grid_->TextMatrix(r, 1).trimmed().toUpper() == e)
            return refuse(QStringLiteral("Please Class Waitage Not Allowed ???"), entry_.cls.name);
    QString why;
    const auto typed = common::readQuantity(entry_.weightage->text(), &why);
    if (!typed)
        return refuse(why, entry_.weightage);
    const double wtg = *typed;
    // Zero gets past the reading as a number, so it needs a refusal of its own.
    if (wtg == 0)
        return refuse(QStringLiteral("Please Enter Waitage ???"), entry_.weightage);
    if (!users::checkRight(QString::fromLatin1(kClassWtgMenuKey), users::Role::Save))
        return;
    const qint64 classCode = qint64(db::val(entry_.cls.code->text()));
    const qint64 examNo = qint64(db::val(entry_.exam.code->text()));
    const ui::ReadWatch watch;
    const ExamSaveOutcome out = addClassWeightage(common::Cnn(), classCode, examNo, wtg);
    // The store can refuse an entry that passed the check against the grid. After a refusal or a
    // failure the boxes keep their contents and the grid stays as it was.
    if (out.status == ExamSaveOutcome::Refused)
        return refuse(out.refusal.message, entry_.cls.name);
    if (out.status == ExamSaveOutcome::Failed) {
        watch.tellFailure(QStringLiteral("Class Waitage Not Saved"),
                          QStringLiteral("Class Waitage Not Saved: ") + out.error + QStringLiteral(" ???"));
        return;
    }
    // The new line goes to the bottom without reading the list again. The old row count is the new
    // line's index: a heading and 3 lines make 4 rows, so the line lands in row 4.
    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    grid_->setTextMatrix(r, 0, entry_.cls.name->text());
    grid_->setTextMatrix(r, 1, entry_.exam.name->text());
    grid_->setTextMatrix(r, 2, numberText(wtg));
    grid_->setTextMatrix(r, 3, QString::number(classCode));
    grid_->setTextMatrix(r, 4, QString::number(examNo));
    // The heading may have lost its fixed state while it was the sole row; now that a line stands
    // below it, it can be fixed again.
    if (grid_->FixedRows() < 1)
        grid_->setFixedRows(1);
    // Clearing the names also fires textChanged, which lets the "+" buttons take the focus again.
    for (QLineEdit *b : {entry_.cls.name, entry_.cls.code, entry_.exam.name, entry_.exam.code, entry_.weightage})
        b->clear();
    entry_.cls.name->setFocus(Qt::OtherFocusReason);
}

// Takes the current line out of the database and the grid and into the entry boxes, replacing what
// was there. Until Ok is pressed again the weightage is no longer stored.
void ClassWtgForm::pickLine()
{
    const int r = grid_->Row();
    // Row 0 is the heading, and an empty grid has no other row.
    if (r < 1 || r >= grid_->Rows())
        return;
    if (!deleteConfirmed(QString::fromLatin1(kClassWtgMenuKey)))
        return;
    const qint64 classCode = qint64(db::val(grid_->TextMatrix(r, 3)));
    const qint64 examNo = qint64(db::val(grid_->TextMatrix(r, 4)));
    // The delete comes first: if it fails, the line stays in the grid and the boxes are untouched.
    try {
        deleteClassWeightage(common::Cnn(), classCode, examNo);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Class Waitage Not Deleted ??? ") + e.message());
        return;
    }
    {
        // Blocked so that what listens to textChanged does not act on names whose codes are not
        // filled in yet.
        const QSignalBlocker a(entry_.cls.name), b(entry_.exam.name);
        entry_.cls.name->setText(grid_->TextMatrix(r, 0));
        entry_.exam.name->setText(grid_->TextMatrix(r, 1));
    }
    // The "+" buttons missed the blocked signals, so their focus policy is set by hand, by the
    // same rule as in the constructor.
    entry_.cls.add->setFocusPolicy(entry_.cls.name->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    entry_.exam.add->setFocusPolicy(entry_.exam.name->text().trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    entry_.weightage->setText(grid_->TextMatrix(r, 2));
    entry_.cls.code->setText(grid_->TextMatrix(r, 3));
    entry_.exam.code->setText(grid_->TextMatrix(r, 4));
    // Must follow the reading of the texts above, because r means the next line once this one is
    // gone.
    grid_->RemoveItem(r);
    paintEmptyHeading();
    entry_.cls.name->setFocus(Qt::OtherFocusReason);
}

void ClassWtgForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

void ClassWtgForm::plusClicked(bool classBox)
{
    if (!users::checkRight(QString::fromLatin1(kClassWtgMenuKey), users::Role::QuickAdd))
        return;
    if (classBox) {
        // Kept to restore the box when the pop-up closes without saving. After a save the box is
        // resolved instead, which brings in the code of the new class.
        const QString before = entry_.cls.name->text();
        const auto added = masters::OpenQuickMasterEntry(entry_.cls.name, QStringLiteral("Class"));
        if (!added.saved())
            entry_.cls.name->setText(before);
        else
            ui::LookupBox::of(entry_.cls.name)->resolve();
        entry_.cls.name->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The exam pop-up hands nothing back: the exam box keeps its text.
    ui::QuickAddRequest r;
    r.kind = QStringLiteral("exam");
    r.parent = window();
    ui::runQuickAddWindow(r);
    entry_.exam.name->setFocus(Qt::OtherFocusReason);
}

void ClassWtgForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Takes the class box just when no control of the form has the focus yet, so showing the
    // window again does not move the user.
    if (!focusWidget())
        entry_.cls.name->setFocus(Qt::OtherFocusReason);
}

bool ClassWtgForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pickLine();
            // Returning true ends the key here, so neither the grid nor the window acts on it as
            // well. Esc thus leads to the Reject button, where closing still has to be confirmed.
            return true;
        }
        if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
            entry_.cls.name->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject_->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The form leaves closing to its window: rejectClicked hands closeWindow to the confirmation, so
// it must be set here before the window is used. The title is taken from the form, which set it in
// its constructor.
FrmClassWtg::FrmClassWtg(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmClassWtg"), parent)
{
    form_ = new ClassWtgForm(this);
    setWindowTitle(form_->windowTitle());
    setForm(form_, [] {});
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::exams
