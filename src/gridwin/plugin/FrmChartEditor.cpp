/*
 * Builds the editor's toolbar, note line and chart view, and turns toolbar choices into changes of
 * one ChartLook. A click goes through buttonClick, which steps or flips the button's tag, and a
 * menu choice through buttonMenuClick; table choices from either meet in SetChartTypeByKey. Each
 * applied change ends in redraw, which draws m_data with m_look afresh and updates the note. The
 * data is copied in the constructor, so the dialog does not depend on the strip's copy while it is
 * open.
 */
#include "FrmChartEditor.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace raridi::gridwin {

namespace {

// The same value can occur in both halves of the table: 3 is "2D Line" among the chart types and
// "Frontal" among the projections. A search by value must therefore stay within its own half.
struct Entry {
    const char *text;
    int value; // chart type (T1 to T12) or projection (T13 to T17)
};

// The chart-type table, T1 to T17.
const Entry kEntries[17] = {
    {"2D Bar/Pictograph", 1}, {"3D Bar (Column)", 0}, {"Pie", 14},          {"XY (Scatter)", 16},
    {"2D Line", 3},           {"3D Line (Tape)", 2},  {"2D Area", 5},       {"3D Area", 4},
    {"2D Step", 7},           {"3D Step", 6},         {"2D Combination", 9}, {"3D Combination", 8},
    {"Frontal", 3},           {"Oblique", 1},         {"Orthogonal", 2},    {"Overhead", 4},
    {"Perspective", 0},
};

// Searches the first twelve entries only, so 14 gives "Pie"; a value not listed there gives empty
// text.
QString typeText(int chartType)
{
    for (int i = 0; i < 12; ++i)
        if (kEntries[i].value == chartType)
            return QLatin1String(kEntries[i].text);
    return {};
}

// Searches the last five entries only, so 2 gives "Orthogonal" rather than the "3D Line (Tape)" of
// the first half.
QString projectionText(int projection)
{
    for (int i = 12; i < 17; ++i)
        if (kEntries[i].value == projection)
            return QLatin1String(kEntries[i].text);
    return {};
}

} // namespace

// Numbers count from 1 and the array from 0: entry 13 is element 12, "Frontal".
QString FrmChartEditor::entryText(int n)
{
    return n >= 1 && n <= 17 ? QLatin1String(kEntries[n - 1].text) : QString();
}

FrmChartEditor::FrmChartEditor(const ChartData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("FrmChartEditor"));
    setWindowTitle(QStringLiteral("Chart Editor"));
    QFont f = font();
    f.setPointSizeF(9.75);
    setFont(f);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolbar);

    // One row of the toolbar table; the entry range uses the numbers of T1 to T17, both ends
    // included.
    struct Button {
        const char *caption;
        const char *key;  // empty: a button without a key
        const char *name; // objectName of a button without a key
        const char *tag;
        int firstEntry, lastEntry; // drop-down menu entries, 0: none
    };
    const Button buttons[] = {
        {"Chart Type    ", "Chtype", "", "1", 1, 12},
        {"Projection   ", "Projection", "", "13", 13, 17},
        {"Hide Legend  ", "Legend", "", "1", 0, 0},
        {"Show Markers  ", "Marker", "", "1", 0, 0},
        {"Stack Series  ", "Stack", "", "1", 0, 0},
        {"Invert Chart  ", "Invert", "", "1", 0, 0},
        {"Format Chart  ", "", "FormatChart", "", 0, 0},
        {"Chart Data  ", "", "ChartData", "", 0, 0},
        {"Chart Axis  ", "", "ChartAxis", "", 0, 0},
        {"Export To Excel  ", "", "ExportToExcel", "", 0, 0},
        {"Print Preview  ", "", "PrintPreview", "", 0, 0},
    };
    for (const Button &b : buttons) {
        auto *tb = new QToolButton(m_toolbar);
        const QString key = QLatin1String(b.key);
        tb->setObjectName(key.isEmpty() ? QLatin1String(b.name) : key);
        tb->setText(QLatin1String(b.caption));
        tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (!key.isEmpty()) {
            // The button must be in the map before setTag, which looks it up there and ignores
            // unknown keys.
            m_keyed.insert(key, tb);
            setTag(key, QLatin1String(b.tag));
        }
        // The key is captured by value because the local string ends with this pass of the loop,
        // long before a click.
        connect(tb, &QToolButton::clicked, this, [this, key] { buttonClick(key); });
        if (b.firstEntry > 0) {
            auto *menu = new QMenu(tb);
            menu->setObjectName(key + QStringLiteral("Menu"));
            for (int n = b.firstEntry; n <= b.lastEntry; ++n) {
                QAction *a = menu->addAction(entryText(n));
                // The action's number is the table number, so buttonMenuClick can read it straight
                // from the key.
                const QString entryKey = QStringLiteral("T%1").arg(n);
                a->setObjectName(entryKey);
                connect(a, &QAction::triggered, this, [this, entryKey] { buttonMenuClick(entryKey); });
            }
            tb->setMenu(menu);
            // In this mode the button's face still sends clicked, which steps the tag, while the
            // arrow opens the menu.
            tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_toolbar->addWidget(tb);
    }

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Label1"));
    m_note->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_note);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(4, 4, 4, 4);
    // The view takes ownership of the chart.
    m_view = new QChartView(new QChart, panel);
    m_view->setObjectName(QStringLiteral("MSChart1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->chart()->setAnimationOptions(QChart::NoAnimation);
    inner->addWidget(m_view);
    layout->addWidget(panel, 1);

    // A copy of the strip's data, with the legend shown.
    m_look.legend = true;
    // Comes after the view and the label are created, as redraw uses both.
    redraw();
    resize(900, 600);
}

// An unknown key yields a null button from the map and so an empty tag.
QString FrmChartEditor::tag(const QString &key) const
{
    const QToolButton *b = m_keyed.value(key);
    return b ? b->property("Tag").toString() : QString();
}

void FrmChartEditor::setTag(const QString &key, const QString &tag)
{
    if (QToolButton *b = m_keyed.value(key))
        b->setProperty("Tag", tag);
}

// Gives up to two sentences joined by a blank, first the chart type, then the projection. Value 3
// is Frontal, the one projection that needs no note.
QString FrmChartEditor::note() const
{
    QStringList parts;
    if (isThreeDChartType(m_look.chartType))
        parts << QStringLiteral("%1 is drawn flat, as %2.").arg(typeText(m_look.chartType),
                                                                 typeText(flatChartType(m_look.chartType)));
    if (m_look.projection != 3)
        parts << QStringLiteral("The %1 projection is not drawn: the chart is flat.").arg(projectionText(m_look.projection));
    return parts.join(QLatin1Char(' '));
}

void FrmChartEditor::redraw()
{
    drawChart(m_view->chart(), m_data, m_look);
    const QString n = note();
    m_note->setText(n);
    // A hidden label takes no room in the layout, so the chart gets the space when there is
    // nothing to say.
    m_note->setVisible(!n.isEmpty());
}

// Entry 4 sets chart type 16 and entry 15 sets projection 2, each leaving the other setting alone.
// A number outside 1 to 17 returns without redrawing.
void FrmChartEditor::SetChartTypeByKey(int n)
{
    if (n >= 1 && n <= 12)
        m_look.chartType = kEntries[n - 1].value;
    else if (n >= 13 && n <= 17)
        m_look.projection = kEntries[n - 1].value;
    else
        return;
    redraw();
}

void FrmChartEditor::buttonClick(const QString &key)
{
    // Steps first and applies afterwards: Chart Type starts at 1, so its first click applies entry
    // 2, and a step past 12 wraps to 1. Projection goes from 17 back to 13. Since a menu choice
    // leaves the tag alone, the next click continues from the old count, not from the chosen
    // entry.
    auto cycle = [this, &key](int start, int bound) {
        int n = tag(key).trimmed().toInt() + 1; // an empty tag reads as 0
        if (n > bound)
            n = start;
        setTag(key, QString::number(n));
        SetChartTypeByKey(n);
    };
    // Tag "1" means the next click applies firstState and turns the tag to "2"; another value
    // applies the opposite and returns to "1". The legend starts visible, so its firstState is
    // false, while the other three settings are switched on by their first click.
    auto toggle = [this, &key](bool &setting, bool firstState) {
        const bool first = tag(key) == QStringLiteral("1");
        setting = first ? firstState : !firstState;
        setTag(key, first ? QStringLiteral("2") : QStringLiteral("1"));
        redraw();
    };
    if (key == QStringLiteral("Chtype"))
        cycle(1, 12);
    else if (key == QStringLiteral("Projection"))
        cycle(13, 17);
    else if (key == QStringLiteral("Legend"))
        toggle(m_look.legend, false);
    else if (key == QStringLiteral("Marker"))
        toggle(m_look.markers, true);
    else if (key == QStringLiteral("Stack"))
        toggle(m_look.stacked, true);
    else if (key == QStringLiteral("Invert"))
        toggle(m_look.inverted, true);
}

// "T12" applies entry 12; a key without the T or without a number after it is ignored.
void FrmChartEditor::buttonMenuClick(const QString &key)
{
    if (!key.startsWith(QLatin1Char('T')))
        return;
    bool ok = false;
    const int n = key.mid(1).toInt(&ok);
    if (ok)
        SetChartTypeByKey(n);
}

} // namespace raridi::gridwin
