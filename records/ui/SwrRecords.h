#pragma once
// The main window's side of the SWR records: its antenna box, band box, frequency list and
// Add Entry button, handed over by the main window, which keeps its widgets and their
// layout. This class connects to them, keeps the antenna list file and the known names
// (AntennaNames), and writes the graph data held by the graph window (VSWRChart) it is
// given. app/ProgramWindows builds and wires both.

#include "records/ui/InitializeSWRChart.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

class ChoiceComboBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class VSWRChart;
namespace platform {
class ListPick;
}

struct MainRecordControls
{
    QWidget *owner;
    ChoiceComboBox *cboAntenna;
    ChoiceComboBox *cboBand;
    QListWidget *lstFrequency;
    QPushButton *cmdAddEntry;
    QLabel *lblVSWR;
};

class SwrRecords : public QObject
{
    Q_OBJECT

public:
    SwrRecords(const MainRecordControls &controls, VSWRChart *graph);

    bool LoadAntennas(const QString &path);
    void AddAntennaToDatabase();
    bool SaveAntennas(const QString &path, const QString &name);
    bool SetChartTitle();
    // A band chosen in the main window fills its frequency list and the graph window.
    BandChoiceTargets bandChoiceTargets() const;

    void cboAntenna_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void cboAntenna_Click();
    void cboBand_Click();
    void cboBand_DropDown();
    void lstFrequency_Click();
    void cmdAddEntry_Click();

    // The meter's forward and reflected watts, which an Add Entry records in the logbook
    // with its reading (app/ProgramWindows gives the main window's).
    void setMeterWatts(std::function<std::pair<double, double>()> watts)
    {
        m_meterWatts = std::move(watts);
    }

    // Proper-case forms of every line read from the list file.
    const QStringList &AntennaNames() const { return m_antennaNames; }

private:
    void addAntennaRow(const QString &line);
    int pickedRow() const;

    MainRecordControls m_controls;
    QPointer<VSWRChart> m_graph;
    QStringList m_antennaNames;
    platform::ListPick *m_frequencyPick = nullptr;
    bool m_loading = false;
    std::function<std::pair<double, double>()> m_meterWatts;
};
