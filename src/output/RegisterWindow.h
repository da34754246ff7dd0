#pragma once
// RegisterWindow: the one window of every level of the invoice registers (the year,
// the month and the detail window of a register). A header band (Text3 "Raridi", Text4
// "Account", Image1, Label2 "Brinor Raridi Veraduvozo", the register's title Label1),
// the title band Picture2 with the report title Label3, the grid MSHFlexGrid1 in
// Frame1, two key legends Label4 and Label5 at the foot when the level has keys, and
// the menu "&Report": Print (Ctrl+P), Export To Excel (Ctrl+M), &Quit. The menu sits on
// the window itself.
//   - Esc anywhere asks "Exit  !!!" / "Are you Sure ?"; Yes closes the window;
//   - Print hands the grid, Label3 and the school heading to the text printout, Export
//     To Excel the grid and Label3 when the grid has more than its heading row; both
//     first ask the print check the register gives (the operator's Print right);
//   - the window shows a RegisterView and keeps it: the keys read the rows' dates from
//     the view, never from the cells' texts.
//
//   auto *w = new RegisterWindow(setup);
//   w->onGridKey(Qt::Key_Return, [w] { ... w->currentRow() ... });
//   w->showView(view, "MONTH : April 2008");

#include "output/RegisterRows.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <QWidget>
#include <QColor>
#include <functional>
#include <optional>

class QAction;
class QMenuBar;

namespace raridi::output {

// A register grid's own look, for a window that has one: the body and fixed cells in
// Arial bold of this size, the cells', the fixed cells' and the empty area's colours.
struct RegisterGridLook {
    double fontPoints = 0;
    QColor back, fore, fixedBack, fixedFore, beyond;
};

struct RegisterWindowSetup {
    QString formName;    // "FrmSRegister"
    QString heading;     // "Raridi Sale Register"
    QString exportItem;  // "mnuexpexcel" or "mnuexptoexcel"
    QString legend1;     // Label4; empty: no legends
    QString legend2;     // Label5
    std::function<bool()> printCheck; // Print and Export run only when it gives true
    QString exportPrefix; // put at once before Label3 in the spreadsheet's title
    std::optional<RegisterGridLook> gridLook = std::nullopt; // unset: the program's grid look
};

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    explicit RegisterWindow(const RegisterWindowSetup &setup, QWidget *parent = nullptr);
    ~RegisterWindow() override;

    // Rebuilds the grid whole from the view and sets the title.
    void showView(RegisterView view, const QString &title);
    const RegisterView &view() const { return view_; }
    // The view's row under the grid's current row; null on the heading row.
    const RegisterRow *currentRow() const;

    // A key on the grid runs the callback (Enter covers both Enter keys).
    void onGridKey(int key, std::function<void()> callback);
    // Run once when the window closes (after Esc and Yes, &Quit or its sub-window's close).
    void setOnClose(std::function<void()> hook) { onClose_ = std::move(hook); }

    void print();
    void exportToExcel();
    void quit();
    QAction *action(const QString &name) const;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Text3 = nullptr;
    QLabel *Text4 = nullptr;
    QLabel *Image1 = nullptr;
    QWidget *Picture1 = nullptr;
    QWidget *Picture2 = nullptr;
    QFrame *Frame1 = nullptr;
    ui::FlexGrid *MSHFlexGrid1 = nullptr;
    QMenuBar *menuBar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    RegisterWindowSetup setup_;
    RegisterView view_;
    ui::KeyRouter *keys_ = nullptr;
    QList<QAction *> actions_;
    std::function<void()> onClose_;
    bool closing_ = false;
    bool closed_ = false;
};

} // namespace raridi::output
