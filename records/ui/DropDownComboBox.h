#pragma once
// A combo box that tells when its list is opened, before the list shows.

#include <QComboBox>

class DropDownComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDownComboBox(QWidget *parent = nullptr);
    void showPopup() override;

Q_SIGNALS:
    void droppedDown();
};
