#pragma once
// The start of a run, after main() has registered the main window with MainWindowLink.

// Opens the tips window: it shows a tip, or (tips switched off) closes at once and shows the
// main window.
void StartOstrel();
