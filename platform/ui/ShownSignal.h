#pragma once
// The end of start-up, made visible to a stopwatch outside the program (bench/startup_bench).
// With OSTREL_EXIT_WHEN_SHOWN set in the environment, a program that hands its shown main window
// to signalWhenShown() writes the line "shown" to standard output once the window has been
// painted whole after that call, and then quits. Without the variable it does nothing at all.
//
// The bench's bare comparison window uses the same call, so both programs are stopped at the
// very same point: the first frame painted after everything before the call (for us: the whole
// load sequence and the restore of the saved state) has run. The call asks for that frame,
// because a restore that animates may already have painted the window.

#include <QObject>

class QWidget;

namespace platform {

void signalWhenShown(QWidget *window);

class ShownSignal : public QObject
{
    Q_OBJECT
public:
    explicit ShownSignal(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_painted = false;
};

} // namespace platform
