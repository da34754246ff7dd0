#pragma once
// The utility task picker of the toolbar: four office utilities in a list; Enter
// takes the chosen one, Esc none.

#include <QDialog>

class QListWidget;

namespace raridi::shell {

class FrmUtilityTasks : public QDialog {
    Q_OBJECT
public:
    explicit FrmUtilityTasks(QWidget *parent = nullptr);
    // Shows the picker modally: the chosen task's text, empty when none.
    QString choose();
    QListWidget *list() const { return list_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *list_ = nullptr;
};

} // namespace raridi::shell
