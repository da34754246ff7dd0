/*
 * Lets the clerk choose where copied rows come from and which tables are meant, without copying a
 * row itself. choose() runs the table window modally and then reads the answer from a hidden text
 * box, which the Accept and Reject handlers fill before they close the window. The source is
 * picked by chooseSourceDataFile, which goes by the backend of the open connection: straight to
 * the disk picker under SQLite, otherwise to the organisation list, whose window can hand over to
 * the same disk picker. Giving up comes back as an empty list, an empty string or nullopt.
 */
#include "tools/Vq_FrmCopyData.h"

#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/DataFileCopies.h"
#include "common/FocusHighlight.h"
#include "db/Connection.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "ui/TickList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace raridi::tools {

Vq_FrmCopyData::Vq_FrmCopyData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Vq_FrmCopyData"));
    setWindowTitle(QStringLiteral(" Copy Data"));
    auto *lay = new QVBoxLayout(this);
    auto *head = new QLabel(QStringLiteral("Select Tables To Copy Records"));
    head->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(head);
    list1_ = new ui::TickList;
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setToolTip(QStringLiteral("Select Tables To Copy Records | <Spacebar>: Select/Deselect"));
    list1_->installEventFilter(this);
    lay->addWidget(list1_);
    auto *buttons = new QHBoxLayout;
    accept_ = new QPushButton(QStringLiteral("&Accept"));
    accept_->setObjectName(QStringLiteral("Command2"));
    accept_->setToolTip(QStringLiteral("Accept | <Enter> or <Click> or <ALT+A>: Copy Selected Tables Records"));
    reject_ = new QPushButton(QStringLiteral("&Reject"));
    reject_->setObjectName(QStringLiteral("Command3"));
    reject_->setToolTip(QStringLiteral("Reject | <Enter> or <Click> or <ALT+R>: Cancel Copy Records And Return Back"));
    buttons->addStretch();
    buttons->addWidget(accept_);
    buttons->addWidget(reject_);
    lay->addLayout(buttons);
    // Holds the answer and is never shown. It stays empty until a button handler writes to it, so
    // a window closed by Escape or its title bar can be told from both buttons.
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->hide();
    connect(accept_, &QPushButton::clicked, this, &Vq_FrmCopyData::acceptTables);
    connect(reject_, &QPushButton::clicked, this, [this] {
        // Written before reject(), because reject() ends exec() and choose() reads the box next.
        text1_->setText(QStringLiteral("0"));
        reject();
    });
    // With auto-default on, Enter presses the button that has the focus. The Enter key of the list
    // counts on this, as it only moves the focus to Accept.
    for (QPushButton *b : {accept_, reject_})
        b->setAutoDefault(true);
    resize(420, 460);
}

// Replaces the whole list. NoUpdate makes the first row current without changing the selection, so
// the keyboard has a place to start but no table is chosen for the clerk.
void Vq_FrmCopyData::setTables(const QStringList &tables)
{
    list1_->clear();
    list1_->addItems(tables);
    if (list1_->count() > 0)
        list1_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QStringList Vq_FrmCopyData::selectedTables() const { return list1_->tickedTexts(); }

void Vq_FrmCopyData::acceptTables()
{
    // What is replaced is named once, before anything is.
    const QStringList tables = selectedTables();
    // With nothing selected there is nothing to replace, so the question is skipped and the window
    // closes with an empty selection. The two-argument arg() fills %1 and %2 in one pass, so a
    // percent sign in a table or file name is not taken for a placeholder.
    if (!tables.isEmpty()
        && !ui::Msg::question(QStringLiteral("Copy Records ???\rThe rows of %1 in the open data file are "
                                             "deleted and replaced by those of %2, after a safety copy of the open data file "
                                             "is made.\rAre You Sure ?")
                                  .arg(tables.join(QStringLiteral(", ")),
                                       from_.isEmpty() ? QStringLiteral("the chosen file") : from_))) {
        list1_->setFocus();
        return;
    }
    // choose() only tests for a number above zero.
    text1_->setText(QStringLiteral("5"));
    accept();
}

QString Vq_FrmCopyData::answer() const { return text1_->text(); }

// The first Enter in the list goes to Accept and a second one presses it. Returning true swallows
// the key; passed on, it could reach the dialog and press its default button at once.
bool Vq_FrmCopyData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list1_ && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            accept_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The source must be set before exec(), since the question in acceptTables names it. An empty
// answer converts to 0 just as "0" does, so closing the window in another way counts as Reject.
QStringList Vq_FrmCopyData::choose(const QStringList &tables, const QString &from, QWidget *parent)
{
    Vq_FrmCopyData w(parent);
    w.setTables(tables);
    w.setSource(from);
    w.list1_->setFocus();
    w.exec();
    if (w.answer().toInt() > 0)
        return w.selectedTables();
    return {};
}

QString chooseOrganisationDataFile(QWidget *parent, QString *pickedFile, QString *safetyCopy)
{
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("FrmOrganisationChoice"));
    dlg.setWindowTitle(QStringLiteral(" Copy Records From"));
    auto *lay = new QVBoxLayout(&dlg);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("List1"));
    lay->addWidget(list);
    try {
        db::Connection main = db::Connection::open(common::BuildAppFileConnectionString(QStringLiteral("Main")));
        auto rs = main.query(QStringLiteral("SELECT Name, Datafile FROM Master ORDER BY Name"));
        while (rs.next()) {
            const QString name = rs.text(0).trimmed(), dataFile = rs.text(1).trimmed();
            auto *it = new QListWidgetItem(QStringLiteral("%1  [%2]").arg(name, dataFile));
            // Each row carries its data file in UserRole, and a safety copy's row also carries the
            // copy's database name in UserRole + 1. The selection is read from these, not from the
            // displayed text.
            it->setData(Qt::UserRole, dataFile);
            list->addItem(it);
            if (!safetyCopy)
                continue;
            // Below each organisation, the safety copies that the tools kept of its data
            // file (the databases <database>_<ddmmyyhhmmss>_old), oldest first.
            db::ConnectionInfo info = common::Cnn().info();
            // Only the database name is changed; the other settings stay those of the open
            // connection.
            info.database = db::ConnectionInfo::postgresDatabaseName(dataFile);
            QStringList copies;
            // Caught for each organisation, so that one whose copies cannot be listed is reported
            // and the others still appear. Left to the outer catch, the error would end the whole
            // choice.
            try {
                copies = common::safetyCopiesOf(info);
            } catch (const db::Error &e) {
                ui::Msg::error(QStringLiteral("The safety copies of %1 could not be listed: %2").arg(dataFile, e.message()));
            }
            for (const QString &copy : copies) {
                auto *c = new QListWidgetItem(QStringLiteral("%1  [%2]  safety copy %3").arg(name, dataFile, copy));
                c->setData(Qt::UserRole, dataFile);
                c->setData(Qt::UserRole + 1, copy);
                list->addItem(c);
            }
        }
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The organisation list could not be read: %1").arg(e.message()));
        return {};
    }
    auto *ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("Command1"));
    lay->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    if (pickedFile) {
        // Emptied first, because a path found here after the window closes means that a file was
        // picked.
        pickedFile->clear();
        auto *file = new QPushButton(QStringLiteral("&Data File..."));
        file->setObjectName(QStringLiteral("Command2"));
        file->setToolTip(QStringLiteral("Data File | <Enter> or <Click> or <ALT+D>: A Data File On The Disk, "
                                        "Such As A Backup's Copy"));
        lay->addWidget(file);
        const bool copiesToo = safetyCopy != nullptr;
        QObject::connect(file, &QPushButton::clicked, &dlg, [&dlg, pickedFile, copiesToo] {
            const QString path = pickDataFilePath(&dlg, dlg.windowTitle().trimmed(), copiesToo);
            // Cancelling the file picker returns to the organisation list, which is still open.
            if (path.isEmpty())
                return;
            *pickedFile = path;
            dlg.accept();
        });
    }
    QObject::connect(list, &QListWidget::itemActivated, &dlg, &QDialog::accept);
    if (list->count() > 0)
        list->setCurrentRow(0);
    if (safetyCopy)
        safetyCopy->clear();
    // Three cases give an empty name: the window was cancelled, a file was picked instead, or the
    // list has no current row. The safety copy was cleared before exec(), so it is empty in all
    // three.
    if (dlg.exec() != QDialog::Accepted || (pickedFile && !pickedFile->isEmpty()) || !list->currentItem())
        return {};
    // An organisation's own row has nothing in UserRole + 1, which reads as an empty string.
    if (safetyCopy)
        *safetyCopy = list->currentItem()->data(Qt::UserRole + 1).toString();
    return list->currentItem()->data(Qt::UserRole).toString();
}

// The filter text alternates captions and patterns between pipes, and the first pair is the
// broadest set that the calling tool is meant to see.
QString pickDataFilePath(QWidget *parent, const QString &caption, bool safetyCopiesToo)
{
    const QString filter = safetyCopiesToo
                               ? QStringLiteral("Data Files And Safety Copies|*.db;*.OLD|Data Files|*.db|Safety Copies|*.OLD|"
                                                "All Files|*.*")
                               : QStringLiteral("Data Files (*.db)|*.db|All Files (*.*)|*.*");
    return ui::FileDialogs::getOpenFileName(parent, caption, common::app().appPath, ui::FileDialogs::filterFromPipes(filter));
}

std::optional<db::ConnectionInfo> chooseSourceDataFile(QWidget *parent, const QString &caption)
{
    // A file picked on the disk is only read: a safety copy or a backup's copy stays as
    // it was, byte for byte.
    if (common::Cnn().backend() == db::Backend::SQLite) {
        const QString path = pickDataFilePath(parent, caption, true);
        if (path.isEmpty())
            return std::nullopt;
        return db::ConnectionInfo::sqliteReadOnly(path);
    }
    QString path, copy;
    const QString dataFile = chooseOrganisationDataFile(parent, &path, &copy);
    // The path is tested before the name, because the name is empty both after a file was picked
    // and after a cancel.
    if (!path.isEmpty())
        return db::ConnectionInfo::sqliteReadOnly(path);
    if (dataFile.isEmpty())
        return std::nullopt;
    db::ConnectionInfo info = common::Cnn().info();
    // A safety copy is already a database name and is used as it is; an organisation's data file
    // name must first be turned into one.
    info.database = copy.isEmpty() ? db::ConnectionInfo::postgresDatabaseName(dataFile) : copy;
    return info;
}

} // namespace raridi::tools
