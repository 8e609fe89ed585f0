#include "records/ui/ChoiceComboBox.h"

#include "platform/ui/PanelControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

ChoiceComboBox::ChoiceComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Enter must not pick a row by the typed text, letter case ignored, nor complete one.
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    // QComboBox takes the focus from a wheel turn over it, and would then choose a row with
    // that same turn: focus comes from a click or the Tab key only.
    setFocusPolicy(Qt::StrongFocus);
    platform::setNavyText(this, {QPalette::Text, QPalette::ButtonText});
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_typingEnds)
            m_typedMatch = true;
        else
            Q_EMIT rowChosen(index);
    });
}

void ChoiceComboBox::showPopup()
{
    Q_EMIT droppedDown();
    QComboBox::showPopup();
}

// Runs QComboBox's handling of an event that ends typing (Enter, focus leaving) and undoes
// the row it picks by the typed text.
template <typename Base> void ChoiceComboBox::endTyping(Base base)
{
    const int before = currentIndex();
    const QString typed = currentText();
    m_typingEnds = true;
    m_typedMatch = false;
    base();
    m_typingEnds = false;
    if (m_typedMatch && currentIndex() != before) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(before);
        setEditText(typed);
    }
    m_typedMatch = false;
}

void ChoiceComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QComboBox::keyPressEvent(event);
        return;
    }
    endTyping([&] { QComboBox::keyPressEvent(event); });
    Q_EMIT returnPressed();
}

void ChoiceComboBox::focusOutEvent(QFocusEvent *event)
{
    endTyping([&] { QComboBox::focusOutEvent(event); });
}

void ChoiceComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
