#pragma once
// Opens an address (web page or mail link) with the user's default program. A browser or mail
// program that does not appear is not reported: the user simply sees nothing happen.

#include <QString>

void OpenWebPage(const QString &url);
