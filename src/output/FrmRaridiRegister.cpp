/*
 * Builds a window around one grid and lets the operator print, save, export and rearrange what a
 * caller put in it. Toolbar clicks and the two shortcuts go to clickButton(), menu choices to
 * chooseItem(), which splits them between windowItem() for the extra views and formatItem() for
 * changes to the grid itself. The extra views come from one RegisterGridServices table shared by
 * the register windows. Their state lives in the menu items: the caption says whether a view is
 * on, the "tagId" property which window it opened, and closeEvent() uses those ids to take down
 * what is still open.
 */
#include "output/FrmRaridiRegister.h"

#include "common/AppState.h"
#include "common/CrossTabReport.h"
#include "common/ExportExcel.h"
#include "common/FocusHighlight.h"
#include "common/PickGrid.h"
#include "output/OutputSeams.h"
#include "output/TextPrint.h"
#include "output/WindowMenu.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace raridi::output {

namespace {
// A local static exists from first use, even if setRegisterGridServices() runs during start-up.
// Callers get a reference, so a later set also reaches register windows that are already open.
RegisterGridServices &services()
{
    static RegisterGridServices s;
    return s;
}
std::function<QString()> &headingProvider()
{
    static std::function<QString()> p;
    return p;
}
} // namespace

void setRegisterGridServices(RegisterGridServices s) { services() = std::move(s); }
void setPrintHeadingProvider(std::function<QString()> provider) { headingProvider() = std::move(provider); }

// A provider replaces the database lookup entirely. Otherwise the first row of MFBHF supplies both
// lines: " Green School " and "Main Road" become "Green School::Main Road". No row or a failed
// query gives a bare "::", so a missing heading does not stop a printout.
QString printHeading()
{
    if (headingProvider())
        return headingProvider()();
    try {
        auto rs = common::Cnn().query("SELECT Header1, Header2 FROM MFBHF");
        if (rs.next())
            return rs.text(0).trimmed() + QStringLiteral("::") + rs.text(1).trimmed();
    } catch (const db::Error &) {
    }
    return QStringLiteral("::");
}

FrmRaridiRegister::FrmRaridiRegister(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRaridiRegister"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The key, not the caption, identifies a button: buttons_ and clickButton() use it as written,
    // "Spell Check" with its space, while the object name drops the space and becomes
    // "btnSpellCheck".
    struct B { const char *caption, *key, *tip; };
    const B defs[] = {
        {"Exit    ", "Exit", "Close This Window"}, {"Print   ", "Print", "Print Report"},
        {"Save   ", "Save", "Save Report to Text File"}, {"Export  ", "Export", "Export Report to Excel"},
        {"Find   ", "Find", "Find / Replace "}, {"Spell   ", "Spell Check", "Spell Check"},
        {"Sum    ", "Sum", "Summary"}, {" Window ", "Window", "Edit, Split, Freez and Chart Window"},
        {"Format ", "Format", "Format Columns and Rows "},
    };
    for (const B &d : defs) {
        auto *b = new QToolButton(bar);
        b->setText(QString::fromLatin1(d.caption));
        b->setToolTip(QString::fromLatin1(d.tip));
        b->setObjectName(QStringLiteral("btn") + QString::fromLatin1(d.key).remove(QLatin1Char(' ')));
        const QString key = QString::fromLatin1(d.key);
        buttons_.insert(key, b);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, key] { clickButton(key); });
    }
    // Print and Export from the keyboard too (Ctrl+P, Ctrl+M), as in the other register
    // windows.
    for (const auto &[key, keys] : {std::pair{QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
                                    std::pair{QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_M)}}) {
        QToolButton *b = buttons_.value(key);
        auto *a = new QAction(b->toolTip(), this);
        a->setObjectName(QStringLiteral("key") + key);
        a->setShortcut(keys);
        // The shortcut works while the keyboard is in this window or one of its children, so two
        // registers in one main window do not compete for Ctrl+P.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, key] { clickButton(key); });
    }
    // Print, Save and Export follow the Print right of the menu item a register applies
    // (users::ApplyFormRights). A register made while a menu item's screen is being
    // opened (its factory shows the register itself) belongs to that item from the start.
    for (const char *k : {"Print", "Save", "Export"})
        users::registerButtonRole(buttons_.value(QString::fromLatin1(k)), users::Role::Print);
    // The roles are attached to the buttons before the rights are applied. Outside the opening of
    // a menu item the key is empty and no rights are applied here.
    if (const QString opening = ui::ScreenRegistry::instance().openingKey(); !opening.isEmpty())
        users::ApplyFormRights(this, opening);
    // An entry's second text is its key, stored three times: as data for windowItem() and
    // closeEvent(), as object name, and in items_ for chooseItem() and item(). "-" makes a
    // separator and is not stored.
    auto addMenu = [this](const QString &key, const QList<QPair<QString, QString>> &entries) {
        auto *m = new QMenu(this);
        for (const auto &e : entries) {
            if (e.first == QLatin1String("-")) {
                m->addSeparator();
                continue;
            }
            QAction *a = m->addAction(e.first);
            a->setData(e.second);
            a->setObjectName(e.second);
            items_.insert(e.second, a);
            connect(a, &QAction::triggered, this, [this, k = e.second] { chooseItem(k); });
        }
        buttons_.value(key)->setMenu(m);
        // The arrow opens the menu, while the face of the button still emits clicked and goes to
        // clickButton(), where "Window" and "Format" do no more than end a freeze.
        buttons_.value(key)->setPopupMode(QToolButton::MenuButtonPopup);
    };
    addMenu(QStringLiteral("Window"), {{"Split Window", "Split"}, {"Freez Window", "Freez"}, {"-", ""},
                                        {"Show Chart Window", "Chart"}, {"-", ""}, {"Editable Window", "Edit"}});
    addMenu(QStringLiteral("Format"),
            {{"Insert Column", "InsertCol"}, {"Insert Row", "InsertRow"}, {"-", ""}, {"Remove Column", "RemoveCol"},
             {"Remove Row", "RemoveRow"}, {"-", ""}, {"Move Column", "MoveCol"}, {"Move Row", "MoveRow"},
             {"-", ""}, {"Exact Column Width", "ExColW"}, {"Exact Row Height", "ExRH"}, {"-", ""},
             {"Sort Ascending", "ASC"}, {"Sort Descending", "DESC"}, {"-", ""}, {"Font", "Font"}});
    root->addWidget(bar);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    Picture2->setStyleSheet(QStringLiteral("background:#000080;"));
    auto *tl = new QHBoxLayout(Picture2);
    tl->setContentsMargins(8, 4, 8, 4);
    Label4 = new QLabel(Picture2);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont tf(QStringLiteral("Courier New"), 12, QFont::Bold);
    tf.setStyleHint(QFont::Monospace);
    Label4->setFont(tf);
    Label4->setStyleSheet(QStringLiteral("color:yellow;"));
    tl->addWidget(Label4);
    tl->addStretch();
    root->addWidget(Picture2);

    MSHFlexGrid1 = new ui::FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    QFont gf(QStringLiteral("Courier New"));
    gf.setStyleHint(QFont::Monospace);
    gf.setPointSizeF(9.75);
    MSHFlexGrid1->setFont(gf);
    QFont ff = gf;
    ff.setBold(true);
    MSHFlexGrid1->setFontFixed(ff);
    root->addWidget(MSHFlexGrid1, 1);
    connect(MSHFlexGrid1, &ui::FlexGrid::MouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint) {
                if (b == Qt::LeftButton && (m & Qt::ControlModifier))
                    toggleColumnMark(MSHFlexGrid1->Col());
            });
    connect(MSHFlexGrid1, &ui::FlexGrid::GotFocus, this,
            [this] { common::HighlightActiveControl(this, MSHFlexGrid1, 0); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Widths go by panel number, and refreshStatus() writes by the same numbers. Panel 0 has no
    // minimum and takes the stretch, so the cell's text gets the room the others leave.
    const int widths[] = {0, 96, 96, 200, 96, 96};
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(StatusBar1);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                        : (i == 1 || i == 2) ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        if (widths[i])
            l->setMinimumWidth(widths[i]);
        StatusBar1->addWidget(l, i == 0 ? 1 : 0);
        panels_ << l;
    }
    root->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    // The status line follows the grid's signals and is also refreshed ten times a second, which
    // picks up changes made without a signal.
    connect(Timer1, &QTimer::timeout, this, [this] { refreshStatus(); });
    connect(MSHFlexGrid1, &ui::FlexGrid::RowColChange, this, [this] { refreshStatus(); });
    connect(MSHFlexGrid1, &ui::FlexGrid::SelChange, this, [this] { refreshStatus(); });
    Timer1->start();
    resize(900, 600);
}

FrmRaridiRegister::~FrmRaridiRegister() = default;

void FrmRaridiRegister::setTitle(const QString &title)
{
    Label4->setText(title);
    setWindowTitle(title.trimmed()); // the window's title bar names the register too
}
QString FrmRaridiRegister::title() const { return Label4->text(); }

// Called once the grid and the title are filled. The focus is moved last, because a window that is
// not yet shown cannot take the keyboard.
void FrmRaridiRegister::showRegister()
{
    refreshStatus();
    // At the top left, filling the working area, in front with the keyboard in the grid;
    // closing it closes its frame and brings back the window it was opened from.
    ui::ScreenRegistry::setFillsWorkArea(this);
    ui::ScreenRegistry::instance().showWindow(this);
    ui::ScreenRegistry::focusBack(MSHFlexGrid1);
}

// closing_ turns away a second call while the question is on screen, which would stack another
// question on the first. It is cleared at the end, so after a No the next Esc or Exit asks anew.
void FrmRaridiRegister::quit()
{
    if (closing_)
        return;
    closing_ = true;
    if (ui::Msg::question(QStringLiteral("Quit  !!!\rAre you Sure ?")))
        ui::ScreenRegistry::closeScreen(this);
    else
        ui::ScreenRegistry::focusBack(MSHFlexGrid1);
    closing_ = false;
}

QAction *FrmRaridiRegister::item(const QString &key) const { return items_.value(key); }

void FrmRaridiRegister::refreshStatus()
{
    // Panels 1 and 2 read "row:column": with the cursor in row 3, column 2 and a selection
    // reaching row 5, column 4, they show "3:2" and "5:4". The counts in panels 4 and 5 include
    // the fixed rows and columns.
    auto *g = MSHFlexGrid1;
    panels_[0]->setText(g->TextMatrix(g->Row(), g->Col()));
    panels_[1]->setText(QStringLiteral("%1:%2").arg(g->Row()).arg(g->Col()));
    panels_[2]->setText(QStringLiteral("%1:%2").arg(g->RowSel()).arg(g->ColSel()));
    panels_[4]->setText(QString::number(g->Rows()));
    panels_[5]->setText(QString::number(g->Cols()));
}

// The caption is the sole record that the grid is frozen, so the text compared here has to stay
// identical to the one windowItem() sets. It changes back even when no unfreeze call is installed.
void FrmRaridiRegister::endFreeze()
{
    QAction *a = items_.value(QStringLiteral("Freez"));
    if (a && a->text().trimmed() == QLatin1String("Unfreez Window")) {
        if (services().unfreeze)
            services().unfreeze(MSHFlexGrid1);
        a->setText(QStringLiteral("Freez Window"));
    }
}

void FrmRaridiRegister::clickButton(const QString &key)
{
    // Printing, saving and exporting meet the Print right whichever way they are asked.
    if ((key == QLatin1String("Print") || key == QLatin1String("Save") || key == QLatin1String("Export"))
        && !users::checkFormRight(this, users::Role::Print))
        return;
    // This matters for the shortcuts, which arrive here without passing through the button; a
    // click on a disabled button would not arrive at all.
    if (QToolButton *b = buttons_.value(key); b && !b->isEnabled())
        return; // withheld by the operator's rights
    // The grid is unfrozen before it is printed, saved or exported, and by Exit too, even when the
    // question is then answered No.
    endFreeze();
    if (key == QLatin1String("Exit")) {
        quit();
        return;
    }
    if (key == QLatin1String("Print")) {
        if (!nothingToPrint(*MSHFlexGrid1))
            PrintGridAsText(*MSHFlexGrid1, Label4->text(), printHeading(), this);
    } else if (key == QLatin1String("Save")) {
        if (services().crossTabSave)
            services().crossTabSave(*MSHFlexGrid1);
        else
            common::ExportGridCrossTabReport(common::GridCells(*MSHFlexGrid1));
    } else if (key == QLatin1String("Export")) {
        common::ExportGridToExcel(common::GridCells(*MSHFlexGrid1), Label4->text());
    } else {
        return;
    }
    // The keyboard back in the register once the print, the save or the export is over.
    ui::ScreenRegistry::focusBack(MSHFlexGrid1);
}

// Unlike clickButton() this leaves a freeze in place. The status line is refreshed at the end
// because a choice can change the cursor, the selection or the counts.
void FrmRaridiRegister::chooseItem(const QString &key)
{
    QAction *a = items_.value(key);
    if (!a)
        return;
    if (key == QLatin1String("Split") || key == QLatin1String("Freez") || key == QLatin1String("Edit")
        || key == QLatin1String("Chart"))
        windowItem(a);
    else
        formatItem(key);
    refreshStatus();
}

// An item is a toggle whose present caption says which way to go. The caption changes even when
// the service is not installed; the stored id is then empty, and turning the view off again skips
// the hide call.
void FrmRaridiRegister::windowItem(QAction *a)
{
    const QString key = a->data().toString();
    const QString text = a->text().trimmed();
    auto &s = services();
    if (key == QLatin1String("Split")) {
        if (text == QLatin1String("Split Window")) {
            // The grid stays disabled until Unsplit, even if showSplit is not installed or
            // returned an empty id.
            MSHFlexGrid1->setEnabled(false);
            a->setProperty("tagId", s.showSplit ? s.showSplit(MSHFlexGrid1) : QString());
            a->setText(QStringLiteral("Unsplit Window"));
        } else {
            const QString id = a->property("tagId").toString();
            if (!id.trimmed().isEmpty() && s.hideSplit)
                s.hideSplit(id);
            a->setProperty("tagId", QString());
            MSHFlexGrid1->setEnabled(true);
            a->setText(QStringLiteral("Split Window"));
        }
    } else if (key == QLatin1String("Freez")) {
        if (text == QLatin1String("Freez Window")) {
            if (s.freeze)
                s.freeze(MSHFlexGrid1);
            a->setText(QStringLiteral("Unfreez Window"));
        } else if (text == QLatin1String("Unfreez Window")) {
            if (s.unfreeze)
                s.unfreeze(MSHFlexGrid1);
            a->setText(QStringLiteral("Freez Window"));
        }
    } else if (key == QLatin1String("Edit")) {
        if (text == QLatin1String("Editable Window")) {
            a->setProperty("tagId", s.showEdit ? s.showEdit(MSHFlexGrid1) : QString());
            a->setText(QStringLiteral("Noneditable Window"));
        } else if (text == QLatin1String("Noneditable Window")) {
            const QString id = a->property("tagId").toString();
            if (!id.isEmpty() && s.hideEdit)
                s.hideEdit(id);
            a->setProperty("tagId", QString());
            a->setText(QStringLiteral("Editable Window"));
        }
    } else if (key == QLatin1String("Chart")) {
        if (text == QLatin1String("Show Chart Window")) {
            a->setProperty("tagId", s.showChart ? s.showChart(MSHFlexGrid1, Picture2) : QString());
            a->setText(QStringLiteral("Hide Chart Window"));
        } else if (text == QLatin1String("Hide Chart Window")) {
            const QString id = a->property("tagId").toString();
            if (!id.isEmpty() && s.hideChart)
                s.hideChart(id);
            a->setProperty("tagId", QString());
            a->setText(QStringLiteral("Show Chart Window"));
        }
    }
}

void FrmRaridiRegister::formatItem(const QString &key)
{
    auto *g = MSHFlexGrid1;
    // Read once before any change, so R and C are also the indexes of a row or column that has
    // just been added at the end.
    const int r = g->Row(), c = g->Col(), R = g->Rows(), C = g->Cols();
    auto position = [](const QString &answer) {
        // In the default rounding mode 2.5 goes to 2 and 3.5 to 4.
        return int(std::nearbyint(db::val(answer)));   // halves to the even neighbour
    };
    if (key == QLatin1String("InsertCol")) {
        // Adds at the end, then moves into place. With 5 columns and the cursor in column 2, the
        // new column has index 5 and moves to 2, and the former columns 2 to 4 become 3 to 5.
        // Index C does not exist until setCols() has run, so the order is fixed.
        g->setCols(C + 1);
        g->setColPosition(C, c);
    } else if (key == QLatin1String("InsertRow")) {
        g->setRows(R + 1);
        g->setRowPosition(R, r);
    } else if (key == QLatin1String("RemoveCol")) {
        // The column is moved to the end because lowering the count cuts from there: of 5 columns,
        // column 2 goes to index 4 and the count drops to 4. The condition keeps at least one
        // column that is not fixed, so with 1 fixed column removal stops at 2 columns.
        if (C - 1 > g->FixedCols()) {
            g->setColPosition(c, C - 1);
            g->setCols(C - 1);
        }
    } else if (key == QLatin1String("RemoveRow")) {
        if (R - 1 > g->FixedRows()) {
            g->setRowPosition(r, R - 1);
            g->setRows(R - 1);
        }
    } else if (key == QLatin1String("MoveCol")) {
        // A blank answer leaves the column where it is. The number is used as the grid's own
        // index, which starts at 0.
        const QString a = ui::Msg::input(QStringLiteral("Enter New Column Position:"), QStringLiteral("Move Column"));
        if (!a.trimmed().isEmpty())
            g->setColPosition(c, position(a));
    } else if (key == QLatin1String("MoveRow")) {
        const QString a = ui::Msg::input(QStringLiteral("Enter New Row Position:"), QStringLiteral("Move Row"));
        if (!a.trimmed().isEmpty())
            g->setRowPosition(r, position(a));
    } else if (key == QLatin1String("ExColW")) {
        QLabel ruler;
        ruler.setFont(g->font());
        common::AutoFitGridColumns(g, &ruler);
    } else if (key == QLatin1String("ExRH")) {
        common::EqualizeGridRowHeights(g);
    } else if (key == QLatin1String("ASC")) {
        g->setSort(1);
    } else if (key == QLatin1String("DESC")) {
        g->setSort(2);
    } else if (key == QLatin1String("Font")) {
        chooseGridFont();
    }
}

void FrmRaridiRegister::chooseGridFont()
{
    auto *g = MSHFlexGrid1;
    // Opened on the face the grid shows (the program's own face for the family it names).
    QFont shown = g->Font();
    // QFontInfo gives the family really in use when the named one is not installed, so the dialog
    // opens on what the operator sees.
    shown.setFamily(QFontInfo(shown).family());
    QFontDialog dialog(shown, this);
    dialog.setOption(QFontDialog::DontUseNativeDialog); // the program's own fonts, as its screens name them
    dialog.setWindowTitle(QStringLiteral("Font"));
    if (runModal(dialog) == QDialog::Accepted) {
        // The headings in the same font, as bold as they stood; the grid measures its texts
        // again in it and widens the columns that a larger font needs.
        const QFont chosen = dialog.selectedFont();
        // Boldness is read from the present heading font before that font is replaced. A regular
        // 12 point choice leaves bold headings bold at 12 points, and a bold choice does not turn
        // plain headings bold.
        QFont headings = chosen;
        headings.setBold(g->FontFixed().bold());
        g->setFontFixed(headings);
        g->setFont(chosen);
    }
    ui::ScreenRegistry::focusBack(g);
}

// ColData holds the mark, 0 for none and 102 for marked, and the red cell in row 1 is what the
// operator sees of it, so both change together. With fewer than two rows there is no row 1 to
// colour, and the call does nothing.
void FrmRaridiRegister::toggleColumnMark(int col)
{
    auto *g = MSHFlexGrid1;
    if (col < 0 || col >= g->Cols() || g->Rows() < 2)
        return;
    const int fill = g->FillStyle();
    // Fill style 0 confines the colour to the current cell; another style could spread it over the
    // selection. The former style is put back at the end, but the cursor stays in row 1 of the
    // column.
    g->setFillStyle(0);
    g->setCurrentCell(1, col);
    if (g->ColData(col) == 0) {
        g->setCellBackColor(QColor(255, 0, 0));
        g->setColData(col, 102);
    } else {
        g->setCellBackColor(QColor());
        g->setColData(col, 0);
    }
    g->setFillStyle(fill);
}

void FrmRaridiRegister::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        quit();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Asks nothing, since the question belongs to quit(); a plain close() therefore ends the window at
// once. Views with an id are hidden here because they were opened on this window's grid, which is
// about to go. Clearing the id keeps a repeated close from hiding the same view twice.
void FrmRaridiRegister::closeEvent(QCloseEvent *e)
{
    auto &s = services();
    for (QAction *a : std::as_const(items_)) {
        const QString id = a->property("tagId").toString().trimmed();
        if (id.isEmpty())
            continue;
        const QString key = a->data().toString();
        if (key == QLatin1String("Split") && s.hideSplit)
            s.hideSplit(id);
        else if (key == QLatin1String("Edit") && s.hideEdit)
            s.hideEdit(id);
        else if (key == QLatin1String("Chart") && s.hideChart)
            s.hideChart(id);
        a->setProperty("tagId", QString());
    }
    // WA_DeleteOnClose deletes the window later, from the event loop, so the timer is stopped now
    // and does not go on refreshing a closed window.
    Timer1->stop();
    e->accept();
}

} // namespace raridi::output
