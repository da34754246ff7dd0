// The allotment screen driven through its widgets: a new allotment with the room's
// proposed charge, the list in date order, the delete guard, and the admission
// screen's hostel window.
#include "HostelFixture.h"
#include "common/FocusHighlight.h"

#include "hostel/FrmHostalAllotment.h"
#include "students/FrmAdmission.h"
#include "support/Widgets.h"
#include "support/Gallery.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

class AllotmentScreen : public HostelScreenTest {
protected:
    // Hides the base class's open(const char *), so the call inside has to be qualified: plain
    // name lookup would find only this version without parameters.
    QWidget *open() { return HostelScreenTest::open(hostel::kAllotmentMenuKey); }
};

// Follows one allotment from the empty screen to the stored rows. The start date is a leap day on
// purpose of the due date: 29/02/2024 with 12 months must end on 28/02/2025, as 2025 has no 29
// February.
TEST_F(AllotmentScreen, NewAllotmentTakesTheRoomsChargeAndOneYear)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    // No allotment is stored yet, so the screen proposes number 1.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("1"));
    auto *date = find<ui::MaskedDateEdit>(w, QStringLiteral("MaskEdBox1"));
    date->setText(QStringLiteral("29/02/2024"));
    // The student box takes a registration number: R101 and Enter turn into the name ASHA, and the
    // admission number 101 lands in Text4.
    enterText(w, "Text12", QStringLiteral("R101"));
    EXPECT_EQ(box(w, "Text12")->text(), QStringLiteral("ASHA"));
    EXPECT_EQ(box(w, "Text4")->text(), QStringLiteral("101"));
    enterText(w, "Text13", QStringLiteral("BOYS"));
    // Room B is stored with 130000 hundredths, which the charge box must show as 1300.00 without
    // anything being typed there.
    enterText(w, "Text14", QStringLiteral("B"));
    EXPECT_EQ(box(w, "Text7")->text(), QStringLiteral("1300.00"));
    EXPECT_EQ(box(w, "Text17")->text(), QStringLiteral("12"));
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, QStringLiteral("MaskEdBox2"))->Text(), QStringLiteral("28/02/2025"));
    saveScreenshot(w, QStringLiteral("FrmHostalAllotment1"));
    // The answer is scripted before the click, because the question comes up while the click is
    // still being handled.
    msgs->yes();
    click(find<QPushButton>(w, QStringLiteral("Command2")));
    // The boxes' texts are checked in their stored form: 29/02/2024 becomes 2024-02-29, 1300.00
    // becomes 130000, BOYS and B become the numbers 1 and 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Sdate, Admissionno, Hostalno, Roomno, Charge, Duedate, FeeForPeriod, PeriodType "
                                  "FROM Hostalstudent")),
              QStringList({"1|2024-02-29|101|1|2|130000|2025-02-28|12|M"}));
    // The same save must also write the stay: room 2 with Checkout 0. Without this row the
    // allotment would exist but nobody would be recorded in the room.
    EXPECT_EQ(rows(QStringLiteral("SELECT Hsdno, Roomno, Checkout FROM Roomsdetail")), QStringList({"1|2|0"}));
    // After a save the screen moves on to the next free number.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
}

TEST_F(AllotmentScreen, RefusalsAndTheDeleteGuard)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    struct Case {
        const char *number;
        QString message;
    };
    // The student box is still blank in all four cases, yet each message is about the number, so
    // the number is checked first. "00" counts as zero by its value, not by its spelling, and
    // "1.5" is refused because a number has to be whole.
    for (const Case &c : {Case{"", "Please Enter Allotment No !!!"}, Case{"0", "Allotment No Cannot Be Zero !!!"},
                          Case{"00", "Allotment No Cannot Be Zero !!!"}, Case{"1.5", "Please Enter A Valid No !!!"}}) {
        SCOPED_TRACE(c.number);
        // setText sends no key events, so the text reaches the save's own check unchanged,
        // whatever a key filter would do to it.
        box(w, "Text1")->setText(QString::fromLatin1(c.number));
        msgs->clear();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        EXPECT_EQ(msgs->last(), c.message);
    }
    // With a valid number the check gets one step further and stops at the missing student; the
    // count below proves that none of the five attempts wrote a row.
    box(w, "Text1")->setText(QStringLiteral("1"));
    msgs->clear();
    click(find<QPushButton>(w, QStringLiteral("Command2")));
    EXPECT_EQ(msgs->last(), QStringLiteral("Please Enter Student Name !!!"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList({"0"}));

    // Allotment 7 is written straight into the table with Discharge 1, so the delete guard can be
    // tried without saving a release first.
    cnn().execScript(QStringLiteral(
        "INSERT INTO Hostalstudent (Sno, Sdate, Admissionno, Hostalno, Roomno, roomdetailsno, Discharge) "
        "VALUES (7, '2024-04-01', 101, 1, 1, 0, 1)"));
    // Putting a stored number into the box is enough to load its record; the button's change to
    // "&Modify" shows that it was found.
    box(w, "Text1")->setText(QStringLiteral("7"));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"));
    msgs->clear();
    click(find<QPushButton>(w, QStringLiteral("Command3")));
    EXPECT_EQ(msgs->last(), QStringLiteral("First Delete Discharge Detail ???"));
    // The refused deletion must leave the row in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList({"1"}));
}

TEST_F(AllotmentScreen, ListRunsInDateOrder)
{
    // Numbers and dates run in opposite directions: number 1 is dated 05/01/2024 and number 2 is
    // dated 12/12/2023. A list sorted by number would fail, and so would one sorted by the
    // displayed text, where "05/01/2024" comes before "12/12/2023".
    cnn().execScript(QStringLiteral(
        "INSERT INTO Hostalstudent (Sno, Sdate, Admissionno, Hostalno, Roomno) VALUES "
        "(1, '2024-01-05', 101, 1, 1), (2, '2023-12-12', 102, 1, 2)"));
    QWidget *w = open();
    ASSERT_TRUE(w);
    pressKey(box(w, "Text1"), Qt::Key_F2);
    auto *grid = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid3"));
    // One heading row and two allotments. This is an ASSERT because the cells read next need those
    // rows to exist.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("12/12/2023"));
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("05/01/2024"));
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral("ASHA"));
    EXPECT_EQ(grid->TextMatrix(0, 9), QStringLiteral("Hostal Name"));
}

TEST_F(AllotmentScreen, AdmissionHostelWindowSavesAndHandsBackTheCharge)
{
    students::ServiceRecord kept;
    // The handler has to be set before the window is opened, since ShowHostelAllotmentWindow
    // returns only after the window has closed; everything done inside the window therefore
    // happens in here.
    whenModal(QStringLiteral("FrmHostalAllotmentWindow"), [this](QWidget *dlg) {
        QWidget *w = find<QWidget>(dlg, QStringLiteral("FrmHostalAllotment"));
        // The window was opened for admission number 102, so the student is already filled in and
        // only hostel and room are left to enter.
        EXPECT_EQ(box(w, "Text12")->text(), QStringLiteral("BINU"));
        enterText(w, "Text13", QStringLiteral("GIRLS"));
        enterText(w, "Text14", QStringLiteral("G"));
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        // The close is queued, so it runs from the event loop after this handler has returned.
        if (dlg->isVisible()) // the save was refused: close it so that the test goes on
            QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    kept = hostel::ShowHostelAllotmentWindow(QStringLiteral("102"), nullptr);
    EXPECT_EQ(kept.number, 1);
    // This is room G's own charge, stored as 200000 hundredths. The RoomCharges of its hostel,
    // 2000 hundredths, would come to only 20.00.
    EXPECT_EQ(kept.charge, Money::fromRupees(2000));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Admissionno, Hostalno, Roomno FROM Hostalstudent")), QStringList({"1|102|2|5"}));
}

// The pop-up through its opener: a new allotment, the stored one shown on the next
// opening, deleted there and saved again under a new number.
TEST_F(AllotmentScreen, AdmissionWindowShowsTheStoredAllotmentAndSavesAgainAfterADelete)
{
    // Enters hostel and room only. The student has to be in the window already, both on the first
    // opening and after the deletion further down.
    auto fillAndSave = [this](QWidget *w) {
        enterText(w, "Text13", QStringLiteral("GIRLS"));
        enterText(w, "Text14", QStringLiteral("G"));
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
    };
    whenModal(QStringLiteral("FrmHostalAllotmentWindow"), [&](QWidget *dlg) {
        fillAndSave(find<QWidget>(dlg, QStringLiteral("FrmHostalAllotment")));
        if (dlg->isVisible())
            QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    EXPECT_EQ(hostel::ShowHostelAllotmentWindow(QStringLiteral("102"), nullptr).number, 1);

    whenModal(QStringLiteral("FrmHostalAllotmentWindow"), [&](QWidget *dlg) {
        QWidget *w = find<QWidget>(dlg, QStringLiteral("FrmHostalAllotment"));
        saveScreenshot(dlg, QStringLiteral("FrmHostalAllotment"));
        // The second opening for the same student must show the stored allotment 1 for changing,
        // not propose a new one.
        EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("1"));
        EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"));
        EXPECT_EQ(box(w, "Text14")->text(), QStringLiteral("G"));
        msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command3")));
        // Checked while the window is still open, because the save that follows fills the table
        // again.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList({"0"}));
        EXPECT_EQ(box(w, "Text4")->text(), QStringLiteral("102")) << "the student stays";
        fillAndSave(w);
        if (dlg->isVisible())
            QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    const students::ServiceRecord again = hostel::ShowHostelAllotmentWindow(QStringLiteral("102"), nullptr);
    // The deletion emptied the table, so the next free number is 1 once more.
    EXPECT_EQ(again.number, 1);
    EXPECT_EQ(again.charge, Money::fromRupees(2000));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Admissionno, Roomno FROM Hostalstudent")), QStringList({"1|102|5"}));
    // A single stay shows that the deletion took the first one away too; otherwise the second save
    // would leave two rows here.
    EXPECT_EQ(rows(QStringLiteral("SELECT Hsdno, Roomno, Checkout FROM Roomsdetail")), QStringList({"1|5|0"}));
}

// The visitors tab: a picture scaled to the photo box (the file untouched, no scratch
// file left), Cancel changing nothing, a file that is no picture giving a black photo,
// and the clear button emptying the photo only after its question.
TEST_F(AllotmentScreen, VisitorPhotos)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    const QString jpeg = tempDir() + QStringLiteral("/visitor.jpg");
    // The picture is far larger than the photo box and of one plain colour, so both the scaling
    // and the pixel in the middle can be checked without knowing the exact size shown.
    QImage big(1600, 900, QImage::Format_RGB32);
    big.fill(QColor(0, 128, 255));
    ASSERT_TRUE(big.save(jpeg, "JPG"));
    const qint64 jpegSize = QFileInfo(jpeg).size();
    const QString notPicture = tempDir() + QStringLiteral("/notes.jpg");
    {
        // The inner block closes the file, so its bytes are written out before the screen reads
        // it. Its name ends in .jpg, so only the content can show that it is no picture.
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    QString answer;
    // The handler holds answer by reference, so each assignment below decides what the next file
    // dialog returns.
    auto last = ui::FileDialogs::setHandler([&answer](const ui::FileDialogRequest &) { return answer; });
    auto *photo = find<QLabel>(w, QStringLiteral("ImgV1"));
    box(w, "TxtV1name")->setText(QStringLiteral("RAMESH"));
    find<QCheckBox>(w, QStringLiteral("chkv1"))->setChecked(true);
    answer = jpeg;
    click(find<QPushButton>(w, QStringLiteral("CmdV1")));
    ASSERT_FALSE(photo->pixmap().isNull());
    const QImage shown = photo->pixmap().toImage();
    EXPECT_LT(shown.width(), 200) << "scaled to the photo box";
    // JPEG is lossy and may shift the other channels a little; blue, at its highest value, is the
    // one compared.
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).blue(), 255);
    EXPECT_EQ(QFileInfo(jpeg).size(), jpegSize);
    EXPECT_FALSE(QFileInfo::exists(tempDir() + QStringLiteral("/SAA.BMP")));
    saveScreenshot(w, QStringLiteral("FrmHostalAllotment1_visitors"));
    answer.clear(); // Cancel
    click(find<QPushButton>(w, QStringLiteral("CmdV1")));
    EXPECT_FALSE(photo->pixmap().isNull());
    answer = notPicture;
    click(find<QPushButton>(w, QStringLiteral("CmdV2")));
    // The second visitor's photo was empty until now, so a black image here comes from the
    // unreadable file and not from an earlier picture.
    const QImage black = find<QLabel>(w, QStringLiteral("ImgV2"))->pixmap().toImage();
    ASSERT_FALSE(black.isNull());
    EXPECT_EQ(QColor(black.pixel(1, 1)), QColor(Qt::black));
    ui::FileDialogs::setHandler(last);

    // Answered with no first: the question must appear and the photo must stay. Only the yes
    // further down empties it, and the visitor's name and tick survive that.
    msgs->no();
    click(find<QPushButton>(w, QStringLiteral("Cmdclearv1")));
    EXPECT_EQ(msgs->last(), QStringLiteral("Clear  !!!\rAre you Sure ?"));
    EXPECT_FALSE(photo->pixmap().isNull());
    msgs->yes();
    click(find<QPushButton>(w, QStringLiteral("Cmdclearv1")));
    EXPECT_TRUE(photo->pixmap().isNull());
    EXPECT_EQ(box(w, "TxtV1name")->text(), QStringLiteral("RAMESH"));
    EXPECT_TRUE(find<QCheckBox>(w, QStringLiteral("chkv1"))->isChecked());
}

} // namespace
// The visitors tab's focus colours: its detail and clear buttons and permission boxes
// take the program's focus highlight; its text boxes and the item check list are note
// boxes without one, the control highlighted before keeping its look.
TEST_F(AllotmentScreen, VisitorBoxesTakeNoFocusHighlight)
{
    QWidget *w = open();
    ASSERT_TRUE(w);
    auto *detail = find<QPushButton>(w, QStringLiteral("CmdV1"));
    focus(detail);
    EXPECT_EQ(common::controlBackColor(detail), common::kButtonHighlight);
    for (const char *name : {"TxtV1name", "Txtv2address", "Txtv4relation"}) {
        SCOPED_TRACE(name);
        QLineEdit *note = box(w, name);
        // The box's own colour is read before it gets the focus, so the test assumes no particular
        // colour.
        const QColor before = common::controlBackColor(note);
        focus(note);
        EXPECT_EQ(common::controlBackColor(note), before);
        EXPECT_NE(common::controlBackColor(note), common::kEntryHighlight);
    }
    // The focus has left the button, but no note box took the highlight over, so it is still
    // painted there.
    EXPECT_EQ(common::controlBackColor(detail), common::kButtonHighlight) << "the detail button keeps its look";
    auto *check = find<QCheckBox>(w, QStringLiteral("chkv1"));
    focus(check);
    EXPECT_EQ(common::controlBackColor(check), common::kEntryHighlight);
    EXPECT_NE(common::controlBackColor(detail), common::kButtonHighlight) << "the highlight moved on";
}

} // namespace raridi::test

#include <QApplication>
#include <QClipboard>

namespace raridi::test {
namespace {

// The yearly charge is read strictly: what is no amount (typed, or pasted past the
// box's key filter) is refused with the program's words, the focus stays in the box and
// nothing is saved; it is never read as 0.00 or as the number it begins with.
TEST_F(AllotmentScreen, TheChargeRefusesWhatIsNoAmount)
{
    QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(hostel::kAllotmentMenuKey));
    ASSERT_TRUE(w);
    showWindow(w);
    find<ui::MaskedDateEdit>(w, QStringLiteral("MaskEdBox1"))->setText(QStringLiteral("29/02/2024"));
    auto enter = [&](const char *name, const QString &text) {
        QLineEdit *b = find<QLineEdit>(w, QString::fromLatin1(name));
        focus(b);
        b->selectAll();
        typeInto(b, text);
        pressKey(b, Qt::Key_Return);
    };
    enter("Text12", QStringLiteral("R101"));
    enter("Text13", QStringLiteral("BOYS"));
    enter("Text14", QStringLiteral("B"));
    auto *charge = find<QLineEdit>(w, QStringLiteral("Text7"));
    // "12-5" is typed, as each of its characters is accepted and only the whole is no amount. The
    // others are pasted. A comma between thousands is refused as well.
    const struct {
        const char *text;
        bool pasted;
        const char *message;
    } cases[] = {
        {"12-5", false, "Fee Charge: \"12-5\" is not a valid amount."},
        {"1e5", true, "Fee Charge: \"1e5\" is not a valid amount."},
        {"2abc", true, "Fee Charge: \"2abc\" is not a valid amount."},
        {"1,500.00", true, "Fee Charge: \"1,500.00\" is not a valid amount."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        focus(charge);
        charge->selectAll();
        charge->del();
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            charge->paste();
        } else {
            typeInto(charge, QString::fromLatin1(c.text));
        }
        // Makes sure the whole text arrived; if a character had been dropped, the refusal would be
        // about some other text.
        ASSERT_EQ(charge->text(), QString::fromLatin1(c.text));
        msgs->clear();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
        // Pending events are run first, as a focus change may still be waiting among them.
        settle();
        // The full list is compared: one refusal, with no save question before or after it.
        EXPECT_EQ(msgs->texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(focused(), charge);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Hostalstudent")), QStringList({"0"}));
    }
    // Typed without selecting the box's content first. The stored 150050 shows that 1500.5
    // replaced the refused text instead of being added to it.
    typeInto(charge, QStringLiteral("1500.5"));
    msgs->clear();
    msgs->yes();
    click(find<QPushButton>(w, QStringLiteral("Command2")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Admissionno, Roomno, Charge FROM Hostalstudent")), QStringList({"101|2|150050"}));
}

} // namespace
} // namespace raridi::test
