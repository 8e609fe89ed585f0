#include "records/ui/SwrChart.h"

#include "platform/Numbers.h"
#include "platform/SwrSeverity.h"
#include "platform/ui/Colors.h"
#include "platform/ui/PanelFont.h"
#include "records/ValueLabelPlacement.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

const QColor LineColour(0, 0, 128);
constexpr qreal LineWidth = 2.2;
constexpr qreal MarkerSize = 9.0;
// The legend's keys, in pixels of the chart: as tall as the legend's text.
constexpr qreal LegendKeySize = 12.0;

const platform::SwrSeverityRow &band(int index)
{
    return platform::SwrSeverityTable[static_cast<std::size_t>(index)];
}

QColor bandTint(int index)
{
    return platform::colorFromBgr(band(index).graphBand);
}

QColor pointColour(int index)
{
    return platform::colorFromBgr(band(index).graphPoint);
}

QFont chartFont(double points, bool bold = false)
{
    return platform::panelFont(bold, points);
}

QFont boldFont(double points)
{
    return chartFont(points, true);
}

// Category labels must be distinct on the axis; rows that share a label (or have none
// yet, while a band item is being filled) get invisible padding.
QString distinctLabel(const QString &label, const QStringList &used)
{
    QString text = label.isEmpty() ? QStringLiteral(" ") : label;
    while (used.contains(text))
        text += QChar(0x200B);
    return text;
}

QString valueAxisFormat(double span)
{
    return span <= 6.0 ? QStringLiteral("%.1f") : QStringLiteral("%.0f");
}

double valueTickInterval(double span)
{
    if (span <= 6.0)
        return 0.5;
    if (span <= 12.0)
        return 1.0;
    const double raw = span / 10.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (raw <= step * magnitude)
            return step * magnitude;
    return 10.0 * magnitude;
}

} // namespace

SwrChart::SwrChart(QWidget *parent) : QChartView(parent)
{
    m_chart = new QChart();
    m_chart->setBackgroundRoundness(0);
    m_chart->setMargins(QMargins(6, 4, 10, 4));
    m_chart->setTitleFont(boldFont(11));
    m_chart->setTitleBrush(LineColour);

    m_axisX = new QCategoryAxis();
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_axisX->setTitleFont(boldFont(8.5));
    m_axisX->setLabelsFont(chartFont(8));
    m_axisX->setGridLineColor(QColor(0, 0, 0, 40));
    m_axisY = new QValueAxis();
    m_axisY->setTitleFont(boldFont(8.5));
    m_axisY->setLabelsFont(chartFont(8));
    m_axisY->setTickType(QValueAxis::TicksDynamic);
    m_axisY->setTickAnchor(1.0);
    m_axisY->setGridLineColor(QColor(0, 0, 0, 50));
    m_axisY->setMinorGridLineVisible(false);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);

    // Each band is the area between two neighbouring edge lines and owns its upper edge; the
    // lowest band owns the bottom edge too.
    m_bandEdges[0] = new QLineSeries();
    for (int i = 0; i < BandCount; ++i) {
        m_bandEdges[i + 1] = new QLineSeries();
        m_bands[i] = new QAreaSeries(m_bandEdges[i + 1], m_bandEdges[i]);
        m_bandEdges[i + 1]->setParent(m_bands[i]);
        m_bands[i]->setName(platform::swrSeverityName(band(i).severity));
        m_bands[i]->setBrush(bandTint(i));
        m_bands[i]->setPen(Qt::NoPen);
        m_chart->addSeries(m_bands[i]);
    }
    m_bandEdges[0]->setParent(m_bands[0]);
    buildSpanMarks();

    m_line = new QLineSeries();
    m_line->setName(QStringLiteral("SWR"));
    QPen linePen(LineColour);
    linePen.setWidthF(LineWidth);
    m_line->setPen(linePen);
    m_chart->addSeries(m_line);

    for (int i = 0; i < BandCount; ++i) {
        auto *points = new QScatterSeries();
        points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        points->setMarkerSize(MarkerSize);
        points->setColor(pointColour(i));
        points->setBorderColor(Qt::white);
        m_chart->addSeries(points);
        m_points[i] = points;
        connect(points, &QScatterSeries::hovered, this,
                [this](const QPointF &point, bool state) { showPointTip(point, state); });
    }
    buildLowestMark();

    // Qt's legend draws a band's key half as tall as its text, with no way to size it: far
    // too small to tell the light tints apart. Empty square-marker series in the band colours
    // stand for the bands in the legend, with keys of our size and an outline in the colour
    // of the band's points.
    for (int i = 0; i < BandCount; ++i) {
        auto *key = new QScatterSeries();
        key->setName(platform::swrSeverityName(band(i).severity));
        key->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        key->setMarkerSize(LegendKeySize);
        key->setColor(bandTint(i));
        key->setBorderColor(pointColour(i));
        m_chart->addSeries(key);
        m_legendKeys[i] = key;
    }

    for (QAbstractSeries *series : m_chart->series()) {
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
    }

    QLegend *legend = m_chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setFont(chartFont(7.5));
    for (QLegendMarker *marker : legend->markers()) {
        // Only the bands' stand-ins have legend entries.
        const bool isKey = std::find(std::begin(m_legendKeys), std::end(m_legendKeys),
                                     marker->series()) != std::end(m_legendKeys);
        marker->setVisible(isKey);
        if (isKey)
            marker->setShape(QLegend::MarkerShapeFromSeries);
    }

    m_hint = new QGraphicsSimpleTextItem(QStringLiteral("Choose an antenna and a band"), m_chart);
    m_hint->setFont(boldFont(10));
    m_hint->setBrush(QColor(0, 0, 128, 140));
    m_hint->setZValue(10);
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        placeHint();
        placeValueLabels();
        placeMarks();
    });

    m_chart->setTitle(m_model.title());
    // The view starts with a chart of its own, which it gives up here without deleting it.
    QChart *const initial = chart();
    setChart(m_chart);
    delete initial;
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    setFrameShape(QFrame::Box);
    refresh();
}

void SwrChart::RowCount(int16_t count)
{
    m_model.setRowCount(count);
    refresh();
}

void SwrChart::Row(int16_t row)
{
    m_model.setRow(row);
}

void SwrChart::Data(double value, RowValue kind)
{
    m_model.setData(value, kind);
    refresh();
}

void SwrChart::RowLabel(const QString &label)
{
    m_model.setRowLabel(label);
    refresh();
}

void SwrChart::Title(const QString &text)
{
    m_model.setTitle(text);
    m_chart->setTitle(text);
}

void SwrChart::AxisTitle(int axis, const QString &text)
{
    m_model.setAxisTitle(axis, text);
    if (axis == ChartModel::CategoryAxis)
        m_axisX->setTitleText(text);
    else if (axis == ChartModel::ValueAxis)
        m_axisY->setTitleText(text);
}

void SwrChart::Load(const ChartModel &model)
{
    m_model = model;
    m_chart->setTitle(model.title());
    m_axisX->setTitleText(model.axisTitle(ChartModel::CategoryAxis));
    m_axisY->setTitleText(model.axisTitle(ChartModel::ValueAxis));
    refresh();
}

void SwrChart::refresh()
{
    const auto &rows = m_model.rows();
    const int n = static_cast<int>(rows.size());

    QList<QPointF> line;
    QList<QPointF> points[BandCount];
    for (int i = 0; i < n; ++i) {
        const double v = rows[static_cast<std::size_t>(i)].value;
        if (!std::isfinite(v))
            continue;
        line.append(QPointF(i, v));
        points[static_cast<int>(platform::swrSeverity(v))].append(QPointF(i, v));
    }
    m_line->replace(line);
    for (int i = 0; i < BandCount; ++i)
        m_points[i]->replace(points[i]);

    for (const QString &label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    QStringList used;
    m_axisX->setStartValue(-0.5);
    for (int i = 0; i < n; ++i) {
        const QString text = distinctLabel(rows[static_cast<std::size_t>(i)].label, used);
        used.append(text);
        m_axisX->append(text, i);
    }
    // An empty chart keeps one blank category, so its axis and title are still laid out.
    if (n == 0)
        m_axisX->append(QStringLiteral(" "), 0);
    const double right = std::max(n, 1) - 0.5;
    m_axisX->setRange(-0.5, right);
    // Long labels of the upper bands would overlap when many rows share a narrow chart.
    const int labelWidth =
        QFontMetrics(m_axisX->labelsFont()).horizontalAdvance(QStringLiteral("0000.000"));
    const bool crowded = n > 0 && (labelWidth + 6) * n > m_chart->plotArea().width();
    m_axisX->setLabelsAngle(crowded ? -60 : 0);

    // The axis also takes in the earlier readings laid over the graph.
    std::vector<ChartRow> shown = rows;
    for (const records::ChartOverlay &overlay : m_overlays)
        for (const QPointF &point : overlay.points)
            shown.push_back({QString(), point.y(), true});
    const ValueAxisRange range = valueAxisRange(shown);
    const double span = range.max - range.min;
    m_axisY->setTickInterval(valueTickInterval(span));
    m_axisY->setLabelFormat(valueAxisFormat(span));
    m_axisY->setRange(range.min, range.max);

    // Each band from where it begins up to where the next begins; the outer edges are the
    // axis's ends.
    for (int i = 0; i <= BandCount; ++i) {
        const double edge = i == 0 ? range.min : i == BandCount ? range.max : band(i).from;
        m_bandEdges[i]->replace(QList<QPointF>{QPointF(-0.5, edge), QPointF(right, edge)});
    }

    m_hint->setVisible(n == 0);
    placeHint();
    placeMarks();

    while (m_valueLabels.size() < n) {
        auto *label = new QGraphicsSimpleTextItem(m_chart);
        label->setFont(boldFont(7.5));
        label->setZValue(10);
        m_valueLabels.append(label);
    }
    for (int i = 0; i < m_valueLabels.size(); ++i) {
        QGraphicsSimpleTextItem *label = m_valueLabels[i];
        const double v = i < n ? rows[static_cast<std::size_t>(i)].value : 0.0;
        // Shown or not by the placement below, which also leaves out what fits nowhere.
        label->setVisible(false);
        if (i >= n || !std::isfinite(v))
            continue;
        // Two decimals, as the wattmeter shows an SWR.
        label->setText(platform::formatPattern(v, 2, true, QLocale()));
        label->setBrush(pointColour(static_cast<int>(platform::swrSeverity(v))).darker(140));
    }
    placeValueLabels();
}

void SwrChart::placeValueLabels()
{
    // The labels of the drawn points, in the line's order, and where each point is.
    const auto &rows = m_model.rows();
    std::vector<QGraphicsSimpleTextItem *> labels;
    std::vector<QPointF> points;
    std::vector<QSizeF> sizes;
    for (int i = 0; i < m_valueLabels.size() && i < static_cast<int>(rows.size()); ++i) {
        const double value = rows[static_cast<std::size_t>(i)].value;
        if (!std::isfinite(value))
            continue;
        labels.push_back(m_valueLabels[i]);
        points.push_back(m_chart->mapToPosition(QPointF(i, value), m_line));
        sizes.push_back(m_valueLabels[i]->boundingRect().size());
    }
    const records::LabelClearance clearance{MarkerSize / 2.0, LineWidth / 2.0 + 0.5, 2.0};
    const auto boxes = records::placeValueLabels(points, sizes, m_chart->plotArea(), clearance);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        labels[k]->setVisible(boxes[k].has_value());
        if (boxes[k])
            labels[k]->setPos(boxes[k]->topLeft() - labels[k]->boundingRect().topLeft());
    }
}

void SwrChart::placeHint()
{
    const QRectF area = m_chart->plotArea();
    const QRectF text = m_hint->boundingRect();
    m_hint->setPos(area.center() - text.center());
}

void SwrChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    refresh();
}

QImage SwrChart::EditCopy(qreal scale)
{
    // A hidden chart has never been laid out at its size: lay it out now, so the picture is
    // the same as the chart would show.
    m_chart->resize(size());
    if (QGraphicsLayout *layout = m_chart->layout())
        layout->activate();
    refresh();
    scale = std::clamp<qreal>(scale, 1.0, 8.0);
    QImage image(size() * scale, QImage::Format_ARGB32_Premultiplied);
    // The picture's own size stays the chart's, whatever its detail.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF target(QPointF(0, 0), QSizeF(size()));
    scene()->render(&painter, target, target);
    painter.end();
    return image;
}
