/*
 * Fills a new data file with generated accounts, products, stock, invoices, employees and fee
 * rows, through the program's save routines in most places and by direct INSERTs in others. Names,
 * rates and dates are computed from loop counters. The makers hand rows to each other only through
 * the data file, so order counts: products come before opening stock, stock rows, purchases and
 * sales, because later makers pick products by number. When a save routine gives any outcome but
 * success, the maker throws a std::runtime_error with the routine's words and stops there.
 */
#include "BenchData.h"

#include "accounts/ModPartymaster.h"
#include "accounts/StarterRows.h"
#include "common/NumberReservation.h"
#include "common/StockRows.h"
#include "db/Date.h"
#include "db/Schema.h"
#include "fees/ReceiptCore.h"
#include "stock/ModProductmaster.h"
#include "stock/ModStockstatus.h"
#include "stock/purchase/ModPurchase.h"
#include "stock/sale/ModSale.h"
#include "staff/EmployeePhoto.h"
#include "staff/ModEmpmaster.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace raridi::bench {

QString benchServer()
{
    const QString s = qEnvironmentVariable("RARIDI_BENCH_PG");
    // A variable that is set but empty counts as not named, so the test server is taken then too.
    return s.isEmpty() ? qEnvironmentVariable("RARIDI_TEST_PG") : s;
}

db::Connection openFreshDataFile(const QString &folder, const QString &name, bool postgres)
{
    // The folder matters to SQLite only. With the name "stock" the result is the file stock.db in
    // the folder, or the database raridi_bench_stock on the server.
    db::ConnectionInfo info = postgres ? db::ConnectionInfo::postgres(benchServer(), QStringLiteral("raridi_bench_") + name)
                                       : db::ConnectionInfo::sqlite(folder + QLatin1Char('/') + name + QStringLiteral(".db"));
    // Dropping comes first so that a run starts without the rows of an earlier one; whatever stood
    // under this name is lost.
    db::Schema::dropDataFile(info);
    db::Schema::createDataFile(info);
    db::Connection cnn = db::Connection::open(info);
    // The starter rows are committed before the connection is handed out. The makers lean on them:
    // makeAccount looks up its group's name in AccountGroup, and makeFeeYear's vouchers credit
    // account 1, which it does not make itself.
    db::Transaction tx(cnn);
    accounts::writeStarterRows(cnn);
    tx.commit();
    return cnn;
}

void makeAccount(db::Connection &cnn, qint64 code, const QString &name, qint64 group, const Date &created,
                 const QString &shortName)
{
    accounts::AccountEntry e;
    e.number = QString::number(code);
    e.name = name;
    e.shortName = shortName;
    e.groupCode = QString::number(group);
    // The entry carries the group's name beside its code, so the name is read from the data file
    // to keep the two in agreement.
    e.groupName = cnn.scalar(QStringLiteral("SELECT Groupname FROM AccountGroup WHERE Groupno = ?"), {group}).toString();
    e.creationDate = created.toString();
    const masters::SaveOutcome out = accounts::SaveAccountRecord(cnn, e, true);
    // Failure text and refusal text are separate members of the outcome; joining them shows
    // whichever was filled.
    if (out.status != masters::SaveOutcome::Saved)
        throw std::runtime_error("account not saved: " + (out.error + out.refusal.message).toStdString());
}

void makeAccounts(db::Connection &cnn, qint64 first, int count, qint64 group, const QString &name, const Date &created)
{
    // The code is also part of the name: first 101, count 3 and "FEE HEAD" give FEE HEAD 101 to
    // FEE HEAD 103. A count of 0 makes none.
    for (int i = 0; i < count; ++i)
        makeAccount(cnn, first + i, QStringLiteral("%1 %2").arg(name).arg(first + i), group, created);
}

void makeProducts(db::Connection &cnn, int total, int books)
{
    // Items take the numbers 1 to items and books the numbers after them: total 1000 with 300
    // books gives items 1 to 700 and books 701 to 1000. The stock makers tell a book by its number
    // being above the item count, so this split must stay.
    const int items = total - books;
    for (int i = 1; i <= items; ++i) {
        stock::ProductEntry e;
        e.number = QString::number(i);
        // Padding to five digits makes the order by name equal the order by number up to 99999.
        e.name = QStringLiteral("ITEM %1").arg(i, 5, 10, QLatin1Char('0'));
        // The two rates run in cycles of different length, so there is no fixed margin between
        // them: item 250 is bought at 55.50 and sold at 10.00, item 1 at 6.01 and 11.00.
        e.purchaseRate = QStringLiteral("%1.%2").arg(5 + i % 200).arg(i % 100, 2, 10, QLatin1Char('0'));
        e.saleRate = QStringLiteral("%1.00").arg(10 + i % 250);
        // The tax steps through 0, 2.5, 5 and 7.5 per cent.
        e.taxPercent = QString::number((i % 4) * 2.5);
        e.discPercent = QString::number(i % 3 == 0 ? 5 : 0);
        const masters::SaveOutcome out = stock::saveProduct(cnn, e, true);
        if (out.status != masters::SaveOutcome::Saved)
            throw std::runtime_error("product not saved: " + (out.error + out.refusal.message).toStdString());
    }
    // The library's book master writes book titles; these rows are what it leaves.
    db::Transaction tx(cnn);
    // Forty of each are written however many books are asked for, because the book rows below
    // refer to publishers 1 to 40.
    for (int a = 1; a <= 40; ++a) {
        cnn.exec(QStringLiteral("INSERT INTO Author (Authorno, Authorname) VALUES (?, ?)"), {a, QStringLiteral("AUTHOR %1").arg(a)});
        cnn.exec(QStringLiteral("INSERT INTO Publisher (Publisherno, Publishername) VALUES (?, ?)"),
                 {a, QStringLiteral("PUBLISHER %1").arg(a)});
    }
    for (int b = 1; b <= books; ++b) {
        const int no = items + b;
        const QString title = QStringLiteral("BOOK TITLE %1").arg(b, 4, 10, QLatin1Char('0'));
        // Type 2 keeps these rows out of the counts of Type 1, by which the stock makers find
        // where the items end.
        cnn.exec(QStringLiteral("INSERT INTO Product (Pno1, Pname, PRate, Srate, Taxper, Discper, Type) "
                                "VALUES (?, ?, ?, ?, 0, 0, 2)"),
                 {no, title, Money::fromRupees(100 + b % 400), Money::fromRupees(150 + b % 400)});
        // Every fortieth title has no author: book 39 gets author 39 and publisher 40, book 40
        // gets an empty author and publisher 1.
        cnn.exec(QStringLiteral("INSERT INTO Bookmaster (Bookserialno, Pno1, Title, Authorno, Publisherno, edition, "
                                "Noofpages) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {b, no, title, b % 40 == 0 ? db::Param() : db::Param(b % 40), 1 + b % 40, QStringLiteral("2024"),
                  100 + b % 500});
    }
    tx.commit();
}

void makeOpeningStock(db::Connection &cnn, int lines)
{
    const int products = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt();
    // Comparing a product number with this count works only while items are numbered from 1
    // without gaps and books follow, as makeProducts leaves them.
    const int items = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Type = 1")).toInt();
    // The count is the divisor in the loop below, so an empty product table has to be stopped
    // here.
    if (products == 0)
        throw std::runtime_error("no products: run makeProducts first");
    for (int i = 0; i < lines; ++i) {
        const int no = 1 + i % products;
        const bool book = no > items;
        stock::OpeningEntry e;
        e.productNumber = QString::number(no);
        e.productName = cnn.scalar(QStringLiteral("SELECT Pname FROM Product WHERE Pno1 = ?"), {no}).toString();
        e.stockTypeCode = QString::number(book && i % 2 ? common::StockType::Library : common::StockType::Sale);
        e.qty = QString::number(1 + i % 40);
        // A few rates per product: some lines join a stock row, others start one.
        e.purchaseRate = QStringLiteral("%1.50").arg(10 + (no % 150) + (i / products) % 3);
        // The MRP hangs on the product alone while the purchase rate moves with the round: product
        // 1 stays at 21.00 while its rate goes 11.50, 12.50, 13.50 and then back to 11.50.
        e.mrp = QStringLiteral("%1.00").arg(20 + no % 150);
        e.taxPercent = QString::number(no % 4 * 2.5);
        e.discPercent = QStringLiteral("0");
        const stock::OpeningOutcome out = stock::addOpeningLine(cnn, e);
        if (out.status != stock::OpeningOutcome::Done)
            throw std::runtime_error("opening line not stored: " + (out.error + out.refusal.message).toStdString());
    }
}

void makeStockRows(db::Connection &cnn, int total)
{
    // Products must exist before rows are added, since their count is the divisor that picks the
    // product.
    const int products = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Product")).toInt();
    const int items = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Product WHERE Type = 1")).toInt();
    int have = cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Stock")).toInt();
    db::Transaction tx(cnn);
    // The loop ends on the row count, not on i; a data file that already holds enough rows gets
    // none.
    for (int i = 0; have < total; ++i) {
        const int no = 1 + i % products;
        double qty = 5 + i % 20;
        // Rates above any opening rate: each a stock row of its own.
        const Money rate = Money::fromPaise(100000 + i);
        // Rates start at 1000.00 and rise by one paisa a row, while makeOpeningStock stays at
        // 161.50 or below, so these never join an opening row.
        common::AddStockByRate(cnn, no, qty, rate, rate + Money::fromRupees(10),
                               no > items && i % 2 ? common::StockType::Library : common::StockType::Sale);
        // The count goes up without reading the table again, which relies on each rate being new
        // to its product.
        ++have;
    }
    tx.commit();
}

void makeFeeYear(db::Connection &cnn, int students, int months, int heads, int voucherLines)
{
    // The receipts' and bills' tables that the template does not have yet, as their
    // screens will make them.
    cnn.execScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS StudentFeestruct (Sno INTEGER PRIMARY KEY, Sdate DATE, Admissionno INTEGER, "
        "  Feemonth INTEGER, Gross amount DEFAULT 0, Paid amount DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS StudentFeestructdetail (Sno INTEGER, Feeno INTEGER, Amount amount DEFAULT 0, "
        "  Paid amount DEFAULT 0);"
        "CREATE INDEX IF NOT EXISTS StudentFeestructdetail_Sno ON StudentFeestructdetail (Sno, Feeno);"
        "CREATE TABLE IF NOT EXISTS StudentFeeDis (Sno INTEGER PRIMARY KEY, Sdate DATE, Admissionno INTEGER, "
        "  Totaldiscount amount DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS StudentFeeDisdetail (Sno INTEGER, Billno INTEGER, Feeno INTEGER, Disamt amount DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS Purchase (Sno INTEGER PRIMARY KEY, Sdate DATE, Pcode INTEGER, Payable amount DEFAULT 0)"));
    // The accounts the documents post to: the vouchers' other side, the fee heads, the
    // students' own.
    makeAccounts(cnn, 5, 1, 8, QStringLiteral("OFFICE EXPENSES"), Date(2026, 4, 1));
    // Codes tie the rows below to these accounts: head h is 100 + h and student s is 1000 + s.
    // Heads must stay at 900 or fewer, or their codes run into the students'; at least 3 are
    // needed, as the admission fee line names account 103.
    makeAccounts(cnn, 101, heads, 6, QStringLiteral("FEE HEAD"), Date(2026, 4, 1));
    makeAccounts(cnn, 1001, students, 2, QStringLiteral("STUDENT"), Date(2026, 4, 1));
    db::Transaction tx(cnn);
    for (int m = 1; m <= months; ++m)
        cnn.exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (?, ?)"), {m, QStringLiteral("MONTH %1").arg(m)});
    // Bills are numbered on through all students, and each receipt takes its bill's number: with
    // 12 months, the second student's first bill and receipt are both 13.
    int bill = 0;
    for (int s = 1; s <= students; ++s) {
        const int pcode = 1000 + s;
        cnn.exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode, Admissiondate) VALUES (?, ?, ?, ?)"),
               {s, QStringLiteral("STUDENT %1").arg(s), pcode, Date(2026, 4, 1)});
        cnn.exec(QStringLiteral("INSERT INTO Admissionfee (Admissionno, NetAmount) VALUES (?, 500000)"), {s});
        cnn.exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge) VALUES (?, 103, 500000)"), {s});
        for (int m = 1; m <= months; ++m) {
            ++bill;
            // Bills are 30 days apart, not a calendar month: 5 April, 5 May, 4 June.
            const Date day = Date(2026, 4, 5).addDays(30 * (m - 1));
            cnn.exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Feemonth, Gross) VALUES (?, ?, ?, ?, 200000)"),
                   {bill, day, s, m});
            cnn.exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Pcode) VALUES (?, ?, ?, ?)"),
                   {bill, day.addDays(3), s, pcode});
            // One reference joins the receipt's bill line to its fee head lines; both tables store
            // it in Fromno.
            const QString adj = QStringLiteral("MADJ%1").arg(bill);
            cnn.exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (?, ?, 'M', ?, 200000)"),
                   {bill, bill, adj});
            // The bill's gross is fixed at 200000 and each head line at 50000, so the lines add up
            // to the bill when heads is 4.
            for (int h = 1; h <= heads; ++h) {
                cnn.exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, Amount) VALUES (?, ?, 50000)"),
                       {bill, 100 + h});
                cnn.exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust, Fromno) "
                                      "VALUES (?, ?, 'M', ?, 50000, ?)"),
                       {bill, bill, 100 + h, adj});
            }
        }
    }
    // Each voucher writes two lines, so an odd number is rounded down: 5 gives two vouchers and
    // four lines.
    for (int v = 1; v <= voucherLines / 2; ++v) {
        const QString mno = QStringLiteral("V%1").arg(v);
        cnn.exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate) VALUES (?, ?)"), {mno, Date(2026, 6, 1)});
        // Account 5 is debited and account 1 credited with the same amount, which keeps each
        // voucher balanced.
        cnn.exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Pcode, Dramount, Cramount, Type) "
                              "VALUES (?, ?, 5, 10000, 0, 'DR'), (?, ?, 1, 0, 10000, 'CR')"),
               {mno, mno, mno, mno});
    }
    tx.commit();
}

void makePurchases(db::Connection &cnn, int suppliers, int invoices, int lines)
{
    makeAccounts(cnn, 5001, suppliers, 7, QStringLiteral("SUPPLIER"));
    const int products = int(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Product")).toLongLong());
    for (int n = 1; n <= invoices; ++n) {
        stock::PurchaseScreenState st;
        st.serialText = QString::number(n);
        st.dateText = Date(2024, 4, 1).addDays(n % 365).toString();
        // Suppliers are taken in turn within the codes just made: with three of them, invoice 1
        // goes to 5002, invoice 2 to 5003 and invoice 3 to 5001. The lower bound of 1 only keeps
        // the divisor from being zero.
        st.supplier = 5001 + n % std::max(suppliers, 1);
        st.supplierName = QStringLiteral("SUPPLIER");
        st.shown.freight = Money::fromRupees(n % 7);
        for (int l = 1; l <= lines; ++l) {
            stock::PurchaseLineEntry e;
            const int product = 1 + (n * 7 + l * 13) % std::max(products, 1);
            e.productName = QStringLiteral("PRODUCT");
            e.product = product;
            e.stockType = l % 4 == 0 ? 3 : 1 + l % 2;
            e.qty = QString::number(1 + (n + l) % 20);
            e.rate = QStringLiteral("%1.50").arg(10 + product % 90);
            e.taxPercent = QString::number((l % 3) * 5);
            e.discPercent = QString::number(l % 2 ? 0 : 2.5);
            e.amount = (Money::parse(e.rate) * qint64(1 + (n + l) % 20)).toString();
            e.position = l;
            const stock::PurchaseOutcome out = stock::addPurchaseLine(cnn, st, e);
            if (out.status != stock::PurchaseOutcome::Done)
                throw std::runtime_error("purchase line not stored: " + (out.error + out.refusal.message).toStdString());
            // The next line is entered against the header this one left, so the new item count and
            // total go back into the screen state.
            st.loadedItems = out.header.items;
            st.loadedTotal = out.header.total;
        }
    }
}

void makeSales(db::Connection &cnn, const std::vector<qint64> &buyers, int lots, int invoices, int lines,
               qint64 firstSerial)
{
    // Leaving here also skips the sale lots, and keeps the buyer count below from being a zero
    // divisor.
    if (buyers.empty())
        return;
    // Position p - 1 holds the lot of product p; the sale lines turn an index back into a product
    // by adding 1.
    std::vector<qint64> lotNumbers;
    {
        db::Transaction tx(cnn);
        for (int p = 1; p <= lots; ++p) {
            double qty = 1000000;
            lotNumbers.push_back(common::AddStockByRate(cnn, p, qty, Money::fromPaise(700 + p), Money::fromPaise(1500 + p),
                                                        common::StockType::Sale));
        }
        tx.commit();
    }
    for (int n = 0; n < invoices; ++n) {
        stock::SaleScreenState st;
        const qint64 serial = firstSerial + n;
        st.serialText = QString::number(serial);
        st.dateText = Date(2024, 4, 1).addDays(n % 365).toString();
        st.buyer = buyers[size_t(n) % buyers.size()];
        st.buyerName = QStringLiteral("STUDENT");
        // Invoices 0, 3, 6 and so on carry a payment of 20 to 69 rupees; the others leave it as
        // the state starts.
        if (n % 3 == 0)
            st.shown.paid = Money::fromRupees(20 + n % 50);
        for (int l = 1; l <= lines; ++l) {
            const int k = (n * 7 + l * 13) % int(lotNumbers.size());
            stock::SaleLineEntry e;
            e.productName = QStringLiteral("PRODUCT");
            e.product = k + 1;
            e.stockNo = lotNumbers[size_t(k)];
            e.qty = QString::number(1 + (n + l) % 5);
            e.rate = QStringLiteral("%1.00").arg(15 + k % 40);
            e.taxPercent = QString::number((l % 3) * 5);
            e.amount = (Money::parse(e.rate) * qint64(1 + (n + l) % 5)).toString();
            e.position = l;
            const stock::SaleOutcome out = stock::addSaleLine(cnn, st, e);
            if (out.status != stock::SaleOutcome::Done)
                throw std::runtime_error("sale line not stored: " + (out.error + out.refusal.message).toStdString());
            st.loadedItems = out.header.items;
            st.loadedTotal = out.header.total;
        }
    }
}

void makeEmployees(db::Connection &cnn, int total)
{
    if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Dt")).toLongLong() == 0)
        cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    // Each row holds a table, its code column and its name column, in the order the INSERT below
    // takes them.
    const char *const masters[][3] = {{"Religion", "ReligionCode", "Religion"},       {"Caste", "CasteCode", "Caste"},
                                      {"State", "StateCode", "State"},                {"City", "Citycode", "City"},
                                      {"Qualification", "QualificationCode", "Qualification"},
                                      {"Experience", "Experienceno", "Experiencename"}};
    // Only empty tables are filled, with codes 1 to 5, the range the employees' codes are drawn
    // from. Table and column names are put into the text because SQL parameters can stand for
    // values only.
    for (const auto &m : masters)
        if (cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(m[0]))).toLongLong() == 0)
            for (int k = 1; k <= 5; ++k)
                cnn.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                             .arg(QString::fromLatin1(m[0]), QString::fromLatin1(m[1]), QString::fromLatin1(m[2])),
                         {k, QStringLiteral("%1 %2").arg(QString::fromLatin1(m[0]).toUpper()).arg(k)});
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(QColor(90, 120, 200));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
    }
    // The photo is prepared once, and the same bytes go to every employee.
    const QByteArray photo = *staff::employeePhotoFromFile(jpeg, 96);
    // Own accounts start above the highest code in use, or at 1 when Party is empty. The value is
    // read once and counted on by i, so with 5003 as the highest, employees 1 and 2 get 5004 and
    // 5005.
    const qint64 firstAccount = cnn.scalar(QStringLiteral("SELECT COALESCE(MAX(Pcode), 0) FROM Party")).toLongLong() + 1;
    for (int i = 1; i <= total; ++i) {
        staff::EmployeeEntry e;
        e.number = QString::number(i);
        // The month runs from 04 to 12, so every joining date falls in the financial year added
        // above.
        e.joiningDate = QStringLiteral("01/%1/2024").arg(4 + i % 9, 2, 10, QLatin1Char('0'));
        e.birthDate = QStringLiteral("15/06/%1").arg(1960 + i % 40);
        e.name = QStringLiteral("EMPLOYEE %1").arg(i, 5, 10, QLatin1Char('0'));
        e.fatherName = QStringLiteral("FATHER %1").arg(i);
        e.gender = i % 2 ? QStringLiteral("MALE") : QStringLiteral("FEMALE");
        e.religionName = e.casteName = QStringLiteral("X");
        e.religionCode = QString::number(1 + i % 5);
        e.casteCode = QString::number(1 + i % 4);
        e.maritalStatus = i % 3 ? QStringLiteral("MARRIED") : QStringLiteral("UNMARRIED");
        e.cAddress1 = QStringLiteral("HOUSE %1, MAIN ROAD").arg(i);
        e.cCityCode = e.pCityCode = QString::number(1 + i % 5);
        e.cStateCode = e.pStateCode = QString::number(1 + i % 5);
        e.cPhone = QStringLiteral("98350%1").arg(i, 5, 10, QLatin1Char('0'));
        e.accountCode = QString::number(firstAccount + i - 1);
        e.accountGroup = QStringLiteral("7");
        e.qualifications = {{QString(), QStringLiteral("MAGADH UNIVERSITY"), QStringLiteral("1990"), QStringLiteral("60.00"), QStringLiteral("1")},
                            {QString(), QStringLiteral("PATNA UNIVERSITY"), QStringLiteral("1992"), QStringLiteral("70.00"), QStringLiteral("2")}};
        e.experiences = {{QString(), QStringLiteral("D.A.V. SCHOOL"), QStringLiteral("2 YEARS"), QStringLiteral("1")},
                         {QString(), QStringLiteral("COLLECTORATE"), QStringLiteral("1 YEAR"), QStringLiteral("2")}};
        e.photoFlag = true;
        e.photo = photo;
        const staff::EmployeeSaveOutcome out = staff::SaveEmployee(cnn, e, true);
        if (out.status != staff::EmployeeSaveOutcome::Saved)
            throw std::runtime_error("employee not saved: " + (out.error + out.refusal.message).toStdString());
        // This is reached only after a successful save; a refusal throws first and leaves the
        // reservation as it was.
        common::ReleaseReservation(QStringLiteral("Empmaster"), e.number, cnn);
    }
}

fees::MoneyReceipt cashReceiptOnBill(db::Connection &cnn, qint64 number, const Date &date, qint64 admission, qint64 account,
                                     qint64 classCode, qint64 sectionCode, const fees::OpenItem &bill, Money adjust,
                                     const QString &reference)
{
    // The receipt is only built in memory, with its fee heads read through the connection; saving
    // it is left to the caller.
    fees::MoneyReceipt r;
    r.number = number;
    r.date = date;
    r.admissionNo = admission;
    r.account = account;
    r.classCode = classCode;
    r.sectionCode = sectionCode;
    r.mode = QStringLiteral("CASH");
    fees::ReceiptItem it;
    it.type = bill.type;
    it.number = bill.number;
    it.date = bill.date;
    it.particulars = bill.particulars;
    it.gross = bill.gross;
    it.paid = bill.paid;
    it.dues = bill.dues();
    it.adjust = adjust;
    it.voucherNo = reference;
    it.heads = fees::SourceItemHeads(cnn, {it.type, it.number, admission, account});
    // The amount and the heads must both be in place before this call, which spreads the one over
    // the other.
    fees::SpreadFeeHeadAdjustAmount(it.heads, it.adjust);
    r.items.push_back(std::move(it));
    // The item has been moved into the list, so its dues are read from there and no longer from
    // the local variable.
    r.payable = r.items.front().dues;
    r.amount = r.adjustable = adjust;
    // With dues of 2000 and 500 adjusted, payable is 2000, amount 500 and balance 1500.
    r.balance = r.payable - r.amount;
    return r;
}

} // namespace raridi::bench

namespace raridi::bench {

void gatherStatistics(db::Connection &cnn)
{
    // PostgreSQL refuses VACUUM inside a transaction block, so call this after the makers have
    // committed.
    if (cnn.backend() == db::Backend::PostgreSQL)
        cnn.execScript(QStringLiteral("VACUUM ANALYZE")); // as the server's autovacuum leaves a data file in use
}

} // namespace raridi::bench
