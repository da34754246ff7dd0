#pragma once
// The small modal dialogs of the reports and books, and the progress window.
//
//   if (auto period = ShowDatePeriodDialog()) build(period->from, period->to);
//   ReportOptions o; o.List1 = optionListFromQuery(Cnn(), "Select Class,Classcode From Class Order By Classcode");
//   if (auto r = ShowReportOptions(o)) { auto in = r.List1.inNumbers(); ... }
//   ShowSingleDateDialog("CASH BOOK");             // Ctrl+D on a day book
//   if (auto t = ShowTaskPicker({"CASH IN HAND", "SALES BOOK"}, 2855)) open(t.index);
//   { ProgressWindow progress; ... progress.setValue(100.0 / steps * done); }
//
// The program-wide answers are set as well: DialogOK by the date-period dialog and the
// option window, FromDate and ToDate by an accepted date period.

#include "db/Connection.h"
#include "db/Date.h"
#include "picklists/Criteria.h" // InList

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace raridi::picklists {

// ---- FrmDatedialog -----------------------------------------------------------------
struct DatePeriod {
    Date from;
    Date to;
};
// Both boxes start with today's date; a blank box takes the financial year's first
// (last) day of table Dt; the end date must lie inside the year and not before the
// start. Esc: nothing (DialogOK false, FromDate and ToDate keep their values).
std::optional<DatePeriod> ShowDatePeriodDialog(QWidget *parent = nullptr);

// ---- SOPT ----------------------------------------------------------------------------
struct OptionItem {
    QString text;
    qint64 data = 0; // the caller's code (class code, account code ...)
};
struct OptionList {
    bool visible = false; // a list not shown is hidden
    QList<OptionItem> items;
    QString caption;      // a label above the list ("CLASSES"); blank: none
    // What the list left unticked makes where it holds more than one line ("every
    // class"), for a work of documents that is said before Accept makes it (see
    // ReportOptions::count); blank: the list is not asked about.
    QString allMeans;
};
// A list from a query: the first column is the text, a second column (if any) the data.
OptionList optionListFromQuery(db::Connection &cnn, const QString &sql, const db::Params &params = {});

struct ReportOptionsResult;
struct ReportOptions {
    OptionList List1, List2, List3, List4;
    QString Check1Caption; // blank: no check box
    QString Label1Caption; // blank: no entry field
    QString Text1;         // the entry field's starting text
    // A sheet or run of documents: where lists with allMeans are left unticked, Accept
    // says first what it will make, with the documents count() finds for the answer
    // ("All fee months, every class: 7,200 bills. Go on?", ui::goOnWithAll), and No
    // keeps the window open in the first such list.
    std::function<qint64(const ReportOptionsResult &)> count;
    QString countNoun; // "bills"
};
struct OptionAnswer {
    QList<OptionItem> items;
    QList<bool> ticked;
    // The items a report takes: the ticked ones, or every one when none is ticked.
    QList<int> chosen() const;
    QStringList chosenTexts() const;
    QList<qint64> chosenData() const;
    InList inTexts() const;   // "IN (?, ...)" over the chosen texts, bound
    InList inNumbers() const; // over the chosen data
};
struct ReportOptionsResult {
    bool accepted = false;
    OptionAnswer List1, List2, List3, List4;
    bool checked = false; // Check1
    QString text;         // Text1
    explicit operator bool() const { return accepted; }
};
// Accept: the answer; Reject asks "Reject  !!!" / "Are you Sure ?" first.
ReportOptionsResult ShowReportOptions(const ReportOptions &options, QWidget *parent = nullptr);

// ---- Frmaskdailydate -------------------------------------------------------------------
// The routine that fills a day book or daily register for a date "dd/mm/yyyy"; the
// areas that own the books register theirs under the tags below at start-up
// ("DFEE RECEIPT" refills the open register window in place).
using DayBookRoutine = std::function<void(const QString &date)>;
void registerDayBookRoutine(const QString &tag, DayBookRoutine routine);
// The fifteen tags, in the order they are tested (exact, case-sensitive).
const QStringList &dayBookTags();
// Asks for one date and calls the routine of the tag with it. Returns the date given
// to the routine, or nothing after Esc. A tag outside the table keeps the window open
// on Enter (only Esc closes it).
std::optional<QString> ShowSingleDateDialog(const QString &tag, QWidget *parent = nullptr);

// ---- FrmAskoption ------------------------------------------------------------------------
struct TaskChoice {
    int index = -1; // of items
    QString text;
    explicit operator bool() const { return index >= 0; }
};
// "Pick a task": Enter picks the highlighted item (the first at opening), Esc leaves.
// heightTwips: the window's height as the chooser sets it (0 keeps the design height).
// enabled: one flag per item (missing flags count as enabled); a disabled item is shown
// greyed, the highlight passes it by and it cannot be picked.
TaskChoice ShowTaskPicker(const QStringList &items, int heightTwips = 0, QWidget *parent = nullptr,
                          const QList<bool> &enabled = {});

// ---- Frmprogress -------------------------------------------------------------------------
// The modeless wait window with its bar, open for the life of the object. Each showing
// takes the next assistant character (1 .. 9, then 1 again; app().progressTick).
class ProgressWindow {
public:
    explicit ProgressWindow(const QString &caption = QString(), QWidget *parent = nullptr);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    // A percentage 0 .. 100; a value outside is refused and the bar keeps its place.
    // The bar takes every value; it is drawn on the first step, on 100 and otherwise at
    // most every 50 ms of the work.
    void setValue(double percent);
    // The window's caption from now on (the step a tool is at).
    void setCaption(const QString &caption);
    int value() const;
    QWidget *window() const;
    void close();

private:
    void keepPainted();
    QPointer<QWidget> w_; // gone with its parent, if the parent goes first
    qint64 paintedAt_ = 0; // when the screen last had its paint events (ms of a steady clock)
    qint64 barDrawnAt_ = 0; // when the bar was last drawn at a step
    bool stepped_ = false;  // set to a value since it opened
};

// What the progress windows do, in order, for checks of a report's steps: Painted when
// a window's bar is drawn, Stepped when it is set to a new value.
enum class ProgressEvent { Painted, Stepped };
void setProgressObserver(std::function<void(ProgressEvent event, int value)> observer);
inline constexpr const char *ProgressCaption = "  PLEASE WAIT !!! SEARCHING RECORDS ......";

// The assistant character the progress window brings along, played by the shell:
// show(character 1-11, animation code, window, placement code), hide().
struct AssistantHooks {
    std::function<void(int character, int animation, QWidget *window, int placement)> show;
    std::function<void()> hide;
};
void setAssistantHooks(AssistantHooks hooks);

} // namespace raridi::picklists
