// Pictures of the pick lists and criteria windows as the program shows them: each
// opened through its own function on a data file with a few cities and classes,
// pictured under ${RARIDI_BUILD_DIR}/screens and left with Esc. These windows have no
// menu items; screens and reports open them.
#include "support/Gallery.h"
#include "PickTest.h"
#include "picklists/Criteria.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"

#include <QFileInfo>

using namespace raridi;
using namespace raridi::picklists;
using namespace raridi::test;

namespace {

// Adds three states and fifteen cities to what the base fixture prepares, so that the lists have
// rows to show and the state column is filled.
class PicklistsGallery : public PickFixture {
protected:
    void SetUp() override
    {
        PickFixture::SetUp();
        if (IsSkipped())
            return;
        int code = 9001;
        for (const char *s : {"JHARKHAND", "WEST BENGAL", "BIHAR"})
            cnn().exec("INSERT INTO State (StateCode, State) VALUES (?, ?)", {code++, s});
        // City codes start again at 9001. The braced values are evaluated left to right, so code
        // has already moved on when the state is worked out: RANCHI gets city code 9001 and state
        // 9001 + 9002 % 3 = 9003, BIHAR. The remainder is 0 to 2, so the state is one of the three
        // added above.
        code = 9001;
        for (const char *c : {"RANCHI", "KOLKATA", "RAIPUR", "PATNA", "JAMSHEDPUR", "DHANBAD", "BOKARO", "GAYA",
                              "HAZARIBAGH", "DEOGHAR", "GIRIDIH", "CHAIBASA", "DUMKA", "BHAGALPUR", "GUMLA"})
            cnn().exec("INSERT INTO City (Citycode, City, State) VALUES (?, ?, ?)", {code++, c, 9001 + code % 3});
    }
};

// Pictures the window that `open` shows, then leaves it with Esc.
void picture(const QString &name, const std::function<void()> &open)
{
    SCOPED_TRACE(name.toStdString());
    QString file;
    // The handler must be in place before open() runs, because a modal window holds that call
    // until it is closed. The name selects the window to wait for and also names the picture.
    onModal([&](QWidget *w) {
        file = saveScreenshot(w, name);
        // Esc goes to the control that has the focus if it lies inside this window, as a clerk's
        // key press would, and otherwise to the window itself.
        QWidget *target = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())
            ? QApplication::focusWidget()
            : w;
        QTest::keyClick(target, Qt::Key_Escape);
        // Pending events are worked off first, so that the visibility check sees the result of
        // Esc.
        settle();
        if (w->isVisible())
            w->hide(); // a window whose Esc asks first (answered No here)
    }, name);
    open();
    settle();
    // If the handler never ran, file is still empty and its size is 0, so a window that did not
    // open fails here as well.
    EXPECT_GT(QFileInfo(file).size(), 0) << "no picture of " << name.toStdString();
}

} // namespace

TEST_F(PicklistsGallery, EveryWindowAsTheProgramShowsIt)
{
    MsgScript msgs(MsgScript::Lenient); // a Reject question on Esc is answered No, then the window is closed
    const QString cities = "Select City As B From City Order By City";
    // The left join keeps a city in the list even when its state code has no record.
    const QString cityRows = "Select City.Citycode, City.City, State.State From City Left Join State On "
                             "City.State = State.StateCode Order By City.City";
    // The box is set again before each list, so each opens on the same typed text whatever the one
    // before left there.
    text1->setText("RA");
    picture("FrmSelection", [&] { ShowPickList(text1, cities, "CITY LIST", text2); });
    text1->setText("RA");
    picture("FrmMultiColSelection", [&] {
        ShowMultiColumnPickList(text1, cityRows, text2, "NO,CITY NAME,STATE", "1000,3500,3000", "1,1,1", 1, 1);
    });
    text1->setText("RA");
    picture("VQ_FrmSelection", [&] { ShowPagedPickList(text1, cities, "LOCATION LIST", cnn(), text2); });
    // Over an empty box this list opens without a current row.
    text1->clear();
    picture("VQ_FrmMulticolSelection", [&] {
        PagedMultiColumnPick a;
        a.TargetBox = text1;
        a.ListQuery = cityRows;
        a.Connection = &cnn();
        a.NextControl = text2;
        // Headers, widths and alignments each have one item per column of cityRows, in the same
        // order. Columns count from 0, so search and return column 1 is the city name.
        a.Headers = "NO,CITY NAME,STATE";
        a.Widths = "1000,4500,4500";
        a.Alignments = "1,1,1";
        a.SearchColumn = 1;
        a.ReturnColumn = 1;
        a.ListTitle = "LIST OF CITIES";
        ShowPagedMultiColumnPickList(a);
    });
    picture("FrmDatedialog", [&] { ShowDatePeriodDialog(host.get()); });
    picture("SOPT", [&] {
        ReportOptions o;
        o.List1.visible = true;
        for (const char *m : {"APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER"})
            o.List1.items << OptionItem{m, 0};
        // The query result replaces the whole of List2, so visible has to be set after it.
        o.List2 = optionListFromQuery(cnn(), "Select City, Citycode From City Order By City");
        o.List2.visible = true;
        o.Check1Caption = "Including Header And Footer";
        o.Label1Caption = "No. of Bills Column";
        o.Text1 = "2";
        ShowReportOptions(o, host.get());
    });
    picture("Frmaskdailydate", [&] { ShowSingleDateDialog("CASH BOOK", host.get()); });
    picture("FrmAskoption", [&] {
        ShowTaskPicker({"CASH IN HAND", "DAILY INFLOW/OUTFLOW", "RARIDI FEE BOOK", "MONTHLY FEE BOOK",
                        "PURCHASE BOOK", "SALES BOOK"},
                       0, host.get());
    });
    picture("VQ_FrmCusparty", [&] {
        // All three lists are given as comma-separated items with their IsList flag set, so no
        // query is needed to fill them. The third has no heading of its own.
        CriteriaParams p;
        p.Source1 = "|SL|CONTINUED,|CURP|NOT CONTINUED";
        p.IsList1 = 1;
        p.Headers1 = "SELECT";
        p.Mode1 = 1;
        p.Source2 = "NURSERY,LKG,UKG,|SL|CLASS I,CLASS II,CLASS III,CLASS IV,CLASS V";
        p.IsList2 = 1;
        p.Headers2 = "CLASS";
        p.Mode2 = 1;
        p.Source3 = "|CURP|A,B,C";
        p.IsList3 = 1;
        p.Mode3 = 1;
        p.CheckCaption = "STUDENTS NOT IN RARIDI CURRENTLY";
        p.AskPrompt = "ATTENDANCE DATE";
        p.Text1 = "01/04/2024";
        ShowCriteriaWindow(p, host.get());
    });
    {
        // Creating this window does not hold up the caller, so it is pictured directly and not
        // through picture(). The block ends its life before the test goes on.
        ProgressWindow progress(QStringLiteral("PLEASE WAIT !!! SEARCHING RECORDS ......"));
        // The value is set before the picture is taken, so the bar is shown partly filled.
        progress.setValue(40);
        QWidget *w = progress.window();
        ASSERT_TRUE(w);
        EXPECT_GT(QFileInfo(saveScreenshot(w, "Frmprogress")).size(), 0);
    }
}
