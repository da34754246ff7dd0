// The entry window the exam area's documents are built on (see ExamEntryScreen.h).
#include "exams/ExamEntryScreen.h"

#include "common/DateEntry.h"
#include "picklists/PickLists.h"
#include "masters/ScreenBuilders.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MsgShown.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::exams {

namespace parts = masters::parts;

// Only the name of the opening box is kept here; the widget pointers stay null until the derived
// window makes the widgets. That window sets number_, reserved_, typed_ and keys_ itself, and
// calls addButtons before connectButtons, because the latter connects the pointers the former
// fills.
ExamEntryScreen::ExamEntryScreen(const QString &shownFocus, QWidget *parent) : QWidget(parent), shownFocus_(shownFocus)
{
}

parts::Header ExamEntryScreen::beginWindow(const QString &name, int widthTw, int heightTw, const QString &title)
{
    parts::steelBlueForm(this, name, QString(), widthTw, heightTw);
    parts::Header header = parts::buildHeader(this, widthTw);
    parts::setHeaderTitle(header, title);
    return header;
}

void ExamEntryScreen::addPlusButtons(QWidget *frame, bool quickAddRole, std::initializer_list<PlusButton> pluses)
{
    // Skipping a button whose look-up is filled is not set up here; that takes a tabStopWhileBlank
    // call for the button.
    for (const auto &p : pluses) {
        QPushButton *b = parts::button(frame, QString::fromLatin1(p.name), QStringLiteral("+"));
        b->setToolTip(QString::fromLatin1(p.tip));
        parts::placeTw(b, p.left, p.top, 375, 315);
        controls_.insert(b->objectName(), b);
        if (quickAddRole)
            users::registerButtonRole(b, users::Role::QuickAdd);
    }
}

void ExamEntryScreen::tabStopWhileBlank(const QString &boxName, QWidget *plus)
{
    // The policy changes when the text changes, so until the first change the button keeps the
    // policy it was made with. A box holding only spaces counts as blank. The box must already be
    // in controls_, and the connection ends with the button, its context object.
    connect(box(boxName), &QLineEdit::textChanged, plus, [plus](const QString &t) {
        plus->setFocusPolicy(t.trimmed().isEmpty() ? Qt::StrongFocus : Qt::NoFocus);
    });
}

void ExamEntryScreen::addButtons(QWidget *frame, std::initializer_list<int> lefts, int top, int width)
{
    buttons_.accept = parts::button(frame, QStringLiteral("Command2"), ui::acceptCaption(ui::EntryMode::New));
    preview_ = parts::button(frame, QStringLiteral("Command10"), QStringLiteral("&Print Preview"));
    buttons_.remove = parts::button(frame, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    buttons_.reject = parts::button(frame, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    // The lefts are paired by position with Accept, Print Preview, Delete and Reject, so the list
    // must hold four values; the pointer is stepped once per button.
    const int *left = lefts.begin();
    for (QPushButton *b : {buttons_.accept, preview_, buttons_.remove, buttons_.reject}) {
        parts::placeTw(b, *left++, top, width, 375);
        controls_.insert(b->objectName(), b);
    }
}

void ExamEntryScreen::connectButtons(const ButtonActions &act)
{
    // The line's Ok is optional and is connected only when both the button and its action exist.
    // The other three actions are connected as they are, so each must hold a callable by the time
    // its button is clicked.
    if (ok_ && act.ok)
        connect(ok_, &QPushButton::clicked, this, act.ok);
    connect(buttons_.accept, &QPushButton::clicked, this, act.accept);
    connect(buttons_.remove, &QPushButton::clicked, this, act.del);
    connect(preview_, &QPushButton::clicked, this, act.preview);
    connect(buttons_.reject, &QPushButton::clicked, this, &ExamEntryScreen::rejectClicked);
}

void ExamEntryScreen::addListFrame(const QString &noteName)
{
    list_.frame = parts::frame(this, QStringLiteral("Frame10"), QString());
    list_.frame->setAutoFillBackground(true);
    list_.grid = new ui::FlexGrid(list_.frame);
    list_.grid->setObjectName(QStringLiteral("MSHFlexGrid3"));
    list_.search = parts::label(list_.frame, noteName, QString());
    list_.frame->hide();
}

void ExamEntryScreen::addNumberBox(const QString &keyField, const QString &table, const QString &heldPrefix,
                                   std::function<void()> onShow)
{
    // The pointers are handed over as they stand now, so the window must have made number_ and
    // reserved_, and typed_ where it has one, before this call.
    numberBox_ = new parts::RecordNumberBox(this, number_, reserved_, typed_, keyField, table);
    numberBox_->heldPrefix = heldPrefix;
    numberBox_->onShow = std::move(onShow);
}

QLineEdit *ExamEntryScreen::dateBox(QWidget *frame, const QString &name)
{
    return maskedDateBox(frame, name, controls_);
}

QLineEdit *ExamEntryScreen::tableLookup(QWidget *frame, const QString &name, const QString &code, LookupLook look,
                                        const NamedMaster &master, const QString &focusAfter, RowLookupRule rule,
                                        bool upperCase)
{
    return tableLookup(frame, name, code, look, QString::fromLatin1(master.table),
                       QString::fromLatin1(master.codeField), QString::fromLatin1(master.nameField),
                       QString::fromLatin1(master.query), QString::fromLatin1(master.title), focusAfter, rule,
                       upperCase);
}

QLineEdit *ExamEntryScreen::tableLookup(QWidget *frame, const QString &name, const QString &code, LookupLook look,
                                        const QString &table, const QString &codeField, const QString &nameField,
                                        const QString &query, const QString &title, const QString &focusAfter,
                                        RowLookupRule rule, bool upperCase)
{
    const LookupPair boxes = lookupBoxes(this, frame, name, code, controls_, look);
    if (upperCase)
        parts::upperCaseTyping(boxes.name);
    ui::LookupBoxConfig cfg;
    // Both functions run long after this method has returned, so they hold copies of the strings
    // and the rule instead of references to the arguments.
    cfg.find = [table, codeField, nameField, rule](const QString &t) {
        return findCodeOrNameRow(table, codeField, nameField, t, rule);
    };
    cfg.openList = [query, title](QLineEdit *bx, QWidget *next) { picklists::ShowPickList(bx, query, title, next); };
    attachLookup(boxes, cfg, focusAfter, lookups_);
    return boxes.name;
}

bool ExamEntryScreen::leaveChecked(std::initializer_list<const char *> dates, const QList<QWidget *> &resolving)
{
    // With the focus in the number box its own check decides alone, and neither the dates nor the
    // look-ups are gone through.
    QWidget *f = focusWidget();
    if (f == number_)
        return numberBox_->leaveCheck();
    // Only the date box that has the focus is tested; the others in the list are passed by.
    for (const char *n : dates)
        if (f == control(QString::fromLatin1(n)) && common::IsDateOutsideFinYear(box(QString::fromLatin1(n)))) {
            f->setFocus(Qt::OtherFocusReason);
            return false;
        }
    for (QWidget *w : resolving) {
        // The count is taken before resolve() so that a message shown during it can be told from
        // silence afterwards, and the user is not told twice.
        const int told = ui::msgToldBoxesShown();
        // The first box that fails ends the check with the focus in it, leaving later ones
        // unresolved. Each widget passed in must carry a LookupBox, since the result of of() is
        // used directly.
        if (!ui::LookupBox::of(w)->resolve()) {
            // A name its list lacks is said so, as when the box is left by a click or Tab.
            ui::tellNotListedIfSilent(w, told);
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void ExamEntryScreen::refuse(const ExamRefusal &r)
{
    if (r.information)
        ui::Msg::information(r.message);
    else
        ui::Msg::warning(r.message);
    // A duplicate line hands the box to the key router instead of just focusing it, so keys_ must
    // be set before such a refusal can arise.
    if (r.duplicate)
        keys_->lineRefusedAsDuplicate(control(r.focus));
    else
        focusControl(r.focus);
}

void ExamEntryScreen::rejectClicked()
{
    if (parts::areYouSure(QStringLiteral("Reject")))
        ui::ScreenRegistry::closeScreen(this);
}

QLineEdit *ExamEntryScreen::box(const QString &name) const
{
    // The result is null for an unknown name and also for a control that is not a line edit, such
    // as a button or the grid.
    return qobject_cast<QLineEdit *>(controls_.value(name));
}

void ExamEntryScreen::focusControl(const QString &name)
{
    if (QWidget *w = control(name))
        w->setFocus(Qt::OtherFocusReason);
}

bool ExamEntryScreen::routeListEvent(QObject *watched, QEvent *event)
{
    return watched == list_.grid && parts::routeListKey(event, list_.grid, number_, list_.search, list_.frame, false);
}

void ExamEntryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The opening box gets the focus when nothing has it or it rests in the number box. A focus
    // the user had put elsewhere is kept when the window is shown again.
    if (!focusWidget() || focusWidget() == number_)
        focusControl(shownFocus_);
}

void ExamEntryScreen::closeEvent(QCloseEvent *event)
{
    // The number box must exist by the time the window can close. The close is then accepted
    // without a question; the confirmation belongs to rejectClicked.
    numberBox_->windowClosing();
    event->accept();
}

} // namespace raridi::exams
