#pragma once
// Chart data taken from a grid, and its drawing with Qt Charts.
//
// Series are the grid's numeric columns (1 to Cols - 1, named by their heading in row
// 0), points the grid's non-blank rows (1 to Rows - 1, labelled by their text in
// column 0). A value is the leading number of its cell (0 for a blank or a text). A
// grid without a non-blank data row gives one point without a label whose values are
// the leading numbers of the headings.
//
// Chart types are numbered as the chart editor's table numbers them: 0 3D bar, 1 2D
// bar, 2 3D line, 3 2D line, 4 3D area, 5 2D area, 6 3D step, 7 2D step, 8 3D
// combination, 9 2D combination, 14 pie, 16 XY (scatter). Qt Charts draws flat charts
// only: a 3D type is drawn as its 2D type.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QChart;

namespace raridi::ui {
class FlexGrid;
}

namespace raridi::gridwin {

struct ChartData {
    QList<int> seriesColumns;
    QStringList seriesNames;
    QList<int> pointRows;
    QStringList labels;
    QList<QList<double>> values; // values[point][series]
};

// The chart data of a grid; none when the grid has no numeric column. With
// prefixNumericLabels a numeric point label gets "R" in front (3 shows as R3).
std::optional<ChartData> gridChartData(const ui::FlexGrid *grid, bool prefixNumericLabels);

// How the chart is drawn.
struct ChartLook {
    int chartType = 1;    // see above
    int projection = 3;   // 0 perspective, 1 oblique, 2 orthogonal, 3 frontal, 4 overhead
    bool legend = true;
    bool markers = false; // point markers (line, area, step), value labels (bar, pie)
    bool stacked = false;
    bool inverted = false; // the value axis runs the other way
};

// The flat type a chart type is drawn as (its own number for a flat type).
int flatChartType(int chartType);
bool isThreeDChartType(int chartType);

// Replaces the chart's series and axes by the data drawn in that look.
void drawChart(QChart *chart, const ChartData &data, const ChartLook &look);

} // namespace raridi::gridwin
