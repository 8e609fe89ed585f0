#pragma once
// The texts of the About window and its comment mail link, made from the publisher's values
// and the operating-system description.

#include "shell/SystemInfo.h"

#include <QString>

// "Ostrel, Version 2.1 <description>, for <OSName>"
QString AboutAppInfoText(const OSVersionInfo &os);
// "Running on <OSName> <OSVersion> Build <BuildNumber> (<ServicePack>)"
QString AboutVersionText(const OSVersionInfo &os);
// The program's directory, "/", the executable's name; on a second line the data folder
// this run uses (beside the program, the user's own or one named on the command line).
QString AboutPathText(const QString &applicationFilePath, const QString &dataDir);
// The mail link as composed, unescaped: spaces, commas and parentheses stay as they are (the
// URL opener encodes them for the platform).
QString AboutMailLink(const OSVersionInfo &os);
