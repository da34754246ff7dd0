// Deleting exam masters: refused while another record keeps the number; else a copy
// in the recycle bin, the row and its audit row in one go, and the entry comes back
// from the bin.

#include "ExamsFixture.h"

#include "exams/ModExamMasters.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {

class ExamDeletes : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Shortname, Wtgper) VALUES (1, 'ANNUAL', 1, 'AN', 50);"
            "INSERT INTO Exam (Examno, Examname, Examgroupno, Shortname, Wtgper) VALUES (2, 'HALF YEARLY', 1, 'HY', 30);"
            "INSERT INTO RegularTest (RegularTestno, RegularTestName, RegularTestFor) VALUES (1, 'UNIT I', 1);"
            "INSERT INTO Grade (Gradeno, Gradename, Mingradeper, Maxgradeper, GradePoint, Subgroup, SubSection) "
            "VALUES (1, 'A1', 91, 100, 10, 0, 0);"
            "INSERT INTO DIndicator (DIndicatorno, DIndicatorname, Subcode, gradepoint) VALUES (1, 'NEAT', 1, 4);"
            "INSERT INTO ExTime (ExTimeno, ExTime, FromTime, ToTime, Tname) "
            "VALUES (1, 'I', '09:00:00', '12:00:00', 'I[ 09:00 AM - 12:00 PM ]');"));
    }

    void deleteNumber(QWidget *w, const QString &number)
    {
        retype(find<QLineEdit>(w, "Text1"), QString());
        retype(find<QLineEdit>(w, "Text1"), number);
        msgs->yes();
        find<QPushButton>(w, "Command3")->click();
        test::settle();
    }
};

TEST_F(ExamDeletes, WhatIsInUseStaysElseTheBinKeepsIt)
{
    const struct {
        const char *menuKey;
        const char *table;
        const char *inUse;    // a number another record keeps ("" none)
        const char *refusal;  // what the clerk is told then
        const char *bin;      // the bin entry of deleting number 1 (after the use has gone)
        const char *audit;
        const char *numberAfter;
    } cases[] = {
        {exams::kExamMenuKey, "Exam", "1", "Exam In Use By Regular Test Record, Delete Not Allowed ???",
         "Exam|1|EXAM MASTER", "Exam|1|Deleted", "1"},
        {exams::kGradeMenuKey, "Grade", "", "", "[Grade]|1|RESULT-GRADE", "Grade|1|Deleted", "1"},
        {exams::kIndicatorMenuKey, "DIndicator", "", "", "DIndicator|1|INDICATOR MASTER", "DIndicator|1|Deleted", "1"},
        {exams::kTimingMenuKey, "ExTime", "", "", "[ExTime]|1|EXAM TIMING", "ExTime|1|Deleted", "1"},
        {exams::kRegularTestMenuKey, "RegularTest", "", "", "RegularTest|1|REGULAR-TEST", "RegularTest|1|Deleted",
         "1"},
    };
    for (const auto &c : cases) {
        QWidget *w = open(c.menuKey);
        ASSERT_NE(w, nullptr) << c.table;
        if (*c.inUse) {
            msgs->clear();
            deleteNumber(w, QString::fromLatin1(c.inUse));
            EXPECT_EQ(msgs->last(), QString::fromLatin1(c.refusal)) << c.table;
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.table))), 2) << c.table;
            cnn().exec(QStringLiteral("UPDATE RegularTest SET RegularTestFor = 2"));
        }
        const int binBefore = int(recycled().size());
        deleteNumber(w, QStringLiteral("1"));
        EXPECT_EQ(recycled().mid(binBefore), QStringList{QString::fromLatin1(c.bin)}) << c.table;
        EXPECT_EQ(auditRows().last(), QString::fromLatin1(c.audit)) << c.table;
        EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), QString::fromLatin1(c.numberAfter)) << c.table;
        EXPECT_EQ(find<QLineEdit>(w, "Text2")->text(), QString()) << c.table;
        // Nothing to delete under a free number: no bin entry, no audit row.
        const int audits = int(auditRows().size());
        deleteNumber(w, QStringLiteral("9"));
        EXPECT_EQ(int(recycled().size()), binBefore + 1) << c.table;
        EXPECT_EQ(int(auditRows().size()), audits) << c.table;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Exam")), 1);

    // Each entry comes back from the bin as it was.
    auto rs = cnn().query(QStringLiteral("SELECT Sno FROM DeleRec ORDER BY Sno"));
    std::vector<qint64> entries;
    while (rs.next())
        entries.push_back(rs.integer(0));
    for (qint64 sno : entries) {
        const auto out = tools::restoreRecycleEntry(cnn(), sno);
        EXPECT_EQ(out.status, tools::RestoreOutcome::Restored) << sno << " " << out.message.toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Examno, Examname, Examgroupno, Shortname, Wtgper FROM Exam ORDER BY 1")),
              (QStringList{"1|ANNUAL|1|AN|50", "2|HALF YEARLY|1|HY|30"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Gradeno, Gradename, Mingradeper FROM Grade")), QStringList{"1|A1|91"});
    EXPECT_EQ(rows(QStringLiteral("SELECT DIndicatorno, DIndicatorname, Subcode FROM DIndicator")),
              QStringList{"1|NEAT|1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ExTimeno, ExTime, FromTime, ToTime FROM ExTime")),
              QStringList{"1|I|09:00:00|12:00:00"});
}

// The copy for the bin is part of the delete: when the bin cannot take it, nothing is
// deleted and the clerk is told why.
TEST_F(ExamDeletes, NothingIsDeletedThatTheBinCannotKeep)
{
    QWidget *w = open(exams::kExamMenuKey);
    ASSERT_NE(w, nullptr);
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRec RENAME TO DeleRecAway"));
    msgs->clear();
    deleteNumber(w, QStringLiteral("2"));
    cnn().execScript(QStringLiteral("ALTER TABLE DeleRecAway RENAME TO DeleRec"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Exam WHERE Examno = 2")), 1);
    EXPECT_TRUE(auditRows().isEmpty());
    ASSERT_EQ(msgs->texts().size(), 2);
    EXPECT_TRUE(msgs->texts().at(1).startsWith(QLatin1String("Exam Not Deleted ???"))) << msgs->last().toStdString();
}

} // namespace
