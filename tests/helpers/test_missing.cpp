// Without the helper plug-ins the program goes on: their calls do nothing, Enter and Up
// arrow no longer move, report functions print nothing.

#include "HelpersTest.h"
#include "QrbFixture.h"
#include "common/DataFile.h"
#include "helpers/CRUFLVQFN/Qrb.h"
#include "helpers/calfmt/Calfmt.h"
#include "helpers/calfmt/EntryKeys.h"
#include "helpers/calfmt/PluginLoader.h"
#include "platform/Shell.h"
#include "report/Report.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace raridi;
using namespace raridi::test;

namespace {

// Checks both outcomes of the plug-in search in one process: first the helper is found through the
// environment, then both helpers are reported absent while a guard object lives. Order matters,
// because calfmt has been loaded by the time the guard is made, so availability must follow the
// guard and not an earlier successful load.
TEST(MissingPlugins, TheyAreFoundWhereTheProgramLooks)
{
    // The built program looks next to itself and where RARIDI_PLUGIN_DIR says.
    helpers::setPluginSearchPath({});
    // With the explicit list emptied above, this folder has to come out first in the search path.
    // The variable belongs to the whole process, so it is removed again before later tests run.
    qputenv("RARIDI_PLUGIN_DIR", builtPluginFolder().toLocal8Bit());
    EXPECT_EQ(helpers::pluginSearchPath().value(0), builtPluginFolder());
    QString error;
    EXPECT_NE(helpers::loadHelperPlugin(QStringLiteral("calfmt"), &error), nullptr) << qPrintable(error);
    qunsetenv("RARIDI_PLUGIN_DIR");
    useBuiltPlugins();

    // Made without a name, the guard hides both plug-ins until the end of the test.
    PluginsMissing missing;
    EXPECT_EQ(helpers::loadHelperPlugin(QStringLiteral("CRUFLVQFN"), &error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String("not found")));
    EXPECT_FALSE(calfmt::available());
    EXPECT_FALSE(CRUFLVQFN::available());
}

// The name given to the guard is the plug-in that stays. The inner braces end the first guard
// before the second is made, so the two never overlap. The number 19 also shows the two helpers
// apart: conv gives the bare words, InWords adds the currency.
TEST(MissingPlugins, EachPlugInStandsWithoutTheOther)
{
    {
        PluginsMissing onlyReports(QStringLiteral("CRUFLVQFN"));
        EXPECT_FALSE(calfmt::available());
        EXPECT_EQ(calfmt::conv(19), QString());
        EXPECT_EQ(CRUFLVQFN::InWords(19), QStringLiteral(" Nineteen Rupees Only"));
    }
    PluginsMissing onlyEntry(QStringLiteral("calfmt"));
    EXPECT_FALSE(CRUFLVQFN::available());
    EXPECT_EQ(CRUFLVQFN::InWords(19), QString());
    EXPECT_EQ(calfmt::conv(19), QStringLiteral(" Nineteen"));
}

// Runs one form through the entry helpers with both plug-ins hidden. Each result checked is the
// neutral one of its type: empty text, false, zero or an invalid variant, with arguments and
// widgets left as they were.
TEST(MissingPlugins, EntryScreensGoOnWithoutCalfmt)
{
    PluginsMissing missing;
    // Stays in scope to the end, where its count must still be 0.
    MsgScript msgs; // and no box may be shown
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *text1 = new QLineEdit(QStringLiteral("ASHA"), &form);
    auto *date1 = new ui::MaskedDateEdit(&form);
    auto *text2 = new QLineEdit(QStringLiteral("12"), &form);
    layout->addWidget(text1);
    layout->addWidget(date1);
    layout->addWidget(text2);
    showWindow(&form);
    calfmt::attachEntryKeys(&form);

    // The date box is the middle one of three, so both Enter and Up would have a neighbour to go
    // to if they still moved.
    focus(date1);
    pressKey(date1, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), date1); // Enter no longer moves
    pressKey(date1, Qt::Key_Up);
    settle();
    EXPECT_EQ(focused(), date1);
    // The box holds "12", so a selection made on entry would show here.
    focus(text2);
    settle();
    EXPECT_FALSE(text2->hasSelectedText());

    int k = 13;
    calfmt::KeyF(k);
    EXPECT_EQ(k, 13);
    // An amount with paise, so that a call which rounded or cut its argument would be noticed.
    double amount = 1250.75;
    EXPECT_EQ(calfmt::RupeesInWords(amount), QString());
    EXPECT_EQ(amount, 1250.75);
    // No date has been put in the box yet, and the answer is still false: without the helper,
    // false says nothing about what the box holds.
    EXPECT_FALSE(calfmt::IsMaskDateBlank(date1));
    EXPECT_FALSE(calfmt::NumericCheck(text1, 1, 15));
    EXPECT_EQ(calfmt::DateFormat(text2), QString());
    EXPECT_FALSE(calfmt::CREV(QStringLiteral("ROLL127")).isValid());
    EXPECT_FALSE(calfmt::ComboSelect(text1).isValid());
    const QVariantMap year{{QStringLiteral("yearfrom"), QDate(2005, 4, 1)}, {QStringLiteral("yearto"), QDate(2006, 3, 31)}};
    EXPECT_EQ(calfmt::DateCheck(date1, &year), 0);
    // The box is filled first so that a clearing call would have something to wipe.
    date1->setText(QStringLiteral("01/04/2005"));
    calfmt::DateClear(date1);
    EXPECT_EQ(date1->Text(), QStringLiteral("01/04/2005"));

    ui::FlexGrid grid(&form);
    grid.setRows(3);
    grid.setCols(2);
    // Puts the current cell on the last row of three. An export that walked the grid and moved the
    // current cell would leave Row() at something other than 2.
    grid.setCurrentCell(2, 1);
    // Must exist before the export, since it records what would be opened.
    platform::ShellRecorder opened;
    calfmt::ExportToExcel(grid);
    EXPECT_TRUE(opened.opened().isEmpty());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(msgs.count(), 0);
}

// Calls the library directly first, then through a report formula. A formula that cannot be worked
// out gives no value, yet the report is still written with the rest of its text.
TEST(MissingPlugins, ReportsPrintWithoutTheFormulaLibrary)
{
    PluginsMissing missing;
    QTemporaryDir dir;
    // ConString gives empty text after a successful connection too, so isConnected is what tells
    // the two apart.
    EXPECT_EQ(CRUFLVQFN::ConString(db::ConnectionInfo::sqlite(dir.filePath(QStringLiteral("none.db")))), QString());
    EXPECT_FALSE(CRUFLVQFN::isConnected());
    EXPECT_EQ(CRUFLVQFN::StudentDues(12, Date(2024, 4, 1)), Money());
    EXPECT_EQ(CRUFLVQFN::InWords(1500), QString());
    // This reference is turned into "DBILL::12" by text rules alone when the library is present,
    // so the empty result comes from the absent plug-in and not from the absent connection.
    EXPECT_EQ(CRUFLVQFN::VCHREFNO(QStringLiteral("SMFee12")), QString());
    EXPECT_EQ(CRUFLVQFN::CloseCon(), 0);

    report::Layout layout;
    layout.tables.append(report::TableDef{QStringLiteral("Slip"), {QStringLiteral("Amount")}});
    // Taken by reference so that the object appended below lands in the layout itself, before the
    // report is built from it.
    report::Section &detail = layout.addSection(report::SectionType::Detail, 0, 300);
    report::ReportObject words;
    words.name = QStringLiteral("Words1");
    words.kind = report::ObjectKind::Formula;
    words.width = 8000;
    words.height = 300;
    words.expression = QStringLiteral("'Paid:' & InWords({Slip.Amount})");
    detail.objects.append(words);
    report::Report rep(layout);
    // Amount is named as a money column and counts paise: 150000 is 1500 rupees.
    rep.setTables({report::DataTable({"Amount"}, {{qint64(150000)}}, {"Amount"})});
    EXPECT_FALSE(rep.evaluate(QStringLiteral("InWords({Slip.Amount})")).isValid());
    EXPECT_TRUE(rep.writePdf(QDir(dir.path()).filePath(QStringLiteral("slip.pdf"))));
    EXPECT_TRUE(rep.toText().contains(QLatin1String("Paid:")));
}

// The program's start-up installs the report functions and the data-file hooks whether
// or not the formula library is there; opening and closing an organisation's data file
// then works as ever, with either helper plug-in missing.
class MissingPluginsDataFile : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be tested for
        // here before a data file is made.
        if (IsSkipped())
            return;
        // The process number keeps test programs running at the same time from sharing a name.
        name_ = QStringLiteral("Missing%1").arg(::getpid());
        makeOpenableDataFile(tempDir(), onPostgres(), name_);
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            dropOpenableDataFile(name_);
            // The test installs the report functions while plug-ins are hidden. They are taken out
            // and registered afresh so that later tests don't inherit that state.
            CRUFLVQFN::unregisterReportFunctions();
            CRUFLVQFN::registerReportFunctions();
        }
        DbTest::TearDown();
    }
    QString name_;
};

TEST_F(MissingPluginsDataFile, DataFilesOpenAndCloseWithEitherPlugInMissing)
{
    for (const char *keep : {"", "calfmt", "CRUFLVQFN"}) {
        SCOPED_TRACE(keep);
        PluginsMissing missing{QLatin1String(keep)};
        // Has to come before the opening, because the hooks installed here are what connect the
        // library to the data file.
        CRUFLVQFN::install();
        MsgScript msgs(MsgScript::Lenient);
        ASSERT_TRUE(common::OpenDataFile(name_)) << qPrintable(msgs.texts().join('\n'));
        EXPECT_EQ(CRUFLVQFN::isConnected(), QLatin1String(keep) == QLatin1String("CRUFLVQFN"));
        // The same data file serves every round. Without this, the row from the round before would
        // still be there, and the query below, which has no condition, relies on a single row.
        common::Cnn().exec(QStringLiteral("DELETE FROM Admission"));
        common::Cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Pcode) VALUES (5, 'RANI', 7)"));
        EXPECT_EQ(common::Cnn().scalar(QStringLiteral("SELECT Studentname FROM Admission")).toString(),
                  QStringLiteral("RANI"));
        // The program's own connection finds the row in every round; the library finds it just in
        // the round that keeps its plug-in.
        EXPECT_EQ(CRUFLVQFN::CodeStr("Studentname", "Admissionno", 5, "Admission"),
                  QLatin1String(keep) == QLatin1String("CRUFLVQFN") ? QStringLiteral("RANI") : QString());
        common::CloseDataFile();
        EXPECT_FALSE(CRUFLVQFN::isConnected());
    }
}

} // namespace
