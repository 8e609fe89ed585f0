/*
 * Wraps a QListWidget and turns clicks and user selection changes into picked(). markRow changes
 * the selection with m_marking raised, so the selection-changed handler stays silent.
 */
#include "platform/ui/ListPick.h"

#include <QListWidget>

namespace platform {

ListPick::ListPick(QListWidget *list) : QObject(list), m_list(list)
{
    connect(list, &QListWidget::itemClicked, this, [this] { Q_EMIT picked(); });
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        // A refill (no row selected) or the program's own marking is no pick.
        if (!m_marking && !m_list->selectedItems().isEmpty())
            Q_EMIT picked();
    });
}

int ListPick::pickedRow() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? m_list->currentRow() : -1;
}

void ListPick::markRow(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    // The flag is set before setCurrentRow because that call emits itemSelectionChanged
    // synchronously into the handler above.
    m_marking = true;
    m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_marking = false;
}

} // namespace platform
