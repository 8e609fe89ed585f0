// Test programs run headless: the offscreen platform when none is set, per-user settings
// redirected to a temporary directory, and any message box that a test did not expect
// fails that test instead of blocking.

#include "platform/MessageBox.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrelsim"));
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));

    platform::setMessageHandler([](const platform::MessageRequest &request) {
        ADD_FAILURE() << "unexpected message box \"" << request.title.toStdString()
                      << "\": " << request.text.toStdString();
        return platform::MessageAnswer::Cancel;
    });

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
