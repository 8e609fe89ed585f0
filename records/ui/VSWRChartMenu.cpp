// The chart's menu of the graph window: earlier readings from the logbook laid over the
// chart, the latest readings put back into the rows, and the resonance and bandwidth marks
// with their line under the chart. Every Add Entry's record in the logbook is made here too.

#include "platform/Numbers.h"
#include "platform/ui/PanelFont.h"
#include "records/ChartOverlay.h"
#include "records/ChartTitle.h"
#include "records/Logbook.h"
#include "records/Resonance.h"
#include "records/ui/GraphExport.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Makes one menu command owned by the window. The same action sits in the window and in the menu,
// so its shortcut and its menu entry fire one triggered signal, and the caller connects each
// command only once.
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

// Builds the chart's menu, its commands, their shortcuts and the resonance label, all owned by the
// window. The Ctrl+E handler and rowsChanged() both rely on what is built here.
void VSWRChart::buildChartMenu()
{
    m_chartMenu = new QMenu(this);
    m_chartMenu->setObjectName(QStringLiteral("chartMenu"));
    m_earlierMenu = m_chartMenu->addMenu(QStringLiteral("&Earlier readings"));
    m_earlierMenu->setObjectName(QStringLiteral("earlierMenu"));
    actEarlierReadings = m_earlierMenu->menuAction();
    // The submenu's own entry triggers nothing; the shortcut opens the list by itself.
    m_earlierMenu->setTitle(QStringLiteral("&Earlier readings\tCtrl+E"));
    auto *earlierKeys = new QAction(this);
    earlierKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    earlierKeys->setShortcutContext(Qt::WindowShortcut);
    addAction(earlierKeys);
    connect(earlierKeys, &QAction::triggered, this, [this] {
        // Builds the charts first because the submenu opens at the visible chart's centre, which
        // needs m_swrChart to exist.
        buildCharts();
        m_earlierMenu->exec(m_swrChart->mapToGlobal(m_swrChart->rect().center()));
    });
    // The submenu is refilled each time it opens, so it follows the current antenna, band item and
    // logbook, and shows the days already ticked.
    connect(m_earlierMenu, &QMenu::aboutToShow, this, [this] { fillEarlierReadings(); });
    actLatestReadings = command(this, m_chartMenu, QStringLiteral("Use the &latest readings"),
                                QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actLatestReadings, &QAction::triggered, this, [this] { useLatestReadings(); });
    actResonance = command(this, m_chartMenu, QStringLiteral("&Resonance and bandwidth"),
                           QKeySequence(Qt::CTRL | Qt::Key_R));
    // Checkable, so the menu entry and Ctrl+R both flip one state, and toggled() passes the new
    // state to showResonance().
    actResonance->setCheckable(true);
    connect(actResonance, &QAction::toggled, this, [this](bool on) { showResonance(on); });
    m_chartMenu->addSeparator();
    actExportCsv = command(this, m_chartMenu, QStringLiteral("Export as &CSV..."),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    actExportPng = command(this, m_chartMenu, QStringLiteral("Export as &PNG..."),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    actExportPdf = command(this, m_chartMenu, QStringLiteral("Export as P&DF..."),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    connect(actExportCsv, &QAction::triggered, this,
            [this] { exportGraph(records::GraphExportKind::Csv); });
    connect(actExportPng, &QAction::triggered, this,
            [this] { exportGraph(records::GraphExportKind::Png); });
    connect(actExportPdf, &QAction::triggered, this,
            [this] { exportGraph(records::GraphExportKind::Pdf); });

    // A child of the window rather than of a chart, laid over the visible chart's foot by
    // rowsChanged(); it stays hidden until resonance is turned on.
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

// Returns true only when it opened the menu, so any other event goes on as usual.
bool VSWRChart::chartMenuEvent(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        openChartMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The modifiers must match exactly, so Ctrl+Menu or Ctrl+Shift+F10 do not open the menu.
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10)
        return false;
    // From the keyboard there is no mouse position, so the menu opens at the chart's centre.
    openChartMenu(m_swrChart->mapToGlobal(m_swrChart->rect().center()));
    return true;
}

// The title is set on every call. The ticked days are cleared only when the antenna or band item
// really changes, so choosing the same band again keeps the laid-over days.
void VSWRChart::setChartSubject(const QString &antenna, const QString &bandItem)
{
    setChartTitle(ChartTitle(antenna, bandItem));
    if (antenna == m_chartAntenna && bandItem == m_chartBandItem)
        return;
    m_chartAntenna = antenna;
    m_chartBandItem = bandItem;
    m_tickedDays.clear();
    // With no days ticked, this clears the overlays on the built charts and empties
    // m_overlayReadings.
    showEarlierReadings();
}

void VSWRChart::fillEarlierReadings()
{
    m_earlierMenu->clear();
    // With no logbook there are no sessions. The disabled line then says the logbook cannot be
    // read, because usable() is never asked.
    const auto sessions = m_logbook ? m_logbook->sessions(m_chartAntenna, m_chartBandItem)
                                    : std::vector<LogbookSession>();
    if (sessions.empty()) {
        m_earlierMenu
            ->addAction(m_logbook && m_logbook->usable()
                            ? QStringLiteral("No readings recorded for this antenna "
                                             "and band item")
                            : QStringLiteral("The logbook cannot be read"))
            ->setEnabled(false);
        return;
    }
    for (const LogbookSession &session : sessions) {
        const QDate day = session.day;
        // Each entry reads as the ISO day followed by its count. One reading gives "(1 reading)"
        // and three give "(3 readings)".
        QAction *action =
            m_earlierMenu->addAction(QStringLiteral("%1 (%2 %3)")
                                         .arg(day.toString(Qt::ISODate))
                                         .arg(session.readings)
                                         .arg(session.readings == 1 ? QStringLiteral("reading")
                                                                    : QStringLiteral("readings")));
        action->setCheckable(true);
        action->setChecked(m_tickedDays.contains(day));
        // The lambda captures the day by value. Ticking a day takes the lowest free colour slot,
        // and unticking frees that slot. The contains() check keeps a day's first colour if the
        // day is ticked twice.
        connect(action, &QAction::toggled, this, [this, day](bool ticked) {
            if (!ticked)
                m_tickedDays.remove(day);
            else if (!m_tickedDays.contains(day))
                m_tickedDays.insert(day, freeColourSlot());
            showEarlierReadings();
        });
    }
}

// Rebuilds every overlay from scratch from the logbook. m_overlayReadings gathers the same
// readings, newest day first, for shownReadings(). Without a logbook, each ticked day still gets
// an overlay with no points.
void VSWRChart::showEarlierReadings()
{
    std::vector<records::ChartOverlay> overlays;
    m_overlayReadings.clear();
    // Newest first, as the menu lists them.
    QList<QDate> days = m_tickedDays.keys();
    // QMap keys come out oldest first; std::greater reverses them to match the menu.
    std::sort(days.begin(), days.end(), std::greater<>());
    for (const QDate &day : days) {
        const auto readings = m_logbook ? m_logbook->readings(m_chartAntenna, m_chartBandItem, day)
                                        : std::vector<LogbookReading>();
        std::vector<records::FrequencyReading> points;
        for (const LogbookReading &reading : readings)
            points.push_back({reading.frequencyMhz, reading.swr});
        m_overlayReadings.insert(m_overlayReadings.end(), readings.begin(), readings.end());
        overlays.push_back({day.toString(Qt::ISODate), records::overlayColour(m_tickedDays[day]),
                            records::overlayPoints(m_chartData.rows(), points)});
    }
    for (SwrChart *chart : builtCharts())
        chart->setOverlays(overlays);
}

// A day keeps the colour it was ticked with while others come and go.
std::size_t VSWRChart::freeColourSlot() const
{
    // Gives the lowest slot no ticked day uses. With days on slots 0 and 2 it returns 1; with no
    // days ticked it returns 0.
    const QList<std::size_t> used = m_tickedDays.values();
    std::size_t slot = 0;
    while (used.contains(slot))
        ++slot;
    return slot;
}

// Writes the logbook's latest reading for each frequency into the matching row, through the same
// writes an entry uses. Nothing new goes to the logbook, because recordEntry() is not called.
void VSWRChart::useLatestReadings()
{
    if (!m_logbook)
        return;
    const auto latest = m_logbook->latestPerFrequency(m_chartAntenna, m_chartBandItem);
    // The same writes as an entry; the row the lists picked stays the current one.
    const int16_t current = m_chartData.row();
    for (const LogbookReading &reading : latest) {
        const auto index = rowOfFrequency(m_chartData.rows(), reading.frequencyMhz);
        // Readings whose frequency has no row, and SWR values that are NaN or infinite, are
        // skipped.
        if (!index || !std::isfinite(reading.swr))
            continue;
        // rowOfFrequency counts from 0 and chart rows from 1, so index 0 becomes row 1.
        const auto row = static_cast<int16_t>(*index + 1);
        setChartRow(row);
        setChartData(reading.swr);
        m_rowReadings[row] = reading;
    }
    setChartRow(current);
}

void VSWRChart::showResonance(bool shown)
{
    // rowsChanged() does nothing until the visible chart exists, so turning resonance on must
    // build the charts first.
    if (shown)
        buildCharts();
    lblResonance->setVisible(shown);
    rowsChanged();
}

void VSWRChart::rowsChanged()
{
    // Before the menu or the charts are built there is nothing to mark.
    if (!actResonance || !m_swrChart)
        return;
    const bool shown = actResonance->isChecked();
    std::optional<records::ResonanceFinding> finding;
    QString line;
    // When resonance is off, the finding and the line stay empty, which clears the marks and
    // footnotes on every built chart.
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
    // The label sits inside the chart with 2 pixels off each side, and its bottom edge is one
    // pixel above the chart's bottom row. For a chart at x=10 with bottom()=400 and width 500, and
    // a footnote height of 20, the label lands at (12, 379) and measures 496 by 20.
    lblResonance->setGeometry(chart.x() + 2, chart.bottom() - 1 - height, chart.width() - 4,
                              height);
    lblResonance->raise();
}

void VSWRChart::recordEntry(LogbookSource source,
                            std::optional<std::pair<double, double>> meterWatts)
{
    // A row below 1 means no row is current, so nothing is recorded; a row whose frequency cannot
    // be read is skipped too.
    const int16_t row = m_chartData.row();
    if (row < 1)
        return;
    const ChartRow &entered = m_chartData.rows()[static_cast<std::size_t>(row - 1)];
    const auto mhz = rowFrequencyMhz(entered);
    if (!mhz)
        return;
    LogbookReading reading;
    reading.takenAt = QDateTime::currentDateTimeUtc();
    reading.antenna = m_chartAntenna;
    reading.bandItem = m_chartBandItem;
    reading.frequencyMhz = *mhz;
    // As the chart shows it.
    reading.swr = platform::roundHalfAwayFromZero(entered.value, 2);
    if (meterWatts) {
        reading.forwardWatts = meterWatts->first;
        reading.reflectedWatts = meterWatts->second;
    }
    reading.source = source;
    // The row keeps its reading even without a logbook, so an export still lists it.
    m_rowReadings[row] = reading;
    // A problem is told by the logbook itself, once; the graph goes on without it.
    if (m_logbook)
        m_logbook->add(reading);
}
