#include "exams/FrmPeriodmaster.h"

#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "exams/ExamWindowParts.h"
#include "exams/FrmTimetable.h"
#include "masters/FindGridRowByPrefix.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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
} // namespace

PeriodForm::PeriodForm(bool mainMenu, QWidget *parent) : QWidget(parent), main_(mainMenu)
{
    setObjectName(main_ ? QStringLiteral("FrmPeriodmaster1") : QStringLiteral("FrmPeriodmasterForm"));
    setWindowTitle(kCaption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::vbColor(parts::kSteelBlue));
    setPalette(pal);
    setAutoFillBackground(true);
    const int width = main_ ? 13245 : 5220;
    parts::Header header = parts::buildHeader(this, width);
    parts::setHeaderTitle(header, kCaption);
    if (!main_)
        for (const char *banner : {"Text9", "Text10"})
            if (QWidget *b = header.band->findChild<QWidget *>(QString::fromLatin1(banner))) {
                b->setObjectName(QString());
                b->hide();
            }

    frame1_ = parts::frame(this, QStringLiteral("Frame1"), QStringLiteral(" Period "));
    parts::placeTw(frame1_, 60, 860, 5055, 1755);
    auto row = [this](const QString &caption, QWidget *box, int top, int left = 120, int boxLeft = 1120,
                      int boxW = 1300) {
        parts::placeTw(parts::label(frame1_, QStringLiteral("Label14"), caption), left, top, boxLeft - left - 40, 315);
        parts::placeTw(box, boxLeft, top, boxW, 315);
    };
    number_ = parts::entryBox(frame1_, QStringLiteral("Text1"));
    number_->setToolTip(parts::numberBoxToolTip());
    number_->setAlignment(Qt::AlignRight);
    row(QStringLiteral("No."), number_, 300);
    name_ = parts::entryBox(frame1_, QStringLiteral("Text2"), 3);
    parts::upperCaseTyping(name_);
    row(QStringLiteral("Name"), name_, 720);
    from_ = timeBox(frame1_, QStringLiteral("MaskEdBox1"));
    row(QStringLiteral("From Time"), from_, 1140);
    to_ = timeBox(frame1_, QStringLiteral("MaskEdBox2"));
    row(QStringLiteral("To Time"), to_, 1140, 2560, 3460, 1300);

    auto *frame2 = parts::frame(this, QStringLiteral("Frame2"), QString());
    parts::placeTw(frame2, 60, 2700, 5055, 735);
    accept_ = parts::button(frame2, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    delete_ = parts::button(frame2, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    reject_ = parts::button(frame2, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    int x = 180;
    for (QPushButton *b : {accept_, delete_, reject_}) {
        parts::placeTw(b, x, 220, 1395, 375);
        x += 1620;
    }
    parts::sizeTw(this, width, main_ ? 9345 : 3540);

    frame10_ = parts::frame(this, QStringLiteral("Frame10"), QString());
    frame10_->setAutoFillBackground(true);
    grid_ = new ui::FlexGrid(frame10_);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    label2_ = parts::label(frame10_, QStringLiteral("Label2"), QString());
    label2_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    if (main_) {
        parts::placeTw(frame10_, 5220, 860, 7935, 2835);
        parts::placeTw(grid_, 60, 150, 7815, 2360);
        parts::placeTw(label2_, 60, 2540, 7815, 260);
    } else {
        parts::placeTw(frame10_, 60, 860, 5055, 2655);
        parts::placeTw(grid_, 60, 150, 4935, 2200);
        parts::placeTw(label2_, 60, 2380, 4935, 240);
        frame10_->hide();
    }

    reserved_ = parts::hiddenBox(this, QStringLiteral("Text5"));
    typed_ = parts::hiddenCheck(this, main_ ? QStringLiteral("Check1") : QStringLiteral("Check3"));

    users::registerButtonRole(accept_, users::Role::Save);
    users::registerButtonRole(delete_, users::Role::Delete);

    numberBox_ = new parts::RecordNumberBox(this, number_, reserved_, typed_, QStringLiteral("Periodno"),
                                            QStringLiteral("[Period]"));
    numberBox_->onShow = [this] {
        showPeriod();
        if (main_)
            fillList();
    };

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({number_, name_, from_, to_, accept_, delete_, reject_});
    keys_->setButtons({accept_, delete_, reject_}, number_);
    keys_->setCausesValidation(reject_, false);
    keys_->setValidator(number_, [this] { return numberBox_->leaveCheck(); });
    keys_->onKey(number_, Qt::Key_Escape, [this] { numberBox_->escape(name_, accept_, reject_); });
    keys_->onKey(number_, Qt::Key_F2, [this] {
        if (main_)
            grid_->setFocus(Qt::OtherFocusReason);
        else
            listInPopup();
    });
    if (main_)
        connect(name_, &QLineEdit::textChanged, this, [this](const QString &s) { masters::FindGridRowByPrefix(grid_, s); });
    connect(accept_, &QPushButton::clicked, this, &PeriodForm::save);
    connect(delete_, &QPushButton::clicked, this, &PeriodForm::deleteClicked);
    connect(reject_, &QPushButton::clicked, this, &PeriodForm::rejectClicked);
    parts::paintCurrentCellOnEnter(grid_);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->installEventFilter(this);
    common::attachFocusHighlight(this);

    if (main_)
        users::ApplyFormRights(this, kMenuKey);
    else
        users::ApplyFormRightsByMenuTag(this, parts::popupRightsText(kMenuKey), kMenuKey);
    numberBox_->offerNextNumber();
    if (number_->text().isEmpty())
        showPeriod();
    if (main_)
        fillList();
}

QLineEdit *PeriodForm::timeBox(QWidget *frame, const QString &name)
{
    QLineEdit *box = parts::entryBox(frame, name);
    box->setInputMask(QStringLiteral("99:99 >AA; "));
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    box->setFont(f);
    return box;
}

void PeriodForm::showPeriod()
{
    name_->clear();
    from_->clear();
    to_->clear();
    bool found = false;
    try {
        if (auto r = findPeriod(common::Cnn(), number_->text())) {
            found = true;
            name_->setText(r->name);
            from_->setText(r->fromText);
            to_->setText(r->toText);
        }
    } catch (const db::Error &) {
    }
    ui::setEntryMode(mode_, found ? ui::EntryMode::Stored : ui::EntryMode::New, accept_);
    users::ApplyRightsToFormControls(this);
}

void PeriodForm::fillList()
{
    label2_->clear();
    ListRows rows;
    try {
        rows = listPeriods(common::Cnn());
    } catch (const db::Error &) {
    }
    const QSignalBlocker quiet(grid_);
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(5);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    if (!rows.empty()) {
        grid_->setRows(int(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 5; ++c)
                grid_->setTextMatrix(int(i) + 1, c, rows[i][c]);
    }
    const QStringList headings{"No.", "Name", "From Time", "To Time", "Period"};
    const int widths[] = {700, 1500, 1200, 1200, 2500};
    for (int c = 0; c < 5; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setColWidth(c, widths[c]);
        grid_->setColAlignment(c, 1);
        grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setCurrentCell(1, 0);
}

void PeriodForm::listInPopup()
{
    // Every period, by number.
    fillList();
    frame10_->show();
    frame10_->raise();
    parts::paintCurrentCell(grid_, parts::kCellOrange);
    grid_->setFocus(Qt::OtherFocusReason);
}

bool PeriodForm::leaveFocused()
{
    if (focusWidget() == number_)
        return numberBox_->leaveCheck();
    return true;
}

void PeriodForm::save()
{
    if (!leaveFocused())
        return;
    const bool isNew = mode_ == ui::EntryMode::New;
    const PeriodEntry e{number_->text(), name_->text(), from_->displayText(), to_->displayText()};
    const QString notSaved = QStringLiteral("Period Not Saved: ");
    const auto focus = [this](const QString &box) {
        if (QWidget *w = findChild<QWidget *>(box))
            w->setFocus(Qt::OtherFocusReason);
    };
    parts::runEntrySave({
        .menuKey = kMenuKey,
        .mode = mode_,
        .check = [&] {
            // A number that is no number is refused by the checks themselves.
            std::optional<HeldNumber> held;
            if (!checkNumber(e.number, QStringLiteral("x"), QStringLiteral("x")))
                held = HeldNumber{QStringLiteral("Periodno"), QStringLiteral("[Period]"), e.number,
                                  QStringLiteral("No ")};
            return checkBeforeSave([&] { return checkPeriod(common::Cnn(), e, isNew); }, held, notSaved, focus);
        },
        .save = [&] { return outcomeStop(savePeriod(common::Cnn(), e, isNew), notSaved, focus); },
        .saved = [&] {
            pickReturn_ = periodDisplayText(e.name, *parseTimeText(e.fromText), *parseTimeText(e.toText));
            if (main_)
                fillList();
            if (isNew) {
                numberBox_->offerNextNumber();
                name_->setFocus(Qt::OtherFocusReason);
            } else {
                showPeriod();
                number_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = notSaved,
        .afterRight = [&] { return main_ || !isNew || ui::quickAddAllowed(true); },
    });
}

void PeriodForm::deleteClicked()
{
    if (!leaveFocused())
        return;
    if (!deleteConfirmed(kMenuKey))
        return;
    const masters::DeleteOutcome out = deletePeriod(common::Cnn(), number_->text());
    if (!parts::deleteWentThrough(out, number_, QStringLiteral("Period Not Deleted ???")))
        return;
    numberBox_->retype();
    number_->setFocus(Qt::OtherFocusReason);
}

void PeriodForm::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")) && closeWindow)
        closeWindow();
}

void PeriodForm::windowClosing()
{
    numberBox_->windowClosing();
}

void PeriodForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!name_->hasFocus() && !number_->hasFocus())
        name_->setFocus(Qt::OtherFocusReason);
}

bool PeriodForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && parts::routeListKey(event, grid_, number_, label2_, frame10_, main_))
        return true;
    if (main_ && watched == grid_ && event->type() == QEvent::FocusOut) {
        parts::clearCurrentCell(grid_);
        label2_->clear();
    }
    return QWidget::eventFilter(watched, event);
}

FrmPeriodmaster1::FrmPeriodmaster1(QWidget *parent) : PeriodForm(true, parent)
{
    closeWindow = [this] { ui::ScreenRegistry::closeScreen(this); };
}

void FrmPeriodmaster1::closeEvent(QCloseEvent *event)
{
    windowClosing();
    event->accept();
}

FrmPeriodmaster::FrmPeriodmaster(QWidget *parent) : parts::ModalWindow(QStringLiteral("FrmPeriodmaster"), parent)
{
    form_ = new PeriodForm(false, this);
    setWindowTitle(kCaption);
    setForm(form_, [this] { form_->windowClosing(); });
    form_->closeWindow = [this] { reject(); };
}

// ---- registration ----------------------------------------------------------------------

void registerTimetableScreens(ui::ScreenRegistry &registry)
{
    registerPeriodData();
    registerTimetableData();
    registry.registerScreen(QString::fromLatin1(kTimetableMenuKey), QString(), [] { return new FrmTimetable; });
    registry.registerScreen(QString::fromLatin1(kPeriodMenuKey), kCaption, [] { return new FrmPeriodmaster1; });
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
        auto view = v.view;
        registry.registerScreen(QString::fromLatin1(v.key), QString(), [view]() -> QWidget * {
            view(Date::today().toString());
            return nullptr;
        });
    }
    ui::registerQuickAddWindow(QStringLiteral("period"), [](const ui::QuickAddRequest &r) {
        QWidget *parent = r.parent;
        if (!parent) {
            QMdiArea *mdi = ui::ScreenRegistry::instance().mdiArea();
            parent = mdi ? mdi->window() : QApplication::activeWindow();
        }
        FrmPeriodmaster popup(parent);
        popup.exec();
        return popup.form()->pickReturn();
    });
}

} // namespace raridi::exams
