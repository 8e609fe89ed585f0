#include "platform/ui/ShownSignal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace platform {

void signalWhenShown(QWidget *window)
{
    if (!window || qEnvironmentVariableIsEmpty("OSTREL_EXIT_WHEN_SHOWN"))
        return;
    new ShownSignal(window);
}

ShownSignal::ShownSignal(QWidget *window) : QObject(window), m_window(window)
{
    // A window covered whole by its children gets no paint event of its own: any widget of
    // the window painting means its frame is being drawn.
    QCoreApplication::instance()->installEventFilter(this);
    window->update();
}

bool ShownSignal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == m_window) {
        m_painted = true;
        // The whole frame is painted and flushed before the event loop turns again.
        QTimer::singleShot(0, this, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return false;
}

} // namespace platform
