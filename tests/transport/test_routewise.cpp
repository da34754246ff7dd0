// "Route Wise Buses" of the Transport menu: print form 37 with its default layout,
// each bus with its driver and seats and its stops in route order.

#include "TransportFixture.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/DefaultLayouts.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "shell/Startup.h"
#include "transport/RegisterTransport.h"
#include "ui/ScreenRegistry.h"

#include <QDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace raridi;

namespace {

// The lone "-" sends the text to standard output, and -layout keeps what stands side by side on
// the page on one line, so the fields of a row come out from left to right. If the program cannot
// be started the result is an empty string, and the match at the end of the test fails.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class RouteWise : public test::TransportTest {
protected:
    void TearDown() override
    {
        // The provider set by the test holds the path of its own PDF, so both hooks are emptied
        // before the base class tears down.
        output::setPrinterProvider({});
        output::setModalRunner({});
        TransportTest::TearDown();
    }
};

TEST_F(RouteWise, TwoBusesWithTheirStopsInRouteOrderToPdf)
{
    transport::registerTransportScreens(ui::ScreenRegistry::instance());
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(common::GetPrintFormNo(QStringLiteral("BUSLIST"), cnn()).toLongLong(), 37);
    // The stop rows go in out of order. By Seqno, bus 1 runs 3, 2, 1, which is ZETA ROAD, BETA
    // BAZAR, ALPHA GATE: the reverse of both stop number and name order, so sorting by either
    // would fail the match.
    cnn().execScript(QStringLiteral(
        "INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi');"
        "INSERT INTO Party (Pcode, Pname) VALUES (501, 'RAMU DRIVER');"
        "INSERT INTO Busstop (Busstopno, Busstop, Charge) VALUES (1, 'ALPHA GATE', 30000), (2, 'BETA BAZAR', 35000), "
        "(3, 'ZETA ROAD', 40000);"
        "INSERT INTO Busmaster (Busserialno, Busno, Driver, Dlno, Seats, Nstop) VALUES (1, 'JH01 A 1234', 501, 'DL-1', 40, 3), "
        "(2, 'JH01 B 5678', NULL, NULL, 32, 2);"
        "INSERT INTO Busdetail (Busserialno, Seqno, Busstop) VALUES (2, 2, 1), (1, 3, 1), (1, 1, 3), (2, 1, 2), (1, 2, 2);"));
    const QString pdf = tempDir() + QStringLiteral("/buses.pdf");
    output::setPrinterProvider([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    // Command3 is pressed in place of a user; another dialog would get 0, the value of
    // QDialog::Rejected.
    output::setModalRunner([](QDialog &d) {
        if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
            opt->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
            return int(d.result());
        }
        return 0;
    });
    const output::RunOutcome out = shell::ShowRouteWiseBuses();
    ASSERT_TRUE(out.printed) << out.error.toStdString();
    const QString text = pdfText(pdf);
    // The dot has to match line breaks too, since the expected words are spread over several
    // lines.
    const QRegularExpression order(QStringLiteral(
        "JH01 A 1234.*RAMU DRIVER.*40.*ZETA ROAD.*BETA BAZAR.*ALPHA GATE.*JH01 B 5678.*32.*BETA BAZAR.*ALPHA GATE"),
        QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(order.match(text).hasMatch()) << text.toStdString();
}

} // namespace
