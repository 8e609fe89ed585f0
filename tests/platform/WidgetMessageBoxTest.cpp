// The real message box, answered as a person does: keys and clicks through its own window.

#include "platform/ui/WidgetMessageBox.h"
#include "platform/MessageBox.h"
#include "tests/support/ScopedOverride.h"
#include "tests/support/WindowInput.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using testing_support::clickOn;
using testing_support::pressKey;

namespace {

// Installs the widget message box and, for the fixture's lifetime, sets an empty message handler
// so that calls reach the real box instead of the test program's answers.
class WidgetMessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::installWidgetMessageBox(); }

    // The window the box must belong to, whether it is passed in or is only the active window.
    QWidget owner;

private:
    // The test program answers boxes itself; this test needs the real one.
    testing_support::ScopedOverride<platform::MessageHandler> m_realBox{
        &platform::setMessageHandler, {}};
};

TEST_F(WidgetMessageBoxTest, AnswersComeFromItsButtonsAndKeys)
{
    // Each case's action gets the open box and answers it with a key or a click on one of its
    // standard buttons.
    const auto key = [](Qt::Key k) { return [k](QMessageBox *box) { pressKey(box, k); }; };
    const auto click = [](QMessageBox::StandardButton b) {
        return [b](QMessageBox *box) { clickOn(box->button(b)); };
    };
    const struct Case
    {
        const char *name;
        MessageButtons buttons;
        bool withOwner; // else the active window owns it
        std::function<void(QMessageBox *)> act;
        MessageAnswer expected;
    } cases[] = {
        {"question, Return takes OK", MessageButtons::OkCancel, true, key(Qt::Key_Return),
         MessageAnswer::Ok},
        {"question, Escape takes Cancel", MessageButtons::OkCancel, true, key(Qt::Key_Escape),
         MessageAnswer::Cancel},
        {"question, Cancel clicked", MessageButtons::OkCancel, false, click(QMessageBox::Cancel),
         MessageAnswer::Cancel},
        {"question, OK clicked", MessageButtons::OkCancel, true, click(QMessageBox::Ok),
         MessageAnswer::Ok},
        {"notice, Escape is OK", MessageButtons::Ok, false, key(Qt::Key_Escape), MessageAnswer::Ok},
        {"notice, OK clicked", MessageButtons::Ok, true, click(QMessageBox::Ok), MessageAnswer::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testing_support::activateWindowOf(&owner));
        // The answer starts as the opposite of the expected one, so a box that never sets it fails
        // the case.
        MessageAnswer answer =
            c.expected == MessageAnswer::Ok ? MessageAnswer::Cancel : MessageAnswer::Ok;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        const QWidget *parent = nullptr;
        // The first callable opens the box; the second gets the modal window while it is open and
        // answers it.
        const bool opened = testing_support::answerModal(
            [&] {
                answer = platform::messageBox(QStringLiteral("Replace the entry?"),
                                              QStringLiteral("Ostrel"), c.buttons,
                                              c.withOwner ? &owner : nullptr);
            },
            [&](QWidget *modal) {
                // qobject_cast gives null if the modal window is not a QMessageBox, which the
                // assertion reports.
                auto *box = qobject_cast<QMessageBox *>(modal);
                ASSERT_NE(box, nullptr);
                // The box's details are read before the action, because answering it closes the
                // box.
                icon = box->icon();
                title = box->windowTitle();
                text = box->text();
                parent = box->parentWidget();
                c.act(box);
            });
        ASSERT_TRUE(opened);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(title, QStringLiteral("Ostrel"));
        EXPECT_EQ(text, QStringLiteral("Replace the entry?"));
        // A box with OK and Cancel shows the question icon; one with OK alone shows the
        // information icon.
        EXPECT_EQ(icon, c.buttons == MessageButtons::OkCancel ? QMessageBox::Question
                                                              : QMessageBox::Information);
        // The box belongs to owner even when none was passed, because owner was made the active
        // window first.
        EXPECT_EQ(parent, &owner);
    }
}

} // namespace
