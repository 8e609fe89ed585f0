#include "app/MeterPanel.h"

MeterPanel::MeterPanel(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostrel"));
    setFixedSize(600, 510);
}

void MeterPanel::Form_Load()
{
    show();
}
