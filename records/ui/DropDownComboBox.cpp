/*
 * A combo box that signals droppedDown just before its list opens.
 */
#include "records/ui/DropDownComboBox.h"

DropDownComboBox::DropDownComboBox(QWidget *parent) : QComboBox(parent) {}

void DropDownComboBox::showPopup()
{
    Q_EMIT droppedDown();
    QComboBox::showPopup();
}
