// A class deleted while a pupil is admitted into it or promoted to it: at the same moment
// on another desktop (the first desktop holding its transaction open until the second has
// begun and waits for it), or since the screen listed the class. The deletion that comes
// second finds the pupils and refuses; the save that comes second, or after, finds the
// class gone and refuses in words that name it; no pupil is left in a class that is not.

#include "StudentsFixture.h"

#include "masters/MasterCatalogue.h"
#include "masters/ModMasterEntry.h"
#include "students/ModStudentPromotion.h"
#include "support/DocumentMeet.h"

#include <functional>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::students;

namespace raridi::test {
namespace {

class ClassMeetTest : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        if (IsSkipped())
            return;
        // Class IV, and two pupils of II-A to promote.
        cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (4, 'IV')"));
        for (int i = 1; i <= 2; ++i)
            cnn().exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Classcode, Sectioncode, Rollno, "
                                      "Transfer) VALUES (?, ?, 2, 1, ?, 0)"),
                       {100 + i, QStringLiteral("S%1").arg(i), i});
    }

    static test::ChangeOutcome deleteClassFour(db::Connection &on)
    {
        const masters::MasterDef *def = masters::findMasterByTable(QStringLiteral("Class"));
        EXPECT_NE(def, nullptr);
        const masters::DeleteOutcome out = masters::deleteMasterEntry(on, masters::MasterSpec::of(*def), QStringLiteral("4"),
                                                                         masters::MasterRoute::MainMenu);
        return {out.status == masters::DeleteOutcome::Deleted, out.message};
    }

    // The promotion of pupil 101 from II-A to IV-A, as the screen listed it.
    PromotionEntry promotion()
    {
        PromotionEntry e;
        e.number = QStringLiteral("1");
        e.date = QStringLiteral("15/06/2024");
        e.fromClassName = QStringLiteral("II");
        e.fromClassCode = QStringLiteral("2");
        e.fromSectionCode = QStringLiteral("1");
        e.toClassName = QStringLiteral("IV");
        e.toClassCode = QStringLiteral("4");
        e.toSectionCode = QStringLiteral("1");
        e.students = FillPromotionStudents(cnn(), 2, 1);
        for (PromotionStudent &s : e.students)
            if (s.admissionNo.toInt() == 101) {
                s.ticked = true;
                s.rollNo = QStringLiteral("1");
            }
        return e;
    }

    // A new admission into IV-A, as the screen listed the class.
    AdmissionScreen admission()
    {
        AdmissionScreen s = openNew();
        fill(s);
        s.classCode = 4;
        s.className = QStringLiteral("IV");
        s.studentName = QStringLiteral("NEHA");
        return s;
    }

    // Pupils and promotions that name a class not stored.
    QStringList classless()
    {
        return column(QStringLiteral(
            "SELECT 'pupil ' || Admissionno FROM Admission a WHERE NOT EXISTS (SELECT 1 FROM Class c WHERE c.Classcode = "
            "a.Classcode) UNION ALL SELECT 'promotion ' || Sno FROM Promotion p WHERE NOT EXISTS (SELECT 1 FROM Class c "
            "WHERE c.Classcode = p.ToClass)"));
    }
};

TEST_F(ClassMeetTest, APupilIsNeverAdmittedOrPromotedIntoAClassDeletedMeanwhile)
{
    enum Step { Admit, Promote, DeleteClass };
    struct Case {
        Step first, second;
        const char *secondRefusal; // nullptr: refused in any words
        bool classStored;
    };
    const Case cases[] = {
        // The deletion waits for the save, then finds the pupil in the class.
        {Admit, DeleteClass, nullptr, true},
        {Promote, DeleteClass, nullptr, true},
        // The save waits for the deletion, then finds the class gone.
        {DeleteClass, Admit, "Class IV was deleted on another desktop meanwhile ???", false},
        {DeleteClass, Promote, "Class IV was deleted on another desktop meanwhile ???", false},
    };
    db::Connection other = openSecond();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        // Each case from the same start: class IV stored and empty, pupil 101 in II-A.
        cnn().exec(QStringLiteral("DELETE FROM Admission WHERE Admissionno NOT IN (101, 102)"));
        cnn().exec(QStringLiteral("DELETE FROM Promotiondetail"));
        cnn().exec(QStringLiteral("DELETE FROM Promotion"));
        cnn().exec(QStringLiteral("UPDATE Admission SET Classcode = 2, Sectioncode = 1, Rollno = Admissionno - 100"));
        if (cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Class WHERE Classcode = 4")).toInt() == 0)
            cnn().exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (4, 'IV')"));
        AdmissionScreen screen = admission();
        const PromotionEntry promote = promotion();
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) -> test::ChangeOutcome {
                if (s == DeleteClass)
                    return deleteClassFour(on);
                if (s == Admit) {
                    const AdmissionOutcome out = SaveAdmissionRecord(on, screen);
                    return {out.status == AdmissionOutcome::Done, out.refusal.message};
                }
                const PromotionOutcome out = SavePromotion(on, promote, true);
                return {out.status == PromotionOutcome::Saved, out.refusal.message + out.error};
            };
        };
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)), c.secondRefusal, 0);
        CloseAdmissionScreen(common::Cnn(), screen);
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Class WHERE Classcode = 4")).toInt(), c.classStored ? 1 : 0);
        EXPECT_EQ(classless(), QStringList{});
    }
}

// A master deleted since the screen listed it: the admission into it (and the promotion,
// for a class or section) is refused in words that name it, the keyboard sent to its box,
// and nothing of them is written.
TEST_F(ClassMeetTest, AMasterDeletedSinceTheScreenListedItTakesNoPupil)
{
    // Class IV goes first; the later cases admit into class II.
    static const auto inTwo = [](AdmissionScreen &a) {
        a.classCode = 2;
        a.className = QStringLiteral("II");
    };
    cnn().exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (2, 'B')"));
    cnn().exec(QStringLiteral("INSERT INTO [Session] (Sessionno, [Session]) VALUES (2, '2025-26')"));
    cnn().exec(QStringLiteral("INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (2, 'HINDI')"));
    const struct {
        const char *table, *code;
        std::function<void(AdmissionScreen &, PromotionEntry &)> choose; // the screens list it
        const char *refusal;
        AdmissionField box;
        bool promotes; // the promotion names it too
    } cases[] = {
        {"Class", "4", [](AdmissionScreen &, PromotionEntry &) {}, "Class IV was deleted on another desktop meanwhile ???",
         AdmissionField::ClassName, true},
        {"[Section]", "2",
         [](AdmissionScreen &a, PromotionEntry &p) {
             inTwo(a);
             a.sectionCode = 2;
             a.sectionName = QStringLiteral("B");
             p.toClassCode = QStringLiteral("2");
             p.toClassName = QStringLiteral("II");
             p.toSectionCode = QStringLiteral("2");
             p.toSectionName = QStringLiteral("B");
         },
         "Section B was deleted on another desktop meanwhile ???", AdmissionField::ClassName, true},
        {"[Session]", "2",
         [](AdmissionScreen &a, PromotionEntry &) {
             inTwo(a);
             a.sessionCode = 2;
             a.sessionName = QStringLiteral("2025-26");
         },
         "Session 2025-26 was deleted on another desktop meanwhile ???", AdmissionField::Session, false},
        {"Lmedium", "2",
         [](AdmissionScreen &a, PromotionEntry &) {
             inTwo(a);
             a.mediumCode = 2;
             a.mediumName = QStringLiteral("HINDI");
         },
         "Medium HINDI was deleted on another desktop meanwhile ???", AdmissionField::Medium, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        AdmissionScreen screen = admission();
        PromotionEntry promote = promotion();
        c.choose(screen, promote);
        const masters::MasterDef *def = masters::findMasterByTable(QString::fromLatin1(c.table));
        ASSERT_NE(def, nullptr);
        ASSERT_EQ(masters::deleteMasterEntry(cnn(), masters::MasterSpec::of(*def), QString::fromLatin1(c.code),
                                             masters::MasterRoute::MainMenu)
                      .status,
                  masters::DeleteOutcome::Deleted);
        const AdmissionOutcome admitted = SaveAdmissionRecord(cnn(), screen);
        EXPECT_EQ(admitted.status, AdmissionOutcome::Refused);
        EXPECT_EQ(admitted.refusal.message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(admitted.refusal.focus, c.box);
        CloseAdmissionScreen(common::Cnn(), screen);
        if (c.promotes) {
            const PromotionOutcome promoted = SavePromotion(cnn(), promote, true);
            EXPECT_EQ(promoted.status, PromotionOutcome::Refused);
            EXPECT_EQ(promoted.refusal.message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(promoted.refusal.focus, PromotionField::ToClass);
        }
        EXPECT_EQ(column(QStringLiteral("SELECT Admissionno || '|' || Classcode || '|' || Sectioncode FROM Admission "
                                        "ORDER BY Admissionno")),
                  (QStringList{"101|2|1", "102|2|1"}));
        EXPECT_EQ(rows(QStringLiteral("Promotion")), 0);
    }
}

} // namespace
} // namespace raridi::test
