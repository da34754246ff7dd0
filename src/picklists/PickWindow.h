#pragma once
// One engine behind the four pick windows. The families differ only in the options
// of PickBehaviour (pinned by the tests); the framework multi-column window adds its
// filter, re-read, preview, hot-key and detail-line keys on top.

#include "picklists/PickLists.h"
#include "picklists/PickSearch.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>
#include <QPointer>

class QKeyEvent;

namespace raridi::picklists {

enum class PickKind { Single, MultiColumn, FrameworkSingle, FrameworkMulti };

struct PickBehaviour {
    const char *formName;
    int widthTwips, heightTwips; // client area as designed
    EdgeRule edge;
    QColor highlight;              // the current cell
    bool doubleClickPicks;
    bool tabLeaves;                // Tab / Shift+Tab close the list
    bool searchExtendsBoxText;     // the box's text starts the type-ahead text
    bool sortsWhenOpenedBlank;     // a blank box still sorts the list at opening
    enum class Strip { None, MoreRecords, TotalAboveBelow, CountsBelowAbove } strip;
    int visibleRows;               // rows of a page, for the above/below counters
};
PickBehaviour pickBehaviour(PickKind kind);

// Rows of a query: headings (field names) and texts (NULL as empty, dates dd/mm/yyyy).
// A failing statement gives no rows, `failed` and the engine's words in `why`: the
// openers then say that the list could not be read and show no list.
struct QueryRows {
    QStringList fields;
    Rows rows;
    bool failed = false;
    QString why;
};
QueryRows readQueryRows(db::Connection &cnn, const QString &sql, const db::Params &params = {});

class PickWindow : public QDialog {
    Q_OBJECT
public:
    PickWindow(PickKind kind, QWidget *parent);

    PickKind kind() const { return kind_; }
    const PickBehaviour &behaviour() const { return beh_; }
    ui::FlexGrid *grid() const { return grid_; }
    QLabel *searchLabel() const { return label1_; }

    // Data: headings of row 0 and the data rows (an empty list shows one blank row).
    void setData(const QStringList &headings, const Rows &rows);
    const Rows &rows() const { return rows_; }
    void setColumnLayout(const QString &headers, const QString &widths, const QString &alignments,
                         int defaultWidth);
    // The heading of column c (kept through every re-sort of the rows).
    void setHeading(int c, const QString &text);
    // The query's field names (for the column filter).
    void setFields(const QStringList &fields) { fields_ = fields; }
    // Row 1 of that column (a column beyond the last: column 0), without marking it.
    void setCurrentColumn(int column);
    // Places the window over the box (global coordinates).
    void placeOver(QWidget *box);

    // The opener's initial search: the list stands on the first row that begins with the
    // text, or on no row over an empty text or one that begins no row.
    void initialSearch(const QString &text, int column);
    // The list stands on no row (a list of rows; an empty list's blank row stays current):
    // Enter, Insert and the hot keys then take none until the clerk moves to a row.
    void chooseNoRow();

    // Results.
    int resultCode() const { return code_; }
    PickExit exitKind() const { return exit_; }
    QString chosenValue() const { return chosen_; }
    QStringList currentRowCells() const;
    QString hotKey() const { return hotKey_; }

    // Framework multi-column window state (set by the opener).
    struct Framework {
        QString listQuery;
        QString alternateQuery;
        RememberedPick filterState; // query + filter kept with the box
        int returnColumn = 0;
        int searchColumn = 0;
        bool preview = false;
        bool insertTargetGiven = false;
        QString hotKeys;
        QString codeSortColumn;
        bool codeSortDescending = false;
        QString detailQuery;
        int detailKeyColumn = 0;
        QPoint parentTopLeft;
        QPointer<QLineEdit> targetBox;
        std::function<void()> addForm;
        db::Connection *cnn = nullptr;
        // column layout put back after every re-read
        QString headers, widths, alignments;
    } fw;
    // Asks for the F2 filter text; replaceable in tests. Returns false when abandoned.
    std::function<bool(QString &answer)> askFilter;

    void refreshStrip();
    bool compact() const { return compact_; }
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool handleKey(QKeyEvent *e);
    bool handleMainKey(QKeyEvent *e);
    bool handleFrameworkSingleKey(QKeyEvent *e);
    bool handleFrameworkMultiKey(QKeyEvent *e);
    void typeAhead(QChar c, bool backspace);
    void search(const QString &text);
    void pick(int column, PickExit exit, int code);
    void leave(PickExit exit, int code);
    void render();
    void markCurrent(const QColor &color);
    void gotoRow(int dataRow, bool top);
    // False when the list could not be read (said): the rows shown stay.
    bool rereadList(const QString &query, const ColumnFilter &filter, bool keepMarks);
    void columnFilter();
    void removeFilter();
    void requeryAfterAdd();
    void previewMove(int step);
    void leaveCompact();
    void refreshDetailLine();

    PickKind kind_;
    PickBehaviour beh_;
    ui::FlexGrid *grid_ = nullptr;
    QFrame *frame1_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *labels_[16] = {};
    QStringList headings_;
    Rows rows_;
    FrameworkSortState sortState_;
    bool searchFromCurrent_ = false;
    int code_ = 5;
    PickExit exit_ = PickExit::Cancelled;
    QString chosen_;
    QString hotKey_;
    bool compact_ = false;
    QPoint savedPos_;
    int detailRow_ = -1;
    QStringList fields_;
    bool moving_ = false; // the window itself moves the current cell
    // The box is empty or its text matched no row, and the clerk has not chosen one
    // since: Enter then picks nothing, so that neither an empty box nor a name not in
    // the list is ever replaced by the row that happens to be current.
    bool unmatched_ = false;
    int focusRectKept_ = 1; // the grid's focus mark, while none is shown
    void setUnmatched(bool on);
    // Whether the list may stand on no row: it holds rows (every kind of list alike).
    bool choosesNoneUnmatched() const;
};

// Moves the focus from `from` to the next (forward) or previous focusable control of
// its window, as Tab and Shift+Tab would.
void focusNeighbour(QWidget *from, bool forward);

} // namespace raridi::picklists
