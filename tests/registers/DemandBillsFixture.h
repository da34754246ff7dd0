#pragma once
// The demand bill registers' tests: the registers' school (RegistersFixture.h) with its
// fee months and heads, the bills each test adds through the fixture's bill builder,
// and the bills' ledger lines through posting(). The rows of a register are compared as
// compact texts (rowTexts).

#include "ListTexts.h"
#include "RegistersFixture.h"

#include "output/GroupedList.h"
#include "registers/RegisterFrame.h"

namespace raridi::test {

class DemandBillsTest : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
        feeMasters();
        // A short name heads its column; the full names order the columns.
        cnn().exec(QStringLiteral("UPDATE Party SET Sname = 'ANN' WHERE Pcode = 103"));
    }
    const QDate due{2024, 4, 10};
    // The bills of the tests:
    //   1 ASHA   V/A  APRIL 01/04/24  TUITION 500 paid 500
    //   2 RAVI   V/A  APRIL 05/04/24  TUITION 300 paid 100, BUS 50, a head of no account 25
    //   3 MINA   V/-  APRIL 06/04/24  TUITION 1000
    //   4 (no student, fee month 9 of no row) 30/04/24  ANNUAL CHARGES 80
    //   5 KIM    O'NEIL/A APRIL 10/04/24  no line
    //   6 ODD    VI/B MAY   02/05/24  TUITION 400
    void bills()
    {
        bill({1, 1, 1, 1, {{101, "500", "500"}}, due, QDate(2024, 4, 1)});
        bill({2, 2, 1, 1, {{101, "300", "100"}, {102, "50"}, {999, "25"}}, due, QDate(2024, 4, 5)});
        bill({3, 3, 1, 1, {{101, "1000"}}, due, QDate(2024, 4, 6)});
        bill({4, 77, 1, 9, {{103, "80"}}, due, QDate(2024, 4, 30)});
        bill({5, 8, 3, 1, {}, due, QDate(2024, 4, 10)});
        bill({6, 5, 2, 2, {{101, "400"}}, due, QDate(2024, 5, 2)});
    }

    // A bill's ledger line as a document's posting writes it (Mno "S" + reference).
    void posting(const char *mno, int pcode, QDate date, const char *dr)
    {
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount) "
                                  "VALUES (?, ?, ?, ?, ?, 0)"),
                   {QString::fromLatin1(mno), QString::fromLatin1(mno).mid(1), date, pcode, rs(dr)});
    }
    // The bill's remarks and number of lines as the bill screen keeps them.
    void remarks(int sno, const char *text, int nitems)
    {
        cnn().exec(QStringLiteral("UPDATE StudentFeestruct SET Remarks = ?, Nitems = ? WHERE Sno = ?"),
                   {QString::fromLatin1(text), nitems, sno});
    }
    // Paid never written: on the bill, or on its lines.
    void paidNotRecorded(int sno, bool lines)
    {
        cnn().exec(lines ? QStringLiteral("UPDATE StudentFeestructdetail SET Paid = NULL WHERE Sno = ?")
                         : QStringLiteral("UPDATE StudentFeestruct SET Paid = NULL WHERE Sno = ?"),
                   {sno});
    }
    void clearBills()
    {
        cnn().execScript(QStringLiteral("DELETE FROM StudentFeestructdetail; DELETE FROM StudentFeestruct; "
                                        "DELETE FROM Voucherdetail;"));
    }

    // Each row of a list as its cells (of `cols`, all when empty) joined by "|", the
    // trailing empty ones left out, marked: [B] bold, [Y] a yellow first cell, [BU] a
    // bold underlined first cell. A typed row's cells as the window shows them (these
    // registers' dates "dd/mm/yy").
    static QStringList rowTexts(const std::vector<output::ListRow> &rows, const QList<int> &cols = {})
    {
        const QString dates = QStringLiteral("dd/MM/yy");
        QStringList out;
        for (const output::ListRow &r : rows) {
            QStringList cells;
            const int all = r.typed() ? int(r.values.size()) : int(r.cells.size());
            if (cols.isEmpty())
                for (int c = 0; c < all; ++c)
                    cells << r.text(c, dates);
            else
                for (int c : cols)
                    cells << r.text(c, dates);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            QString t = cells.join(QLatin1Char('|'));
            switch (r.colour) {
            case output::RowColour::Bold: t += QStringLiteral("[B]"); break;
            case output::RowColour::YellowFirstCell: t += QStringLiteral("[Y]"); break;
            case output::RowColour::BoldUnderlineFirstCell: t += QStringLiteral("[BU]"); break;
            default: break;
            }
            out << t;
        }
        return out;
    }
    static QStringList headings(const registers::FrameList &l) { return listHeadings(l); }
    static QList<int> range(int from, int to)
    {
        QList<int> out;
        for (int c = from; c <= to; ++c)
            out << c;
        return out;
    }
};

} // namespace raridi::test
