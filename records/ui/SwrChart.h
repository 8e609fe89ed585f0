#pragma once
// The chart component of the graph window: one series of SWR values over the frequency
// labels of a band item, drawn over the severity bands of the wattmeter's colour table.
// The program drives it only through the operations below (named as the graph code has
// always named them) and reads its picture with EditCopy; the data lives in a ChartModel.

#include "platform/SwrSeverity.h"
#include "records/ChartModel.h"

#include <QChartView>
#include <QImage>

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class SwrChart : public QChartView
{
    Q_OBJECT

public:
    explicit SwrChart(QWidget *parent = nullptr);

    void RowCount(int16_t count);
    void Row(int16_t row);
    // The value for the current row.
    void Data(double value);
    void RowLabel(const QString &label);
    void Title(const QString &text);
    // Axis 0 is the category (X) axis, axis 1 the value (Y) axis.
    void AxisTitle(int axis, const QString &text);
    // All of a chart's data at once, as the writes above would have left it.
    void Load(const ChartModel &model);

    // The chart's picture at its own size, also while the widget is hidden; a scale above 1
    // draws the same picture with that many times the pixels (the print path asks for
    // printer-like detail), and says so in its device pixel ratio, so that its own size
    // (QImage::deviceIndependentSize) is still the chart's.
    QImage EditCopy(qreal scale = 1.0);

    const ChartModel &model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeHint();
    void placeValueLabels();

    ChartModel m_model;
    QChart *m_chart = nullptr;
    QCategoryAxis *m_axisX = nullptr;
    QValueAxis *m_axisY = nullptr;
    QLineSeries *m_line = nullptr;
    // One band, one set of points and one legend key for each row of the severity table.
    static constexpr int BandCount = int(platform::SwrSeverityTable.size());
    QScatterSeries *m_points[BandCount] = {};
    QLineSeries *m_bandEdges[BandCount + 1] = {};
    QAreaSeries *m_bands[BandCount] = {};
    // Stand-ins for the bands in the legend; they hold no points.
    QScatterSeries *m_legendKeys[BandCount] = {};
    QGraphicsSimpleTextItem *m_hint = nullptr;
    QList<QGraphicsSimpleTextItem *> m_valueLabels;
};
