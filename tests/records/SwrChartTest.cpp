// The chart's picture judged by its geometry, in the chart's own coordinates, on both charts
// of the graph window: every value label stays next to its point and clear of the line, of
// the point markers and of the other labels; the legend's keys are large enough to read.

#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineF>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The line is drawn 2.2 px wide and each point is a circle of 9 px.
constexpr qreal LineClearance = 1.1;
constexpr qreal MarkerRadius = 4.5;
// How far a label may sit from its own point's marker and still be read as its label.
constexpr qreal NearItsPoint = 14.0;

struct Shape
{
    const char *name;
    std::vector<double> values;
    // Every label is shown; false only where the rows are too many for the chart's width.
    bool everyLabelShown = true;
};

void PrintTo(const Shape &shape, std::ostream *out)
{
    *out << shape.name;
}

std::vector<double> zigzag(int count, double low, double high)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(i % 2 ? high - 0.1 * (i % 3) : low + 0.1 * (i % 3));
    return values;
}

const Shape Shapes[] = {
    {"Rising", {1.0, 1.2, 1.5, 1.9, 2.4, 3.0, 3.7, 4.5, 5.4, 6.4, 7.5}},
    {"Falling", {7.5, 6.4, 5.4, 4.5, 3.7, 3.0, 2.4, 1.9, 1.5, 1.2, 1.0}},
    {"Peak", {1.1, 1.3, 1.8, 2.6, 3.9, 6.0, 3.9, 2.6, 1.8, 1.3, 1.1}},
    {"Valley", {6.0, 3.9, 2.6, 1.8, 1.3, 1.0, 1.3, 1.8, 2.6, 3.9, 6.0}},
    {"EqualValues", std::vector<double>(11, 1.5)},
    {"NearlyEqualValues", {1.5, 1.52, 1.49, 1.51, 1.5, 1.48, 1.5, 1.53, 1.5, 1.47, 1.5}},
    {"ZigzagOfElevenRows", zigzag(11, 1.0, 3.9)},
    {"SteepPeakAtTheTopOfTheAxis", {1.2, 9.9, 25.0, 3.0, 1.1, 1.0}},
    {"TwoRows", {1.0, 3.5}},
    {"SixtyRows", zigzag(60, 1.1, 2.9), false},
};

// The value labels of a chart: the simple text items on the chart that show a number.
std::vector<std::pair<double, QRectF>> valueLabels(SwrChart *view)
{
    std::vector<std::pair<double, QRectF>> labels;
    for (QGraphicsItem *item : view->chart()->childItems()) {
        auto *text = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item);
        bool isNumber = false;
        const double value = text ? text->text().toDouble(&isNumber) : 0.0;
        if (text && text->isVisible() && isNumber)
            labels.emplace_back(value, text->mapRectToParent(text->boundingRect()));
    }
    return labels;
}

bool segmentMeetsRect(QLineF segment, const QRectF &rect)
{
    if (rect.contains(segment.p1()) || rect.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF &edge : edges)
        if (segment.intersects(edge) == QLineF::BoundedIntersection)
            return true;
    return false;
}

qreal distance(QPointF point, const QRectF &rect)
{
    const qreal dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const qreal dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

void expectLabelsClear(SwrChart *view, const Shape &shape, const char *which)
{
    SCOPED_TRACE(which);
    QChart *chart = view->chart();
    std::vector<QPointF> points;
    for (size_t i = 0; i < shape.values.size(); ++i)
        points.push_back(chart->mapToPosition(QPointF(double(i), shape.values[i])));
    const auto labels = valueLabels(view);
    if (shape.everyLabelShown) {
        ASSERT_EQ(labels.size(), shape.values.size());
    } else {
        ASSERT_GE(labels.size(), shape.values.size() / 4) << "most values lost their labels";
    }

    const QRectF plot = chart->plotArea();
    for (size_t k = 0; k < labels.size(); ++k) {
        const auto &[value, box] = labels[k];
        const QString where = QStringLiteral("label %1 at %2,%3")
                                  .arg(value)
                                  .arg(box.x(), 0, 'f', 1)
                                  .arg(box.y(), 0, 'f', 1);
        SCOPED_TRACE(where.toStdString());
        EXPECT_TRUE(plot.contains(box)) << "outside the plot area";

        // Next to a point of its own value.
        bool nearOwnPoint = false;
        for (size_t i = 0; i < points.size(); ++i)
            if (std::abs(shape.values[i] - value) < 0.005 &&
                distance(points[i], box) <= MarkerRadius + NearItsPoint)
                nearOwnPoint = true;
        EXPECT_TRUE(nearOwnPoint) << "far from every point of its value";

        const QRectF lineZone =
            box.adjusted(-LineClearance, -LineClearance, LineClearance, LineClearance);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            EXPECT_FALSE(segmentMeetsRect(QLineF(points[i], points[i + 1]), lineZone))
                << "crosses the line between rows " << i + 1 << " and " << i + 2;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_GT(distance(points[i], box), MarkerRadius)
                << "covers the point of row " << i + 1;
        for (size_t j = k + 1; j < labels.size(); ++j)
            EXPECT_FALSE(box.intersects(labels[j].second))
                << "overlaps the label " << labels[j].first;
    }
}

class ChartLabelsTest : public ::testing::TestWithParam<Shape>
{
};

TEST_P(ChartLabelsTest, StayClearOfTheLineThePointsAndEachOther)
{
    const Shape &shape = GetParam();
    VSWRChart graph;
    graph.Form_Load();
    graph.setChartRowCount(static_cast<int16_t>(shape.values.size()));
    for (size_t i = 0; i < shape.values.size(); ++i) {
        graph.setChartRow(static_cast<int16_t>(i + 1));
        graph.setChartRowLabel(QString::number(14.0 + 0.015 * double(i), 'f', 3));
        graph.setChartData(shape.values[i]);
    }
    graph.setChartTitle(QStringLiteral("12/05/2026: Dipole, 20 Meters Lo"));
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    // The print chart is never shown: taking its picture lays it out as it is printed.
    ASSERT_FALSE(graph.PrintOutChart()->EditCopy().isNull());

    expectLabelsClear(graph.SWRChart(), shape, "visible chart");
    expectLabelsClear(graph.PrintOutChart(), shape, "print chart");

    // Both charts label the same values.
    auto values = [](SwrChart *chart) {
        std::vector<double> shown;
        for (const auto &label : valueLabels(chart))
            shown.push_back(label.first);
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    if (shape.everyLabelShown) {
        EXPECT_EQ(values(graph.SWRChart()), values(graph.PrintOutChart()));
    }
    graph.Form_Unload();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChartLabelsTest, ::testing::ValuesIn(Shapes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ChartLegendTest, KeysShowTheBandColoursLargeEnoughToRead)
{
    VSWRChart graph;
    graph.Form_Load();
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    ASSERT_FALSE(graph.PrintOutChart()->EditCopy().isNull());

    for (SwrChart *view : {graph.SWRChart(), graph.PrintOutChart()}) {
        SCOPED_TRACE(view->objectName().toStdString());
        QChart *chart = view->chart();
        QList<QColor> bandColours;
        for (QAbstractSeries *series : chart->series())
            if (auto *band = qobject_cast<QAreaSeries *>(series))
                bandColours.append(band->brush().color());
        ASSERT_EQ(bandColours.size(), 3);

        // The keys: filled squares of a band's colour anywhere on the chart.
        const qreal textHeight = QFontMetricsF(chart->legend()->font()).height();
        QList<QColor> keyed;
        QList<QGraphicsItem *> items = chart->childItems();
        while (!items.isEmpty()) {
            QGraphicsItem *item = items.takeFirst();
            items += item->childItems();
            auto *square = qgraphicsitem_cast<QGraphicsRectItem *>(item);
            if (!square || !square->isVisible() || !bandColours.contains(square->brush().color()))
                continue;
            const QSizeF size = square->rect().size();
            EXPECT_GE(size.width(), 11.0);
            EXPECT_GE(size.height(), 11.0);
            EXPECT_GE(size.height(), 0.9 * textHeight) << "smaller than the legend's text";
            // The light tints need an outline to stand out from the white page.
            EXPECT_NE(square->pen().style(), Qt::NoPen);
            EXPECT_NE(square->pen().color(), square->brush().color());
            keyed.append(square->brush().color());
        }
        for (const QColor &colour : bandColours)
            EXPECT_EQ(keyed.count(colour), 1) << colour.name().toStdString();
    }
    graph.Form_Unload();
}

} // namespace

namespace {

// The graph window hands a chart built late all its data at once: it must draw exactly what
// the same data written step by step draws, hidden (the print path) and shown.
TEST(SwrChartLoadTest, DataLoadedAtOnceDrawsWhatTheSameWritesDraw)
{
    const std::vector<double> values = {1.2, 2.7, 3.4, 1.05, 0.0};
    SwrChart stepwise;
    stepwise.resize(585, 369);
    stepwise.AxisTitle(ChartModel::ValueAxis, QStringLiteral("STANDING WAVE RATIO"));
    stepwise.AxisTitle(ChartModel::CategoryAxis, QStringLiteral("FREQUENCY IN MHz"));
    stepwise.Title(QStringLiteral("13 Dec 2026: Dipole, 20 Meters"));
    stepwise.RowCount(static_cast<int16_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        stepwise.Row(static_cast<int16_t>(i + 1));
        stepwise.RowLabel(QString::number(14.0 + 0.05 * double(i), 'f', 3));
        stepwise.Data(values[i]);
    }
    stepwise.Row(2);

    SwrChart loaded;
    loaded.resize(stepwise.size());
    loaded.Load(stepwise.model());
    EXPECT_EQ(loaded.model(), stepwise.model());
    EXPECT_EQ(loaded.EditCopy(), stepwise.EditCopy());

    for (SwrChart *chart : {&stepwise, &loaded}) {
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
    }
    EXPECT_EQ(loaded.grab().toImage(), stepwise.grab().toImage());
}

} // namespace
