#pragma once
// FrmChartEditor: the full-screen chart editor, opened modally on a copy of a chart
// strip's data. Its toolbar changes the chart type and the projection, hides or shows
// the legend, shows or hides the series markers, stacks the series and inverts the
// chart. Nothing done in it goes back to the strip.
//
// Every keyed button keeps a state in its tag, which starts at its designed value at
// each opening: Chart Type counts 1 to 12 and applies entry T<n> of the chart-type
// table, Projection counts 13 to 17; the four toggles start at "1". The drop-down
// menus apply an entry without changing the tag.
//
// The chart is drawn flat: a 3D chart type is drawn as its 2D type, and a projection
// other than Frontal is not drawn; the line under the toolbar says so.

#include "ChartDraw.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QDialog>
#include <QMap>

class QChartView;
class QToolBar;
class QToolButton;

namespace raridi::gridwin {

class FrmChartEditor : public QDialog
{
    Q_OBJECT

public:
    explicit FrmChartEditor(const ChartData &data, QWidget *parent = nullptr);

    QChartView *chartView() const { return m_view; } // MSChart1
    const ChartLook &look() const { return m_look; }
    // The tag of a keyed button ("Chtype", "Projection", "Legend", "Marker", "Stack",
    // "Invert"); empty for others. The button (objectName = key) carries it as its
    // property "Tag".
    QString tag(const QString &key) const;
    // The note on what is drawn flat (empty when nothing is).
    QString note() const;

    // A click on the button of that key; a key of no button does nothing.
    void buttonClick(const QString &key);
    // A choice from a drop-down menu ("T1" ... "T17").
    void buttonMenuClick(const QString &key);
    // Applies the chart-type table entry "T" followed by n; other numbers change
    // nothing.
    void SetChartTypeByKey(int n);

    // The table's menu text of an entry ("2D Bar/Pictograph" for 1 ...); empty for none.
    static QString entryText(int n);

private:
    void redraw();

    ChartData m_data;
    ChartLook m_look;
    void setTag(const QString &key, const QString &tag);

    QMap<QString, QToolButton *> m_keyed;
    QToolBar *m_toolbar = nullptr;
    QChartView *m_view = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace raridi::gridwin
