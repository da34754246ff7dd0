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

// A desktop's Print Files Detail holds the next style number for the style its clerk is
// typing; another desktop opening the data file adds a new release's forms meanwhile.
// Their styles pass over the held number, so that the clerk's Accept saves a new style
// and never writes over the form's.
TEST_F(FormsTest, TheFormsAddedPassOverAStyleNumberADesktopHolds)
{
    addMissingPrintableForms(cnn());
    const qint64 highest = cnn().scalar("SELECT MAX(Sno) FROM PrintFiledetail").toLongLong();
    const QString held = QString::number(highest + 1);
    cnn().exec("INSERT INTO XXX (Sno, Tblname, Fldname, fldvalue, Cn, Runid) VALUES (?, 'PrintFiledetail', 'Sno', ?, "
               "'DESK-B', 'a run of DESK-B')",
               {QStringLiteral("PrintFiledetail") + held, held});
    registerNamedPrintableForm(QStringLiteral("BUS PASS"), QStringLiteral("BUSPASS"));
    registerNamedPrintableForm(QStringLiteral("GATE PASS"), QStringLiteral("GATEPASS"));
    ASSERT_EQ(addMissingPrintableForms(cnn()).styles, 2);
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM PrintFiledetail WHERE Sno = ?", {highest + 1}).toInt(), 0);
    EXPECT_EQ(styleOf(formNo("BUS PASS"), "Sno").toLongLong(), highest + 2);
    EXPECT_EQ(styleOf(formNo("GATE PASS"), "Sno").toLongLong(), highest + 3);
    EXPECT_EQ(cnn().scalar("SELECT COUNT(*) FROM XXX").toInt(), 1) << "the desktop's hold stays, and only it";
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

// A data file of an earlier release holds each form's default style as that release
// gave it, at 10 characters per inch (the program's own list of earlier defaults),
// where this release prints at another pitch; the school left one of them as it was and
// changed each of the others in one way (through the style master, the print window or
// the copy of another file). At the first opening by this release only the untouched
// one takes the current default: a style renamed, ticked for text mode, saved through
// the print window as it stood, or with its pitch, margins, lines per page, orientation
// or layout changed keeps what it holds, and a copy of the untouched one under another
// name keeps its own too. The change is marked in the data file, and no later opening
// makes it again: the style that another file's rows bring back at its earlier default,
// and the one the school sets back at 10 through the print window, stay at 10.
TEST_F(FormsTest, AStyleUntouchedAtAnEarlierDefaultTakesTheCurrentOneOnceAndASavedOneIsKept)
{
    const std::vector<EarlierPrintStyle> earlier = earlierPrintStyles();
    auto earlierOf = [&](int formno) {
        const auto e = std::find_if(earlier.begin(), earlier.end(), [&](const EarlierPrintStyle &x) { return x.formno == formno; });
        EXPECT_NE(e, earlier.end()) << "form " << formno << "'s earlier default is on the program's list";
        return e == earlier.end() ? EarlierPrintStyle{} : *e;
    };
    // The forms as the earlier release declared them (their earlier defaults), and as
    // this release does (at 15 characters per inch).
    auto declare = [&](int formno, const DefaultPrintStyle &style) {
        registerPrintableForm({formno, style.name, style.name, style, true});
    };
    auto saveThroughThePrintWindow = [this](qint64 sno, std::function<void(PrintStyle &)> edit) {
        PrintStyle s = *loadPrintStyle(cnn(), sno);
        edit(s);
        savePrintOptionsToStyle(cnn(), s);
    };
    auto saveInTheStyleMaster = [this](qint64 sno, bool textMode) {
        const PrintStyle s = *loadPrintStyle(cnn(), sno);
        savePrintStyle(cnn(), {QString::number(sno), s.sname, QStringLiteral("FORM"), QString::number(s.formno),
                               s.reportFilename, textMode});
    };
    struct Case {
        const char *what;
        int formno;
        std::function<void(qint64 sno)> change;   // what the school did to the form's default style
        double pitch;                             // its pitch after the opening
    };
    auto sql = [this](const char *set) {
        return [this, set](qint64 sno) {
            cnn().exec(QStringLiteral("UPDATE PrintFiledetail SET %1 WHERE Sno = ?").arg(QString::fromLatin1(set)), {sno});
        };
    };
    const Case cases[] = {
        {"untouched", 42, [](qint64) {}, 15},
        {"renamed in the style master", 44, sql("Sname = 'OUR FEE LEDGER'"), 10},
        {"its text mode ticked in the style master", 21, [&](qint64 sno) { saveInTheStyleMaster(sno, true); }, 10},
        {"saved through the print window as it stood", 30, [&](qint64 sno) { saveThroughThePrintWindow(sno, [](PrintStyle &) {}); }, 10},
        {"its pitch saved at 12", 41, [&](qint64 sno) { saveThroughThePrintWindow(sno, [](PrintStyle &s) { s.charPerInch = 12; }); }, 12},
    };
    for (const Case &c : cases)
        declare(c.formno, earlierOf(c.formno).style);
    addMissingPrintableForms(cnn());
    for (const Case &c : cases)
        c.change(*formDefaultStyle(cnn(), c.formno));
    // Copies of the untouched style, each under a name of its own, one changed further.
    const qint64 ledger = *formDefaultStyle(cnn(), 42);
    const struct {
        qint64 sno;
        const char *change;
        double pitch;
    } copies[] = {{101, "CharPerinch = CharPerinch", 10}, {102, "Leftmargin = 0.5", 10}, {103, "Linesperpage = 66", 10},
                  {104, "Paperorientation = 2", 10}, {105, "ReportFilename = 'OURLEDGER'", 10}};
    for (const auto &copy : copies) {
        cnn().exec(QStringLiteral("INSERT INTO PrintFiledetail (Sno, Sname, Formno, ReportFilename, DosPrinting, "
                                  "Paperorientation, Papersize, PaperWidth, PaperHeight, Leftmargin, Rightmargin, Topmargin, "
                                  "Bottommargin, CharPerinch, Linesperpage) SELECT ?, ?, Formno, ReportFilename, DosPrinting, "
                                  "Paperorientation, Papersize, PaperWidth, PaperHeight, Leftmargin, Rightmargin, Topmargin, "
                                  "Bottommargin, CharPerinch, Linesperpage FROM PrintFiledetail WHERE Sno = ?"),
                   {copy.sno, QStringLiteral("COPY %1").arg(copy.sno), ledger});
        cnn().exec(QStringLiteral("UPDATE PrintFiledetail SET %1 WHERE Sno = ?").arg(QString::fromLatin1(copy.change)),
                   {copy.sno});
    }

    // This release: the forms print at 15 by default, and opening the file runs its steps.
    for (const Case &c : cases) {
        DefaultPrintStyle current = earlierOf(c.formno).style;
        current.charPerInch = 15;
        declare(c.formno, current);
    }
    installPrintableFormsStep();
    auto pitchOf = [this](qint64 style) {
        return cnn().scalar(QStringLiteral("SELECT CharPerinch FROM PrintFiledetail WHERE Sno = ?"), {style}).toDouble();
    };
    auto expectPitches = [&](const char *opening) {
        SCOPED_TRACE(opening);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(styleOf(c.formno, "CharPerinch").toDouble(), c.pitch);
        }
        for (const auto &copy : copies) {
            SCOPED_TRACE(copy.change);
            EXPECT_EQ(pitchOf(copy.sno), copy.pitch);
        }
    };
    EXPECT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
    expectPitches("the first opening");
    EXPECT_EQ(styleOf(42, "Leftmargin").toDouble(), 0.75);
    EXPECT_EQ(styleOf(42, "Linesperpage").toDouble(), 60);
    EXPECT_EQ(styleOf(44, "Sname"), QStringLiteral("OUR FEE LEDGER"));
    EXPECT_EQ(styleOf(21, "DosPrinting").toInt(), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Onetimechange WHERE Changename LIKE 'Earlier print styles %' "
                                          "AND Rowschanged = 1")).toInt(),
              1)
        << "the change is marked in the data file";

    // The fee ledger's default style comes back at its earlier default in every column
    // (Copy Records from another year's file brings its row back as it was there); the
    // school sets the collection register's back at 10 through the print window.
    cnn().exec(QStringLiteral("UPDATE PrintFiledetail SET CharPerinch = 10 WHERE Sno = ?"), {ledger});
    saveThroughThePrintWindow(*formDefaultStyle(cnn(), 41), [](PrintStyle &s) { s.charPerInch = 10; });
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
        EXPECT_EQ(upgradeEarlierPrintStyles(cnn()), 0);
    }
    EXPECT_EQ(styleOf(42, "CharPerinch").toDouble(), 10);
    EXPECT_EQ(styleOf(41, "CharPerinch").toDouble(), 10);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Onetimechange")).toInt(), 1);
}

namespace {

bool waitForFile(const QString &path)
{
    for (int i = 0; i < 60000 && !QFile::exists(path); ++i)
        QThread::msleep(1);
    return QFile::exists(path);
}

constexpr int kDesktops = 6;

// The fee ledger's form, declared at the pitch an earlier release gave it or at this
// release's.
void declareFeeLedger(bool current)
{
    const std::vector<EarlierPrintStyle> earlier = earlierPrintStyles();
    const auto e = std::find_if(earlier.begin(), earlier.end(), [](const EarlierPrintStyle &x) { return x.formno == 42; });
    ASSERT_NE(e, earlier.end());
    DefaultPrintStyle style = e->style;
    if (current)
        style.charPerInch = 15;
    registerPrintableForm({42, style.name, style.name, style, true});
}

} // namespace

// Run only as a child of SeveralDesktopsOpeningADataFileAddEachFormAndMoveAnEarlierStyleOnce:
// one desktop opening the data file.
TEST_F(FormsTest, OpeningChild)
{
    const QString role = childRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child of FormsTest.SeveralDesktopsOpeningADataFileAddEachFormAndMoveAnEarlierStyleOnce";
    declareFeeLedger(true);
    installPrintableFormsStep();
    const QString dir = qEnvironmentVariable("RARIDI_RACE_DIR");
    QFile(dir + QStringLiteral("/ready-") + role).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/go")));
    EXPECT_EQ(common::hooks::runDataFileSteps(cnn()), QStringList());
}

// A data file that an earlier release gave only the fee ledger's form, at its earlier
// pitch, opened by several desktops of this release at once: each form is added once,
// and the fee ledger's style moved to this release's pitch once, under one mark.
TEST_F(FormsTest, SeveralDesktopsOpeningADataFileAddEachFormAndMoveAnEarlierStyleOnce)
{
    if (!childRole().isEmpty())
        GTEST_SKIP();
    declareFeeLedger(false);
    addMissingPrintableForms(cnn());
    cnn().exec(QStringLiteral("DELETE FROM PrintFiledetail WHERE Formno <> 42"));
    cnn().exec(QStringLiteral("DELETE FROM PrintForms WHERE Formno <> 42"));
    ASSERT_EQ(styleOf(42, "CharPerinch").toDouble(), 10);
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
    EXPECT_EQ(styleOf(42, "CharPerinch").toDouble(), 15);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Onetimechange")).toInt(), 1);
}
