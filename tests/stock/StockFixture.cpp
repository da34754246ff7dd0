/*
 * Sets up and clears away the process-wide state that the stock screens read, and supplies helpers
 * that query the data, type and click. After SetUp two connections share one data file: the
 * screens work through common::app().cnn, while the checks read through cnn(), so they see only
 * what a screen has really stored. Answers to message boxes are queued in msgs before the click
 * that raises the box. In the same way, a helper that drives a modal window must be called before
 * the step that opens it.
 */
#include "StockFixture.h"

#include "common/ExportExcel.h"
#include "common/References.h"
#include "platform/ComputerName.h"
#include "platform/Settings.h"
#include "stock/RegisterStock.h"
#include "ui/FlexGrid.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/RegisterUsers.h"
#include "users/Rights.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace raridi::test {

void closeAllScreens()
{
    auto &reg = ui::ScreenRegistry::instance();
    for (const QString &k : reg.keys())
        reg.close(k);
    settle();
    // Deferred deletions are sent explicitly because Qt does not deliver them in ordinary event
    // processing outside a running event loop. Without this, closed screens could outlive the
    // test's connection.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void StockTest::SetUp()
{
    DbTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be tested for
    // again here before anything uses the data file.
    if (IsSkipped())
        return;
    platform::setComputerName(QStringLiteral("DESK-A"));
    platform::Settings::setPath(tempDir() + QStringLiteral("/settings"));
    common::setExportFolder(tempDir() + QStringLiteral("/export"));
    users::OperatorRights::current().reset();
    common::resetReferences();
    common::app().currentUser = QStringLiteral("CLERK");
    common::app().pickReturn.clear();
    // This is the screens' own connection. It is separate from cnn(), and TearDown closes it
    // before the base class cleans up.
    common::app().cnn = openSecond();
    // The one period runs from 1 April 2024 to 31 March 2025, so dates used in tests, such as 15
    // June 2024, fall inside it.
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    msgs = std::make_unique<MsgScript>();
    auto &reg = ui::ScreenRegistry::instance();
    registerUsersScreens(reg);
    stock::registerStockScreens(reg);
}

void StockTest::TearDown()
{
    if (!IsSkipped()) {
        // Screens go first, while the message script, the rights and the connection they may use
        // in closing still exist.
        closeAllScreens();
        msgs.reset();
        common::resetReferences();
        users::OperatorRights::current().reset();
        common::app().cnn.close();
        common::setExportFolder(QString());
        platform::setComputerName(QString());
        platform::Settings::setPath(QString());
    }
    DbTest::TearDown();
}

// A query without rows gives an empty list, and a single column gives bare values: a COUNT(*) of
// 40 comes back as the one entry "40".
QStringList StockTest::rows(const QString &sql, const db::Params &params)
{
    QStringList out;
    auto rs = cnn().query(sql, params);
    while (rs.next()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << rs.text(i);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

QStringList StockTest::auditRows()
{
    return rows(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog ORDER BY Logno"));
}

QStringList StockTest::lots()
{
    QStringList out;
    auto rs = cnn().query(QStringLiteral("SELECT Pno1, Stock, Netrate, Qty FROM Stock ORDER BY Sno"));
    // The net rate is read as money, not text, because the column holds hundredths of a rupee:
    // 1050 stands for 10.50.
    while (rs.next())
        out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.money(2).toString() +
                   QLatin1Char('|') + QString::number(rs.number(3));
    return out;
}

// Puts the same operator in two places: the rights object in memory and a row in the Operator
// table. The group number 2 has to agree in the settings, in each withheld right and in the
// inserted row.
void StockTest::withhold(const std::vector<Withheld> &rights, bool noMasterCreation)
{
    users::OperatorSettings op;
    op.found = true;
    op.userName = QStringLiteral("CLERK");
    op.group = 2;
    op.noMasterCreation = noMasterCreation;
    std::vector<users::WithheldRight> rows;
    for (const Withheld &w : rights)
        rows.push_back({2, QString::fromLatin1(w.menu), w.index, QString::fromLatin1(w.right)});
    // The order is by menu name alone, and std::sort is not stable, so several rights of one menu
    // may follow each other in any order.
    std::sort(rows.begin(), rows.end(),
              [](const users::WithheldRight &a, const users::WithheldRight &b) { return a.menuName < b.menuName; });
    users::OperatorRights::current().load(op, rows);
    cnn().exec(QStringLiteral("INSERT INTO Operator (Sno, UserName, [group], Nomastercreation, Lastmodify, ViewRecords) "
                              "VALUES (2, 'CLERK', 2, ?, 0, 1)"),
               {noMasterCreation ? 1 : 0});
}

void StockTest::product(qint64 no, const QString &name, const char *rate, double tax, double disc, int type)
{
    // A null rate is bound as an empty parameter, which keeps "no rate" distinct from a rate of
    // zero.
    cnn().exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, PRate, Taxper, Discper, Type) VALUES (?, ?, ?, ?, ?, ?)"),
               {no, name, rate ? db::Param(Money::parse(QString::fromLatin1(rate))) : db::Param(), tax, disc, type});
}

// Types through key events, so the box's own key and edit handling runs as it would for a user.
// The old text is selected first, so the first key replaces it. An empty text would send no key at
// all and leave the old value, hence the Backspace.
void StockTest::retype(QLineEdit *box, const QString &text)
{
    focus(box);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

void StockTest::retype(QComboBox *box, const QString &text)
{
    focus(box);
    // Any popup is closed between focusing and typing. The combo box must be editable, since
    // lineEdit() is null otherwise.
    closePopups();
    box->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

QWidget *StockTest::openScreen(const char *menuKey)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(menuKey));
    // When the registry opens nothing the result is null, which callers have to check.
    if (w)
        showWindow(w);
    return w;
}

QLineEdit *StockTest::box(QWidget *w, const char *name)
{
    return find<QLineEdit>(w, QString::fromLatin1(name));
}

QPushButton *StockTest::button(QWidget *w, const char *name)
{
    return find<QPushButton>(w, QString::fromLatin1(name));
}

ui::FlexGrid *StockTest::grid(QWidget *w, const char *name)
{
    return find<ui::FlexGrid>(w, QString::fromLatin1(name));
}

QString StockTest::label10(QWidget *w)
{
    return find<QLabel>(w, QStringLiteral("Label10"))->text();
}

void StockTest::ok(QWidget *w)
{
    click(button(w, "Command1"));
}

void StockTest::whenProductWindowSavesStapler(bool deleteAgain)
{
    // Clearing the products above 3 makes 4 the next number, which the callback relies on when it
    // deletes again.
    cnn().exec(QStringLiteral("DELETE FROM Product WHERE Pno1 > 3"));
    whenModal(QStringLiteral("frmProductmaster"), [this, deleteAgain](QWidget *m) {
        retype(find<QLineEdit>(m, "Text2"), QStringLiteral("STAPLER"));
        msgs->yes();
        click(find<QPushButton>(m, "Command2"));
        if (deleteAgain) {
            // Entering the number has to bring the stored record back, name included, before
            // Delete is clicked. This also shows that the save took effect.
            retype(find<QLineEdit>(m, "Text1"), QStringLiteral("4"));
            ASSERT_EQ(find<QLineEdit>(m, "Text2")->text(), QStringLiteral("STAPLER"));
            msgs->yes();
            click(find<QPushButton>(m, "Command3"));
        }
        msgs->yes();
        click(find<QPushButton>(m, "Command4"));
    });
}

// Renaming the table makes the copy fail for the screen too, as both connections use one file. The
// script is cleared first so that the last message can only come from this deletion, and the table
// gets its name back before returning so that later steps find it.
QString StockTest::deleteWithoutTheBin(QWidget *w)
{
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRec RENAME TO DeleRecAway"));
    msgs->clear();
    msgs->yes();
    click(button(w, "Command3"));
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRecAway RENAME TO DeleRec"));
    return msgs->texts().isEmpty() ? QString() : msgs->last();
}

} // namespace raridi::test
