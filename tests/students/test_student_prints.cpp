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

#include <QDir>
#include <QProcess>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class StudentPrints : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        if (IsSkipped())
            return;
        common::app().appPath = tempDir();
        output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        cnn().exec(QStringLiteral("UPDATE MFBHF SET Header1 = 'SUNRISE PUBLIC SCHOOL', Header2 = 'SHILLONG'"));
        if (rows(QStringLiteral("MFBHF")) == 0)
            cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'SHILLONG')"));
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (3, 'III')"));
        output::addMissingPrintableForms(cnn());
        asha = admit(QStringLiteral("ASHA"));
        ravi = admit(QStringLiteral("RAVI"));
        gita = admit(QStringLiteral("GITA"));
    }
    // Prints through the form's default style into <layout>.pdf; the PDF's text.
    QString print(const QString &code, qint64 form, const QString &queries, const std::vector<db::Params> &params,
                  const QString &layout)
    {
        const QString dir = reportsDir();
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString pdf = dir + QLatin1Char('/') + layout + QStringLiteral(".pdf");
        output::PrintChoice choice;
        choice.action = output::PrintAction::Print;
        const output::RunOutcome r = output::RunFormReportWithStyle(code, form, queries, {}, cnn(), choice, pdf, params);
        EXPECT_TRUE(r.printed) << r.error.toStdString();
        EXPECT_TRUE(r.layoutPath.toUpper().contains(layout)) << r.layoutPath.toStdString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    qint64 asha = 0, ravi = 0, gita = 0;
};

TEST_F(StudentPrints, EachKindOfLeavingPrintsItsOwnRecord)
{
    struct Case {
        const char *type, *layout, *title;
    };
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
        e.admissionNo = QString::number(n % 2 ? asha : ravi);
        e.studentName = QStringLiteral("X");
        e.type = QString::fromLatin1(c.type);
        e.character = QStringLiteral("GOOD");
        e.reason = QStringLiteral("REASON %1").arg(n);
        ASSERT_EQ(SaveTransferRecord(cnn(), e, true).status, TransferOutcome::Saved);
        const qint64 form = common::GetPrintFormNo(e.type, cnn()).toLongLong();
        ASSERT_GE(form, output::kFirstUnnumberedForm);
        const QString text = print(QString::fromLatin1(kTransferReportCode), form, transferPrintQueryList(),
                                   transferPrintParams(e.number), QString::fromLatin1(c.layout));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("SUNRISE PUBLIC SCHOOL")));
        EXPECT_TRUE(text.contains(n % 2 ? QStringLiteral("ASHA") : QStringLiteral("RAVI")));
        EXPECT_TRUE(text.contains(QStringLiteral("REASON %1").arg(n)));
        EXPECT_TRUE(text.contains(QStringLiteral("GOOD"))); // through the "Character" sub-report
        EXPECT_FALSE(text.contains(QStringLiteral("REASON %1").arg(n - 1)) && n > 1);
    }
}

TEST_F(StudentPrints, PromotionAndAttendanceSheetPrintOnlyTheirDocument)
{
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
        e.students = FillPromotionStudents(cnn(), 2, 1);
        for (PromotionStudent &s : e.students)
            if (s.admissionNo.toLongLong() == adm) {
                s.ticked = true;
                s.rollNo = QString::number(roll);
            }
        ASSERT_EQ(SavePromotion(cnn(), e, true).status, PromotionOutcome::Saved);
    };
    promote(1, asha, 21);
    promote(2, ravi, 22);
    const qint64 form = common::GetPrintFormNo(QString::fromLatin1(kPromotionFormName), cnn()).toLongLong();
    ASSERT_GE(form, output::kFirstUnnumberedForm);
    const QString prm = print(QString::fromLatin1(kPromotionReportCode), form, promotionPrintQueryList(),
                              promotionPrintParams(QStringLiteral("2")), QStringLiteral("PRM"));
    EXPECT_TRUE(prm.contains(QStringLiteral("CLASS PROMOTION")));
    EXPECT_TRUE(prm.contains(QStringLiteral("RAVI")));
    EXPECT_TRUE(prm.contains(QStringLiteral("III - A")));
    EXPECT_FALSE(prm.contains(QStringLiteral("ASHA"))) << prm.toStdString();

    AttendanceSheet s;
    s.number = QStringLiteral("1");
    s.serialDate = s.attendanceDate = QStringLiteral("15/06/2024");
    s.className = QStringLiteral("II");
    s.classCode = QStringLiteral("2");
    s.sectionCode = QStringLiteral("1");
    s.rows = FillAttendanceStudents(cnn(), 2, 1);
    ASSERT_EQ(s.rows.size(), 1u); // GITA: the other two were promoted
    s.rows[0].mark = QStringLiteral("A");
    ASSERT_EQ(SaveAttendanceSheet(cnn(), s, true).status, AttendanceOutcome::Saved);
    s.number = QStringLiteral("2");
    s.classCode = QStringLiteral("3");
    s.className = QStringLiteral("III");
    s.rows = FillAttendanceStudents(cnn(), 3, 1);
    ASSERT_EQ(SaveAttendanceSheet(cnn(), s, true).status, AttendanceOutcome::Saved);
    const QString satt = print(QString::fromLatin1(kAttendanceReportCode), kAttendanceFormNo, attendancePrintQueryList(),
                               attendancePrintParams(QStringLiteral("1")), QStringLiteral("SATT"));
    EXPECT_TRUE(satt.contains(QStringLiteral("STUDENTS ATTENDANCE")));
    EXPECT_TRUE(satt.contains(QStringLiteral("GITA")));
    EXPECT_FALSE(satt.contains(QStringLiteral("RAVI"))) << satt.toStdString();
    EXPECT_TRUE(satt.contains(QStringLiteral("Absent (A) :"))) << satt.toStdString();
}

} // namespace
} // namespace raridi::test
