/*
 * Routes each message box through the installed seam handler, packing its arguments into one
 * MessageRequest.
 */
#include "platform/MessageBox.h"

#include "platform/Seam.h"

#include <utility>

namespace platform {

namespace {
using MessageSeam = Seam<struct MessageSeamTag, MessageAnswer(const MessageRequest &)>;
} // namespace

MessageAnswer messageBox(const QString &text, const QString &title, MessageButtons buttons,
                         QWidget *owner)
{
    if (!MessageSeam::isSet())
        return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    // The owner is passed on unchanged; the handler decides how to use it.
    return MessageSeam::call(MessageRequest{text, title, buttons, owner});
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    return MessageSeam::replace(std::move(handler));
}

} // namespace platform
