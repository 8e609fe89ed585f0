#include "app/MeterPanel.h"
#include "platform/ui/WidgetMessageBox.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QApplication::setApplicationName(QStringLiteral("Ostrelsim"));
    QApplication::setApplicationVersion(QStringLiteral("2.1"));
    platform::installWidgetMessageBox();

    MeterPanel panel;
    panel.Form_Load();
    return app.exec();
}
