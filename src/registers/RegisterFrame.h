#pragma once
// The demand bill register frame: what every register of Demand Bills Reports (and the
// fee receipt and fee structure registers built the same way) does around its own rows.
// A register is a description and a builder:
//
//   RegisterDescription d;
//   d.menuKey = "mnuDBillRpt(2)";
//   d.title = "Demand Bills Summary ( Month/Class Wise )";
//   d.options = FrameOptions::MonthClass;            // fee months, classes, sections
//   d.checkCaption = kPaymentsCaption;               // the option window's check box
//   d.columns = {...};                               // headings, widths, alignments
//   d.build = [](db::Connection &cnn, const FrameChoice &c, FrameProgress &p) {
//       auto bills = readBills(cnn, monthClassCriteria(c));      // plain records
//       p.start(int(bills.size()));
//       return buildSummary(d, bills, c.payments());             // rows, no widget
//   };
//   output::FrmRaridiRegister *w = runRegister(d);  // null after Esc, Reject or a failure
//
// runRegister asks the criteria (the date period, then the option window when the
// register has one), reads and builds the rows inside one db::ReadSnapshot with the
// progress window up, and shows them in a new FrmRaridiRegister, filled while hidden,
// its Print and Export under the Print right of the register's menu item. A failure
// closes the progress window and says "<title> Not Shown: <reason> ???"; no window
// opens. The builders are plain functions from records to output::ListRow rows: the
// frame's pieces they share (the month/class grouping with its headings, spacers and
// totals, the cell formats, the first and last empty rows) are below.

#include "db/Connection.h"
#include "db/Date.h"
#include "db/Money.h"
#include "output/GroupedList.h"
#include "picklists/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::output {
class FrmRaridiRegister;
}

namespace raridi::registers {

inline constexpr const char *kPaymentsCaption = "Including Payments Detail";

// ---- The criteria ---------------------------------------------------------------------

// The option window after the date period (if any).
enum class FrameOptions {
    None,
    MonthClass, // List1 the fee months (by number), List2 the classes, List3 the sections (by name)
    Own,        // the lists the register fills (RegisterDescription::fillOptions)
};

// What the clerk chose.
struct FrameChoice {
    Date from, to;                          // the date period, when asked
    picklists::ReportOptionsResult options; // the option window's answer, when shown
    bool payments() const { return options.checked; } // the check box ticked
};

// The month/class choice as the queries take it: names, bound.
struct MonthClassCriteria {
    QStringList months;                  // the ticked fee months, or every one
    QStringList classes;                 // the ticked classes, or every one
    std::optional<QStringList> sections; // the ticked sections; none ticked: no section condition
    bool payments = false;               // "Including Payments Detail"
};
MonthClassCriteria monthClassCriteria(const FrameChoice &choice);

// "<month> IN (?, ...) AND <class> IN (?, ...)" and, with sections ticked, "AND
// <section> IN (?, ...)", over the given column expressions; the names bound.
struct FrameCondition {
    QString sql;
    db::Params params;
};
FrameCondition monthClassCondition(const MonthClassCriteria &c, const QString &monthColumn,
                                   const QString &classColumn, const QString &sectionColumn);

// ---- Progress -------------------------------------------------------------------------

// The bar at step x 100 / (records + 3): step 1 when the records are read, one more
// per record and one after the rows are built; finish() takes the last step.
class FrameProgress {
public:
    explicit FrameProgress(picklists::ProgressWindow *bar = nullptr) : bar_(bar) {}
    void start(int records);
    void advance(int steps = 1);
    void finish();
    int step() const { return step_; }
    int total() const { return total_; }
    double value() const { return total_ > 0 ? 100.0 * step_ / total_ : 0; }
    // Told every value the bar is set to (for checks of the steps).
    void setObserver(std::function<void(double)> observer) { observer_ = std::move(observer); }

private:
    void show();
    picklists::ProgressWindow *bar_;
    std::function<void(double)> observer_;
    int total_ = 0;
    int step_ = 0;
    int shown_ = -1; // the percent the bar was last set to
};

// ---- The description ------------------------------------------------------------------

// The rows a builder gives: the column table as the register laid it out (fee-head
// columns included) and the rows under the heading row, either as ListRows in `rows` or,
// for the long registers, laid out in the list's own blocks (`laid`, then `rows` is empty).
struct FrameList {
    QList<output::ListColumn> columns;
    std::vector<output::ListRow> rows;
    output::ListRows laid{};

    size_t rowCount() const { return rows.size() + laid.size(); }
    // Every row as a ListRow, wherever the list holds it.
    std::vector<output::ListRow> listedRows() const;
};

struct RegisterDescription;
using FrameBuilder = std::function<FrameList(db::Connection &, const FrameChoice &, FrameProgress &)>;

struct RegisterDescription {
    QString menuKey;            // the menu item: its Print right governs Print and Export
    QString title;              // with a date period: followed by " From dd/mm/yy To dd/mm/yy"
    bool askDates = false;      // the date-period dialog first; Esc ends the run
    FrameOptions options = FrameOptions::None;
    QString checkCaption;       // the option window's check box; empty: none
    QString entryCaption;       // the option window's entry field (Label1, Text1); empty: none
    QString entryText;          // the entry field's starting text
    // FrameOptions::Own: the option window's lists (filled on the data file).
    std::function<picklists::ReportOptions(db::Connection &, const FrameChoice &)> fillOptions;
    // Accept with List1 empty ends the run as Reject does (the fee months' list).
    bool needsList1 = true;
    int firstRows = 2;          // 2: row 1 stays empty under the headings; 1: the rows begin there
    bool closingRow = true;     // one empty row at the bottom
    bool progress = true;       // the progress window while the rows are read and built
    // The long registers of a year: how many sibling connections the run's moment may read
    // aside on (frameMoment), 0 for none.
    int readAside = 0;
    int currentCol = 1;         // the current cell when shown: row 1, this column
    QList<output::ListColumn> columns; // the column table (a builder may add fee-head columns)
    FrameBuilder build;
    // The title for a choice; unset: `title`, with the period when dates were asked.
    std::function<QString(const FrameChoice &)> titleOf;
};

QString frameTitle(const RegisterDescription &d, const FrameChoice &choice);

// Asks the criteria; none after Esc, Reject, an empty first list, or a failure reading
// the lists (said).
std::optional<FrameChoice> askFrameCriteria(const RegisterDescription &d);
// Builds the rows in one moment of the data file with the progress window up; none after
// a failure (said, the progress window closed first).
std::optional<FrameList> buildFrameList(const RegisterDescription &d, db::Connection &cnn, const FrameChoice &choice);
// A new register window with the rows, filled hidden, titled, its rights applied, then
// shown at the top left without blocking; it lives until the clerk closes it.
output::FrmRaridiRegister *showFrameList(const RegisterDescription &d, const QString &title, const FrameList &list);
// The same, the rows moved into the window's grid.
output::FrmRaridiRegister *showFrameList(const RegisterDescription &d, const QString &title, FrameList &&list);
// The three steps on the program's data connection; the window shown, or null.
output::FrmRaridiRegister *runRegister(const RegisterDescription &d);

// Readers that run more than one statement call this between them; tests set a hook
// there (a bill saved meanwhile from another desktop).
void frameReadStep();
// The moment a register's rows are being read in on this connection, for reading aside
// (its readAside siblings); null outside a run, or on another connection or thread.
db::ReadSnapshot *frameMoment(const db::Connection &cnn);
void setFrameReadStepHook(std::function<void()> hook);

// ---- Rows -----------------------------------------------------------------------------

// A grouped list over the description's columns: row 1 empty when its first row count
// is 2, the closing empty row when it has one.
output::GroupedListSpec frameSpec(const RegisterDescription &d, const QList<output::ListColumn> &columns);

// Cells: a date "dd/mm/yy" (empty when null); money "########0.00"; a missing amount
// empty, or "0.00" where the register shows it so; a number without money format
// ("500", "234.5"), as a stored amount shows unformatted.
QString dateCell(const Date &d);
QString moneyCell(const std::optional<Money> &m, bool zeroWhenMissing);
QString plainNumber(Money m);
QString numberCell(const std::optional<qint64> &n);

// ---- The month/class grouping ---------------------------------------------------------

// A record's place in it: its fee month and its student's present class and section, by
// codes (two classes of one name stay apart); the names head the groups and order them.
struct MonthClassKey {
    qint64 monthNo = 0;
    QString monthName;
    qint64 classCode = 0;
    QString className;
    qint64 sectionCode = 0; // 0: no section
    QString sectionName;
};
// Months by name (upper-cased, as both back ends sort alike), then number; classes and
// sections the same, a missing name first: < 0, 0, > 0.
int compareMonthClass(const MonthClassKey &a, const MonthClassKey &b);
// The keys of a ListRecord: {month, class and section}, then the bill's number when
// the register has the bill level.
QStringList monthClassKeys(const MonthClassKey &k, std::optional<qint64> bill = std::nullopt);

struct MonthClassGrouping {
    QList<int> totalColumns;   // the money columns of the CLASS, MONTH and GRAND TOTAL rows
    // The bill level inside the class (fee-head lines as records): a class counts its
    // bills, a BILL TOTAL after a bill of two lines or more.
    bool billLevel = false;
    QList<int> billColumns;    // cells shown on a bill's first line only
    // Each total row as built (a register's own cells); may be unset.
    std::function<void(output::ListRow &row)> adjust;
};
// The fee month's name in column 0 (yellow) heads each month, a spacer row before every
// month but the first; "CLASS : " + class + " " + section (bold, underlined) heads each
// class group; "CLASS TOTAL" after a class of two bills or more, "MONTH TOTAL" after a
// month of two class groups or more, a spacer and "GRAND TOTAL" after two months or
// more; total rows carry no mark. `keyOf` gives a record's key by its tag.
output::GroupedListSpec monthClassSpec(const RegisterDescription &d, const QList<output::ListColumn> &columns,
                                       const MonthClassGrouping &g,
                                       std::function<const MonthClassKey &(int tag)> keyOf);

} // namespace raridi::registers
