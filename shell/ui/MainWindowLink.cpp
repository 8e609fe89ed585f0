/*
 * Keeps the two main-window handlers in separate seams, one per tag type, so each can be set or
 * replaced on its own. Every query checks isSet first, so while unlinked the calls give nullptr or
 * do nothing.
 */
#include "shell/ui/MainWindowLink.h"

#include "platform/Seam.h"

#include <utility>

namespace MainWindowLink {

namespace {
using WindowSeam = platform::Seam<struct WindowSeamTag, QWidget *()>;
using ShowAndLoadSeam = platform::Seam<struct ShowAndLoadSeamTag, void()>;
} // namespace

WindowHandler setWindowHandler(WindowHandler handler)
{
    return WindowSeam::replace(std::move(handler));
}

ShowAndLoadHandler setShowAndLoadHandler(ShowAndLoadHandler handler)
{
    return ShowAndLoadSeam::replace(std::move(handler));
}

QWidget *window()
{
    return WindowSeam::isSet() ? WindowSeam::call() : nullptr;
}

bool isVisible()
{
    QWidget *w = window();
    // False when the link is unset or the window does not exist yet.
    return w && w->isVisible();
}

void showAndLoad()
{
    if (ShowAndLoadSeam::isSet())
        ShowAndLoadSeam::call();
}

} // namespace MainWindowLink
