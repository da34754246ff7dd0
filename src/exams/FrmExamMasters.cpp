/*
 * Runs the entry windows of seven exam masters from one form class, with kind_ choosing the boxes,
 * the record type, the list and the check, save and delete functions. showRecord looks up the
 * number in the number box, fills the boxes and sets two pieces of shared state: mode_ (new or
 * stored) and shownStamp_ (the stamp of the record as shown). save and deleteClicked depend on
 * both, so they have to match what is on screen. leaveFocused runs before each action, so that
 * look-up names and their hidden codes agree by the time the boxes are read. For subjects a marks
 * grid holds lines that move between grid and boxes until the whole entry is saved. Two thin
 * shells at the end host the form, one as a main screen and one as a modal pop-up, and tell it how
 * to close.
 */
#include "exams/FrmExamMasters.h"

#include "common/AmountEntry.h"
#include "common/ReadOrNone.h"
#include "exams/ExamMasterWindows.h"
#include "exams/ExamWindowParts.h"
#include "exams/MasterRowLookup.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "masters/FindGridRowByPrefix.h"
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

void sayRefusal(const ExamRefusal &r)
{
    if (r.information)
        ui::Msg::information(r.message);
    else
        ui::Msg::warning(r.message);
}

// A null box gives 0, which is also the code used for "nothing picked". The cast to qint64 drops
// any fraction.
qint64 codeOf(const QLineEdit *box)
{
    return box ? qint64(db::val(box->text().trimmed())) : 0;
}

// Spaces alone count as empty, so a look-up box holding only blanks is treated as having no pick.
bool given(const QLineEdit *box)
{
    return box && !box->text().trimmed().isEmpty();
}

} // namespace

QString examWindowName(ExamMaster kind, bool mainMenu)
{
    const WindowTexts t = textsOf(kind);
    // The second indicator goes by its pop-up name even when the main menu is asked for, in step
    // with the constructor, which forces main_ to false for it.
    if (kind == ExamMaster::SecondIndicator)
        return QString::fromLatin1(t.popupName);
    return QString::fromLatin1(mainMenu ? t.mainName : t.popupName);
}

// main_ is not simply the caller's flag: for the second indicator it stays false, so list widths,
// the refresh after a save and the list keys all follow the pop-up path.
ExamMasterForm::ExamMasterForm(ExamMaster kind, bool mainMenu, bool applyRights, QWidget *parent)
    : QWidget(parent), kind_(kind), main_(mainMenu && kind != ExamMaster::SecondIndicator),
      applyRights_(applyRights)
{
    build();
}

QString ExamMasterForm::menuKey() const
{
    return QString::fromLatin1(textsOf(kind_).menuKey);
}

QString ExamMasterForm::recordTitle() const
{
    switch (kind_) {
    case ExamMaster::Exam: return QStringLiteral("Exam");
    case ExamMaster::Grade: return QStringLiteral("Grade");
    case ExamMaster::Indicator:
    case ExamMaster::SecondIndicator: return QStringLiteral("DIndicator");
    case ExamMaster::Timing: return QStringLiteral("ExTime");
    case ExamMaster::Subject: return QStringLiteral("Subject");
    case ExamMaster::RegularTest: break;
    }
    return QStringLiteral("RegularTest");
}

// Null when the name is unknown and also when the control is of another class. showRecord and save
// count on this: they try line() first and then memo() for the same name.
QLineEdit *ExamMasterForm::line(const QString &name) const
{
    return qobject_cast<QLineEdit *>(controls_.value(name));
}

QPlainTextEdit *ExamMasterForm::memo(const QString &name) const
{
    return qobject_cast<QPlainTextEdit *>(controls_.value(name));
}

QWidget *ExamMasterForm::control(const QString &name) const
{
    return controls_.value(name);
}

void ExamMasterForm::prepareMarksGrid()
{
    // Signals stay blocked until the method returns, so no slot connected to the grid runs on a
    // half-built heading.
    const QSignalBlocker quiet(marks_);
    marks_->Clear();
    marks_->setRows(2);
    marks_->setCols(5);
    marks_->setFixedCols(0);
    marks_->setFixedRows(1);
    // This column order is shared by appendMarksLine, gridLines and the box list in
    // takeBackMarksLine; a column moved here has to move in all three.
    const QStringList headings{QStringLiteral("Exam Name"), QStringLiteral("Full"), QStringLiteral("Pass"),
                               QStringLiteral("WTG%"), QStringLiteral("Examno")};
    // The exam number column is one unit wide: out of the user's sight, yet its text is still
    // there for gridLines and takeBackMarksLine to read.
    const int widths[] = {main_ ? 3300 : 3000, 600, 600, 700, 1};
    for (int c = 0; c < 5; ++c) {
        marks_->setTextMatrix(0, c, headings[c]);
        marks_->setColWidth(c, widths[c]);
        marks_->setColAlignment(c, c == 0 ? 1 : 7);
        marks_->setColAlignmentFixed(c, 1);
    }
    // The heading alone remains, so a grid without lines gives gridLines nothing to read.
    marks_->setRows(1);
}

void ExamMasterForm::appendMarksLine(const MarksLine &l)
{
    // The old row count is the index of the new last row: with just the heading, Rows() is 1, the
    // grid grows to 2 rows and the line fills row 1.
    const int r = marks_->Rows();
    marks_->setRows(r + 1);
    marks_->setTextMatrix(r, 0, l.examName);
    marks_->setTextMatrix(r, 1, QString::number(l.fullMarks));
    marks_->setTextMatrix(r, 2, QString::number(l.passMarks));
    marks_->setTextMatrix(r, 3, QString::number(l.weightage));
    marks_->setTextMatrix(r, 4, QString::number(l.examNo));
}

// The grid's text is the one store of the lines between adding and saving, so each figure is
// turned from text back into a number here.
std::vector<MarksLine> ExamMasterForm::gridLines() const
{
    std::vector<MarksLine> lines;
    // A form without a marks grid yields an empty list instead of failing on the null pointer.
    if (!marks_)
        return lines;
    for (int r = 1; r < marks_->Rows(); ++r)
        lines.push_back(MarksLine{marks_->TextMatrix(r, 0), db::val(marks_->TextMatrix(r, 1)),
                                  db::val(marks_->TextMatrix(r, 2)), db::val(marks_->TextMatrix(r, 3)),
                                  qint64(db::val(marks_->TextMatrix(r, 4)))});
    return lines;
}

namespace {
// Shared by addMarksLine and save, so that a single line and the whole subject are checked against
// an entry built the same way. The stamp is not set here; save adds it afterwards.
SubjectEntry subjectEntryOf(const QString &number, const QString &name, const QLineEdit *group,
                            const QLineEdit *groupCode, const QLineEdit *section, const QLineEdit *sectionCode,
                            bool nonTeaching, const QString &remarks, std::vector<MarksLine> lines)
{
    SubjectEntry e;
    e.number = number;
    e.name = name;
    // The code box is hidden, so its content counts only while the name box has text. With the
    // name emptied and 4 left in the code box, the entry carries 0, not 4.
    e.groupCode = given(group) ? codeOf(groupCode) : 0;
    e.sectionCode = given(section) ? codeOf(sectionCode) : 0;
    e.nonTeaching = nonTeaching;
    e.remarks = remarks;
    e.lines = std::move(lines);
    return e;
}
} // namespace

void ExamMasterForm::addMarksLine()
{
    // leaveFocused comes first because the exam's hidden code in Text13 is read further down and
    // has to belong to the name now in Text20.
    if (!marks_ || !leaveFocused())
        return;
    // The entry is built before the new line joins the grid, so its lines are the ones already
    // there and the check can hold the new line against them.
    SubjectEntry e = subjectEntryOf(number_->text(), name_->text(), line(QStringLiteral("Text25")),
                                    line(QStringLiteral("Text7")), line(QStringLiteral("Text4")),
                                    line(QStringLiteral("Text8")), nonTeaching_->isChecked(),
                                    memo(QStringLiteral("Text12"))->toPlainText(), gridLines());
    // The exam number comes from the exam box as it stands now, resolved above.
    QLineEdit *exam = line(QStringLiteral("Text20"));
    // The boxes are tested in order, and the first one without a proper figure ends the method
    // with the grid untouched.
    for (const auto &[name, caption] : {std::pair{"Text5", "Full"}, std::pair{"Text6", "Pass"}, std::pair{"Text11", "WTG%"}})
        if (!common::marksOfBox(line(QString::fromLatin1(name)), QString::fromLatin1(caption)))
            return;
    // With the exam box blank the number is set to 0 here, since Text13 may still hold the code of
    // an earlier line.
    MarksLine l{exam->text(), db::val(line(QStringLiteral("Text5"))->text()),
                db::val(line(QStringLiteral("Text6"))->text()), db::val(line(QStringLiteral("Text11"))->text()),
                exam->text().trimmed().isEmpty() ? 0 : codeOf(line(QStringLiteral("Text13")))};
    std::optional<ExamRefusal> refusal;
    try {
        // A database error during the check becomes a refusal on Text20, so it takes the same way
        // out as a failed check: the message is shown, no line is added and the typed values stay.
        refusal = checkMarksLine(common::Cnn(), e, mode_ == ui::EntryMode::New, l);
    } catch (const db::Error &err) {
        refusal = ExamRefusal{err.message(), QStringLiteral("Text20"), true};
    }
    if (refusal) {
        sayRefusal(*refusal);
        if (refusal->duplicate)
            keys_->lineRefusedAsDuplicate(line(refusal->focus));
        else
            focusControl(refusal->focus);
        return;
    }
    appendMarksLine(l);
    // Text13 is not in this list; the blank test on the exam name above keeps an old code from
    // being used for a line without an exam.
    for (const char *b : {"Text20", "Text11", "Text6", "Text5"})
        line(QString::fromLatin1(b))->clear();
    exam->setFocus(Qt::OtherFocusReason);
}

// Moves a line from the grid back into the entry boxes for changing. Until addMarksLine puts it
// back, the line is in the boxes alone, and a save, which reads the grid, does not include it.
void ExamMasterForm::takeBackMarksLine()
{
    const int r = marks_->Row();
    // Row 0 is the heading and cannot be taken back; a row past the end is ignored as well.
    if (r < 1 || r >= marks_->Rows())
        return;
    // Box names in grid column order: column 1 (Full) goes to Text5, column 3 (WTG%) to Text11 and
    // column 4 to the hidden Text13.
    const QStringList boxes{QStringLiteral("Text20"), QStringLiteral("Text5"), QStringLiteral("Text6"),
                            QStringLiteral("Text11"), QStringLiteral("Text13")};
    for (int c = 0; c < 5; ++c)
        line(boxes[c])->setText(marks_->TextMatrix(r, c));
    // Removed only after all five cells are copied, because the rows below then move up and r
    // would point at another line.
    marks_->RemoveItem(r);
    focusControl(QStringLiteral("Text20"));
}

void ExamMasterForm::focusControl(const QString &name)
{
    if (QWidget *w = control(name))
        w->setFocus(Qt::OtherFocusReason);
}

// Reads the record for the number in the box and brings the whole form in line with it: boxes,
// mode_, shownStamp_ and the buttons. A number without a record leaves cleared boxes ready for a
// new entry.
void ExamMasterForm::showRecord()
{
    const QString n = number_->text();
    // One box name can stand for different controls: Text12 is a single-line look-up for an exam
    // but a multi-line memo for a subject. A name that is neither is passed over.
    auto set = [this](const QString &name, const QString &text) {
        if (QLineEdit *b = line(name))
            b->setText(text);
        else if (QPlainTextEdit *m = memo(name))
            m->setPlainText(text);
    };
    bool found = false;
    std::optional<qint64> stamp;
    // The kind's boxes cleared; a stored record found, its boxes set.
    const auto clear = [&](std::initializer_list<const char *> boxes) {
        for (const char *b : boxes)
            set(QString::fromLatin1(b), QString());
    };
    const auto show = [&](qint64 shownStampOf, std::initializer_list<std::pair<const char *, QString>> shown) {
        found = true;
        stamp = shownStampOf;
        for (const auto &[b, text] : shown)
            set(QString::fromLatin1(b), text);
    };
    // A record that could not be read is said, and shown as not found.
    const bool read = common::readOrNone([&](db::Connection &cnn) {
        switch (kind_) {
        case ExamMaster::Exam:
            clear({"Text2", "Text12", "Text5", "Text11", "Text13", "Text7", "Text8"});
            if (auto r = findExam(cnn, n))
                show(r->stamp, {{"Text2", r->name},
                                {"Text5", r->group.code},
                                {"Text12", r->group.name},
                                {"Text8", r->subGroup.code},
                                {"Text7", r->subGroup.name},
                                {"Text11", r->shortName},
                                {"Text13", r->weightage}});
            break;
        case ExamMaster::Grade:
            clear({"Text13", "Text12", "Text2", "Text5", "Text6", "Text3", "Text25", "Text7", "Text11", "Text8"});
            if (auto r = findGrade(cnn, n))
                show(r->stamp, {{"Text2", r->name},
                                {"Text5", r->minPercent},
                                {"Text6", r->maxPercent},
                                {"Text3", r->remarks},
                                {"Text11", r->subGroup.code},
                                {"Text8", r->subSection.code},
                                {"Text25", r->subGroup.name},
                                {"Text7", r->subSection.name},
                                {"Text12", r->gradePoint},
                                {"Text13", r->indicators}});
            break;
        case ExamMaster::Indicator:
        case ExamMaster::SecondIndicator:
            clear({"Text2", "Text12", "Text5", "Text8", "Text11", "Text7"});
            // The second indicator shows the grade point with two decimals, the same form
            // eventFilter gives it when the box is left: 7 is shown as 7.00.
            if (auto r = findIndicator(cnn, n))
                show(r->stamp,
                     {{"Text2", r->name},
                      {"Text5", r->subject.code},
                      {"Text7", kind_ == ExamMaster::SecondIndicator ? QString::number(db::val(r->gradePoint), 'f', 2)
                                                                     : r->gradePoint},
                      {"Text8", r->grade},
                      {"Text11", r->description},
                      {"Text12", r->subject.name}});
            break;
        case ExamMaster::Timing:
            clear({"Text2", "MaskEdBox1", "MaskEdBox2"});
            if (auto r = findTiming(cnn, n))
                show(r->stamp, {{"Text2", r->name}, {"MaskEdBox1", r->fromText}, {"MaskEdBox2", r->toText}});
            break;
        case ExamMaster::Subject:
            // The line's exam, weightage and exam number stay as they are.
            prepareMarksGrid();
            clear({"Text12", "Text2", "Text5", "Text6", "Text4", "Text25", "Text7", "Text8"});
            nonTeaching_->setChecked(false);
            if (auto r = findSubject(cnn, n)) {
                for (const MarksLine &l : r->lines)
                    appendMarksLine(l);
                show(r->stamp, {{"Text2", r->name},
                                {"Text7", r->groupCode},
                                {"Text25", r->groupName},
                                {"Text8", r->sectionCode},
                                {"Text4", r->sectionName},
                                {"Text12", r->remarks}});
                nonTeaching_->setChecked(r->nonTeaching);
            } else {
                // Marks lines can be on file under a number that has no subject record. They are
                // shown too, but found stays false, so the window is in New mode and a save takes
                // these lines along.
                for (const MarksLine &l : subjectLines(cnn, n))
                    appendMarksLine(l);
            }
            break;
        case ExamMaster::RegularTest:
            clear({"Text2", "Text12", "Text5"});
            if (auto r = findRegularTest(cnn, n))
                show(r->stamp, {{"Text2", r->name}, {"Text5", r->exam.code}, {"Text12", r->exam.name}});
            break;
        }
    });
    // Both are needed: if the read failed after show had already set found, the record still
    // counts as not found and no stamp is kept.
    found = found && read;
    shownStamp_ = found ? stamp : std::nullopt;
    // The timing windows' Accept always reads "&Accept".
    ui::setEntryMode(mode_, found ? ui::EntryMode::Stored : ui::EntryMode::New,
                     kind_ != ExamMaster::Timing ? buttons_.accept : nullptr);
    // Has to follow setEntryMode, because for a timing the right tested depends on mode_: Save for
    // a new number, Modify for a stored one.
    applyButtonRights();
}

void ExamMasterForm::applyButtonRights()
{
    users::ApplyRightsToFormControls(this);
    // The timing's Accept always reads "&Accept": a stored timing needs Modify all the same.
    if (kind_ == ExamMaster::Timing && applyRights_)
        buttons_.accept->setEnabled(
            users::hasRight(menuKey(), mode_ == ui::EntryMode::Stored ? users::Role::Modify : users::Role::Save));
}

void ExamMasterForm::fillGrid(const ListRows &rows, std::initializer_list<const char *> headings,
                              const QList<int> &widths, const QList<int> &rightAligned)
{
    // The column index is the number of columns so far. A column without a width gets 1000, and
    // one not named in rightAligned gets alignment 1. The call for an unread list, with "No." and
    // 700, thus gives a single column and no rows.
    std::vector<parts::ListColumn> columns;
    for (const char *heading : headings) {
        const int c = int(columns.size());
        columns.push_back({heading, widths.value(c, 1000), rightAligned.contains(c) ? 7 : 1});
    }
    parts::fillList(list_.grid, list_.search, columns, rows);
}

void ExamMasterForm::listRecords()
{
    // The pop-up has its own column widths for several kinds, while the rows and headings are the
    // same in both windows.
    const bool pop = !main_;
    // A list that could not be read is said, and shows its headings alone.
    const bool read = common::listOrNone([&](db::Connection &cnn) {
        switch (kind_) {
        case ExamMaster::Exam:
            fillGrid(listExams(cnn), {"No.", "Exam Name", "Exam Group", "Exam Sub-Group", "S.NAME", "WTG%"},
                     pop ? QList<int>{700, 1800, 1500, 1800, 700, 700} : QList<int>{600, 1700, 1500, 1700, 1000, 600},
                     {5});
            break;
        case ExamMaster::Grade:
            fillGrid(listGrades(cnn), {"No.", "Grade", "Min%", "Max%", "Point", "Group", "Section", "Remarks"},
                     {600, 700, 700, 700, 700, 3000, 3000, 3000}, {2, 3, 4});
            break;
        case ExamMaster::Indicator:
        case ExamMaster::SecondIndicator:
            fillGrid(listIndicators(cnn), {"No.", "DIndicator Name", "Subject"},
                     pop ? QList<int>{700, 1850, 1850} : QList<int>{1000, 3000, 3000}, {});
            break;
        case ExamMaster::Timing:
            fillGrid(listTimings(cnn), {"No.", "ExTime Name", "From Time", "To Time"},
                     pop ? QList<int>{700, 1500, 1200, 1200} : QList<int>{1000, 2700, 1500, 1500}, {});
            break;
        case ExamMaster::RegularTest:
            fillGrid(listRegularTests(cnn), {"No.", "Name", "For"}, {700, 1850, 1850}, {});
            break;
        case ExamMaster::Subject:
            fillGrid(listSubjects(cnn), {"No.", "Sub Name", "CCE-Group", "CCE-Section"}, {600, 3000, 3000, 3000},
                     pop ? QList<int>{} : QList<int>{2, 3});
            break;
        }
    });
    if (!read)
        fillGrid({}, {"No."}, {700}, {});
}

// Reads the list afresh each time it is opened, since afterSave and deleteClicked refresh it in
// the main window only.
void ExamMasterForm::listInPopup()
{
    listRecords();
    // Over the fields, hiding them.
    list_.frame->setGeometry(frame1_->geometry());
    list_.frame->setAutoFillBackground(true);
    QPalette pal = list_.frame->palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    list_.frame->setPalette(pal);
    // placeTw is given twips while the frame measures in pixels, hence the conversion. The floor
    // of 1200 keeps the layout from collapsing: at that height the grid runs from 200 to 900 and
    // the search box from 920 to 1160.
    const int w = ui::pixelsToTwipsX(frame1_->width());
    const int h = std::max(1200, ui::pixelsToTwipsY(frame1_->height()));
    parts::placeTw(list_.grid, 60, 200, w - 120, h - 500);
    parts::placeTw(list_.search, 60, h - 280, w - 120, 240);
    list_.frame->show();
    list_.frame->raise();
    // By name, except the timings, by number.
    const int sortCol = kind_ == ExamMaster::Timing ? 0 : 1;
    {
        const QSignalBlocker quiet(list_.grid);
        list_.grid->setCol(sortCol);
        // With the heading in row 0, more than two rows means at least two records, so there is
        // something to sort. The selection starts at row 1 to keep the heading out of the sort.
        if (list_.grid->Rows() > 2) {
            list_.grid->setRow(1);
            list_.grid->setRowSel(list_.grid->Rows() - 1);
            list_.grid->setColSel(sortCol);
            list_.grid->setSort(1);
        }
        list_.grid->setCurrentCell(1, sortCol);
    }
    // The current cell was moved with signals blocked, so it is painted here by a direct call.
    parts::paintCurrentCell(list_.grid, parts::kCellOrange);
    list_.grid->setFocus(Qt::OtherFocusReason);
}

// The gate before adding a line, saving and deleting: false means the action must stop, because a
// box holds something that does not pass.
bool ExamMasterForm::leaveFocused()
{
    // focusWidget() gives the child of this form that last took the focus, which need not be the
    // widget with the keyboard focus at this moment.
    QWidget *f = focusWidget();
    if (!f)
        return true;
    // With the focus in the number box its own check alone decides, and the look-ups below are not
    // walked.
    if (f == number_)
        return numberBox_->leaveCheck();
    // Every look-up resolves before an action: a name its table does not hold keeps
    // the focus in its box (as leaving the box would), without a message.
    for (QWidget *w : order_) {
        auto *lb = qobject_cast<QLineEdit *>(w) ? ui::LookupBox::of(w) : nullptr;
        // Boxes are tried in the sequence of order_ and the first that fails takes the focus;
        // those after it are not tried until the next action. Hidden boxes are skipped, as the
        // user could not correct them.
        if (lb && !w->isHidden() && !lb->resolve()) {
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Asks for the reservation of the number in the box: an empty result means it was granted,
// otherwise the refusal names the holder and sends the focus to the number box.
std::optional<ExamRefusal> ExamMasterForm::checkHeld()
{
    QString holder;
    if (common::ReserveEnteredNumber(numberBox_->keyField(), numberBox_->table(), number_->text(), &holder))
        return std::nullopt;
    return ExamRefusal{common::reservationRefusal(QStringLiteral("No "), number_->text().trimmed(), holder),
                       QStringLiteral("Text1"), true};
}

// Gathers the boxes into one record, then hands runEntrySave the check, the save and the follow-up
// as callbacks.
void ExamMasterForm::save()
{
    if (!leaveFocused())
        return;
    // The figures of the master read whole: a box that holds none is named, nothing saved.
    std::vector<std::pair<const char *, const char *>> figures;
    // The other kinds have no figures to test here; a subject's marks were tested in addMarksLine
    // before they reached the grid.
    if (kind_ == ExamMaster::Exam)
        figures = {{"Text13", "WTG %"}};
    else if (kind_ == ExamMaster::Grade)
        figures = {{"Text5", "Min%"}, {"Text6", "Max%"}, {"Text12", "Point"}};
    else if (kind_ == ExamMaster::Indicator || kind_ == ExamMaster::SecondIndicator)
        figures = {{"Text7", "Grade-Point"}};
    for (const auto &[name, caption] : figures)
        if (!common::marksOfBox(line(QString::fromLatin1(name)), QString::fromLatin1(caption)))
            return;
    // Taken once, so that the check, the save and afterSave all work from the same answer even if
    // mode_ changes on the way.
    const bool isNew = mode_ == ui::EntryMode::New;
    // A stored entry is saved over only as it was shown.
    const std::optional<qint64> stamp = isNew ? std::nullopt : shownStamp_;
    const QString key = menuKey();
    db::Connection &cnn = common::Cnn();
    const QString n = number_->text();
    auto text = [this](const QString &name) {
        if (QLineEdit *b = line(name))
            return b->text();
        if (QPlainTextEdit *m = memo(name))
            return m->toPlainText();
        return QString();
    };
    // A master box by its name box and its code box.
    auto picked = [this](const QString &name, const QString &code) {
        // Whether a name was given travels beside the code: an emptied name box with 4 left in its
        // code box gives {false, 4}, so the check can tell that apart from a real pick.
        return PickedCode{given(line(name)), codeOf(line(code))};
    };

    // The boxes, read once into the kind's record, with its check and its save.
    std::function<std::optional<ExamRefusal>()> checkEntry;
    std::function<ExamSaveOutcome()> saveEntry;
    // Each kind has its own entry type, which these two functions hide from the code below. Both
    // capture the entry by value, so what is checked is exactly what is saved, whatever happens to
    // the boxes in between.
    const auto steps = [&](auto entry, auto check, auto store) {
        checkEntry = [&cnn, isNew, entry, check] { return check(cnn, entry, isNew); };
        saveEntry = [&cnn, isNew, entry, store] { return store(cnn, entry, isNew); };
    };
    switch (kind_) {
    case ExamMaster::Exam:
        steps(ExamEntry{n, text("Text2"), text("Text11"), db::val(text("Text13")), picked("Text12", "Text5"),
                        picked("Text7", "Text8"), stamp},
              checkExam, saveExam);
        break;
    case ExamMaster::Grade:
        steps(GradeEntry{n, text("Text2"), db::val(text("Text5")), db::val(text("Text6")), db::val(text("Text12")),
                         text("Text3"), codeOf(line("Text11")), codeOf(line("Text8")), text("Text13"), stamp},
              checkGrade, saveGrade);
        break;
    case ExamMaster::Indicator:
    case ExamMaster::SecondIndicator:
        steps(IndicatorEntry{n, text("Text2"), picked("Text12", "Text5"), db::val(text("Text7")), text("Text8"),
                             text("Text11"), stamp},
              checkIndicator, saveIndicator);
        break;
    case ExamMaster::Timing:
        // Where a box has an input mask, displayText() keeps the blank places that text() leaves
        // out, so an unfinished time reaches the check as it looks on screen.
        steps(TimingEntry{n, text("Text2"), line(QStringLiteral("MaskEdBox1"))->displayText(),
                          line(QStringLiteral("MaskEdBox2"))->displayText(), stamp},
              checkTiming, saveTiming);
        break;
    case ExamMaster::RegularTest:
        steps(RegularTestEntry{n, text("Text2"), picked("Text12", "Text5"), stamp}, checkRegularTest,
              saveRegularTest);
        break;
    case ExamMaster::Subject: {
        SubjectEntry e = subjectEntryOf(n, text("Text2"), line("Text25"), line("Text7"), line("Text4"), line("Text8"),
                                        nonTeaching_->isChecked(), text("Text12"), gridLines());
        e.stamp = stamp;
        steps(std::move(e), checkSubject, saveSubject);
        break;
    }
    }

    const QString notSaved = recordTitle() + QStringLiteral(" Not Saved: ");
    const auto focus = [this](const QString &box) { focusControl(box); };
    // The grade, timing and subject windows always ask "Accept".
    const bool alwaysAccept =
        kind_ == ExamMaster::Grade || kind_ == ExamMaster::Timing || kind_ == ExamMaster::Subject;
    // The callbacks refer to local variables of this method, so they must not be kept or run after
    // it has returned.
    parts::runEntrySave({
        .menuKey = key,
        .mode = mode_,
        .check = [&]() -> std::optional<parts::SaveStop> {
            // The entry's own check goes first. Unless it already refused the number box, the
            // reservation is tried as well, and a number held elsewhere then replaces a refusal
            // about another box. That happens only when checkNumberText comes back empty; its
            // three "x" texts are fillers that are not shown.
            std::optional<ExamRefusal> refusal;
            try {
                refusal = checkEntry();
                // A number another desktop holds is not saved here.
                if (!refusal || refusal->focus != QLatin1String("Text1"))
                    if (auto held = checkHeld();
                        held && !masters::checkNumberText(
                                    n, {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")}))
                        refusal = held;
            } catch (const db::Error &e) {
                return failureStop(notSaved, e.message());
            }
            if (refusal)
                return refusalStop(*refusal, focus);
            return std::nullopt;
        },
        .save = [&] { return outcomeStop(keepingStamp(saveEntry(), shownStamp_), notSaved, focus); },
        .saved = [&] { afterSave(isNew); },
        .notSaved = notSaved,
        // The master item's rights, however the window was reached; a new entry from a
        // pop-up also meets "No Master Creation".
        .afterRight = [&] { return main_ || !isNew || ui::quickAddAllowed(true); },
        .question = alwaysAccept ? QStringLiteral("Accept") : QString(),
    });
}

// wasNew is the mode from before the save. It decides whether the window moves on to the next
// entry or stays with the one just changed.
void ExamMasterForm::afterSave(bool wasNew)
{
    if (main_)
        listRecords();
    if (kind_ == ExamMaster::Timing || kind_ == ExamMaster::Subject) {
        // The timing and subject windows move on to the next free number after every save.
        numberBox_->offerNextNumber();
        number_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (wasNew) {
        numberBox_->offerNextNumber();
        name_->setFocus(Qt::OtherFocusReason);
    } else {
        // Reads the record back, so the boxes and shownStamp_ match what is now stored and a
        // second save starts from the current stamp.
        showRecord();
        number_->setFocus(Qt::OtherFocusReason);
    }
}

void ExamMasterForm::deleteClicked()
{
    // The number box may still have the focus with a number just typed; its check has to pass
    // before anything is deleted under that number.
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(menuKey()))
        return;
    db::Connection &cnn = common::Cnn();
    const QString n = number_->text();
    // Only the entry shown is deleted.
    const std::optional<qint64> stamp = stored() ? shownStamp_ : std::nullopt;
    masters::DeleteOutcome out;
    switch (kind_) {
    case ExamMaster::Exam: out = deleteExam(cnn, n, stamp); break;
    case ExamMaster::Grade: out = deleteGrade(cnn, n, stamp); break;
    case ExamMaster::Indicator:
    case ExamMaster::SecondIndicator: out = deleteIndicator(cnn, n, stamp); break;
    case ExamMaster::Timing: out = deleteTiming(cnn, n, stamp); break;
    case ExamMaster::RegularTest: out = deleteRegularTest(cnn, n, stamp); break;
    case ExamMaster::Subject: out = deleteSubject(cnn, n, stamp); break;
    }
    // If the delete did not go through, the record stays on screen and the list is not read again.
    if (!parts::deleteWentThrough(out, number_, recordTitle() + QStringLiteral(" Not Deleted ???")))
        return;
    if (main_)
        listRecords();
    if (kind_ == ExamMaster::Timing) {
        number_->clear();
        numberBox_->offerNextNumber();
    } else {
        numberBox_->retype();
    }
    number_->setFocus(Qt::OtherFocusReason);
}

// closeWindow is supplied by the shell around the form: the screen closes through ScreenRegistry,
// the pop-up ends with reject().
void ExamMasterForm::rejectClicked()
{
    parts::closeConfirmed(closeWindow);
}

namespace {

// The small master's quick-add window over `box`: closed without a save, the box keeps
// what it held (its code box does too); a saved entry is looked up at once.
void addSmallMaster(QLineEdit *box, const NamedMaster &m)
{
    // Remembered before the window opens, because the box may hold other text once it returns.
    const QString before = box->text();
    const auto added =
        masters::OpenQuickMasterEntry(box, QString::fromLatin1(m.quickAddTitle), QString::fromLatin1(m.codeField),
                                      QString::fromLatin1(m.nameField), QString::fromLatin1(m.table));
    if (!added.saved())
        box->setText(before);
    else if (auto *lb = ui::LookupBox::of(box))
        lb->resolve();
    box->setFocus(Qt::OtherFocusReason);
}

// The subject and exam pop-ups hand nothing back: the box keeps its text.
void addInPopup(const QString &kind, QWidget *parent, QLineEdit *box)
{
    ui::QuickAddRequest r;
    r.kind = kind;
    r.parent = parent;
    ui::runQuickAddWindow(r);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}

} // namespace

// The button's name and the kind together choose the master to add to. The QuickAdd right is
// tested before any window opens.
void ExamMasterForm::plusClicked(const QString &plusName)
{
    if (kind_ == ExamMaster::SecondIndicator && plusName == QLatin1String("Command1"))
        return; // the sub-section's button has no action
    if (!users::checkRight(menuKey(), users::Role::QuickAdd))
        return;
    // For a subject, Command6 belongs to the exam of the marks line, Command7 to the group, and
    // any other button to the section.
    if (kind_ == ExamMaster::Subject && plusName != QLatin1String("Command6")) {
        const bool group = plusName == QLatin1String("Command7");
        addSmallMaster(line(group ? QStringLiteral("Text25") : QStringLiteral("Text4")),
                       group ? masterlist::kSubjectGroup : masterlist::kSubjectSection);
        return;
    }
    if (kind_ == ExamMaster::Subject) {
        addInPopup(QStringLiteral("exam"), window(), line(QStringLiteral("Text20")));
        return;
    }
    if (kind_ == ExamMaster::Exam) {
        // In the exam window Command5 adds a group and any other button a sub-group.
        const bool group = plusName == QLatin1String("Command5");
        addSmallMaster(line(group ? QStringLiteral("Text12") : QStringLiteral("Text7")),
                       group ? masterlist::kExamGroup : masterlist::kExamSubGroup);
        return;
    }
    // For a regular test this is the exam look-up and for the indicators the subject look-up; both
    // sit in Text12.
    addInPopup(kind_ == ExamMaster::RegularTest ? QStringLiteral("exam") : QStringLiteral("subject"), window(),
               line(QStringLiteral("Text12")));
}

// Called from closeEvent in the screen and through the function given to setForm in the pop-up, so
// the number box learns of the closing in both.
void ExamMasterForm::windowClosing()
{
    numberBox_->windowClosing();
}

// The subject window also starts in the number box, along with the timing and grade windows.
void ExamMasterForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timing and grade windows start in the number box, the others in the name box.
    QWidget *first =
        kind_ == ExamMaster::Timing || kind_ == ExamMaster::Grade || kind_ == ExamMaster::Subject ? number_ : name_;
    // A show event can come more than once, so a focus already in one of these two boxes is left
    // where it is.
    if (!name_->hasFocus() && !number_->hasFocus())
        first->setFocus(Qt::OtherFocusReason);
}

bool ExamMasterForm::eventFilter(QObject *watched, QEvent *event)
{
    // Switching to another window or opening a pop-up menu also sends FocusOut, but the user has
    // not finished with the box then, so its text is not rewritten.
    const bool leaving = event->type() == QEvent::FocusOut &&
                         static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
                         static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
    if (leaving) {
        if (auto *m = qobject_cast<QPlainTextEdit *>(watched))
            common::StripTrailingInvalidChars(m);
        // Brings the typed grade point to two decimals, so 7.5 becomes 7.50. The event is not
        // swallowed, and the box still handles its own loss of focus.
        if (kind_ == ExamMaster::SecondIndicator && watched == control(QStringLiteral("Text7"))) {
            QLineEdit *b = line(QStringLiteral("Text7"));
            b->setText(QString::number(db::val(b->text()), 'f', 2));
        }
    }
    // Returning true keeps the key from the grid, which would otherwise act on it a second time.
    if (watched == list_.grid && parts::routeListKey(event, list_.grid, number_, list_.search, list_.frame, main_))
        return true;
    if (routeLineGridKey(watched, event,
                         {marks_, control(QStringLiteral("Text20")), buttons_.accept, [this] { takeBackMarksLine(); }}))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the windows ---------------------------------------------------------------------

FrmExamMasterScreen::FrmExamMasterScreen(ExamMaster kind, bool applyRights, QWidget *parent)
    : ExamMasterForm(kind, true, applyRights, parent)
{
    // Set after the base constructor has built the form. rejectClicked reads it only when it runs,
    // so the order does no harm.
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

// Closing is always accepted here; a question comes only on the way through rejectClicked.
// windowClosing runs first, while the form is still whole.
void FrmExamMasterScreen::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

// Builds the same form as the screen, but with main_ false and the rights always applied.
FrmExamMasterPopup::FrmExamMasterPopup(ExamMaster kind, QWidget *parent)
    : parts::ModalWindow(examWindowName(kind, false), parent)
{
    form_ = new ExamMasterForm(kind, false, true, this);
    form_->setObjectName(examWindowName(kind, false) + QStringLiteral("Form"));
    // The title comes from the form, so this must wait until the form has been constructed.
    setWindowTitle(form_->windowTitle());
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

} // namespace raridi::exams
