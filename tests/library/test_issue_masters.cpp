// A book issue and the masters it names: the member's card deleted on another desktop while
// an issue is saved on it (the first desktop holding its transaction open until the second
// has begun and waits for it), or before the save. The deletion that comes second finds
// the issue and keeps the card; the save that comes second finds the card gone and refuses
// in words that name it; no issue is ever left on a card that is not stored.

#include "LibraryFixture.h"

#include "library/ModBookIssue.h"
#include "library/ModLibraryMem.h"
#include "support/DocumentMeet.h"

#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::library;

namespace {

class IssueMasters : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        if (IsSkipped())
            return;
        // GODAN with ten copies in the library.
        cnn().execScript(QStringLiteral("INSERT INTO Product (Pno1, Pname, Type) VALUES (1, 'GODAN', 2);"
                                        "INSERT INTO Stock (Pno1, Stock, Qty) VALUES (1, 2, 10);"));
    }
    void addCard(qint64 card)
    {
        cnn().exec(QStringLiteral("INSERT INTO Library (Cardno, Admissionno, Libraryfee, FeeForPeriod, Periodtype) "
                                  "VALUES (?, ?, 0, 1, 'YYYY')"),
                   {card, card + 100});
    }
    // Issue `number` of GODAN on the card, as the screen gives it.
    static IssueEntry issueOn(qint64 number, qint64 card)
    {
        IssueLine l;
        l.pno1 = 1;
        l.title = QStringLiteral("GODAN");
        l.qty = 1;
        l.due = Date(2024, 6, 24);
        return IssueEntry{QString::number(number), QStringLiteral("10/06/2024"), QString::number(card), QString(), {l}, {}};
    }
    qint64 count(const QString &sql, const db::Params &p = {}) { return cnn().scalar(sql, p).toLongLong(); }
    // Issues and returns whose card is not stored.
    QStringList cardless()
    {
        return column(QStringLiteral(
            "SELECT 'issue ' || Issueno FROM BookIssue i WHERE NOT EXISTS (SELECT 1 FROM Library c WHERE c.Cardno = "
            "i.Cardno) UNION ALL SELECT 'return ' || Returnno FROM BookReturn r WHERE NOT EXISTS (SELECT 1 FROM Library "
            "c WHERE c.Cardno = r.Cardno)"));
    }
};

TEST_F(IssueMasters, AnIssueIsNeverSavedOnACardDeletedMeanwhile)
{
    enum Step { Save, DeleteCard };
    struct Case {
        Step first, second;
        const char *secondRefusal; // "%1": the case's card; nullptr: refused in any words
        bool issueStored, cardStored;
        const char *waitedRefusal = nullptr; // where the second waited inside its save (PostgreSQL)
    };
    const Case cases[] = {
        // The deletion waits for the save, then finds the issue on the card.
        {Save, DeleteCard, "Library Member In Use By Book Issue Record, Delete Not Allowed ???", true, true},
        // The save waits for the deletion, then finds the card gone (on one data file's
        // lock the save may begin after the deletion, and not find the card at all).
        {DeleteCard, Save, nullptr, false, false, "Library Card %1 was deleted on another desktop meanwhile ???"},
    };
    db::Connection other = openSecond();
    qint64 card = 10;
    for (const Case &c : cases) {
        ++card;
        SCOPED_TRACE(card);
        addCard(card);
        const auto step = [&](Step s) {
            return [&, s](db::Connection &on) -> test::ChangeOutcome {
                if (s == Save) {
                    const IssueSaveOutcome out = saveBookIssue(on, issueOn(card, card), true);
                    return {out.status == IssueSaveOutcome::Saved, out.refusal.message + out.error};
                }
                const masters::DeleteOutcome out = deleteLibraryCard(on, QString::number(card));
                return {out.status == masters::DeleteOutcome::Deleted, out.message};
            };
        };
        const bool waited = c.waitedRefusal && cnn().backend() == db::Backend::PostgreSQL;
        test::expectOutcome(test::meetOnOneDocument(cnn(), other, step(c.first), step(c.second)),
                            waited ? c.waitedRefusal : c.secondRefusal, card);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssue WHERE Issueno = ?"), {card}), c.issueStored ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Library WHERE Cardno = ?"), {card}), c.cardStored ? 1 : 0);
        EXPECT_EQ(cardless(), QStringList{});
    }
}

// The card's deletion on its own: refused while an issue or a return names it, whatever
// became of the books; a card deleted since the issue screen took its number is refused
// at the save, and nothing of the issue is written.
TEST_F(IssueMasters, ACardIsKeptWhileIssuesOrReturnsNameIt)
{
    const struct {
        const char *rows; // what names card 21 ("" none)
        const char *refusal; // nullptr: the deletion goes through
    } cases[] = {
        {"INSERT INTO BookIssue (Issueno, Issuedate, Cardno, Admissionno, Noofbooks) VALUES (31, '2024-06-10', 21, 121, 1)",
         "Library Member In Use By Book Issue Record, Delete Not Allowed ???"},
        {"INSERT INTO BookReturn (Returnno, Returndate, Cardno, Admissionno, Noofbooks) VALUES (31, '2024-06-12', 21, 121, 1)",
         "Library Member In Use By Book Return Record, Delete Not Allowed ???"},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        cnn().exec(QStringLiteral("DELETE FROM BookIssue"));
        cnn().exec(QStringLiteral("DELETE FROM BookReturn"));
        cnn().exec(QStringLiteral("DELETE FROM Library"));
        addCard(21);
        if (*c.rows)
            cnn().exec(QString::fromLatin1(c.rows));
        const masters::DeleteOutcome out = deleteLibraryCard(cnn(), QStringLiteral("21"));
        if (c.refusal) {
            EXPECT_EQ(out.status, masters::DeleteOutcome::InUse);
            EXPECT_EQ(out.message, QString::fromLatin1(c.refusal));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Library WHERE Cardno = 21")), 1);
        } else {
            EXPECT_EQ(out.status, masters::DeleteOutcome::Deleted);
            // The issue the screen had begun on the card is refused, nothing of it written.
            const IssueSaveOutcome saved = saveBookIssue(cnn(), issueOn(32, 21), true);
            EXPECT_EQ(saved.status, IssueSaveOutcome::Refused);
            EXPECT_EQ(saved.refusal.message, QStringLiteral("No Library Card \"21\" !!!\rChoose one from the list."));
            EXPECT_EQ(saved.refusal.focus, IssueField::Card);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssue")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BookIssuedetail")), 0);
        }
        EXPECT_EQ(cardless(), QStringList{});
    }
}

} // namespace
