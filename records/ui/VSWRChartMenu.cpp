// The chart's menu of the graph window: earlier readings from the logbook laid over the
// chart, the latest readings put back into the rows, the resonance and bandwidth marks with
// their line under the chart, and the export of the graph.

#include "platform/ui/PanelFont.h"
#include "records/ChartTitle.h"
#include "records/Resonance.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

namespace {

QAction *command(QWidget *window, QMenu *menu, const QString &text, const QKeySequence &keys)
{
    auto *action = new QAction(text, window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // In the window, so the shortcut works while the menu is closed.
    window->addAction(action);
    menu->addAction(action);
    return action;
}

} // namespace

void VSWRChart::buildChartMenu()
{
    m_chartMenu = new QMenu(this);
    m_chartMenu->setObjectName(QStringLiteral("chartMenu"));
    m_earlierMenu = m_chartMenu->addMenu(QStringLiteral("&Earlier readings"));
    m_earlierMenu->setObjectName(QStringLiteral("earlierMenu"));
    actEarlierReadings = m_earlierMenu->menuAction();
    actLatestReadings = command(this, m_chartMenu, QStringLiteral("Use the &latest readings"),
                                QKeySequence(Qt::CTRL | Qt::Key_L));
    actResonance = command(this, m_chartMenu, QStringLiteral("&Resonance and bandwidth"),
                           QKeySequence(Qt::CTRL | Qt::Key_R));
    actResonance->setCheckable(true);
    connect(actResonance, &QAction::toggled, this, [this](bool on) { showResonance(on); });

    lblResonance = new QLabel(this);
    lblResonance->setObjectName(QStringLiteral("lblResonance"));
    lblResonance->setFont(platform::panelFont(true, 8));
    lblResonance->setAlignment(Qt::AlignCenter);
    lblResonance->setAutoFillBackground(true);
    QPalette palette = lblResonance->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 90, 45));
    lblResonance->setPalette(palette);
    lblResonance->hide();
}

void VSWRChart::openChartMenu(const QPoint &globalPos)
{
    m_chartMenu->exec(globalPos);
}

bool VSWRChart::chartMenuEvent(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        openChartMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10)
        return false;
    openChartMenu(m_swrChart->mapToGlobal(m_swrChart->rect().center()));
    return true;
}

void VSWRChart::setChartSubject(const QString &antenna, const QString &bandItem)
{
    setChartTitle(ChartTitle(antenna, bandItem));
    if (antenna == m_chartAntenna && bandItem == m_chartBandItem)
        return;
    m_chartAntenna = antenna;
    m_chartBandItem = bandItem;
    setOverlays({});
}

void VSWRChart::setOverlays(const std::vector<records::ChartOverlay> &overlays)
{
    for (SwrChart *chart : builtCharts())
        chart->setOverlays(overlays);
}

void VSWRChart::showResonance(bool shown)
{
    if (shown)
        buildCharts();
    lblResonance->setVisible(shown);
    rowsChanged();
}

void VSWRChart::rowsChanged()
{
    if (!actResonance || !m_swrChart)
        return;
    const bool shown = actResonance->isChecked();
    std::optional<records::ResonanceFinding> finding;
    QString line;
    if (shown) {
        finding = records::findResonance(records::enteredReadings(m_chartData.rows()));
        line = records::resonanceLine(*finding);
    }
    for (SwrChart *chart : builtCharts()) {
        chart->setResonanceMarks(finding);
        // The print chart carries the line in its picture; over the visible chart the label
        // shows it.
        chart->setFootnote(line, chart == m_printOutChart);
    }
    lblResonance->setText(line);
    // The strip at the foot of the visible chart, which the chart keeps free for it.
    const QRect chart = m_swrChart->geometry();
    const int height = m_swrChart->footnoteHeight();
    lblResonance->setGeometry(chart.x() + 2, chart.bottom() - 1 - height, chart.width() - 4,
                              height);
    lblResonance->raise();
}
