// The printouts of an allotment, a room transfer and a release: the form found by
// name with its shipped HOSTELSLIP layout, written as PDF and read back; Print
// Preview of a number without a record refuses.
#include "HostelFixture.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "hostel/FrmHostelMoves.h"
#include "hostel/HostelPrint.h"
#include "hostel/Occupancy.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

using namespace raridi::hostel;

class HostelPrint : public HostelTest {};

// Saves the three records in the order of a real stay: ASHA gets room A on 10/04/2024, moves to D
// on 20/06/2024 and leaves on 30/06/2024. The later records build on the stay that the earlier
// ones leave behind.
TEST_F(HostelPrint, SlipsOfTheThreeRecords)
{
    // The program's folder becomes the test's own directory, and the layouts are installed in its
    // Reports folder.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    // This header row is where the school name expected on the allotment slip comes from.
    cnn().exec("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi')");
    output::addMissingPrintableForms(cnn());
    AllotmentEntry a;
    a.number = 1;
    a.date = Date(2024, 4, 10);
    a.admissionNo = 101;
    a.hostelNo = 1;
    a.roomNo = 1;
    a.charge = Money::fromRupees(1200);
    a.months = 12;
    a.underCareOf = QStringLiteral("UNCLE RAVI");
    // A save returns a refusal text or nothing, so false means that it was stored.
    ASSERT_FALSE(SaveAllotment(cnn(), a));
    TransferEntry t;
    t.number = 1;
    t.date = Date(2024, 6, 20);
    t.admissionNo = 101;
    t.toHostel = 1;
    t.toRoom = 4;
    t.remarks = QStringLiteral("NEAR WINDOW");
    ASSERT_FALSE(SaveTransfer(cnn(), t));
    ReleaseEntry r;
    r.number = 1;
    r.date = Date(2024, 6, 30);
    r.admissionNo = 101;
    r.reason = QStringLiteral("LEFT SCHOOL");
    ASSERT_FALSE(SaveRelease(cnn(), r));

    struct Case {
        HostelSlip kind;
        const char *form;
        QStringList shown;
    };
    // The entries above name neither student nor hostel, so ASHA and BOYS have to be looked up
    // from the stored numbers. The release names no room at all, yet its slip must show D, the
    // room of the transfer.
    const Case cases[] = {
        {HostelSlip::Allotment, kAllotmentFormName,
         {"SUNRISE PUBLIC SCHOOL", "HOSTEL ALLOTMENT", "10/04/2024", "ASHA", "BOYS", "1200.00", "UNCLE RAVI"}},
        {HostelSlip::Transfer, kTransferFormName, {"ROOM/BED TRANSFER", "20/06/2024", "ASHA", "From Room/Bed", "NEAR WINDOW"}},
        {HostelSlip::Release, kReleaseFormName, {"HOSTEL RELEASE/DISCHARGE", "30/06/2024", "ASHA", "LEFT SCHOOL", "D"}},
    };
    const QString dir = reportsDir();
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const qint64 formno = common::GetPrintFormNo(QString::fromLatin1(c.form), cnn()).toLongLong();
        EXPECT_GE(formno, 901);
        const auto tables = hostelSlipTables(cnn(), c.kind, 1);
        ASSERT_EQ(tables.size(), 3);
        const QString pdf = dir + QStringLiteral("/HOSTELSLIP_%1.pdf").arg(int(c.kind));
        output::PrintChoice print;
        print.action = output::PrintAction::Print;
        const output::RunOutcome out =
            output::RunFormReportWithStyle(QString::fromLatin1(c.form), formno, tables, QString(), cnn(), print, pdf);
        ASSERT_TRUE(out.printed) << out.error.toStdString();
        QProcess p;
        // The pdftotext tool must be installed: the final "-" sends the text to standard output,
        // where it is read back. If the tool cannot start, the wait returns false and the test
        // fails.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &s : c.shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    // Only transfer 1 is stored, so number 7 gives no tables at all.
    EXPECT_TRUE(hostelSlipTables(cnn(), HostelSlip::Transfer, 7).isEmpty());
}

TEST_F(HostelPrint, PreviewOfAnUnsavedNumberRefuses)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kTransferMenuKey));
    ASSERT_TRUE(w);
    showWindow(w);
    // The number is merely proposed here, with nothing stored under it, so the preview has to
    // refuse it.
    EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("Text1"))->text(), QStringLiteral("1"));
    click(find<QPushButton>(w, QStringLiteral("Command6")));
    EXPECT_EQ(msgs->last(), QStringLiteral("Transfer No 1 Not Saved ???"));
}

} // namespace
} // namespace raridi::test
