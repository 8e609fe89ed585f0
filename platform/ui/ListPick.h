#pragma once
// A list from which a person picks one row: a click on a row, or the selection moving onto
// a row (the arrow keys), reports picked(). The program may mark a row as the picked one
// without that counting as a pick (markRow), as both windows do once an entry is stored.

#include <QObject>

class QListWidget;

namespace platform {

class ListPick : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the list.
    explicit ListPick(QListWidget *list);

    // The current row while it is selected; -1 when no row is picked.
    int pickedRow() const;
    // Selects the row (only that one) and makes it current, without reporting it; a row
    // outside the list is ignored.
    void markRow(int row);

Q_SIGNALS:
    void picked();

private:
    QListWidget *m_list;
    bool m_marking = false;
};

} // namespace platform
