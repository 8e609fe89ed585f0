#pragma once
// The per-user option "Show Tips at Startup", kept in the user's own settings store (not in
// the settings file of the Data directory): "1" shows the tips window at start-up, "0" does
// not.

// The option as a number; 1 when it is absent or not a whole number.
int ReadShowTipsAtStartup();
// Stores the decimal text of value ("1" or "0"). A store that cannot be written is not
// reported.
void WriteShowTipsAtStartup(int value);
