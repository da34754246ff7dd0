#pragma once
// LedgerScreen: the frame every ledger-like screen shares (the student, multi-student,
// party and employee ledgers, and the cash and day books that list ledger lines).
//
// It holds the header strip (Picture1: "Raridi", "Account", the title Label1, today's
// date Label2, the caption Label3), the entry frame Frame1 that the screen fills with its
// boxes, the "&Ok" button Command1, the ledger grid MSHFlexGrid1 in Frame2, and a menu
// bar of the screen's own with the "Report" menu: Mnusave "Print Preview", Mnucancel
// "Export To Excel", mnuexit "Exit". It does for every screen:
//   - "&Ok" builds the ledger (fillLedger);
//   - Enter or a double-click on a line opens the document behind its reference
//     (column 1) through common::OpenVoucherRefDocument, then rebuilds the ledger and
//     puts the current cell back where it was (row 1, column 2 when that row is gone);
//   - the current cell of the grid is light orange while it is current, except on the
//     summary row, which keeps its yellow and red;
//   - "&Ok" turns 0x40C0 with the focus and 0xC000 without;
//   - Esc anywhere asks "Reject  !!!" / "Are you Sure ?"; Yes closes, No on "&Ok"
//     puts the focus into the first lookup box;
//   - Print Preview and Export To Excel meet the Print right of the screen's menu item;
//     Print Preview hands report code "SAC" and the screen's form number to the report
//     runner with the tables of the statements (the account's lines bound as a
//     parameter) and, after them, the ledger statement as the screen shows it
//     (ledgerPrintTables): the layouts print those rows, so that the print reads as
//     the screen does, line for line.
//
// A screen derives from it, builds its boxes in Frame1 and calls finishSetup() at the
// end of its constructor.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "db/Connection.h"
#include "report/DataTable.h"
#include "ui/ScreenWidgetsFwd.h"

class QAction;
class QMenuBar;

namespace raridi::accounts {

enum class LedgerKind;

struct LedgerScreenSetup {
    QString formName;       // objectName: "FrmSAcstatus"
    QString title;          // "Students Account Ledger"
    QString menuKey;        // the menu item whose rights apply: "mnuAdmission(8)"
    int formno = 0;         // print form number of report code "SAC"
    bool focusHighlight = true; // the program's focus highlight (else text boxes select all)
    bool exportNeedsRows = true; // a grid of its heading row alone is not exported
    bool menuShortcuts = true;   // Ctrl+P and Ctrl+M
    int widthTw = 13200;
    int heightTw = 7900;
    int entryHeightTw = 1000;    // height of the entry frame
    int referenceColumn = 1;     // the grid column that holds a line's document reference
};

class LedgerScreen : public QWidget {
    Q_OBJECT
public:
    explicit LedgerScreen(const LedgerScreenSetup &setup, QWidget *parent = nullptr);
    ~LedgerScreen() override;

    const LedgerScreenSetup &setup() const { return setup_; }

    // The operations of the frame, also for tests.
    void build();         // "&Ok"
    void drillDown();     // the current line's document, then the rebuild
    void printPreview();  // Report > Print Preview
    void exportToExcel(); // Report > Export To Excel
    void exitScreen();    // Report > Exit
    QAction *action(const QString &name) const;

    // The account code the ledger is built for (the hidden code box).
    virtual QString accountCode() const = 0;
    // The "::"-joined statements of the print preview (the ledgers: the account's lines
    // second) and the values bound to each; nothing is printed for an empty list.
    virtual QString printStatements() const;
    virtual std::vector<db::Params> printParams() const;
    // The tables the print is fed with: one per statement, then the ledger statement
    // of the account as the screen shows it (read afresh) and the account for the
    // heading (ledgerAccountTable). A failing read of the ledger throws db::Error.
    QList<report::DataTable> printTables() const;
    // The ledger statement's member: how the screen words and orders its lines.
    virtual LedgerKind ledgerKind() const = 0;
    // The title of the spreadsheet export.
    virtual QString exportTitle() const = 0;

    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QPushButton *Command1 = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QWidget *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QMenuBar *menuBar = nullptr;

protected:
    // The screen's ledger routine on MSHFlexGrid1.
    virtual void fillLedger() = 0;
    // The empty grid of the screen (at load, and when the account changes).
    virtual void setupGrid() = 0;
    // The statements after the first four ("Select * From Admission" ...).
    virtual QStringList extraPrintStatements() const { return {}; }
    // Where Esc on "&Ok" puts the focus.
    virtual QWidget *firstLookupBox() const = 0;

    // Places the grid frame below the entry frame over the rest of the window (or in the
    // given rectangle, in twips) and wires keys and colours. Call once, last.
    void finishSetup(int gridTopTw = -1);
    // The account chosen changed: the grid goes back to its headings until "&Ok".
    void accountChanged();

    ui::KeyRouter *keys_ = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void paintGridCell(bool current);
    void watchKeys(QWidget *w);

    LedgerScreenSetup setup_;
    QList<QAction *> actions_;
    bool closing_ = false;
};

// Text boxes of the ledger screens.
QLineEdit *ledgerLookupBox(QWidget *parent, const QString &name);
QLineEdit *ledgerDisplayBox(QWidget *parent, const QString &name);
QLabel *ledgerLabel(QWidget *parent, const QString &name, const QString &caption);

} // namespace raridi::accounts
