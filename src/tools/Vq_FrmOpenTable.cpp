/*
 * Browses the tables of a data file and writes changed rows back one at a time. openFile chooses
 * the connection, fills the table list and shows the first table; showTable loads a table into
 * table_, and fillGrid copies it to the grid. An edit only records its row in dirtyRow_, and
 * writePendingRow stores that row before the clerk moves to another row, table or file or closes
 * the window. When the write is refused, that move is stopped or undone. filling_ and returning_
 * keep changes made by the code from being handled as the clerk's own.
 */
#include "tools/Vq_FrmOpenTable.h"

#include "common/AppState.h"
#include "common/FocusHighlight.h"
#include "tools/ModServices.h"
#include "tools/ToolRights.h"
#include "tools/Vq_FrmCopyData.h"
#include "ui/FileDialogs.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace raridi::tools {

Vq_FrmOpenTable::Vq_FrmOpenTable(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Vq_FrmOpenTable"));
    setWindowTitle(QStringLiteral(" Open Table"));
    auto *lay = new QHBoxLayout(this);
    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("Picture1"));
    auto *lv = new QVBoxLayout(left);
    list_ = new QTableWidget(0, 1);
    list_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    list_->setHorizontalHeaderLabels({QStringLiteral("TABLE NAME")});
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setToolTip(QStringLiteral("Tables | Type the first letters of a table's name to find it"));
    list_->installEventFilter(this);
    label2_ = new QLabel;
    label2_->setObjectName(QStringLiteral("Label2"));
    lv->addWidget(list_, 1);
    lv->addWidget(label2_);
    auto *buttons = new QHBoxLayout;
    auto *open = new QPushButton(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("Command1"));
    open->setToolTip(QStringLiteral("Open | <Enter> or <Click> or <ALT+O>: Open Database"));
    auto *reject = new QPushButton(QStringLiteral("&Reject"));
    reject->setObjectName(QStringLiteral("Command2"));
    reject->setToolTip(QStringLiteral("Reject | <Enter> or <Click> or <ALT+R>: Close Open Table"));
    buttons->addWidget(open);
    buttons->addWidget(reject);
    lv->addLayout(buttons);
    left->setFixedWidth(260);
    lay->addWidget(left);

    auto *right = new QVBoxLayout;
    label1_ = new QLabel;
    label1_->setObjectName(QStringLiteral("Label1"));
    grid_ = new QTableWidget;
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    grid_->setToolTip(QStringLiteral("Rows | A changed row is written when you leave it"));
    right->addWidget(label1_);
    right->addWidget(grid_, 1);
    lay->addLayout(right, 1);
    // Never shown; it keeps the description of the shown file, which showTable puts into the title
    // above the rows.
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->hide();

    connect(open, &QPushButton::clicked, this, &Vq_FrmOpenTable::chooseFile);
    connect(reject, &QPushButton::clicked, this, [this] { ui::ScreenRegistry::closeScreen(this); });
    // A move within the same row is ignored. If the new table cannot be shown, the list goes back
    // to the row it came from, so that it still names the table on the right; returning_ keeps
    // that step back from loading the table again.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int prevRow, int) {
        if (filling_ || returning_ || row == prevRow || row < 0)
            return;
        if (!showTable(list_->item(row, 0)->text())) {
            returning_ = true;
            list_->setCurrentCell(prevRow, 0);
            returning_ = false;
        }
    });
    // itemChanged also fires while fillGrid puts in the cells, hence the test. One row number is
    // enough, because a changed row is written before another can be edited.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (!filling_)
            dirtyRow_ = it->row();
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int prevRow, int prevCol) {
        // Only leaving the changed row itself starts a write. With row 3 changed, moving from
        // column 1 to 2 in it does nothing, while moving from row 3 to row 4 writes it.
        if (filling_ || returning_ || row == prevRow || dirtyRow_ < 0 || dirtyRow_ != prevRow)
            return;
        // The move back waits for the event loop, because the grid is still in the middle of
        // changing its current cell while this signal runs.
        if (!writePendingRow()) {
            // Back to the refused row, keeping what was typed.
            QTimer::singleShot(0, this, [this, prevRow, prevCol] {
                // Without the flag, the move back would come through this same handler.
                returning_ = true;
                grid_->setCurrentCell(prevRow, prevCol);
                returning_ = false;
            });
        }
    });
    common::attachFocusHighlight(this);
    resize(1100, 620);
    // With no data file open the window starts empty and hasFile_ stays false, which makes
    // chooseFile offer the disk picker.
    if (common::Cnn().isOpen())
        openFile(common::Cnn().info());
}

// The reference lasts only until the next openFile, which may close or replace other_. Before any
// file is shown it is the connection of the run.
db::Connection &Vq_FrmOpenTable::cnn()
{
    return onOpenFile_ || !other_ ? common::Cnn() : *other_;
}

bool Vq_FrmOpenTable::openFile(const db::ConnectionInfo &info)
{
    // The pending row belongs to the file still shown, so it must be written before the connection
    // changes.
    if (!writePendingRow())
        return false;
    const bool openFile = common::Cnn().isOpen() && sameDataFile(info, common::Cnn().info());
    try {
        // If the open fails, the error leaves this block before other_ or the flags change, and
        // the former file stays on screen and in use.
        if (openFile)
            other_.reset();
        else
            other_ = db::Connection::open(info);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The data file could not be opened: %1").arg(e.message()));
        return false;
    }
    // Set before the tables are read, because cnn() goes by this flag.
    onOpenFile_ = openFile;
    hasFile_ = true;
    text1_->setText(info.describe());
    filling_ = true;
    list_->setRowCount(0);
    try {
        for (const QString &t : browsableTables(cnn())) {
            const int r = list_->rowCount();
            list_->insertRow(r);
            list_->setItem(r, 0, new QTableWidgetItem(t));
        }
    } catch (const db::Error &e) {
        ui::Msg::error(e.message());
    }
    filling_ = false;
    table_ = BrowsedTable();
    grid_->clear();
    grid_->setRowCount(0);
    grid_->setColumnCount(0);
    if (list_->rowCount() > 0) {
        // The signal is muted and showTable called directly, so the first table is loaded exactly
        // once.
        filling_ = true;
        list_->setCurrentCell(0, 0);
        filling_ = false;
        showTable(list_->item(0, 0)->text());
    }
    return true;
}

// The old row is written first, since saving it needs the table_ that is about to be replaced. A
// failed load leaves table_ and the grid as they were.
bool Vq_FrmOpenTable::showTable(const QString &name)
{
    if (!writePendingRow())
        return false;
    try {
        table_ = loadBrowsedTable(cnn(), name);
    } catch (const db::Error &e) {
        ui::Msg::error(e.message());
        return false;
    }
    label1_->setText(QStringLiteral("%1 : [ %2 ]").arg(text1_->text(), table_.name).toUpper());
    fillGrid();
    return true;
}

// Grid row r shows table_.rows[r], and writePendingRow relies on that match when it passes on the
// row number. Filling ends with no row pending.
void Vq_FrmOpenTable::fillGrid()
{
    filling_ = true;
    grid_->clear();
    grid_->setColumnCount(int(table_.columns.size()));
    QStringList heads;
    for (const auto &c : table_.columns)
        heads << c.name;
    grid_->setHorizontalHeaderLabels(heads);
    grid_->setRowCount(int(table_.rows.size()));
    for (int r = 0; r < int(table_.rows.size()); ++r)
        for (int c = 0; c < int(table_.columns.size()); ++c) {
            auto *it = new QTableWidgetItem(table_.rows[size_t(r)].value(c));
            // In a read-only table no cell can be typed in; in others only the blob columns are
            // locked.
            if (table_.readOnly || table_.columns[size_t(c)].kind == QLatin1String("blob"))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            grid_->setItem(r, c, it);
        }
    dirtyRow_ = -1;
    filling_ = false;
}

// True means that the caller may go on, also when nothing was pending. After a refusal dirtyRow_
// keeps its value, so the next attempt to leave tries again.
bool Vq_FrmOpenTable::writePendingRow()
{
    if (dirtyRow_ < 0 || !hasFile_)
        return true;
    const int row = dirtyRow_;
    // One text for each column, in grid order; a cell without an item gives an empty text.
    QStringList texts;
    for (int c = 0; c < grid_->columnCount(); ++c)
        texts << (grid_->item(row, c) ? grid_->item(row, c)->text() : QString());
    // The right is checked when the row is written, not while it is typed.
    if (!users::OperatorRights::current().isAdministrator()) {
        requireAdministrator(QStringLiteral("Open Table"));
        return false;
    }
    try {
        saveBrowsedRow(cnn(), table_, row, texts);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("The row was not written: %1 ???").arg(e.message()));
        return false;
    }
    dirtyRow_ = -1;
    return true;
}

// The kind of file now shown decides the picker: a file on the disk for SQLite, the organisation
// list otherwise. Under PostgreSQL only the database name changes, and the rest of the connection
// settings are kept.
void Vq_FrmOpenTable::chooseFile()
{
    db::ConnectionInfo info;
    if (!hasFile_ || cnn().backend() == db::Backend::SQLite) {
        const QString path = pickDataFilePath(this, QStringLiteral("Open Database"));
        if (path.isEmpty())
            return;
        info = db::ConnectionInfo::sqlite(path);
    } else {
        const QString dataFile = chooseOrganisationDataFile(this);
        if (dataFile.isEmpty())
            return;
        info = cnn().info();
        info.database = db::ConnectionInfo::postgresDatabaseName(dataFile);
    }
    openFile(info);
}

// An empty prefix goes to the first row, and a prefix that matches nothing leaves the list where
// it is. With the rows BILLS, CITY and CUSTOMER, typing C finds row 1 and CU then finds row 2.
// Moving the current cell also shows that table, through the signal connected in the constructor.
void Vq_FrmOpenTable::searchPrefix()
{
    const QString prefix = label2_->text().trimmed().toUpper();
    int found = prefix.isEmpty() ? 0 : -1;
    for (int r = 0; found < 0 && r < list_->rowCount(); ++r)
        if (list_->item(r, 0)->text().startsWith(prefix))
            found = r;
    if (found >= 0 && found < list_->rowCount()) {
        list_->setCurrentCell(found, 0);
        list_->scrollToItem(list_->item(found, 0), QAbstractItemView::PositionAtTop);
    }
}

// Letters collect in the label below the list: "c" then "u" gives "CU", and Backspace gives "C".
// Handled keys are swallowed so that the table's own key search does not act too; spaces, arrows
// and other keys pass through.
bool Vq_FrmOpenTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Backspace) {
            QString p = label2_->text();
            if (!p.trimmed().isEmpty())
                p.chop(1);
            label2_->setText(p.toUpper());
            searchPrefix();
            return true;
        }
        const QString t = ke->text();
        if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isSpace()) {
            label2_->setText((label2_->text() + t).toUpper());
            searchPrefix();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A refused row keeps the window open, so that the typed text is not lost.
void Vq_FrmOpenTable::closeEvent(QCloseEvent *event)
{
    if (!writePendingRow()) {
        event->ignore();
        return;
    }
    common::ClearActiveControlHighlight();
    QWidget::closeEvent(event);
}

} // namespace raridi::tools
