/*
 * Builds the period entry form in two layouts, a main-menu screen and a pop-up, and registers both
 * with the timetable screens, printouts and daily views. Leaving the number box runs showRecord,
 * which fills the fields and sets the stamp and the New or Stored mode. Save and delete first
 * check the focused number box, then hand the stamp on, so they refer to the period as it was last
 * shown. A successful save also fills pickReturn_, which the quick-add window returns to its
 * caller once the pop-up closes.
 */
#include "exams/FrmPeriodmaster.h"

#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/ReadOrNone.h"
#include "exams/ExamWindowParts.h"
#include "exams/FrmTimetable.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace raridi::exams {

namespace parts = masters::parts;

namespace {
const QString kMenuKey = QString::fromLatin1(kPeriodMenuKey);
const QString kCaption = QStringLiteral("Raridi Periods Master");
// Filled by position, so the order must follow ListedMasterForm::Spec. This form reads
// frameCaption for Frame1 and notDeleted for the message after a delete that did not go through.
const masters::ListedMasterForm::Spec kPeriodSpec{
    "FrmPeriodmaster1", "FrmPeriodmasterForm", "Raridi Periods Master", "Raridi Periods Master", "Raridi Periods Master",
    " Period ",         nullptr,               kPeriodMenuKey,          "Periodno",              "[Period]",
    "Period Not Saved: ", "Period Not Deleted ???"};
} // namespace

// The entry frame and the button frame have the same places in both layouts; the window size and
// the list frame differ. The base class has set mode_ before this body runs, so the layout can be
// chosen from it.
PeriodForm::PeriodForm(Mode mode, QWidget *parent) : ListedMasterForm(mode, kPeriodSpec, parent)
{
    const bool main = mode_ == MainMenu;
    const int width = main ? 13245 : 5220;
    buildWindow(width, main ? 9345 : 3540);
    if (!main)
        for (const char *banner : {"Text9", "Text10"})
            if (QWidget *b = header_.band->findChild<QWidget *>(QString::fromLatin1(banner))) {
                // With its name emptied, the hidden banner box can no longer be found by a name
                // search such as the one save() uses to move the focus.
                b->setObjectName(QString());
                b->hide();
            }

    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QString::fromLatin1(spec_.frameCaption));
    parts::placeTw(frame1_, 60, 860, 5055, 1755);
    // Places a caption and its box on one line, in twips. The caption takes the space up to 40
    // twips before the box: with the defaults 1120 - 120 - 40 = 960 wide, and for To Time 3460 -
    // 2560 - 40 = 860.
    auto row = [this](const QString &caption, QWidget *box, int top, int left = 120, int boxLeft = 1120,
                      int boxW = 1300) {
        parts::placeTw(parts::label(frame1_, QStringLiteral("Label14"), caption), left, top, boxLeft - left - 40, 315);
        parts::placeTw(box, boxLeft, top, boxW, 315);
    };
    text1_ = parts::entryBox(frame1_, QStringLiteral("Text1"));
    text1_->setToolTip(parts::numberBoxToolTip());
    text1_->setAlignment(Qt::AlignRight);
    row(QStringLiteral("No."), text1_, 300);
    text2_ = parts::entryBox(frame1_, QStringLiteral("Text2"), 3);
    parts::upperCaseTyping(text2_);
    row(QStringLiteral("Name"), text2_, 720);
    from_ = timeBox(frame1_, QStringLiteral("MaskEdBox1"));
    row(QStringLiteral("From Time"), from_, 1140);
    to_ = timeBox(frame1_, QStringLiteral("MaskEdBox2"));
    // Shares the line at 1140 with From Time, whose box ends at 1120 + 1300 = 2420, so this
    // caption can start at 2560.
    row(QStringLiteral("To Time"), to_, 1140, 2560, 3460, 1300);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 2700, 5055, 735);
    command2_ = parts::button(frame2, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    command3_ = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    // The buttons start at 180, 1800 and 3420; the last ends at 4815, inside the 5055 of the
    // frame.
    int x = 180;
    for (QPushButton *b : {command2_, command3_, command4_}) {
        parts::placeTw(b, x, 220, 1395, 375);
        x += 1620;
    }

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    // In the pop-up this frame lies over the entry fields, so it has to paint its own background
    // or they would show through.
    frame10_->setAutoFillBackground(true);
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    // On the main-menu screen the list stands to the right of the fields, which end at 60 + 5055 =
    // 5115, and stays visible. In the pop-up it covers the fields and starts hidden until
    // listInPopup() shows it.
    if (main) {
        parts::placeTw(frame10_, 5220, 860, 7935, 2835);
        parts::placeTw(grid_, 60, 150, 7815, 2360);
        parts::placeTw(label2_, 60, 2540, 7815, 260);
    } else {
        parts::placeTw(frame10_, 60, 860, 5055, 2655);
        parts::placeTw(grid_, 60, 150, 4935, 2200);
        parts::placeTw(label2_, 60, 2380, 4935, 240);
        frame10_->hide();
    }

    buildNumber(QStringLiteral("Text5"), main ? QStringLiteral("Check1") : QStringLiteral("Check3"));
    // A number typed and left shows its period and, on the main-menu screen, the list again;
    // the rights stay as they were drawn.
    number_->onShow = [this] {
        showRecord();
        if (mode_ == MainMenu)
            listRecords();
    };
    number_->afterKey = nullptr;
    connect(command2_, &QPushButton::clicked, this, &PeriodForm::save);

    finishBuild({text1_, text2_, from_, to_, command2_, command3_, command4_}, {command2_, command3_, command4_});
}

QLineEdit *PeriodForm::timeBox(QWidget *frame, const QString &name)
{
    QLineEdit *box = parts::entryBox(frame, name);
    // In the mask 9 is an optional digit, > turns what follows into capitals, A is a required
    // letter, and the character after the semicolon marks an unfilled place. Typing 0930am gives
    // 09:30 AM.
    box->setInputMask(QStringLiteral("99:99 >AA; "));
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    box->setFont(f);
    return box;
}

// The boxes are emptied before the read, so a number without a period leaves nothing of the one
// shown before. The mode follows from whether a period was found and is passed on with the Accept
// button.
void PeriodForm::showRecord()
{
    text2_->clear();
    from_->clear();
    to_->clear();
    bool found = false;
    common::readOrNone([&](db::Connection &cnn) {
        if (auto r = findPeriod(cnn, text1_->text())) {
            found = true;
            showStamp(r->stamp);
            text2_->setText(r->name);
            from_->setText(r->fromText);
            to_->setText(r->toText);
        }
    });
    // Without this the stamp of the period shown before would go along with a save under the new
    // number.
    if (!found)
        showStamp(std::nullopt);
    ui::setEntryMode(entryMode_, found ? ui::EntryMode::Stored : ui::EntryMode::New, command2_);
    users::ApplyRightsToFormControls(this);
}

void PeriodForm::listRecords()
{
    ListRows rows = common::listOrNone(listPeriods);
    parts::fillList(grid_, label2_, {{"No.", 700}, {"Name", 1500}, {"From Time", 1200}, {"To Time", 1200}, {"Period", 2500}},
                    rows);
}

// The frame has to be raised as well as shown, because in the pop-up it shares its place with the
// entry fields. The grid then takes the focus so that keys go to the list.
void PeriodForm::listInPopup()
{
    // Every period, by number.
    listRecords();
    frame10_->show();
    frame10_->raise();
    parts::paintCurrentCell(grid_, parts::kCellOrange);
    grid_->setFocus(Qt::OtherFocusReason);
}

// The number box is the one field with a leave check here; with the focus elsewhere this passes.
// save() and deleteClicked() call it first, so that a number still being typed is checked before
// it is used.
bool PeriodForm::leaveFocused()
{
    if (focusWidget() == text1_)
        return number_->leaveCheck();
    return true;
}

void PeriodForm::save()
{
    if (!leaveFocused())
        return;
    const bool isNew = entryMode_ == ui::EntryMode::New;
    // With an input mask, text() drops unfilled places while displayText() keeps them, so the
    // checks see each typed character in its own position.
    const PeriodEntry e{text1_->text(), text2_->text(), from_->displayText(), to_->displayText(), stampShown()};
    const QString notSaved = QStringLiteral("Period Not Saved: ");
    const auto focus = [this](const QString &box) {
        if (QWidget *w = findChild<QWidget *>(box))
            w->setFocus(Qt::OtherFocusReason);
    };
    // The steps capture locals by reference, so they are valid only during this call. afterRight
    // passes at once on the main-menu screen and for a stored period; just a new period in the
    // pop-up goes on to ask quickAddAllowed.
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = entryMode_,
        .check = [&] {
            // A number that is no number is refused by the checks themselves.
            std::optional<HeldNumber> held;
            // An empty result from checkNumber means no refusal, so the hold on the number is
            // looked at only when the number is usable.
            if (!checkNumber(e.number, QStringLiteral("x"), QStringLiteral("x")))
                held = HeldNumber{QStringLiteral("Periodno"), QStringLiteral("[Period]"), e.number,
                                  QStringLiteral("No ")};
            return checkBeforeSave([&] { return checkPeriod(common::Cnn(), e, isNew); }, held, notSaved, focus);
        },
        .save =
            [&] {
                return outcomeStop(exams::keepingStamp(savePeriod(common::Cnn(), e, isNew), shownStamp_), notSaved,
                                   focus);
            },
        .saved = [&] {
            // Taking the values out of parseTimeText depends on checkPeriod letting no unreadable
            // time through. A later save in the same window replaces this text.
            pickReturn_ = periodDisplayText(e.name, *parseTimeText(e.fromText), *parseTimeText(e.toText));
            if (mode_ == MainMenu)
                listRecords();
            // After a new period the next number is offered and the focus goes to the name, ready
            // for another entry. After a change the stored period is read again and the focus
            // returns to the number.
            if (isNew) {
                number_->offerNextNumber();
                text2_->setFocus(Qt::OtherFocusReason);
            } else {
                showRecord();
                text1_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = notSaved,
        .afterRight = [&] { return mode_ == MainMenu || !isNew || ui::quickAddAllowed(true); },
    });
}

void PeriodForm::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!parts::deleteConfirmed(kMenuKey))
        return;
    const masters::DeleteOutcome out = deleteRecord();
    // When the delete does not go through, this method returns before the number is retyped, so it
    // leaves the entered fields alone.
    if (!parts::deleteWentThrough(out, text1_, QString::fromLatin1(spec_.notDeleted)))
        return;
    number_->retype();
    text1_->setFocus(Qt::OtherFocusReason);
}

masters::DeleteOutcome PeriodForm::deleteRecord()
{
    return deletePeriod(common::Cnn(), text1_->text(), stampShown());
}

bool PeriodForm::eventFilter(QObject *watched, QEvent *event)
{
    // The main-menu list stays on screen after it loses the focus, so its highlighted cell and
    // search text are cleared here. The event is still passed to the base class.
    if (mode_ == MainMenu && watched == grid_ && event->type() == QEvent::FocusOut) {
        parts::clearCurrentCell(grid_);
        label2_->clear();
    }
    return ListedMasterForm::eventFilter(watched, event);
}

// ---- registration ----------------------------------------------------------------------

void registerTimetableScreens(ui::ScreenRegistry &registry)
{
    registerPeriodData();
    registerTimetableData();
    registry.registerScreen(QString::fromLatin1(kTimetableMenuKey), QString(), [] { return new FrmTimetable; });
    registry.registerScreen(QString::fromLatin1(kPeriodMenuKey), kCaption, [] { return new PeriodForm(PeriodForm::MainMenu); });
    // The printouts ask their choice and print; they leave no window.
    registry.registerScreen(QString::fromLatin1(kClassTimetablesMenuKey), QString(), []() -> QWidget * {
        PrintClassTimetables();
        return nullptr;
    });
    registry.registerScreen(QString::fromLatin1(kTeacherTimetablesMenuKey), QString(), []() -> QWidget * {
        PrintTeacherTimetables();
        return nullptr;
    });
    // The daily views of today; Ctrl+D in the register window asks another day.
    const struct {
        const char *key;
        void (*view)(const QString &);
    } views[] = {{kPeriodViewMenuKey, &ShowPeriodWiseTimetableForDay},
                 {kTeacherViewMenuKey, &ShowTeacherTimetableForDay},
                 {kClassViewMenuKey, &ShowClassTimetableForDay}};
    for (const auto &v : views) {
        // The registered function outlives the local table, so it needs its own copy of the
        // pointer; a reference to v would dangle.
        auto view = v.view;
        registry.registerScreen(QString::fromLatin1(v.key), QString(), [view]() -> QWidget * {
            // The date is taken when the view is opened, not at registration, so a program left
            // running past midnight shows the new day.
            view(Date::today().toString());
            return nullptr;
        });
    }
    ui::registerQuickAddWindow(QStringLiteral("period"), [](const ui::QuickAddRequest &r) {
        QWidget *parent = r.parent;
        // Without a parent in the request, the main window around the MDI area is used, or the
        // active window if there is no MDI area.
        if (!parent) {
            QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
            parent = mdi ? mdi->window() : QApplication::activeWindow();
        }
        // exec() blocks until the pop-up closes, and the answer is read while the window still
        // exists. It is an empty string if nothing was saved, and the last period's text if
        // several were.
        FrmPeriodmaster popup(parent);
        popup.exec();
        return popup.form()->pickReturn();
    });
}

} // namespace raridi::exams
