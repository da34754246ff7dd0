// The printouts of transfers, promotions and attendance sheets: each kind of leaving,
// the promotion ("PROMOTION" form) and the sheet (form 7) through its form's default
// style and shipped layout, with only the document asked for. Each writes
// ${RARIDI_BUILD_DIR}/reports/<LAYOUT>.pdf.
#include "StudentsFixture.h"

#include "common/Lookup.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "students/ModSAttendance.h"
#include "students/ModStudentPromotion.h"
#include "students/ModTransferout.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

// Saves leavings, promotions and attendance sheets, prints them to PDF through their forms, and
// reads the printed words back to check them. SetUp lays down the report layouts, the school's
// heading, class III, the print forms and three pupils; a test then saves its records and hands
// report code, form number, queries and parameters to print(). That helper runs the form's default
// style and returns the PDF's text. The certificate tests also build the report directly as text,
// so that both routes are held to the same expectations. Layouts and forms must be in place before
// a print, and the record must be saved before it can be printed.
class StudentPrints : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this test the
        // lines below would still run, on a fixture that was not set up.
        if (IsSkipped())
            return;
        // The application path and the folder the layouts are installed into must share the same
        // root: a test that swaps a layout file does so in this Reports folder and expects the
        // next report to be built from it.
        common::app().appPath = tempDir();
        output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        cnn().exec(QStringLiteral("UPDATE MFBHF SET Header1 = 'SUNRISE PUBLIC SCHOOL', Header2 = 'SHILLONG'"));
        // An UPDATE on an empty table changes no row and reports no error, so the count decides
        // whether the heading still has to be inserted. Either way the printouts find SUNRISE
        // PUBLIC SCHOOL, which the leaving test looks for.
        if (rows(QStringLiteral("MFBHF")) == 0)
            cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'SHILLONG')"));
        // The promotions move pupils from class code 2 to class code 3, and this is the row that
        // code 3 and its name III stand on.
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III')"));
        // The leaving and promotion tests look their form numbers up by name in this database, so
        // the forms have to be added before any test body runs.
        output::addMissingPrintableForms(cnn());
        asha = admit(QStringLiteral("ASHA"));
        ravi = admit(QStringLiteral("RAVI"));
        // GITA is the pupil the promotions leave behind: once ASHA and RAVI have moved up, she is
        // the one row that the attendance sheet of class 2 should list.
        gita = admit(QStringLiteral("GITA"));
    }
    // Prints through the form's default style into <layout>.pdf; the PDF's text.
    QString print(const QString &code, qint64 form, const QString &queries, const std::vector<db::Params> &params,
                  const QString &layout)
    {
        const QString dir = reportsDir();
        // The checks in this helper are EXPECTs because it returns a QString: a fatal ASSERT
        // expands to a bare return and compiles only in a function returning void. A failed step
        // is therefore recorded, and the caller goes on with whatever text came out.
        EXPECT_TRUE(QDir().mkpath(dir));
        // The PDF is named after the layout, so two prints through one layout share a path.
        // SUSPENDED and EXPELLED OUT both go to TCRECORD.pdf, which is why the text is read back
        // here, before the next print.
        const QString pdf = dir + QLatin1Char('/') + layout + QStringLiteral(".pdf");
        output::PrintChoice choice;
        choice.action = output::PrintAction::Print;
        const output::RunOutcome r = output::RunFormReportWithStyle(code, form, queries, {}, cnn(), choice, pdf, params);
        EXPECT_TRUE(r.printed) << r.error.toStdString();
        // The path is put in capitals before the search, so the case of the file name does not
        // matter, but the caller must pass the layout in capitals. This catches a default style
        // that leads to another layout and still prints.
        EXPECT_TRUE(r.layoutPath.toUpper().contains(layout)) << r.layoutPath.toStdString();
        QProcess p;
        // The lone "-" sends the text to standard output instead of a file, and -layout keeps
        // words of one printed line together on one line. A form feed ends each page, which the
        // long certificate test uses to cut the text into sheets.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // The wait lasts at most 30 seconds and also gives false when pdftotext could not be
        // started, so a missing tool shows up here and not merely as an empty text.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // A leaving of the pupil, of the kind given, dated 20/06/2024, studied up to 31/05/2024.
    static TransferEntry leavingOf(qint64 pupil, int number, const QString &type)
    {
        TransferEntry e;
        e.number = QString::number(number);
        e.date = QStringLiteral("20/06/2024");
        e.admissionNo = QString::number(pupil);
        // A placeholder that differs from the admitted name. The certificates are expected to
        // carry the name of the admission record, reached through the admission number.
        e.studentName = QStringLiteral("X");
        e.type = type;
        e.uptoDate = QStringLiteral("31/05/2024");
        return e;
    }
    // Admission numbers, filled by SetUp; zero stands for a pupil not admitted yet.
    qint64 asha = 0, ravi = 0, gita = 0;
};

TEST_F(StudentPrints, EachKindOfLeavingPrintsItsOwnRecord)
{
    struct Case {
        const char *type, *layout, *title;
    };
    // The last two kinds share the layout TCRECORD, so the layout name cannot tell them apart; the
    // title expected in the text does.
    const Case cases[] = {
        {"RARIDI LEAVING", "RPTSLC", "SCHOOL LEAVING CERTIFICATE"},
        {"TRANSFER OUT", "RPTTC", "TRANSFER CERTIFICATE"},
        {"SUSPENDED", "TCRECORD", "SUSPENDED"},
        {"EXPELLED OUT", "TCRECORD", "EXPELLED OUT"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ++n;
        TransferEntry e;
        e.number = QString::number(n);
        e.date = QStringLiteral("20/06/2024");
        // Odd numbers go to ASHA and even ones to RAVI: transfers 1 and 3 are hers, 2 and 4 are
        // his. Two neighbouring prints therefore differ in pupil as well as in reason, and each
        // pupil has two records to choose the right one from.
        e.admissionNo = QString::number(n % 2 ? asha : ravi);
        e.studentName = QStringLiteral("X");
        e.type = QString::fromLatin1(c.type);
        e.character = QStringLiteral("GOOD");
        e.reason = QStringLiteral("REASON %1").arg(n);
        ASSERT_EQ(SaveTransferRecord(cnn(), e, true).status, TransferOutcome::Saved);
        const qint64 form = common::GetPrintFormNo(e.type, cnn()).toLongLong();
        // Stops before printing when the lookup by name gave no proper form. An answer that is not
        // a number converts to 0.
        ASSERT_GE(form, output::kFirstUnnumberedForm);
        const QString text = print(QString::fromLatin1(kTransferReportCode), form, transferPrintQueryList(),
                                   transferPrintParams(e.number), QString::fromLatin1(c.layout));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("SUNRISE PUBLIC SCHOOL")));
        EXPECT_TRUE(text.contains(n % 2 ? QStringLiteral("ASHA") : QStringLiteral("RAVI")));
        EXPECT_TRUE(text.contains(QStringLiteral("REASON %1").arg(n)));
        EXPECT_TRUE(text.contains(QStringLiteral("GOOD"))); // through the "Character" sub-report
        // The print must not bring the record before it along: the print of transfer 2 may not
        // contain "REASON 1". For n = 1 there is no earlier record, and the second half of the
        // condition lets it pass. With four cases the numbers keep one digit, so "REASON 1" cannot
        // match inside a "REASON 10".
        EXPECT_FALSE(text.contains(QStringLiteral("REASON %1").arg(n - 1)) && n > 1);
    }
}

// The three certificates of a pupil whose entries are long (her parents' names, her
// address, her subjects, board, activities and reason take two lines or more), printed
// through their forms' print styles on A4 sheets and as the text of a character printer's
// forms short enough that it runs over two (60 lines; the TC record, without subjects, 48):
// the closing lines ("Certified that the above particulars ..." and the
// signatures) stand on the sheet of the last entry ("Reason of Leaving"), never on a
// sheet of their own, and every sheet names the pupil.
TEST_F(StudentPrints, ALongCertificateKeepsItsClosingLinesWithItsLastEntryAndNamesThePupilOnEverySheet)
{
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (4, 'ANDAMAN AND NICOBAR ISLANDS UNION TERRITORY')"));
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (8, 'SRI VIJAYA PURAM (PORT BLAIR)', 4)"));
    AdmissionScreen a = openNew();
    // fill comes first, so that the long names and the address set below have the last word over
    // whatever it puts in the boxes.
    fill(a);
    a.studentName = QStringLiteral("LAKSHMI VENKATASUBRAMANIAN IYER");
    a.fatherName = QStringLiteral("VENKATASUBRAMANIAN RAMACHANDRAN NARAYANASWAMY IYER");
    a.motherName = QStringLiteral("MEENAKSHISUNDARAM PARVATHAVARDHINI LALITHAMBIKA");
    a.address1 = QStringLiteral("FLAT 12, SRI LAKSHMI NARASIMHA APARTMENTS, 4TH");
    a.address2 = QStringLiteral("CROSS, GANDHI NAGAR MAIN ROAD, NEAR THE WATER TANK");
    a.cityCode = 8;
    a.cityName = QStringLiteral("SRI VIJAYA PURAM (PORT BLAIR)");
    // The number is taken from the screen while it is open; the transfers below refer to the pupil
    // by it after the screen is closed.
    const qint64 pupil = a.admissionNo.toLongLong();
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), a).status, AdmissionOutcome::Done);
    CloseAdmissionScreen(common::Cnn(), a);
    const QString words = QStringLiteral("ENGLISH LANGUAGE AND LITERATURE, HINDI, SANSKRIT, MATHEMATICS, "
                                         "PHYSICS, CHEMISTRY, BIOLOGY, HISTORY");
    const struct {
        const char *type, *layout;
        bool certified;   // the certificate closes with "Certified that ..."
        int formLines;    // the lines of the forms it runs over
    } cases[] = {
        {"RARIDI LEAVING", "RPTSLC", true, 60},
        {"TRANSFER OUT", "RPTTC", true, 60},
        {"SUSPENDED", "TCRECORD", false, 48},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // One pupil gets three transfers, numbered 1 to 3, one for each certificate. The print
        // picks its record by the transfer number, not by the pupil.
        TransferEntry e = leavingOf(pupil, ++n, QString::fromLatin1(c.type));
        e.examYear = QStringLiteral("2023-24");
        e.prevExam = QStringLiteral("ALL INDIA SECONDARY SCHOOL EXAMINATION, MARCH 2024");
        e.examGrade = QStringLiteral("FIRST DIVISION, DISTINCTION");
        e.boardName = QStringLiteral("CENTRAL BOARD OF SECONDARY EDUCATION, NEW DELHI (REGIONAL OFFICE, GUWAHATI)");
        e.subject1 = words;
        e.subject2 = words;
        e.character = QStringLiteral("EXCELLENT, RESPECTFUL, PUNCTUAL, HELPFUL AND KIND");
        e.othersGrade = QStringLiteral("A+ IN EVERY ACTIVITY OF 2023");
        e.activity1 = QStringLiteral("INTER-SCHOOL DEBATE CHAMPION, STATE LEVEL QUIZ WINNER, SCHOOL CHOIR");
        e.activity2 = QStringLiteral("NATIONAL CADET CORPS, SCOUTS AND GUIDES, RED CROSS, ECO CLUB MEMBER");
        e.activity3 = QStringLiteral("CAPTAIN OF THE SCHOOL BASKETBALL TEAM, DISTRICT ATHLETICS 400 METRES");
        e.reason = QStringLiteral("THE FAMILY MOVES TO ANOTHER STATE ON THE FATHER'S TRANSFER; THE PUPIL JOINS A "
                                  "SCHOOL THERE FOR THE NEXT SESSION, AS THE PARENTS WROTE IN THEIR LETTER");
        ASSERT_EQ(SaveTransferRecord(cnn(), e, true).status, TransferOutcome::Saved);
        const qint64 form = common::GetPrintFormNo(e.type, cnn()).toLongLong();
        QStringList sheets = print(QString::fromLatin1(kTransferReportCode), form, transferPrintQueryList(),
                                   transferPrintParams(e.number), QString::fromLatin1(c.layout))
                                 .split(QLatin1Char('\f'));
        // Two pages come as "one\ftwo\f", which splits into "one", "two" and an empty piece. Left
        // in, that piece would count as a sheet and fail the check for the pupil's name.
        sheets.removeLast(); // after the last sheet's feed
        QString error;
        // The second route builds the same certificate without a print style and breaks it into
        // forms of a set number of lines, so the page breaks fall elsewhere than on A4.
        auto rep = transferCertificateReport(cnn(), QString::fromLatin1(c.layout), e.number, &error);
        ASSERT_TRUE(rep) << error.toStdString();
        report::TextExportOptions forms;
        forms.linesPerPage = c.formLines;
        QStringList pages;
        for (const QStringList &page : rep->textPages(forms))
            pages << page.join(QLatin1Char('\n'));
        // On a single form the closing lines could not be parted from the last entry, and the
        // checks below would prove nothing about the break between forms.
        EXPECT_GE(pages.size(), 2) << "the long certificate runs over two forms";
        // Both routes are lists of page texts, so one set of checks serves them; the label tells
        // in a failure which paper it was.
        for (const auto &[route, paper] : {std::pair{"A4 sheet", sheets}, std::pair{"form", pages}}) {
            const std::string all = paper.join(QStringLiteral("\n=====\n")).toStdString();
            for (qsizetype k = 0; k < paper.size(); ++k) {
                const QString &sheet = paper.at(k);
                EXPECT_TRUE(sheet.contains(QStringLiteral("LAKSHMI VENKATASUBRAMANIAN IYER")))
                    << route << " " << k + 1 << " does not name the pupil:\n" << all;
                // A sheet without the signatures passes here, so this check alone would also
                // accept a certificate that lost them. The search over the joined pages after the
                // loop closes that gap.
                if (sheet.contains(QStringLiteral("Principal"))) {
                    EXPECT_TRUE(sheet.contains(QStringLiteral("Reason of Leaving")))
                        << "the signatures stand apart from the last entry on " << route << " " << k + 1 << ":\n" << all;
                }
                if (c.certified && sheet.contains(QStringLiteral("Certified that"))) {
                    EXPECT_TRUE(sheet.contains(QStringLiteral("Reason of Leaving")))
                        << "\"Certified that ...\" stands apart from the last entry on " << route << " " << k + 1 << ":\n"
                        << all;
                }
            }
            EXPECT_TRUE(paper.join(QString()).contains(QStringLiteral("Principal"))) << route;
            // Works in both directions: the two certificates must contain the sentence somewhere,
            // and the TC record must not contain it at all.
            EXPECT_EQ(paper.join(QString()).contains(QStringLiteral("Certified that")), c.certified) << route;
        }
    }
}

// The certificates' "City / State" of a pupil prints her state: her own where her record
// has one, else the state of her city (the admission leaves the state box to the clerk,
// and a school's pupils mostly have a city alone), on A4 sheets and as text.
TEST_F(StudentPrints, TheCertificatesCityAndStatePrintThePupilsState)
{
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (41, 'ARUNACHAL PRADESH STATE'), "
                              "(42, 'TRIPURA STATE')"));
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (51, 'ITANAGAR TOWN', 41)"));
    // Both pupils live in the same city, whose row names state 41. MEENA has no state and gets
    // that one; TENZING has state 42, and it must win over the city's 41.
    const struct {
        const char *pupil;
        qint64 state;          // her own state; 0: none
        const char *printed;   // City / State as it prints
    } pupils[] = {
        {"MEENA", 0, "ITANAGAR TOWN ARUNACHAL PRADESH STATE"},
        {"TENZING", 42, "ITANAGAR TOWN TRIPURA STATE"},
    };
    const struct {
        const char *type, *layout;
    } certificates[] = {{"RARIDI LEAVING", "RPTSLC"}, {"TRANSFER OUT", "RPTTC"}, {"SUSPENDED", "TCRECORD"}};
    int n = 0;
    for (const auto &p : pupils) {
        SCOPED_TRACE(p.pupil);
        AdmissionScreen a = openNew();
        fill(a);
        a.studentName = QString::fromLatin1(p.pupil);
        a.cityCode = 51;
        a.cityName = QStringLiteral("ITANAGAR TOWN");
        // For MEENA the state is left as openNew and fill leave it, which is the case of a clerk
        // who chose a city alone.
        if (p.state > 0) {
            a.stateCode = p.state;
            a.stateName = QStringLiteral("TRIPURA STATE");
        }
        const qint64 pupil = a.admissionNo.toLongLong();
        ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), a).status, AdmissionOutcome::Done);
        CloseAdmissionScreen(common::Cnn(), a);
        for (const auto &c : certificates) {
            SCOPED_TRACE(c.layout);
            // The counter runs on across the pupils: MEENA's transfers are 1 to 3 and TENZING's 4
            // to 6. Starting again at 1 would save a new record under a number already in use.
            TransferEntry e = leavingOf(pupil, ++n, QString::fromLatin1(c.type));
            e.character = QStringLiteral("GOOD");
            ASSERT_EQ(SaveTransferRecord(cnn(), e, true).status, TransferOutcome::Saved);
            const qint64 form = common::GetPrintFormNo(e.type, cnn()).toLongLong();
            const QString sheet = print(QString::fromLatin1(kTransferReportCode), form, transferPrintQueryList(),
                                        transferPrintParams(e.number), QString::fromLatin1(c.layout));
            QString error;
            auto rep = transferCertificateReport(cnn(), QString::fromLatin1(c.layout), e.number, &error);
            ASSERT_TRUE(rep) << error.toStdString();
            const QString text = rep->toText();
            for (const auto &[route, paper] : {std::pair{"A4 sheet", sheet}, std::pair{"text", text}}) {
                // Captures the rest of the line after the label and at least one space, stopping
                // at the line's end so that the next entry is not taken in.
                static const QRegularExpression line(QStringLiteral("City / State +([^\\r\\n]*)"));
                const QRegularExpressionMatch m = line.match(paper);
                ASSERT_TRUE(m.hasMatch()) << route << ":\n" << paper.toStdString();
                // Text laid out in columns has runs of spaces between city and state. simplified()
                // reduces a run to one space and trims the ends, so "ITANAGAR TOWN     TRIPURA
                // STATE" compares equal. The whole rest of the line is compared, so a second state
                // or a stray word fails too.
                EXPECT_EQ(m.captured(1).simplified().toStdString(), p.printed) << route;
            }
            // Read after toText(), so that anything the report noted while it was being made is
            // included.
            EXPECT_EQ(rep->problems(), QStringList());
        }
    }
}

// A school upgrades with its report folder as the previous release left it: the transfer
// certificate's layout as that release installed it, never edited, gives way to the
// current one at the next opening, and a pupil's City / State prints her city's state; the
// same layout edited in the designer is kept as the school left it.
TEST_F(StudentPrints, AnUneditedEarlierCertificateLayoutTakesTheCurrentOneAndAnEditedOneIsKept)
{
    cnn().exec(QStringLiteral("INSERT INTO State (StateCode, State) VALUES (41, 'ARUNACHAL PRADESH STATE')"));
    cnn().exec(QStringLiteral("INSERT INTO City (Citycode, City, State) VALUES (51, 'ITANAGAR TOWN', 41)"));
    AdmissionScreen a = openNew();
    fill(a);
    a.cityCode = 51;
    a.cityName = QStringLiteral("ITANAGAR TOWN");
    const qint64 pupil = a.admissionNo.toLongLong();
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), a).status, AdmissionOutcome::Done);
    CloseAdmissionScreen(common::Cnn(), a);
    const TransferEntry e = leavingOf(pupil, 1, QStringLiteral("TRANSFER OUT"));
    ASSERT_EQ(SaveTransferRecord(cnn(), e, true).status, TransferOutcome::Saved);

    // The earlier layout is kept as a file in the source tree, found through RARIDI_SOURCE_DIR;
    // with the variable unset the open fails and the test stops here.
    QFile earlierFile(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/students/earlier/RPTTC.json"));
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly)) << "the previous release's layout";
    const QByteArray earlier = earlierFile.readAll();
    QByteArray edited = earlier;
    edited.replace("\"title\": \"Transfer Certificate\"", "\"title\": \"OUR TRANSFER CERTIFICATE\"");
    // A replace that finds nothing leaves the bytes as they were. Both rounds would then run on
    // the same file, and the edited case would test nothing.
    ASSERT_NE(edited, earlier);
    const QString folder = tempDir() + QStringLiteral("/Reports");
    for (const bool wasEdited : {false, true}) {
        SCOPED_TRACE(wasEdited ? "edited" : "as the previous release installed it");
        {
            // The inner block closes the file, and so writes out its bytes, before the layouts are
            // compared and replaced below.
            QFile f(folder + QStringLiteral("/RPTTC.json"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(wasEdited ? edited : earlier);
        }
        // The organisation opened by this release for the first time on this desktop, as
        // the step after the login does it (the report folder holds no mark of the change
        // yet).
        QFile::remove(folder + QStringLiteral("/Onetimechange.tsv"));
        // The replacing comes first and the installing second, the order of a real opening. Both
        // run in each round on a file that was just written afresh, so the second round does not
        // inherit the layout left by the first.
        output::replaceEarlierLayouts(folder);
        output::installDefaultLayouts(folder);
        QFile now(folder + QStringLiteral("/RPTTC.json"));
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        // In the edited round the file must still match the school's version byte for byte.
        EXPECT_EQ(now.readAll() == edited, wasEdited);
        QString error;
        auto rep = transferCertificateReport(cnn(), QStringLiteral("RPTTC"), e.number, &error);
        ASSERT_TRUE(rep) << error.toStdString();
        static const QRegularExpression line(QStringLiteral("City / State +([^\\r\\n]*)"));
        const QRegularExpressionMatch m = line.match(rep->toText());
        ASSERT_TRUE(m.hasMatch());
        // The printed line shows which layout is in force. The earlier one prints the city alone,
        // and the edited copy differs from it in its title only, so a state after the city means
        // that the current layout took its place.
        EXPECT_EQ(m.captured(1).simplified().toStdString(),
                  wasEdited ? "ITANAGAR TOWN" : "ITANAGAR TOWN ARUNACHAL PRADESH STATE");
    }
}

TEST_F(StudentPrints, PromotionAndAttendanceSheetPrintOnlyTheirDocument)
{
    // Promotes one pupil from class 2 to class 3 under the given number. It loads the whole list
    // of the section, as the screen would, and ticks the one whose admission number matches. A
    // failed ASSERT leaves this lambda only, not the test.
    auto promote = [this](qint64 number, qint64 adm, int roll) {
        PromotionEntry e;
        e.number = QString::number(number);
        e.date = QStringLiteral("15/06/2024");
        e.fromClassName = QStringLiteral("II");
        e.fromClassCode = QStringLiteral("2");
        e.fromSectionCode = QStringLiteral("1");
        e.toClassName = QStringLiteral("III");
        e.toClassCode = QStringLiteral("3");
        e.toSectionCode = QStringLiteral("1");
        // The list is read afresh at each call, so the second promotion works on the section as
        // the first one left it.
        e.students = FillPromotionStudents(cnn(), 2, 1);
        for (PromotionStudent &s : e.students)
            if (s.admissionNo.toLongLong() == adm) {
                s.ticked = true;
                s.rollNo = QString::number(roll);
            }
        ASSERT_EQ(SavePromotion(cnn(), e, true).status, PromotionOutcome::Saved);
    };
    promote(1, asha, 21);
    // Two promotions are stored so that the print of number 2 has something to leave out: it must
    // name RAVI and not ASHA.
    promote(2, ravi, 22);
    const qint64 form = common::GetPrintFormNo(QString::fromLatin1(kPromotionFormName), cnn()).toLongLong();
    ASSERT_GE(form, output::kFirstUnnumberedForm);
    const QString prm = print(QString::fromLatin1(kPromotionReportCode), form, promotionPrintQueryList(),
                              promotionPrintParams(QStringLiteral("2")), QStringLiteral("PRM"));
    EXPECT_TRUE(prm.contains(QStringLiteral("CLASS PROMOTION")));
    EXPECT_TRUE(prm.contains(QStringLiteral("RAVI")));
    // The class name and the letter of section code 1, joined as the layout prints them.
    EXPECT_TRUE(prm.contains(QStringLiteral("III - A")));
    EXPECT_FALSE(prm.contains(QStringLiteral("ASHA"))) << prm.toStdString();

    AttendanceSheet s;
    s.number = QStringLiteral("1");
    s.serialDate = s.attendanceDate = QStringLiteral("15/06/2024");
    s.className = QStringLiteral("II");
    s.classCode = QStringLiteral("2");
    s.sectionCode = QStringLiteral("1");
    s.rows = FillAttendanceStudents(cnn(), 2, 1);
    // The size is asserted before the first row is touched, because indexing an empty list would
    // be undefined.
    ASSERT_EQ(s.rows.size(), 1u); // GITA: the other two were promoted
    s.rows[0].mark = QStringLiteral("A");
    ASSERT_EQ(SaveAttendanceSheet(cnn(), s, true).status, AttendanceOutcome::Saved);
    // The same sheet object is used again with its dates and section. Number, class and rows are
    // replaced, so GITA's absent mark does not travel into sheet 2, which lists the two promoted
    // pupils.
    s.number = QStringLiteral("2");
    s.classCode = QStringLiteral("3");
    s.className = QStringLiteral("III");
    s.rows = FillAttendanceStudents(cnn(), 3, 1);
    ASSERT_EQ(SaveAttendanceSheet(cnn(), s, true).status, AttendanceOutcome::Saved);
    // The attendance sheet has a fixed form number, so no lookup by name is needed. Sheet 1 is
    // asked for while sheet 2 exists too, and RAVI, who stands on sheet 2, must not appear.
    const QString satt = print(QString::fromLatin1(kAttendanceReportCode), kAttendanceFormNo, attendancePrintQueryList(),
                               attendancePrintParams(QStringLiteral("1")), QStringLiteral("SATT"));
    EXPECT_TRUE(satt.contains(QStringLiteral("STUDENTS ATTENDANCE")));
    EXPECT_TRUE(satt.contains(QStringLiteral("GITA")));
    EXPECT_FALSE(satt.contains(QStringLiteral("RAVI"))) << satt.toStdString();
    EXPECT_TRUE(satt.contains(QStringLiteral("Absent (A) :"))) << satt.toStdString();
}

} // namespace
} // namespace raridi::test
