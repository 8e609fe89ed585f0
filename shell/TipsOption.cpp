#include "shell/TipsOption.h"

#include <QSettings>
#include <QString>

namespace {

const QString OptionKey = QStringLiteral("Options/Show Tips at Startup");

QSettings userStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrel"),
                     QStringLiteral("Ostrelsim"));
}

} // namespace

int ReadShowTipsAtStartup()
{
    const QSettings store = userStore();
    const QVariant value = store.value(OptionKey);
    if (!value.isValid())
        return 1;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 1;
}

void WriteShowTipsAtStartup(int value)
{
    QSettings store = userStore();
    store.setValue(OptionKey, QString::number(value));
    store.sync();
}
