#include "shell/ui/MainWindowLink.h"

#include <utility>

namespace MainWindowLink {

namespace {
std::function<QWidget *()> &windowFn()
{
    static std::function<QWidget *()> fn;
    return fn;
}
std::function<void()> &showFn()
{
    static std::function<void()> fn;
    return fn;
}
} // namespace

void set(std::function<QWidget *()> window, std::function<void()> showAndLoad)
{
    windowFn() = std::move(window);
    showFn() = std::move(showAndLoad);
}

QWidget *window()
{
    return windowFn() ? windowFn()() : nullptr;
}

bool isVisible()
{
    QWidget *w = window();
    return w && w->isVisible();
}

void showAndLoad()
{
    if (showFn())
        showFn()();
}

} // namespace MainWindowLink
