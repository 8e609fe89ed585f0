// The parts of the chart beyond the graph itself: earlier readings laid over it, the marks
// of the resonance and its bandwidth, the footnote line and the tip of a hovered point.

#include "platform/ui/PanelFont.h"
#include "records/ui/SwrChart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

namespace {

const QColor MarkColour(0, 120, 60);
// The 2:1 span lightly, the 1.5:1 span inside it a little stronger.
const QColor SpanTints[2] = {QColor(0, 150, 70, 38), QColor(0, 150, 70, 52)};
constexpr qreal OverlayWidth = 1.3;
constexpr qreal OverlayMarkerSize = 6.0;
constexpr qreal LowestMarkSize = 19.0;
// Over the line and the points.
constexpr qreal LowestMarkZ = 6.0;
constexpr int ChartBottomMargin = 4;
// The stacking level of the chart's area and line series.
constexpr qreal SpanZ = 4.0;
constexpr double FootnotePoints = 8.0;

} // namespace

void SwrChart::buildSpanMarks()
{
    // Shapes of the chart rather than series: over the severity bands (the same stacking
    // level, made later), under the line and the points. Series would also count as bands.
    for (int i = 0; i < 2; ++i) {
        m_spans[i] = new QGraphicsRectItem(m_chart);
        m_spans[i]->setBrush(SpanTints[i]);
        m_spans[i]->setPen(Qt::NoPen);
        m_spans[i]->setZValue(SpanZ);
        m_spans[i]->setVisible(false);
    }
}

void SwrChart::buildLowestMark()
{
    // A shape of the chart, not a series: a series is clipped to the plot, and the lowest
    // reading may lie on its edge (a perfect 1.00 on the bottom one).
    m_lowestMark = new QGraphicsEllipseItem(m_chart);
    QPen ring(MarkColour);
    ring.setWidthF(2.5);
    m_lowestMark->setPen(ring);
    m_lowestMark->setBrush(Qt::NoBrush);
    m_lowestMark->setZValue(LowestMarkZ);
    m_lowestMark->setVisible(false);
}

void SwrChart::placeMarks()
{
    const auto span = [this](int i) {
        return !m_marks ? std::nullopt : i == 0 ? m_marks->within2 : m_marks->within1_5;
    };
    const QRectF area = m_chart->plotArea();
    for (int i = 0; i < 2; ++i) {
        const auto s = span(i);
        m_spans[i]->setVisible(s.has_value());
        if (!s)
            continue;
        const qreal left = m_chart->mapToPosition(QPointF(s->low.position, 0), m_line).x();
        const qreal right = m_chart->mapToPosition(QPointF(s->high.position, 0), m_line).x();
        // A span of one frequency still shows, as a hairline.
        m_spans[i]->setRect(QRectF(left, area.top(), std::max(right - left, 1.0), area.height()));
    }
    const bool lowest = m_marks && m_marks->lowest;
    m_lowestMark->setVisible(lowest);
    if (lowest) {
        const QPointF centre = m_chart->mapToPosition(
            QPointF(m_marks->lowest->position, m_marks->lowest->swr), m_line);
        const QPointF half(LowestMarkSize / 2.0, LowestMarkSize / 2.0);
        m_lowestMark->setRect(QRectF(centre - half, centre + half));
    }
    placeFootnote();
}

void SwrChart::setResonanceMarks(const std::optional<records::ResonanceFinding> &finding)
{
    // Every write to the rows passes here; without marks before or after there is nothing to
    // redraw.
    if (!m_marks && !finding)
        return;
    m_marks = finding;
    refresh();
}

void SwrChart::setOverlays(const std::vector<records::ChartOverlay> &overlays)
{
    for (QXYSeries *series : m_overlaySeries) {
        m_chart->removeSeries(series);
        delete series;
    }
    m_overlaySeries.clear();
    m_overlays = overlays;
    for (std::size_t index = 0; index < m_overlays.size(); ++index) {
        const records::ChartOverlay &overlay = m_overlays[index];
        const QList<QPointF> points(overlay.points.begin(), overlay.points.end());
        // The day's line, named in the legend, and its points: markers of their own, so
        // that a point is hovered for its tip as readily as the graph's own points.
        auto *line = new QLineSeries();
        line->setName(overlay.name);
        QPen pen(overlay.colour);
        pen.setWidthF(OverlayWidth);
        line->setPen(pen);
        line->append(points);
        auto *dots = new QScatterSeries();
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dots->setMarkerSize(OverlayMarkerSize);
        dots->setColor(overlay.colour);
        dots->setBorderColor(overlay.colour);
        dots->append(points);
        for (QXYSeries *series : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(dots)}) {
            m_chart->addSeries(series);
            series->attachAxis(m_axisX);
            series->attachAxis(m_axisY);
            m_overlaySeries.push_back(series);
        }
        for (QLegendMarker *marker : m_chart->legend()->markers(line))
            marker->setVisible(true);
        for (QLegendMarker *marker : m_chart->legend()->markers(dots))
            marker->setVisible(false);
        connect(dots, &QXYSeries::hovered, this, [this, index](const QPointF &point, bool state) {
            showOverlayTip(index, point, state);
        });
    }
    // The chart draws its series in the order they were added: the graph's own line and
    // points go back on top, so that an earlier day never hides today's readings. They have
    // no legend entries, so the legend keeps its order.
    std::vector<QAbstractSeries *> own = {m_line};
    own.insert(own.end(), std::begin(m_points), std::end(m_points));
    for (QAbstractSeries *series : own) {
        m_chart->removeSeries(series);
        m_chart->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
        for (QLegendMarker *marker : m_chart->legend()->markers(series))
            marker->setVisible(false);
    }
    refresh();
}

void SwrChart::setFootnote(const QString &text, bool drawn)
{
    if (m_footnote && text == m_footnoteText && drawn == m_footnoteDrawn)
        return;
    m_footnoteText = text;
    m_footnoteDrawn = drawn;
    if (!m_footnote) {
        m_footnote = new QGraphicsSimpleTextItem(m_chart);
        m_footnote->setFont(platform::panelFont(true, FootnotePoints));
        m_footnote->setBrush(MarkColour.darker(130));
        m_footnote->setZValue(10);
    }
    m_footnote->setText(text);
    m_footnote->setVisible(drawn && !text.isEmpty());
    QMargins margins = m_chart->margins();
    margins.setBottom(ChartBottomMargin + footnoteHeight());
    m_chart->setMargins(margins);
    placeFootnote();
}

int SwrChart::footnoteHeight() const
{
    if (m_footnoteText.isEmpty())
        return 0;
    return QFontMetrics(platform::panelFont(true, FootnotePoints)).height() + 4;
}

void SwrChart::placeFootnote()
{
    if (!m_footnote)
        return;
    const QSizeF chartSize = m_chart->size();
    const QRectF text = m_footnote->boundingRect();
    m_footnote->setPos((chartSize.width() - text.width()) / 2.0,
                       chartSize.height() - ChartBottomMargin - text.height() - 1.0);
}

void SwrChart::setPointTip(std::function<QString(int row, double swr)> tip)
{
    m_pointTip = std::move(tip);
}

void SwrChart::showPointTip(const QPointF &point, bool state)
{
    showTip(state && m_pointTip ? m_pointTip(static_cast<int>(std::lround(point.x())), point.y())
                                : QString());
}

void SwrChart::showOverlayTip(std::size_t overlay, const QPointF &point, bool state)
{
    const QString tip = state && m_pointTip && overlay < m_overlays.size()
                            ? m_pointTip(static_cast<int>(std::lround(point.x())), point.y())
                            : QString();
    showTip(tip.isEmpty() ? tip : m_overlays[overlay].name + QLatin1Char('\n') + tip);
}

void SwrChart::showTip(const QString &text)
{
    m_shownTip = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, this);
}

bool SwrChart::viewportEvent(QEvent *event)
{
    // Qt asks for a tooltip once the pointer rests, and the scene, whose items have none,
    // would take the hovered point's tip away again: it stays as it is.
    if (event->type() == QEvent::ToolTip && !m_shownTip.isEmpty())
        return true;
    return QChartView::viewportEvent(event);
}
