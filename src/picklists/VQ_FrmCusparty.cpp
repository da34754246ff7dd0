// The criteria window: four check-list grids, the asked value, the check box.
#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "picklists/Criteria.h"
#include "picklists/PickColours.h"
#include "picklists/PickWindow.h" // focusNeighbour
#include "ui/EmptyMeansAll.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/ReadFailed.h"
#include "ui/Units.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <utility>

namespace raridi::picklists {

namespace {

const QColor kKeyGreen(0, 255, 0);   // &H0000FF00

const QString kBoxEmpty = QString::fromUtf8("\u2610");
const QString kBoxTicked = QString::fromUtf8("\u2611");
const QString kCircleEmpty = QString::fromUtf8("\u25CB");
const QString kCircleFilled = QString::fromUtf8("\u25C9");

QString pictureOf(int mode, bool ticked)
{
    if (mode == 1)
        return ticked ? kBoxTicked : kBoxEmpty;
    if (mode == 2)
        return ticked ? kCircleFilled : kCircleEmpty;
    return QString();
}

struct GridSpec {
    QString source;
    int isList;
    QString headers, widths, aligns;
    int mode;
    db::Connection *conn;
    const db::Params *params;
};

} // namespace

class VQ_FrmCusparty : public QDialog {
public:
    explicit VQ_FrmCusparty(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName("VQ_FrmCusparty");
        paintWidget(this, kPickBack);
        auto px = [this](int t) { return ui::twipsToPixelsX(t, this); };
        auto py = [this](int t) { return ui::twipsToPixelsY(t, this); };
        setFixedSize(px(8115), py(6480));
        title = new QLabel("Select The Range", this);
        title->setObjectName("Label1");
        title->setAlignment(Qt::AlignCenter);
        QFont tf("Courier New");
        tf.setPointSizeF(12);
        tf.setBold(true);
        title->setFont(tf);
        paintWidget(title, QColor(), QColor(128, 0, 0));
        title->setGeometry(px(60), py(30), px(7995), py(300));
        for (int i = 0; i < 4; ++i) {
            auto *g = new ui::FlexGrid(this);
            g->setObjectName(QString("MSHFlexGrid%1").arg(i + 1));
            g->setToolTip("<Spacebar>: Select Current, <F3>: Select All, <Ctrl+F3>: Deselect All, "
                          "<Shift+F3>: Reverse Selection");
            g->setRows(1);
            g->setCols(1);
            g->setFixedRows(0);
            g->setFixedCols(0);
            g->hide();
            g->installEventFilter(this);
            grids[i] = g;
            connect(g, &ui::FlexGrid::LeaveCell, this, [this, i] { mark(i, QColor()); });
            connect(g, &ui::FlexGrid::SelChange, this, [this, i] {
                if (!moving)
                    mark(i, kButtonGreen);
            });
            connect(g, &ui::FlexGrid::GotFocus, this, [this, i] {
                mark(i, kButtonGreen);
                typeAhead->clear();
            });
            connect(g, &ui::FlexGrid::LostFocus, this, [this, i] {
                typeAhead->clear();
                mark(i, QColor());
            });
            connect(g, &ui::FlexGrid::Click, this, [this, i] { clicked(i); });
        }
        typeAhead = new QLabel(this);
        typeAhead->setObjectName("Label5");
        typeAhead->setGeometry(px(60), py(5100), px(3900), py(255));
        QFont lf("Arial");
        lf.setPointSizeF(9.75);
        lf.setBold(true);
        typeAhead->setFont(lf);
        askLabel = new QLabel(this);
        askLabel->setObjectName("Label2");
        askLabel->setGeometry(px(60), py(5400), px(3900), py(315));
        askLabel->setFont(lf);
        text1 = new QLineEdit(this);
        text1->setObjectName("Text1");
        text1->setToolTip("Enter Asked Value");
        text1->setGeometry(px(4080), py(5400), px(2400), py(315));
        check1 = new QCheckBox(this);
        check1->setObjectName("Check1");
        check1->setToolTip("<Spacebar>: Select/Deselect");
        check1->setGeometry(px(60), py(5820), px(4800), py(315));
        check1->setFont(lf);
        acceptButton = new FocusColourButton("&Accept", this);
        acceptButton->setObjectName("Command1");
        acceptButton->setToolTip("<Enter> or <Click> or <ALT+A>: Accept Selection And Go Ahead");
        acceptButton->setGeometry(px(5040), py(5820), px(1455), py(435));
        rejectButton = new FocusColourButton("&Reject", this);
        rejectButton->setObjectName("Command2");
        rejectButton->setToolTip("<Enter> or <Click> or <ALT+R>: Cancel Selection And Process");
        rejectButton->setGeometry(px(6600), py(5820), px(1455), py(435));
        QWidget *order[] = {grids[0], grids[1], grids[2], grids[3], text1, check1, acceptButton, rejectButton};
        for (size_t i = 0; i + 1 < std::size(order); ++i)
            setTabOrder(order[i], order[i + 1]);
        askLabel->hide();
        text1->hide();
        check1->hide();

        auto *keys = new ui::KeyRouter(this);
        keys->setFields({text1, check1});
        keys->setButtons({acceptButton, rejectButton}, nullptr);
        keys->onKey(text1, Qt::Key_Return, [this] { focusNeighbour(text1, true); });
        keys->onKey(check1, Qt::Key_Return, [this] { focusNeighbour(check1, true); });
        keys->onKey(text1, Qt::Key_Up, [this] { focusNeighbour(text1, false); });
        keys->onKey(check1, Qt::Key_Up, [this] { focusNeighbour(check1, false); });
        common::typeLettersInCapitals(text1);
        connect(acceptButton, &QPushButton::clicked, this, [this] {
            if (goesOnWithAll())
                accept();
        });
        connect(rejectButton, &QPushButton::clicked, this, [this] { QDialog::reject(); });
        common::attachFocusHighlight(this);
    }

    // Esc on the asked value, the check box or a button does nothing.
    void reject() override {}

    void closeEvent(QCloseEvent *e) override
    {
        if (isModal())
            e->ignore(); // no close box: Accept and Reject are the ways out
        else
            e->accept(); // the gallery's sample
    }

    // False when a query grid could not be read: said, and the window is not to be shown.
    bool open(const CriteriaParams &p)
    {
        allMeans = p.allMeans;
        count = p.count;
        countNoun = p.countNoun;
        const GridSpec specs[4] = {
            {p.Source1, p.IsList1, p.Headers1, p.Widths1, p.Aligns1, p.Mode1, p.Conn1, &p.Params1},
            {p.Source2, p.IsList2, p.Headers2, p.Widths2, p.Aligns2, p.Mode2, p.Conn2, &p.Params2},
            {p.Source3, p.IsList3, p.Headers3, p.Widths3, p.Aligns3, p.Mode3, p.Conn3, &p.Params3},
            {p.Source4, p.IsList4, p.Headers4, p.Widths4, p.Aligns4, p.Mode4, p.Conn4, &p.Params4},
        };
        typeAhead->clear();
        defaultPlaces();
        int filled = 0;
        bool used[4] = {};
        for (int n = 3; n >= 0; --n) {
            const GridSpec &s = specs[n];
            if (s.mode <= 0)
                continue;
            conns[n] = s.conn ? s.conn : &common::Cnn();
            params[n] = *s.params;
            if (s.isList == 0) {
                QString query, link;
                splitSource(s.source, &query, &link);
                lblQuery[n] = query;
                if (s.source.contains("::"))
                    lblLink[n] = link;
                models[n] = fillFromQuery(*conns[n], query, params[n], s.mode);
                if (!models[n].unreadWhy.isEmpty()) {
                    ui::tellListNotRead(models[n].unreadWhy);
                    return false;
                }
                optionList[n] = false;
            } else {
                models[n] = fillFromOptionList(s.source, s.mode);
                optionList[n] = true;
            }
            widths[n] = s.widths;
            aligns[n] = s.aligns;
            applyHeaders(n, s.headers);
            render(n, true);
            grids[n]->show();
            used[n] = true;
            ++filled;
        }
        if (p.FitGrids >= 1)
            arrange(used, filled);
        for (int n = 3; n >= 0; --n)
            if (used[n])
                setCurrent(n, models[n].cursorRow > 0 ? models[n].cursorRow : 1, 2);
        if (!p.CheckCaption.trimmed().isEmpty()) {
            check1->setText(p.CheckCaption);
            check1->show();
        }
        if (!p.AskPrompt.trimmed().isEmpty()) {
            askLabel->setText(p.AskPrompt);
            askLabel->show();
            text1->show();
        }
        text1->setText(p.Text1);
        const int keepSum = p.KeepGrid1 + p.KeepGrid2 + p.KeepGrid3 + p.KeepGrid4 + p.KeepText + p.KeepCheck;
        if (keepSum > 0) {
            if (auto saved = ReadCriteriaChoices(common::Cnn(), p.ReportName, p.ReportNo)) {
                const int keep[4] = {p.KeepGrid1, p.KeepGrid2, p.KeepGrid3, p.KeepGrid4};
                for (int n = 0; n < 4; ++n) {
                    if (keep[n] > 0 && used[n] && !saved->grids[size_t(n)].trimmed().isEmpty()) {
                        ApplySavedTicks(models[n], saved->grids[size_t(n)]);
                        render(n, false);
                        setCurrent(n, 1, 2);
                    }
                }
                if (p.KeepText > 0 && saved->hasText)
                    text1->setText(saved->text);
                if (p.KeepCheck > 0)
                    check1->setChecked(saved->checked);
            }
        }
        for (int n = 0; n < 4; ++n)
            mark(n, QColor()); // only the grid with the focus shows its current cell
        for (int n = 0; n < 4; ++n)
            if (used[n]) {
                grids[n]->setFocus();
                break;
            }
        if (!focusWidget() || !focusWidget()->isVisibleTo(this))
            acceptButton->setFocus();
        return true;
    }

    // Grids left unticked that widen the work to every row of theirs: said first.
    bool goesOnWithAll() const
    {
        if (!count)
            return true;
        const CriteriaResult r = result(true);
        QList<ui::EmptyMeansAll> empties;
        for (int n = 0; n < 4; ++n) {
            const CriteriaGrid &g = r.grids[size_t(n)];
            if (allMeans[size_t(n)].isEmpty() || g.Rows() <= 2 || !grids[n]->isVisible())
                continue;
            bool anyTicked = false;
            for (int row = 1; row < g.Rows(); ++row)
                anyTicked = anyTicked || g.ticked(row);
            if (!anyTicked)
                empties.push_back({allMeans[size_t(n)], grids[n]});
        }
        if (empties.isEmpty())
            return true;
        return ui::goOnWithAll(empties, count(r), countNoun);
    }

    CriteriaResult result(bool accepted) const
    {
        CriteriaResult r;
        r.accepted = accepted;
        if (!accepted)
            return r; // the window as designed: every grid one row
        for (int n = 0; n < 4; ++n)
            r.grids[size_t(n)] = models[n];
        r.text = text1->text();
        r.checked = check1->isChecked();
        return r;
    }

    ui::FlexGrid *grids[4] = {};
    CriteriaGrid models[4];
    std::array<QString, 4> allMeans;
    std::function<qint64(const CriteriaResult &)> count;
    QString countNoun;
    QLineEdit *text1 = nullptr;
    QCheckBox *check1 = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        for (int n = 0; n < 4; ++n) {
            if (o != grids[n])
                continue;
            if (e->type() == QEvent::ShortcutOverride) {
                auto *k = static_cast<QKeyEvent *>(e);
                if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F3) {
                    e->accept();
                    return true;
                }
            }
            if (e->type() == QEvent::KeyPress)
                return gridKey(n, static_cast<QKeyEvent *>(e));
        }
        return QDialog::eventFilter(o, e);
    }

private:
    int modeOf(int n) const { return int(val(grids[n]->Tag())); }

    void mark(int n, const QColor &c)
    {
        ui::FlexGrid *g = grids[n];
        if (g->Rows() < 2 || g->Row() < 1 || g->Col() < 2)
            return;
        const int fill = g->FillStyle();
        g->setFillStyle(0);
        g->setCellBackColor(c);
        g->setFillStyle(fill);
    }

    void setCurrent(int n, int row, int col)
    {
        ui::FlexGrid *g = grids[n];
        if (row >= g->Rows() || col >= g->Cols())
            return;
        moving = true;
        g->setCurrentCell(row, col);
        moving = false;
    }

    void applyHeaders(int n, const QString &headers)
    {
        CriteriaGrid &m = models[n];
        const QStringList h = headers.split(',');
        const int cols = m.dataColumns();
        while (m.headings.size() < cols)
            m.headings << QString();
        for (int i = 0; i < cols; ++i) {
            const QString e = h.value(i);
            if (!e.trimmed().isEmpty())
                m.headings[i] = e;
        }
    }

    // Writes model n into its grid. layout: also the widths, alignments and heights.
    void render(int n, bool layout)
    {
        ui::FlexGrid *g = grids[n];
        const CriteriaGrid &m = models[n];
        const int mode = m.mode;
        const int cols = 2 + m.dataColumns();
        std::vector<int> keepWidth, keepAlign;
        if (!layout)
            for (int c = 0; c < g->Cols(); ++c) {
                keepWidth.push_back(g->ColWidth(c));
                keepAlign.push_back(g->ColAlignment(c));
            }
        const bool redraw = g->Redraw();
        g->setRedraw(false);
        g->setFixedRows(0);
        g->setFixedCols(0);
        g->setCols(cols);
        g->setRows(m.Rows());
        for (int c = 2; c < cols; ++c)
            g->setTextMatrix(0, c, m.headings.value(c - 2));
        for (int r = 1; r < m.Rows(); ++r) {
            g->setTextMatrix(r, 0, pictureOf(mode, m.ticked(r)));
            g->setTextMatrix(r, 1, m.TextMatrix(r, 1));
            for (int c = 2; c < cols; ++c)
                g->setTextMatrix(r, c, m.TextMatrix(r, c));
        }
        g->setTag(QString::number(mode));
        if (layout) {
            g->setColWidth(0, 300);
            g->setColAlignmentFixed(0, 4);
            g->setColAlignment(0, 4);
            g->setColWidth(1, 1);
            const QStringList w = widths[n].split(',');
            const QStringList a = aligns[n].split(',');
            for (int c = 2; c < cols; ++c) {
                const double wv = val(w.value(c - 2));
                g->setColWidth(c, wv > 0 ? int(std::lround(wv)) : 1500);
                const double av = val(a.value(c - 2));
                g->setColAlignment(c, av > 0 ? int(av) : 1);
                g->setColAlignmentFixed(c, 1);
            }
            g->setRowHeight(0, optionList[n] ? 1 : 250);
        } else {
            for (int c = 0; c < cols && c < int(keepWidth.size()); ++c) {
                g->setColWidth(c, keepWidth[size_t(c)]);
                g->setColAlignment(c, keepAlign[size_t(c)]);
            }
            for (int c = int(keepWidth.size()); c < cols; ++c)
                g->setColWidth(c, 1500);
        }
        if (g->Rows() >= 2)
            g->setFixedRows(1);
        if (g->Cols() >= 3)
            g->setFixedCols(2);
        g->setRedraw(redraw);
    }

    void defaultPlaces()
    {
        const int places[4][4] = {{60, 360, 3975, 2895}, {4080, 360, 3975, 2895}, {60, 3300, 3975, 1755},
                                  {4080, 3300, 3975, 1755}};
        for (int n = 0; n < 4; ++n)
            place(n, places[n][0], places[n][1], places[n][2], places[n][3]);
    }

    void place(int n, int l, int t, int w, int h)
    {
        grids[n]->setGeometry(ui::twipsToPixelsX(l, this), ui::twipsToPixelsY(t, this), ui::twipsToPixelsX(w, this),
                              ui::twipsToPixelsY(h, this));
    }

    // With FitGrids: one grid takes the whole area; grids 1 and 2 stand side by side at
    // full height; grids 1 and 3 one above the other at full width. Any other set keeps
    // the default places (three grids never overlap).
    void arrange(const bool used[4], int filled)
    {
        if (filled == 1) {
            for (int n = 0; n < 4; ++n)
                if (used[n])
                    place(n, 60, 360, 7995, 4695);
        } else if (filled == 2 && used[0] && used[1]) {
            place(0, 60, 360, 3975, 4695);
            place(1, 4080, 360, 3975, 4695);
        } else if (filled == 2 && used[0] && used[2]) {
            place(0, 60, 360, 7995, 2895);
            place(2, 60, 3300, 7995, 1755);
        }
    }

    void setTick(int n, int row, bool on)
    {
        models[n].setTicked(row, on);
        grids[n]->setTextMatrix(row, 1, on ? "1" : "0");
        grids[n]->setTextMatrix(row, 0, pictureOf(models[n].mode, on));
    }

    // Space and F3 (with its shift state) on grid n.
    void tickKey(int n, int key, Qt::KeyboardModifiers mods)
    {
        ui::FlexGrid *g = grids[n];
        const int r = g->Row();
        const int c = g->Col();
        const int mode = modeOf(n);
        const int rows = models[n].Rows();
        if (key == Qt::Key_Space && r >= 1 && r < rows) {
            if (mode == 1) {
                setTick(n, r, !models[n].ticked(r));
            } else if (!models[n].ticked(r)) {
                for (int i = 1; i < rows; ++i)
                    setTick(n, i, false);
                setTick(n, r, true);
            }
        } else if (key == Qt::Key_F3 && mode == 1) {
            const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (m == Qt::NoModifier)
                for (int i = 1; i < rows; ++i)
                    setTick(n, i, true);
            else if (m == Qt::ControlModifier)
                for (int i = 1; i < rows; ++i)
                    setTick(n, i, false);
            else if (m == Qt::ShiftModifier)
                for (int i = 1; i < rows; ++i)
                    setTick(n, i, !models[n].ticked(i));
        }
        setCurrent(n, r, c);
        mark(n, kKeyGreen);
        g->setFocus();
    }

    void narrowNext(int n)
    {
        if (n >= 3)
            return;
        const int next = n + 1;
        if (lblLink[next].trimmed().isEmpty() || lblQuery[next].trimmed().isEmpty() || models[next].mode <= 0)
            return;
        if (NarrowLinkedGrid(models[n], models[next], lblQuery[next], lblLink[next], *conns[next], params[next])) {
            render(next, false);
            setCurrent(next, 1, 2);
        } else if (!models[next].unreadWhy.isEmpty()) {
            ui::tellListNotRead(std::exchange(models[next].unreadWhy, QString()));
        }
    }

    void search(int n, const QString &text)
    {
        ui::FlexGrid *g = grids[n];
        mark(n, QColor());
        const int col = g->Col();
        if (col < 1)
            return;
        const int found = searchCriteriaGrid(models[n].rows, col - 1, text);
        if (text.isEmpty())
            render(n, false);
        if (found >= 0) {
            moving = true;
            g->setTopRow(found + 1);
            g->setCurrentCell(found + 1, col);
            moving = false;
            mark(n, kKeyGreen);
        }
    }

    bool gridKey(int n, QKeyEvent *e)
    {
        const int key = e->key();
        const Qt::KeyboardModifiers mods = e->modifiers();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            focusNeighbour(grids[n], key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
            return true;
        }
        // key down: the tick keys, then the current cell marked
        tickKey(n, key, mods);
        if (key == Qt::Key_Space || key == Qt::Key_F3)
            narrowNext(n);
        if (key == Qt::Key_Escape) {
            if (n == 3)
                acceptButton->setFocus();
            else
                focusNeighbour(grids[n], true);
            return true;
        }
        // key press: Enter, the type-ahead
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNeighbour(grids[n], true);
            return true;
        }
        QString t = typeAhead->text();
        if (key == Qt::Key_Backspace) {
            const QString trimmed = t.trimmed();
            if (!trimmed.isEmpty())
                t = trimmed.left(trimmed.size() - 1);
            t = t.toUpper();
            if (t.trimmed().isEmpty())
                t.clear();
            typeAhead->setText(t);
            search(n, t);
            return true;
        }
        if (key == Qt::Key_Space) {
            t = (t + ' ').toUpper();
            if (t.trimmed().isEmpty())
                t.clear();
            typeAhead->setText(t);
            return true;
        }
        if (key == Qt::Key_F3)
            return true;
        const QString typed = e->text();
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)) && typed.size() == 1 && typed[0].isPrint()) {
            t = (t + typed).toUpper();
            if (t.trimmed().isEmpty())
                t.clear();
            typeAhead->setText(t);
            search(n, t);
            return true;
        }
        return false; // arrows and pages move in the grid
    }

    void clicked(int n)
    {
        ui::FlexGrid *g = grids[n];
        if (g->MouseCol() != 0)
            return;
        if (g->MouseRow() == 0) {
            tickKey(n, Qt::Key_F3, Qt::NoModifier);
        } else if (g->MouseRow() >= 1) {
            setCurrent(n, g->MouseRow(), std::max(2, g->Col()));
            tickKey(n, Qt::Key_Space, Qt::NoModifier);
        } else {
            return;
        }
        narrowNext(n);
    }

    QLabel *title = nullptr;
    QLabel *typeAhead = nullptr;
    QLabel *askLabel = nullptr;
    QPushButton *acceptButton = nullptr;
    QPushButton *rejectButton = nullptr;
    QString lblQuery[4], lblLink[4];
    QString widths[4], aligns[4];
    bool optionList[4] = {};
    db::Connection *conns[4] = {};
    db::Params params[4];
    bool moving = false;
};

CriteriaResult ShowCriteriaWindow(const CriteriaParams &p, QWidget *parent)
{
    VQ_FrmCusparty w(parent);
    if (!w.open(p))
        return w.result(false); // as after Reject: nothing chosen from a list not read
    const bool accepted = w.exec() == QDialog::Accepted;
    common::ClearActiveControlHighlight();
    CriteriaResult r = w.result(accepted);
    const int keepSum = p.KeepGrid1 + p.KeepGrid2 + p.KeepGrid3 + p.KeepGrid4 + p.KeepText + p.KeepCheck;
    if (accepted && keepSum > 0) {
        std::array<QString, 4> lists;
        for (size_t i = 0; i < 4; ++i)
            lists[i] = r.grids[i].mode > 0 ? GetGridTickList(r.grids[i]) : QString();
        SaveCriteriaChoices(common::Cnn(), p.ReportName, p.ReportNo,
                            {p.KeepGrid1, p.KeepGrid2, p.KeepGrid3, p.KeepGrid4}, lists, r.text, r.checked);
    }
    return r;
}

} // namespace raridi::picklists
