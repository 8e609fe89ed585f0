// The window-wide behaviour: what the mouse does on each surface of the panel, minimizing,
// the graph window's first opening, and the end of the program.

#include "app/MeterPanel.h"

#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"
#include "shell/ui/PopupMenus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

MeterPanel::~MeterPanel()
{
    m_unloading = true;
    if (m_graph)
        m_graph->Form_Unload();
    m_graph.reset();
}

void MeterPanel::setEndProgram(std::function<void()> endProgram)
{
    m_endProgram = std::move(endProgram);
}

void MeterPanel::Form_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    if (m_graph)
        m_graph->Form_Unload();
    hide();
    if (m_endProgram)
        m_endProgram();
}

void MeterPanel::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar, the Close button or the popup menu ends the program.
    event->accept();
    Form_Unload();
}

void MeterPanel::cmdClose_Click()
{
    close();
}

void MeterPanel::cmdSWRChart_Click()
{
    if (!m_graph)
        return;
    if (!m_graphPlaced) {
        // The first time, the graph opens over the panel rather than wherever the window
        // system puts a new window; afterwards it stays where the user left it.
        m_graphPlaced = true;
        m_graph->adjustSize();
        m_graph->move(frameGeometry().center() - m_graph->rect().center());
    }
    m_graph->ShowGraph();
}

void MeterPanel::ToggleWindowState()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else if (windowState() == Qt::WindowNoState)
        setWindowState(Qt::WindowMinimized);
    else
        setWindowState(Qt::WindowNoState);
}

// ---------------------------------------------------------------------------------------
// Window-wide mouse behaviour

void MeterPanel::installMouseBehaviour()
{
    // Controls a user works with keep their clicks: a press on them never moves the window
    // and never reaches the surface behind them.
    const QList<QWidget *> surfaces = {FrameControls,    FrameCommands, FrameMeterPanel,
                                       FrameSlugSockets, Picture3[0],   Picture3[1],
                                       Picture2};
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!surfaces.contains(w))
            w->setAttribute(Qt::WA_NoMousePropagation);
    }
    FrameSlugSockets->setAttribute(Qt::WA_NoMousePropagation);
    Picture2->setAttribute(Qt::WA_NoMousePropagation);
    for (QWidget *w : surfaces)
        w->installEventFilter(this);
    const QList<QWidget *> popupLabels = {
        lblBand,       lblcboAntenna, lblFrequency,  lblFwdSlug[0], lblFwdSlug[1],
        lblFwdSlug[2], lblRefSlug[0], lblRefSlug[1], lblRefSlug[2], lblSWRValue,
        lblVSWR,       Picture1[0],   Picture1[1]};
    for (QWidget *w : popupLabels)
        w->installEventFilter(this);
    HScrollFWDPower->installEventFilter(this);
    HScrollREFPower->installEventFilter(this);
    // The wheel scrolls the case row by row wherever the pointer is over it.
    for (StorageCaseImage *image : Image1)
        image->installEventFilter(this);
    VScroll1->installEventFilter(this);
}

void MeterPanel::scrollCaseByWheel(const QWheelEvent *event)
{
    m_caseWheelEighths += event->angleDelta().y();
    const int notches = m_caseWheelEighths / QWheelEvent::DefaultDeltasPerStep;
    m_caseWheelEighths %= QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        VScroll1->setValue(VScroll1->value() - notches);
}

namespace {

bool isLeftAlonePress(const QMouseEvent *e)
{
    return e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton;
}

bool isRightAloneRelease(const QMouseEvent *e)
{
    return e->button() == Qt::RightButton && e->buttons() == Qt::NoButton;
}

} // namespace

bool MeterPanel::handleSurfaceMouse(QWidget *surface, QEvent *event)
{
    const bool toggles = surface == this || surface == FrameCommands || surface == FrameControls ||
                         surface == FrameMeterPanel || surface == Picture3[0] ||
                         surface == Picture3[1];
    const bool drags = surface == this || surface == FrameControls || surface == FrameMeterPanel ||
                       surface == FrameSlugSockets || surface == Picture3[0] ||
                       surface == Picture3[1];
    const bool pops = surface != FrameCommands && surface != FrameMeterPanel;

    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_dragArmed = false;
        if (e->button() == Qt::LeftButton && toggles)
            ToggleWindowState();
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (drags && isLeftAlonePress(e)) {
            // The move starts once the mouse actually travels, so a double-click on the
            // same surface still reaches us.
            m_dragArmed = true;
            m_manualMove = false;
            m_pressSurface = surface;
            m_pressGlobal = e->globalPosition().toPoint();
            m_pressWindowPos = pos();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_manualMove) {
            move(m_pressWindowPos + e->globalPosition().toPoint() - m_pressGlobal);
            return true;
        }
        if (m_dragArmed && (e->buttons() & Qt::LeftButton) &&
            (e->globalPosition().toPoint() - m_pressGlobal).manhattanLength() >=
                QApplication::startDragDistance()) {
            m_dragArmed = false;
            QWindow *handle = windowHandle();
            // Without a window manager that answers, move the window ourselves.
            if (!handle || !handle->startSystemMove())
                m_manualMove = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_dragArmed = false;
        m_manualMove = false;
        if (pops && isRightAloneRelease(e))
            ShowPopupMenu(this);
        return true;
    }
    default:
        return false;
    }
}

bool MeterPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel &&
        (watched == Picture2 || watched == VScroll1 || qobject_cast<StorageCaseImage *>(watched))) {
        scrollCaseByWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    if (watched == HScrollFWDPower || watched == HScrollREFPower) {
        // Focus that the program moves (a control that had it is hidden or disabled) is no
        // visit by the user.
        if (event->type() == QEvent::FocusIn && !m_movingFocus) {
            // Focus coming back from a message box or another window is not a new visit.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == HScrollFWDPower)
                    HScrollFWDPower_GotFocus();
                else
                    HScrollREFPower_GotFocus();
            }
        }
        return false;
    }
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    if (w == FrameControls || w == FrameCommands || w == FrameMeterPanel || w == FrameSlugSockets ||
        w == Picture3[0] || w == Picture3[1])
        return handleSurfaceMouse(w, event);
    // Labels, sockets and the storage case: the right-button release opens the popup menu.
    if (event->type() == QEvent::MouseButtonRelease &&
        isRightAloneRelease(static_cast<QMouseEvent *>(event))) {
        ShowPopupMenu(this);
        return true;
    }
    return false;
}

void MeterPanel::mousePressEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}

void MeterPanel::mouseMoveEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}

void MeterPanel::mouseReleaseEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}

void MeterPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}
