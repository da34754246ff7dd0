#pragma once
// The library screens are tested on the masters' fixture: a data file of its own for
// each test, the operator "CLERK" on desktop "DESK-A", scripted message boxes; the
// library's screens registered.

#include "MastersFixture.h"

#include "common/AppState.h"
#include "library/RegisterLibrary.h"
#include "output/DefaultLayouts.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace raridi::test {
class LibraryTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped())
            return;
        library::registerLibraryScreens(ui::ScreenRegistry::instance());
    }
    static void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // The printed forms ready: the default layouts in the program's folder, the forms'
    // rows and the school's heading.
    void prepareForms()
    {
        common::app().appPath = tempDir();
        output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        output::addMissingPrintableForms(cnn());
        cnn().execScript(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'Ranchi');"));
    }
    // Runs `print` onto the PDF file `pdf`, the print options answered with their Print button.
    static output::RunOutcome printToPdf(const std::function<output::RunOutcome()> &print, const QString &pdf)
    {
        output::setPrinterProvider([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
        output::setModalRunner([](QDialog &d) {
            if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                opt->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
                return int(d.result());
            }
            return 0;
        });
        const output::RunOutcome out = print();
        output::setPrinterProvider({});
        output::setModalRunner({});
        return out;
    }
    // The text of a PDF file as laid out (pdftotext -layout).
    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};
} // namespace raridi::test
