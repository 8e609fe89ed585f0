/*
 * Drives widgets with synthetic input that enters through each top-level QWindow, the same way the
 * platform delivers it. windowOf and windowPoint turn a widget and a local point into the window
 * and the window coordinates that every keyboard, mouse, wheel, drag and close helper needs. Popup
 * menus and modal boxes run their own event loop inside the call that opens them, so
 * answerWindowOpenedBy polls with a timer from inside that loop and hands the window to the test's
 * callback. PopupMenuWatch uses the same timer polling to count and dismiss menus that no test
 * answers.
 */
#include "tests/support/WindowInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace testing_support {

QWindow *windowOf(const QWidget *widget)
{
    QWidget *top = widget->window();
    // winId() creates the native window for a widget that was never shown, so windowHandle() is
    // not null when QTest calls receive it.
    if (!top->windowHandle())
        top->winId();
    return top->windowHandle();
}

QPoint windowPoint(const QWidget *widget, QPoint local)
{
    // (-1, -1) marks the centre: for a 100x40 widget, QRect::center() gives (49, 19).
    if (local == QPoint(-1, -1))
        local = widget->rect().center();
    // QTest's QWindow overloads take coordinates of the top-level window, not of the child.
    return widget->mapTo(widget->window(), local);
}

bool activateWindowOf(QWidget *widget)
{
    QWidget *top = widget->window();
    if (!top->isVisible())
        top->show();
    // Raising and activating a window that was never exposed would not make it active, so this
    // returns false here.
    if (!QTest::qWaitForWindowExposed(top))
        return false;
    top->raise();
    top->activateWindow();
    return QTest::qWaitForWindowActive(top);
}

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(windowOf(window), key, modifiers);
}

void typeText(QWidget *window, const QString &text)
{
    // QTest has no keyClicks for a QWindow: one key event per character, as a keyboard
    // sends them.
    for (const QChar c : text) {
        const char ascii = c.toLatin1();
        QTest::keyClick(windowOf(window), ascii);
    }
}

bool tabTo(QWidget *widget)
{
    if (!activateWindowOf(widget))
        return false;
    QWidget *top = widget->window();
    // Every widget in the focus chain is a child, so children plus one Tabs cover a full round: 4
    // children allow at most 5 presses before the loop gives up instead of cycling forever.
    const qsizetype round = top->findChildren<QWidget *>().size() + 1;
    for (qsizetype i = 0; i < round && !widget->hasFocus(); ++i)
        pressKey(top, Qt::Key_Tab);
    return widget->hasFocus();
}

void clickOn(const QWidget *widget, QPoint local, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(windowOf(widget), button, modifiers, windowPoint(widget, local));
}

void doubleClickOn(const QWidget *widget, QPoint local)
{
    QTest::mouseDClick(windowOf(widget), Qt::LeftButton, {}, windowPoint(widget, local));
}

void pressOn(const QWidget *widget, QPoint local, Qt::MouseButton button)
{
    QTest::mousePress(windowOf(widget), button, {}, windowPoint(widget, local));
}

void moveOver(const QWidget *widget, QPoint local)
{
    QTest::mouseMove(windowOf(widget), windowPoint(widget, local));
}

void releaseOn(const QWidget *widget, QPoint local, Qt::MouseButton button)
{
    QTest::mouseRelease(windowOf(widget), button, {}, windowPoint(widget, local));
}

void wheelOver(const QWidget *widget, int notches, QPoint local)
{
    QWindow *window = windowOf(widget);
    const QPoint at = windowPoint(widget, local);
    // The move comes first, so hover and enter state match the point where the wheel arrives.
    QTest::mouseMove(window, at);
    // The window routes the wheel to the child under the pointer, as it does the platform's;
    // marked as the platform's, it travels on to the parents while none takes it.
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // (sendEvent would clear the mark; QTest delivers its own events the same way.)
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // With 2 notches the angle delta is (0, 240), the pixel delta is zero, and the direction is
    // not inverted.
    QCoreApplication::instance()->notify(window, &wheel);
}

void clickListRow(QWidget *listWidget, int row)
{
    auto *view = qobject_cast<QAbstractItemView *>(listWidget);
    // A failed ASSERT returns only from this void helper; the rest of the click is skipped.
    ASSERT_NE(view, nullptr);
    // The row is counted under rootIndex, the level the view shows, not the model's top level.
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    // Scrolling comes before visualRect, so the rect lies inside the viewport and the click lands
    // on the row.
    view->scrollTo(index);
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // view's frame.
    clickOn(view->viewport(), view->visualRect(index).center());
}

void chooseComboRow(QWidget *comboBox, int row)
{
    auto *box = qobject_cast<QComboBox *>(comboBox);
    ASSERT_NE(box, nullptr);
    // The arrow at the right end opens the list, also on an editable box.
    clickOn(box, QPoint(box->width() - 6, box->height() / 2));
    // The list view sits inside a popup container; that top-level container is what shows and
    // hides.
    QWidget *popup = box->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // The list takes no release for a moment after opening (a press that opened it must
    // not also choose); a person's second click comes later than that.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // modelColumn picks the item the box displays when it shows a column other than 0.
    const QModelIndex index = box->model()->index(row, box->modelColumn());
    box->view()->scrollTo(index);
    QWidget *viewport = box->view()->viewport();
    const QPoint at = box->view()->visualRect(index).center();
    // The pointer is moved first so the view highlights the row under it before the click.
    QTest::mouseMove(windowOf(viewport), windowPoint(viewport, at));
    clickOn(viewport, at);
    // The popup closing is what confirms the click chose the row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
}

bool dropOver(const QWidget *widget, const QString &mimeType, const QByteArray &bytes)
{
    QWindow *window = windowOf(widget);
    const QPoint at = windowPoint(widget);
    // The mime data lives on the stack and outlives all three events that point to it.
    QMimeData data;
    data.setData(mimeType, bytes);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // Widgets decide acceptance on the move; on refusal a leave clears their drag state, and no
    // drop is sent.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

void closeFromTitleBar(QWidget *window)
{
    // The widget may ignore the event, as it may with a real close button.
    QCloseEvent close;
    QCoreApplication::sendEvent(windowOf(window), &close);
}

PopupMenuWatch::PopupMenuWatch() : m_timer(new QTimer)
{
    m_timer->setInterval(10);
    // The handler polls every 10 ms from whatever event loop runs, including a menu's own loop.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // activePopupWidget can be a popup that is not a menu, such as a combo box list; those are
        // left alone.
        if (!menu || !menu->isVisible())
            return;
        ++m_opened;
        QTest::keyClick(windowOf(menu), Qt::Key_Escape);
    });
    m_timer->start();
}

PopupMenuWatch::~PopupMenuWatch()
{
    // The timer has no parent, so it is deleted here; this also stops the lambda that captures
    // this.
    delete m_timer;
}

namespace {

// Calls `open` and, from the event loop that it runs, answers the first window that `find`
// returns.
bool answerWindowOpenedBy(const std::function<void()> &open, const std::function<QWidget *()> &find,
                          bool activate, const std::function<void(QWidget *)> &answer)
{
    bool opened = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        // QPointer turns null if answer deletes the window, which the checks below rely on.
        QPointer<QWidget> window = find();
        if (!window || !window->isVisible())
            return;
        // Stopping first keeps the timer from firing again while the waits below spin the event
        // loop.
        poll.stop();
        opened = true;
        // Modal boxes must be active to take keys; menus only need to be exposed.
        const bool ready =
            activate ? activateWindowOf(window) : QTest::qWaitForWindowExposed(window.data());
        if (ready)
            answer(window);
        else
            ADD_FAILURE() << "the window did not come up: " << window->objectName().toStdString();
        // qWaitFor gives up after its default timeout, so a window that answer leaves open cannot
        // hang the test.
        if (!QTest::qWaitFor([&] { return !window || !window->isVisible(); })) {
            ADD_FAILURE() << "the window was left open: " << window->objectName().toStdString();
            window->close();
        }
    });
    // The timer starts before open(), so it fires from the nested loop that open() runs; if no
    // window appears, opened stays false.
    poll.start();
    open();
    return opened;
}

} // namespace

bool rightClickPopupMenu(QWidget *widget, const std::function<void(QMenu *)> &answer, QPoint local)
{
    QWindow *window = windowOf(widget);
    const QPoint at = windowPoint(widget, local);
    // The menu opens at the pointer, which a test's mouse events do not move on every
    // platform (offscreen, for one): put it there as the person's hand does.
    QCursor::setPos(window->mapToGlobal(at));
    QTest::mouseMove(window, at);
    return answerWindowOpenedBy(
        [&] { QTest::mouseClick(window, Qt::RightButton, {}, at); },
        [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, false,
        [&](QWidget *menu) { answer(static_cast<QMenu *>(menu)); });
}

bool keyPopupMenu(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const std::function<void(QMenu *)> &answer)
{
    return answerWindowOpenedBy(
        [&] { pressKey(window, key, modifiers); },
        [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, false,
        [&](QWidget *menu) { answer(static_cast<QMenu *>(menu)); });
}

void clickMenuItem(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    // Texts are compared exactly, including any & mnemonic, and the first matching item wins.
    const auto item = std::find_if(actions.begin(), actions.end(),
                                   [&](const QAction *action) { return action->text() == text; });
    ASSERT_NE(item, actions.end()) << "no menu item " << text.toStdString();
    // actionGeometry is in the menu's own coordinates, the same ones clickOn takes as local.
    const QPoint at = menu->actionGeometry(*item).center();
    // The menu acts on the hovered action, so the pointer first moves over the item.
    moveOver(menu, at);
    clickOn(menu, at);
}

bool answerModal(const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    // Only the active modal widget is found; answerWindowOpenedBy activates it before answer runs.
    return answerWindowOpenedBy(
        open, [] { return QApplication::activeModalWidget(); }, true, answer);
}

} // namespace testing_support
