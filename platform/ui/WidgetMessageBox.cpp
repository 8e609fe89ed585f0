/*
 * Registers a handler that builds a modal QMessageBox on the stack for each request and maps its
 * result back to a MessageAnswer.
 */
#include "platform/ui/WidgetMessageBox.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

void installWidgetMessageBox()
{
    setMessageHandler([](const MessageRequest &request) {
        QWidget *owner = request.owner ? request.owner : QApplication::activeWindow();
        QMessageBox box(owner);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        if (request.buttons == MessageButtons::OkCancel) {
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
        } else {
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
        }
        // Any result other than the Ok button, such as Cancel in an OkCancel box, maps to
        // MessageAnswer::Cancel.
        return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    });
}

} // namespace platform
