#pragma once
// How the shell's windows (tips, popup menu, About) reach the main window without knowing
// its class: main() registers it once.

#include <QWidget>
#include <functional>

namespace MainWindowLink {

// window() returns the main window or nullptr before it exists; showAndLoad() creates it
// when needed, runs its load sequence and shows it.
void set(std::function<QWidget *()> window, std::function<void()> showAndLoad);
QWidget *window();
bool isVisible();
void showAndLoad();

} // namespace MainWindowLink
