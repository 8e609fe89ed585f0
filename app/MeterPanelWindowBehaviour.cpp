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

void MeterPanel::openMenuFromKeyboard()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        focus = this;
    ShowPopupMenuAt(this, focus->mapToGlobal(focus->rect().center()));
}

// ---------------------------------------------------------------------------------------
// Window-wide mouse behaviour

void MeterPanel::installMouseBehaviour()
{
    // Every surface of the panel that the mouse acts on, with what it does there. The
    // window itself is the strip between its frames.
    m_mouseSurfaces = {
        {this, DragsWindow | Minimizes | OpensMenu},
        {FrameMeterPanel, DragsWindow | Minimizes},
        {Picture3[0], DragsWindow | Minimizes | OpensMenu},
        {Picture3[1], DragsWindow | Minimizes | OpensMenu},
        {FrameSlugSockets, DragsWindow | OpensMenu},
        {FrameControls, DragsWindow | Minimizes | OpensMenu},
        {FrameCommands, Minimizes},
        {lblFwdSlug[0], OpensMenu},
        {lblFwdSlug[1], OpensMenu},
        {lblFwdSlug[2], OpensMenu},
        {lblRefSlug[0], OpensMenu},
        {lblRefSlug[1], OpensMenu},
        {lblRefSlug[2], OpensMenu},
        {lblSWRValue, OpensMenu},
        {lblVSWR, OpensMenu},
        {Picture1[0], OpensMenu},
        {Picture1[1], OpensMenu},
        {lblcboAntenna, OpensMenu},
        {lblBand, OpensMenu},
        {lblFrequency, OpensMenu},
        // The wheel scrolls the case row by row wherever the pointer is over it.
        {Picture2, OpensMenu | ScrollsCase},
        {VScroll1, OpensMenu | ScrollsCase},
    };
    for (StorageCaseImage *image : Image1)
        m_mouseSurfaces.push_back({image, OpensMenu | ScrollsCase});

    // No child hands a mouse event on to what lies behind it: a press on a control never
    // moves the window, and the surfaces take their own clicks in the filter below.
    for (QWidget *w : findChildren<QWidget *>())
        w->setAttribute(Qt::WA_NoMousePropagation);
    for (const MouseSurface &s : m_mouseSurfaces) {
        if (s.surface != this)
            s.surface->installEventFilter(this);
    }
    HScrollFWDPower->installEventFilter(this);
    HScrollREFPower->installEventFilter(this);
}

unsigned MeterPanel::mouseRoles(const QObject *surface) const
{
    for (const MouseSurface &s : m_mouseSurfaces) {
        if (s.surface == surface)
            return s.roles;
    }
    return 0;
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

bool MeterPanel::handleSurfaceMouse(unsigned roles, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (roles & ScrollsCase)) {
        scrollCaseByWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    // The panel's body (what drags or minimizes the window) takes every click; on the
    // labels, sockets and the case only the right-button release is ours.
    const bool body = roles & (DragsWindow | Minimizes);
    if (!body) {
        if (event->type() == QEvent::MouseButtonRelease && (roles & OpensMenu) &&
            isRightAloneRelease(static_cast<QMouseEvent *>(event))) {
            ShowPopupMenu(this);
            return true;
        }
        return false;
    }

    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_dragArmed = false;
        if (e->button() == Qt::LeftButton && (roles & Minimizes))
            ToggleWindowState();
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if ((roles & DragsWindow) && isLeftAlonePress(e)) {
            // The move starts once the mouse actually travels, so a double-click on the
            // same surface still reaches us.
            m_dragArmed = true;
            m_manualMove = false;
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
        if ((roles & OpensMenu) && isRightAloneRelease(e))
            ShowPopupMenu(this);
        return true;
    }
    default:
        return false;
    }
}

bool MeterPanel::eventFilter(QObject *watched, QEvent *event)
{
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
    return handleSurfaceMouse(mouseRoles(watched), event);
}

void MeterPanel::mousePressEvent(QMouseEvent *event)
{
    handleSurfaceMouse(mouseRoles(this), event);
}

void MeterPanel::mouseMoveEvent(QMouseEvent *event)
{
    handleSurfaceMouse(mouseRoles(this), event);
}

void MeterPanel::mouseReleaseEvent(QMouseEvent *event)
{
    handleSurfaceMouse(mouseRoles(this), event);
}

void MeterPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleSurfaceMouse(mouseRoles(this), event);
}
