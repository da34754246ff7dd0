/*
 * Seeds the exam masters on top of the base fixture and drives the screens by key and button
 * events, so that a test runs their own handlers. Text goes in through retype, on which fill and
 * show are built; accept clicks the button, and save wraps it to collect the messages it raised.
 * gridRows and rows turn a grid or a query into "|"-joined strings, so what is shown and what is
 * stored compare as plain lists.
 */
#include "ExamsFixture.h"

#include "exams/RegisterExams.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace raridi::test {

void ExamsTest::SetUp()
{
    MastersTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so it is checked again before the
    // database is used.
    if (IsSkipped())
        return;
    cnn().execScript(QStringLiteral(
        "INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (1, 'TERM I');"
        "INSERT INTO Examgroup (Examgroupno, Examgroupname) VALUES (2, 'TERM II');"
        "INSERT INTO Examsubgroup (Examsubgroupno, Examsubgroupname) VALUES (1, 'WRITTEN');"
        "INSERT INTO Subgroup (Subgroupno, Subgroupname) VALUES (1, 'SCHOLASTIC');"
        "INSERT INTO Subsection (Subsectionno, Subsectionname) VALUES (1, 'PART A');"
        "INSERT INTO Subject (Subcode, Subname) VALUES (1, 'ENGLISH');"
        "INSERT INTO Subject (Subcode, Subname) VALUES (2, 'MATHS');"));
    exams::registerExamsScreens(ui::ScreenRegistry::instance());
}

QWidget *ExamsTest::open(const char *menuKey)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(menuKey));
    if (w)
        showWindow(w);
    return w;
}

void ExamsTest::retype(QWidget *box, const QString &text)
{
    focus(box);
    if (auto *l = qobject_cast<QLineEdit *>(box))
        l->selectAll();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(box))
        m->selectAll();
    // Typing an empty text would send no key and leave the old one standing, so the selection is
    // deleted instead.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

void ExamsTest::fill(QWidget *w, const std::vector<std::pair<const char *, QString>> &boxes)
{
    for (const auto &[name, text] : boxes)
        retype(find<QWidget>(w, QString::fromLatin1(name)), text);
}

void ExamsTest::accept(QWidget *w)
{
    // As its access key does: the button is clicked and the focus stays where it is.
    find<QPushButton>(w, QStringLiteral("Command2"))->click();
    settle();
}

QStringList ExamsTest::save(QWidget *w, bool yes)
{
    // Earlier messages are dropped so that the list returned belongs to this accept alone.
    msgs->clear();
    if (yes)
        msgs->yes();
    accept(w);
    return msgs->texts();
}

void ExamsTest::show(QWidget *w, const QString &number)
{
    retype(find<QLineEdit>(w, QStringLiteral("Text1")), QString());
    retype(find<QLineEdit>(w, QStringLiteral("Text1")), number);
    settle();
}

QStringList ExamsTest::gridRows(ui::FlexGrid *g)
{
    QStringList out;
    // Row 0 is left out: a grid of 3 rows gives 2 strings.
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            cells << g->TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ExamsTest::rows(const QString &sql)
{
    QStringList out;
    auto rs = cnn().query(sql);
    while (rs.next()) {
        QStringList cells;
        // NULL is spelled out to tell it from an empty text.
        for (int c = 0; c < rs.fieldCount(); ++c)
            cells << (rs.isNull(c) ? QStringLiteral("NULL") : rs.text(c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace raridi::test
