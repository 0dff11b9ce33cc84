/*
 * Makes the first plain Up or Down on a list with nothing selected pick the current entry.
 */
#include "tools/ui/PickList.h"

#include <QKeyEvent>

PickList::PickList(QWidget* parent)
    : QListWidget(parent) {}

void PickList::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    // Arrows from the number pad carry the keypad flag and still count as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (arrow && plain && selectedItems().isEmpty() && currentItem()) {
        setCurrentItem(currentItem(), QItemSelectionModel::ClearAndSelect);
        scrollToItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}
