#pragma once
// The chart component of the graph window: one series of SWR values over the frequency
// labels of a band item, drawn over the severity bands of the wattmeter's colour table.
// The program drives it only through the operations below (named as the graph code has
// always named them) and reads its picture with EditCopy; the data lives in a ChartModel.

#include "platform/SwrSeverity.h"
#include "records/ChartModel.h"
#include "records/ChartOverlay.h"
#include "records/Resonance.h"

#include <QChartView>
#include <QImage>
#include <functional>
#include <optional>
#include <vector>

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QGraphicsEllipseItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QXYSeries;

class SwrChart : public QChartView
{
    Q_OBJECT

public:
    explicit SwrChart(QWidget *parent = nullptr);

    void RowCount(int16_t count);
    void Row(int16_t row);
    // The value for the current row; a band choice's fill says it is no reading.
    void Data(double value, RowValue kind = RowValue::Entered);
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

    // Earlier readings laid over the graph as thin lines, each with a legend entry.
    void setOverlays(const std::vector<records::ChartOverlay> &overlays);
    const std::vector<records::ChartOverlay> &overlays() const { return m_overlays; }
    // Marks the lowest reading with a ring and shades the 2:1 and 1.5:1 spans around it;
    // nothing clears the marks.
    void setResonanceMarks(const std::optional<records::ResonanceFinding> &finding);
    const std::optional<records::ResonanceFinding> &resonanceMarks() const { return m_marks; }
    // A line of text under the legend. Drawn, it is part of the chart's picture (the print
    // chart); not drawn, the chart only keeps the room for a label laid over it.
    void setFootnote(const QString &text, bool drawn);
    const QString &footnote() const { return m_footnoteText; }
    // The strip at the bottom of the chart that the footnote takes, in pixels (0 without).
    int footnoteHeight() const;
    // The text shown when the pointer rests on a point: it gets the row (from 0) and the
    // value; an empty text shows nothing. A point of an earlier day shows the same text
    // under that day's name.
    void setPointTip(std::function<QString(int row, double swr)> tip);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void refresh();
    void placeHint();
    void placeValueLabels();
    // Parts of the chart beyond the graph itself (SwrChartMarks.cpp).
    void buildSpanMarks();
    void buildLowestMark();
    void placeMarks();
    void placeFootnote();
    void showPointTip(const QPointF &point, bool state);
    void showOverlayTip(std::size_t overlay, const QPointF &point, bool state);
    void showTip(const QString &text);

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

    std::vector<records::ChartOverlay> m_overlays;
    // Each overlay's line and then its points.
    std::vector<QXYSeries *> m_overlaySeries;
    std::optional<records::ResonanceFinding> m_marks;
    // The 2:1 span and, over it, the 1.5:1 span.
    QGraphicsRectItem *m_spans[2] = {};
    QGraphicsEllipseItem *m_lowestMark = nullptr;
    QGraphicsSimpleTextItem *m_footnote = nullptr;
    QString m_footnoteText;
    bool m_footnoteDrawn = false;
    std::function<QString(int, double)> m_pointTip;
    // The tip of the hovered point, while one is shown.
    QString m_shownTip;
};
