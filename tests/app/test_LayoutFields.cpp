// Every shipped layout fed as its print feeds it: the statements (or computed tables)
// that the form's own print hands the report runner, on a data file holding one of each
// document and a pupil admitted through the admission's save with every optional box
// filled. Each field, formula and link of the layout names a column that those tables
// carry (none is "unknown", none reads a table the print does not hand over), and each
// of the pupil's particulars that a pupil's document names prints.

#include "app/MainWindow.h"
#include "support/BooksCheck.h"
#include "support/ClerkFixture.h"

#include "accounts/StarterRows.h"
#include "accounts/cashbooks/BookPrint.h"
#include "accounts/cashbooks/CashBook.h"
#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/cashbooks/DayBookPrint.h"
#include "accounts/cashbooks/DayBooks.h"
#include "accounts/ledgers/LedgerScreen.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "accounts/voucher/ModVoucher.h"
#include "app/Registration.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "exams/CCEPrint.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "exams/ClassListPrint.h"
#include "exams/ModExamSchedule.h"
#include "exams/ModResult.h"
#include "exams/ModTestResult.h"
#include "exams/ModTimetable.h"
#include "fees/ExtraFeePrint.h"
#include "fees/ReceiptPrint.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "hostel/HostelPrint.h"
#include "library/LibraryPrints.h"
#include "messages/ModNotice.h"
#include "output/DefaultLayouts.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "picklists/Criteria.h"
#include "registers/StudentPrintouts.h"
#include "report/Report.h"
#include "shell/Startup.h"
#include "staff/ModEmpStatus.h"
#include "staff/ModEmpWork.h"
#include "staff/ModEmpmaster.h"
#include "staff/ModMonthlyEmpAttendance.h"
#include "stock/purchase/FrmPurchase.h"
#include "stock/sale/ModSale.h"
#include "students/FrmAdmission.h"
#include "students/ModSAttendance.h"
#include "students/ModStudentAdmission.h"
#include "students/ModStudentPromotion.h"
#include "students/ModTransferout.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// Where the first file's fixture needs only a database, this one also brings up the main window,
// because three ledger layouts get their tables from a screen opened through the menu. The helpers
// build on SetUp(): admitFilledPupil() stores the pupil, and ledgerTables() drives the ledger
// screens.
class LayoutFields : public ClerkTest {
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        // The base class may have skipped the test, and that doesn't end this function by itself.
        if (IsSkipped())
            return;
        raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
        // Today is fixed so that results don't depend on the day of the run. 20 June 2024 lies
        // inside the year 1 April 2024 to 31 March 2025 stored below, and the test uses the same
        // date for its day books.
        Date::setToday(Date(2024, 6, 20));
        common::app().appPath = tempDir();
        withhold({});
        accounts::writeStarterRows(cnn());
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2, Header3, Footer1) VALUES ('SUNRISE PUBLIC SCHOOL', "
                                  "'MAIN ROAD, DHANBAD', 'AFFILIATED TO CBSE', 'PAY BY THE DUE DATE')"));
        output::installDefaultLayouts(output::reportFolder(cnn()));
        // The screens are registered before the main window is shown, and the registry is a shared
        // instance, so the teardown has to clear it.
        registerAllScreens(ui::ScreenRegistry::instance());
        output::addMissingPrintableForms(cnn());
        main_ = showMainWindow();
    }
    void afterScreensClosed() override
    {
        // The window goes first, while the registry and the hooks it may still use are in place.
        // If it has already been destroyed, the QPointer gives null, and deleting null does
        // nothing.
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        // An empty Date takes back the fixed day set in SetUp(), which would otherwise carry over
        // to the tests that follow in the same process.
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    // The pupil, admitted through the admission's save with every box filled: her number.
    qint64 admitFilledPupil()
    {
        // These rows give a name to each code that the screen's fields use below. The city lies in
        // state 41 while the pupil's own state is 42, so the state reached through the city and
        // the one on her admission are two different texts, and both have a row to print from.
        cnn().execScript(QStringLiteral(
            "INSERT INTO [Session] (Sessionno, [Session]) VALUES (1, '2024-25');"
            "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (1, 'ENGLISH');"
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'VII');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO State (StateCode, State) VALUES (41, 'ARUNACHAL PRADESH STATE'), (42, 'TRIPURA STATE');"
            "INSERT INTO City (Citycode, City, State) VALUES (51, 'ITANAGAR TOWN', 41);"
            "INSERT INTO Caste (Castecode, Caste) VALUES (1, 'GENERAL');"
            "INSERT INTO Religion (Religioncode, Religion) VALUES (1, 'HINDU');"
            "INSERT INTO Nationality (Nationalitycode, Nationality) VALUES (1, 'INDIAN');"
            "INSERT INTO Qualification (QualificationCode, Qualification) VALUES (1, 'GRADUATE');"
            "INSERT INTO Occupation (Occupationcode, Occupation) VALUES (1, 'SERVICE');"));
        students::AdmissionScreen s;
        // Opening the admission is what fills s.admissionNo: nothing below sets it, yet it is read
        // before the save.
        students::OpenNewAdmission(cnn(), s);
        // Dates are typed as day/month/year text, as in the screen's boxes; this one is 15 April
        // 2024.
        s.admissionDate = QStringLiteral("15/04/2024");
        // The test later types this same text into the student ledger's box to find her account,
        // so the two have to be changed together.
        s.registrationNo = QStringLiteral("SPS/2024/0011");
        // A chosen item is given as a code together with its name. The names repeat the rows
        // stored above, since nothing here looks them up.
        s.sessionCode = 1;
        s.sessionName = QStringLiteral("2024-25");
        s.mediumCode = 1;
        s.mediumName = QStringLiteral("ENGLISH");
        s.classCode = 1;
        s.className = QStringLiteral("VII");
        s.sectionCode = 1;
        s.sectionName = QStringLiteral("A");
        s.rollNo = QStringLiteral("7");
        s.studentName = QStringLiteral("LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER");
        s.address1 = QStringLiteral("FLAT 12, SRI LAKSHMI APARTMENTS");
        s.address2 = QStringLiteral("GANDHI NAGAR MAIN ROAD");
        // The city's code leads to state 41 in the City table; the state set next is 42 on purpose
        // of being told apart from it.
        s.cityCode = 51;
        s.cityName = QStringLiteral("ITANAGAR TOWN");
        s.stateCode = 42;
        s.stateName = QStringLiteral("TRIPURA STATE");
        s.pincode = QStringLiteral("791111");
        s.phone = QStringLiteral("0360-2212345");
        s.officePhone = QStringLiteral("0360-2298765");
        s.mobile = QStringLiteral("9876543210");
        s.dateOfBirth = QStringLiteral("02/03/2012");
        s.gender = QStringLiteral("FEMALE");
        s.casteCode = 1;
        s.casteName = QStringLiteral("GENERAL");
        s.religionCode = 1;
        s.religionName = QStringLiteral("HINDU");
        s.nationalityCode = 1;
        s.nationalityName = QStringLiteral("INDIAN");
        s.idMark = QStringLiteral("A MOLE ON THE LEFT CHEEK");
        s.previousClass = QStringLiteral("VI");
        s.previousSchool = QStringLiteral("KENDRIYA VIDYALAYA");
        s.tcNo = QStringLiteral("TC/2024/118");
        s.fatherName = QStringLiteral("VENKATASUBRAMANIAN RAMACHANDRAN IYER");
        s.fatherQualificationCode = 1;
        s.fatherQualificationName = QStringLiteral("GRADUATE");
        s.fatherOccupationCode = 1;
        s.fatherOccupationName = QStringLiteral("SERVICE");
        s.fatherIncome = Money::fromRupees(360000);
        s.motherName = QStringLiteral("MEENAKSHI VENKATASUBRAMANIAN");
        s.motherQualificationCode = 1;
        s.motherQualificationName = QStringLiteral("GRADUATE");
        s.motherOccupationCode = 1;
        s.motherOccupationName = QStringLiteral("SERVICE");
        s.motherIncome = Money::fromRupees(240000);
        // The total is written by hand and must equal the parents' two incomes: 360000 + 240000 =
        // 600000.
        s.totalIncome = Money::fromRupees(600000);
        s.allergy = QStringLiteral("DUST");
        s.history = QStringLiteral("NONE");
        // The number is taken while the entry is still as it was opened, before saving and closing
        // are given the chance to alter it.
        const qint64 number = s.admissionNo.toLongLong();
        const students::AdmissionOutcome o = students::SaveAdmissionRecord(cnn(), s);
        // An EXPECT is used because an ASSERT can't stand in a function that returns a value. A
        // refused save is reported with its message, the screen is still closed, and the number is
        // returned all the same.
        EXPECT_EQ(o.status, students::AdmissionOutcome::Done) << o.refusal.message.toStdString();
        students::CloseAdmissionScreen(cnn(), s);
        return number;
    }

    // The ledger print's tables of the account typed into the ledger screen's box.
    QList<report::DataTable> ledgerTables(const char *menuKey, const char *box, const QString &account)
    {
        // The tables are reached as a clerk would reach them: the menu item, the account typed in
        // the box, Return, and the Ok button. Both the menu key and the box's name differ between
        // the three ledgers, so the caller passes them.
        QWidget *w = chooseMenuItem(main_, QString::fromLatin1(menuKey));
        EXPECT_NE(w, nullptr);
        // The menu may hand back a window that contains the ledger screen or the screen itself, so
        // the children are searched first and the widget second. Casting a null widget just gives
        // null again.
        auto *screen = w ? w->findChild<accounts::LedgerScreen *>() : nullptr;
        if (!screen)
            screen = qobject_cast<accounts::LedgerScreen *>(w);
        EXPECT_NE(screen, nullptr) << menuKey;
        // With no screen the list is empty, which lets the test go on to report the layout's
        // missing tables instead of using a null pointer.
        if (!screen)
            return {};
        auto *edit = find<QLineEdit>(screen, QString::fromLatin1(box));
        focus(edit);
        // Selecting all first makes the typed account replace whatever the box already holds.
        edit->selectAll();
        typeInto(edit, account);
        pressKey(edit, Qt::Key_Return);
        // Pending events are worked off before Ok is pressed, so that whatever Return set going
        // has taken effect.
        settle();
        click(find<QPushButton>(screen, "Command1")); // Ok
        settle();
        // The tables are taken into a local list before the screens are closed; after
        // closeAllScreens() the pointer to the screen must not be used.
        QList<report::DataTable> t = screen->printTables();
        closeAllScreens();
        settle();
        return t;
    }

    // A guarded pointer, which turns null by itself if the window is destroyed before the teardown
    // deletes it.
    QPointer<shell::FrmMainRaridi> main_;
};

// The tables of statements with their values, as the runner runs them; a statement that
// fails is a failure of the print.
QList<report::DataTable> run(db::Connection &cnn, const QString &queries, const std::vector<db::Params> &params = {})
{
    // The problems are collected and compared with an empty list, so a failing statement shows up
    // with the query text beside it. The tables are returned in either case, and the checks on the
    // layout still run.
    QStringList problems;
    const auto t = output::runQueryList(cnn, queries, &problems, params);
    EXPECT_EQ(problems, QStringList()) << queries.toStdString();
    return t;
}

// The {Table.Field} references of a text-like object.
QStringList fieldsOf(const report::ReportObject &o)
{
    // Matches a table and a column joined by one dot inside braces: "{City.City}" gives
    // "City.City" without the braces. Something like "{@Total}" is not matched, because "@" is not
    // among the allowed characters. Being static, the pattern is built once.
    static const QRegularExpression ref(QStringLiteral("\\{([A-Za-z_0-9]+\\.[A-Za-z_0-9]+)\\}"));
    QStringList out;
    for (auto it = ref.globalMatch(o.expression); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// The test stores the documents, maps each layout's name to a function that makes its print's
// tables, and then walks through the shipped layout files. Every mapped layout is checked for
// tables and problems; those in the pupil's own list are also checked field by field.
TEST_F(LayoutFields, EveryShippedLayoutsFieldsAreFedByItsPrintAndThePupilsParticularsPrint)
{
    // The amount in words of the bills comes from the report formula functions.
    CRUFLVQFN::registerReportFunctions();
    const qint64 pupil = admitFilledPupil();
    // The same number as text, for the calls that take what a clerk would type.
    const QString adm = QString::number(pupil);
    // One of each of her documents: a bill of April with a line, her transfer certificate.
    cnn().exec(QStringLiteral("INSERT INTO FeeMonth (FeeMonthno, FeeMonthname, Fromdate, Todate) VALUES (1, 'APRIL', ?, ?)"),
               {Date(2024, 4, 1), Date(2024, 4, 30)});
    // Party 501 is the fee of the bill's line and of the extra fee further down.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (501, 'TUITION FEE')"));
    // Bill 1 is for fee month 1 and has one item; its total of 50000 equals the single line
    // inserted next.
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestruct (Sno, Sdate, Admissionno, Classcode, Feemonth, Duedate, Nitems, "
                              "Total, Gross, Paid) VALUES (1, ?, ?, 1, 1, ?, 1, 50000, 50000, 0)"),
               {Date(2024, 4, 2), pupil, Date(2024, 4, 10)});
    cnn().exec(QStringLiteral("INSERT INTO StudentFeestructdetail (Sno, Feeno, FeeAmt, Amount, Paid) VALUES (1, 501, 50000, 50000, 0)"));
    // The entry stays in scope to the end of the test because the transfer lambda refers to it by
    // reference and reads its number at the time of printing.
    students::TransferEntry e;
    e.number = QStringLiteral("1");
    e.date = QStringLiteral("20/06/2024");
    e.admissionNo = adm;
    e.studentName = QStringLiteral("X");
    e.type = QStringLiteral("TRANSFER OUT");
    e.uptoDate = QStringLiteral("31/05/2024");
    e.character = QStringLiteral("GOOD");
    // An ASSERT, since three layouts print this one record (RPTSLC, RPTTC and TCRECORD), and their
    // later checks would mean little without it.
    ASSERT_EQ(students::SaveTransferRecord(cnn(), e, true).status, students::TransferOutcome::Saved);
    // Allotment number 3 is the one the HOSTELSLIP entry asks for.
    cnn().exec(QStringLiteral("INSERT INTO Hostalstudent (Sno, Sdate, Admissionno, Hostalno, Roomno, Charge, Duedate) "
                              "VALUES (3, ?, ?, 0, 0, 1200000, ?)"),
               {Date(2024, 4, 10), pupil, Date(2024, 4, 30)});
    // An extra fee charged on her.
    cnn().exec(QStringLiteral("INSERT INTO ExtraFees (Sno, Sdate, Feemonthno, Pcode, Nitems, TotalAmt) "
                              "VALUES (1, ?, 1, 501, 1, 20000)"),
               {Date(2024, 4, 5)});
    // One row of 20000, which makes up the whole TotalAmt and the single item of the header above.
    cnn().exec(QStringLiteral("INSERT INTO ExtraFeesdetail (Sno, Admissionno, Amount) VALUES (1, ?, 20000)"), {pupil});
    // An employee with his account.
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname) VALUES (900, 'RAM KUMAR')"));
    // Pcode links the employee to party 900, the account whose number is typed into the employee
    // ledger's box for SACEMP.
    cnn().exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empcode, Empname, Fathername, Joiningdate, Pcode) "
                              "VALUES (1, 'E1', 'RAM KUMAR', 'SHYAM KUMAR', ?, 900)"),
               {Date(2024, 4, 1)});
    // The same day that SetUp() fixed as today, and the end of the periods that start on 1 April.
    const Date day(2024, 6, 20);

    db::Connection &c = cnn();
    // One function serves the three transfer layouts, which differ in form but are fed by the same
    // statements.
    const auto transfer = [&] { return run(c, students::transferPrintQueryList(), students::transferPrintParams(e.number)); };
    // The timetable layouts differ only in the first statement; the rest is added by
    // timetableStatements(). The nine parameter sets are empty, so nothing is bound, and a
    // caller's first statement has to carry its values written out, as "Sno = 1" does.
    const auto timetable = [&](const QString &first) {
        std::vector<db::Params> params(9);
        return run(c, exams::timetableStatements(first).join(QStringLiteral("::")), params);
    };
    // A day book is not read by plain statements: its page is worked out for the day first, and
    // the tables are made from that page.
    const auto dayBook = [&](accounts::DayBookKind kind) {
        return accounts::dayBookPrintTables(kind, accounts::computeDayBook(kind, c, day).page, c);
    };
    // A book's job carries its statements and their values together, which keeps the two in step.
    const auto job = [&](const accounts::BookPrintJob &j) { return run(c, j.queryList(), j.params); };
    // The condition narrows the dues list and both fee ledgers to this one pupil.
    const auto students = registers::studentListCondition(picklists::inValues({pupil}));
    // Each shipped layout, with the tables its print hands the runner.
    const std::map<QString, std::function<QList<report::DataTable>()>> prints = {
        {"ADMBOOK", [&] { return dayBook(accounts::DayBookKind::Admission); }},
        {"ADMISSION", [&] { return run(c, students::admissionPrintQueries(pupil)); }},
        {"ADMREGISTER", [&] { return registers::admissionRegisterTables(c, {QStringLiteral("VII")}); }},
        {"BUSLIST", [&] { return run(c, QString::fromLatin1(shell::kRouteWiseBusesQueries)); }},
        {"CASHBOOK", [&] { return job(accounts::cashBookPrintJob(accounts::DailyCashBook(c, day, false))); }},
        {"CASHBOOKP", [&] { return job(accounts::cashBookPrintJob(accounts::PeriodCashBook(c, Date(2024, 4, 1), day))); }},
        {"CCE", [&] { return exams::cceTables(c, exams::CCEChoice::student(adm, QStringLiteral("1"))); }},
        {"CLASSBOOKLISTS", [&] { return exams::classBookListTables(c, {}); }},
        {"CLASSTIMETABLE", [&] { return timetable(exams::classTimetablesStatement({}, {}).first); }},
        {"COLL", [&] {
             // The statements and their values come back as a pair and are unpacked so that run()
             // receives both.
             const auto [sql, params] = accounts::dailyReceiptStatements(day);
             return run(c, sql, params);
         }},
        {"COLLREG", [&] { return registers::collectionRegisterTables(c, Date(2024, 4, 1), day); }},
        {"DBILL", [&] { return fees::demandBillStatements(c, {1}, {pupil}).run(c); }},
        {"DUESLIST", [&] { return registers::duesListTables(c, students); }},
        {"EMPBIODATA", [&] { return run(c, staff::biodataQueryList(1)); }},
        {"EMPBOOK", [&] { return dayBook(accounts::DayBookKind::Employees); }},
        {"EXAMSCHEDULE", [&] { return run(c, exams::scheduleQueryList(), exams::scheduleQueryParams(c, 1)); }},
        {"EXPBOOK", [&] { return job(accounts::expensesPrintJob(accounts::ExpensesBook(c, day))); }},
        {"EXTRAFEE", [&] { return fees::extraFeePrintTables(c, 1); }},
        {"FEELEDGER", [&] { return registers::feeLedgerTables(c, students, false); }},
        {"FEELEDGERS", [&] { return registers::feeLedgerTables(c, students, true); }},
        {"FLOWBOOK", [&] { return job(accounts::inflowOutflowPrintJob(accounts::InflowOutflowBook(c, day))); }},
        {"HOSTELSLIP", [&] { return hostel::hostelSlipTables(c, hostel::HostelSlip::Allotment, 3); }},
        {"IDCARD", [&] { return fees::identityCardTables(c, {1}, {}); }},
        {"LIBISSUE", [&] { return run(c, library::bookIssueQueryList(1)); }},
        {"LIBRETURN", [&] { return run(c, library::bookReturnQueryList(1)); }},
        {"MFEEBOOK", [&] { return dayBook(accounts::DayBookKind::MonthlyFee); }},
        {"MONTHLYATT", [&] { return run(c, staff::monthlyAttendanceQueryList(), staff::monthlyAttendanceQueryParams(1)); }},
        {"MONTHLYREPORT", [&] { return registers::monthlyReportTables(c, *registers::readFeeMonth(c, 1)); }},
        {"NOTICE", [&] { return run(c, messages::noticePrintQueries(), messages::noticePrintParams(QStringLiteral("1"))); }},
        {"PRM", [&] { return run(c, students::promotionPrintQueryList(), students::promotionPrintParams(QStringLiteral("1"))); }},
        {"PURBOOK", [&] { return dayBook(accounts::DayBookKind::Purchase); }},
        {"PURCHASE", [&] { return run(c, stock::FrmPurchase::printQueries(1)); }},
        {"RCP", [&] { return fees::MoneyReceiptTables(c, 1, 0); }},
        {"RESULT", [&] { return run(c, exams::resultQueryList(), exams::resultQueryParams(1)); }},
        {"RPTDBILL", [&] { return fees::billSheetTables(c, {1, {1}, {pupil}}).tables; }},
        {"RPTDEMANDBILL", [&] { return fees::demandBillPreviewTables(c, {pupil}, 1, 1); }},
        {"RPTSLC", transfer},
        {"RPTTC", transfer},
        {"SAC", [&] { return ledgerTables(accounts::kStudentLedgerMenuKey, "Text11", QStringLiteral("SPS/2024/0011")); }},
        {"SACEMP", [&] { return ledgerTables(accounts::kEmployeeLedgerMenuKey, "Text18", QStringLiteral("900")); }},
        {"SACPARTY", [&] { return ledgerTables(accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("1")); }},
        {"SALARYSHEET", [&] { return run(c, staff::salarySheetQueryList(), staff::salarySheetQueryParams(1)); }},
        {"SALE", [&] { return run(c, stock::salePrintQueries(1)); }},
        {"SALEBOOK", [&] { return dayBook(accounts::DayBookKind::Sales); }},
        {"SATT", [&] { return run(c, students::attendancePrintQueryList(), students::attendancePrintParams(QStringLiteral("1"))); }},
        {"SERVICERECORD", [&] { return run(c, staff::serviceRecordQueryList(1)); }},
        {"SFEEBOOK", [&] { return dayBook(accounts::DayBookKind::RaridiFee); }},
        {"SYLLABUS", [&] { return exams::classListTables(c, exams::ClassListKind::Syllabus, QStringLiteral("1")); }},
        {"TCRECORD", transfer},
        {"TEACHERTIMETABLE", [&] { return timetable(exams::teacherTimetablesStatement({}).first); }},
        {"TESTRESULT", [&] { return run(c, exams::testResultQueryList(), exams::testResultQueryParams(1)); }},
        {"TIMETABLE", [&] { return timetable(QStringLiteral("Select * From Timetable Where Sno = 1")); }},
        {"VCH", [&] { return run(c, accounts::voucherPrintQueries(), accounts::voucherPrintParams(QStringLiteral("1"))); }},
    };
    // The shipped layouts no print of the program feeds: the master lists and the print
    // styles are printed from their grids.
    const QStringList unprinted = {QStringLiteral("MASTERLIST"), QStringLiteral("PRINTSTYLES")};
    // The pupil's documents, whose every particular of hers prints.
    const QStringList hers = {QStringLiteral("ADMISSION"), QStringLiteral("IDCARD"), QStringLiteral("RPTSLC"),
                              QStringLiteral("RPTTC"), QStringLiteral("TCRECORD"), QStringLiteral("DBILL"),
                              QStringLiteral("RPTDEMANDBILL"), QStringLiteral("RPTDBILL")};
    // Only fields of these tables must print something. A blank in a field of another table, such
    // as the bill's own, is allowed.
    const QStringList herTables = {QStringLiteral("Admission"), QStringLiteral("City"), QStringLiteral("State"),
                                   QStringLiteral("CityState"), QStringLiteral("Class"), QStringLiteral("Section")};
    // The loop follows the shipped files and not the map, so a layout added without an entry in
    // prints fails the test. An entry whose layout is no longer shipped is simply never called.
    for (const QString &file : output::defaultLayoutFiles()) {
        // The name loses its folder and its last suffix and is put in capitals, so the keys of
        // prints and both lists must be in capitals too.
        const QString name = QFileInfo(file).completeBaseName().toUpper();
        SCOPED_TRACE(name.toStdString());
        if (unprinted.contains(name))
            continue;
        const auto print = prints.find(name);
        // Ends the test at a layout without an entry, since the iterator would point past the map
        // when it is used below.
        ASSERT_NE(print, prints.end()) << "no print of the program is given for the shipped layout " << name.toStdString();
        QString error;
        auto rep = output::openLayout(cnn(), name, &error);
        ASSERT_TRUE(rep) << error.toStdString();
        // Only here is the print's function called, so the ledger screens are opened one at a
        // time, as their layouts come up.
        const QList<report::DataTable> tables = print->second();
        output::feedReport(*rep, tables);
        // A print may hand over more tables than its layout reads, but never fewer. Being an
        // EXPECT, it lets the remaining checks of this layout run as well.
        EXPECT_GE(tables.size(), rep->tableCount()) << "a table of the layout gets nothing from its print";
        // Each sub-report is measured against the full list of tables by itself; the counts are
        // not added up. With five tables handed over, two sub-reports of four tables each would
        // both pass.
        for (const report::Layout &sub : rep->layout().subreports)
            EXPECT_GE(tables.size(), sub.tables.size()) << "a table of sub-report " << sub.name.toStdString()
                                                        << " gets nothing from its print";
        // The number of pages isn't needed. The call makes the report work through its pages, and
        // it comes before problems() so that what turns up on the way is in the list.
        rep->pageCount();
        // Joining the problems into one text makes a failure show every one of them in full.
        EXPECT_EQ(rep->problems().join(QLatin1Char('\n')).toStdString(), "");
        if (!hers.contains(name))
            continue;
        // Only the pupil's own documents have to hold a record. The other layouts may be fed
        // tables without rows, as their columns are what is being tested. The check also guards
        // the evaluation below, which asks for record 1.
        EXPECT_GE(rep->recordCount(), 1) << "her document is not in its print";
        // The walk covers the sections of the main layout; the objects inside sub-reports are not
        // visited here.
        for (const report::Section &s : rep->layout().sections)
            for (const report::ReportObject &o : s.objects) {
                // Lines, pictures and the like have no text to evaluate, and a suppressed object
                // is not expected on paper.
                if (!o.isTextLike() || o.suppress)
                    continue;
                // One text object can name several fields, and each is tested alone; otherwise a
                // filled one would hide a blank beside it.
                for (const QString &field : fieldsOf(o)) {
                    // The part before the first dot is the table: "Admission.Studentname" gives
                    // "Admission", which is in the list.
                    if (!herTables.contains(field.section(QLatin1Char('.'), 0, 0)))
                        continue;
                    // fieldsOf() took the braces off, and they are put back here because the
                    // report evaluates a field as a formula.
                    const QVariant v = rep->evaluate(QLatin1Char('{') + field + QLatin1Char('}'), 1);
                    // An invalid value, a null and a text of spaces all count as blank. A number 0
                    // does not, because it becomes the text "0".
                    EXPECT_FALSE(!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
                        << s.name.toStdString() << "/" << o.name.toStdString() << ": {" << field.toStdString()
                        << "} prints nothing for the pupil";
                }
            }
    }
}

} // namespace
