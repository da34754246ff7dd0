#pragma once
// The fee receipt registers' school: the registers' school (RegistersFixture.h) with
// its fee heads, demand bills and a sale invoice, and seven money receipts saved through
// the money receipt's own save (fees::SaveMoneyReceipt), in May 2024:
//
//   1  02/05  ASHA   V/A   receipt class V   bills 21 "FEE OF APRIL" TUITION 500,
//                                             22 "FEE OF MAY" TUITION 400 + BUS(102) 100,
//                                             23 "FEE OF APRIL" ANNUAL 50 (items A-B-A of one period date)
//   2  02/05  RAVI   V/A   V                  bill 15 TUITION 300 and sale invoice 15 (SALE 200)
//   3  02/05  MINA   V/-   V                  bill 31 "FEE OF MAY": head 999 (no account) 77, BUS(104) 23
//   4  03/05  ODD    VI/B  V (he moved)       bill 41 TUITION 1234567.50, by cheque
//   5  03/05  KIM    O'NEIL/A  class 99 (no Class row), no items
//   6  03/05  RAVI   V/A   V                  bill 62 "FEE OF JUNE" TUITION 100, and item 63
//                                             "FEE OF JULY" without lines
//   7  06/05  ASHA   V/A   V                  bill 71 "FEE OF JUNE" TUITION 10
//
// Fee heads: 101 TUITION FEE (short name empty), 102 BUS (short "BUS-A") and 104 BUS
// (two heads of one name), 103 ANNUAL CHARGES (short "ANNL"), 2 SALE (the starter sale
// account); 999 an account without a name or group (a receipt's lines go to an account
// that exists).

#include "../RegistersFixture.h"

#include "accounts/StarterRows.h"
#include "fees/ModSFeeReceipt.h"
#include "output/GroupedList.h"
#include "registers/feereceipts/FeeReceiptRegisters.h"

#include <QHash>
#include <gtest/gtest.h>

namespace raridi::test {

class FeeReceiptTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        accounts::writeStarterRows(cnn()); // the sale account a new organisation gets
        school();
        feeMasters();
        cnn().execScript(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname) VALUES (3, 'JUNE'), (4, 'JULY');"));
        cnn().execScript(QStringLiteral("UPDATE Party SET Sname = '' WHERE Pcode = 101;"
                                        "UPDATE Party SET Sname = 'BUS-A' WHERE Pcode = 102;"
                                        "UPDATE Party SET Sname = 'ANNL' WHERE Pcode = 103;"));
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode) VALUES (999)"));
        for (int adm : {1, 2, 3, 5, 8})
            studentAccount(adm);
        receipts();
    }

    // The student's own ledger account (code 500 + admission number).
    void studentAccount(int adm)
    {
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, 2)"),
                   {500 + adm, QStringLiteral("STUDENT %1").arg(adm)});
        giveAccount(adm, 500 + adm);
    }

    struct Head {
        int head;
        const char *amount;
    };
    // An item of a receipt: a demand bill ("M", its lines as given) or a sale invoice
    // ("S"), paid in full.
    struct Item {
        const char *type;
        int number;
        const char *feeMonth;
        QDate todate;
        std::vector<Head> heads;
    };
    struct Receipt {
        int sno;
        QDate date;
        int adm;
        int receiptClass;
        std::vector<Item> items;
        const char *mode = "CASH";
    };
    // Bills and invoices first (owed), then the receipt through the money receipt's save.
    void receipt(const Receipt &r)
    {
        fees::MoneyReceipt m;
        m.number = r.sno;
        m.date = Date(r.date);
        m.admissionNo = r.adm;
        m.account = 500 + r.adm;
        m.classCode = r.receiptClass;
        m.mode = QString::fromLatin1(r.mode);
        if (m.mode == QLatin1String("CHEQUE")) {
            m.modeNo = QStringLiteral("004512");
            m.modeDate = Date(2024, 5, 1);
            m.modeBank = QStringLiteral("SBI");
            m.remarks = QStringLiteral("PART");
        }
        Money total;
        for (const Item &i : r.items) {
            fees::ReceiptItem item;
            item.type = QString::fromLatin1(i.type);
            item.number = i.number;
            item.date = Date(i.todate);
            item.particulars = QString::fromLatin1(i.feeMonth);
            item.voucherNo = QStringLiteral("MADJ%1%2").arg(r.sno).arg(i.number);
            if (item.type == QLatin1String("S")) {
                const Money amount = rs(i.heads.front().amount);
                sale(i.number, 500 + r.adm, i.todate, i.heads.front().amount, "0");
                item.gross = item.dues = item.adjust = amount;
            } else {
                // A student has one bill a fee month: his bills take the months in turn.
                const int months[] = {1, 2, 3, 4, 5};
                Bill b{i.number, r.adm, r.receiptClass, months[billsOf[r.adm]++ % 5], {}};
                for (const Head &h : i.heads) {
                    b.lines.push_back({h.head, h.amount});
                    item.heads.push_back({h.head, QString(), rs(h.amount), Money(), rs(h.amount), rs(h.amount)});
                    item.adjust += rs(h.amount);
                }
                item.gross = item.dues = item.adjust;
                bill(b);
            }
            total += item.adjust;
            m.items.push_back(std::move(item));
        }
        m.amount = m.adjustable = total.isZero() ? rs("10") : total;
        fees::SaveMoneyReceipt(cnn(), m, fees::ReceiptSave::New);
    }
    QHash<int, int> billsOf; // bills made per student

    // An item stored without any fee-head line (as older data left some).
    void itemWithoutLines(int sno, int tono, const char *feeMonth, QDate todate)
    {
        cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Remarks, Todate, Adjust) VALUES (?, ?, 'M', ?, ?, 0)"),
                   {sno, tono, QString::fromLatin1(feeMonth), todate});
    }

    void receipts()
    {
        const QDate april(2024, 4, 1);
        receipt({1, QDate(2024, 5, 2), 1, 1,
                 {{"M", 21, "FEE OF APRIL", april, {{101, "500"}}},
                  {"M", 22, "FEE OF MAY", april, {{101, "400"}, {102, "100"}}},
                  {"M", 23, "FEE OF APRIL", april, {{103, "50"}}}}});
        receipt({2, QDate(2024, 5, 2), 2, 1,
                 {{"M", 15, "FEE OF APRIL", april, {{101, "300"}}},
                  {"S", 15, "SALE INVOICE - 15", QDate(2024, 4, 10), {{2, "200"}}}}});
        receipt({3, QDate(2024, 5, 2), 3, 1, {{"M", 31, "FEE OF MAY", QDate(2024, 5, 1), {{999, "77"}, {104, "23"}}}}});
        receipt({4, QDate(2024, 5, 3), 5, 1, {{"M", 41, "FEE OF MAY", QDate(2024, 5, 1), {{101, "1234567.50"}}}}, "CHEQUE"});
        receipt({5, QDate(2024, 5, 3), 8, 99, {}});
        receipt({6, QDate(2024, 5, 3), 2, 1, {{"M", 62, "FEE OF JUNE", QDate(2024, 6, 1), {{101, "100"}}}}});
        itemWithoutLines(6, 63, "FEE OF JULY", QDate(2024, 7, 1));
        receipt({7, QDate(2024, 5, 6), 1, 1, {{"M", 71, "FEE OF JUNE", QDate(2024, 6, 1), {{101, "10"}}}}});
    }

    // A built register as compact texts, one per row: the cells joined by "|" without
    // the empty cells at the end, a bold row marked "B ", a yellow class or date row "Y ",
    // an empty row "~". The registers' typed dates read as they show them, "dd/mm/yy".
    static QStringList cellTexts(const output::ListRow &r)
    {
        if (!r.typed())
            return r.cells;
        QStringList cells;
        for (int c = 0; c < int(r.values.size()); ++c)
            cells << r.text(c, QStringLiteral("dd/MM/yy"));
        return cells;
    }
    // A register's rows all in `rows`, wherever the register laid them out.
    static registers::feereceipts::FeeReceiptList listed(registers::feereceipts::FeeReceiptList l)
    {
        l.rows = l.listedRows();
        return l;
    }
    static QStringList texts(const std::vector<output::ListRow> &rows)
    {
        QStringList out;
        for (const output::ListRow &r : rows) {
            QStringList cells = cellTexts(r);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            if (r.role == output::ListRowRole::Blank || cells.isEmpty()) {
                out << (r.role == output::ListRowRole::Blank ? QStringLiteral("~") : QString());
                continue;
            }
            QString prefix;
            if (r.colour == output::RowColour::Bold)
                prefix = QStringLiteral("B ");
            else if (r.colour == output::RowColour::YellowFirstCell)
                prefix = QStringLiteral("Y ");
            out << prefix + cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList headings(const QList<output::ListColumn> &columns)
    {
        QStringList out;
        for (const output::ListColumn &c : columns)
            out << c.heading;
        return out;
    }
};

} // namespace raridi::test
