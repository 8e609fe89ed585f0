#pragma once
// The SWR graph window. It holds the graph data of the whole program: the visible chart
// SWRChart and the hidden, larger PrintOutChart that the print window takes its picture
// from. Every chart write goes to SWRChart first and then to PrintOutChart, so the two
// always agree. The window is hidden, never destroyed, while the program runs; its title
// bar has no close button and only "&Close" hides it.
//
// How the main window wires it at start-up:
//   auto *graph = new VSWRChart();            // hidden; registers itself for SelectBand
//   graph->Form_Load();
//   records = new SwrRecords(MainRecordControls{this, cboAntenna, cboBand, lstFrequency,
//                                               cmdAddEntry, lblVSWR}, graph);
//   records->LoadAntennas(platform::dataDir() + "ANTENNAS.QVD");
//   // on restore: set both combos to the saved indices, SelectBand(Band + 1),
//   // then records->SetChartTitle().
// View Graph calls graph->ShowGraph(); the end of the program calls graph->Form_Unload()
// before deleting it.

#include <QSize>
#include <QWidget>
#include <cstdint>

class ChoiceComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SwrChart;
namespace platform {
class ListPick;
}

class VSWRChart : public QWidget
{
public:
    explicit VSWRChart(QWidget *parent = nullptr);
    ~VSWRChart() override;

    void Form_Load();
    // The end of the program: hides the window (sent to the back) and lets it close for
    // good. Before this call the window cannot be closed, only hidden.
    void Form_Unload();
    bool isUnloading() const { return m_unloading; }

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

    // Chart writes, always SWRChart first, then PrintOutChart.
    void setChartRowCount(int16_t count);
    void setChartRow(int16_t row);
    void setChartData(double value);
    void setChartRowLabel(const QString &label);
    void setChartTitle(const QString &title);
    void setChartAxisTitle(int axis, const QString &title);

    SwrChart *SWRChart() const { return m_swrChart; }
    SwrChart *PrintOutChart() const { return m_printOutChart; }

    static constexpr QSize PrintOutChartTwips{13663, 9134};
    static constexpr QSize pbxSWRChartTwips{13163, 9134};

    // Marks a row of this window's frequency list as the picked one without running the
    // list's click handling (the main window's Add Entry marks the same row here).
    void markFrequencyRow(int row);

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

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendToBack();

    SwrChart *m_swrChart = nullptr;
    SwrChart *m_printOutChart = nullptr;
    platform::ListPick *m_frequencyPick = nullptr;
    bool m_unloading = false;
};
