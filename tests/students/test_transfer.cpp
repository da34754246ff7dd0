// Transfer-out: the screen through its widgets (save, modify, delete, the type box and
// its panels, the certificate offer, a number another desktop holds) and the records
// (the leaving mark follows the stored transfers; a failing audit row keeps nothing).
#include "StudentsFixture.h"

#include "common/AppState.h"
#include "common/NumberReservation.h"
#include "db/TakeForChange.h"
#include "output/DefaultLayouts.h"
#include "output/OutputSeams.h"
#include "report/Layout.h"
#include "report/Report.h"
#include "students/FrmTransferout.h"
#include "students/ModTransferout.h"
#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "support/Widgets.h"
#include "tools/Vq_ModDeleRec.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"
#include "support/BooksCheck.h"

#include <QApplication>
#include <QFile>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace raridi;
using namespace raridi::students;
using raridi::test::find;

namespace raridi::test {
namespace {

// Tests the transfer-out of a pupil on two levels: through the screen's widgets, with the answers
// to its message boxes scripted beforehand, and through the functions that save, show and delete
// the records. Either way the outcome is mostly read back from the tables. SetUp admits ASHA and
// RAVI, and marks() lists who is marked as leaving, which many tests compare after a save, a
// delete or a refusal. A second connection plays another desktop; the stamp read with a record
// travels back into its save or delete, which is how a stale screen is told apart.
class TransferTest : public StudentsTest {
protected:
    void SetUp() override
    {
        StudentsTest::SetUp();
        // The base may have skipped the test; admitting pupils would then fail on a fixture that
        // is not ready.
        if (IsSkipped())
            return;
        asha = admit(QStringLiteral("ASHA"));
        ravi = admit(QStringLiteral("RAVI"));
    }
    QWidget *openScreen() { return openMenuScreen(kTransferMenuKey); }
    QStringList marks()
    {
        // One text for each pupil, such as "ASHA|1" for a pupil who has left and "RAVI|0" for one
        // on the roll. An empty mark counts as 0, and the order by admission number puts ASHA
        // first, as she was admitted first.
        return column(QStringLiteral("SELECT Studentname || '|' || COALESCE(Transfer, 0) FROM Admission ORDER BY Admissionno"));
    }
    // Builds a complete entry that passes the checks of the save. A student of 0 makes the
    // admission number "0", which the refusal test uses for a pupil not chosen.
    TransferEntry entryFor(qint64 number, qint64 student, const QString &type = QStringLiteral("TRANSFER OUT"))
    {
        TransferEntry e;
        e.number = QString::number(number);
        e.date = QStringLiteral("20/06/2024");
        e.admissionNo = QString::number(student);
        e.studentName = QStringLiteral("X");
        e.type = type;
        e.reason = QStringLiteral("SHIFTING");
        return e;
    }
    qint64 asha = 0, ravi = 0;
};

TEST_F(TransferTest, ClerkSavesModifiesAndDeletesATransfer)
{
    // The script must stand before the first click that asks a question. It hands out its answers
    // in the order they were queued and keeps the texts shown.
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text12"));
    // Command7 stays disabled while the number has no stored transfer; it is checked again below,
    // once number 1 has been called up.
    EXPECT_FALSE(find<QPushButton>(w, "Command7")->isEnabled());
    // Typing the name in small letters is enough: leaving the box finds the pupil and fills her
    // admission number and the labels beside it.
    enter(w, "Text12", "asha");
    EXPECT_EQ(find<QLineEdit>(w, "Text10")->text(), QString::number(asha));
    EXPECT_EQ(find<QLabel>(w, "Label2")->text(), "RAM");
    EXPECT_EQ(find<QLabel>(w, "Label12")->text(), "II");
    EXPECT_EQ(find<QLabel>(w, "Label19")->text(), "A");
    enter(w, "Text23", "t");
    EXPECT_EQ(find<QLineEdit>(w, "Text23")->text(), "TRANSFER OUT");
    retype(w, "Text22", "class i");
    retype(w, "Text5", "cbse");
    retype(w, "Text17", "shifting");
    // The answers belong to two questions in turn: yes stores the transfer, no declines the
    // certificate. No layouts are installed in this test, so the preview must not be opened.
    msgs.yes().no(); // Accept; no certificate preview
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?", "Print Preview T.C.  !!!\rAre you Sure ?"}));
    // The columns are joined into one text, so a single comparison covers the row. The boxes were
    // typed in small letters and are stored in capitals.
    EXPECT_EQ(column("SELECT Transferno || '|' || Admissionno || '|' || Transfertype || '|' || Prevexam || '|' || "
                     "Boardname || '|' || Reason FROM Transfer"),
              QStringList({QStringLiteral("1|%1|TRANSFER OUT|CLASS I|CBSE|SHIFTING").arg(asha)}));
    EXPECT_EQ(marks(), QStringList({"ASHA|1", "RAVI|0"}));
    // After an Accept the screen stands ready for the next entry, with the next number offered and
    // the student box empty.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "2");
    EXPECT_TRUE(find<QLineEdit>(w, "Text12")->text().isEmpty());

    // Modify: a changed box is stored, a box left blank keeps its value.
    retype(w, "Text1", "1");
    // Typing the number of a stored transfer loads it and turns the Accept button into Modify.
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Modify");
    EXPECT_TRUE(find<QPushButton>(w, "Command7")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(w, "Text12")->text(), "ASHA");
    retype(w, "Text17", "higher studies");
    retype(w, "Text5", "");
    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    // Exactly one question is expected: a modification does not offer the certificate.
    EXPECT_EQ(msgs.texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));
    // The reason was retyped and changes. The board's box was emptied before the click, yet CBSE
    // stays, because a blank box does not wipe the stored value.
    EXPECT_EQ(column("SELECT Boardname || '|' || Reason FROM Transfer"), QStringList({"CBSE|HIGHER STUDIES"}));

    msgs.clear();
    msgs.yes();
    click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(msgs.texts(), QStringList({"Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(rows(QStringLiteral("Transfer")), 0);
    EXPECT_EQ(marks(), QStringList({"ASHA|0", "RAVI|0"}));
    // The deleted transfer goes to the recycle bin as one entry, which is what a later restore
    // works from.
    EXPECT_EQ(rows(QStringLiteral("DeleRec"), QStringLiteral("Rectype = ?"), {QStringLiteral("STUDENT TRANSFER")}), 1);
    EXPECT_EQ(auditRows().filter(QStringLiteral("TransferOut")),
              QStringList({"TransferOut|1|Created", "TransferOut|1|Modified", "TransferOut|1|Deleted"}));
    // With the only transfer gone, 1 is again the next free number, and the button is back to
    // Accept.
    EXPECT_EQ(find<QLineEdit>(w, "Text1")->text(), "1");
    EXPECT_EQ(find<QPushButton>(w, "Command2")->text(), "&Accept");
}

// The leaving mark follows the stored transfers, for the student named before and after.
TEST_F(TransferTest, LeavingMarkFollowsTheStoredTransfers)
{
    // A case is a list of steps and the marks expected after them; the steps are functions, so
    // saves, deletes and restores can be mixed freely.
    struct Case {
        const char *what;
        std::function<void()> steps;
        QStringList marks;
    };
    // Saves a transfer number n for pupil s, as a new record or over the stored one. The error
    // texts are printed when it fails, since the lambda is called from several cases.
    auto save = [this](qint64 n, qint64 s, bool asNew) {
        const TransferOutcome o = SaveTransferRecord(cnn(), entryFor(n, s), asNew);
        ASSERT_EQ(o.status, TransferOutcome::Saved) << o.refusal.message.toStdString() << o.error.toStdString();
    };
    // The mark must come from what is stored, not from the last action. With transfers 1 and 2
    // both for ASHA, deleting 1 leaves 2, so she stays marked. Saving transfer 1 again for RAVI
    // clears ASHA and marks him. The number " 01 ", with its spaces and leading zero, must find
    // transfer 1.
    const Case cases[] = {
        {"two transfers, one deleted", [&] { save(1, asha, true); save(2, asha, true);
             ASSERT_EQ(DeleteTransferRecord(cnn(), "1").status, masters::DeleteOutcome::Deleted); },
         {"ASHA|1", "RAVI|0"}},
        {"another student chosen", [&] { save(1, asha, true); save(1, ravi, false); }, {"ASHA|0", "RAVI|1"}},
        {"delete after switching", [&] { save(1, asha, true);
             // The screen shows another student, the delete works on the stored one.
             ASSERT_EQ(DeleteTransferRecord(cnn(), " 01 ").status, masters::DeleteOutcome::Deleted); },
         {"ASHA|0", "RAVI|0"}},
        {"deleted, then taken back from the recycle bin", [&] { save(1, asha, true);
             ASSERT_EQ(DeleteTransferRecord(cnn(), "1").status, masters::DeleteOutcome::Deleted);
             // The highest serial is the entry just made. The recycle bin is not emptied between
             // the cases, so earlier ones may still lie below it.
             const qint64 bin = cnn().scalar(QStringLiteral("SELECT MAX(Sno) FROM DeleRec")).toLongLong();
             ASSERT_EQ(tools::restoreRecycleEntry(cnn(), bin).status, tools::RestoreOutcome::Restored); },
         {"ASHA|1", "RAVI|0"}},
        {"delete of a number without a transfer", [&] { save(1, asha, true);
             // Number 7 has no transfer; the delete reports that and must leave ASHA's mark from
             // transfer 1 alone.
             EXPECT_EQ(DeleteTransferRecord(cnn(), "7").status, masters::DeleteOutcome::NotFound); },
         {"ASHA|1", "RAVI|0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the transfers, the number reservations in XXX and the marks, so that a case
        // starts with both pupils on the roll, whatever the one before left.
        cnn().execScript(QStringLiteral("DELETE FROM Transfer; DELETE FROM XXX; UPDATE Admission SET Transfer = 0"));
        c.steps();
        EXPECT_EQ(marks(), c.marks);
    }
}

// A transfer screen left standing over transfer N of ASHA (desktop B) while desktop A
// deletes it and saves RAVI's transfer under the number it is offered again (the
// highest plus one): B's Accept and B's Delete are refused in words; RAVI stays marked
// as leaving and ASHA on the roll.
TEST_F(TransferTest, AStaleScreenNeverWritesOverTheTransferSavedUnderItsNumberAgain)
{
    // Returns the number a new entry would be offered. The number is reserved to learn it and
    // released at once, so that no reservation is left standing from the enquiry. A failed
    // reservation gives 0.
    const auto offer = [&] {
        const qint64 n = common::ReserveNextNumber(QStringLiteral("Transferno"), QStringLiteral("Transfer"), cnn()).value_or(0);
        common::ReleaseReservation(QStringLiteral("Transfer"), QString::number(n), cnn());
        return n;
    };
    const qint64 number = offer();
    ASSERT_EQ(SaveTransferRecord(cnn(), entryFor(number, asha), true).status, TransferOutcome::Saved);
    db::Connection b = openSecond();
    // Desktop B reads the transfer while it is still ASHA's. This copy and its stamp are what B
    // later tries to write back.
    const TransferRecord shownOnB = ShowTransferRecord(b, QString::number(number));
    ASSERT_TRUE(shownOnB.found);
    EXPECT_GT(shownOnB.stamp, 0) << "a saved transfer bears a stamp";
    // Desktop A deletes with a stamp it has just read, so its own delete is not taken for a stale
    // one.
    ASSERT_EQ(DeleteTransferRecord(cnn(), QString::number(number), ShowTransferRecord(cnn(), QString::number(number)).stamp)
                  .status,
              masters::DeleteOutcome::Deleted);
    // The case depends on the number coming round again. Were another one offered, B's stale
    // screen would point at no record, and the test would show nothing about overwriting.
    ASSERT_EQ(offer(), number) << "the deleted number is the one offered next";
    ASSERT_EQ(SaveTransferRecord(cnn(), entryFor(number, ravi), true).status, TransferOutcome::Saved);
    // Both refusals must use the same words, so the expected text is built once with the function
    // shared for this message.
    const QString told = db::changedOnAnotherDesktop(QStringLiteral("Transfer No %1").arg(number));
    const QStringList stands{QStringLiteral("%1|%2").arg(number).arg(ravi)};
    const auto stored = [&] {
        return column(QStringLiteral("SELECT Transferno || '|' || Admissionno FROM Transfer"));
    };
    TransferEntry corrected = shownOnB.entry;
    corrected.reason = QStringLiteral("MOVED");
    // The stamp is carried over by hand, because the test builds the entry from the shown record.
    // Number and form of the entry still fit the stored row; the stamp alone tells that the row is
    // not the one B has seen.
    corrected.stamp = shownOnB.stamp;
    // Had this save gone through, transfer N would name ASHA again, and the marks would change
    // over from RAVI to her. The checks below look at both the row and the marks.
    const TransferOutcome accepted = SaveTransferRecord(b, corrected, false);
    EXPECT_EQ(accepted.status, TransferOutcome::Refused);
    EXPECT_EQ(accepted.refusal.message, told);
    EXPECT_EQ(stored(), stands);
    EXPECT_EQ(marks(), (QStringList{"ASHA|0", "RAVI|1"}));
    // The delete reports a stale stamp as InUse, where the save reports Refused; the message is
    // the same.
    const masters::DeleteOutcome deleted = DeleteTransferRecord(b, QString::number(number), shownOnB.stamp);
    EXPECT_EQ(deleted.status, masters::DeleteOutcome::InUse);
    EXPECT_EQ(deleted.message, told);
    EXPECT_EQ(stored(), stands);
    EXPECT_EQ(marks(), (QStringList{"ASHA|0", "RAVI|1"}));
}

// A pupil who has left holds her roll number for nobody: another may be given it. Her
// transfer deleted (she is back on the roll), she takes it again when free; else she
// takes the number after the highest of her section, and the words say so.
TEST_F(TransferTest, APupilBackOnTheRollTakesHerRollNumberAgainOrTheNumberAfterTheHighest)
{
    // The case turns on number 5, so it is checked first that ASHA really holds it.
    ASSERT_EQ(column(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {asha}), QStringList{"5"});
    ASSERT_EQ(SaveTransferRecord(cnn(), entryFor(1, asha), true).status, TransferOutcome::Saved);
    AdmissionScreen s = openNew();
    fill(s);
    s.studentName = QStringLiteral("MEENA");
    // The number counts as typed by the clerk. It is 5, which ASHA's leaving has freed, as the
    // query after the save confirms.
    s.rollNoTyped = true;
    const qint64 meena = s.admissionNo.toLongLong();
    ASSERT_EQ(SaveAdmissionRecord(common::Cnn(), s).status, AdmissionOutcome::Done) << s.rollNo.toStdString();
    CloseAdmissionScreen(common::Cnn(), s);
    ASSERT_EQ(column(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {meena}), QStringList{"5"});
    // The highest number among the pupils still on the roll of class 2, section 1. It is read
    // before the delete, while ASHA is marked as leaving and her own number does not count. An
    // empty section or mark counts as 0.
    const QString highest = column(QStringLiteral("SELECT MAX(Rollno) FROM Admission WHERE Classcode = 2 AND "
                                                  "COALESCE(Sectioncode, 0) = 1 AND COALESCE(Transfer, 0) = 0"))
                                .value(0);

    masters::DeleteOutcome d = DeleteTransferRecord(cnn(), "1");
    ASSERT_EQ(d.status, masters::DeleteOutcome::Deleted) << d.message.toStdString();
    // ASHA returns to a section where MEENA holds 5, so she goes behind the last one: with a
    // highest number of 6 she would get 7.
    const qint64 next = highest.toLongLong() + 1;
    // The delete succeeds and still carries a message, because the clerk has to learn of the
    // changed number. It names the pupil, her class and section, and the new and the old number.
    EXPECT_EQ(d.message, QStringLiteral("Deleted. Her roll number was taken, so she is back on the roll with the number "
                                        "after the highest of her class and section:\rASHA (Adm No. %1) in II A with Roll "
                                        "No. %2: No. 5 was taken")
                             .arg(asha)
                             .arg(next));
    EXPECT_EQ(marks(), (QStringList{"ASHA|0", "RAVI|0", "MEENA|0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {asha}),
              QStringList{QString::number(next)});
    EXPECT_EQ(rows(QStringLiteral("Transfer")), 0);

    // Left again and back again, her number free: she keeps it, without a word.
    ASSERT_EQ(SaveTransferRecord(cnn(), entryFor(2, asha), true).status, TransferOutcome::Saved);
    d = DeleteTransferRecord(cnn(), "2");
    ASSERT_EQ(d.status, masters::DeleteOutcome::Deleted);
    // An empty message means that nothing was changed beyond the delete: nobody took her number in
    // the meantime, so she has it back.
    EXPECT_EQ(d.message, QString());
    EXPECT_EQ(column(QStringLiteral("SELECT Rollno FROM Admission WHERE Admissionno = ?"), {asha}),
              QStringList{QString::number(next)});
    // Handing out a roll number must leave no reservation behind in XXX, or the number would stay
    // held after the work is done.
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM XXX WHERE Sno LIKE 'ROLLNO%'")), QStringList());
}

TEST_F(TransferTest, RefusalsAndAFailingAuditRowKeepNothing)
{
    struct Case {
        const char *number, *date, *upto;
        // Works as a switch, not as an admission number: anything but 0 becomes ASHA's number in
        // the loop below, and 0 stays a pupil not chosen.
        qint64 student;
        const char *type, *message;
    };
    // Each row spoils one thing and names the words expected for it. An empty number and "00" are
    // told apart. A date of 20/06/2023 lies before the year that begins on 01/04/2024, and
    // 31/02/2025 is a day that does not exist.
    const Case cases[] = {
        {"", "20/06/2024", "", 1, "TRANSFER OUT", "Please Enter Transfer No. ???"},
        {"00", "20/06/2024", "", 1, "TRANSFER OUT", "Transfer No. Cannot Be Zero ???"},
        {"3", "  /  /    ", "", 1, "TRANSFER OUT", "Please Enter Transfer Date ???"},
        {"3", "20/06/2023", "", 1, "TRANSFER OUT", "Date Must Be Between 01/04/2024 And 31/03/2025 ???"},
        {"3", "20/06/2024", "", 0, "TRANSFER OUT", "Please Select A Student ???"},
        {"3", "20/06/2024", "", 1, "", "Please Enter Transfer Type ???"},
        {"3", "20/06/2024", "31/02/2025", 1, "SUSPENDED", "Not A Valid date ???"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        TransferEntry e = entryFor(3, c.student ? asha : 0, QString::fromLatin1(c.type));
        e.number = QString::fromLatin1(c.number);
        e.date = QString::fromLatin1(c.date);
        e.uptoDate = QString::fromLatin1(c.upto);
        const TransferOutcome o = SaveTransferRecord(cnn(), e, true);
        EXPECT_EQ(o.status, TransferOutcome::Refused);
        EXPECT_EQ(o.refusal.message, QString::fromLatin1(c.message));
    }
    cnn().exec(QStringLiteral("DROP TABLE Userlog")); // the audit row cannot be written
    const TransferOutcome o = SaveTransferRecord(cnn(), entryFor(3, asha), true);
    // Failed, not Refused: the entry itself was in order, but its audit row could not be written.
    // The transfer and the mark belong to the same unit of work and must vanish with it.
    EXPECT_EQ(o.status, TransferOutcome::Failed);
    // The count also covers the refused entries above, none of which may have left a row.
    EXPECT_EQ(rows(QStringLiteral("Transfer")), 0);
    EXPECT_EQ(marks(), QStringList({"ASHA|0", "RAVI|0"}));
}

TEST_F(TransferTest, TypeCompletesAndShowsItsPanels)
{
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    struct Case {
        const char *typed, *kind;
        bool year, exam, upto;
        const char *next;
    };
    // A single "s" gives RARIDI LEAVING, although that name begins with another letter; it takes
    // "su" to reach SUSPENDED. The flags say which of the three panels shows, and the last column
    // names the box that gets the focus, which depends on the panel.
    const Case cases[] = {
        {"s", "RARIDI LEAVING", true, false, false, "Text2"},
        {"su", "SUSPENDED", false, true, true, "MaskEdBox2"},
        {"t", "TRANSFER OUT", false, true, false, "Text22"},
        {"e", "EXPELLED OUT", false, true, false, "Text22"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        enter(w, "Text23", QString::fromLatin1(c.typed));
        EXPECT_EQ(find<QLineEdit>(w, "Text23")->text(), QString::fromLatin1(c.kind));
        // isVisible() is true only when the parents of a widget are visible too, so the panels can
        // be checked only on a screen that is really open.
        EXPECT_EQ(find<QWidget>(w, "Picture5")->isVisible(), c.year);
        EXPECT_EQ(find<QWidget>(w, "Picture6")->isVisible(), c.exam);
        EXPECT_EQ(find<QWidget>(w, "Picture2")->isVisible(), c.upto);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.next));
    }
    // A text that names no kind keeps the focus in the box.
    retype(w, "Text23", "x");
    // Tab would normally move on. The events are allowed to settle before the focus is read, since
    // it may be sent back after the key press.
    pressKey(find<QLineEdit>(w, "Text23"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text23"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// The certificate is offered on Accept of a new leaving or transfer-out record only,
// and shows the transfer's number.
TEST_F(TransferTest, CertificateOnlyForTheTwoKindsOnAccept)
{
    // The certificate is built from the layouts under the application path, so both must be set
    // before the first Accept that offers it.
    common::app().appPath = tempDir();
    output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
    QStringList shown;
    // Stands in for the modal loop of a dialog: it notes the dialog's name and returns at once, so
    // the test does not wait for somebody to close the viewer.
    output::setModalRunner([&shown](QDialog &d) {
        shown << d.objectName();
        return 0;
    });
    struct Case {
        const char *type, *question;
    };
    const Case cases[] = {
        {"RARIDI LEAVING", "Print Preview S.L.C.  !!!\rAre you Sure ?"},
        {"TRANSFER OUT", "Print Preview T.C.  !!!\rAre you Sure ?"},
        {"SUSPENDED", nullptr},
        {"EXPELLED OUT", nullptr},
    };
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // A script for each round, so that the texts compared below are those of this kind alone.
        MsgScript msgs;
        shown.clear();
        enter(w, "Text12", "ravi");
        enter(w, "Text23", QString::fromLatin1(c.type));
        msgs.yes();
        // The second yes is queued only where a second question is expected. The list of texts
        // compared below would show a certificate offered for the other two kinds.
        if (c.question)
            msgs.yes();
        click(find<QPushButton>(w, "Command2"));
        QStringList expected{"Accept  !!!\rAre you Sure ?"};
        if (c.question)
            expected << QString::fromLatin1(c.question);
        EXPECT_EQ(msgs.texts(), expected);
        EXPECT_EQ(shown.size(), c.question ? 1 : 0);
    }
    // The runner refers to a local list of this test, so it is taken out again before that list
    // goes out of scope.
    output::setModalRunner({});
    // Modify offers none.
    MsgScript msgs;
    retype(w, "Text1", "1");
    msgs.yes();
    click(find<QPushButton>(w, "Command2"));
    EXPECT_EQ(msgs.texts(), QStringList({"Modify  !!!\rAre you Sure ?"}));

    // The certificate carries the transfer number and the student.
    QString err;
    // The number is given as "001" and must still find transfer 1, which the first round saved for
    // RAVI as a RARIDI LEAVING.
    auto rep = transferCertificateReport(cnn(), QStringLiteral("RPTSLC"), QStringLiteral("001"), &err);
    ASSERT_TRUE(rep) << err.toStdString();
    const QString text = rep->toText();
    EXPECT_TRUE(text.contains(QStringLiteral("SCHOOL LEAVING CERTIFICATE")));
    EXPECT_TRUE(text.contains(QStringLiteral("RAVI")));
    // The white space required on both sides of the 1 makes sure that the plain number is printed:
    // neither "001" nor a longer number such as 12 would match.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("No\\.\\s+1\\s")))) << text.toStdString();
    EXPECT_EQ(rep->problems(), QStringList());
}

// The certificate offered on Accept that cannot be shown says why after its question and
// opens no viewer: its layout gone from the report folder, or edited so that it shows no
// record of the transfer.
TEST_F(TransferTest, ACertificateThatCannotBeShownSaysWhy)
{
    common::app().appPath = tempDir();
    const QString folder = tempDir() + QStringLiteral("/Reports");
    output::installDefaultLayouts(folder);
    int viewers = 0;
    // Counts the viewers instead of opening them; the count has to stay 0 in both cases.
    output::setModalRunner([&viewers](QDialog &) {
        ++viewers;
        return 0;
    });
    const struct {
        const char *what, *type, *layout;
        bool gone;   // else edited to show no record
        QString said;
    } cases[] = {
        {"the leaving certificate's layout gone", "RARIDI LEAVING", "RPTSLC", true, QStringLiteral("layout not found: RPTSLC")},
        {"the transfer certificate's layout showing no record", "TRANSFER OUT", "RPTTC", false,
         QStringLiteral("Transfer Certificate Not Shown: Its Layout RPTTC.json Shows None Of The 1 Records Given ???")},
    };
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder + QLatin1Char('/') + QString::fromLatin1(c.layout) + QStringLiteral(".json");
        if (c.gone) {
            ASSERT_TRUE(QFile::remove(file));
        } else {
            // The layout is a valid file that loads, but its filter asks for transfer numbers
            // below 0. The record saved by the Accept is positive, so the report is left with none
            // of the one record it was given.
            auto l = report::Layout::load(file);
            ASSERT_TRUE(l);
            l->recordFilter = QStringLiteral("{Transfer.Transferno} < 0");
            ASSERT_TRUE(l->save(file));
        }
        MsgScript msgs;
        viewers = 0;
        enter(w, "Text12", "ravi");
        enter(w, "Text23", QString::fromLatin1(c.type));
        msgs.yes().yes();
        click(find<QPushButton>(w, "Command2"));
        const QStringList said = msgs.texts();
        // Three texts are expected: the Accept question, the preview question and the reason why
        // nothing is shown. The size is asserted because the lines below reach for the second and
        // third.
        ASSERT_EQ(said.size(), 3) << said.join(" | ").toStdString();
        EXPECT_TRUE(said.at(1).startsWith(QStringLiteral("Print Preview "))) << said.at(1).toStdString();
        EXPECT_EQ(said.at(2), c.said);
        EXPECT_EQ(viewers, 0);
    }
    // Taken out before the local counter it refers to is gone.
    output::setModalRunner({});
}

TEST_F(TransferTest, NumberHeldByAnotherDesktopIsRefused)
{
    db::Connection other = openSecond();
    // Writes by hand the reservation another desktop would hold: the key is the table's name
    // followed by the number, and the desktop's name is the one the refusal quotes. A different
    // run id marks it as not belonging to this session.
    other.exec(QStringLiteral("INSERT INTO XXX (Sno, Tblname, Fldname, Cn, Runid) VALUES ('Transfer5', 'Transfer', "
                              "'Transferno', 'DESK-B', 'another-run')"));
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    retype(w, "Text1", "5");
    pressKey(find<QLineEdit>(w, "Text1"), Qt::Key_Tab);
    settle();
    // The refusal comes on leaving the box, before anything else is entered, and the focus stays
    // there so that another number can be typed.
    EXPECT_EQ(msgs.texts(), QStringList({"Transfer No 5 Reserved By DESK-B"}));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(w, "Text1"));
    // The save checks the reservation for itself, so an entry that does not pass through the
    // number box is refused in the same words.
    const TransferOutcome o = SaveTransferRecord(cnn(), entryFor(5, asha), true);
    EXPECT_EQ(o.status, TransferOutcome::Refused);
    EXPECT_EQ(o.refusal.message, QStringLiteral("Transfer No 5 Reserved By DESK-B"));
    EXPECT_EQ(rows(QStringLiteral("Transfer")), 0);
}

// The student box takes an admission number, a name or a registration number; the
// number box holds only the last number typed.
TEST_F(TransferTest, StudentByNumberNameOrRegistrationAndTypedNumbers)
{
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    const QString reg = column(QStringLiteral("SELECT Registrationno FROM Admission WHERE Admissionno = ?"), {ravi}).value(0);
    // With an empty registration number the third round would type nothing into the box and could
    // not test that way of finding a pupil.
    ASSERT_FALSE(reg.isEmpty());
    // RAVI is found by three different keys, and each must end in the same state: his name in the
    // box typed into and his admission number beside it.
    for (const QString &typed : {QString::number(ravi), QStringLiteral("ravi"), reg}) {
        SCOPED_TRACE(typed.toStdString());
        enter(w, "Text12", typed);
        EXPECT_EQ(find<QLineEdit>(w, "Text12")->text(), "RAVI");
        EXPECT_EQ(find<QLineEdit>(w, "Text10")->text(), QString::number(ravi));
    }
    retype(w, "Text1", "1");
    // The 2 is added behind the 1, so the box passes from 1 to 12. The reservation has to move
    // along: one row for 12 is left, and the one for 1 is given back.
    QTest::keyClicks(find<QLineEdit>(w, "Text1"), "2");
    EXPECT_EQ(reservations().filter(QStringLiteral("Transfer")), QStringList({"Transfer12|DESK-A"}));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(TransferTest, GalleryPicture)
{
    leaveBooksUnchecked("her ledger line is written by hand, of no document");
    // A debit entry of 150000 on ASHA's own account, taken from her admission row, gives the
    // screen a balance to show.
    cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Detailno, Mno, Mdate, Voucherno, Pcode, Dramount, Cramount, Remarks) "
                              "SELECT 9001, 'B1', ?, 'B1', Pcode, 150000, 0, 'Tuition fee June' FROM Admission WHERE "
                              "Admissionno = ?"),
               {Date(2024, 6, 1), asha});
    MsgScript msgs;
    QWidget *w = openScreen();
    ASSERT_TRUE(w);
    enter(w, "Text12", "asha");
    enter(w, "Text23", "t");
    EXPECT_EQ(find<ui::FlexGrid>(w, "MSHFlexGrid1")->TextMatrix(0, 5), "BALANCE");
    // Amounts are stored in hundredths: 150000 debit less 0 credit is shown as 1500.00.
    EXPECT_EQ(find<QLabel>(w, "Label20")->text(), "1500.00");
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("FrmTransferout")).isEmpty());
}

} // namespace
} // namespace raridi::test
