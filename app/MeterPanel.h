#pragma once

#include <QWidget>

class MeterPanel : public QWidget
{
public:
    explicit MeterPanel(QWidget *parent = nullptr);
    void Form_Load();
};
