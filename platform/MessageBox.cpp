#include "platform/MessageBox.h"

#include <utility>

namespace platform {

namespace {
MessageHandler &handlerSlot()
{
    static MessageHandler handler;
    return handler;
}
} // namespace

MessageAnswer messageBox(const QString &text, const QString &title, MessageButtons buttons,
                         QWidget *owner)
{
    const MessageHandler &handler = handlerSlot();
    if (!handler)
        return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    return handler(MessageRequest{text, title, buttons, owner});
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace platform
