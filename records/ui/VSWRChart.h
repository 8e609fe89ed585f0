#pragma once
// The SWR graph window. It holds the graph data of the whole program: the visible chart
// SWRChart and the hidden, larger PrintOutChart that the print window takes its picture
// from. Every chart write goes to SWRChart first and then to PrintOutChart, so the two
// always agree. The window is hidden, never destroyed, while the program runs; its title
// bar has no close button and only "&Close" hides it.
//
// The main window's records handler (SwrRecords) writes into it; app/ProgramWindows builds
// the two windows and the handler and wires them together. View Graph calls ShowGraph();
// the end of the program calls Form_Unload() before deleting it.

#include "records/ChartModel.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ChoiceComboBox;
class QAction;
class QGroupBox;
class QMenu;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SwrChart;
namespace platform {
class ListPick;
}
class Logbook;
struct LogbookReading;
enum class LogbookSource;
namespace records {
enum class GraphExportKind;
}

class VSWRChart : public QWidget
{
    Q_OBJECT

public:
    explicit VSWRChart(QWidget *parent = nullptr);
    ~VSWRChart() override;

    // ---- The instrument's procedures and handlers (its own names) ----

    void Form_Load();
    // The end of the program: hides the window (sent to the back) and lets it close for
    // good. Before this call the window cannot be closed, only hidden.
    void Form_Unload();

    // View Graph: make visible, bring to the front.
    void ShowGraph();

    void cboBand_Click();
    void lstFrequency_Click();
    void cmdAddEntry_Click();
    void cmdClose_Click();
    // Opens the print window, modal over this window.
    void cmdPrintGraph_Click();
    // Whether a character typed into txtSWRValue may reach it.
    static bool FilterSWRKey(int KeyAscii);

    // ---- The instrument's controls, named as on its drawings ----

    // Both charts are built when first needed: when the window first shows, when the graph
    // is printed, or when one of them is asked for here. Until then the graph data lives in
    // a chart model alone, and a start-up builds no chart widgets.
    SwrChart *SWRChart();
    SwrChart *PrintOutChart();

    static constexpr QSize PrintOutChartTwips{13663, 9134};
    static constexpr QSize pbxSWRChartTwips{13163, 9134};

    QGroupBox *FrameDataEntry = nullptr;
    QLabel *lblcboAntenna = nullptr;
    ChoiceComboBox *cboAntenna = nullptr;
    QLabel *lblBand = nullptr;
    ChoiceComboBox *cboBand = nullptr;
    QLabel *lblFrequency = nullptr;
    QListWidget *lstFrequency = nullptr;
    QLabel *lblSWR = nullptr;
    QLineEdit *txtSWRValue = nullptr;
    QPushButton *cmdAddEntry = nullptr;
    QPushButton *cmdPrintGraph = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *lblDate = nullptr;
    // The staging box of the instrument's print path, kept hidden; the print window now
    // takes the print chart's picture directly and prints it at its own size.
    QLabel *pbxSWRChart = nullptr;

    // ---- Ours (Qt naming) ----

    bool isUnloading() const { return m_unloading; }

    // The main window's frequency list, which a band chosen here fills as well; without
    // one, a band chosen here fills this window alone.
    void setMainFrequencyList(QListWidget *list);

    // Chart writes, always SWRChart first, then PrintOutChart.
    void setChartRowCount(int16_t count);
    void setChartRow(int16_t row);
    void setChartData(double value, RowValue kind = RowValue::Entered);
    void setChartRowLabel(const QString &label);
    void setChartTitle(const QString &title);
    void setChartAxisTitle(int axis, const QString &title);

    void setVisible(bool visible) override;

    // Marks a row of this window's frequency list as the picked one without running the
    // list's click handling (the main window's Add Entry marks the same row here).
    void markFrequencyRow(int row);

    // ---- The chart's menu: earlier readings, resonance, export (VSWRChartMenu.cpp) ----

    // The antenna and band item the rows belong to, set by every band choice with the
    // title they give the chart. Earlier readings laid over the chart go when they change.
    void setChartSubject(const QString &antenna, const QString &bandItem);
    const QString &chartAntenna() const { return m_chartAntenna; }
    const QString &chartBandItem() const { return m_chartBandItem; }

    // The program's logbook, which every Add Entry writes to and the chart menu reads. Without
    // one the graph works as before and the menu finds nothing recorded.
    void setLogbook(std::unique_ptr<Logbook> logbook);
    Logbook *logbook() const { return m_logbook.get(); }
    // Records the value just written to the current row, with the antenna and band item of
    // the rows and the row's frequency: from the meter with its forward and reflected watts,
    // typed by hand without.
    void recordEntry(LogbookSource source,
                     std::optional<std::pair<double, double>> meterWatts = std::nullopt);

    // The right-click menu of the chart (also the menu key and Shift+F10 on the focused
    // chart); its commands' shortcuts work in the whole window without opening it.
    QMenu *chartMenu() const { return m_chartMenu; }
    QAction *actEarlierReadings = nullptr;
    QAction *actLatestReadings = nullptr;
    QAction *actResonance = nullptr;
    QAction *actExportCsv = nullptr;
    QAction *actExportPng = nullptr;
    QAction *actExportPdf = nullptr;
    // The line under the chart while resonance and bandwidth are shown.
    QLabel *lblResonance = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendToBack();
    void buildCharts();
    void buildChartMenu();
    void openChartMenu(const QPoint &globalPos);
    // Called after every write to the rows: the resonance line and marks follow them.
    void rowsChanged();
    void showResonance(bool shown);
    void fillEarlierReadings();
    // Lays the ticked days' readings over both charts.
    void showEarlierReadings();
    std::size_t freeColourSlot() const;
    void useLatestReadings();
    // Saves the graph as a file the user names (VSWRChartPrint.cpp).
    void exportGraph(records::GraphExportKind kind);
    // What the chart shows as readings: its rows that hold one, then the days laid over it.
    std::vector<LogbookReading> shownReadings() const;
    bool chartMenuEvent(QEvent *event);
    // The charts built so far: none, or SWRChart and then PrintOutChart.
    std::vector<SwrChart *> builtCharts() const;

    // The graph data, also while no chart is built.
    ChartModel m_chartData;
    SwrChart *m_swrChart = nullptr;
    SwrChart *m_printOutChart = nullptr;
    QPointer<QListWidget> m_mainFrequencyList;
    platform::ListPick *m_frequencyPick = nullptr;
    bool m_unloading = false;
    QString m_chartAntenna;
    QString m_chartBandItem;
    QMenu *m_chartMenu = nullptr;
    QMenu *m_earlierMenu = nullptr;
    std::unique_ptr<Logbook> m_logbook;
    // The days laid over the chart, each with its colour, and their readings, newest first.
    QMap<QDate, std::size_t> m_tickedDays;
    std::vector<LogbookReading> m_overlayReadings;
    // The reading each entered row holds (by row from 1), as recorded or taken back.
    std::map<int16_t, LogbookReading> m_rowReadings;
};
