/*
 * Builds a modal dialog around a list of four fixed tasks and hands back the chosen text. choose
 * runs the dialog, while a double click or the keys caught by eventFilter end it.
 */
#include "shell/FrmUtilityTasks.h"

#include "ui/Units.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace raridi::shell {

FrmUtilityTasks::FrmUtilityTasks(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAskoption"));
    setWindowTitle(QStringLiteral("  Utility"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Pick a task"), this);
    label->setObjectName(QStringLiteral("Label1"));
    v->addWidget(label);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    v->addWidget(list_);
    list_->addItems({QStringLiteral("RARIDI HOLIDAYS"), QStringLiteral("STUDENTS ATTENDANCE"),
                     QStringLiteral("USERLOG DETAIL"), QStringLiteral("RUN SQL COMMAND")});
    // A row is chosen from the start, so Enter works at once.
    list_->setCurrentRow(0);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(ui::twipsToPixelsX(4000, this), ui::twipsToPixelsY(2850, this));
}

QString FrmUtilityTasks::choose()
{
    list_->setFocus();
    if (exec() != QDialog::Accepted || !list_->currentItem())
        return QString();
    // The caller gets the item's displayed text, so rewording an item in the constructor changes
    // this result too.
    return list_->currentItem()->text();
}

// Sees the list's key presses before the list does. Returning true stops Enter and Esc there, so
// neither is handled a second time.
bool FrmUtilityTasks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace raridi::shell
