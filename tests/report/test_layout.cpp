// The layout file format and the designer's model: loading, saving, checking, editing,
// and the page set-up (paper codes, user-defined and "EXACT HEIGHT" pages).

#include "SampleData.h"
#include "report/Layout.h"
#include "report/PaperSizes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace raridi::report;
using namespace raridi::report::test;

namespace {

const char *kLayouts[] = {"fee-register", "admission-form", "exact-height", "text-register"};

TEST(LayoutFile, TestLayoutsLoadCheckAndSurviveASaveUnchanged)
{
    QTemporaryDir tmp;
    for (const char *name : kLayouts) {
        SCOPED_TRACE(name);
        QString error;
        auto l = Layout::load(layoutPath(QString::fromLatin1(name)), &error);
        ASSERT_TRUE(l) << error.toStdString();
        EXPECT_EQ(l->validate(), QStringList());
        QString copy = tmp.filePath(QString::fromLatin1(name) + QStringLiteral(".json"));
        ASSERT_TRUE(l->save(copy, &error)) << error.toStdString();
        auto again = Layout::load(copy, &error);
        ASSERT_TRUE(again) << error.toStdString();
        // The text compared next is written from the two models, not read from the original file,
        // so that file's own spacing may differ.
        EXPECT_TRUE(*again == *l);
        EXPECT_EQ(again->toJsonText(), l->toJsonText());
    }
}

TEST(LayoutFile, RefusesWhatIsNotALayout)
{
    QTemporaryDir tmp;
    // Returns the path, so that a case can create its file in place. The QFile closes as the
    // lambda returns, which puts the text on disk before load reads it.
    auto write = [&](const char *file, const QByteArray &text) {
        QFile f(tmp.filePath(QString::fromLatin1(file)));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    };
    // Each file is right up to the fault it is there for: kind.json and type.json carry the proper
    // format and version, so that load gets as far as the sections.
    struct Case {
        QString path;
        const char *message;
    } cases[] = {
        {tmp.filePath(QStringLiteral("MISSING.json")), "layout not found"},
        {write("broken.json", "{\"format\": \"raridi-report-layout\","), "not a layout"},
        {write("other.json", "{\"format\": \"something else\"}"), "\"format\" is not"},
        {write("newer.json", "{\"format\": \"raridi-report-layout\", \"version\": 9}"), "newer than this program"},
        {write("kind.json", "{\"format\": \"raridi-report-layout\", \"version\": 1, \"sections\": "
                            "[{\"name\": \"Da\", \"type\": \"detail\", \"objects\": [{\"name\": \"X\", \"kind\": \"chart\"}]}]}"),
         "unknown kind \"chart\""},
        {write("type.json", "{\"format\": \"raridi-report-layout\", \"version\": 1, \"sections\": [{\"type\": \"middle\"}]}"),
         "unknown type \"middle\""},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(Layout::load(c.path, &error)) << c.message;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << error.toStdString();
    }
}

TEST(LayoutCheck, FindsWhatWouldPrintWrongly)
{
    // Several faults in one layout: validate must collect them all instead of stopping at the
    // first. No group is defined, so a header of group 1 is already a fault.
    Layout l;
    l.tables = {TableDef{QStringLiteral("Fee"), {}}};
    // Student is not among the tables, which makes the right-hand side of this link a fault.
    l.links = {TableLink{QStringLiteral("Fee.Admno"), QStringLiteral("Student.Admno"), false}};
    Section &gh = l.addSection(SectionType::GroupHeader, 1);
    Section &d = l.addSection(SectionType::Detail);
    ReportObject a;
    a.name = QStringLiteral("Amount1");
    a.kind = ObjectKind::Field;
    a.expression = QStringLiteral("{Fee.Amount} +");
    d.objects << a;
    // The twin's formula is complete, so its name is the only fault it adds. It goes in a
    // different section, as names must be unique across sections.
    ReportObject twin = a;
    twin.expression = QStringLiteral("{Fee.Amount}");
    gh.objects << twin;
    ReportObject sub;
    sub.name = QStringLiteral("Sub1");
    sub.kind = ObjectKind::Subreport;
    sub.subreport = QStringLiteral("Lines");
    d.objects << sub;
    QString all = l.validate().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("section GH1a belongs to group 1"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("object name Amount1 used twice"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("object Amount1: unexpected end of formula"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("no sub-report named Lines"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Student.Admno is not Table.Field"))) << all.toStdString();
}

TEST(LayoutDesigner, EditsObjectsSectionsAndNames)
{
    auto l = Layout::load(layoutPath(QStringLiteral("fee-register")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->subreportObjectNames(), QStringList{QStringLiteral("FeeHeads")});
    // The object is named FeeHeads: this lookup ignores case.
    ASSERT_TRUE(l->subreport(QStringLiteral("feeheads")));
    EXPECT_EQ(l->sectionAt(1)->name, QStringLiteral("RHa"));
    EXPECT_EQ(l->section(QStringLiteral("GH1a"))->type, SectionType::GroupHeader);

    // Property access by key, as a property grid uses it.
    ReportObject *amount = l->object(QStringLiteral("Amount1"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->property(QStringLiteral("format")).toString(), QStringLiteral("##,##,##0.00"));
    EXPECT_TRUE(amount->setProperty(QStringLiteral("x"), 8000, l->font));
    EXPECT_EQ(amount->x, 8000);
    EXPECT_TRUE(amount->setProperty(QStringLiteral("font"), QJsonObject{{QStringLiteral("bold"), true}}, l->font));
    ASSERT_TRUE(amount->font);
    EXPECT_TRUE(amount->font->bold);
    EXPECT_EQ(amount->font->size, l->font.size);   // unset keys come from the layout's font
    // Refused, since a field object has no such property. A kind that does not exist is refused as
    // well and leaves the old one in place.
    EXPECT_FALSE(amount->setProperty(QStringLiteral("subreport"), QStringLiteral("X"), l->font));
    EXPECT_FALSE(amount->setProperty(QStringLiteral("kind"), QStringLiteral("chart"), l->font));
    EXPECT_EQ(amount->kind, ObjectKind::Field);
    EXPECT_TRUE(ReportObject::propertyKeys(ObjectKind::Summary).contains(QStringLiteral("operation")));

    // New sections take the next free name of their kind; objects a free name.
    EXPECT_EQ(l->addSection(SectionType::GroupHeader, 1).name, QStringLiteral("GH1b"));
    EXPECT_EQ(l->addSection(SectionType::Detail).name, QStringLiteral("Db"));
    // This only proposes a name and reserves nothing: Amount1 is taken, so 2 is the lowest free
    // number. Once Amount1 is removed, the same call offers it again.
    EXPECT_EQ(l->uniqueObjectName(QStringLiteral("Amount")), QStringLiteral("Amount2"));
    EXPECT_TRUE(l->removeObject(QStringLiteral("Amount1")));
    EXPECT_FALSE(l->object(QStringLiteral("Amount1")));
    EXPECT_EQ(l->uniqueObjectName(QStringLiteral("Amount")), QStringLiteral("Amount1"));
    // Reading order is kept: GH1b right after GH1a, Db right after Da.
    QStringList order;
    for (const Section &s : l->sections)
        order << s.name;
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(order, (QStringList{"RHa", "PHa", "GH1a", "GH1b", "Da", "Db", "GF1a", "PFa", "RFa"}));
}

TEST(PageSetup, PaperCodesAndOrientation)
{
    struct Case {
        int code, orientation;
        double widthInches, heightInches;
    } cases[] = {
        {9, 1, 210 / 25.4, 297 / 25.4},   // A4
        {9, 2, 297 / 25.4, 210 / 25.4},
        {1, 1, 8.5, 11},                  // Letter
        {5, 1, 8.5, 14},                  // Legal
        {11, 1, 148 / 25.4, 210 / 25.4},  // A5
        {27, 1, 110 / 25.4, 220 / 25.4},  // Envelope DL
        {39, 1, 14.875, 11},              // US fanfold, wider than high
        {0, 1, 210 / 25.4, 297 / 25.4},   // printer's own paper: A4 when there is no printer
        {77, 1, 210 / 25.4, 297 / 25.4},  // unknown code
    };
    for (const Case &c : cases) {
        PageSetup p;
        p.paperCode = c.code;
        p.orientation = c.orientation;
        QSizeF s = p.pageSizeTwips();
        // An inch is 1440 twips, so A4 is 210 / 25.4 x 1440 = 11905.5 wide; the tolerance of half
        // a twip leaves room for little more than rounding.
        EXPECT_NEAR(s.width(), c.widthInches * 1440, 0.5) << c.code;
        EXPECT_NEAR(s.height(), c.heightInches * 1440, 0.5) << c.code;
    }
    // Code 256 is the user-defined size and 0 the printer's own paper, so neither has an entry,
    // though pageSizeTwips still answers A4 for 0.
    EXPECT_FALSE(paperInfo(256));
    EXPECT_FALSE(paperInfo(0));
}

TEST(PageSetup, UserDefinedAndExactHeight)
{
    PageSetup p;
    // 2600 / 260 = 10 inches high and 1300 / 260 = 5 wide. Setting a size also switches the paper
    // code to 256.
    ASSERT_TRUE(p.setUserDefinedSize(2600, 1300));   // height first, 1/260 inch
    EXPECT_EQ(p.paperCode, 256);
    EXPECT_NEAR(p.pageSizeTwips().width(), 5 * 1440, 1e-6);
    EXPECT_NEAR(p.pageSizeTwips().height(), 10 * 1440, 1e-6);

    // Two detail sections, one suppressed; 22 records; 2 inches of page height.
    auto l = Layout::load(layoutPath(QStringLiteral("exact-height")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->detailHeightTwips(), 300);
    PageSetup e;
    // The records take 22 x 300 = 6600 twips, or 1200 units at 5.5 twips each, and the 2 inches
    // add 520. A unit is really 1440 / 260 = 5.54 twips, so the divisor makes the page slightly
    // higher than the records need: 1200 units against about 1192.
    ASSERT_TRUE(e.setExactHeight(22, l->detailHeightTwips(), 2.0, 8.27));
    EXPECT_EQ(e.paperCode, 256);
    EXPECT_EQ(e.userHeight, 1720);          // 22 x 300 / 5.5 + 520
    EXPECT_EQ(e.userWidth, 2150);           // 8.27 x 260 = 2150.2
    // No records: the page height alone.
    ASSERT_TRUE(e.setExactHeight(0, 300, 2.0, 8.27));
    EXPECT_EQ(e.userHeight, 520);
    // Halves go to the even unit.
    EXPECT_EQ(PageSetup::toUserUnits(2.5 / 260), 2);
    EXPECT_EQ(PageSetup::toUserUnits(3.5 / 260), 4);
    EXPECT_EQ(PageSetup::toUserUnits(3.4 / 260), 3);
    // Beyond 32767 units the size is not applied; the code is still user-defined.
    PageSetup big;
    // A known size first, so that the failed call can be seen to leave it alone: 700 x 300 / 5.5 +
    // 520 is about 38702 units, over the limit.
    ASSERT_TRUE(big.setUserDefinedSize(2000, 2000));
    EXPECT_FALSE(big.setExactHeight(700, 300, 2.0, 8.27));
    EXPECT_EQ(big.paperCode, 256);
    EXPECT_EQ(big.userHeight, 2000);
    EXPECT_FALSE(big.setUserDefinedSize(0, 100));
}

} // namespace
