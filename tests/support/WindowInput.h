#pragma once
// A person's input for widget tests. Every event enters through the top-level window's
// QWindow, as the platform delivers it: Qt then routes keys to the focus widget and mouse
// events to the child under the pointer, through the same event filters, focus rules and
// forwarding (an editable combo box handing keys to its line edit) as real input.

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class QTimer;
class QMenu;
class QWidget;
class QWindow;

namespace testing_support {

// Shows the widget's window when needed, makes it the active window and waits for that.
// Returns false when it did not become active.
bool activateWindowOf(QWidget *widget);

QWindow *windowOf(const QWidget *widget);
// A point of the widget (its centre by default) in its window's coordinates.
QPoint windowPoint(const QWidget *widget, QPoint local = QPoint(-1, -1));

// Keys go to whatever has the focus in the active window.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the text character by character.
void typeText(QWidget *window, const QString &text);
// Activates the widget's window and presses Tab there until the widget has the focus.
// Returns false when a round of the window's focus chain does not reach it.
bool tabTo(QWidget *widget);

// Mouse input at a point of the widget (its centre by default).
void clickOn(const QWidget *widget, QPoint local = QPoint(-1, -1),
             Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickOn(const QWidget *widget, QPoint local = QPoint(-1, -1));
void pressOn(const QWidget *widget, QPoint local = QPoint(-1, -1),
             Qt::MouseButton button = Qt::LeftButton);
void moveOver(const QWidget *widget, QPoint local = QPoint(-1, -1));
void releaseOn(const QWidget *widget, QPoint local = QPoint(-1, -1),
               Qt::MouseButton button = Qt::LeftButton);
// Wheel notches over the widget (positive: away from the user), the pointer at local.
void wheelOver(const QWidget *widget, int notches, QPoint local = QPoint(-1, -1));

// Clicks the row of a list or the item of an open combo box list, scrolled into view.
void clickListRow(QWidget *listWidget, int row);
// Opens a combo box's list with the mouse and clicks the row.
void chooseComboRow(QWidget *comboBox, int row);

// Lets go of a drag carrying data of this MIME type over the widget, as the platform's drag
// and drop delivers it to the window: enter, move, drop at the widget's centre. Returns
// whether the drop was accepted. (The offscreen platform runs no drag of its own; the
// end-to-end suite drags with the real mouse.)
bool dropOver(const QWidget *widget, const QString &mimeType, const QByteArray &bytes = "x");

// What the window manager sends when the title bar's close button is pressed.
void closeFromTitleBar(QWidget *window);

// Watches for popup menus while it lives: each one that opens is counted and dismissed
// with Escape through its own window.
class PopupMenuWatch
{
public:
    PopupMenuWatch();
    ~PopupMenuWatch();
    PopupMenuWatch(const PopupMenuWatch &) = delete;
    PopupMenuWatch &operator=(const PopupMenuWatch &) = delete;
    int opened() const { return m_opened; }

private:
    QTimer *m_timer;
    int m_opened = 0;
};
// Windows that run their own event loop inside the call that opens them (a popup menu, a
// modal box) are answered from within that loop: `answer` gets the window once it is on
// screen and must close it. A window it leaves open fails the test and is closed, so a test
// never hangs.

// Right-clicks the widget (press and release, the pointer moved there first). Returns
// whether the release opened a popup menu; `answer` runs only then.
bool rightClickPopupMenu(QWidget *widget, const std::function<void(QMenu *menu)> &answer,
                         QPoint local = QPoint(-1, -1));
// Presses the key in the window (the menu key, Shift+F10). Returns whether it opened a popup
// menu; `answer` runs only then.
bool keyPopupMenu(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const std::function<void(QMenu *menu)> &answer);
// Moves the pointer onto the item with this text and clicks it, through the menu's window.
void clickMenuItem(QMenu *menu, const QString &text);
// Runs `open`, which shows a modal window; `answer` gets it once it is the active window.
// Returns whether a modal window opened.
bool answerModal(const std::function<void()> &open,
                 const std::function<void(QWidget *modal)> &answer);

} // namespace testing_support
