// The start-up sequence: the working state rebuilt from the Data files and the user's
// settings, and the window shown.

#include "app/MeterPanel.h"

#include "meter/ElementArt.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/AppPaths.h"
#include "platform/MessageBox.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"
#include "shell/UserSettings.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

void MeterPanel::setRecordWindows(std::unique_ptr<VSWRChart> graph,
                                  std::unique_ptr<SwrRecords> records)
{
    m_graph = std::move(graph);
    m_records = std::move(records);
}

void MeterPanel::Form_Load()
{
    if (m_loaded) {
        show();
        raise();
        return;
    }
    m_loaded = true;
    m_scaleValues = ScaleValues();

    // 1-2: the calibration table lives with the faces; show the window at once so that
    // any message below appears over it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    cmdCase->setFocus(Qt::OtherFocusReason);

    // The graph window is loaded (hidden) with its first use: the antenna boxes below.
    m_graph->Form_Load();

    // 3
    const QPointer<MeterPanel> alive(this);
    if (!m_records->LoadAntennas(platform::dataDir() + QStringLiteral("ANTENNAS.QVD"))) {
        platform::messageBox(QStringLiteral("Antenna File Missing! Antennas Not Loaded"),
                             QStringLiteral("Antenna Data File Missing"),
                             platform::MessageButtons::Ok, this);
    }
    if (!alive || m_unloading)
        return;

    // 4-7
    for (int16_t key = 1; key <= 6; ++key)
        LoadUserSetting(key);
    FillElementArray(ElementArray);
    if (!alive || m_unloading)
        return;
    for (int i = 0; i < ElementCount; ++i) {
        const MeterElement &e = ElementArray[i];
        Image1[i]->setPicture([e](qreal ratio) {
            return ElementImage(e.PowerText, e.RangeText, e.ModelText, ratio);
        });
    }
    cmdAddEntry->setEnabled(false);
    InitializeNeedles();

    // 8: both flags are always read, so the first-run flag clears on the first start.
    const bool configured = IsConfigured(0);
    const bool firstRun = IsFirstRun();
    if (configured && !firstRun) {
        // A record copy: the restore's own handlers save as they go and must not change
        // what is restored next.
        const UserSettingsRecord saved = CurrentSettings;
        // 9
        if (saved.Antenna >= 0 && saved.Antenna < cboAntenna->count())
            cboAntenna->setCurrentIndex(saved.Antenna);
        if (saved.Band >= 0 && saved.Band < cboBand->count()) {
            cboBand->setCurrentIndex(saved.Band);
            SelectBand(static_cast<int16_t>(saved.Band + 1), m_records->bandChoiceTargets());
        }
        // 10-11
        restoreSocket(0, saved.FWDSlug, saved.FWDPower);
        if (!alive || m_unloading)
            return;
        restoreSocket(1, saved.REFSlug, saved.REFPower);
        if (!alive || m_unloading)
            return;
        // 12
        m_records->SetChartTitle();
    }

    // 13-14
    Picture1[0]->setToolTip(QStringLiteral("Drag & Drop the FWD Power Element here"));
    Picture1[1]->setToolTip(QStringLiteral("Drag & Drop the REF Power Element here"));
    LastCaseScroll = 1;
}

void MeterPanel::restoreSocket(int16_t side, int16_t element, int16_t power)
{
    // An index outside the catalogue can only come from an edited settings file: that
    // socket stays empty, as on a first start.
    if (!IsValidElementIndex(element))
        return;
    setSocketPicture(side, element);
    SocketElement[side] = element;
    AdjustSliderValues(side);
    LoadElements(side, element);
    if (m_unloading)
        return;
    if (side == 0)
        DisplayFWDPower();
    else
        DisplayREFPower();
    QScrollBar *slider = side == 0 ? HScrollFWDPower : HScrollREFPower;
    slider->setValue(std::clamp<int>(power, 0, slider->maximum()));
}
