#pragma once
// The receipt and voucher reports' small school: the registers' school (RegistersFixture.h)
// with the account groups, settings, cash account and voucher types a new organisation
// gets, fee heads on bills and an admission fee, and builders for money receipts (the
// receipt, its items and their fee-head lines), accounts, voucher types and vouchers
// (the header and its ledger lines), the only place that knows their columns.

#include "RegistersFixture.h"

#include "accounts/StarterRows.h"
#include "db/Date.h"

#include <QDate>
#include <vector>

namespace raridi::test {

class ReceiptsTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        accounts::writeStarterRows(cnn()); // the groups and settings a new organisation gets
        school();
        feeMasters();
        // The fee heads: TUITION FEE, BUS and ANNUAL CHARGES are on bills, ADMISSION on
        // an admission fee; the second BUS (104) and LATE FINE (106) are on neither.
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (105, 'ADMISSION', 6), "
                                  "(106, 'LATE FINE', 6)"));
        bill({1, 1, 1, 1, {{101, "500"}, {102, "100"}}});
        bill({2, 2, 1, 1, {{103, "50"}}});
        cnn().exec(QStringLiteral("INSERT INTO AdmissionFeedetail (Admissionno, Fee, Charge) VALUES (1, 105, 100000)"));
    }

    // ---- Money receipts ----
    struct HeadLine {
        int head;
        const char *amount;
    };
    struct Item {
        int tono;
        const char *type;
        QDate todate; // invalid: no date
        const char *remarks;
        std::vector<HeadLine> lines;
        const char *adjust = nullptr; // else the lines' sum
    };
    // A receipt of student `adm` with its items and their fee-head lines; the class
    // stored on it is `classCode` (0: the student's present one).
    void receipt(int sno, QDate date, int adm, const std::vector<Item> &items, int classCode = 0)
    {
        Money total;
        for (const Item &i : items) {
            Money sum;
            for (const HeadLine &l : i.lines) {
                sum += rs(l.amount);
                cnn().exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, ?, ?, ?, ?)"),
                           {sno, i.tono, QString::fromLatin1(i.type), l.head, rs(l.amount)});
            }
            if (i.adjust)
                sum = rs(i.adjust);
            cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Todate, Remarks, Adjust) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {sno, i.tono, QString::fromLatin1(i.type), i.todate.isValid() ? db::Param(i.todate) : db::Param(),
                        QString::fromLatin1(i.remarks), sum});
            total += sum;
        }
        const QVariant cls = classCode ? QVariant(classCode)
                                       : cnn().scalar(QStringLiteral("SELECT Classcode FROM Admission WHERE Admissionno = ?"),
                                                      {adm});
        cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Amount) VALUES (?, ?, ?, ?, ?)"),
                   {sno, date, adm, cls.toLongLong(), total});
    }
    // A receipt of one item of a demand bill, one line per head.
    void feeReceipt(int sno, QDate date, int adm, const std::vector<HeadLine> &lines, int classCode = 0)
    {
        receipt(sno, date, adm, {{sno, "M", date, "FEE", lines}}, classCode);
    }

    // `count` receipts of one item and one fee-head line each, numbered from `first`,
    // of student `adm` on `date` (a period of many receipts).
    void manyReceipts(int first, int count, QDate date, int adm, int head, const char *amount)
    {
        db::Transaction tx(cnn());
        for (int sno = first; sno < first + count; ++sno) {
            cnn().exec(QStringLiteral("INSERT INTO [Money] (Sno, Sdate, Admissionno, Classcode, Amount) VALUES (?, ?, ?, 1, ?)"),
                       {sno, date, adm, rs(amount)});
            cnn().exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Todate, Remarks, Adjust) "
                                      "VALUES (?, ?, 'M', ?, 'FEE', ?)"),
                       {sno, sno, date, rs(amount)});
            cnn().exec(QStringLiteral("INSERT INTO Moneydetail1 (Sno, Tono, Type, Feeno, Adjust) VALUES (?, ?, 'M', ?, ?)"),
                       {sno, sno, head, rs(amount)});
        }
        tx.commit();
    }

    // ---- Accounts, voucher types, vouchers ----
    void account(int pcode, const char *name, int group)
    {
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (?, ?, ?)"),
                   {pcode, name ? db::Param(QString::fromLatin1(name)) : db::Param(), group});
    }
    void voucherType(int sno, const char *name, int entryType)
    {
        cnn().exec(QStringLiteral("INSERT INTO Vchtype (Sno, Vchname, Type, Prefix, Startno) VALUES (?, ?, ?, 'X', 1)"),
                   {sno, QString::fromLatin1(name), entryType});
    }
    struct VLine {
        int pcode;
        const char *side; // "CR", "DR", as stored; nullptr: none
        const char *cr;
        const char *dr;
    };
    // A voucher entered by hand: its header (mode of payment, narration) and its ledger lines.
    void voucher(const char *mno, QDate date, int type, const std::vector<VLine> &lines, const char *mop = "C",
                 const char *narration = "")
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucher (Mno, Mdate, Vchtype, Narration, Mop) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(mno), date, type, QString::fromLatin1(narration), QString::fromLatin1(mop)});
        for (const VLine &l : lines)
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Voucherno, Pcode, Cramount, Dramount, Type, "
                                      "Vchtype) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(mno), date, QString::fromLatin1(mno), l.pcode, rs(l.cr), rs(l.dr),
                        l.side ? db::Param(QString::fromLatin1(l.side)) : db::Param(), type});
    }
    // The payment instrument of a voucher: number, date, bank, clearing date.
    void instrument(const char *mno, const char *number, QDate date, const char *bank, QDate cleared)
    {
        cnn().exec(QStringLiteral("UPDATE Voucher SET Mopno = ?, mopdate = ?, mopbank = ?, cleardate = ? WHERE Mno = ?"),
                   {QString::fromLatin1(number), date, QString::fromLatin1(bank), cleared, QString::fromLatin1(mno)});
    }
    // One of the school's group settings, as the settings screen stores it (0: none).
    void setting(const char *field, int group)
    {
        cnn().exec(QStringLiteral("UPDATE Raridi SET %1 = ?").arg(QString::fromLatin1(field)), {group});
    }
};

} // namespace raridi::test
