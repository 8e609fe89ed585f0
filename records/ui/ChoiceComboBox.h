#pragma once
// The program's choice boxes (antenna and band, in the main window and the graph window): an
// editable box whose rows are chosen only from its list, in navy text.
//
// A person chooses a row with the mouse in the open list, with the arrow, page and Home/End
// keys, or with the wheel while the box has the focus; each of these reports rowChosen. Typed
// text has no effect of its own: QComboBox would pick the row whose text equals the typed
// text when Enter is pressed or the focus leaves, and report it as a choice; here that pick
// is undone (the typed text stays, the chosen row stays as it was) and reported as nothing.
// Enter in the box is reported as returnPressed with the text as typed. A wheel turn over a
// box that does not have the focus does nothing, since a choice may throw data away.

#include <QComboBox>

class ChoiceComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceComboBox(QWidget *parent = nullptr);
    void showPopup() override;

Q_SIGNALS:
    // A row chosen by the user from the list.
    void rowChosen(int index);
    // Enter or keypad Enter pressed in the box (its list closed).
    void returnPressed();
    // The list is about to open.
    void droppedDown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    template <typename Base> void endTyping(Base base);

    bool m_typingEnds = false;
    bool m_typedMatch = false;
};
