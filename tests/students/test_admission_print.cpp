// The admission form's printout: the shipped layout with the student, the fees, the
// documents, the bus, library and hostel services and the photo, and only the admission
// asked for.
#include "StudentsFixture.h"

#include "common/StudentPhoto.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "students/FrmAdmission.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

// Adds nothing to StudentsTest: the empty subclass gives the printout its own suite name while
// each test still starts from that fixture's books.
class AdmissionPrint : public StudentsTest {};

// Runs an outside tool to its end and returns what it wrote to standard output. A tool that cannot
// start or runs past 30 seconds gives an empty string, which would satisfy a check that a name is
// missing, so such a check needs one beside it for text that must be there.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(AdmissionPrint, FormShowsTheStudentFeesDocumentsAndPhoto)
{
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Shillong')"));
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(column("SELECT Formname FROM PrintForms WHERE Formno = 0"), QStringList({"Admission Form"}));

    AdmissionScreen s = openNew();
    fill(s);
    s.studentName = QStringLiteral("ASHA DEVI");
    s.documents = {{QStringLiteral("BIRTH CERTIFICATE"), 1}};
    s.feeLines = {{QStringLiteral("TUITION FEE"), Money::fromRupees(1500), 501, Money()}};
    QImage img(120, 160, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    // The buffer writes straight into s.photo, so the PNG bytes belong to the record as soon as
    // the image is saved.
    QBuffer buf(&s.photo);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    s.photoFlag = true;
    // Saved first, so ASHA DEVI is admission 1 and BINA after her is 2. The service rows and
    // admissionPrintQueries(1) count on that order.
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done);
    admit(QStringLiteral("BINA"));
    // The services: a library card and a hostel place of the student printed, a bus
    // service of the other student only.
    cnn().exec(QStringLiteral("INSERT INTO Library (Cardno, Admissionno) VALUES (7, 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Hostalstudent (Sno, Admissionno) VALUES (3, 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Busstudent (Sno, Admissionno) VALUES (4, 2)"));

    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pdf = dir + QStringLiteral("/ADMISSION.pdf");
    output::PrintChoice print;
    print.action = output::PrintAction::Print;
    const output::RunOutcome r =
        output::RunFormReportWithStyle(QStringLiteral("ADM"), 0, admissionPrintQueries(1), {}, cnn(), print, pdf);
    ASSERT_TRUE(r.printed) << r.error.toStdString();
    // With -layout, words side by side on the page stay on one line, which lineOf needs to find a
    // value beside its caption. The "-" sends the text to standard output for run to collect.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char *shown : {"SUNRISE PUBLIC SCHOOL", "ADMISSION FORM", "ASHA DEVI", "RAM", "TUITION FEE", "1500.00",
                              "BIRTH CERTIFICATE"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("BINA")));
    // Each service on its line, as the screen shows them.
    auto lineOf = [&text](const QString &caption) {
        // The first line holding the caption wins. simplified() folds the wide gaps into single
        // blanks, so the expected text does not depend on column widths.
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.contains(caption))
                return line.simplified();
        return QString();
    };
    // The one bus row belongs to admission 2, so a "No" here shows that the service is looked up
    // for the student printed.
    EXPECT_EQ(lineOf(QStringLiteral("Bus Student")), QStringLiteral("Bus Student No"));
    EXPECT_EQ(lineOf(QStringLiteral("Library Member")), QStringLiteral("Library Member Yes, Card No. 7"));
    EXPECT_EQ(lineOf(QStringLiteral("Hostel Student")), QStringLiteral("Hostel Student Yes"));
    // The photo is on the page.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // pdfimages heads its list with two lines, a title row and a rule, so three lines mean at
    // least one picture in the PDF.
    EXPECT_GE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3) << images.toStdString();
}

} // namespace
} // namespace raridi::test
