#include "ui/TickList.h"

#include <QKeyEvent>

namespace raridi::ui {

TickList::TickList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
}

QStringList TickList::tickedTexts() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            out << item(i)->text();
    return out;
}

void TickList::keyboardSearch(const QString &search)
{
    // The search makes the found row current through selectionCommand(), which in a
    // multiple selection toggles every row it passes.
    searching_ = true;
    QListWidget::keyboardSearch(search);
    searching_ = false;
}

QItemSelectionModel::SelectionFlags TickList::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    if (searching_)
        return QItemSelectionModel::NoUpdate;
    if (event && event->type() == QEvent::KeyPress)
        return QItemSelectionModel::NoUpdate; // moving; Space is handled below
    return QListWidget::selectionCommand(index, event);
}

void TickList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (QListWidgetItem *it = currentItem())
            it->setSelected(!it->isSelected());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace raridi::ui
