#pragma once
// Message boxes, as the logic sees them: a text, a title and OK or OK/Cancel. The widget
// layer installs the real box (platform/ui/WidgetMessageBox.h); tests install their own
// answerer, so no logic depends on widgets and no test blocks on a modal box.

#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MessageButtons { Ok, OkCancel };
enum class MessageAnswer { Ok, Cancel };

struct MessageRequest
{
    QString text;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    QWidget *owner = nullptr;
};

using MessageHandler = std::function<MessageAnswer(const MessageRequest &)>;

// Shows the box through the installed handler. Without one, answers Cancel for OK/Cancel
// questions (the safe choice) and Ok otherwise.
MessageAnswer messageBox(const QString &text, const QString &title,
                         MessageButtons buttons = MessageButtons::Ok, QWidget *owner = nullptr);

// Installs a handler and returns the one it replaces (the seam shape of platform/Seam.h).
MessageHandler setMessageHandler(MessageHandler handler);

} // namespace platform
