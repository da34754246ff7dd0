// Class syllabi and class book lists driven through their screens: the Ok refusals in
// order, repeats, taking a line back, counters and price totals, saves and deletes
// (one transaction each), and the book lists' tree.

#include "ExamsFixture.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "db/DocumentMoment.h"
#include "db/TakeForChange.h"
#include "exams/ClassListPrint.h"
#include "exams/FrmClassLists.h"
#include "exams/ModClassLists.h"
#include "output/DefaultLayouts.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace raridi;
using raridi::test::find;

namespace {
const QString kAccept = QStringLiteral("Accept  !!!\rAre you Sure ?");
const QString kModify = QStringLiteral("Modify  !!!\rAre you Sure ?");

QStringList treeText(QTreeWidget *t)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = t->topLevelItem(i);
        out << top->data(0, Qt::UserRole).toString() + QLatin1Char(' ') + top->text(0);
        for (int c = 0; c < top->childCount(); ++c)
            out << QStringLiteral("  ") + top->child(c)->data(0, Qt::UserRole).toString() + QLatin1Char(' ') +
                       top->child(c)->text(0);
    }
    return out;
}
} // namespace

class ClassLists : public test::ExamsTest {
protected:
    void SetUp() override
    {
        ExamsTest::SetUp();
        if (IsSkipped())
            return;
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'VI');"
            "INSERT INTO Class (Classcode, Class) VALUES (12, 'XII');"
            "INSERT INTO SyllabusTitle (Sno, Sname) VALUES (1, 'SCIENCE');"
            "INSERT INTO SyllabusMonth (Sno, Sname) VALUES (1, 'APRIL');"
            "INSERT INTO SyllabusMonth (Sno, Sname) VALUES (2, 'MAY');"
            "INSERT INTO Bookmaster (Bookserialno, Title) VALUES (3, 'ENGLISH READER');"
            "INSERT INTO Bookmaster (Bookserialno, Title) VALUES (23, 'MATHS PART 2');"));
    }
    QLineEdit *box(QWidget *w, const char *name) { return find<QLineEdit>(w, QString::fromLatin1(name)); }
    QString focusName() { return test::focused() ? test::focused()->objectName() : QString(); }
    void type(QWidget *w, const char *name, const QString &text)
    {
        retype(box(w, name), text);
        test::pressKey(box(w, name), Qt::Key_Return);
        test::settle();
    }
    // Ok clicked; the messages it showed.
    QStringList ok(QWidget *w)
    {
        msgs->clear();
        find<QPushButton>(w, "Command1")->click();
        test::settle();
        return msgs->texts();
    }
    // asked: the question comes up and is answered Yes.
    QStringList accept(QWidget *w, bool asked = true)
    {
        msgs->clear();
        if (asked)
            msgs->yes();
        find<QPushButton>(w, "Command2")->click();
        test::settle();
        return msgs->texts();
    }
    QStringList lines(QWidget *w) { return gridRows(find<ui::FlexGrid>(w, "MSHFlexGrid1")); }
    QString label(QWidget *w, const char *name) { return find<QLabel>(w, QString::fromLatin1(name))->text(); }
};

TEST_F(ClassLists, ASyllabusByItsWidgets)
{
    QWidget *w = open(exams::kSyllabusMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmClassSyllabus");
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    // Ok's refusals in order.
    EXPECT_EQ(ok(w), QStringList{"Please Enter Class Name ???"});
    EXPECT_EQ(focusName(), "Text18");
    type(w, "Text18", QStringLiteral("vi"));
    EXPECT_EQ(ok(w), QStringList{"Please Enter Book Title ???"});
    EXPECT_EQ(focusName(), "Text9");
    type(w, "Text9", QStringLiteral("science"));
    EXPECT_EQ(ok(w), QStringList{"Please Enter Month/Period ???"});
    EXPECT_EQ(focusName(), "Text10");
    type(w, "Text10", QStringLiteral("april"));
    EXPECT_EQ(ok(w), QStringList{"Please Enter Syllabus Detail ???"});
    EXPECT_EQ(focusName(), "Text6");
    retype(box(w, "Text6"), QStringLiteral("nouns and verbs"));
    EXPECT_EQ(ok(w), QStringList{});
    EXPECT_EQ(lines(w), QStringList{"APRIL|NOUNS AND VERBS|1"});
    EXPECT_EQ(focusName(), "Text10");
    // A repeat in any letter case.
    type(w, "Text10", QStringLiteral("April"));
    retype(box(w, "Text6"), QStringLiteral("again"));
    EXPECT_EQ(ok(w), QStringList{"Duplicate Month/Period Not Allowed ???"});
    type(w, "Text10", QStringLiteral("may"));
    retype(box(w, "Text6"), QStringLiteral("fractions"));
    EXPECT_EQ(ok(w), QStringList{});
    EXPECT_EQ(label(w, "Label10"), "2");
    // Taken back (Enter on the grid) and added again: at the end.
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    g->setCurrentCell(1, 0);
    test::focus(g);
    test::pressKey(g, Qt::Key_Return);
    EXPECT_EQ(box(w, "Text10")->text(), "APRIL");
    EXPECT_EQ(label(w, "Label10"), "1");
    EXPECT_EQ(ok(w), QStringList{});
    EXPECT_EQ(lines(w), (QStringList{"MAY|FRACTIONS|2", "APRIL|NOUNS AND VERBS|1"}));

    EXPECT_EQ(accept(w), QStringList{kAccept});
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Classcode, Titleno, noofitems, Remarks FROM Classsyllabus")),
              QStringList{"1|1|1|2|NULL"});
    EXPECT_EQ(auditRows().last(), "Class Syllabus|1|Created");
    EXPECT_EQ(box(w, "Text1")->text(), "2");
    EXPECT_EQ(lines(w), QStringList{});
    // Shown again: the entered order, the counter from the lines.
    retype(box(w, "Text1"), QStringLiteral("1"));
    test::settle();
    EXPECT_EQ(lines(w), (QStringList{"MAY|FRACTIONS|2", "APRIL|NOUNS AND VERBS|1"}));
    EXPECT_EQ(label(w, "Label10"), "2");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    // Accept without a title names the book.
    retype(box(w, "Text9"), QString());
    EXPECT_EQ(accept(w, false), QStringList{"Please Enter Book Name ???"});
    type(w, "Text9", QStringLiteral("science"));
    EXPECT_EQ(accept(w), QStringList{kModify});
    EXPECT_EQ(auditRows().last(), "Class Syllabus|1|Modified");

    // A save whose audit row fails stores nothing and keeps the grid.
    cnn().execScript(QStringLiteral("DROP TABLE Userlog"));
    type(w, "Text10", QStringLiteral("april"));
    test::focus(g);
    g->setCurrentCell(2, 0);
    test::pressKey(g, Qt::Key_Return);
    const QStringList before = lines(w);
    EXPECT_EQ(accept(w).size(), 2);
    EXPECT_EQ(msgs->texts().first(), kModify);
    EXPECT_TRUE(msgs->last().startsWith(QStringLiteral("Syllabus Not Saved: "))) << msgs->last().toStdString();
    EXPECT_EQ(lines(w), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT Syllabusmonthno FROM Classsyllabusdetail WHERE Sno = 1 ORDER BY Lineno")),
              (QStringList{"2", "1"}));
}

TEST_F(ClassLists, ABookListByItsWidgetsWithItsTree)
{
    QWidget *w = open(exams::kBookListMenuKey);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "FrmClassBooks");
    EXPECT_FALSE(find<QPushButton>(w, "Command6")->isEnabled()) << "no book window to add a book with";
    type(w, "Text18", QStringLiteral("vi"));
    EXPECT_EQ(ok(w), QStringList{"Please Enter Book Title ???"});
    type(w, "Text9", QStringLiteral("english reader"));
    EXPECT_EQ(ok(w), QStringList{"Please Enter Book Price ???"});
    EXPECT_EQ(focusName(), "Text6");
    retype(box(w, "Text6"), QStringLiteral("12.5"));
    EXPECT_EQ(ok(w), QStringList{});
    type(w, "Text9", QStringLiteral(" English Reader "));
    retype(box(w, "Text6"), QStringLiteral("1"));
    EXPECT_EQ(ok(w), QStringList{"Duplicate Book Title Not Allowed ???"});
    type(w, "Text9", QStringLiteral("maths part 2"));
    retype(box(w, "Text6"), QStringLiteral("100"));
    EXPECT_EQ(ok(w), QStringList{});
    EXPECT_EQ(label(w, "Label10"), "2");
    EXPECT_EQ(label(w, "Label21"), "112.50");
    auto *g = find<ui::FlexGrid>(w, "MSHFlexGrid1");
    g->setCurrentCell(1, 0);
    test::focus(g);
    test::pressKey(g, Qt::Key_Return);
    EXPECT_EQ(label(w, "Label21"), "100.00");
    EXPECT_EQ(label(w, "Label10"), "1");
    EXPECT_EQ(ok(w), QStringList{});
    EXPECT_EQ(lines(w), (QStringList{"MATHS PART 2|100.00|23", "ENGLISH READER|12.50|3"}));
    EXPECT_EQ(accept(w), QStringList{kAccept});
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Class, noofitems, total FROM ClassBook")), QStringList{"1|1|2|11250"});
    EXPECT_EQ(auditRows().last(), "Class Syllabus|1|Created");
    // A second list of the class (its book shown once), and a list of class 12.
    EXPECT_EQ(box(w, "Text1")->text(), "2");
    type(w, "Text18", QStringLiteral("vi"));
    type(w, "Text9", QStringLiteral("english reader"));
    retype(box(w, "Text6"), QStringLiteral("15"));
    ok(w);
    accept(w);
    type(w, "Text18", QStringLiteral("xii"));
    type(w, "Text9", QStringLiteral("english reader"));
    retype(box(w, "Text6"), QStringLiteral("20"));
    ok(w);
    accept(w);
    // Book 31 of class 2 would take the key of book 3 of class 12 without the bar.
    cnn().execScript(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (2, 'VII');"
                                    "INSERT INTO Bookmaster (Bookserialno, Title) VALUES (31, 'ATLAS');"));
    type(w, "Text18", QStringLiteral("vii"));
    type(w, "Text9", QStringLiteral("atlas"));
    retype(box(w, "Text6"), QStringLiteral("5"));
    ok(w);
    accept(w);
    EXPECT_EQ(treeText(static_cast<exams::FrmClassList *>(w)->tree()),
              (QStringList{"M1 VI", "  T23|1 MATHS PART 2 [ Price : 100.00 ]", "  T3|1 ENGLISH READER [ Price : 12.50 ]",
                           "M2 VII", "  T31|2 ATLAS [ Price : 5.00 ]", "M12 XII",
                           "  T3|12 ENGLISH READER [ Price : 20.00 ]"}));

    // F2: the list of lists; Enter shows one.
    test::focus(box(w, "Text1"));
    test::pressKey(box(w, "Text1"), Qt::Key_F2);
    test::settle();
    auto *list = find<ui::FlexGrid>(w, "MSHFlexGrid3");
    EXPECT_EQ(gridRows(list), (QStringList{"1|VI|2|112.50|", "2|VI|1|15.00|", "3|XII|1|20.00|", "4|VII|1|5.00|"}));
    test::pressKey(list, Qt::Key_Return);
    test::settle();
    EXPECT_EQ(box(w, "Text1")->text(), "1");
    EXPECT_EQ(label(w, "Label21"), "112.50");

    // Both deletes go to the bin under BOOK-LIST, told apart by their table.
    msgs->clear();
    msgs->yes();
    find<QPushButton>(w, "Command3")->click();
    test::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClassBookdetail WHERE Sno = 1")), 0);
    EXPECT_EQ(recycled().last(), "ClassBook|1|BOOK-LIST");
    EXPECT_EQ(auditRows().last(), "Class Syllabus|1|Deleted");
    test::closeAllScreens();
    cnn().execScript(QStringLiteral("INSERT INTO Classsyllabus (Sno, Classcode, Titleno, noofitems) VALUES (4, 1, 1, 1);"
                                    "INSERT INTO Classsyllabusdetail (Sno, Syllabusmonthno, Syllabus) VALUES (4, 1, 'X');"));
    QWidget *s = open(exams::kSyllabusMenuKey);
    retype(box(s, "Text1"), QStringLiteral("4"));
    test::settle();
    msgs->clear();
    msgs->yes();
    find<QPushButton>(s, "Command3")->click();
    test::settle();
    EXPECT_EQ(recycled().last(), "Classsyllabus|4|BOOK-LIST");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Classsyllabusdetail")), 0);
}

TEST_F(ClassLists, Pictures)
{
    for (const char *key : {exams::kSyllabusMenuKey, exams::kBookListMenuKey}) {
        QWidget *w = open(key);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(test::saveScreenshot(w, QStringLiteral("exams_") + w->objectName()).isEmpty());
        EXPECT_LE(w->frameGeometry().width(), 1366);
        EXPECT_LE(w->frameGeometry().height(), 768);
    }
}

TEST_F(ClassLists, Printouts)
{
    cnn().execScript(QStringLiteral(
        "DELETE FROM MFBHF; INSERT INTO MFBHF (Header1, Header2) VALUES ('HILL VIEW SCHOOL', 'SHIMLA');"
        "INSERT INTO Author (Authorno, Authorname) VALUES (1, 'R K NARAYAN');"
        "UPDATE Bookmaster SET Authorno = 1 WHERE Bookserialno = 3;"
        "INSERT INTO ClassBook (Sno, Class, noofitems, total) VALUES (1, 1, 2, 11250);"
        "INSERT INTO ClassBookdetail (Sno, Bookserialno, Price) VALUES (1, 23, 10000);"
        "INSERT INTO ClassBookdetail (Sno, Bookserialno, Price) VALUES (1, 3, 1250);"
        "INSERT INTO ClassBook (Sno, Class, noofitems, total) VALUES (2, 12, 1, 2000);"
        "INSERT INTO ClassBookdetail (Sno, Bookserialno, Price) VALUES (2, 3, 2000);"
        "INSERT INTO Classsyllabus (Sno, Classcode, Titleno, noofitems) VALUES (1, 1, 1, 2);"
        "INSERT INTO Classsyllabusdetail (Sno, Syllabusmonthno, Syllabus) VALUES (1, 2, 'FRACTIONS');"
        "INSERT INTO Classsyllabusdetail (Sno, Syllabusmonthno, Syllabus) VALUES (1, 1, 'NOUNS');"));
    auto column = [](const report::DataTable &t, const char *name) {
        QStringList out;
        const int c = t.columnIndex(QString::fromLatin1(name));
        for (int r = 0; r < t.rows.size(); ++r)
            out << t.cell(r, c).toString();
        return out;
    };
    {
        SCOPED_TRACE("the classes offered and chosen");
        const auto offered = exams::classesWithBookLists(cnn());
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_EQ(offered[0].first, "VI");
        const auto all = exams::classBookListTables(cnn(), {});
        ASSERT_EQ(all.size(), 10);
        EXPECT_EQ(column(all[0], "Sno"), (QStringList{"1", "2"}));
        // The lines in the order entered.
        EXPECT_EQ(column(all[1], "Bookserialno"), (QStringList{"23", "3", "3"}));
        const auto one = exams::classBookListTables(cnn(), {12});
        EXPECT_EQ(column(one[0], "Sno"), QStringList{"2"});
        const auto syllabus = exams::classListTables(cnn(), exams::ClassListKind::Syllabus, QStringLiteral("1"));
        EXPECT_EQ(column(syllabus[1], "Syllabus"), (QStringList{"FRACTIONS", "NOUNS"}));
        EXPECT_EQ(column(syllabus[0], "IsSyllabus"), QStringList{"1"});
    }
    output::addMissingPrintableForms(cnn());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PrintForms WHERE Formno IN (28, 29)")), 2);
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    const QString dir = qEnvironmentVariable("RARIDI_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screens");
    QDir().mkpath(dir);
    output::PrintChoice choice;
    choice.action = output::PrintAction::Print;
    const struct Case {
        const char *file;
        const char *code;
        int form;
        QList<report::DataTable> tables;
        QStringList texts;
    } cases[] = {
        {"exams_CLASSBOOKLISTS.pdf", "CLASS SYLLABUS", exams::kClassBookListsFormNo,
         exams::classBookListTables(cnn(), {}),
         {"HILL VIEW SCHOOL", "CLASS BOOK LISTS", "VI", "XII", "MATHS PART 2", "ENGLISH READER", "R K NARAYAN", "112.50",
          "20.00"}},
        {"exams_SYLLABUS_syllabus.pdf", "SYLLABUS", exams::kSyllabusFormNo,
         exams::classListTables(cnn(), exams::ClassListKind::Syllabus, QStringLiteral("1")),
         {"SYLLABUS", "VI", "SCIENCE", "MAY", "FRACTIONS", "APRIL", "NOUNS"}},
        {"exams_SYLLABUS_books.pdf", "SYLLABUS", exams::kSyllabusFormNo,
         exams::classListTables(cnn(), exams::ClassListKind::Books, QStringLiteral("1")),
         {"BOOK LIST", "VI", "MATHS PART 2", "100.00", "ENGLISH READER", "12.50", "112.50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString pdf = dir + QLatin1Char('/') + QString::fromLatin1(c.file);
        const auto r = output::RunFormReportWithStyle(QString::fromLatin1(c.code), c.form, c.tables, {}, cnn(), choice,
                                                      pdf);
        ASSERT_TRUE(r.printed) << r.error.toStdString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &t : c.texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}

#include <QApplication>
#include <QClipboard>

// A book's price is read strictly: what is no amount (typed, or pasted past the box's
// key filter) is refused with the program's words, the focus stays in the box and no
// line is added; it is never read as the number it begins with.
TEST_F(ClassLists, ABookPriceThatIsNoAmountIsRefused)
{
    QWidget *w = open(exams::kBookListMenuKey);
    ASSERT_NE(w, nullptr);
    type(w, "Text18", QStringLiteral("vi"));
    type(w, "Text9", QStringLiteral("english reader"));
    auto *price = box(w, "Text6");
    const struct {
        const char *text;
        bool pasted;
    } cases[] = {{"12-5", false}, {"1.5.0", false}, {"1e5", true}, {"2abc", true}, {"1,500.00", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        test::focus(price);
        price->selectAll();
        price->del();
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            price->paste();
        } else {
            QTest::keyClicks(price, QString::fromLatin1(c.text));
        }
        ASSERT_EQ(price->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(ok(w), QStringList{QStringLiteral("\"%1\" is not a valid amount.").arg(QString::fromLatin1(c.text))});
        EXPECT_EQ(focusName(), "Text6");
        EXPECT_TRUE(lines(w).isEmpty());
    }
    retype(price, QStringLiteral("1500.5"));
    EXPECT_EQ(ok(w), QStringList{});
    EXPECT_EQ(lines(w), QStringList{"ENGLISH READER|1500.50|3"});
    EXPECT_EQ(label(w, "Label21"), "1500.50");
    EXPECT_EQ(accept(w), QStringList{kAccept});
    EXPECT_EQ(rows(QStringLiteral("SELECT d.Bookserialno, d.Price, h.total FROM ClassBookdetail d JOIN ClassBook h ON h.Sno = d.Sno")),
              QStringList{"3|150050|150050"});
}

// B loads list N; A deletes it and saves another class's under N, the number it is
// offered again: B's Accept and B's Delete are refused in the shared words and A's list
// stands. So for a syllabus and a book list.
TEST_F(ClassLists, AStaleScreenNeverWritesOverTheListSavedUnderItsNumberAgain)
{
    const struct {
        exams::ClassListKind kind;
        const char *table, *what, *classField;
        exams::ClassListLine first, second;
    } kinds[] = {
        {exams::ClassListKind::Syllabus, "Classsyllabus", "Syllabus No %1", "Classcode", {"APRIL", "1", "CELLS"},
         {"MAY", "2", "PLANTS"}},
        {exams::ClassListKind::Books, "ClassBook", "Book List No %1", "Class", {"ENGLISH READER", "3", "120.00"},
         {"MATHS PART 2", "23", "95.50"}},
    };
    const auto list = [](qint64 n, qint64 cls, const exams::ClassListLine &line, std::optional<qint64> stamp) {
        exams::ClassListEntry e;
        e.number = QString::number(n);
        e.classNamed = e.titleNamed = true;
        e.classCode = cls;
        e.titleCode = 1;
        e.lines = {line};
        e.stamp = stamp;
        return e;
    };
    db::Connection b = openSecond();
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.table);
        const QString table = QString::fromLatin1(k.table);
        const auto offer = [&] {
            const qint64 n = common::ReserveNextNumber(QStringLiteral("Sno"), table, cnn()).value_or(0);
            common::ReleaseReservation(table, QString::number(n), cnn());
            return n;
        };
        const qint64 n = offer();
        ASSERT_GT(n, 0);
        const QString no = QString::number(n);
        ASSERT_EQ(exams::saveClassList(cnn(), k.kind, list(n, 1, k.first, std::nullopt), true).status,
                  exams::ExamSaveOutcome::Saved);
        const qint64 shownOnB = exams::findClassList(b, k.kind, no).stamp;
        EXPECT_GT(shownOnB, 0) << "a saved list bears a stamp";
        ASSERT_EQ(exams::deleteClassList(cnn(), k.kind, no, exams::findClassList(cnn(), k.kind, no).stamp).status,
                  masters::DeleteOutcome::Deleted);
        ASSERT_EQ(offer(), n) << "the deleted number is the one offered next";
        ASSERT_EQ(exams::saveClassList(cnn(), k.kind, list(n, 12, k.second, std::nullopt), true).status,
                  exams::ExamSaveOutcome::Saved);
        const auto stands = [&] {
            const exams::ClassListRecord r = exams::findClassList(cnn(), k.kind, no);
            QStringList out{r.classCode};
            for (const exams::ClassListLine &l : r.lines)
                out << l.code;
            return out;
        };
        const QStringList asSaved{"12", k.second.code};
        ASSERT_EQ(stands(), asSaved);
        const QString told = db::changedOnAnotherDesktop(QString::fromLatin1(k.what).arg(n));
        const exams::ExamSaveOutcome accepted = exams::saveClassList(b, k.kind, list(n, 1, k.first, shownOnB), false);
        EXPECT_EQ(accepted.status, exams::ExamSaveOutcome::Refused);
        EXPECT_EQ(accepted.refusal.message, told) << "Accept";
        EXPECT_EQ(stands(), asSaved);
        const masters::DeleteOutcome deleted = exams::deleteClassList(b, k.kind, no, shownOnB);
        EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
        EXPECT_EQ(deleted.message, told) << "Delete";
        EXPECT_EQ(stands(), asSaved);
        // A screen showing the new one corrects it, and goes on with the stamp it wrote.
        const exams::ExamSaveOutcome corrected =
            exams::saveClassList(b, k.kind, list(n, 1, k.first, exams::findClassList(b, k.kind, no).stamp), false);
        ASSERT_EQ(corrected.status, exams::ExamSaveOutcome::Saved);
        EXPECT_EQ(exams::deleteClassList(b, k.kind, no, corrected.stamp).status, masters::DeleteOutcome::Deleted);
    }
}

// Desktop B shows a list while desktop A saves a correction of it (its line changed), the
// correction committed between B's reads of the lines and of the header (the step the
// reads pass): B shows the lines of before the correction with that save's stamp, and B's
// Accept is refused, so that A's correction stands.
TEST_F(ClassLists, AListShownWhileAnotherDesktopCorrectsItIsOfOneSave)
{
    const struct {
        exams::ClassListKind kind;
        const char *what;
        exams::ClassListLine first, second;
    } kinds[] = {
        {exams::ClassListKind::Syllabus, "Syllabus No 7", {"APRIL", "1", "CELLS"}, {"MAY", "2", "PLANTS"}},
        {exams::ClassListKind::Books, "Book List No 7", {"ENGLISH READER", "3", "120.00"}, {"MATHS PART 2", "23", "95.50"}},
    };
    const auto list = [](const exams::ClassListLine &line, std::optional<qint64> stamp) {
        exams::ClassListEntry e;
        e.number = QStringLiteral("7");
        e.classNamed = e.titleNamed = true;
        e.classCode = 1;
        e.titleCode = 1;
        e.lines = {line};
        e.stamp = stamp;
        return e;
    };
    const auto codes = [](const exams::ClassListRecord &r) {
        QStringList out;
        for (const exams::ClassListLine &l : r.lines)
            out << l.code;
        return out;
    };
    const struct HookOff {
        ~HookOff() { db::setDocumentReadStepHook({}); }
    } hookOff;
    db::Connection a = openSecond();
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.what);
        const exams::ExamSaveOutcome saved = exams::saveClassList(cnn(), k.kind, list(k.first, std::nullopt), true);
        ASSERT_EQ(saved.status, exams::ExamSaveOutcome::Saved);
        QString corrected;
        int steps = 0;
        db::setDocumentReadStepHook([&](db::Connection &reader) {
            if (&reader != &cnn() || steps++ > 0)
                return;
            const exams::ExamSaveOutcome o = exams::saveClassList(a, k.kind, list(k.second, saved.stamp), false);
            corrected = o.status == exams::ExamSaveOutcome::Saved ? QStringLiteral("saved") : o.refusal.message + o.error;
        });
        const exams::ClassListRecord shown = exams::findClassList(cnn(), k.kind, QStringLiteral("7"));
        db::setDocumentReadStepHook({});
        ASSERT_EQ(steps, 1) << "the show never passed between its reads";
        ASSERT_EQ(corrected, QStringLiteral("saved"));
        EXPECT_EQ(codes(shown), QStringList{k.first.code}) << "the lines of before the correction";
        EXPECT_EQ(shown.stamp, saved.stamp) << "the lines of one save with the stamp of another";
        const exams::ExamSaveOutcome accepted = exams::saveClassList(cnn(), k.kind, list(shown.lines[0], shown.stamp), false);
        EXPECT_EQ(accepted.refusal.message, db::changedOnAnotherDesktop(QString::fromLatin1(k.what)));
        EXPECT_EQ(codes(exams::findClassList(cnn(), k.kind, QStringLiteral("7"))), QStringList{k.second.code})
            << "the correction written over";
    }
}

// The same through the screens: a syllabus or book list screen shows list N; another
// desktop deletes it and saves another class's under N. The screen's Accept and then
// its Delete are refused in the shared words and the other desktop's list stands.
TEST_F(ClassLists, TheScreensKeepTheStampOfTheListTheyShow)
{
    const struct {
        const char *menuKey;
        exams::ClassListKind kind;
        const char *what, *stands;
        exams::ClassListLine first, second;
    } screens[] = {
        {exams::kSyllabusMenuKey, exams::ClassListKind::Syllabus, "Syllabus No %1",
         "SELECT Classcode FROM Classsyllabus WHERE Sno = 1", {"APRIL", "1", "CELLS"}, {"MAY", "2", "PLANTS"}},
        {exams::kBookListMenuKey, exams::ClassListKind::Books, "Book List No %1",
         "SELECT Class FROM ClassBook WHERE Sno = 1", {"ENGLISH READER", "3", "120.00"}, {"MATHS PART 2", "23", "95.50"}},
    };
    for (const auto &sc : screens) {
        SCOPED_TRACE(sc.menuKey);
        const auto list = [&](qint64 cls, const exams::ClassListLine &line) {
            exams::ClassListEntry e;
            e.number = QStringLiteral("1");
            e.classNamed = e.titleNamed = true;
            e.classCode = cls;
            e.titleCode = 1;
            e.lines = {line};
            return e;
        };
        ASSERT_EQ(exams::saveClassList(cnn(), sc.kind, list(1, sc.first), true).status, exams::ExamSaveOutcome::Saved);
        QWidget *w = open(sc.menuKey);
        ASSERT_NE(w, nullptr);
        retype(box(w, "Text1"), QStringLiteral("1"));
        test::settle();
        ASSERT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
        test::focus(box(w, "Text2")); // the clerk goes on to the remarks
        ASSERT_EQ(exams::deleteClassList(cnn(), sc.kind, QStringLiteral("1")).status, masters::DeleteOutcome::Deleted);
        ASSERT_EQ(exams::saveClassList(cnn(), sc.kind, list(12, sc.second), true).status, exams::ExamSaveOutcome::Saved);
        const QString told = db::changedOnAnotherDesktop(QString::fromLatin1(sc.what).arg(1));
        for (const char *button : {"Command2", "Command3"}) {
            SCOPED_TRACE(button);
            msgs->clear();
            msgs->yes();
            find<QPushButton>(w, button)->click();
            test::settle();
            EXPECT_TRUE(msgs->texts().contains(told)) << msgs->texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(rows(QString::fromLatin1(sc.stands)), QStringList{"12"});
        }
        w->close();
        test::settle();
    }
}
