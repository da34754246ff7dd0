/*
 * Prepares the data that the fees tests start from and writes their rows straight into the tables
 * by SQL, without going through the screens. SetUp must run first, as the helpers work on the
 * connection that the base fixture provides. The receipts helper alone spans several tables and
 * holds them together in one transaction.
 */
#include "FeesFixture.h"

#include "common/DocumentIdentity.h"

#include "fees/RegisterFees.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QTest>

namespace raridi::test {

void FeesTest::SetUp()
{
    ClerkTest::SetUp();
    // A skip in the base SetUp returns from that function only, so it has to be asked for here
    // before the connection is used.
    if (IsSkipped())
        return;
    fees::registerFeesScreens(ui::ScreenRegistry::instance());
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
}

void FeesTest::addClass(qint64 code, const QString &name)
{
    cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (?, ?)"), {code, name});
}

void FeesTest::addFeeMonth(qint64 no, const QString &name, const QString &from, const QString &to, const QString &due)
{
    // The due date may be left empty and goes through parseOrNull; the from and to dates are
    // required.
    cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate, Duedate) VALUES (?, ?, ?, ?, ?)"),
               {no, name, Date::parse(from), Date::parse(to), Date::parseOrNull(due)});
}

void FeesTest::addFeeHead(qint64 pcode, const QString &name)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (?, ?)"), {pcode, name});
}

// Both ends count: 5 to 7 makes three receipts. The date is in ISO form, unlike those handed to
// Date::parse in addFeeMonth.
void FeesTest::addReceiptsBroughtFrom(const QString &source, qint64 first, qint64 last, qint64 admissionNo, qint64 account,
                                      const QString &date)
{
    // Receipts, marks and history are committed together at the end, or not at all.
    db::Transaction tx(cnn());
    {
        // Amounts are kept in hundredths, so 100 is 1.00.
        db::Batch money(cnn(), QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode, Amount, Mop) "
                                              "VALUES (?, ?, ?, ?, 100, 'C')"));
        for (qint64 n = first; n <= last; ++n)
            money.add({n, Date::fromIso(date), admissionNo, account});
        money.finish();
    }
    {
        db::Batch marks(cnn(), QStringLiteral("INSERT INTO ImportedReceipt (Sno, Source, Sourcedigest, Copydigest) "
                                              "VALUES (?, ?, 'brought', 'brought')"));
        for (qint64 n = first; n <= last; ++n)
            marks.add({n, source});
        marks.finish();
    }
    // Their coming in their history, as the import records it.
    std::vector<common::BroughtDocument> brought;
    // Docmark and Changestamp are not among the values inserted above, so they are read back from
    // the rows, which needs the batch finished first.
    auto rs = cnn().query(QStringLiteral("SELECT Docmark, Sno, Changestamp FROM [Money] WHERE Sno >= ? AND Sno <= ?"),
                          {first, last});
    while (rs.next())
        brought.push_back({rs.text(0), rs.integer(1), rs.integer(2)});
    common::RecordBrought(cnn(), {}, brought, source);
    tx.commit();
}

void FeesTest::addProjectType(qint64 sno, const QString &name)
{
    cnn().exec(QStringLiteral("INSERT INTO ProjectType (Sno, Sname) VALUES (?, ?)"), {sno, name});
}

void FeesTest::retype(QLineEdit *box, const QString &text)
{
    // Real key events make the box emit textEdited and apply its mask, which setText would not do
    // in the same way. An empty text just leaves the box cleared.
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace raridi::test
