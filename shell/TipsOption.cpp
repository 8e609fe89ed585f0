/*
 * Reads and writes one integer option in the platform's native per-user settings store, under the
 * application's organisation and application names.
 */
#include "shell/TipsOption.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

namespace {

// The slash puts the key "Show Tips at Startup" inside the group "Options".
const QString OptionKey = QStringLiteral("Options/Show Tips at Startup");

// Under the names main() gives the application (tests give the same ones).
QSettings userStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

} // namespace

int ReadShowTipsAtStartup()
{
    const QSettings store = userStore();
    const QVariant value = store.value(OptionKey);
    if (!value.isValid())
        return 1;
    bool ok = false;
    // The value is read as text and trimmed, so " 0 " reads as 0 and "yes" falls back to 1. Any
    // other whole number, such as 2, is returned as it is.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 1;
}

void WriteShowTipsAtStartup(int value)
{
    QSettings store = userStore();
    store.setValue(OptionKey, QString::number(value));
    // Flushes at once instead of waiting for the store to be destroyed.
    store.sync();
}
