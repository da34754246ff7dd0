#pragma once
// A data file of its own for each test, opened as the run's data connection (the
// screens use it) with the test's own connection beside it for checking; the operator
// "CLERK" on desktop "DESK-A", scripted message boxes, the settings store in the
// test's folder, and the stock and users screens registered.

#include "common/AppState.h"
#include "support/MsgScript.h"
#include "support/TestDb.h"

#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

class QLineEdit;
class QComboBox;
class QPushButton;
class QWidget;

namespace raridi::ui {
class FlexGrid;
}

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace raridi::test {

class StockTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of a query, each row's fields joined by "|".
    QStringList rows(const QString &sql, const db::Params &params = {});
    // The audit rows as "Rectype|Recno|Action", oldest first.
    QStringList auditRows();
    // The stock rows as "Pno1|Stock|Netrate|Qty" (net rate in rupees), by number.
    QStringList lots();

    // Withholds rights of menu items from the operator: {"mnuOpStock", 0, "Delete"}.
    struct Withheld {
        const char *menu;
        int index;
        const char *right;
    };
    void withhold(const std::vector<Withheld> &rights, bool noMasterCreation = false);

    // A product row as the book or product master leaves it.
    void product(qint64 no, const QString &name, const char *rate = nullptr, double tax = 0, double disc = 0,
                 int type = 1);

    static void retype(QLineEdit *box, const QString &text);
    static void retype(QComboBox *box, const QString &text);

    // The screen of a menu item opened from the registry and shown.
    static QWidget *openScreen(const char *menuKey);
    // A screen's controls by their names.
    static QLineEdit *box(QWidget *w, const char *name);
    static QPushButton *button(QWidget *w, const char *name);
    static ui::FlexGrid *grid(QWidget *w, const char *name = "MSHFlexGrid1");
    // The item count (Label10) of an invoice screen.
    static QString label10(QWidget *w);
    // Ok (Command1) of an invoice screen's item row.
    static void ok(QWidget *w);
    // Delete (Command3) of an invoice screen, confirmed, while the recycle bin cannot take
    // the copy: the last message shown (empty when none).
    QString deleteWithoutTheBin(QWidget *w);
    // Drives the product window that opens next: saves the product STAPLER (number 4
    // while no product above 3 is stored), deletes it again there when `deleteAgain`,
    // and closes the window.
    void whenProductWindowSavesStapler(bool deleteAgain);

    std::unique_ptr<MsgScript> msgs;
};

void closeAllScreens();

} // namespace raridi::test
