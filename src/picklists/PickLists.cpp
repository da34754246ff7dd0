// The openers of the four pick windows.
#include "picklists/PickLists.h"

#include "common/AppState.h"
#include "picklists/PickWindow.h"
#include "ui/FlexGrid.h"
#include "ui/ReadFailed.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace raridi::picklists {

namespace {

// A list opened without a box belongs to whatever window is active, which may be none.
QWidget *ownerOf(QWidget *box) { return box ? box->window() : QApplication::activeWindow(); }

// Copies everything the caller needs out of the window, which is a local of each opener and is
// gone once that returns.
PickResult resultOf(const PickWindow &w)
{
    PickResult r;
    r.exit = w.exitKind();
    r.value = w.chosenValue();
    r.row = w.currentRowCells();
    r.hotKey = w.hotKey();
    r.code = w.resultCode();
    return r;
}

// A null, disabled or hidden widget is passed over silently, so openers can hand on optional
// controls without testing them.
void focus(QWidget *w)
{
    if (!w || !w->isEnabled() || !w->isVisible())
        return;
    if (!w->window()->isActiveWindow())
        w->window()->activateWindow(); // the calling screen, back from the modal list
    w->setFocus(Qt::OtherFocusReason);
}

// The main lists' ending: a choice goes into the box and the focus moves on.
PickResult finishMain(PickResult r, QLineEdit *entry, QWidget *next)
{
    if (r.exit == PickExit::Chosen) {
        if (entry)
            entry->setText(r.value);
        // The chosen value is also left in the application state. Any other ending leaves both
        // that value and the box as they were.
        common::app().pickReturn = r.value;
        focus(next);
    } else {
        focus(entry);
    }
    return r;
}

// For openers that take the window's result unchanged; ShowFixedChoiceList corrects the result
// first and calls the other form.
PickResult finishMain(PickWindow &w, QLineEdit *entry, QWidget *next)
{
    return finishMain(resultOf(w), entry, next);
}

// A list whose rows could not be read: said, no window shown, the box as it was and the
// focus in it.
PickResult notRead(const QueryRows &q, QLineEdit *entry)
{
    ui::tellListNotRead(q.why);
    focus(entry);
    // The exit looks like a cancelled list, so callers that only test for a choice need no extra
    // case; unread tells the two apart.
    PickResult r;
    r.exit = PickExit::Cancelled;
    r.unread = true;
    return r;
}

// A one-column list over the box, searched from the box's text, run to its end.
void runOneColumn(PickWindow &w, QLineEdit *entry, const QString &title, const Rows &rows)
{
    // Rows go in before the search, and the search runs before exec, so the list opens already
    // placed by the box's text.
    w.setData(QStringList{title}, rows);
    w.grid()->setColWidth(0, 5000);
    w.grid()->setColAlignment(0, 1);
    w.grid()->setColAlignmentFixed(0, 4);
    w.initialSearch(entry ? entry->text() : QString(), 0);
    w.exec();
}

} // namespace

PickResult ShowPickList(QLineEdit *entry, const QString &statement, const QString &title, QWidget *nextControl,
                        const db::Params &params)
{
    // Read before the window is built, so that a failed statement shows the message alone.
    QueryRows q = readQueryRows(common::Cnn(), statement, params);
    if (q.failed)
        return notRead(q, entry);
    PickWindow w(PickKind::Single, ownerOf(entry));
    w.placeOver(entry);
    Rows rows;
    // Only the first column is listed, whatever else the statement returns; a row without cells
    // becomes a blank line.
    for (auto &r : q.rows)
        rows.push_back(QStringList{r.value(0)});
    runOneColumn(w, entry, title, rows);
    return finishMain(w, entry, nextControl);
}

PickResult ShowFixedChoiceList(QLineEdit *entry, const QString &items, const QString &title, QWidget *nextControl)
{
    PickWindow w(PickKind::Single, ownerOf(entry));
    w.placeOver(entry);
    Rows rows;
    // Splitting an empty string gives one empty piece, which would show as a blank row, hence the
    // test. Pieces are not trimmed: "Yes, No" lists "No" with its leading space, and that is what
    // reaches the box.
    if (!items.isEmpty())
        for (const QString &piece : items.split(','))
            rows.push_back(QStringList{piece});
    runOneColumn(w, entry, title, rows);
    PickResult r = resultOf(w);
    // Changed before finishMain sees it, as a choice there would overwrite the box and move the
    // focus on.
    if (items.isEmpty() && r.exit == PickExit::Chosen)
        r.exit = PickExit::Cancelled; // a list without words: Enter counts as Esc
    return finishMain(r, entry, nextControl);
}

PickResult ShowMultiColumnPickList(QLineEdit *entry, const QString &statement, QWidget *nextControl,
                                   const QString &headers, const QString &widths, const QString &alignments,
                                   int startColumn, int returnColumn, const db::Params &params)
{
    QueryRows q = readQueryRows(common::Cnn(), statement, params);
    if (q.failed)
        return notRead(q, entry);
    PickWindow w(PickKind::MultiColumn, ownerOf(entry));
    w.placeOver(entry);
    w.setData(q.fields, q.rows);
    // The caller's headings, widths and alignments, column by column up to the last heading.
    const QStringList h = headers.split(',');
    const QStringList wd = widths.split(',');
    const QStringList al = alignments.split(',');
    // Stops at the shorter of the headings and the grid's columns. Widths and alignments may be
    // shorter still: value(i) then gives an empty text, the conversion fails and the column keeps
    // what it had. With headings "Code,Name" and widths "900", only column 0 is resized.
    for (int i = 0; i < h.size() && i < w.grid()->Cols(); ++i) {
        w.setHeading(i, h[i]);
        bool ok = false;
        const double width = wd.value(i).trimmed().toDouble(&ok);
        if (ok)
            w.grid()->setColWidth(i, int(std::lround(width)));
        const int align = al.value(i).trimmed().toInt(&ok);
        if (ok)
            w.grid()->setColAlignment(i, align);
        w.grid()->setColAlignmentFixed(i, 1);
    }
    w.fw.returnColumn = returnColumn;
    w.initialSearch(entry ? entry->text() : QString(), startColumn);
    w.exec();
    return finishMain(w, entry, nextControl);
}

PickResult ShowPagedPickList(QLineEdit *entry, const QString &statement, const QString &title, db::Connection &cnn,
                             QWidget *nextControl)
{
    QueryRows q = readQueryRows(cnn, statement);
    if (q.failed)
        return notRead(q, entry);
    PickWindow w(PickKind::FrameworkSingle, ownerOf(entry));
    w.placeOver(entry);
    // A result without fields still gets one blank heading, so that column 0 exists for the layout
    // calls below.
    w.setData(q.fields.isEmpty() ? QStringList{QString()} : q.fields, q.rows);
    w.grid()->setColWidth(0, 3750);
    w.grid()->setColAlignment(0, 1);
    w.grid()->setColAlignmentFixed(0, 1);
    w.setHeading(0, title);
    w.initialSearch(entry ? entry->text().trimmed() : QString(), 0);
    // At 14 rows the label reads "1 MORE RECORDS", at 40 it reads "27 MORE RECORDS". The window
    // must keep labels under these two object names, since the pointers are used without a test.
    if (w.grid()->Rows() >= 14) {
        w.findChild<QLabel *>("Label2")->show();
        QLabel *more = w.findChild<QLabel *>("Label3");
        more->setText(QString::number(w.grid()->Rows() - 13) + " MORE RECORDS");
        more->show();
    }
    w.exec();
    PickResult r = resultOf(w);
    // Unlike the main lists, this one lets Tab and back-tab leave the list: the focus returns to
    // the box and then goes to its next or previous neighbour, with the box's text unchanged.
    switch (r.exit) {
    case PickExit::Chosen:
        if (entry)
            entry->setText(r.value);
        common::app().pickReturn = r.value;
        focus(nextControl);
        break;
    case PickExit::BackTab:
        focus(entry);
        focusNeighbour(entry, false);
        break;
    case PickExit::Tab:
        focus(entry);
        focusNeighbour(entry, true);
        break;
    default:
        focus(entry);
        break;
    }
    return r;
}

// ---- the framework multi-column list ----------------------------------------------------

namespace {
// Names of the dynamic properties that keep a list's state on its box. The state lives as long as
// the box does, and the reader and the writer below must use the same names.
const char *kValueProp = "raridiPickValue";
const char *kQueryProp = "raridiPickQuery";
const char *kFilterProp = "raridiPickFilter";

// answer is both the text offered and the text returned; it changes only on OK. The old text is
// selected, so typing replaces it.
bool askFilterText(QWidget *parent, QString &answer)
{
    QDialog d(parent);
    d.setObjectName("FilterPrompt");
    d.setWindowTitle("Filter");
    auto *lay = new QVBoxLayout(&d);
    auto *label = new QLabel("Rows beginning with (several texts separated by \":\"):", &d);
    auto *box = new QLineEdit(answer, &d);
    box->setObjectName("Text1");
    box->selectAll();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    lay->addWidget(label);
    lay->addWidget(box);
    lay->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted)
        return false;
    answer = box->text();
    return true;
}
} // namespace

// A null box, or one that has never had a list, gives empty texts, which the opener takes as
// nothing remembered.
RememberedPick rememberedPick(const QWidget *box)
{
    RememberedPick r;
    if (box) {
        r.value = box->property(kValueProp).toString();
        r.query = box->property(kQueryProp).toString();
        r.filter = box->property(kFilterProp).toString();
    }
    return r;
}

void setRememberedPick(QWidget *box, const RememberedPick &state)
{
    if (!box)
        return;
    box->setProperty(kValueProp, state.value);
    box->setProperty(kQueryProp, state.query);
    box->setProperty(kFilterProp, state.filter);
}

// Sets up the window from the arguments, restores what the box remembers, runs the list, acts on
// its result code and stores the new state on the box. A failed read returns before that last
// step.
PickResult ShowPagedMultiColumnPickList(const PagedMultiColumnPick &a)
{
    db::Connection &cnn = a.Connection ? *a.Connection : common::Cnn();
    QLineEdit *box = a.TargetBox;
    PickWindow w(PickKind::FrameworkMulti, ownerOf(box));
    w.fw.cnn = &cnn;
    w.fw.returnColumn = a.ReturnColumn;
    w.fw.searchColumn = a.SearchColumn;
    w.fw.codeSortColumn = a.CodeSortColumn;
    w.fw.codeSortDescending = a.CodeSortDescending != 0;
    w.fw.insertTargetGiven = a.InsertTarget != nullptr;
    w.fw.detailQuery = a.DetailQuery.trimmed().isEmpty() ? QString() : a.DetailQuery;
    w.fw.detailKeyColumn = a.DetailKeyColumn;
    w.fw.addForm = a.AddForm;
    w.fw.targetBox = box;
    w.fw.listQuery = a.ListQuery;
    w.fw.alternateQuery = a.AlternateQuery;
    w.fw.preview = a.PreviewMode == 1;
    w.fw.hotKeys = a.HotKeys;
    // The window is captured by reference; this holds because the callback is stored in that same
    // window.
    w.askFilter = [&w](QString &answer) { return askFilterText(&w, answer); };
    if (box && box->parentWidget())
        w.fw.parentTopLeft = box->parentWidget()->mapToGlobal(QPoint(0, 0));
    if (QLabel *title = w.findChild<QLabel *>("Label10"))
        title->setText(a.ListTitle);
    w.placeOver(box);

    const RememberedPick remembered = rememberedPick(box);
    QString query = a.ListQuery;
    // A remembered query replaces the caller's for this opening, while fw.listQuery above still
    // holds the caller's own.
    if (!remembered.query.trimmed().isEmpty()) {
        query = remembered.query;
        w.fw.filterState.query = remembered.query;
    }
    QueryRows q = readQueryRows(cnn, query);
    if (q.failed)
        return notRead(q, box); // the box keeps what it remembered of its list
    w.setFields(q.fields);
    Rows rows = q.rows;
    if (!remembered.filter.trimmed().isEmpty()) {
        w.fw.filterState.filter = remembered.filter;
        const ColumnFilter filter = ColumnFilter::fromText(remembered.filter);
        // Finds the filter's field by its whole name without regard to case; escaping keeps
        // special characters in a name literal. A field this query does not return gives -1, so no
        // row is kept and the whole list is shown.
        const int fieldIndex = int(q.fields.indexOf(QRegularExpression(
            "^" + QRegularExpression::escape(filter.field) + "$", QRegularExpression::CaseInsensitiveOption)));
        Rows kept;
        for (auto &r : rows)
            if (fieldIndex >= 0 && filter.matches(r.value(fieldIndex)))
                kept.push_back(r);
        if (!kept.empty()) // a filter that matches nothing leaves the whole list
            rows = kept;
    }
    QStringList headings = q.fields;
    if (headings.isEmpty())
        headings = QStringList(7, QString());
    w.setData(headings, rows);
    w.setColumnLayout(a.Headers, a.Widths, a.Alignments, 1200);
    w.setCurrentColumn(a.SearchColumn);
    // The remembered value comes first, even where NoPreSearch is set; that switch only stops the
    // search by the box's text.
    if (!remembered.value.trimmed().isEmpty())
        w.initialSearch(remembered.value, a.SearchColumn);
    else if (a.NoPreSearch == 0)
        w.initialSearch(box ? box->text() : QString(), a.SearchColumn);
    else
        w.chooseNoRow(); // unsearched, the list still stands on no row
    w.searchLabel()->setText(box ? box->text() : QString());
    w.refreshStrip();

    w.exec();

    PickResult r = resultOf(w);
    // A blank value counts as no choice: codes 0, 10 and 20 then leave the box and pickReturn
    // alone, and the focus stays where the next line puts it.
    const bool hasValue = !r.value.trimmed().isEmpty();
    focus(box); // back on the calling screen
    switch (r.code) {
    case 0:
        if (hasValue && box) {
            box->setText(r.value);
            common::app().pickReturn = r.value;
            if (a.TabAfterChoice != 0) {
                focus(box);
                focusNeighbour(box, true);
            } else {
                focus(a.NextControl);
            }
        }
        break;
    case 10:
        if (hasValue && box) {
            // Adds Tab focus to the target's policy and keeps the bits it already has, such as
            // click focus.
            if (a.InsertTarget)
                a.InsertTarget->setFocusPolicy(Qt::FocusPolicy(a.InsertTarget->focusPolicy() | Qt::TabFocus));
            box->setText(r.value);
            common::app().pickReturn = r.value;
            focus(a.InsertTarget);
        }
        break;
    case 20:
        if (hasValue && box) {
            box->setText(r.value);
            common::app().pickReturn = r.value;
            focus(box);
            // The box already has its new text here, so the handler, or the box's own key
            // handling, works with the chosen value. The callback takes precedence; only without
            // one is the key sent to the box.
            if (a.onHotKey) {
                a.onHotKey(r.hotKey);
            } else {
                int key = 0;
                Qt::KeyboardModifiers mods = Qt::NoModifier;
                if (r.hotKey == "^d") { key = Qt::Key_D; mods = Qt::ControlModifier; }
                else if (r.hotKey == "^e") { key = Qt::Key_E; mods = Qt::ControlModifier; }
                else if (r.hotKey == "^f") { key = Qt::Key_F; mods = Qt::ControlModifier; }
                else if (r.hotKey == "{F11}") key = Qt::Key_F11;
                else if (r.hotKey == "{F12}") key = Qt::Key_F12;
                // A hot key outside the table above sends nothing. sendEvent delivers at once, so
                // events on the stack will do and the press is handled before the release.
                if (key) {
                    QKeyEvent press(QEvent::KeyPress, key, mods);
                    QApplication::sendEvent(box, &press);
                    QKeyEvent release(QEvent::KeyRelease, key, mods);
                    QApplication::sendEvent(box, &release);
                }
            }
        }
        break;
    case 25:
        focus(box);
        focusNeighbour(box, false);
        break;
    case 30:
        focus(box);
        focusNeighbour(box, true);
        break;
    default:
        focus(box);
        break;
    }
    // The box remembers where the list was, whatever the way out.
    RememberedPick state;
    // Taken from the search column, not the return column, because the next opening searches that
    // column for it.
    state.value = w.currentRowCells().value(a.SearchColumn); // none while no row is chosen
    state.query = w.fw.filterState.query;
    state.filter = w.fw.filterState.filter;
    setRememberedPick(box, state);
    return r;
}

// ---- detail line and column filter ------------------------------------------------------

QString BuildRowDetailLine(const QString &queryTemplate, const QString &value, db::Connection &cnn)
{
    // Every SP_CRVALUE (also one written inside quotes) becomes a bound parameter.
    QString sql = queryTemplate;
    // The quoted form must go first: replacing the bare word first would leave the question mark
    // inside quotes, a literal instead of a parameter.
    sql.replace("'SP_CRVALUE'", "?");
    db::Params params;
    // Counts the bare markers left plus the quoted ones of the template, so values and
    // placeholders agree. "a = 'SP_CRVALUE' OR b = SP_CRVALUE" gives 1 + 1 = 2.
    const int n = int(sql.count("SP_CRVALUE")) + int(queryTemplate.count("'SP_CRVALUE'"));
    sql.replace("SP_CRVALUE", "?");
    for (int i = 0; i < n; ++i)
        params.emplace_back(value);
    auto rs = cnn.query(sql, params);
    // Only the first row is used. Field 0 is left out of the line, so a result with fewer than two
    // fields has nothing to show.
    if (!rs.next() || rs.fieldCount() < 2)
        return QString();
    QStringList parts;
    // A row with Id 7, Name Bolt and a null Qty gives "Name : Bolt   Qty : ".
    for (int i = 1; i < rs.fieldCount(); ++i)
        parts << rs.fieldName(i) + " : " + (rs.isNull(i) ? QString() : rs.text(i));
    return parts.join("   ");
}

QString ColumnFilter::toText() const
{
    if (isEmpty())
        return QString();
    // The field comes first and the terms follow, joined by a control character; fromText relies
    // on this order, and a term must not contain that character.
    return QStringList(QStringList{field} + terms).join(QChar(0x1f));
}

ColumnFilter ColumnFilter::fromText(const QString &text)
{
    ColumnFilter f;
    if (text.isEmpty())
        return f;
    QStringList parts = text.split(QChar(0x1f));
    // Splitting a text that is not empty gives at least one piece, so there is a first one to
    // take.
    f.field = parts.takeFirst();
    f.terms = parts;
    return f;
}

// One matching term is enough, and no terms match nothing. Only the start is anchored: "ab" finds
// "ABC", and "*bc" finds "bc" anywhere in the cell. An empty term matches every cell.
bool ColumnFilter::matches(const QString &cell) const
{
    for (const QString &term : terms) {
        // Like term Or Like term%: the cell begins with the term; % and * match any text.
        QString pattern = "^";
        for (const QChar c : term) {
            if (c == '%' || c == '*')
                pattern += ".*";
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
        if (re.match(cell).hasMatch())
            return true;
    }
    return false;
}

ColumnFilter BuildLikeFilterFromPrompt(const QString &fieldName, const QString &answer)
{
    ColumnFilter f;
    const QString t = answer.trimmed();
    if (t.isEmpty() || fieldName.trimmed().isEmpty())
        return f;
    f.field = fieldName;
    // Terms are not trimmed one by one, so "ab: cd" looks for "ab" or for "cd" after a space. A
    // trailing colon adds an empty term, which lets every row through.
    f.terms = t.split(':');
    return f;
}

} // namespace raridi::picklists
