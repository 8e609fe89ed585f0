#pragma once
// The real message box: installs a handler that shows a QMessageBox with the given text,
// title and buttons, modal over its owner.

namespace platform {
void installWidgetMessageBox();
} // namespace platform
