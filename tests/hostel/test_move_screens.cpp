// The room transfer and release screens driven through their widgets: the checks of a
// save in their order, a transfer and its chain (only the latest deleted), the room of
// another hostel, a student without allotment, a release and its undoing, and the
// lists.
#include "HostelFixture.h"

#include "hostel/FrmHostelMoves.h"
#include "hostel/HostelLists.h"
#include "output/FrmRaridiRegister.h"
#include "hostel/Occupancy.h"
#include "support/Gallery.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace raridi::test {
namespace {

// Every test here starts from one allotment: student 101 in room 1 of hostel 1, with stay 1 open.
// The helpers set the date, press the two buttons with or without a yes ready for the question,
// and read the allotment and stay rows back from the tables, so a test checks both what the screen
// shows and what was stored.
class MoveScreens : public HostelScreenTest {
protected:
    void SetUp() override
    {
        HostelScreenTest::SetUp();
        // A skip inside the base SetUp only returns from that function. Without this test the
        // allotment would be saved on a fixture that was never made ready.
        if (IsSkipped())
            return;
        // ASHA (101) allotted room A of BOYS on 10/04/2024.
        hostel::AllotmentEntry e;
        e.number = 1;
        e.date = Date(2024, 4, 10);
        e.admissionNo = 101;
        e.hostelNo = 1;
        e.roomNo = 1;
        e.charge = Money::fromRupees(1200);
        e.months = 12;
        // A save returns an optional refusal, so false means it went through. ASSERT in SetUp also
        // keeps the test body from running without the allotment it relies on.
        ASSERT_FALSE(hostel::SaveAllotment(cnn(), e));
    }
    // Sets the whole text at once, so an empty date or one like 31/02/2024 reaches the screen's
    // own check.
    static void date(QWidget *w, const QString &text) { find<ui::MaskedDateEdit>(w, QStringLiteral("MaskEdBox1"))->setText(text); }
    // Clears the earlier messages first, so texts() holds just what this press brought up. Pass
    // asked as false where a check must refuse before the confirming question; then no yes is
    // queued.
    void accept(QWidget *w, bool asked = true)
    {
        msgs->clear();
        if (asked)
            msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command2")));
    }
    // The same arrangement as accept, for the delete button: false means the refusal must come
    // before any question.
    void remove(QWidget *w, bool asked = true)
    {
        msgs->clear();
        if (asked)
            msgs->yes();
        click(find<QPushButton>(w, QStringLiteral("Command3")));
    }
    // A row reads hostel, room, number of the current stay, released flag. 1|2|2|0 is hostel 1,
    // room 2, stay 2, not released. A null flag counts as 0.
    QStringList allotment()
    {
        return rows(QStringLiteral("SELECT Hostalno, Roomno, roomdetailsno, COALESCE(Discharge, 0) FROM Hostalstudent"));
    }
    // A row reads stay number, room, closed flag, and the transfer that opened it. 2|2|0|1 is stay
    // 2 in room 2, still open, made by transfer 1; a stay that began with the allotment shows 0
    // last.
    QStringList stays() { return rows(QStringLiteral("SELECT Sno, Roomno, Checkout, COALESCE(Transferno, 0) FROM Roomsdetail ORDER BY Sno")); }
};

TEST_F(MoveScreens, TransferChecksAndChain)
{
    QWidget *w = open(hostel::kTransferMenuKey);
    ASSERT_TRUE(w);
    // No transfer is stored yet, so the number offered is 1.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<ui::MaskedDateEdit>(w, QStringLiteral("MaskEdBox1"))->Text(), QStringLiteral("15/06/2024"));
    auto *grid = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid3"));
    EXPECT_EQ(grid->Cols(), 13);
    // Columns count from 0, so column 12 is the last of the 13.
    EXPECT_EQ(grid->TextMatrix(0, 12), QStringLiteral("To Hostal Name"));

    // The student's present allotment.
    enterText(w, "Text12", QStringLiteral("R101"));
    // The student box takes several forms of the same student and settles on the name: R101 here,
    // ASHA and 101 further down.
    EXPECT_EQ(box(w, "Text12")->text(), QStringLiteral("ASHA"));
    EXPECT_EQ(box(w, "Text2")->text(), QStringLiteral("1"));
    EXPECT_EQ(box(w, "Text3")->text(), QStringLiteral("BOYS"));
    EXPECT_EQ(box(w, "Text7")->text(), QStringLiteral("A"));
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("Label11"))->text(), QStringLiteral("R101"));

    // Four values to put in the boxes and the one message they must bring.
    struct Case {
        const char *number, *date, *hostel, *room;
        QString message;
    };
    // Each row spoils a single field and leaves the others good, so the message can only come from
    // that field. The number is tried empty, zero and fractional; the date is tried empty and as a
    // day the calendar does not have.
    const Case cases[] = {
        {"", "20/06/2024", "BOYS", "B", "Please Enter Transfer No !!!"},
        {"00", "20/06/2024", "BOYS", "B", "Transfer No Cannot Be Zero !!!"},
        {"1.5", "20/06/2024", "BOYS", "B", "Please Enter A Valid No !!!"},
        {"1", "", "BOYS", "B", "Please Enter Transfer Date !!!"},
        {"1", "31/02/2024", "BOYS", "B", "Please Enter A Valid Transfer Date !!!"},
        {"1", "20/06/2024", "", "B", "Please Enter Hostal Name !!!"},
        {"1", "20/06/2024", "BOYS", "", "Please Enter Room/Bed Name !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        {
            // The block lasts just for these inner braces. Once it ends, changing the number box
            // signals again, which the later steps need to load a saved transfer.
            const QSignalBlocker quiet(box(w, "Text1")); // keeps the student shown
            box(w, "Text1")->setText(QString::fromLatin1(c.number));
        }
        date(w, QString::fromLatin1(c.date));
        box(w, "Text13")->setText(QString::fromLatin1(c.hostel));
        box(w, "Text14")->setText(QString::fromLatin1(c.room));
        accept(w, false);
        // The whole list is compared, so a confirming question or a second message would fail the
        // case too.
        EXPECT_EQ(msgs->texts(), QStringList({c.message}));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM RoomTransfer")), QStringList({"0"}));
    }
    box(w, "Text1")->setText(QStringLiteral("1"));
    enterText(w, "Text12", QStringLiteral("ASHA"));
    date(w, QStringLiteral("20/06/2024"));
    // A room of another hostel is refused.
    enterText(w, "Text13", QStringLiteral("BOYS"));
    // Both names exist, so the checks for empty fields pass. The pair is refused only after the
    // question, which is why a yes is queued and the last message is read.
    enterText(w, "Text14", QStringLiteral("G"));
    accept(w);
    EXPECT_EQ(msgs->last(), QStringLiteral("Room/Bed G Is Not In Hostal BOYS ???"));
    // Stay 1 is still open in room 1: the refused transfer neither closed it nor began another.
    EXPECT_EQ(stays(), QStringList({"1|1|0|0"}));

    // The refusal left the other fields filled, so only the room is put right before the next try.
    enterText(w, "Text14", QStringLiteral("B"));
    box(w, "Text15")->setText(QStringLiteral("NEAR WINDOW"));
    accept(w);
    // The question is the only message; a transfer that goes through says nothing more.
    EXPECT_EQ(msgs->texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));
    // The transfer closes stay 1 in room 1 and opens stay 2 in room 2 under transfer 1. The old
    // stay is kept, as undoing the transfer has to reopen it.
    EXPECT_EQ(stays(), QStringList({"1|1|1|0", "2|2|0|1"}));
    // The allotment now names room 2 and points to stay 2, in step with the open stay.
    EXPECT_EQ(allotment(), QStringList({"1|2|2|0"}));
    // After the save the screen stands ready for a new transfer under the next number.
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("ASHA"));
    // Column 7 holds the room left and column 10 the room entered.
    EXPECT_EQ(grid->TextMatrix(1, 7), QStringLiteral("A"));
    EXPECT_EQ(grid->TextMatrix(1, 10), QStringLiteral("B"));

    // A second transfer, B to C.
    enterText(w, "Text12", QStringLiteral("101"));
    // The room to leave comes from the present allotment, which the first transfer moved to B.
    EXPECT_EQ(box(w, "Text7")->text(), QStringLiteral("B"));
    enterText(w, "Text13", QStringLiteral("BOYS"));
    enterText(w, "Text14", QStringLiteral("C"));
    accept(w);
    // Room 3 and stay 3: each transfer in the chain adds a stay and moves the allotment's pointer
    // on to it.
    EXPECT_EQ(allotment(), QStringList({"1|3|3|0"}));

    // The first shows its own rooms; it cannot be deleted while the second stands.
    box(w, "Text1")->setText(QStringLiteral("1"));
    // Setting a saved number loads that transfer, and the button turns from accepting a new one to
    // modifying it.
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"));
    // ASHA now lives in C, yet the screen shows A to B. These are the rooms of the transfer
    // itself, not of the present allotment.
    EXPECT_EQ(box(w, "Text7")->text(), QStringLiteral("A"));
    EXPECT_EQ(box(w, "Text14")->text(), QStringLiteral("B"));
    EXPECT_EQ(box(w, "Text15")->text(), QStringLiteral("NEAR WINDOW"));
    saveScreenshot(w, QStringLiteral("FrmRoomTransfer"));
    remove(w, false);
    // Refused before any question, as only the latest transfer of a chain can be taken back.
    // Undoing A to B first would leave B to C starting from a room she was never moved to.
    EXPECT_EQ(msgs->texts(), QStringList({"First Delete All Room/Bed Transfer After That ???"}));
    // Nor modified.
    accept(w);
    EXPECT_EQ(msgs->last(), QStringLiteral("First Delete All Room/Bed Transfer After That ???"));
    box(w, "Text1")->setText(QStringLiteral("2"));
    remove(w);
    // Deleting transfer 2 removes stay 3 and reopens stay 2, so the tables read just as they did
    // after the first transfer.
    EXPECT_EQ(stays(), QStringList({"1|1|1|0", "2|2|0|1"}));
    EXPECT_EQ(allotment(), QStringList({"1|2|2|0"}));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Accept"));
    // Row 0 is the heading and row 1 the remaining transfer, so an empty row 2 shows the deleted
    // one has left the list.
    EXPECT_EQ(grid->TextMatrix(2, 0), QString());
}

TEST_F(MoveScreens, ReleaseAndItsUndoing)
{
    QWidget *w = open(hostel::kReleaseMenuKey);
    ASSERT_TRUE(w);
    EXPECT_EQ(find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid3"))->Cols(), 10);
    // Delete without a saved release.
    remove(w, false);
    // Number 1 is only the one offered for a new release. With nothing stored under it, delete
    // stops before asking.
    EXPECT_EQ(msgs->texts(), QStringList({"Release No 1 Not Saved ???"}));
    // A student without an allotment.
    enterText(w, "Text12", QStringLiteral("BINU"));
    accept(w);
    // The name is accepted as a student. The missing allotment is noticed only when the save runs,
    // after the question.
    EXPECT_EQ(msgs->last(), QStringLiteral("Student Has No Hostal Allotment ???"));
    box(w, "Text1")->setText(QStringLiteral("00"));
    accept(w, false);
    // The number is checked before the question, so no yes is queued and this is the sole message.
    EXPECT_EQ(msgs->texts(), QStringList({"Release No Cannot Be Zero !!!"}));
    box(w, "Text1")->setText(QStringLiteral("1"));

    enterText(w, "Text12", QStringLiteral("ASHA"));
    EXPECT_EQ(box(w, "Text3")->text(), QStringLiteral("BOYS"));
    EXPECT_EQ(box(w, "Text7")->text(), QStringLiteral("A"));
    date(w, QStringLiteral("30/06/2024"));
    box(w, "Text5")->setText(QStringLiteral("LEFT SCHOOL"));
    accept(w);
    // Only the released flag changes. The room and stay number remain, so the undoing below knows
    // what to reopen.
    EXPECT_EQ(allotment(), QStringList({"1|1|1|1"}));
    // The release closes the open stay without adding one, and the last field stays 0 because no
    // transfer was involved.
    EXPECT_EQ(stays(), QStringList({"1|1|1|0"}));
    // The fourth value, Hsdno, is the number of the allotment released.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Sdate, Admissionno, Hsdno, Reasonofdischarge FROM Roomdischarge")),
              QStringList({"1|2024-06-30|101|1|LEFT SCHOOL"}));
    EXPECT_EQ(box(w, "Text1")->text(), QStringLiteral("2"));
    // A second release of the same student is refused.
    enterText(w, "Text12", QStringLiteral("ASHA"));
    accept(w);
    // The allotment row still exists but is flagged as released, and the student is then treated
    // like one who never had any.
    EXPECT_EQ(msgs->last(), QStringLiteral("Student Has No Hostal Allotment ???"));

    box(w, "Text1")->setText(QStringLiteral("1"));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("Command2"))->text(), QStringLiteral("&Modify"));
    EXPECT_EQ(box(w, "Text5")->text(), QStringLiteral("LEFT SCHOOL"));
    // A saved release still shows its student, although a new one for her is refused.
    EXPECT_EQ(box(w, "Text12")->text(), QStringLiteral("ASHA"));
    saveScreenshot(w, QStringLiteral("FrmRoomdischarge"));
    remove(w);
    // Deleting the release clears the flag and reopens the same stay 1 in room 1.
    EXPECT_EQ(allotment(), QStringList({"1|1|1|0"}));
    EXPECT_EQ(stays(), QStringList({"1|1|0|0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Roomdischarge")), QStringList({"0"}));
    // The refused attempts above wrote no log line; only the saved release and its deletion did.
    EXPECT_EQ(rows(QStringLiteral("SELECT Rectype, Recno, Action FROM Userlog WHERE Rectype = 'Hostal Release' ORDER BY Logno")),
              QStringList({"Hostal Release|1|Created", "Hostal Release|1|Deleted"}));
}

} // namespace
} // namespace raridi::test

namespace raridi::test {
namespace {

// The three registers from their menu items: a window of their own with the list.
TEST_F(MoveScreens, RegistersShowTheLists)
{
    // The rows are stored without the screens, so this test depends on the lists alone. The
    // release is dated after the transfer, and the one student appears in all three registers.
    hostel::TransferEntry t;
    t.number = 1;
    t.date = Date(2024, 6, 20);
    t.admissionNo = 101;
    t.toHostel = 1;
    t.toRoom = 2;
    ASSERT_FALSE(hostel::SaveTransfer(cnn(), t));
    hostel::ReleaseEntry r;
    r.number = 1;
    r.date = Date(2024, 6, 30);
    r.admissionNo = 101;
    ASSERT_FALSE(hostel::SaveRelease(cnn(), r));
    struct Case {
        const char *key, *title;
        int cols;
        QStringList first; // columns 0, 1, 2 and the last
    };
    // The column counts match the grids of the entry screens: 13 for transfers, 10 for releases.
    // In each register the last column holds a hostel name.
    const Case cases[] = {
        {hostel::kAllotmentRegisterKey, "Allotment Register", 10, {"1", "10/04/2024", "ASHA", "BOYS"}},
        {hostel::kTransferRegisterKey, "Room Transfer Register", 13, {"1", "20/06/2024", "ASHA", "BOYS"}},
        {hostel::kReleaseRegisterKey, "Release/Discharge Register", 10, {"1", "30/06/2024", "ASHA", "BOYS"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The windows already open are noted first, so the search below can tell the new register
        // from them.
        QList<QWidget *> before;
        for (QWidget *x : QApplication::topLevelWidgets())
            before << x;
        // A register's menu item returns no screen, as it opens a window of its own. That window
        // has to be looked for among the top-level ones.
        EXPECT_EQ(ui::ScreenRegistry::instance().open(QString::fromLatin1(c.key)), nullptr);
        settle();
        output::FrmRaridiRegister *w = nullptr;
        for (QWidget *x : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<output::FrmRaridiRegister *>(x); r && !before.contains(x))
                w = r;
        // The checks below use the pointer, so the test must stop here if no new register
        // appeared.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title(), QString::fromLatin1(c.title));
        auto *g = w->MSHFlexGrid1;
        ASSERT_EQ(g->Cols(), c.cols);
        // The outer brackets are needed because the macro would otherwise split the braced list at
        // its commas.
        EXPECT_EQ((QStringList{g->TextMatrix(1, 0), g->TextMatrix(1, 1), g->TextMatrix(1, 2), g->TextMatrix(1, c.cols - 1)}),
                  c.first);
        // Removed at once, so the next register opens without this one standing beside it.
        delete w;
    }
}

} // namespace
} // namespace raridi::test
