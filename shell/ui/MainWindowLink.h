#pragma once
// How the shell's windows (tips, popup menu, About) reach the main window without knowing
// its class: main() installs the two handlers once, tests install a stand-in.

#include <QWidget>
#include <functional>

namespace MainWindowLink {

// The main window, or nullptr before it exists.
using WindowHandler = std::function<QWidget *()>;
// Creates the main window when needed, runs its load sequence and shows it.
using ShowAndLoadHandler = std::function<void()>;

// Each installs its handler and returns the one it replaces; an empty handler unlinks
// (platform/Seam.h).
WindowHandler setWindowHandler(WindowHandler handler);
ShowAndLoadHandler setShowAndLoadHandler(ShowAndLoadHandler handler);

QWidget *window(); // nullptr while unlinked
bool isVisible();
void showAndLoad(); // nothing while unlinked

} // namespace MainWindowLink
