// The printable forms every data file gets: added with their default styles when
// missing, in one go, and never changed once there; on both backends.

#include "common/Lookup.h"
#include "common/StartupHooks.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "support/TestDb.h"

#include <QFile>
#include <algorithm>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace raridi;
using namespace raridi::output;

namespace {

class FormsTest : public test::DbTest {
protected:
    void TearDown() override
    {
        common::hooks::resetAll();
        forgetPrintableForms();
        DbTest::TearDown();
    }
    qint64 formNo(const char *name) { return common::GetPrintFormNo(QString::fromLatin1(name), cnn()).toLongLong(); }
    QString styleOf(qint64 formno, const char *field)
    {
        return cnn()
            .scalar(QStringLiteral("SELECT %1 FROM PrintFiledetail WHERE Sno = (SELECT Dfileno FROM PrintForms "
                                   "WHERE Formno = ?)").arg(QString::fromLatin1(field)),
                    {formno})
            .toString();
    }
    int rows(const char *table) { return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(); }
};

} // namespace

TEST_F(FormsTest, ANewDataFileGetsEachFormWithItsDefaultStyle)
{
    // The template brings the tables only.
    ASSERT_EQ(rows("PrintForms"), 0);
    const FormsAdded added = addMissingPrintableForms(cnn());
    EXPECT_EQ(added.forms, int(printableForms().size()));
    EXPECT_EQ(added.styles, added.forms);

    const struct {
        const char *form, *style, *layout;
        qint64 number;
    } cases[] = {
        {kMasterListForm, "MASTER LIST", "MASTERLIST", 901},
        {kPrintStylesForm, "PRINT STYLES", "PRINTSTYLES", 902},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const qint64 n = formNo(c.form);
        EXPECT_EQ(n, c.number);
        EXPECT_EQ(formDisplayName(cnn(), n), QString::fromLatin1(c.form));
        EXPECT_EQ(styleOf(n, "Sname"), QString::fromLatin1(c.style));
        EXPECT_EQ(styleOf(n, "ReportFilename"), QString::fromLatin1(c.layout));
        EXPECT_EQ(styleOf(n, "Papersize"), QStringLiteral("A4"));
        EXPECT_EQ(styleOf(n, "Formno").toLongLong(), n);
    }
    // A form's lookup by name ignores the blanks around the name.
    EXPECT_EQ(common::GetPrintFormNo(QStringLiteral("  MASTER LIST "), cnn()).toLongLong(), 901);

    // The next opening finds everything and adds nothing.
    const FormsAdded again = addMissingPrintableForms(cnn());
    EXPECT_EQ(again.forms, 0);
    EXPECT_EQ(again.styles, 0);
}

TEST_F(FormsTest, RowsThatExistAreNeverChanged)
{
    addMissingPrintableForms(cnn());
    const qint64 list = formNo(kMasterListForm), styles = formNo(kPrintStylesForm);
    const qint64 listStyle = *formDefaultStyle(cnn(), list);
    // What clerks do: rename the master list's default style, delete the other form's
    // default style, and make a style of their own the master list's default.
    cnn().exec("UPDATE PrintFiledetail SET Sname = 'OUR LIST', Papersize = 'LEGAL' WHERE Sno = ?", {listStyle});
    ASSERT_TRUE(deletePrintStyle(cnn(), *formDefaultStyle(cnn(), styles)));
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (40, 'WIDE', ?, 'MASTERLIST')",
               {list});
    saveFormDefaultPrintStyle(cnn(), list, 40);
    const int styleRows = rows("PrintFiledetail");

    const FormsAdded added = addMissingPrintableForms(cnn());
    EXPECT_EQ(added.forms, 0);
    EXPECT_EQ(added.styles, 0);
    EXPECT_EQ(rows("PrintFiledetail"), styleRows);
    EXPECT_EQ(*formDefaultStyle(cnn(), list), 40);
    EXPECT_EQ(cnn().scalar("SELECT Sname FROM PrintFiledetail WHERE Sno = ?", {listStyle}).toString(),
              QStringLiteral("OUR LIST"));
    EXPECT_EQ(cnn().scalar("SELECT Papersize FROM PrintFiledetail WHERE Sno = ?", {listStyle}).toString(),
              QStringLiteral("LEGAL"));
}

TEST_F(FormsTest, FormsOfOtherAreasKeepTheirNumbersOrAreFoundByName)
{
    // A data file from before these forms: the master list is there under a number of
    // its own, and a style already carries the name the new form's default would take.
    cnn().exec("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename) VALUES (3, 'FEE RECEIPT', 0, 'X')");
    addMissingPrintableForms(cnn());
    cnn().exec("UPDATE PrintForms SET Formno = 950 WHERE Formno = 901");

    DefaultPrintStyle receipt;
    receipt.name = QStringLiteral("FEE RECEIPT");
    receipt.layout = QStringLiteral("feercpt");
    receipt.orientation = 2;
    DefaultPrintStyle card;
    card.name = QStringLiteral("IDENTITY CARD");
    card.layout = QStringLiteral("IDCARD");
    registerPrintableForm({12, QStringLiteral("FEE RECEIPT"), QStringLiteral("FEE RECEIPT"), receipt});
    registerPrintableForm({0, QStringLiteral("ID CARD"), QStringLiteral("IDENTITY CARD"), card});
    // Registered again (a second start in one process): one form, the later declaration.
    card.paperSize = QStringLiteral("LETTER");
    registerPrintableForm({0, QStringLiteral(" ID CARD "), QStringLiteral("IDENTITY CARD"), card});

    const FormsAdded added = addMissingPrintableForms(cnn());
    EXPECT_EQ(added.forms, 2);
    EXPECT_EQ(formNo(kMasterListForm), 950);   // found by its name, not added again
    EXPECT_EQ(formNo("FEE RECEIPT"), 12);
    EXPECT_EQ(formNo("ID CARD"), 951);         // after the highest number from 901 up
    EXPECT_EQ(styleOf(12, "Sname"), QStringLiteral("FEE RECEIPT 2"));
    EXPECT_EQ(styleOf(12, "ReportFilename"), QStringLiteral("FEERCPT"));
    EXPECT_EQ(styleOf(12, "Paperorientation").toInt(), 2);
    EXPECT_EQ(styleOf(951, "Papersize"), QStringLiteral("LETTER"));
}

TEST_F(FormsTest, OpeningADataFileRunsTheStepAndAFailureStopsNothing)
{
    installPrintableFormsStep();
    common::hooks::addDataFileStep([](db::Connection &) { throw db::Error(QStringLiteral("read-only"), QString()); });
    bool later = false;
    common::hooks::addDataFileStep([&later](db::Connection &) { later = true; });
    const QStringList failures = common::hooks::runDataFileSteps(cnn());
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(later);
    EXPECT_EQ(formNo(kPrintStylesForm), 902);
}

// A data file of an earlier release holds the fee ledger's default style as that release
// gave it, at 10 characters per inch (the program's own list of earlier defaults), and
// the school's copies of it, each changed in one way; the form's current default prints
// at 15. At the next opening every style that still holds the earlier default takes the
// current one, also when the school renamed it or ticked its text mode in the style
// master (neither is a paper setting); a style whose pitch, margins, lines per page or
// layout the school changed keeps them. The next opening changes nothing.
TEST_F(FormsTest, AStyleStillAtAnEarlierDefaultTakesTheCurrentOneAtOpening)
{
    const std::vector<EarlierPrintStyle> earlier = earlierPrintStyles();
    const auto ledger = std::find_if(earlier.begin(), earlier.end(), [](const EarlierPrintStyle &e) { return e.formno == 42; });
    ASSERT_NE(ledger, earlier.end()) << "the fee ledger's earlier default is on the program's list";
    EXPECT_EQ(ledger->style.charPerInch, 10);
    // The data file as the earlier release made it.
    DefaultPrintStyle given = ledger->style;
    given.name = QStringLiteral("FEE LEDGER - CLASS WISE");
    registerPrintableForm({42, given.name, given.name, given, true});
    addMissingPrintableForms(cnn());
    const qint64 givenStyle = *formDefaultStyle(cnn(), 42);
    const struct {
        const char *what;
        const char *change;   // what the school changed in its copy of the style
        double pitch;         // the copy's pitch after the opening
    } cases[] = {
        {"renamed, its text mode ticked", "Sname = 'OUR LEDGER', DosPrinting = 1", 15},
        {"its pitch saved at 12", "CharPerinch = 12", 12},
        {"its left margin saved", "Leftmargin = 0.5", 10},
        {"its lines per page saved", "Linesperpage = 66", 10},
        {"landscape", "Paperorientation = 2", 10},
        {"another layout", "ReportFilename = 'OURLEDGER'", 10},
    };
    qint64 sno = 100;
    for (const auto &c : cases) {
        cnn().exec(QStringLiteral("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, "
                                  "Paperorientation, Papersize, PaperWidth, PaperHeight, Leftmargin, Rightmargin, Topmargin, "
                                  "Bottommargin, CharPerinch, Linesperpage) SELECT ?, ?, Formno, ReportFilename, DosPrinting, "
                                  "Paperorientation, Papersize, PaperWidth, PaperHeight, Leftmargin, Rightmargin, Topmargin, "
                                  "Bottommargin, CharPerinch, Linesperpage FROM PrintFiledetail WHERE Sno = ?"),
                   {++sno, QStringLiteral("COPY %1").arg(sno), givenStyle});
        cnn().exec(QStringLiteral("UPDATE PrintFiledetail SET %1 WHERE Sno = ?").arg(QString::fromLatin1(c.change)), {sno});
    }

    // This release: the form prints at 15 by default, and opening the file runs its steps.
    DefaultPrintStyle current = given;
    current.charPerInch = 15;
    registerPrintableForm({42, given.name, given.name, current, true});
    installPrintableFormsStep();
    EXPECT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
    auto pitchOf = [this](qint64 style) {
        return cnn().scalar(QStringLiteral("SELECT CharPerinch FROM PrintFiledetail WHERE Sno = ?"), {style}).toDouble();
    };
    EXPECT_EQ(pitchOf(givenStyle), 15);
    EXPECT_EQ(styleOf(42, "Leftmargin").toDouble(), 0.75);
    EXPECT_EQ(styleOf(42, "Linesperpage").toDouble(), 60);
    sno = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pitchOf(++sno), c.pitch);
    }
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT Sname FROM PrintFiledetail WHERE Sno = 101")).toString(),
              QStringLiteral("OUR LEDGER"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT DosPrinting FROM PrintFiledetail WHERE Sno = 101")).toInt(), 1);

    // The next opening: nothing left to change.
    EXPECT_EQ(upgradeEarlierPrintStyles(cnn()), 0);
}

namespace {

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 60000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

constexpr int kDesktops = 6;

} // namespace

// Run only as a child of SeveralDesktopsOpeningANewDataFileAddEachFormOnce: one
// desktop opening the data file.
TEST_F(FormsTest, OpeningChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of FormsTest.SeveralDesktopsOpeningANewDataFileAddEachFormOnce";
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    addMissingPrintableForms(cnn());
}

TEST_F(FormsTest, SeveralDesktopsOpeningANewDataFileAddEachFormOnce)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    const QString dir = tempDir();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kDesktops; ++i)
        children.push_back(startChild(QStringLiteral("FormsTest.OpeningChild"), QString::number(i + 1),
                                      {QStringLiteral("RARIDI_RACE_DIR=") + dir}));
    for (int i = 0; i < kDesktops; ++i)
        ASSERT_TRUE(waitForFile(dir + QStringLiteral("/ready-%1").arg(i + 1)));
    QFile(dir + QStringLiteral("/go")).open(QIODevice::WriteOnly);
    for (auto &p : children) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString()
                                    << p->readAllStandardError().toStdString();
    }
    // Each form once, each with one default style of its own.
    const int forms = int(printableForms().size());
    EXPECT_EQ(rows("PrintForms"), forms);
    EXPECT_EQ(rows("PrintFiledetail"), forms);
    EXPECT_EQ(cnn().scalar("SELECT COUNT(DISTINCT Dfileno) FROM PrintForms").toInt(), forms);
    EXPECT_EQ(formNo(kMasterListForm), 901);
    EXPECT_EQ(formNo(kPrintStylesForm), 902);
}
