// The admission screen's panels, laid out in twips to the front panel of a 1366x768
// display: the header band and the admission keys, the student's own panels (details,
// photo, services, immunization, allergy and history, parents, documents), and the fee
// entry with the buttons, the opening-balance panel and the F2 list.
#include "students/FrmAdmission.h"

#include "accounts/PartyLookup.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/RecordNavigation.h"
#include "common/StartupHooks.h"
#include "common/StudentPhoto.h"
#include "masters/CanvasWindow.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "masters/PhotoFrame.h"
#include "masters/QuickAdd.h"
#include "masters/ScreenBuilders.h"
#include "output/ReportRunner.h"
#include "picklists/Dialogs.h"
#include "picklists/PickLists.h"
#include "settings/LookupBoxData.h"
#include "ui/FileDialogs.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <initializer_list>
#include <map>

namespace raridi::students {

namespace parts = masters::parts;

namespace {

// A caption, a yellow entry box (typed in capitals), a "+" quick-add button and a date box,
// each placed in twips.
QLabel *lab(QWidget *p, const QString &caption, int l, int t, int w)
{
    // The label gets an empty object name here, because most captions are never looked up. Where a
    // label has to be found later (Label85, Label12, LblOpCr), the caller sets the name on the
    // returned pointer.
    auto *x = parts::label(p, QString(), caption);
    parts::placeTw(x, l, t, w, 300);
    return x;
}

// Builds the single-line entry boxes of these panels, so a rule that belongs to all of them, such
// as typing in capitals, goes here. The widget's object name is what finds it afterwards: most
// callers keep no pointer, so a changed name also breaks whatever looks the box up.
QLineEdit *ebox(QWidget *p, const char *name, int l, int t, int w, int maxLen = 0)
{
    QLineEdit *b = parts::entryBox(p, QString::fromLatin1(name), maxLen);
    parts::placeTw(b, l, t, w, 300);
    parts::upperCaseTyping(b);
    return b;
}

// Registers the button under the QuickAdd role but connects no click itself. The object name is
// the only thing that tells one "+" from another, so each call needs its own.
QPushButton *plus(QWidget *p, const char *name, int l, int t)
{
    QPushButton *b = parts::button(p, QString::fromLatin1(name), QStringLiteral("+"));
    parts::placeTw(b, l, t, 300, 300);
    users::registerButtonRole(b, users::Role::QuickAdd);
    return b;
}

// Returns the date box because the screen keeps its date boxes in members (date1_, birth_,
// billDate_, dueDate_), unlike most of the entry boxes.
ui::MaskedDateEdit *dateBox(QWidget *p, const char *name, int l, int t, int w)
{
    auto *d = new ui::MaskedDateEdit(p);
    d->setObjectName(QString::fromLatin1(name));
    parts::placeTw(d, l, t, w, 300);
    return d;
}

// A field of a panel's row: its caption at `left`, `captionWidth` wide, the entry box 20
// twips after the caption (`width` wide, at most `maxLen` letters; 0 no limit) and, where
// the field has one, its "+" button 20 twips after the box.
struct Field {
    const char *caption;
    int left, captionWidth;
    const char *box;
    // The defaults let a row stop early, but the values are given by position: a field with a "+"
    // button and no length limit must still write the 0 before the button's name, as Session does
    // with 1400, 0, "Command5".
    int width, maxLen = 0;
    const char *plus = nullptr;
};

// Lays out one caption, box and optional "+" from a single left edge, and returns the box so that
// the caller can add a tool tip or key filter, or keep it in a member.
QLineEdit *field(QWidget *p, int top, const Field &f)
{
    lab(p, QString::fromLatin1(f.caption), f.left, top, f.captionWidth);
    // Worked through for Session: 7580 + 800 + 20 puts the box at 8400; with a width of 1400 it
    // ends at 9800, and the "+" stands at 9820 to 10120, just short of the next caption at 10180.
    // Widening a caption therefore moves both the box and the button to the right.
    const int boxLeft = f.left + f.captionWidth + 20;
    QLineEdit *b = ebox(p, f.box, boxLeft, top, f.width, f.maxLen);
    if (f.plus)
        plus(p, f.plus, boxLeft + f.width + 20, top);
    return b;
}

// The fields of a row, from left to right.
void fields(QWidget *p, int top, std::initializer_list<Field> row)
{
    // Creation order is also Qt's default tab order, so the order of the entries in a row matters
    // beyond their places. The boxes are not returned; a field that needs a filter or a tip is
    // built with field() instead.
    for (const Field &f : row)
        field(p, top, f);
}

} // namespace

// Builds the black band and the key frame under it, and sets text1_ and date1_. All places are
// fixed twips within kWidthTw, so a wider field has to take its room from its neighbours in the
// same row.
void FrmAdmission::buildHeader(QWidget *canvas)
{
    // Header band.
    auto *header = new QWidget(canvas);
    header->setObjectName(QStringLiteral("Picture1"));
    // A plain child QWidget does not paint its own background by default; without this the black
    // Window colour set below would not show, and the white and yellow captions would stand on the
    // canvas colour.
    header->setAutoFillBackground(true);
    {
        QPalette p = header->palette();
        p.setColor(QPalette::Window, Qt::black);
        header->setPalette(p);
    }
    parts::placeTw(header, 0, 0, kWidthTw, 360);
    auto *brand = new QLabel(QStringLiteral("Raridi  Admission"), header);
    brand->setStyleSheet(QStringLiteral("color: white; font: bold 11pt 'Arial';"));
    parts::placeTw(brand, 120, 30, 3500, 300);
    auto *title = new QLabel(QStringLiteral("New Student Admission"), header);
    title->setObjectName(QStringLiteral("Label1"));
    title->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); font: bold 16pt 'Arial';"));
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned in a place that ends at 3800 + 9100 = 12900, which leaves 180 twips to the
    // edge of the 13080 wide band.
    parts::placeTw(title, 3800, 0, 9100, 360);

    // Admission keys.
    auto *frame1 = parts::frame(canvas, QStringLiteral("Frame1"), QString());
    // The band ends at 360 and this frame runs from 370 to 1050; the student frame follows at
    // 1060. A third row of keys would mean moving every panel below.
    parts::placeTw(frame1, 60, 370, 12960, 680);
    text1_ = field(frame1, 70, {"Adm. No.", 100, 900, "Text1", 1100, 9});
    text1_->setToolTip(QStringLiteral("Admission No | <INSERT>: New Admission No, <PAGEUP>: Previous Admission No, "
                                      "<PAGEDOWN>: Next Admission No, <F2>: List of All Admissions"));
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(frame1, QStringLiteral("Adm. Date"), 2220, 70, 950);
    date1_ = dateBox(frame1, "MaskEdBox1", 3190, 70, 1300);
    date1_->setToolTip(QStringLiteral("Admission Date | Enter Date of Admission In 'dd/MM/yyyy' Format"));
    QLineEdit *text2 = field(frame1, 70, {"Reg. No.", 4600, 850, "Text2", 2000, 20});
    text2->setToolTip(QStringLiteral("Registration No | Please Enter/Verify Registeration No"));
    fields(frame1, 70,
           {{"Session", 7580, 800, "Text43", 1400, 0, "Command5"}, {"L. Medium", 10180, 900, "Text44", 1400, 0, "Command1"}});

    fields(frame1, 360,
           {{"Adm in Class", 100, 1200, "Text45", 1500, 0, "Command6"}, {"Section", 3240, 800, "Text46", 1200, 0, "Command8"}});
    QLineEdit *text35 = field(frame1, 360, {"Roll No.", 5680, 850, "Text35", 900, 5});
    text35->setToolTip(QStringLiteral("Roll No | Please Enter/Verify Roll No"));
    // Lets only Backspace (8), Enter (13) and the digits through. Enter has to stay in the list,
    // or the key would be dropped before it could act on the box.
    common::installKeyFilter(text35, [](int &key) -> int {
        if (key == 8 || key == 13 || (key >= '0' && key <= '9'))
            return key;
        // A refused key is cleared in the caller's variable as well as in the result: 'A' (65)
        // becomes 0, while '5' (53) comes back unchanged.
        key = 0;
        return 0;
    });
    QLineEdit *text60 = field(frame1, 360, {"A/C Code", 7580, 800, "Text60", 1100, 6});
    // Read-only stops typing, and the missing focus policy on the next line also takes the box out
    // of the Tab order and keeps a mouse click from putting the cursor in it. Text set by code
    // still shows.
    text60->setReadOnly(true);
    text60->setFocusPolicy(Qt::NoFocus);
    text60->setToolTip(QStringLiteral("A/c Code | Auto generated A/c Code not changeable"));
}

// Builds everything from the student's details down to the submitted documents, and sets birth_,
// options_, command33_, image2_ and list1_. The Ok button of the documents gets its role later, in
// buildFeePanels(), so this method has to run before that one.
void FrmAdmission::buildStudentPanels(QWidget *canvas)
{
    // Student information.
    auto *frame2 = parts::frame(canvas, QStringLiteral("Frame2"), QStringLiteral(" Student Information "));
    parts::placeTw(frame2, 60, 1060, 10860, 2580);
    // Tops of the eight rows inside the frame, 290 twips apart except for the last, which is 310
    // below its neighbour. The ward type row ends at 2240 + 300 = 2540, within the frame's height
    // of 2580, so there is no room for a ninth.
    const int r[8] = {190, 480, 770, 1060, 1350, 1640, 1930, 2240};
    field(frame2, r[0], {"Name", 100, 1100, "Text5", 4600, 50});
    lab(frame2, QStringLiteral("Date of Birth"), 5900, r[0], 1200);
    birth_ = dateBox(frame2, "MaskEdBox2", 7120, r[0], 1300);
    QLineEdit *text47 = field(frame2, r[0], {"Gender", 8520, 750, "Text47", 1450});
    text47->setToolTip(listTip());
    field(frame2, r[1], {"Address", 100, 1100, "Text6", 4600, 50});
    // The second address box has no caption of its own; it continues the row of Text6, which ends
    // at 100 + 1100 + 20 + 4600 = 5820.
    ebox(frame2, "Text7", 5900, r[1], 4840, 50);
    fields(frame2, r[2],
           {{"City", 100, 1100, "Text51", 2300, 0, "Command13"}, {"State", 3900, 700, "Text52", 2200, 0, "Command14"}});
    common::installKeyFilter(field(frame2, r[2], {"Pincode", 7200, 850, "Text8", 1200, 10}), &common::FilterAmountKey);
    fields(frame2, r[3],
           {{"Ph.(R)", 100, 1100, "Text9", 2300, 30},
            {"Ph. (O)", 3900, 700, "Text75", 2200, 30},
            {"Mob.", 7200, 850, "Text76", 2000, 30}});
    fields(frame2, r[4],
           {{"Caste", 100, 1100, "Text48", 2300, 0, "Command10"},
            {"Religion", 3900, 900, "Text49", 2000, 0, "Command9"},
            {"Nationality", 7200, 1100, "Text50", 2000, 0, "Command11"}});
    fields(frame2, r[5],
           {{"Blood Group", 100, 1100, "Text68", 2300, 0, "Command30"},
            {"Physical Status", 3900, 1400, "Text72", 1500, 0, "Command31"},
            {"In/Out Nature", 7200, 1300, "Text77", 1800, 0, "Command32"}});
    fields(frame2, r[6],
           {{"Id. Mark", 100, 1100, "Text57", 2600, 80},
            {"Previous Class", 3900, 1400, "Text83", 1000, 20},
            {"Prev. Raridi", 6400, 1100, "Text84", 1800, 20},
            {"T.C. No.", 9400, 700, "Text63", 620, 20}});
    lab(frame2, QStringLiteral("W.Type"), 100, r[7], 800);
    const char *optionCaptions[6] = {"General", "Staff", "Project", "Full Free", "Half Free", "Manual Dis"};
    const char *optionTips[6] = {"General | General Student , No Any Type of Discount", "", "",
                                 "Full Free | No Any Type of Fees Charged on Student",
                                 "Half Free | 50% Discount On Tution Fee Only",
                                 "Manual Discount | Manual Discount As Approved By Raridi Administration"};
    // The six buttons share frame2 as their parent, and Qt makes radio buttons of one parent
    // exclude each other, so no button group is needed. A further, unrelated radio button in this
    // frame would join the same choice.
    for (int i = 0; i < 6; ++i) {
        options_[i] = new QRadioButton(QString::fromLatin1(optionCaptions[i]), frame2);
        // Object names count from 1 while the array counts from 0: options_[3], Full Free, is
        // "Option4".
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Staff and Project have an empty text, for which Qt shows no tool tip.
        options_[i]->setToolTip(QString::fromLatin1(optionTips[i]));
        // Each button starts where the one before ends: 920 + 1050 = 1970, 1970 + 800 = 2770, and
        // so on to 5970 + 1300 = 7270, just before the Manual Dis button at 7290. A wider caption
        // shifts all that follow.
        const int lefts[6] = {920, 1970, 2770, 3770, 4850, 5970}, widths[6] = {1050, 800, 1000, 1080, 1120, 1300};
        parts::placeTw(options_[i], lefts[i], r[7], widths[i], 300);
        // A change of ward type toggles two buttons, the old one off and the new one on. Acting
        // only on the one switched on runs wardTypeChanged() once for each change.
        connect(options_[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                wardTypeChanged();
        });
    }
    // The connections are already made, so this check runs wardTypeChanged() during the build, at
    // a moment when command33_ is still null and Label85, Text85 and Command34 do not exist yet.
    // Anything added to that method has to allow for this first call.
    options_[0]->setChecked(true);
    command33_ = parts::button(frame2, QStringLiteral("Command33"), QStringLiteral("Manual Dis"));
    command33_->setToolTip(QStringLiteral("<'Enter> or <Click>  To Open Manual Discount - Fee Wise (Entry/Modify/Delete)"));
    parts::placeTw(command33_, 7290, r[7], 960, 300);
    connect(command33_, &QPushButton::clicked, this, [this] { openService(AdmissionService::ManualDiscount); });
    auto *label85 = lab(frame2, QStringLiteral("Project"), 8260, r[7], 700);
    // Named, unlike most captions, so that the label can be found together with its box Text85.
    label85->setObjectName(QStringLiteral("Label85"));
    ebox(frame2, "Text85", 8980, r[7], 1420);
    plus(frame2, "Command34", 10440, r[7]);

    // Photo.
    image2_ = masters::framedPhoto(canvas, QRect(10960, 1060, 2060, 1875), QStringLiteral("Student Photo"));
    auto *command12 = parts::button(canvas, QStringLiteral("Command12"), QStringLiteral("&B R O W S E"));
    command12->setToolTip(QStringLiteral("<'Enter> or <Click>  To Get Picture File of Student Photo"));
    parts::placeTw(command12, 10960, 2955, 2060, 345);
    users::registerButtonRole(command12, users::Role::Browse);

    // Bus, library, hostel.
    auto *frame9 = parts::frame(canvas, QStringLiteral("Frame9"), QString());
    parts::placeTw(frame9, 10960, 3320, 2060, 1080);
    const char *serviceCaptions[3] = {"Bus Student   :", "Library Member:", "Hostel Student:"};
    const char *serviceTips[3] = {"<'Enter> or <Click>  To Open Bus Allotment (Entry/Modify/Delete)",
                                  "<'Enter> or <Click>  To Open Library Member (Entry/Modify/Delete)",
                                  "<'Enter> or <Click>  To Open Hostel Allotment (Entry/Modify/Delete)"};
    // One row for each service, with numbered names: captions Label4 to Label6, the Yes/No states
    // Label7 to Label9 and the buttons Command23 to Command25. The library row (i = 1) is Label5,
    // Label8 and Command24.
    for (int i = 0; i < 3; ++i) {
        auto *c = lab(frame9, QString::fromLatin1(serviceCaptions[i]), 30, 60 + i * 340, 1400);
        c->setObjectName(QStringLiteral("Label%1").arg(4 + i));
        auto *a = lab(frame9, QStringLiteral("No"), 1440, 60 + i * 340, 320);
        a->setObjectName(QStringLiteral("Label%1").arg(7 + i));
        auto *b = parts::button(frame9, QStringLiteral("Command%1").arg(23 + i), QStringLiteral("..."));
        b->setToolTip(QString::fromLatin1(serviceTips[i]));
        parts::placeTw(b, 1760, 60 + i * 340, 280, 300);
        // The row number is cast to the enum, so the captions, the tool tips and the rows must
        // keep the order Bus, Library, Hostel of AdmissionService. Inserting a value before Hostel
        // in the enum would make a button open another service's window.
        const AdmissionService service = AdmissionService(i);
        // The service is captured by value, since the loop's local is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, service] { openService(service); });
    }

    // Immunization.
    auto *frame3 = parts::frame(canvas, QStringLiteral("Frame3"), QStringLiteral("Immunization Status"));
    // The left column is stacked with 20 twips between frames: this one ends at 4350, the parents
    // run from 4370 to 5470, the documents from 5490 to 6710, and the button bar starts at 6730. A
    // taller frame pushes all those below it.
    parts::placeTw(frame3, 60, 3660, 6500, 690);
    const char *vaccines[9] = {"BCG", "OPV", "DPT", "Booster For OPV", "Booster For DPT", "Measles", "MMR", "Thyroid",
                               "Hepatitis-B"};
    for (int i = 0; i < 9; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(vaccines[i]), frame3);
        // The boxes are named Check3 (BCG) to Check11 (Hepatitis-B). The list's order therefore
        // decides which name a vaccine has, and a new one inserted in the middle would shift the
        // names after it.
        c->setObjectName(QStringLiteral("Check%1").arg(3 + i));
        // Each caption whole beside its tick box: the two boosters take the row's room.
        const int lefts[9] = {100, 900, 1700, 2500, 4300, 100, 1200, 2080, 3100};
        const int widths[9] = {780, 780, 780, 1780, 2120, 1080, 860, 1020, 1400};
        // The first five boxes stand in the upper row at 200 and the other four at 440, which is
        // why the lefts start again at 100 with the sixth. The widest, Booster For DPT, ends at
        // 4300 + 2120 = 6420 in a frame of 6500.
        parts::placeTw(c, lefts[i], i < 5 ? 200 : 440, widths[i], 240);
    }

    // Allergy and history.
    auto *frame5 = parts::frame(canvas, QStringLiteral("Frame5"), QString());
    parts::placeTw(frame5, 6600, 3660, 4320, 690);
    field(frame5, 60, {"Allergy From", 60, 1400, "Text73", 2780, 100});
    // The long caption wraps over two lines within its place; the tool tip gives it whole.
    auto *history = lab(frame5, QStringLiteral("Birth History/ History of Major Illnes/Disorder"), 60, 340, 1400);
    history->setToolTip(QStringLiteral("Birth History/ History of Major Illnes/Disorder"));
    history->setWordWrap(true);
    // Replaces the place given by lab(), whose fixed height of 300 is too low for two lines. The
    // caption now ends at 2160, before the text box at 2200.
    parts::placeTw(history, 60, 290, 2100, 400);
    // Typed as is, over several lines.
    auto *text74 = new QPlainTextEdit(frame5);
    text74->setObjectName(QStringLiteral("Text74"));
    // Without this, Tab would put a tab character into the text instead of moving on to the next
    // field, as it does in the single-line boxes.
    text74->setTabChangesFocus(true);
    // The box is only 300 twips high, as low as a single-line one, so the bar stays visible to
    // show that there may be more text and to reach it.
    text74->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    parts::placeTw(text74, 2200, 370, 2060, 300);

    // Parents.
    auto *frame6 = parts::frame(canvas, QStringLiteral("Frame6"), QStringLiteral(" Fathers / Mothers Information "));
    parts::placeTw(frame6, 60, 4370, 6500, 1100);
    lab(frame6, QStringLiteral("Father's Name"), 100, 180, 2100);
    lab(frame6, QStringLiteral("Qualification"), 2220, 180, 1500);
    lab(frame6, QStringLiteral("Occupation"), 4040, 180, 1400);
    lab(frame6, QStringLiteral("Inc. P.A."), 5560, 180, 880);
    // A row for each parent under the captions: the name, the qualification and the
    // occupation with their "+" buttons, and the income (an amount).
    const struct {
        int top;
        const char *name, *qualification, *qualificationAdd, *occupation, *occupationAdd, *income;
    } parents[] = {{470, "Text10", "Text53", "Command15", "Text54", "Command16", "Text69"},
                   {780, "Text11", "Text55", "Command17", "Text56", "Command18", "Text70"}};
    for (const auto &p : parents) {
        ebox(frame6, p.name, 100, p.top, 2100, 50);
        ebox(frame6, p.qualification, 2220, p.top, 1480);
        plus(frame6, p.qualificationAdd, 3710, p.top);
        ebox(frame6, p.occupation, 4040, p.top, 1180);
        plus(frame6, p.occupationAdd, 5230, p.top);
        QLineEdit *income = ebox(frame6, p.income, 5560, p.top, 880, 50);
        income->setAlignment(Qt::AlignRight);
        // The same amount filter as on the fee and bill amounts, set on each parent's income box
        // in turn.
        common::installKeyFilter(income, &common::FilterAmountKey);
    }

    // Documents.
    auto *frame7 = parts::frame(canvas, QStringLiteral("Frame7"), QStringLiteral(" Documents Submitted "));
    parts::placeTw(frame7, 60, 5490, 6500, 1220);
    ebox(frame7, "Text58", 100, 220, 4900);
    plus(frame7, "Command19", 5020, 220);
    auto *command20 = parts::button(frame7, QStringLiteral("Command20"), QStringLiteral("Ok"));
    command20->setToolTip(
        QStringLiteral("Ok | <Enter> or <Click> or <ALT+O>: Add Selected Document to Documents Submitted Window"));
    parts::placeTw(command20, 5400, 220, 1000, 300);
    // Kept in a member because the list is redrawn from the state's lines; the entry box Text58
    // above it is where a chosen document goes back for editing.
    list1_ = new QListWidget(frame7);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setToolTip(QStringLiteral(" Documents Submitted Window | <Double-Click>: Send Selected Document Up For Edit"));
    parts::placeTw(list1_, 100, 500, 6300, 640);
}

// Builds the fee entry, the buttons, the opening-balance panel and the F2 list. It has to run
// after the other two builders: it looks up Command20 from the student panels, and its last two
// panels must be created after the sections they cover, since Qt stacks later siblings on top.
void FrmAdmission::buildFeePanels(QWidget *canvas)
{
    // Fee entry and grid.
    auto *frame8 = parts::frame(canvas, QStringLiteral("Frame8"), QStringLiteral(" Fee Detail"));
    parts::placeTw(frame8, 6600, 4420, 6420, 620);
    QLineEdit *text59 = field(frame8, 240, {"Fee Name", 100, 900, "Text59", 2700});
    text59->setToolTip(QStringLiteral("Fee Name | <Enter> or <Double Click> List of Fee Accounts For Selection, "
                                      "<Ctrl+D> Get Class Admission Fee Structure, <Ctrl+A> or <F9> Go To Fee Detail "
                                      "Window For Edit"));
    auto *command21 = plus(frame8, "Command21", 3740, 240);
    command21->setToolTip(QStringLiteral("<'Enter> or <Click>  To Open Fee Account (Entry/Modify/Delete)"));
    lab(frame8, QStringLiteral("Charge"), 4080, 240, 650);
    QLineEdit *text17 = ebox(frame8, "Text17", 4740, 240, 1000, 12);
    text17->setAlignment(Qt::AlignRight);
    common::installKeyFilter(text17, &common::FilterAmountKey);
    auto *command22 = parts::button(frame8, QStringLiteral("Command22"), QStringLiteral("Ok"));
    command22->setToolTip(QStringLiteral("Ok | <Enter> or <Click> : Add Selected Fee And Its Charge to Fee Detail Window"));
    parts::placeTw(command22, 5780, 240, 560, 300);
    auto *frame11 = parts::frame(canvas, QStringLiteral("Frame11"), QString());
    parts::placeTw(frame11, 6600, 5060, 6420, 1650);
    // The grid is drawn from the fee lines of the state, not typed into: Text59 and Text17 above
    // take a line, and Command22 adds it.
    grid1_ = new ui::FlexGrid(frame11);
    grid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid1_->setToolTip(QStringLiteral("Fee Detail Window | <Double-Click>: Send Selected Fee Up For Edit, <Ctrl+A> or "
                                      "<F9>: Go To Fee Name"));
    parts::placeTw(grid1_, 100, 100, 6220, 1180);
    auto *label11 = lab(frame11, QStringLiteral("Total Fee"), 2900, 1300, 1400);
    label11->setObjectName(QStringLiteral("Label11"));
    auto *label12 = lab(frame11, QStringLiteral("0.00"), 4320, 1300, 2000);
    // The total is named so that its text can be replaced; the 0.00 stands only until the fees are
    // first shown.
    label12->setObjectName(QStringLiteral("Label12"));
    label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Hidden codes, flags and totals.
    for (const char *name : {"Text19", "Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Text26", "Text27",
                             "Text28", "Text29", "Text30", "Text31", "Text32", "Text33", "Text78", "Text79", "Text80",
                             "Text81", "Text82", "Text86"})
        parts::hiddenBox(canvas, QString::fromLatin1(name));
    // Kept in a member, whereas the hidden boxes above can be reached only by their object names.
    check1_ = parts::hiddenCheck(canvas, QStringLiteral("Check1"));

    // Buttons.
    auto *frame4 = parts::frame(canvas, QStringLiteral("Frame4"), QString());
    parts::placeTw(frame4, 60, 6730, 12960, 460);
    command2_ = parts::button(frame4, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    command2_->setToolTip(
        QStringLiteral("Accept/Modify | <Enter> or <Click> or <ALT+A> or <ALT+M> : Save Student Admission No."));
    command7_ = parts::button(frame4, QStringLiteral("Command7"), QStringLiteral("&Print Preview"));
    command7_->setToolTip(QStringLiteral("Print Preview | <Enter> or <Click> or <ALT+P>: Print Preview of Admission No."));
    command29_ = parts::button(frame4, QStringLiteral("Command29"), QStringLiteral("&Show Op-Balance"));
    command29_->setToolTip(QStringLiteral(
        "Show/Hide Op-Balance | <Enter> or <Click> or <ALT+S> or <ALT+H>: Show/Hide Opening Balance"));
    command3_ = parts::button(frame4, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command3_->setToolTip(QStringLiteral("Delete | <Enter> or <Click> or <ALT+D>: Delete Admission No."));
    command4_ = parts::button(frame4, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    command4_->setToolTip(QStringLiteral("Reject | <Enter> or <Click> or <ALT+R>: Close Student Admission"));
    // Places the buttons in the order they are listed, not in the order of their numbers, 2550
    // twips apart: 120, 2670, 5220, 7770 and 10320. The last ends at 12620 within the 12960 wide
    // frame, so a sixth would not fit without narrowing the others.
    int bi = 0;
    for (QPushButton *b : {command2_, command7_, command29_, command3_, command4_})
        parts::placeTw(b, 120 + 2550 * bi++, 60, 2300, 345);
    // Command20 is a local of buildStudentPanels(), so it is fetched by name here. findChild()
    // searches the children of this screen, which means the canvas must already belong to it and
    // the button must exist. Reject and Show Op-Balance are given no role in this list.
    parts::buttonRoles({{command2_, users::Role::Save}, {command3_, users::Role::Delete},
                        {command7_, users::Role::Print},
                        {findChild<QPushButton *>(QStringLiteral("Command20")), users::Role::Save},
                        {command22, users::Role::Save}});

    // Opening-balance panel.
    picture4_ = parts::frame(canvas, QStringLiteral("Picture4"), QString());
    // Covers the parents, documents and fee sections, from 4370 down to 6710, and stops short of
    // the button bar at 6730, so that the button which hides the panel again stays within reach.
    parts::placeTw(picture4_, 60, 4370, 12960, 2340);
    auto *frame13 = parts::frame(picture4_, QStringLiteral("Frame13"), QString());
    parts::placeTw(frame13, 60, 60, 12840, 700);
    const char *billLabels[7] = {"Bill No.", "Bill Date", "Due Date", "Cr Amount", "Dr Amount", "Fee Month", "Fee Name"};
    const int billLefts[7] = {60, 1320, 2640, 3960, 5280, 6600, 9240};
    for (int i = 0; i < 7; ++i)
        lab(frame13, QString::fromLatin1(billLabels[i]), billLefts[i], 60, 1200);
    QLineEdit *text62 = ebox(frame13, "Text62", 60, 360, 1200, 9);
    common::installKeyFilter(text62, &common::FilterAmountKey);
    billDate_ = dateBox(frame13, "MaskEdBox3", 1320, 360, 1260);
    dueDate_ = dateBox(frame13, "MaskEdBox4", 2640, 360, 1260);
    for (const char *n : {"Text64", "Text65"}) {
        // The sixth character tells the two boxes apart: "Text64" has '4' there and goes to 3960
        // under Cr Amount, "Text65" goes to 5280 under Dr Amount. Renaming either box would also
        // move it.
        QLineEdit *b = ebox(frame13, n, n[5] == '4' ? 3960 : 5280, 360, 1260, 12);
        b->setAlignment(Qt::AlignRight);
        common::installKeyFilter(b, &common::FilterAmountKey);
    }
    ebox(frame13, "Text66", 6600, 360, 2220);
    plus(frame13, "Command27", 8840, 360);
    ebox(frame13, "Text67", 9240, 360, 2300);
    plus(frame13, "Command28", 11560, 360);
    auto *command26 = parts::button(frame13, QStringLiteral("Command26"), QStringLiteral("Ok"));
    // The row is filled to the end: the "+" of the fee name ends at 11560 + 300 = 11860, and this
    // button runs from 11900 to 12760 in a frame of 12840.
    parts::placeTw(command26, 11900, 360, 860, 300);
    users::registerButtonRole(command26, users::Role::Save);
    auto *frame12 = parts::frame(picture4_, QStringLiteral("Frame12"), QString());
    parts::placeTw(frame12, 60, 780, 12840, 1500);
    grid2_ = new ui::FlexGrid(frame12);
    grid2_->setObjectName(QStringLiteral("MSHFlexGrid2"));
    parts::placeTw(grid2_, 60, 100, 12720, 1040);
    lab(frame12, QStringLiteral("No. of Bills :  "), 60, 1180, 1500);
    // Only the figures get object names (LblNitem, LblOpCr, LblOpDr), as their texts change with
    // the bills; the captions beside them stay as built.
    lab(frame12, QStringLiteral("0"), 1580, 1180, 800)->setObjectName(QStringLiteral("LblNitem"));
    lab(frame12, QStringLiteral("Total Cr Amount :  "), 3960, 1180, 1800);
    lab(frame12, QStringLiteral("0.00"), 5780, 1180, 1400)->setObjectName(QStringLiteral("LblOpCr"));
    lab(frame12, QStringLiteral("Total Dr Amount :  "), 7800, 1180, 1800);
    lab(frame12, QStringLiteral("0.00"), 9620, 1180, 1400)->setObjectName(QStringLiteral("LblOpDr"));
    // Starts hidden to agree with openingShown_, which starts false. Without the explicit hide the
    // panel would appear along with the screen and cover the sections beneath it.
    picture4_->hide();
    picture4_->setAutoFillBackground(true); // over the lower sections: painted, not see-through

    // The F2 list.
    parts::pickList(canvas, {&frame10_, &grid3_, &label10_, "Label10"},
                    {3100, 370, 9900, 6340, 9780, 5860, 6060, 9000, 220});
    // Like the panel above, the list lies over other sections and has to paint its own background.
    // The three members were filled in by pickList() through their addresses, so they may be used
    // only after that call.
    frame10_->setAutoFillBackground(true);
    // Sends the list's events through this screen's eventFilter() before the grid handles them
    // itself.
    grid3_->installEventFilter(this);
    parts::paintCurrentCellOnEnter(grid3_);
}

} // namespace raridi::students
