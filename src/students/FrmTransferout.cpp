/*
 * Records a student's leaving, shows and deletes stored transfers, lists them and prints their
 * certificates. Two hidden boxes carry the data flow: a change of Text10 (admission number) loads
 * the student panel and writes Text13 (account code), and a change of Text13 refills the ledger
 * and its totals. The number box leads to ShowTransferRecord, which fills the screen, sets the
 * mode and keeps the record's stamp. Saving gathers the boxes through entry(), which adds that
 * stamp for a stored record, and deleting passes it too. The leaving type steers which panels
 * show, where the focus goes and which certificate is printed.
 */
#include "students/FrmTransferout.h"
#include "common/ReadOrNone.h"
#include "students/StudentScreenParts.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "common/RecordNavigation.h"
#include "common/StudentPhoto.h"
#include "accounts/LedgerLines.h"
#include "masters/DocumentSave.h"
#include "masters/BoxTexts.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::students {

namespace parts = masters::parts;

namespace {

// Serves both as the object name of the screen and as the form name handed to the narration note
// keys, so changing it affects both uses.
const QString kForm = QStringLiteral("FrmTransferout");
const QString kListTip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
const QString kBlackYellow = QStringLiteral("background: black; color: yellow;");

// The student panel: caption, value label, left, top, width (twips, inside the panel).
struct PanelLine {
    // Null for a value that continues the line above or beside it. Otherwise the caption label
    // starts 1260 twips left of the value and is 1250 wide: for left = 1400 it runs from 140 to
    // 1390, a gap of 10 before the value. A captioned line therefore needs left of at least 1260.
    const char *caption;
    const char *name;
    int left, top, width;
};
// The constructor builds the labels from this table and LoadTransferStudent clears them from it. A
// new line is also filled only when its name is added to the values there. Removing a line that is
// still in those values would make label() return null and crash the screen.
const PanelLine kPanel[] = {
    {"Father Name", "Label2", 1400, 300, 2950},  {"Mother Name", "Label4", 1400, 630, 2950},
    {"Address", "Label5", 1400, 960, 2950},     {nullptr, "Label6", 1400, 1290, 2950},
    {nullptr, "Label7", 1400, 1620, 1450},       {nullptr, "Label8", 2900, 1620, 1450},
    {"Pin Code", "Label9", 1400, 1950, 1450},    {"Phone", "Label10", 1400, 2280, 1450},
    {"Regd. No.", "Label11", 1400, 2610, 1450},  {"Adm. Date", "Label15", 1400, 2940, 1450},
    {"Adm. Class", "Label12", 4200, 2280, 900},  {nullptr, "Label13", 5150, 2280, 850},
    {"Cur. Class", "Label24", 4200, 2610, 900},  {nullptr, "Label19", 5150, 2610, 850},
};

// The boxes whose keys reach the saved notes, with the field they are kept for.
const std::pair<const char *, const char *> kNotes[] = {
    {"Text22", "Prevexam"}, {"Text6", "Examgrade"},       {"Text5", "Boardname"},
    {"Text7", "Subject1"},  {"Text14", "Subject2"},       {"Text17", "Reason"},
    {"Text18", "Otheractivity1"}, {"Text19", "Otheractivity2"}, {"Text20", "Otheractivity3"},
};

// These twelve boxes are the same ones as in kFacts; those in kNotes are a part of them. A new
// fact box belongs in this list for upper-case typing, in kFacts to be saved and shown, in the
// cleared names of ShowTransferRecord and in the router's field order.
const char *const kFreeText[] = {"Text22", "Text2", "Text6", "Text5", "Text7", "Text14",
                                 "Text15", "Text21", "Text17", "Text18", "Text19", "Text20"};

// The certificate's facts by the boxes that hold them, read for a save and shown again.
using T = TransferEntry;
// Pointers to members let one table serve both directions: entry() reads the boxes into a
// TransferEntry and ShowTransferRecord writes a stored one back, so the two cannot get out of
// step.
const masters::BoxText<T> kFacts[] = {
    {"Text2", &T::examYear},    {"Text22", &T::prevExam},  {"Text6", &T::examGrade},  {"Text5", &T::boardName},
    {"Text7", &T::subject1},    {"Text14", &T::subject2},  {"Text15", &T::character}, {"Text21", &T::othersGrade},
    {"Text18", &T::activity1},  {"Text19", &T::activity2}, {"Text20", &T::activity3}, {"Text17", &T::reason},
};

} // namespace

// The order of the steps matters: widgets first, because the router, the lookups and the
// connections fetch them by object name; then the signals; and last the starting values, so that
// the connected handlers see them.
FrmTransferout::FrmTransferout(QWidget *parent) : DocumentEntryScreen(parent, kTransferMenuKey)
{
    setObjectName(kForm);
    setWindowTitle(QString());
    QWidget *header = steelBlueWindow(this, 13260, 7580);
    bandTitle(header, QStringLiteral("Label1"), QStringLiteral("Students Transfer Out"), 4000, 20, 9000, 380);
    auto *banner = new QLabel(QStringLiteral("School Office Management"), header);
    banner->setObjectName(QStringLiteral("Label3"));
    banner->setStyleSheet(QStringLiteral("color: white; font: 8pt 'Arial';"));
    banner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(banner, 4000, 380, 9000, 200);
    bandBrand(header, QStringLiteral("Raridi  Students"))->setObjectName(QStringLiteral("Text3"));

    auto styled = [](QLineEdit *b) {
        b->setStyleSheet(kBlackYellow);
        return b;
    };
    auto lab = [](QWidget *parent, const QString &caption, int left, int top, int width) {
        QLabel *l = parts::label(parent, QString(), caption);
        parts::placeTw(l, left, top, width, 300);
        return l;
    };
    auto ebox = [&styled](QWidget *parent, const char *name, int left, int top, int width, int maxLen) {
        QLineEdit *b = styled(parts::entryBox(parent, QString::fromLatin1(name), maxLen));
        parts::placeTw(b, left, top, width, 315);
        return b;
    };

    // Transfer header.
    auto *head = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(head, 60, 640, 6915, 1380);
    lab(head, QStringLiteral("Transfer No."), 120, 150, 1400);
    text1_ = ebox(head, "Text1", 1560, 150, 1200, 9);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(head, QStringLiteral("Transfer Date"), 3600, 150, 1400);
    date_ = new ui::MaskedDateEdit(head);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    date_->setFont(QFont(QStringLiteral("Courier New")));
    parts::placeTw(date_, 5100, 150, 1500, 315);
    lab(head, QStringLiteral("Student Name"), 120, 550, 1400);
    QLineEdit *text12 = ebox(head, "Text12", 1560, 550, 5100, 50);
    text12->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: yellow;"));
    text12->setToolTip(kListTip);
    lab(head, QStringLiteral("Type"), 120, 950, 1400);
    QLineEdit *text23 = ebox(head, "Text23", 1560, 950, 2400, 20);
    text23->setStyleSheet(QStringLiteral("background: rgb(64, 0, 64); color: yellow;"));
    text23->setToolTip(kListTip);
    // A container for the caption and the date together, so that showPanelsForType can hide both
    // with one call.
    typePanels_.upTo = new QWidget(head);
    typePanels_.upTo->setObjectName(QStringLiteral("Picture2"));
    parts::placeTw(typePanels_.upTo, 4000, 900, 2800, 420);
    lab(typePanels_.upTo, QStringLiteral("Up To Date"), 0, 50, 1200);
    upto_ = new ui::MaskedDateEdit(typePanels_.upTo);
    upto_->setObjectName(QStringLiteral("MaskEdBox2"));
    upto_->setFont(QFont(QStringLiteral("Courier New")));
    parts::placeTw(upto_, 1200, 50, 1500, 315);

    // Certificate facts.
    auto *facts = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(facts, 60, 2020, 6915, 2040);
    typePanels_.prevExam = new QWidget(facts);
    typePanels_.prevExam->setObjectName(QStringLiteral("Picture6"));
    parts::placeTw(typePanels_.prevExam, 60, 120, 6700, 360);
    lab(typePanels_.prevExam, QStringLiteral("Prev. Exam"), 60, 30, 1400);
    ebox(typePanels_.prevExam, "Text22", 1500, 30, 5100, 50);
    // Takes exactly the same place as the previous-exam panel above (60, 120, 6700 by 360), so
    // just one of the two may be visible at a time; showPanelsForType sees to that.
    typePanels_.passingYear = new QWidget(facts);
    typePanels_.passingYear->setObjectName(QStringLiteral("Picture5"));
    parts::placeTw(typePanels_.passingYear, 60, 120, 6700, 360);
    lab(typePanels_.passingYear, QStringLiteral("Passing Year"), 60, 30, 1400);
    ebox(typePanels_.passingYear, "Text2", 1500, 30, 1500, 20);
    lab(facts, QStringLiteral("Passing Grade/Division"), 120, 520, 2200);
    ebox(facts, "Text6", 2400, 520, 1800, 30);
    lab(facts, QStringLiteral("Board Name"), 120, 880, 1400);
    ebox(facts, "Text5", 1560, 880, 5200, 80);
    lab(facts, QStringLiteral("Subjects"), 120, 1240, 1400);
    ebox(facts, "Text7", 1560, 1240, 5200, 100);
    ebox(facts, "Text14", 1560, 1580, 5200, 100);
    lab(facts, QStringLiteral("Character"), 4300, 520, 900);
    ebox(facts, "Text15", 5200, 520, 1560, 50);

    // Student personal detail.
    auto *student = parts::frame(this, QStringLiteral("Frame3"), QStringLiteral(" Student Personal Detail "));
    parts::placeTw(student, 7020, 640, 6135, 3420);
    for (const PanelLine &p : kPanel) {
        if (p.caption)
            lab(student, QString::fromLatin1(p.caption), p.left - 1260, p.top, 1250);
        QLabel *v = parts::label(student, QString::fromLatin1(p.name), QString());
        v->setStyleSheet(kBlackYellow);
        parts::placeTw(v, p.left, p.top, p.width, 300);
    }
    photo_ = new QLabel(student);
    photo_->setObjectName(QStringLiteral("Image2"));
    // Stretches the picture to fill the label, so a photo of another shape is distorted rather
    // than cropped.
    photo_->setScaledContents(true);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setText(QStringLiteral("Student Photo"));
    photo_->setStyleSheet(QStringLiteral("border: 1px solid black;"));
    parts::placeTw(photo_, 4500, 300, 1500, 1700);

    // Reason and other activities.
    auto *reason = parts::frame(this, QStringLiteral("Frame4"), QString());
    parts::placeTw(reason, 60, 4080, 13095, 960);
    lab(reason, QStringLiteral("Grade Of Other Activities"), 120, 120, 2400);
    ebox(reason, "Text21", 2600, 120, 1500, 30);
    lab(reason, QStringLiteral("Reason Of Transfer"), 4300, 120, 1800);
    ebox(reason, "Text17", 6150, 120, 6800, 150);
    lab(reason, QStringLiteral("Other Activities"), 120, 560, 1700);
    lab(reason, QStringLiteral("1."), 1850, 560, 250);
    ebox(reason, "Text18", 2100, 560, 3400, 80);
    lab(reason, QStringLiteral("2."), 5600, 560, 250);
    ebox(reason, "Text19", 5850, 560, 3400, 80);
    lab(reason, QStringLiteral("3."), 9350, 560, 250);
    ebox(reason, "Text20", 9600, 560, 3400, 80);

    // Student account detail.
    auto *account = parts::frame(this, QStringLiteral("Frame5"), QStringLiteral(" Student Account Detail "));
    parts::placeTw(account, 60, 5060, 13095, 1860);
    ledger_ = new ui::FlexGrid(account);
    ledger_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(ledger_, 60, 240, 12960, 1240);
    lab(account, QStringLiteral("Total Dr Amount :"), 5600, 1520, 1700);
    QLabel *label20 = parts::label(account, QStringLiteral("Label20"), QStringLiteral("0.00"));
    label20->setStyleSheet(kBlackYellow);
    label20->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(label20, 7300, 1520, 1700, 300);
    lab(account, QStringLiteral("Total Cr Amount :"), 9300, 1520, 1700);
    QLabel *label22 = parts::label(account, QStringLiteral("Label22"), QStringLiteral("0.00"));
    label22->setStyleSheet(kBlackYellow);
    label22->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts::placeTw(label22, 11000, 1520, 1700, 300);

    // Buttons.
    print_ = buildButtons({.parent = this, .frameName = "Frame6", .frameTw = QRect(60, 6940, 13095, 620),
                           .printName = "Command7", .lefts = {1200, 4200, 7200, 10200}, .topTw = 130,
                           .widthTw = 2000, .heightTw = 400, .printRight = true});
    for (QPushButton *b : {command2_, print_, command3_, command4_})
        b->setFont(QFont(QStringLiteral("Tahoma")));
    // Nothing stored is on the screen yet; ShowTransferRecord enables the button once a record is
    // found and the print right is held.
    print_->setEnabled(false);

    // Hidden state.
    QLineEdit *text16 = parts::hiddenBox(this, QStringLiteral("Text16"));
    text16->setText(QStringLiteral("0"));
    for (const char *name : {"Text10", "Text13"})
        parts::hiddenBox(this, QString::fromLatin1(name));
    auto *check2 = parts::hiddenCheck(this, QStringLiteral("Check2"));

    // The list of stored transfers.
    buildList(this, QRect(3300, 640, 9855, 6900), 150, 6400, QStringLiteral("Label17"), 6600, 7000, 240);
    frame10_->hide();

    // Keys.
    keys_ = new ui::KeyRouter(this);
    // This is the order of entry, which focusNext in typeEnter follows from Text23. Text22, Text2
    // and the up-to date are all listed, although the leaving type decides which of them are
    // visible.
    keys_->setFields({text1_, date_, text12, text23, upto_, box("Text22"), box("Text2"), box("Text6"), box("Text5"),
                      box("Text7"), box("Text14"), box("Text15"), box("Text21"), box("Text17"), box("Text18"),
                      box("Text19"), box("Text20")});
    for (QPushButton *b : {command2_, print_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(ledger_);
    keys_->setButtons({command2_, print_, command3_, command4_}, text1_);
    // Reject is exempt from the field validators, so a wrong number, date or type does not keep
    // the clerk from giving up the entry.
    keys_->setCausesValidation(command4_, false);
    keys_->setNavigation(text1_, ui::KeyRouter::EnterMoves);

    number_ = new parts::RecordNumberBox(this, text1_, text16, check2, QStringLiteral("Transferno"),
                                         QStringLiteral("Transfer"));
    number_->heldPrefix = QStringLiteral("Transfer No ");
    number_->onShow = [this] { ShowTransferRecord(); };
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    // This handler moves the focus itself, so it runs the number's leave check first. It then goes
    // to the exam box that is visible for the type, by the same test as showPanelsForType: Text2
    // for the leaving certificate, Text22 for the others and for an empty type.
    keys_->onKey(text1_, Qt::Key_Escape, [this] {
        if (!number_->leaveCheck())
            return;
        (box("Text23")->text().trimmed() == QLatin1String(kLeavingCertificateType) ? box("Text2") : box("Text22"))
            ->setFocus(Qt::OtherFocusReason);
    });
    keys_->onKey(text1_, Qt::Key_F2, [this] { ListTransfers(); });
    // A validator answers true when the field may be left, hence the negation.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_->Text()); });

    // The student: an admission number, a name or a registration number.
    {
        ui::LookupBoxConfig cfg;
        // A database error ends up as "no match", the same answer as for an unknown student, so
        // nothing is thrown into the key handling.
        cfg.find = [](const QString &text) -> std::optional<ui::LookupMatch> {
            try {
                if (auto m = common::findCodeAndName(text, QStringLiteral("Studentname"), QStringLiteral("Admissionno"),
                                                     QStringLiteral("Admission"), QStringLiteral("Registrationno")))
                    return ui::LookupMatch{m->code, m->name};
            } catch (const db::Error &) {
            }
            return std::nullopt;
        };
        // The LEFT JOINs keep a student in the list when her class, section, city or another code
        // has no matching row. The headings, the widths and the row of ones each have twelve
        // entries, one per selected column, and must change together. Counted from 0, the name is
        // column 3 and the admission number column 0, the two numbers passed last.
        cfg.openList = [](QLineEdit *b, QWidget *next) {
            picklists::ShowMultiColumnPickList(
                b,
                QStringLiteral(
                    "SELECT a.Admissionno, a.Admissiondate, a.Registrationno, a.Studentname, c.Class, s.[Section], "
                    "a.Rollno, a.Fathername, ci.City, st.State, se.[Session], m.Lmedium FROM Admission a "
                    "LEFT JOIN Class c ON c.Classcode = a.Classcode LEFT JOIN [Section] s ON s.Sectioncode = a.Sectioncode "
                    "LEFT JOIN City ci ON ci.Citycode = a.City LEFT JOIN State st ON st.Statecode = a.State "
                    "LEFT JOIN Lmedium m ON m.Lmediumno = a.Lmedium LEFT JOIN [Session] se ON se.Sessionno = a.[Session] "
                    "WHERE a.Admissiondate IS NOT NULL ORDER BY a.Studentname"),
                next,
                QStringLiteral("ADM NO,ADM DATE,REGD NO,STUDENT NAME,CLASS,SECTION,ROLL NO,FATHER NAME,CITY,STATE,"
                               "SESSION,MEDIUM"),
                QStringLiteral("1000,1100,1800,3500,1500,1000,1200,3000,2000,2000,1500,2000"),
                QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1"), 3, 0);
        };
        cfg.focusAfterChoice = text23;
        new ui::LookupBox(text12, box("Text10"), cfg, keys_, nullptr);
    }
    // An emptied name drops the admission number too. That change runs LoadTransferStudent, which
    // clears the panel, the account and the ledger, so no details stay on show for a student who
    // is no longer named. Spaces count as empty.
    connect(text12, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty())
            box("Text10")->clear();
    });
    // Qt sends textChanged only when the text really differs. Setting the same admission number
    // again loads nothing, which is why ShowTransferRecord clears the box before filling it.
    connect(box("Text10"), &QLineEdit::textChanged, this, [this] { LoadTransferStudent(); });
    connect(box("Text13"), &QLineEdit::textChanged, this, [this] { fillLedger(); });

    // The kind of leaving.
    parts::upperCaseTyping(text23);
    keys_->onKey(text23, Qt::Key_Return, [this] { typeEnter(); });
    keys_->setLookup(text23, [this] { openTypeList(); });
    // The check may also change the box, completing what was typed to a full type; that change
    // reaches showPanelsForType through textChanged below.
    keys_->setValidator(text23, [text23] { return common::CompleteLeavingTypeText(text23); });
    connect(text23, &QLineEdit::textChanged, this, [this] { showPanelsForType(); });

    for (const char *name : kFreeText)
        parts::upperCaseTyping(box(name));
    for (const auto &[name, field] : kNotes)
        masters::attachNarrationNoteKeys(box(name), kForm, QString::fromLatin1(field), QStringLiteral("Transfer"));
    // A shortcut past the remaining facts to the reason; a second Esc there goes on to the
    // buttons.
    for (const char *name : {"Text2", "Text22"})
        keys_->onKey(box(name), Qt::Key_Escape, [this] { box("Text17")->setFocus(Qt::OtherFocusReason); });
    // With a student named there is something to accept, so Accept gets the focus; with an empty
    // name it is Reject.
    keys_->onKey(box("Text17"), Qt::Key_Escape, [this] {
        (box("Text12")->text().trimmed().isEmpty() ? command4_ : command2_)->setFocus(Qt::OtherFocusReason);
    });

    connectEntryButtons([this] { SaveTransferRecord(); }, [this] { DeleteTransferRecord(); });
    connect(print_, &QPushButton::clicked, this, &FrmTransferout::PrintPreview);

    // Print Preview needs a stored transfer besides the right, whatever the menu applies.
    connect(&ui::ScreenRegistry::instance(), &ui::ScreenRegistry::screenOpened, this, [this](const QString &, QWidget *s) {
        // The signal comes for every screen that opens, so the others are passed over.
        if (s == this)
            print_->setEnabled(mode_ == ui::EntryMode::Stored &&
                                  users::hasRight(menuKey(), users::Role::Print));
    });

    common::attachFocusHighlight(this);
    users::ApplyFormRights(this, menuKey());
    fillLedger();
    // ShowTransferRecord writes the date only from a stored record, so today's date set here stays
    // for a new transfer.
    date_->setText(Date::today().toString());
    number_->offerNextNumber();
    // With no number offered, this call still brings the screen into its state for a new record:
    // mode, panels, rights and the disabled print button.
    if (text1_->text().isEmpty())
        ShowTransferRecord();
    // The screen opens in the student box; the number and the date join the tab order
    // once the student box has had the focus.
    text1_->setFocusPolicy(Qt::ClickFocus);
    // ClickFocus keeps the mouse working but takes a box out of the Tab order. The filter
    // installed on text12 is what puts both boxes back, so the two belong together.
    date_->setFocusPolicy(Qt::ClickFocus);
    text12->installEventFilter(this);
    setFocusProxy(text12);
}

// Searches the whole tree of child widgets by object name and returns null when there is none. The
// callers use the result unchecked, so their names must match labels built in the constructor.
QLabel *FrmTransferout::label(const char *name) const
{
    return findChild<QLabel *>(QString::fromLatin1(name));
}

// Texts are taken as they stand, untrimmed; callers that need numbers trim and convert them. The
// stamp is set only for a stored record, since a new one has no earlier state to compare with.
TransferEntry FrmTransferout::entry() const
{
    TransferEntry e;
    e.number = text1_->text();
    e.date = date_->Text();
    if (!isNew())
        e.stamp = shownStamp_;
    e.admissionNo = box("Text10")->text();
    e.studentName = box("Text12")->text();
    e.type = box("Text23")->text();
    e.uptoDate = upto_->Text();
    e.pcode = box("Text13")->text();
    masters::readBoxTexts(this, e, kFacts);
    return e;
}

// A field without a box of its own here leaves the focus where it is.
void FrmTransferout::focusField(TransferField f)
{
    QWidget *w = f == TransferField::Number     ? static_cast<QWidget *>(text1_)
                 : f == TransferField::Date     ? static_cast<QWidget *>(date_)
                 : f == TransferField::Student  ? box("Text12")
                 : f == TransferField::Type     ? box("Text23")
                 : f == TransferField::UptoDate ? static_cast<QWidget *>(upto_)
                                                : nullptr;
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// Runs at each change of the type. For "SUSPENDED" the previous exam and the up-to date show; for
// the leaving certificate only the passing year; for another type or an empty one only the
// previous exam. The match is exact after trimming, so half-typed text counts as another type.
void FrmTransferout::showPanelsForType()
{
    const QString t = box("Text23")->text().trimmed();
    typePanels_.passingYear->setVisible(t == QLatin1String(kLeavingCertificateType));
    typePanels_.prevExam->setVisible(t != QLatin1String(kLeavingCertificateType));
    typePanels_.upTo->setVisible(t == QLatin1String("SUSPENDED"));
}

// The list is told to go on to Text22, but for the leaving certificate that box is hidden by then,
// so the focus is moved to Text2. The test reads the box and not the choice, so closing the list
// with that type already in place leads there as well.
void FrmTransferout::openTypeList()
{
    QLineEdit *t = box("Text23");
    picklists::ShowFixedChoiceList(t, QString::fromLatin1(kLeavingTypes), QStringLiteral("LEAVING TYPE LIST"),
                                   box("Text22"));
    if (t->text().trimmed() == QLatin1String(kLeavingCertificateType))
        box("Text2")->setFocus(Qt::OtherFocusReason);
}

// Enter on an empty box, or on text that cannot be completed to a type, opens the list. Text that
// can be completed is filled in and the focus moves on without a list.
void FrmTransferout::typeEnter()
{
    QLineEdit *t = box("Text23");
    if (t->text().trimmed().isEmpty() || !common::CompleteLeavingTypeText(t)) {
        openTypeList();
        return;
    }
    keys_->focusNext(t);
}

// Empties the screen, then fills it from the record under the current number. The number itself
// and the date are not cleared. When nothing is found, the cleared boxes stay and the mode becomes
// New.
void FrmTransferout::ShowTransferRecord()
{
    const char *const cleared[] = {"Text10", "Text23", "Text13", "Text2",  "Text22", "Text6", "Text5", "Text7",
                                   "Text14", "Text12", "Text15", "Text21", "Text18", "Text19", "Text20", "Text17"};
    for (const char *name : cleared)
        box(name)->clear();
    upto_->setText(QString());
    TransferRecord r = common::readOrNone(students::ShowTransferRecord, text1_->text());
    shownStamp_ = r.stamp;
    if (r.found) {
        const TransferEntry &e = r.entry;
        if (!e.date.isEmpty())
            date_->setText(e.date);
        // Goes in unblocked on purpose: it runs LoadTransferStudent, which fills the panel and
        // writes the student's present name and account. The stored name and account must follow
        // after it, or they would be overwritten.
        box("Text10")->setText(e.admissionNo);
        {
            // Without the blocker, an empty stored name would set off the handler that clears
            // Text10, and the student just loaded would be lost.
            const QSignalBlocker quiet(box("Text12"));
            box("Text12")->setText(e.studentName);
        }
        box("Text23")->setText(e.type);
        if (!e.uptoDate.isEmpty())
            upto_->setText(e.uptoDate);
        // A stored account replaces the student's present one, and the ledger follows it when the
        // two differ. An empty one leaves the student's account in place.
        if (!e.pcode.isEmpty())
            box("Text13")->setText(e.pcode);
        masters::showBoxTexts(this, e, kFacts);
    }
    setMode(r.found ? ui::EntryMode::Stored : ui::EntryMode::New);
    showPanelsForType();
    users::ApplyRightsToFormControls(this);
    // Comes after the general rights pass, which may have enabled the button, so that this
    // stricter condition has the last word.
    print_->setEnabled(r.found && users::hasRight(menuKey(), users::Role::Print));
}

// Runs when Text10 changes. Panel and photo are emptied before the read, so that nothing of the
// former student remains when the new number is unknown or has no photo.
void FrmTransferout::LoadTransferStudent()
{
    common::clearPicture(photo_);
    photo_->setText(QStringLiteral("Student Photo"));
    for (const PanelLine &p : kPanel)
        label(p.name)->clear();
    const QString adm = box("Text10")->text();
    TransferStudent s = common::readOrNone(students::LoadTransferStudent, adm);
    if (s.found) {
        {
            // The name comes from the lookup of Text10 itself; unblocked, an empty one would clear
            // Text10 and start this method again from within.
            const QSignalBlocker quiet(box("Text12"));
            box("Text12")->setText(s.name);
        }
        const std::pair<const char *, QString> values[] = {
            {"Label2", s.fatherName},      {"Label4", s.motherName},   {"Label5", s.address1},
            {"Label6", s.address2},        {"Label7", s.city},         {"Label8", s.state},
            {"Label9", s.pincode},         {"Label10", s.phone},       {"Label11", s.registrationNo},
            {"Label12", s.className},      {"Label24", s.className},   {"Label13", s.sectionName},
            {"Label19", s.sectionName},    {"Label15", s.admissionDate}};
        for (const auto &[name, v] : values)
            label(name)->setText(v);
        box("Text13")->setText(s.pcode);
        // The number is trimmed and turned into a plain whole number first, so " 0125 " asks for
        // the photo of "125".
        common::LoadStudentPhoto(QString::number(qint64(db::val(adm.trimmed()))), photo_, nullptr, 0);
    } else {
        // An unknown student has no account: no totals, no ledger.
        box("Text13")->clear();
    }
    // Writing Text13 above refills the ledger only if the text changed. With the same account as
    // before, or none both times, no signal comes, and this call brings the figures up to date.
    fillLedger();
}

// Totals and lines come from two separate reads, both keyed by Text13. The totals take the code as
// text, the grid takes it as a whole number.
void FrmTransferout::fillLedger()
{
    const QString pcode = box("Text13")->text();
    AccountTotals t = common::readOrNone(ShowStudentAccountTotals, pcode);
    label("Label22")->setText(t.credit.toString());
    label("Label20")->setText(t.debit.toString());
    common::listOrNone([&](db::Connection &cnn) {
        accounts::FillAccountLedgerGrid(*ledger_, qint64(db::val(pcode.trimmed())), cnn);
    });
}

void FrmTransferout::SaveTransferRecord()
{
    // Noted before the save, because the record counts as stored afterwards and isNew() could no
    // longer tell whether to offer a certificate.
    const bool asNew = isNew();
    const TransferEntry e = entry();
    const auto offerCertificate = [&] {
        // A new leaving or transfer-out record offers its certificate.
        const QString type = e.type.trimmed();
        const QString number = QString::number(qint64(db::val(e.number.trimmed())));
        // Only these two types have a certificate to offer; a suspension, for example, ends
        // without a question.
        if (type == QLatin1String(kLeavingCertificateType)) {
            if (parts::areYouSure(QStringLiteral("Print Preview S.L.C.")))
                PreviewLeavingCertificate(number);
        } else if (type == QLatin1String(kTransferCertificateType)) {
            if (parts::areYouSure(QStringLiteral("Print Preview T.C.")))
                PreviewTransferCertificate(number);
        }
    };
    // The callbacks hold e and offerCertificate by reference, and both end with this method. They
    // must run before saveEntry returns and may not be kept for later.
    saveEntry(e, checkTransfer, students::SaveTransferRecord,
              [this, &e](const TransferRefusal &r) {
                  // An admission number of 0 means the typed name was not resolved to a student,
                  // so it is removed and the clerk starts the box afresh. With a resolved student
                  // the name stays for correction.
                  if (r.focus == TransferField::Student && db::val(e.admissionNo.trimmed()) == 0)
                      box("Text12")->clear();
                  focusField(r.focus);
              },
              {.nameBox = box("Text12"), .notSaved = QStringLiteral("Transfer Not Saved ???"),
               .saved =
                   [this, asNew, &offerCertificate](const TransferOutcome &out) {
                       // The screen goes on over the transfer it saved: its stamp is kept now.
                       shownStamp_ = out.stamp;
                       if (!out.note.isEmpty())
                           ui::Msg::information(out.note);
                       if (asNew)
                           offerCertificate();
                   }});
}

// For a stored record the stamp read with it goes along, telling which state the clerk was looking
// at; a new record has none and passes nullopt. The outcome is kept in out, so its message can
// still be shown after deleteEntry has dealt with the screen.
void FrmTransferout::DeleteTransferRecord()
{
    const masters::DeleteOutcome out = students::DeleteTransferRecord(
        common::Cnn(), text1_->text(), isNew() ? std::nullopt : std::optional<qint64>(shownStamp_));
    deleteEntry(out, QStringLiteral("Transfer Not Deleted ???"));
    // The pupil back on the roll, where her roll number was given meanwhile.
    if (out.status == masters::DeleteOutcome::Deleted && !out.message.isEmpty())
        ui::Msg::information(out.message);
}

// The cells of each row follow the seven headings in order, so a column added to one must be added
// to the other at the same position.
void FrmTransferout::ListTransfers()
{
    fillList({{"Tr.No.", 700}, {"Tr.Date", 1200}, {"Student Name", 3000}, {"Class", 1500}, {"Section", 1000},
              {"Tr. Type", 1200}, {"Reason Of Transfer", 4000}},
             [] {
                 std::vector<QStringList> cells;
                 for (const TransferListRow &r : students::ListTransfers(common::Cnn()))
                     cells.push_back({r.number, r.date, r.student, r.className, r.sectionName, r.type, r.reason});
                 return cells;
             });
    showList(1, true);
}

// The type in the box selects the print form, while the report receives just the transfer number,
// so unsaved changes to the other boxes are not handed to it.
void FrmTransferout::PrintPreview() {
    const QString type = box("Text23")->text().trimmed();
    if (type.isEmpty())
        return;
    // Asked again here, although the button is disabled without the right, so that a call from
    // elsewhere is covered too.
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // toLongLong gives 0 for an empty or non-numeric answer, so a type without a form number ends
    // quietly at the next test.
    const qint64 form = common::GetPrintFormNo(type).toLongLong();
    if (form <= 0)
        return;
    output::RunPrintFormReport(QString::fromLatin1(kTransferReportCode), form, transferPrintQueryList(), QString(),
                               common::Cnn(), transferPrintParams(text1_->text()));
}

bool FrmTransferout::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    // The first focus in the student box gives number and date back to the Tab order. Later ones
    // set the same policy again without effect. The event is passed on, because the box still
    // needs it to take the focus.
    if (watched == box("Text12") && event->type() == QEvent::FocusIn) {
        text1_->setFocusPolicy(Qt::StrongFocus);
        date_->setFocusPolicy(Qt::StrongFocus);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::students
