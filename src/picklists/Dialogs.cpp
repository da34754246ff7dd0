/*
 * Shows the windows that ask for a date period, report options, a single date or a task, and draws
 * the bar that steps while a report works. Each Show function builds its dialog on the stack, runs
 * it with exec() and turns the outcome into a return value, so a cancelled dialog gives an empty
 * or default answer. The date period travels through the shared application state, while the other
 * dialogs are read directly before they go. Day book routines, assistant hooks and the progress
 * observer are kept in function-local statics and must be set before the windows that use them.
 * ProgressWindow works without a running event loop: its steps draw the bar and let paint events
 * through themselves.
 */
#include "picklists/Dialogs.h"

#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/Lookup.h"
#include "picklists/PickColours.h"
#include "picklists/PickSearch.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ProgressWindows.h"
#include "ui/ReadFailed.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include "ui/EmptyMeansAll.h"
#include <QPushButton>
#include <QWindow>
#include <cmath>

namespace raridi::picklists {

namespace {


QFont makeFont(const QString &family, double points, bool bold, bool underline = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// The dialogs paint their boxes as well.
void setColours(QWidget *w, const QColor &back, const QColor &fore = QColor())
{
    paintWidget(w, back, fore, PaintRoles::WithBoxes);
}

// Layouts are given in twips and converted through ref, across and down separately. ref is the
// dialog being laid out and must exist as long as this is used.
struct Twips {
    QWidget *ref;
    void place(QWidget *w, int l, int t, int wd, int h) const
    {
        w->setGeometry(ui::twipsToPixelsX(l, ref), ui::twipsToPixelsY(t, ref), ui::twipsToPixelsX(wd, ref),
                       ui::twipsToPixelsY(h, ref));
    }
    QSize size(int wd, int h) const { return QSize(ui::twipsToPixelsX(wd, ref), ui::twipsToPixelsY(h, ref)); }
};

// A graphical button: green, dark orange while it has the focus, in bold Tahoma.
class GreenButton : public FocusColourButton {
public:
    GreenButton(const QString &text, QWidget *parent) : FocusColourButton(text, parent, PaintRoles::WithBoxes)
    {
        setFont(makeFont("Tahoma", 9.75, true));
        setFlat(false);
    }
};

// Calls a function for the keys of a widget; the function says whether it took the key.
class KeyHook : public QObject {
public:
    // The widget becomes the parent, so the hook is deleted with it and the caller need not keep
    // the pointer.
    KeyHook(QWidget *w, std::function<bool(QKeyEvent *)> fn) : QObject(w), fn_(std::move(fn))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A true from the function ends the key here, and the widget never sees it.
        if (e->type() == QEvent::KeyPress)
            return fn_(static_cast<QKeyEvent *>(e));
        if (e->type() == QEvent::ShortcutOverride) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Accepting the override makes Qt send Escape on as an ordinary key press instead of
            // trying it as a shortcut, so the function above gets to see it.
            if (k->key() == Qt::Key_Escape) {
                e->accept();
                return false;
            }
        }
        return false;
    }

private:
    std::function<bool(QKeyEvent *)> fn_;
};

// Blank means the untouched mask. A date typed but not valid is a different case, which callers
// test with isValid().
bool isBlankDate(const ui::MaskedDateEdit *box) { return box->Text() == ui::MaskedDateEdit::BlankDate; }

} // namespace

// ---- FrmDatedialog ---------------------------------------------------------------------

namespace {

// Asks for a start and an end date, both set to today at first. The answer is not kept here:
// acceptPeriod() writes it to the application state, and each way of cancelling clears dialogOK
// there.
class FrmDatedialog : public QDialog {
public:
    explicit FrmDatedialog(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName("FrmDatedialog");
        setWindowTitle("DATE PERIOD SELECTION");
        setColours(this, kPickBack);
        Twips tw{this};
        setFixedSize(tw.size(3390, 735));
        auto *l1 = new QLabel("Start Date", this);
        l1->setObjectName("Label1");
        auto *l2 = new QLabel("End Date", this);
        l2->setObjectName("Label2");
        for (QLabel *l : {l1, l2}) {
            l->setFont(makeFont("Courier New", 12, true));
            setColours(l, QColor(255, 224, 192), QColor(128, 0, 128));
        }
        tw.place(l1, 60, 60, 1575, 255);
        tw.place(l2, 1740, 60, 1575, 255);
        start = new ui::MaskedDateEdit(this);
        start->setObjectName("MaskEdBox1");
        end = new ui::MaskedDateEdit(this);
        end->setObjectName("MaskEdBox2");
        for (auto *b : {start, end}) {
            b->setFont(makeFont("Courier New", 12, true));
            b->setDate(QDate::currentDate());
        }
        tw.place(start, 60, 360, 1575, 315);
        tw.place(end, 1740, 360, 1575, 315);
        setTabOrder(start, end);
        common::attachFocusHighlight(this);

        auto *keys = new ui::KeyRouter(this);
        keys->setFields({start, end});
        keys->setNavigation(end, ui::KeyRouter::UpMoves); // Enter in the end box accepts
        // A blank start date passes, because acceptPeriod() later fills it with the first day of
        // the financial year.
        keys->setValidator(start, [this] { return isBlankDate(start) || !common::IsDateOutsideFinYear(start); });
        keys->onKey(end, Qt::Key_Return, [this] { acceptPeriod(); });
        keys->onKey(start, Qt::Key_Escape, [this] { cancel(); });
        keys->onKey(end, Qt::Key_Escape, [this] { cancel(); });
        start->setFocus();
    }

    void cancel()
    {
        common::app().dialogOK = false;
        reject();
    }

    // QDialog calls this for its own ways of closing too, so dialogOK is cleared even when
    // cancel() was not the way out.
    void reject() override
    {
        common::app().dialogOK = false;
        QDialog::reject();
    }

    // The order matters: blanks are filled from the financial year first, so two blank boxes mean
    // the whole year, and only then are the dates checked. Each failed check returns with the
    // window still open.
    void acceptPeriod()
    {
        std::optional<common::FinancialYear> year;
        try {
            year = common::readFinancialYear(common::Cnn());
        } catch (const db::Error &e) {
            // The dates stay as typed, for Enter once the data file can be read.
            ui::tellDataNotRead(ui::readFailureReason(e));
            return;
        }
        if (year) {
            if (isBlankDate(start))
                start->setDate(year->first.qdate());
            if (isBlankDate(end))
                end->setDate(year->last.qdate());
        }
        if (common::IsDateOutsideFinYear(end)) {
            end->setFocus();
            return;
        }
        const QDate from = start->date();
        const QDate to = end->date();
        if (!from.isValid() || !to.isValid()) {
            ui::Msg::information("Not A Valid date ???");
            (from.isValid() ? end : start)->setFocus();
            return;
        }
        // Equal dates pass, for a period of one day.
        if (to < from) {
            ui::Msg::information("To Date Cannot Be Less Than From Date ???");
            end->setFocus();
            return;
        }
        auto &app = common::app();
        // Set before accept(), since ShowDatePeriodDialog reads the dates from here once exec()
        // returns.
        app.dialogOK = true;
        app.fromDate = Date(from);
        app.toDate = Date(to);
        accept();
    }

    ui::MaskedDateEdit *start = nullptr;
    ui::MaskedDateEdit *end = nullptr;
};

} // namespace

// A cancelled dialog gives nullopt and leaves the earlier fromDate and toDate in place, because
// they are written only on acceptance.
std::optional<DatePeriod> ShowDatePeriodDialog(QWidget *parent)
{
    FrmDatedialog d(parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    common::ClearActiveControlHighlight();
    return DatePeriod{common::app().fromDate, common::app().toDate};
}

// ---- SOPT ------------------------------------------------------------------------------

OptionList optionListFromQuery(db::Connection &cnn, const QString &sql, const db::Params &params)
{
    // The first column is the text shown and the second, if there is one, the number behind it; a
    // NULL there leaves the item's default. A db::Error is not caught here and goes to the caller.
    // The list is marked visible even when no row comes back.
    OptionList list;
    list.visible = true;
    auto rs = cnn.query(sql, params);
    while (rs.next()) {
        OptionItem item;
        item.text = rs.isNull(0) ? QString() : rs.text(0);
        if (rs.fieldCount() > 1 && !rs.isNull(1))
            item.data = rs.integer(1);
        list.items << item;
    }
    return list;
}

// Gives positions, not values. Ticks of no, yes, no give 1 alone; three unticked items give 0, 1
// and 2. ticked must not be longer than items, since the positions index items.
QList<int> OptionAnswer::chosen() const
{
    QList<int> out;
    for (int i = 0; i < ticked.size(); ++i)
        if (ticked[i])
            out << i;
    if (out.isEmpty())
        for (int i = 0; i < items.size(); ++i)
            out << i;
    return out;
}

QStringList OptionAnswer::chosenTexts() const
{
    QStringList out;
    for (int i : chosen())
        out << items[i].text;
    return out;
}

QList<qint64> OptionAnswer::chosenData() const
{
    QList<qint64> out;
    for (int i : chosen())
        out << items[i].data;
    return out;
}

// Because no tick stands for all items, the IN (NULL) of inValues() arises only for a list without
// items.
InList OptionAnswer::inTexts() const
{
    db::Params values;
    for (const QString &t : chosenTexts())
        values.emplace_back(t);
    return inValues(std::move(values));
}

InList OptionAnswer::inNumbers() const
{
    db::Params values;
    for (qint64 d : chosenData())
        values.emplace_back(d);
    return inValues(std::move(values));
}

namespace {

// Offers up to four tick lists, a check box and a text box. Unused ones are built and hidden
// rather than left out, so answer() and the key routing can rely on every pointer.
class SOPT : public QDialog {
public:
    explicit SOPT(const ReportOptions &o, QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName("SOPT");
        setColours(this, kPickBack);
        Twips tw{this};
        setFixedSize(tw.size(7515, 6690));
        const OptionList *src[4] = {&o.List1, &o.List2, &o.List3, &o.List4};
        // Left, top, width and height in twips, for two lists above and two below.
        const int geo[4][4] = {{60, 60, 3675, 3270}, {3780, 60, 3675, 3270}, {60, 3420, 3675, 1920},
                               {3780, 3420, 3675, 1920}};
        auto *keys = new ui::KeyRouter(this);
        QList<QWidget *> order;
        for (int i = 0; i < 4; ++i) {
            auto *l = new QListWidget(this);
            l->setObjectName(QString("List%1").arg(i + 1));
            l->setFont(makeFont("Arial", 9.75, true));
            setColours(l, QColor(0, 0, 64), QColor(255, 255, 0));
            l->setStyleSheet("QListWidget::indicator { width: 10px; height: 10px; border: 1px solid #ffff00; }"
                             "QListWidget::indicator:checked { background: #ffff00; }");
            if (src[i]->caption.trimmed().isEmpty()) {
                tw.place(l, geo[i][0], geo[i][1], geo[i][2], geo[i][3]);
            } else {
                // The list's caption takes the top of its place.
                auto *caption = new QLabel(src[i]->caption, this);
                caption->setObjectName(QString("Caption%1").arg(i + 1));
                caption->setFont(makeFont("Arial", 9.75, true));
                setColours(caption, QColor(), QColor(128, 0, 0));
                tw.place(caption, geo[i][0], geo[i][1], geo[i][2], 285);
                caption->setVisible(src[i]->visible);
                // The list moves down 300 and loses 300 in height, so its lower edge stays put:
                // the first list starts at 360 instead of 60 and still ends at 3330.
                tw.place(l, geo[i][0], geo[i][1] + 300, geo[i][2], geo[i][3] - 300);
            }
            for (const auto &item : src[i]->items) {
                auto *it = new QListWidgetItem(item.text, l);
                // The number travels with the item, out of sight, and answer() reads it back from
                // the same role.
                it->setData(Qt::UserRole, item.data);
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(Qt::Unchecked);
            }
            if (l->count() > 0)
                l->setCurrentRow(0);
            l->setVisible(src[i]->visible);
            lists[i] = l;
            order << l;
        }
        check1 = new QCheckBox(o.Check1Caption.isEmpty() ? QString("Including Payments Detail") : o.Check1Caption,
                               this);
        check1->setObjectName("Check1");
        check1->setFont(makeFont("Courier New", 14.25, true));
        setColours(check1, kPickBack, QColor(128, 0, 0));
        tw.place(check1, 60, 5460, 7275, 255);
        // An empty caption hides the box, so the fallback caption above does not show, and
        // answer() then reports it unchecked.
        check1->setVisible(!o.Check1Caption.trimmed().isEmpty());
        label1 = new QLabel(o.Label1Caption, this);
        label1->setObjectName("Label1");
        label1->setFont(makeFont("Courier New", 14.25, true));
        setColours(label1, QColor(), QColor(128, 0, 0));
        tw.place(label1, 60, 5760, 5175, 315);
        text1 = new QLineEdit(o.Text1, this);
        text1->setObjectName("Text1");
        text1->setFont(makeFont("Arial", 9.75, true));
        setColours(text1, Qt::black, QColor(255, 255, 0));
        tw.place(text1, 5340, 5820, 1995, 315);
        // The label and the text box appear together, and only when there is a question to print.
        // answer() reads the text box in either case.
        const bool asks = !o.Label1Caption.trimmed().isEmpty();
        label1->setVisible(asks);
        text1->setVisible(asks);
        common::typeLettersInCapitals(text1);
        accept1 = new GreenButton("&Accept", this);
        accept1->setObjectName("Command1");
        reject1 = new GreenButton("&Reject", this);
        reject1->setObjectName("Command2");
        tw.place(accept1, 120, 6180, 1755, 435);
        tw.place(reject1, 2040, 6180, 1755, 435);
        order << check1 << text1 << accept1 << reject1;
        // Tab follows the same order as the fields given to the key router below.
        for (int i = 0; i + 1 < order.size(); ++i)
            setTabOrder(order[i], order[i + 1]);
        keys->setFields({lists[0], lists[1], lists[2], lists[3], check1, text1, accept1, reject1});
        for (auto *l : lists)
            keys->setNavigation(l, ui::KeyRouter::EnterMoves); // Up and Down move within a list
        keys->setButtons({accept1, reject1}, nullptr);
        // The options are captured by copy, so the handler does not lean on the constructor's
        // reference. If the clerk declines to go on with all lines, the window stays open with its
        // ticks as they were.
        connect(accept1, &QPushButton::clicked, this, [this, o] {
            if (!goesOnWithAll(o))
                return;
            common::app().dialogOK = true;
            accept();
        });
        connect(reject1, &QPushButton::clicked, this, [this] { askReject(); });
        common::attachFocusHighlight(this);
    }

    void reject() override { askReject(); } // Esc anywhere presses Reject

    // The answer as the lists and boxes stand.
    ReportOptionsResult answer() const
    {
        // Hidden lists are read as well. Texts and ticks are added in step, so one position means
        // the same item in both. accepted is set without any check, because goesOnWithAll() also
        // calls this, before the dialog is accepted.
        ReportOptionsResult r;
        r.accepted = true;
        OptionAnswer *answers[4] = {&r.List1, &r.List2, &r.List3, &r.List4};
        for (int i = 0; i < 4; ++i) {
            for (int k = 0; k < lists[i]->count(); ++k) {
                const QListWidgetItem *it = lists[i]->item(k);
                answers[i]->items << OptionItem{it->text(), it->data(Qt::UserRole).toLongLong()};
                answers[i]->ticked << (it->checkState() == Qt::Checked);
            }
        }
        r.checked = check1->isChecked();
        r.text = text1->text();
        return r;
    }

    // Lists left unticked that widen the work to every line of theirs: said first.
    bool goesOnWithAll(const ReportOptions &o)
    {
        // Without a count function there is nothing to tell the clerk, and the question is
        // skipped.
        if (!o.count)
            return true;
        const ReportOptionsResult r = answer();
        const OptionList *src[4] = {&o.List1, &o.List2, &o.List3, &o.List4};
        const OptionAnswer *answers[4] = {&r.List1, &r.List2, &r.List3, &r.List4};
        QList<ui::EmptyMeansAll> empties;
        for (int i = 0; i < 4; ++i)
            if (src[i]->visible && !src[i]->allMeans.isEmpty() && answers[i]->items.size() > 1
                && !answers[i]->ticked.contains(true))
                empties.push_back({src[i]->allMeans, lists[i]});
        if (empties.isEmpty())
            return true;
        // The count gets the answer with its ticks missing, so any chosen() call on it already
        // takes in every item.
        return ui::goOnWithAll(empties, o.count(r), o.countNoun);
    }

    void closeEvent(QCloseEvent *e) override
    {
        // exec() makes the window modal, and QDialog then closes by way of reject(), which asks.
        // If the clerk answers no, the window is still visible and the close is ignored.
        if (isModal())
            QDialog::closeEvent(e); // asks, as Reject does
        else
            e->accept(); // the gallery's sample
    }

    void askReject()
    {
        if (!ui::Msg::question("Reject  !!!\rAre you Sure ?"))
            return;
        common::app().dialogOK = false;
        // Must name the base class: this class's own reject() calls askReject(), so a plain call
        // would ask again without end.
        QDialog::reject();
    }

    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // Focus goes to the first list on show, or to Accept when all four are hidden.
        for (auto *l : lists)
            if (l->isVisible()) {
                l->setFocus();
                return;
            }
        accept1->setFocus();
    }

    QListWidget *lists[4] = {};
    QCheckBox *check1 = nullptr;
    QLabel *label1 = nullptr;
    QLineEdit *text1 = nullptr;
    QPushButton *accept1 = nullptr;
    QPushButton *reject1 = nullptr;
};

} // namespace

// The answer is read while the dialog still exists on the stack, after exec() has returned. A
// rejected dialog gives a default result with no items in its lists.
ReportOptionsResult ShowReportOptions(const ReportOptions &options, QWidget *parent)
{
    SOPT d(options, parent);
    ReportOptionsResult r;
    const bool ok = d.exec() == QDialog::Accepted;
    common::ClearActiveControlHighlight();
    if (!ok)
        return r;
    return d.answer();
}

// ---- Frmaskdailydate ---------------------------------------------------------------------

namespace {
QHash<QString, DayBookRoutine> &dayBookRoutines()
{
    // Built at first use, so routines can be registered from static initialisers in any order.
    static QHash<QString, DayBookRoutine> routines;
    return routines;
}
} // namespace

// A second routine under the same tag replaces the first.
void registerDayBookRoutine(const QString &tag, DayBookRoutine routine) { dayBookRoutines().insert(tag, routine); }

// The tags the date window accepts. A new day book needs its tag here as well as a registered
// routine, spelt the same in both: the one lets Enter through, the other does the work.
const QStringList &dayBookTags()
{
    static const QStringList tags{"CASH BOOK",         "EXPENSE BOOK",       "MFee",         "RaridiFee",
                                  "Admission",         "Employee",           "Purchase",     "Sale",
                                  "DFEE RECEIPT",      "MONEY RECEIPT",      "FLOW BOOK",    "DACSTATUS",
                                  "Period Time-Table", "Teacher Time-Table", "Class Time-Table"};
    return tags;
}

namespace {

// Asks for one date on behalf of the day book named by the tag. The tag is carried in a hidden box
// and checked on Enter; the accepted date is left in chosen as text.
class Frmaskdailydate : public QDialog {
public:
    Frmaskdailydate(const QString &tag, QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName("Frmaskdailydate");
        setColours(this, kPickBack);
        Twips tw{this};
        setFixedSize(tw.size(4065, 600));
        auto *label = new QLabel("Enter Date :", this);
        label->setObjectName("Label1");
        label->setFont(makeFont("Courier New", 15.75, true));
        setColours(label, QColor(), QColor(128, 0, 128));
        tw.place(label, 120, 180, 2415, 315);
        box = new ui::MaskedDateEdit(this);
        box->setObjectName("MaskEdBox1");
        box->setFont(makeFont("Courier New", 9.75, true));
        box->setDate(QDate::currentDate());
        tw.place(box, 2580, 180, 1335, 315);
        tagBox = new QLineEdit(tag, this);
        tagBox->setObjectName("Text1");
        tagBox->hide();
        auto *keys = new ui::KeyRouter(this);
        // With a single box there is nowhere to move, so Enter and Escape get handlers of their
        // own.
        keys->setFields({box}, ui::KeyRouter::NoMove);
        keys->onKey(box, Qt::Key_Return, [this] { enter(); });
        keys->onKey(box, Qt::Key_Escape, [this] { reject(); });
        common::attachFocusHighlight(this);
        box->setFocus();
    }

    void enter()
    {
        const QDate d = box->date();
        if (isBlankDate(box) || !d.isValid()) {
            ui::Msg::information("Please Enter ValidDate ???");
            box->setFocus();
            return;
        }
        const QString tag = tagBox->text();
        // An unlisted tag leaves the window open, with chosen still empty; Escape still closes it.
        if (!dayBookTags().contains(tag)) // exact, case-sensitive
            return;
        // Days and months are padded to two digits and the year has four, so the fifth of March
        // begins "05/03/". The routine gets this text, not a QDate.
        chosen = d.toString("dd/MM/yyyy");
        accept();
    }

    ui::MaskedDateEdit *box = nullptr;
    QLineEdit *tagBox = nullptr;
    QString chosen;
};

} // namespace

std::optional<QString> ShowSingleDateDialog(const QString &tag, QWidget *parent)
{
    QString date;
    {
        Frmaskdailydate d(tag, parent);
        const bool ok = d.exec() == QDialog::Accepted;
        common::ClearActiveControlHighlight();
        if (!ok)
            return std::nullopt;
        date = d.chosen;
    } // the window is gone before the book fills
    // An unregistered tag yields an empty function, which is tested before the call. The date is
    // returned either way, so a result does not prove that a book was filled.
    const DayBookRoutine routine = dayBookRoutines().value(tag);
    if (routine)
        routine(date);
    else
        qWarning("no day book is registered for \"%s\"", qPrintable(tag));
    return date;
}

// ---- FrmAskoption --------------------------------------------------------------------------

TaskChoice ShowTaskPicker(const QStringList &items, int heightTwips, QWidget *parent, const QList<bool> &enabled)
{
    // Runs a plain QDialog with a list and a key hook instead of a class of its own. The hook's
    // lambda refers to d, which holds because the hook belongs to the list and the list to d.
    QDialog d(parent, Qt::Dialog | Qt::FramelessWindowHint);
    d.setObjectName("FrmAskoption");
    setColours(&d, Qt::black);
    Twips tw{&d};
    // A height of zero or less stands for the usual 7350 twips.
    d.setFixedSize(tw.size(6255, heightTwips > 0 ? heightTwips : 7350));
    auto *label = new QLabel("Pick a task", &d);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignCenter);
    label->setFont(makeFont("Courier New", 24, true, true));
    setColours(label, QColor(), QColor(192, 255, 255));
    tw.place(label, 60, 0, 6075, 615);
    auto *list = new QListWidget(&d);
    list->setObjectName("List1");
    list->setFont(makeFont("Times New Roman", 14.25, true));
    setColours(list, Qt::black, QColor(192, 255, 255));
    tw.place(list, 60, 660, 6135, 6630);
    list->addItems(items);
    // Row -1, which the list reports when nothing is current, counts as not usable, as does a
    // disabled item.
    auto usable = [list](int row) {
        QListWidgetItem *item = row >= 0 ? list->item(row) : nullptr;
        return item && (item->flags() & Qt::ItemIsEnabled);
    };
    // enabled may be shorter than the list: with five items and two flags, the last three stay
    // enabled.
    for (int i = 0; i < list->count() && i < enabled.size(); ++i)
        if (!enabled[i]) {
            // Without any flags the item can be neither selected nor made current by the clerk;
            // the duller colour shows it.
            list->item(i)->setFlags(Qt::NoItemFlags);
            list->item(i)->setForeground(QColor(110, 140, 140));
        }
    // The list opens on the first item that can be picked. If none can, no row is chosen here and
    // Enter does nothing.
    for (int i = 0; i < list->count(); ++i)
        if (usable(i)) {
            list->setCurrentRow(i);
            break;
        }
    new KeyHook(list, [&d, list, usable](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (usable(list->currentRow()))
                d.accept();
            // The key counts as taken even on a disabled item, so it does not travel on to the
            // dialog.
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            d.reject();
            return true;
        }
        return false;
    });
    list->setFocus();
    TaskChoice c;
    // The row is tested again because the dialog's result alone does not say that a usable item is
    // current. Otherwise the choice keeps its default values.
    if (d.exec() == QDialog::Accepted && usable(list->currentRow())) {
        c.index = list->currentRow();
        c.text = list->currentItem()->text();
    }
    return c;
}

// ---- Frmprogress -------------------------------------------------------------------------

namespace {
AssistantHooks &assistant()
{
    static AssistantHooks hooks;
    return hooks;
}

// The progress form: one bar of 0 to 100 on the dialogs' blue.
QWidget *makeProgressForm(QWidget *parent, const QString &caption, int value, bool deleteOnClose)
{
    auto *w = new QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // ProgressWindow passes false here, since it deletes the form itself in close().
    w->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    w->setObjectName("Frmprogress");
    ui::markProgressWindow(w);
    w->setWindowTitle(caption);
    setColours(w, kPickBack);
    Twips tw{w};
    w->setFixedSize(tw.size(5820, 585));
    auto *bar = new QProgressBar(w);
    bar->setObjectName("ProgressBar1");
    bar->setRange(0, 100);
    bar->setValue(value);
    tw.place(bar, 60, 60, 5655, 435);
    return w;
}
} // namespace

void setAssistantHooks(AssistantHooks hooks) { assistant() = std::move(hooks); }

namespace {
std::function<void(ProgressEvent, int)> &progressObserver()
{
    static std::function<void(ProgressEvent, int)> o;
    return o;
}

// Tells the observer each time the bar is drawn.
class PaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    // The observer hears of the drawing just before it happens, as a filter runs ahead of the
    // widget. Returning false lets the bar go on to paint itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && progressObserver())
            if (auto *bar = qobject_cast<QProgressBar *>(watched))
                progressObserver()(ProgressEvent::Painted, bar->value());
        return false;
    }
};

// Milliseconds since the first call, from one timer that is started once. Only differences between
// two readings mean anything, and these do not jump when the system clock is set.
qint64 steadyMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// How long the screen may go without its paint events while a report works.
constexpr qint64 kPaintEveryMs = 100;
// How often at most the bar is drawn as it steps (a report steps it a hundred times or
// more, and each drawing costs as much as a few thousand rows of its work).
constexpr qint64 kBarEveryMs = 50;
} // namespace

void setProgressObserver(std::function<void(ProgressEvent, int)> observer) { progressObserver() = std::move(observer); }

ProgressWindow::ProgressWindow(const QString &caption, QWidget *parent)
{
    QWidget *w = makeProgressForm(parent, caption.isEmpty() ? QString(ProgressCaption) : caption, 0, false);
    w_ = w;
    common::CenterForm(w);
    auto &app = common::app();
    // The tick runs from 1 to 9 and starts over: after 9 it is put to 0 and then raised to 1.
    // close() passes the tick to the assistant again.
    if (app.progressTick == 9)
        app.progressTick = 0;
    app.progressTick += 1;
    if (assistant().show)
        assistant().show(app.progressTick, 5, w, 9);
    // The wait window is drawn at once, while the work it waits for holds the event
    // loop; it never takes the keyboard from the window the clerk works in.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    // Set before show(), because changing a window flag hides a widget that is already on screen.
    w->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    // The watch is a child of the window and is deleted with it.
    w->findChild<QProgressBar *>("ProgressBar1")->installEventFilter(new PaintWatch(w));
    w->show();
    // Drawn before the work starts: the desktop maps the window (a short wait at most),
    // then its body and bar are painted, and the windows under it too.
    QElapsedTimer mapped;
    mapped.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Ends once the window is exposed or 200 ms are found to have passed, so a desktop that never
    // exposes it cannot hold up the work. User input stays queued throughout.
    while (w->windowHandle() && !w->windowHandle()->isExposed() && mapped.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    w->repaint();
    // The time keepPainted() counts from starts here, as the screen has just been served.
    paintedAt_ = steadyMs();
}

ProgressWindow::~ProgressWindow() { close(); }

void ProgressWindow::setValue(double percent)
{
    // Written as a negation so that NaN, which fails both comparisons, is turned away with the
    // values outside 0 to 100. A step after close() does nothing.
    if (!w_ || !(percent >= 0 && percent <= 100))
        return;
    auto *bar = w_->findChild<QProgressBar *>("ProgressBar1");
    const int v = int(std::lround(percent));
    // The first step and the last are drawn at once, the steps between at most every
    // kBarEveryMs: a step in between only takes its value, and the bar shows it at its
    // next drawing (the bar draws itself as its value moves, unless told not to).
    const qint64 now = steadyMs();
    // Steps at 0, 20, 40 and 60 ms are drawn at 0 and 60, since only the last is 50 ms or more
    // after a drawing. A value that rounds to 100, such as 99.6, is drawn at once, so the bar is
    // seen to fill.
    const bool draw = !stepped_ || v == bar->maximum() || now - barDrawnAt_ >= kBarEveryMs;
    stepped_ = true;
    if (draw) {
        bar->setValue(v);
        if (bar->isVisible())
            bar->repaint(); // drawn now: the work goes on without the event loop
        barDrawnAt_ = now;
    } else if (v != bar->value()) {
        // With updates off the new value causes no drawing of its own; turning them on again asks
        // for one, which waits for the next round of paint events.
        bar->setUpdatesEnabled(false);
        bar->setValue(v);
        bar->setUpdatesEnabled(true); // drawn when the screen next has its paint events
    }
    // Reported for each step taken in range, drawn or not. The Painted event tells the observer
    // which ones reached the screen.
    if (progressObserver())
        progressObserver()(ProgressEvent::Stepped, bar->value());
    keepPainted();
}

void ProgressWindow::keepPainted()
{
    // The work holds the event loop: as it steps, the screen has its paint events
    // (no input) every tenth of a second, so that no window stays undrawn meanwhile.
    const qint64 now = steadyMs();
    if (now - paintedAt_ < kPaintEveryMs)
        return;
    // Noted before the events run, so a handler that itself steps the bar finds the time fresh and
    // does not start a second round inside this one.
    paintedAt_ = now;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setCaption(const QString &caption)
{
    if (w_ && w_->windowTitle() != caption)
        w_->setWindowTitle(caption);
}

int ProgressWindow::value() const
{
    // Reads the bar itself, which holds the latest rounded step even while its drawing is still
    // due; 0 once the window is closed.
    return w_ ? w_->findChild<QProgressBar *>("ProgressBar1")->value() : 0;
}

QWidget *ProgressWindow::window() const { return w_; }

// The assistant hears of the end first, while the window it is handed still exists; then the
// window is hidden and deleted. Clearing w_ makes a second call harmless, as when the destructor
// follows an explicit close().
void ProgressWindow::close()
{
    if (!w_)
        return;
    if (assistant().show)
        assistant().show(common::app().progressTick, 10, w_, 9);
    if (assistant().hide)
        assistant().hide();
    w_->hide();
    delete w_.data();
    w_ = nullptr;
}

} // namespace raridi::picklists
