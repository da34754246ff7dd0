#pragma once
// TickList: a list box with multiple selection, whose rows the clerk ticks one at a time.
//
//   auto *list = new ui::TickList(parent);
//   list->addItems(names);
//   ... list->tickedTexts();   // the ticked rows, in list order
//
// Space, or a click, ticks or unticks the current row. Typing letters moves to the
// next row that begins with them, as in every list, and the arrow keys, Home, End,
// PgUp and PgDn move too; none of them ticks or unticks a row, the one it reaches or
// any on the way. A ticked row is a selected one (QListWidgetItem::isSelected()).

#include <QListWidget>
#include <QStringList>

namespace raridi::ui {

class TickList : public QListWidget {
public:
    explicit TickList(QWidget *parent = nullptr);

    QStringList tickedTexts() const;
    // Moves to the row the typed text begins, ticking nothing.
    void keyboardSearch(const QString &search) override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool searching_ = false;
};

} // namespace raridi::ui
