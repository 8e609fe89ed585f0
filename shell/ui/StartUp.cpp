/*
 * Runs the tips window's load and shows the window only when the load did not close it.
 */
#include "shell/ui/StartUp.h"

#include "shell/ui/TipsOfDay.h"

void StartOstrel()
{
    TipsOfDay *tips = TipsOfDayWindow();
    if (tips->Form_Load())
        tips->show();
}
