/*
 * Copies a grid into a plain table of points and series, then builds a chart from that table.
 * gridChartData reads the grid and drawChart sees only the copied data, so a change of look can be
 * redrawn without the grid. The two share the order values[point][series], with labels running
 * parallel to the points and seriesNames to the series. flatChartType reduces the type first, so
 * the drawing switch handles flat types only.
 */
#include "ChartDraw.h"

#include "GridText.h"
#include "ui/FlexGrid.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QScatterSeries>
#include <QSet>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace raridi::gridwin {

// Picks the numeric columns first, because each row's values are then read in that column order.
// With columns 1 and 3 numeric, seriesColumns is {1, 3} and values[p][1] comes from column 3.
std::optional<ChartData> gridChartData(const ui::FlexGrid *grid, bool prefixNumericLabels)
{
    if (!grid)
        return std::nullopt;
    ChartData d;
    for (int c = 1; c < grid->Cols(); ++c) {
        if (IsGridColumnNumeric(grid, c)) {
            d.seriesColumns << c;
            d.seriesNames << grid->TextMatrix(0, c);
        }
    }
    if (d.seriesColumns.isEmpty())
        return std::nullopt;
    for (int r = 1; r < grid->Rows(); ++r) {
        // Skipped rows make point numbers differ from grid rows: with row 2 blank, points 0 and 1
        // are rows 1 and 3. pointRows keeps the way back to the grid.
        if (IsGridRowBlank(grid, 0, r))
            continue;
        QString label = grid->TextMatrix(r, 0);
        if (prefixNumericLabels && isNumericText(label))
            label.prepend(QLatin1Char('R'));
        d.pointRows << r;
        d.labels << label;
        QList<double> values;
        for (int c : d.seriesColumns)
            values << chartValue(grid->TextMatrix(r, c));
        d.values << values;
    }
    // Without a data row the chart shows one point without a label, made of the
    // headings' own numbers.
    if (d.pointRows.isEmpty()) {
        // Row 0 marks the heading row as the source, so a result always has at least one point.
        d.pointRows << 0;
        d.labels << QString();
        QList<double> values;
        for (int c : d.seriesColumns)
            values << chartValue(grid->TextMatrix(0, c));
        d.values << values;
    }
    return d;
}

// The even types 0 to 8 become the next number. Other numbers pass unchanged, and drawChart draws
// those it has no case for as bars.
int flatChartType(int chartType)
{
    switch (chartType) {
    case 0: return 1;
    case 2: return 3;
    case 4: return 5;
    case 6: return 7;
    case 8: return 9;
    default: return chartType;
    }
}

bool isThreeDChartType(int chartType)
{
    return flatChartType(chartType) != chartType;
}

namespace {

// Category labels must differ from one another on the axis; equal or empty ones are
// told apart by invisible marks.
QStringList axisLabels(const QStringList &labels)
{
    // Labels A, A, A become A, A plus one mark, A plus two marks. The list keeps its length, so
    // label p still belongs to point p.
    QStringList out;
    QSet<QString> seen;
    for (const QString &l : labels) {
        QString t = l.isEmpty() ? QStringLiteral(" ") : l;
        while (seen.contains(t))
            t.append(QChar(0x200B));
        seen.insert(t);
        out << t;
    }
    return out;
}

} // namespace

void drawChart(QChart *chart, const ChartData &data, const ChartLook &look)
{
    if (!chart)
        return;
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes()) {
        // removeAxis hands the axis back to the caller, so it must be deleted here or each redraw
        // would leak it.
        chart->removeAxis(a);
        delete a;
    }
    const int type = flatChartType(look.chartType);
    const int n = int(data.seriesNames.size());
    const int m = int(data.labels.size());
    // QList::value gives an empty list or 0 outside the range, so a short row of data draws as
    // zeros.
    auto value = [&](int p, int k) { return data.values.value(p).value(k); };
    // Stacked lines and areas stand on the series before them.
    auto level = [&](int p, int k) {
        if (!look.stacked)
            return value(p, k);
        // Running sum up to series k: values 2, 3, 4 at a point give levels 2, 5, 9.
        double s = 0;
        for (int j = 0; j <= k; ++j)
            s += value(p, j);
        return s;
    };

    QBarCategoryAxis *categories = nullptr;
    QValueAxis *values = nullptr;
    // Made once, by the first series attached, and shared by the later ones. Pies never come here,
    // so their chart has no axes.
    auto axes = [&] {
        if (categories)
            return;
        categories = new QBarCategoryAxis;
        categories->append(axisLabels(data.labels));
        chart->addAxis(categories, Qt::AlignBottom);
        values = new QValueAxis;
        values->setReverse(look.inverted);
        chart->addAxis(values, Qt::AlignLeft);
    };
    auto attach = [&](QAbstractSeries *s) {
        // The series and both axes must belong to the chart before attachAxis can join them.
        chart->addSeries(s);
        axes();
        s->attachAxis(categories);
        s->attachAxis(values);
    };
    // Draws the first count series, which lets the combination chart keep its last one for the
    // line.
    auto bars = [&](int count) {
        QAbstractBarSeries *b = look.stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                             : static_cast<QAbstractBarSeries *>(new QBarSeries);
        for (int k = 0; k < count; ++k) {
            auto *set = new QBarSet(data.seriesNames[k]);
            for (int p = 0; p < m; ++p)
                set->append(value(p, k));
            set->setLabelColor(Qt::black);
            b->append(set);
        }
        b->setLabelsVisible(look.markers);
        if (!look.stacked)
            b->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        attach(b);
    };
    auto line = [&](int k, bool step) {
        auto *s = new QLineSeries;
        s->setName(data.seriesNames[k]);
        for (int p = 0; p < m; ++p) {
            const double v = level(p, k);
            // Two points per value draw a flat tread as wide as the category: value 5 at point 2
            // runs from 1.5 to 2.5. The next tread's start adds the riser.
            if (step) {
                s->append(p - 0.5, v);
                s->append(p + 0.5, v);
            } else {
                s->append(p, v);
            }
        }
        s->setPointsVisible(look.markers);
        return s;
    };

    switch (type) {
    case 3: // line
    case 7: // step
        for (int k = 0; k < n; ++k)
            attach(line(k, type == 7));
        break;
    case 5: // area
        for (int k = 0; k < n; ++k) {
            QLineSeries *upper = line(k, false);
            QLineSeries *lower = nullptr;
            // The lower edge repeats the previous series' level, so the area covers just its own
            // share. Without stacking, or for the first series, there is no lower edge.
            if (look.stacked && k > 0)
                lower = line(k - 1, false);
            auto *a = new QAreaSeries(upper, lower);
            a->setName(data.seriesNames[k]);
            a->setPointsVisible(look.markers);
            // Unstacked areas overlap, so they are see-through to keep those behind visible.
            a->setOpacity(look.stacked ? 1.0 : 0.6);
            attach(a);
        }
        break;
    case 9: // combination: bars, the last series as a line
        if (n >= 2) {
            bars(n - 1);
            attach(line(n - 1, false));
        } else {
            bars(n);
        }
        break;
    case 14: // pie: one pie per point
        for (int p = 0; p < m; ++p) {
            auto *pie = new QPieSeries;
            pie->setName(data.labels[p]);
            for (int k = 0; k < n; ++k) {
                // A slice cannot have a negative share, so a negative value counts as 0.
                QPieSlice *slice = pie->append(data.seriesNames[k], std::max(0.0, value(p, k)));
                slice->setLabelVisible(look.markers);
            }
            // Pies sit side by side in equal parts of the width. Four points give centres 0.125,
            // 0.375, 0.625 and 0.875 and size 0.2375, a little under the 0.25 between centres; a
            // single pie is held to 0.9.
            pie->setHorizontalPosition((p + 0.5) / m);
            pie->setVerticalPosition(0.5);
            pie->setPieSize(std::min(0.9, 0.95 / m));
            chart->addSeries(pie);
            // The legend names the series once.
            if (p > 0)
                for (QLegendMarker *mk : chart->legend()->markers(pie))
                    mk->setVisible(false);
        }
        break;
    case 16: // XY
        for (int k = 0; k < n; ++k) {
            auto *s = new QScatterSeries;
            s->setName(data.seriesNames[k]);
            s->setMarkerSize(8);
            for (int p = 0; p < m; ++p)
                s->append(p, value(p, k));
            attach(s);
        }
        break;
    default: // 1: bars
        bars(n);
        break;
    }
    // Null when no series was attached to axes, as with pies. Rounding comes last because the
    // range follows from the attached series.
    if (values)
        values->applyNiceNumbers();
    chart->legend()->setVisible(look.legend);
}

} // namespace raridi::gridwin
