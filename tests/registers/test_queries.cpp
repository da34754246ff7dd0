// The queries of the student registers and the quick lists on the template's data file
// with a small school (RegistersFixture.h), on both backends: which students each
// choice lists, in which order, and the cells that come from masters that are missing.

#include "RegistersFixture.h"

#include "registers/QuickLists.h"
#include "registers/StudentRegisters.h"
#include "transport/ModBusStudentLists.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::registers;

namespace {

class RegisterQueries : public test::RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped())
            return;
        school();
    }
    QStringList names(StudentGrouping g, const RegisterCriteria &c)
    {
        QStringList out;
        for (const RegisterStudent &s : readRegisterStudents(cnn(), g, c))
            out << s.cells.at(0);
        return out;
    }
    static RegisterCriteria criteria(RegisterStatus status, QStringList groups = {})
    {
        RegisterCriteria c;
        c.status = status;
        c.classes = {"V", "VI", "O'NEIL"}; // nothing ticked: every class of the list
        c.groups = std::move(groups);
        return c;
    }
};

TEST_F(RegisterQueries, ChoicesListTheirStudents)
{
    struct Case {
        const char *what;
        StudentGrouping grouping;
        RegisterCriteria criteria;
        QStringList names;
    };
    RegisterCriteria allSections = criteria(RegisterStatus::Current);
    allSections.sections = QStringList{"A", "B"};
    RegisterCriteria allWards = criteria(RegisterStatus::Current);
    allWards.wardLetters = {"G", "S", "P", "F", "H", "M"};
    RegisterCriteria apostrophe = criteria(RegisterStatus::All);
    apostrophe.classes = {"O'NEIL"};
    RegisterCriteria oneSection = criteria(RegisterStatus::Current);
    oneSection.sections = QStringList{"B"};
    const Case cases[] = {
        // By class name, section name (none first), roll; no class row: never; a student of
        // neither sex all the same.
        {"current students of every class", StudentGrouping::Class, criteria(RegisterStatus::Current),
         {"KIM", "MINA", "ASHA", "RAVI", "NOSEX", "ODD"}},
        {"previous students", StudentGrouping::Class, criteria(RegisterStatus::Previous), {"OLD"}},
        {"both statuses", StudentGrouping::Class, criteria(RegisterStatus::All),
         {"KIM", "MINA", "ASHA", "RAVI", "OLD", "NOSEX", "ODD"}},
        {"every section ticked leaves out the students without one", StudentGrouping::Class, allSections,
         {"KIM", "ASHA", "RAVI", "NOSEX", "ODD"}},
        {"one section", StudentGrouping::Class, oneSection, {"ODD"}},
        {"every ward type ticked leaves out an empty or other letter", StudentGrouping::Class, allWards,
         {"KIM", "ASHA", "RAVI", "NOSEX"}},
        {"a class name with an apostrophe", StudentGrouping::Class, apostrophe, {"KIM"}},
        // Grouped: the group's name, then class; a session code without its row: never.
        {"every session", StudentGrouping::Session, criteria(RegisterStatus::Current, {"2024-25", "2025-26"}),
         {"KIM", "ASHA", "NOSEX", "ODD", "RAVI"}},
        {"one session", StudentGrouping::Session, criteria(RegisterStatus::Current, {"2025-26"}), {"RAVI"}},
        {"every city: a student without a city is not listed", StudentGrouping::City,
         criteria(RegisterStatus::Current, {"PATNA", "RANCHI"}), {"KIM", "ASHA", "NOSEX", "ODD", "RAVI"}},
        {"in-out natures by name", StudentGrouping::Nature, criteria(RegisterStatus::Current, {"DAY", "HOSTEL"}),
         {"KIM", "MINA", "ASHA", "RAVI", "NOSEX", "ODD"}},
        {"media by name: ENGLISH before HINDI", StudentGrouping::Medium,
         criteria(RegisterStatus::Current, {"HINDI", "ENGLISH"}), {"ODD", "KIM", "MINA", "ASHA", "RAVI", "NOSEX"}},
        {"previous students by medium", StudentGrouping::Medium, criteria(RegisterStatus::Previous, {"HINDI"}),
         {"OLD"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(c.grouping, c.criteria), c.names);
    }
}

TEST_F(RegisterQueries, CellsComeFromTheStudentAndItsMasters)
{
    const auto students = readRegisterStudents(cnn(), StudentGrouping::Session,
                                               criteria(RegisterStatus::Current, {"2024-25"}));
    ASSERT_EQ(students.size(), 4u);
    const RegisterStudent &asha = students.at(1);
    EXPECT_EQ(asha.groupName, "2024-25");
    EXPECT_EQ(asha.className, "V");
    EXPECT_EQ(asha.sectionName, "A");
    // Its 29 cells: masters by name, dates dd/mm/yy, the ward letter as a word; a
    // field or master that is missing leaves its cell empty.
    EXPECT_EQ(asha.cells, (QStringList{"ASHA", "1", "R-1", "1", "FEMALE", "09/03/15", "FATHER 1", "", "", "", "", "",
                                       "LANE 1", "", "PATNA", "", "", "5551", "", "", "", "", "", "02/04/24", "2024-25",
                                       "HINDI", "", "", "GENERAL"}));
    EXPECT_EQ(students.at(2).cells.at(0), "NOSEX");
    EXPECT_EQ(students.at(2).cells.at(4), "OTHER") << "neither sex: listed under a sex of its own";
    EXPECT_EQ(students.at(3).cells.at(4), "MALE");
    EXPECT_EQ(students.at(3).cells.at(28), "") << "ward X has no word";
}

TEST_F(RegisterQueries, QuickListsReadTheChosenClassesAndBuses)
{
    auto texts = [](const std::vector<QuickChoice> &choices) {
        QStringList out;
        for (const auto &c : choices)
            out << c.text + QLatin1Char('=') + QString::number(c.code);
        return out;
    };
    EXPECT_EQ(texts(quickListChoices(cnn(), QuickList::Students)), (QStringList{"V=1", "VI=2", "O'NEIL=3"}));
    EXPECT_EQ(texts(quickListChoices(cnn(), QuickList::BusStudentsByBus)), (QStringList{"10=2", "9=1"}))
        << "bus numbers as text; a serial without its bus row is not offered";

    auto rows = [this](QuickList list, const QList<qint64> &codes) {
        QStringList out;
        for (const QuickStudent &s : readQuickList(cnn(), list, codes))
            out << s.studentName + QLatin1Char('|') + s.groupName + QLatin1Char('|') + s.sectionName + QLatin1Char('|') +
                       s.busNo + QLatin1Char('|') + s.stopName + QLatin1Char('|') + s.className;
        return out;
    };
    // Current students of V, those without a section first; any sex as stored.
    EXPECT_EQ(rows(QuickList::Students, {1}),
              (QStringList{"MINA|V||||", "ASHA|V|A|||", "RAVI|V|A|||", "NOSEX|V|A|||"}));
    // Running services: ASHA twice, RAVI's stopped one not, OLD (left) listed, MINA's
    // bus without its row an empty cell.
    EXPECT_EQ(rows(QuickList::BusStudentsByClass, {1}),
              (QStringList{"MINA|V|||GATE|V", "ASHA|V|A|9|GATE|V", "ASHA|V|A|10|BAZAR|V", "OLD|V|A|9|GATE|V"}));
    // Bus 9: by section code; a student without a class row and a stop without its row
    // leave their cells empty.
    EXPECT_EQ(rows(QuickList::BusStudentsByBus, {1}),
              (QStringList{"GHOST|9||9|BAZAR|", "ASHA|9|A|9|GATE|V", "OLD|9|A|9|GATE|V", "ODD|9|B|9||VI"}));
    EXPECT_TRUE(rows(QuickList::BusStudentsByClass, {}).isEmpty());
}

} // namespace
