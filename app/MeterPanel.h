#pragma once
// The main window: the face of the emulated through-line wattmeter.
//
// MeterPanel lays out every control of the panel (positions in twips, 15 to a pixel), runs
// the start-up sequence (Form_Load) that rebuilds the working state from the Data files,
// owns the per-socket state and the window-wide mouse behaviour (drag by the body,
// double-click to minimize, right-click for the popup menu), and ends the program.
//
// Data flows one way: a drop or a slider move lands in a handler here, which asks the
// plain logic (meter/: catalogue, PowerMath, Calibration, ImageManipulation) for numbers
// and pictures and shows them; records/ui (SwrRecords, VSWRChart) handles the antenna,
// band and graph controls that this window hands it; shell/ holds the settings file.

#include "meter/Calibration.h"
#include "meter/ElementCatalogue.h"
#include "meter/PixelBuffer.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QWheelEvent;
class ChoiceComboBox;
class PowerSlider;
class StorageCaseImage;
class ElementSocket;
class MeterFace;
class SwrRecords;
class VSWRChart;

class MeterPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MeterPanel(QWidget *parent = nullptr);
    ~MeterPanel() override;

    // ---- The instrument's procedures and handlers (its own names) ----

    // Start-up sequence: builds the state from the Data files and shows the window.
    void Form_Load();
    // Closes the graph window and ends the program; cannot be cancelled.
    void Form_Unload();

    // Window behaviour.
    void ToggleWindowState();

    // Sockets and storage case.
    void cmdCase_Click();
    void VScroll1_Change();
    void Image1_MouseMove(int index);
    void Picture1_OLEDragDrop(int index);
    void Picture1_DblClick(int index);
    void HScrollFWDPower_GotFocus();
    void HScrollREFPower_GotFocus();
    void RotateRefElement();
    bool LoadElements(int16_t iIndex = 0, int16_t iSource = 0);

    // Power controls and SWR reading.
    void AdjustSliderValues(int16_t Slider);
    void DisplayFWDPower();
    void DisplayREFPower();
    void DisplaySWR();
    void HScrollFWDPower_Change();
    void HScrollREFPower_Change();
    void HScrollFWDPower_Scroll();
    void HScrollREFPower_Scroll();

    // Meter faces.
    void DrawNeedle(int Face, double Angle);
    void InitializeNeedles();

    void cmdSWRChart_Click();
    void cmdClose_Click();

    // ---- The instrument's state, read by the other windows and by tests ----

    std::array<int16_t, 2> SocketElement{0, 0};
    std::array<int16_t, 2> SocketScale{0, 0};
    std::array<double, 2> SocketReading{0, 0};
    std::array<double, 2> SocketWatts{0, 0};
    int16_t DraggedElement = 0;
    int16_t LastCaseScroll = 1;
    ElementTable ElementArray{};

    // ---- The instrument's controls, named as on its drawings ----

    QFrame *FrameMeterPanel = nullptr;
    std::array<MeterFace *, 2> Picture3{};
    QFrame *FrameSlugSockets = nullptr;
    std::array<QLabel *, 3> lblFwdSlug{};
    QLabel *lblFwdPower = nullptr;
    PowerSlider *HScrollFWDPower = nullptr;
    std::array<ElementSocket *, 2> Picture1{};
    QLabel *lblSWRValue = nullptr;
    QLabel *lblVSWR = nullptr;
    QPushButton *cmdAddEntry = nullptr;
    std::array<QLabel *, 3> lblRefSlug{};
    QLabel *lblRefPower = nullptr;
    PowerSlider *HScrollREFPower = nullptr;
    QFrame *FrameControls = nullptr;
    QLabel *lblcboAntenna = nullptr;
    ChoiceComboBox *cboAntenna = nullptr;
    QLabel *lblBand = nullptr;
    ChoiceComboBox *cboBand = nullptr;
    QLabel *lblFrequency = nullptr;
    QListWidget *lstFrequency = nullptr;
    QFrame *FrameCommands = nullptr;
    QPushButton *cmdCase = nullptr;
    QPushButton *cmdSWRChart = nullptr;
    QPushButton *cmdClose = nullptr;
    QFrame *Picture2 = nullptr;
    std::array<StorageCaseImage *, ElementCount> Image1{};
    QScrollBar *VScroll1 = nullptr;

    // ---- Ours (Qt naming) ----

    // The graph window and the records handler over this window's controls, which this
    // window owns from here on (app/ProgramWindows builds and wires them). Form_Load needs
    // them.
    void setRecordWindows(std::unique_ptr<VSWRChart> graph, std::unique_ptr<SwrRecords> records);

    // How the program ends once the window is unloaded (tests replace it).
    void setEndProgram(std::function<void()> endProgram);

    bool isCaseOpen() const;
    bool isSliding() const { return m_sliding; }
    bool isRotating() const { return m_rotating; }
    // Positions in twips, as the animations set them (pixels lose the odd twips).
    int caseTopTwips() const { return m_caseTopTwips; }
    int imageTopTwips(int index) const { return m_imageTopTwips[index]; }
    // Frames of the last turning animation, as angles (tests follow the animation).
    const std::vector<double> &lastRotationAngles() const { return m_rotationAngles; }
    // Tops of the storage case during the last slide, frame by frame.
    const std::vector<int> &lastSlideTops() const { return m_slideTops; }

    VSWRChart *graphWindow() const { return m_graph.get(); }
    SwrRecords *records() const { return m_records.get(); }
    MeterFace *face(int index) const { return Picture3[index]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void buildLayout();
    void buildMeterPanel();
    void buildSockets();
    void buildControls();
    void buildCommands();
    void buildStorageCase();
    void setTabOrder();
    void describeControls();
    // What the socket's accessible value says: its element, or "empty".
    QString socketReading(int side) const;
    void installMouseBehaviour();
    void applyHandCursor();
    void openContextHelp();
    // What the mouse does on a surface of the panel (the table of surfaces is in
    // installMouseBehaviour).
    enum MouseRole : unsigned {
        DragsWindow = 1, // a left press and a move drag the window
        Minimizes = 2,   // a left double-click minimizes the window or restores it
        OpensMenu = 4,   // a right-button release opens the popup menu
        ScrollsCase = 8, // the wheel scrolls the storage case
    };
    struct MouseSurface
    {
        QWidget *surface;
        unsigned roles; // MouseRole flags
    };
    unsigned mouseRoles(const QObject *surface) const;
    bool handleSurfaceMouse(unsigned roles, QEvent *event);
    void scrollCaseByWheel(const QWheelEvent *event);
    void restoreSocket(int16_t side, int16_t element, int16_t power);
    void displayPower(int side);
    void sliderChanged(int side);
    void sliderGotFocus(int side);
    // The socket's element, its scale and its three labels.
    void recordElement(int side, int element);
    void setSocketPicture(int side, int element);
    void setCaseTop(int twips);
    // The keyboard in the storage case: which picture Tab reaches (only one at a time, so
    // Tab passes the case in one step), moving the focus to another one with the case
    // scrolled to its row, and inserting the focused one through the drop handler.
    void updateCaseFocus();
    void focusCaseElement(int index);
    void insertFromKeyboard(int index, int socket);
    // The popup menu at the focused control (the menu key, Shift+F10).
    void openMenuFromKeyboard();
    bool waitFrame(const QPointer<MeterPanel> &alive);

    ScaleTable m_scaleValues{};
    PixelBuffer srcPBX;
    int m_caseTopTwips = 4230;
    std::array<int, ElementCount> m_imageTopTwips{};
    std::vector<double> m_rotationAngles;
    std::vector<int> m_slideTops;
    unsigned m_rotationGeneration = 0;
    std::unique_ptr<VSWRChart> m_graph;
    std::unique_ptr<SwrRecords> m_records;
    std::function<void()> m_endProgram;
    QPoint m_pressGlobal;
    QPoint m_pressWindowPos;
    std::vector<MouseSurface> m_mouseSurfaces;
    int m_caseWheelEighths = 0;
    int m_caseTabStop = 0; // the element picture Tab reaches in the open case
    bool m_movingFocus = false;
    bool m_dragArmed = false;
    bool m_manualMove = false;
    bool m_sliding = false;
    bool m_rotating = false;
    bool m_unloading = false;
    bool m_loaded = false;
    bool m_graphPlaced = false;
};
