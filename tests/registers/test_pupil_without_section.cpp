// A pupil admitted without a section, through the admission's own save, on the money
// path of her class: offered and billed by the demand bill run, her bill open on the money
// receipt and her receipt in its list, in the bill print windows' lists, the demand bill
// print's choice with no section ticked and the class bill sheet's tables, and in the class
// registers; her section shown empty wherever one is shown. On both backends.

#include "RegistersFixture.h"

#include "common/AppState.h"
#include "fees/DemandBills.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "registers/ClassBillSheet.h"
#include "registers/FeeOutstanding.h"
#include "registers/StudentRegisters.h"
#include "students/ModStudentAdmission.h"
#include "support/Widgets.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace raridi;

namespace raridi::test {
namespace {

// Two pupils of class V on which the test rests: ASHA, written by the fixture's helpers with
// section 1, and PUJA, taken through the admission screen's own open, save and close. PUJA's
// admission number and account code come from the screen, so the test refers to them by the two
// fields and not by fixed values.
class PupilWithoutSection : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone; without this check the
        // rest would run on a fixture that was not set up.
        if (IsSkipped())
            return;
        feeMasters();
        // Class V: ASHA in section A, and PUJA, admitted with the section box left empty.
        admit({1, "ASHA", 1, 1, "F", 1});
        // ASHA does not pass through the screen, so her account row is written by hand before its
        // code 501 is given to her.
        cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (501, 'ASHA', 2)"));
        giveAccount(1, 501);
        students::AdmissionScreen s;
        students::OpenNewAdmission(common::Cnn(), s);
        // The number is in the screen from its opening, before anything is saved; the test later
        // finds her rows by it.
        puja = s.admissionNo.toLongLong();
        s.admissionDate = QStringLiteral("02/04/2024");
        // A registration number already proposed by the screen is kept; the fixed one fills an
        // empty or blank box.
        if (s.registrationNo.trimmed().isEmpty())
            s.registrationNo = QStringLiteral("R-PUJA");
        s.sessionCode = 1;
        s.sessionName = QStringLiteral("2024-25");
        s.mediumCode = 1;
        s.mediumName = QStringLiteral("HINDI");
        s.classCode = 1;
        s.className = QStringLiteral("V");
        s.rollNo = QStringLiteral("2");
        s.studentName = QStringLiteral("PUJA");
        s.gender = QStringLiteral("FEMALE");
        s.fatherName = QStringLiteral("MOHAN");
        pujaAccount = s.accountCode;
        const students::AdmissionOutcome saved = students::SaveAdmissionRecord(common::Cnn(), s);
        // A refused save is fatal here: GoogleTest then leaves out the test body, so no later
        // check runs on a pupil who was not admitted.
        ASSERT_EQ(saved.status, students::AdmissionOutcome::Done) << saved.refusal.message.toStdString();
        students::CloseAdmissionScreen(common::Cnn(), s);
    }

    qint64 puja = 0, pujaAccount = 0;
};

// "name|section" of each row.
template <class Row, class Name, class Section>
QStringList named(const std::vector<Row> &rows, Name name, Section section)
{
    // Rows keep the order in which they were read, so a caller that does not sort checks the order
    // too. An empty section leaves the bar at the end, as in "PUJA|".
    QStringList out;
    for (const Row &r : rows)
        out << name(r) + QLatin1Char('|') + section(r);
    return out;
}

// One long test because each step feeds the next: the bill run makes the bill, the receipt takes
// that bill up, and the lists at the end read both.
TEST_F(PupilWithoutSection, IsBilledPaidPrintedAndListedWithHerClass)
{
    // COALESCE makes a NULL section and a stored 0 read alike, so either counts as no section.
    ASSERT_EQ(column(QStringLiteral("SELECT COALESCE(Sectioncode, 0) FROM Admission WHERE Admissionno = ?"), {puja}),
              QStringList{"0"});

    // Fees > Demand Bill Creation: the class's unbilled pupils, then the run over them.
    const std::vector<fees::UnbilledStudent> unbilled = fees::ListUnbilledStudents(cnn(), 1, 1);
    // Not sorted: PUJA, without a section, has to come before ASHA of section A, although ASHA's
    // admission number is 1.
    EXPECT_EQ(named(unbilled, [](const auto &u) { return u.name; }, [](const auto &u) { return u.section; }),
              (QStringList{"PUJA|", "ASHA|A"}));
    fees::RunRequest run;
    run.classCode = 1;
    run.feeMonth = 1;
    run.feeMonthName = QStringLiteral("APRIL");
    run.billDate = Date(2024, 4, 5);
    run.dueDate = Date(2024, 4, 10);
    run.lines = {{101, QStringLiteral("TUITION FEE"), rs("500.00"), {}, {}, {}}};
    std::vector<qint64> listed;
    for (const fees::UnbilledStudent &u : unbilled)
        listed.push_back(u.admissionNo);
    // The sources are loaded for the pupils just listed, so one missing from that list would get
    // no bill, and the check of StudentFeestruct below would show it.
    const fees::RunOutcome billed =
        fees::saveDemandBillRun(cnn(), fees::readBillSettings(cnn()), run, fees::loadRunSources(cnn(), listed, 1, 1));
    ASSERT_TRUE(billed.error.isEmpty()) << billed.error.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT Admissionno FROM StudentFeestruct ORDER BY Admissionno")),
              (QStringList{"1", QString::number(puja)}));
    // With both pupils billed for the month, the same query has nobody left to offer.
    EXPECT_TRUE(fees::ListUnbilledStudents(cnn(), 1, 1).empty());

    // The money receipt: her bill is open; 200.00 of it received.
    const std::vector<fees::OpenItem> open = fees::ListStudentOpenItems(cnn(), puja, pujaAccount);
    // The first open item of type M is taken as the bill; the assertion after it keeps an end
    // iterator from being dereferenced.
    const auto bill = std::find_if(open.begin(), open.end(), [](const fees::OpenItem &i) { return i.type == "M"; });
    ASSERT_NE(bill, open.end()) << "her bill is not offered on the receipt";
    fees::ReceiptItem item;
    item.type = bill->type;
    item.number = bill->number;
    item.date = bill->date;
    item.particulars = bill->particulars;
    item.gross = bill->gross;
    item.paid = bill->paid;
    item.dues = bill->dues();
    // A part payment: 200.00 against the 500.00 fee leaves 300.00 unpaid.
    item.adjust = rs("200.00");
    item.voucherNo = QStringLiteral("MADJ1");
    item.heads = fees::SourceItemHeads(cnn(), {item.type, item.number, puja, pujaAccount});
    // Needs both the heads and the adjusted amount already in the item, since it divides the one
    // over the other.
    fees::SpreadFeeHeadAdjustAmount(item.heads, item.adjust);
    fees::MoneyReceipt receipt;
    receipt.number = 1;
    receipt.date = Date(2024, 4, 20);
    receipt.admissionNo = puja;
    receipt.account = pujaAccount;
    receipt.classCode = 1;
    receipt.mode = QStringLiteral("CASH");
    // Both amounts equal the adjustment of the receipt's single item, 200.00.
    receipt.amount = receipt.adjustable = rs("200.00");
    receipt.items = {item};
    fees::SaveMoneyReceipt(cnn(), receipt, fees::ReceiptSave::New);

    registers::MonthClassCriteria april;
    april.months = QStringList{"APRIL"};
    april.classes = QStringList{"V"};
    registers::RegisterCriteria classV;
    classV.classes = QStringList{"V"};
    // Each list that reads her class's pupils (or their bills or receipts), as
    // "name|section" where it shows one, else by name or admission number.
    struct Case {
        // The reading is held as a function and runs in the loop at the end; the lambdas capture
        // by reference, so the criteria and numbers they use are declared before the table and
        // outlive it.
        const char *list;
        std::function<QStringList()> read;
        QStringList expected;
    };
    const QString pujaNo = QString::number(puja);
    const Case cases[] = {
        {"the money receipts' list",
         [&] {
             // The class is joined to the name, giving "PUJA|V|"; ASHA has no receipt and so no
             // row.
             return named(fees::ListMoneyReceipts(cnn()), [](const auto &r) { return r.student + "|" + r.className; },
                          [](const auto &r) { return r.section; });
         },
         {"PUJA|V|"}},
        {"the student-wise bill print window's pupils of the month and class",
         [&] {
             QStringList out;
             for (const fees::CodeName &c : fees::billedStudents(cnn(), 1, 1, false, 0))
                 out << c.name;
             return out;
         },
         {"ASHA", "PUJA"}},
        {"the class's bill sheet (class-wise window)",
         [&] {
             fees::BillSheetRequest r;
             r.feeMonth = 1;
             r.classes = {1};
             const report::DataTable bills = fees::billSheetTables(cnn(), r).tables.value(0);
             QStringList out;
             for (int i = 0; i < bills.rows.size(); ++i)
                 out << bills.cell(i, bills.columnIndex(QStringLiteral("Admissionno"))).toString();
             // Sorted as text, "1" comes before any other admission number, whatever number the
             // screen gave PUJA.
             out.sort();
             return out;
         },
         {"1", pujaNo}},
        {"Fees > Demand Bill Print with no class or section ticked",
         [&] {
             fees::DemandBillChoice c;
             withModal([&] { c = fees::ChooseDemandBills(nullptr); },
                       [&](QWidget *w) {
                           // The answer is set before the click, because the click brings up the
                           // question.
                           msgs->yes(); // every month and class: said first
                           click(find<QPushButton>(w, "Command1"));
                       });
             QStringList out;
             for (qint64 a : c.admissionNos)
                 out << QString::number(a);
             out.sort();
             return out;
         },
         {"1", pujaNo}},
        {"the class-wise student list",
         [&] {
             return named(registers::readRegisterStudents(cnn(), registers::StudentGrouping::Class, classV),
                          [](const auto &s) { return s.cells.value(0); }, [](const auto &s) { return s.sectionName; });
         },
         {"PUJA|", "ASHA|A"}},
        {"fee outstanding by month and class",
         [&] {
             // QString::section here cuts the text at spaces and keeps its first word, the pupil's
             // name; it has nothing to do with the class section, which is read on the next line.
             QStringList out = named(registers::readOutstandingByMonthClass(cnn(), {1}, {1}),
                                     [](const auto &b) { return b.student.section(QLatin1Char(' '), 0, 0); },
                                     [](const auto &b) { return b.sectionName; });
             out.sort();
             return out;
         },
         {"ASHA|A", "PUJA|"}},
        {"the demand bills summary",
         [&] {
             QStringList out = named(registers::readDemandBills(cnn(), {1}, {1}),
                                     [](const auto &b) { return b.student.section(QLatin1Char(' '), 0, 0); },
                                     [](const auto &b) { return b.sectionName; });
             out.sort();
             return out;
         },
         {"ASHA|A", "PUJA|"}},
        {"the monthly class demand bills sheet",
         [&] {
             QStringList out = named(registers::readClassBills(cnn(), april), [](const auto &r) { return r.studentName; },
                                     [](const auto &r) { return r.group.sectionName; });
             // Sorting takes the row order out of the comparison, leaving who is listed and with
             // which section.
             out.sort();
             return out;
         },
         {"ASHA|A", "PUJA|"}},
    };
    // EXPECT lets the remaining lists be read after one differs, and the message names the list
    // that did.
    for (const Case &c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.list;
}

} // namespace
} // namespace raridi::test
