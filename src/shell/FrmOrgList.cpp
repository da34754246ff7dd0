/*
 * Fills a grid with the rows read from the organisation database and turns key presses on it into
 * actions on the current row. Two narrow columns at the right end carry what those actions need:
 * column 11 the data file handed to the open handler, column 12 the number handed to the
 * organisation master. Keys arrive by the event filter on the grid or by keyPressEvent, and both
 * routes end in handleKey. After the master dialog closes the grid is formatted and read afresh,
 * so row positions do not outlast it.
 */
#include "shell/FrmOrgList.h"

#include "db/Connection.h"
#include "shell/DataFiles.h"
#include "shell/FrmOrgMaster.h"
#include "shell/ModOrgMaster.h"
#include "shell/ModOrglist.h"
#include "ui/FlexGrid.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace raridi::shell {

namespace {

struct GridColumn {
    const char *heading;
    int width;
};

// The position in this table is the grid column number. FormatOrganisationGrid reads 13 entries
// and LoadOrganisationList writes by fixed column number, so an entry put in or moved means
// changing both, and the reads of columns 11 and 12 too. Those two have width 1, which keeps them
// out of sight while their text can still be read.
const GridColumn kColumns[] = {
    {"", 500},          {"BRANCH", 2000},    {"PERIOD", 2000},    {"ORGANISATION NAME", 5000},
    {"ADDRESS", 6000},  {"CITY/STATE", 3000}, {"PHONE", 3000},    {"PRINCIPAL", 3000},
    {"DIRECTOR", 3000}, {"SECRETARY", 3000},  {"CHAIRMAN", 3000}, {"DATAFILE", 1},
    {"COMPNO", 1},
};

const QString kRowMarker = QStringLiteral("\u25BA");

} // namespace

FrmOrgList::FrmOrgList(DataFiles &files, OpenHandler open, QWidget *parent)
    : QWidget(parent), files_(files), open_(std::move(open))
{
    setObjectName(QStringLiteral("FrmOrgList"));
    setWindowTitle(QStringLiteral(" Organisation Info"));
    // Closing hides the window and leaves the object alive for its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1000, 560);

    auto *root = new QVBoxLayout(this);
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("Picture1"));
    header->setStyleSheet(QStringLiteral("#Picture1 { background-color: rgb(0,64,128); } QLabel { color: white; }"));
    auto *hl = new QVBoxLayout(header);
    auto *t1 = new QLabel(QStringLiteral("Organisations and Financial Periods"), header);
    t1->setObjectName(QStringLiteral("Label1"));
    t1->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: rgb(255,255,0);"));
    auto *t2 = new QLabel(QStringLiteral("Enter : Open      F2 : Modify      Ctrl+F2 : New Organisation      "
                                         "Esc : Exit"),
                          header);
    t2->setObjectName(QStringLiteral("Label2"));
    hl->addWidget(t1);
    hl->addWidget(t2);
    root->addWidget(header);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QVBoxLayout(frame);
    grid_ = new ui::FlexGrid(frame);
    grid_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    grid_->setSelectionMode(1);
    fl->addWidget(grid_);
    root->addWidget(frame, 1);

    // The grid gets the key presses while it has the focus, so the filter must see Enter, Esc and
    // F2 before the grid does.
    grid_->installEventFilter(this);
    LoadOrganisationList();
}

void FrmOrgList::FormatOrganisationGrid()
{
    grid_->setRows(2);
    grid_->setCols(13);
    grid_->setFixedCols(1);
    grid_->setFixedRows(1);
    for (int c = 0; c < 13; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].heading));
        grid_->setColWidth(c, kColumns[c].width);
        grid_->setColAlignment(c, 1);      // left, centred vertically
        grid_->setColAlignmentFixed(c, 1);
    }
    // Leaves the heading row alone: 2 rows become 1, and the first organisation then goes in at
    // row 1.
    grid_->setRows(grid_->Rows() - 1);
}

void FrmOrgList::LoadOrganisationList()
{
    FormatOrganisationGrid();
    std::vector<OrgListRow> rows;
    try {
        db::Connection main = files_.openMain();
        rows = loadOrganisationList(main);
    } catch (const std::exception &e) {
        // The heading row alone, said: not taken for a list of no organisation.
        ui::tellListNotRead(ui::readFailureReason(e));
        return;
    }
    for (const OrgListRow &o : rows) {
        // The row count before growing is the index of the new row: with the heading alone Rows()
        // is 1, so r is 1 and the grid grows to 2.
        const int r = grid_->Rows();
        grid_->setRows(r + 1);
        grid_->setTextMatrix(r, 1, o.branch);
        grid_->setTextMatrix(r, 2, o.period);
        grid_->setTextMatrix(r, 3, o.name);
        if (!o.address.isEmpty())
            grid_->setTextMatrix(r, 4, o.address);
        if (!o.cityState.isEmpty())
            grid_->setTextMatrix(r, 5, o.cityState);
        if (!o.phone.isEmpty())
            grid_->setTextMatrix(r, 6, o.phone);
        grid_->setTextMatrix(r, 7, o.principal);
        grid_->setTextMatrix(r, 8, o.director);
        grid_->setTextMatrix(r, 9, o.secretary);
        grid_->setTextMatrix(r, 10, o.chairman);
        grid_->setTextMatrix(r, 11, o.datafile);
        grid_->setTextMatrix(r, 12, o.compno);
    }
    // With no organisation the current cell is not touched. Otherwise the marker loop moves it
    // down to the last row, because the alignment is set through the current cell, so it is put
    // back on row 1 and the selection stretched to the last column.
    if (grid_->Rows() > 1) {
        for (int r = 1; r < grid_->Rows(); ++r) {
            grid_->setTextMatrix(r, 0, kRowMarker);
            grid_->setRow(r);
            grid_->setCol(0);
            grid_->setCellAlignment(4);
        }
        grid_->setRow(1);
        grid_->setCol(1);
        grid_->setColSel(grid_->Cols() - 1);
    }
}

// A row whose data file is blank counts as no organisation, so neither Enter nor plain F2 acts on
// it.
bool FrmOrgList::hasCurrentOrganisation() const
{
    return grid_->Rows() > 1 && grid_->Row() >= 1 && !grid_->TextMatrix(grid_->Row(), 11).trimmed().isEmpty();
}

// A number below 1 stands for a new organisation and is replaced by the next free number. The list
// is set before the number, and a failed read ends here without showing the dialog.
void FrmOrgList::OpenOrganisationMaster(int number)
{
    FrmOrgMaster master(files_, this);
    QString text;
    try {
        db::Connection main = files_.openMain();
        master.setOrganisationList(organisationListItems(main));
        text = QString::number(number < 1 ? nextOrganisationNumber(main) : number);
    } catch (const std::exception &e) {
        ui::Msg::error(QStringLiteral("The organisation list cannot be opened.\n") + QString::fromStdString(e.what()));
        return;
    }
    master.setNumber(text);
    master.exec();
    // Read again whatever way the dialog ended: a delete leaves it open, so it may be closed by
    // Reject after the data has changed.
    LoadOrganisationList();
}

// Returns true when the key is used up, also when there was no row to act on, so that it goes no
// further.
bool FrmOrgList::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // An empty handler is tested for, as calling an empty std::function throws.
        if (hasCurrentOrganisation() && open_)
            open_(grid_->TextMatrix(grid_->Row(), 11).trimmed());
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (ui::Msg::question(QStringLiteral("Reject  !!!\rAre you Sure ?")))
            close();
        return true;
    }
    if (key == Qt::Key_F2) {
        if (event->modifiers() & Qt::ControlModifier)
            OpenOrganisationMaster(0);
        else if (hasCurrentOrganisation())
            OpenOrganisationMaster(int(numberValue(grid_->TextMatrix(grid_->Row(), 12))));
        return true;
    }
    return false;
}

bool FrmOrgList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Takes the keys that reach the window itself, for instance when the grid does not have the focus.
void FrmOrgList::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

} // namespace raridi::shell
