#pragma once
// The report criteria window VQ_FrmCusparty: up to four check-list grids filled from a
// query or a fixed option list, an optional asked value and an optional check box,
// and a remembered choice per report in table Cusparty.
//
//   CriteriaParams p;
//   p.Source1 = "Select Class,Classcode From Class Order By Classcode";
//   p.Headers1 = "CLASS,CLASSCODE"; p.Widths1 = "3500,1"; p.Mode1 = 1;
//   p.Source2 = "|SL|CONTINUED,|CURP|NOT CONTINUED"; p.IsList2 = 1; p.Mode2 = 1;
//   CriteriaResult r = ShowCriteriaWindow(p);
//   if (!r) return;                                   // rejected
//   auto in = r.grid(1).inNumbers(3);                  // the ticked (or all) class codes
//   cnn.query("... WHERE Classcode " + in.sql, in.params);
//
// A grid in the result is read as the grid was: row 0 is the heading row, rows 1 ..
// Rows()-1 the data rows; column 1 holds the tick ("1"/"0"), column 2 the first data
// column (the option or the query's first field), column 3 the second, and so on.
// A report builds its "In (...)" list with inTexts()/inNumbers(): the values are bound
// parameters, never spliced into the statement.

#include "db/Connection.h"
#include "picklists/PickSearch.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace raridi::picklists {

// The opener's 39 positional arguments, in their order, by their names. A grid whose
// ModeN is 0 is not used. ConnN nullptr means the program's connection Cnn().
struct CriteriaResult;
struct CriteriaParams {
    QString Source1; int IsList1 = 0; QString Headers1, Widths1, Aligns1; int Mode1 = 0;
    db::Connection *Conn1 = nullptr;
    int FitGrids = 0;
    QString AskPrompt;
    QString CheckCaption;
    QString Source2; int IsList2 = 0; QString Headers2, Widths2, Aligns2; int Mode2 = 0;
    db::Connection *Conn2 = nullptr;
    QString Source3; int IsList3 = 0; QString Headers3, Widths3, Aligns3; int Mode3 = 0;
    db::Connection *Conn3 = nullptr;
    QString Source4; int IsList4 = 0; QString Headers4, Widths4, Aligns4; int Mode4 = 0;
    db::Connection *Conn4 = nullptr;
    QString ReportName; int ReportNo = 0;
    int KeepGrid1 = 0, KeepGrid2 = 0, KeepGrid3 = 0, KeepGrid4 = 0, KeepText = 0, KeepCheck = 0;

    // Not positional: a starting text of the asked value (e.g. today's date), and bound
    // parameters of each grid's query for a caller that filters by a typed value.
    QString Text1;
    db::Params Params1, Params2, Params3, Params4;

    // Grid `n` (1 to 4) as most criteria ask it: check boxes in one left-aligned column
    // under `heading`, 3500 twips wide, filled from the query `source` (with `isList`,
    // from the list of items `source` spells).
    void setCheckGrid(int n, const QString &source, const QString &heading, bool isList = false);

    // A sheet or run of documents: where grids with allMeans (grid n at n - 1: "every
    // class") are left unticked with more than one row, Accept says first what it will
    // make, with the documents count() finds for the answer ("Every class: 1,200
    // certificates. Go on?", ui::goOnWithAll), and No keeps the window open in the first
    // such grid.
    std::array<QString, 4> allMeans;
    std::function<qint64(const CriteriaResult &)> count;
    QString countNoun;
};

// "IN (?, ?, ...)" and its values.
struct InList {
    QString sql;
    db::Params params;
};
// The list over values bound as given; no value: "IN (NULL)", which matches nothing.
InList inValues(db::Params values);

// One check-list grid as filled (and as the window leaves it).
struct CriteriaGrid {
    int mode = 0;          // 0 not filled, 1 check boxes, 2 option circles (>2: no pictures)
    QStringList headings;  // data columns' headings (grid columns 2..)
    QStringList fields;    // a query grid's field names, in column order
    ::raridi::picklists::Rows rows; // data rows: rows[i][0] is the tick "1"/"0", rows[i][1..] data
    int cursorRow = 0;     // starting row from a |CURP| item, 0 none
    QString unreadWhy;     // a query grid whose rows could not be read: why (the engine's words)

    int Rows() const { return int(rows.size()) + 1; }
    int Cols() const { return 2 + dataColumns(); }
    int dataColumns() const;
    // The grid's text at (row, column): row 0 headings, column 1 the tick, 2.. data.
    QString TextMatrix(int row, int column) const;
    bool ticked(int row) const; // row 1..Rows()-1
    void setTicked(int row, bool on);
    // The data rows a report takes: the ticked ones, or every one when none is ticked.
    std::vector<int> chosenRows() const;
    QStringList chosenValues(int column = 2) const;
    InList inTexts(int column = 2) const;   // values bound as text
    InList inNumbers(int column = 3) const; // values bound as numbers (val())
    // Option circles: the position (1..) of the ticked row, 0 when none.
    int tickedPosition() const;
};

struct CriteriaResult {
    bool accepted = false;
    std::array<CriteriaGrid, 4> grids;
    QString text;        // the asked value as typed
    bool checked = false;
    explicit operator bool() const { return accepted; }
    const CriteriaGrid &grid(int n) const { return grids[size_t(n - 1)]; } // n = 1..4
};

// Shows the window modally and returns what the clerk chose. After Reject every grid
// has Rows() == 1 and accepted is false.
CriteriaResult ShowCriteriaWindow(const CriteriaParams &params, QWidget *parent = nullptr);

// ---- the logic behind the window (no widgets) ---------------------------------------

// An option list: items split at ",", trimmed; "|SL|" starts a row ticked, "|CURP|"
// makes it the starting row (the last one wins).
CriteriaGrid fillFromOptionList(const QString &source, int mode);
// A query grid: one row per record, all unticked; an empty query gives one empty row, as
// the window always showed. A failing query gives that row too, with `unreadWhy` set:
// the window then says that the list could not be read and does not open.
CriteriaGrid fillFromQuery(db::Connection &cnn, const QString &sql, const db::Params &params, int mode);
// Cuts a query source at its first "::": the query and the link ("a=b").
void splitSource(const QString &source, QString *query, QString *link);
// "0,1,1,0": the ticks of the data rows.
QString GetGridTickList(const CriteriaGrid &grid);
// Applies a remembered tick list to the grid's rows by position.
void ApplySavedTicks(CriteriaGrid &grid, const QString &list);
// Refills `linked` from its query, keeping the rows whose field in data column a
// matches (by numeric value) data column b of the chosen rows of `before`. Returns
// false (nothing changed) when the link or query is not usable; a query that fails
// changes no row either and sets `unreadWhy`. When no row passes, the grid is left empty
// (no data rows). GridCol is set to a + 2.
bool NarrowLinkedGrid(const CriteriaGrid &before, CriteriaGrid &linked, const QString &query,
                      const QString &link, db::Connection &cnn, const db::Params &params = {});

// The remembered choice of a report (table Cusparty).
struct SavedChoice {
    std::array<QString, 4> grids; // tick lists, empty for none
    QString text;
    bool hasText = false;
    bool checked = false;
};
std::optional<SavedChoice> ReadCriteriaChoices(db::Connection &cnn, const QString &reportName, int reportNo);
void SaveCriteriaChoices(db::Connection &cnn, const QString &reportName, int reportNo,
                         const std::array<int, 4> &keepGrids, const std::array<QString, 4> &tickLists,
                         const QString &text, bool checked);

} // namespace raridi::picklists
