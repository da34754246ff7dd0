/*
 * Builds and runs the parts that numbered document screens share: the button row, the list of
 * saved documents and the closing of the window. A derived screen calls buildButtons before
 * connectButtons or setMode, which use its buttons, and buildList before fillList and showList.
 * fillList records whether its read failed, and showList consults that flag. Keys pressed in the
 * list arrive through the event filter and are routed back to the number box.
 */
#include "masters/DocumentScreen.h"

#include "masters/MasterWindowParts.h"

#include "common/ReadOrNone.h"
#include "db/Connection.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace raridi::masters::parts {

DocumentScreen::DocumentScreen(QWidget *parent, bool keepListShown) : QWidget(parent), keepListShown_(keepListShown)
{
}

// Null when no line edit below the screen has that name, so callers must pass one that was built.
QLineEdit *DocumentScreen::box(const char *name) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

QPushButton *DocumentScreen::buildButtons(const ButtonRow &row)
{
    auto *frame4 = frame(row.parent, QString::fromLatin1(row.frameName), QString());
    placeTw(frame4, row.frameTw.x(), row.frameTw.y(), row.frameTw.width(), row.frameTw.height());
    command2_ = button(frame4, QStringLiteral("Command2"), QStringLiteral("&Accept"));
    QPushButton *print = row.printName
                             ? button(frame4, QString::fromLatin1(row.printName), QStringLiteral("&Print Preview"))
                             : nullptr;
    command3_ = button(frame4, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    command4_ = button(frame4, QStringLiteral("Command4"), QStringLiteral("&Reject"));
    size_t i = 0;
    // The lefts are used up in this order, skipping an absent print button: three lefts without
    // print go to Accept, Delete and Reject. A button beyond the end of the lefts is not placed.
    for (QPushButton *b : {command2_, print, command3_, command4_})
        if (b && i < row.lefts.size())
            placeTw(b, row.lefts[i++], row.topTw, row.widthTw, row.heightTw);
    users::registerButtonRole(command2_, users::Role::Save);
    users::registerButtonRole(command3_, users::Role::Delete);
    if (print && row.printRight)
        users::registerButtonRole(print, users::Role::Print);
    return print;
}

void DocumentScreen::connectButtons(const QString &menuKey, const std::function<void()> &save,
                                    const std::function<void()> &del, const std::function<void()> &closeWindow)
{
    connect(command2_, &QPushButton::clicked, this, [save] { save(); });
    // The callbacks are captured by value, because the caller's function objects may be gone by
    // the time a button is clicked.
    connect(command3_, &QPushButton::clicked, this, [menuKey, del] {
        if (deleteConfirmed(menuKey))
            del();
    });
    connect(command4_, &QPushButton::clicked, this, [this, closeWindow] {
        // An empty closeWindow falls back to closing through the screen registry.
        closeConfirmed(closeWindow ? closeWindow : [this] { ui::ScreenRegistry::closeScreen(this); });
    });
}

void DocumentScreen::setMode(ui::EntryMode mode)
{
    ui::setEntryMode(mode_, mode, command2_);
}

bool DocumentScreen::listKey(QObject *watched, QEvent *event)
{
    // The null check comes first because events can be filtered before buildList has made the
    // grid, or in a screen that has no list.
    return grid3_ && watched == grid3_ && routeListKey(event, grid3_, text1_, listSearch_, frame10_, keepListShown_);
}

bool DocumentScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (listKey(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void DocumentScreen::buildList(QWidget *parent, const QRect &frameTw, int gridTopTw, int gridHeightTw,
                               const QString &searchName, int searchTopTw, int searchWidthTw, int searchHeightTw)
{
    frame10_ = frame(parent, QStringLiteral("Frame10"), QString());
    placeTw(frame10_, frameTw.x(), frameTw.y(), frameTw.width(), frameTw.height());
    grid3_ = new ui::FlexGrid(frame10_);
    grid3_->setObjectName(QStringLiteral("MSHFlexGrid3"));
    placeTw(grid3_, 60, gridTopTw, frameTw.width() - 120, gridHeightTw);
    listSearch_ = label(frame10_, searchName, QString());
    listSearch_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    placeTw(listSearch_, 60, searchTopTw, searchWidthTw, searchHeightTw);
    // Sends the grid's events through eventFilter, where listKey picks them up; without it the
    // list's keys would never reach the number box.
    grid3_->installEventFilter(this);
    paintCurrentCellOnEnter(grid3_);
}

bool DocumentScreen::fillList(const std::vector<ListColumn> &columns,
                              const std::function<std::vector<QStringList>()> &read)
{
    // The search label is optional here, but the grid is not: it is used below without a check.
    if (listSearch_)
        listSearch_->clear();
    // Keeps the grid's signals from reaching slots while it is half filled; they resume when the
    // function returns, on any path.
    const QSignalBlocker quiet(grid3_);
    grid3_->Clear();
    // One heading row and one blank row, the least the list shows. Three documents make it 4 rows,
    // with the documents in rows 1 to 3.
    grid3_->setRows(2);
    grid3_->setCols(int(columns.size()));
    grid3_->setFixedRows(1);
    grid3_->setFixedCols(0);
    const auto readRows = common::listOrSay([&read](db::Connection &) { return read(); });
    // An empty result and a failed read both leave a blank grid, so the flag is what tells them
    // apart.
    listUnread_ = !readRows;
    const std::vector<QStringList> rows = readRows.value_or(std::vector<QStringList>{});
    if (!rows.empty())
        grid3_->setRows(int(rows.size()) + 1);
    // Row i of the data goes to grid row i + 1, below the heading. value(c) gives an empty text
    // where a row has fewer cells than there are columns.
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < int(columns.size()); ++c)
            grid3_->setTextMatrix(int(i) + 1, c, rows[i].value(c));
    for (int c = 0; c < int(columns.size()); ++c) {
        const ListColumn &col = columns[size_t(c)];
        grid3_->setColWidth(c, col.width);
        if (col.align >= 0)
            grid3_->setColAlignment(c, col.align);
        grid3_->setColAlignmentFixed(c, col.headingAlign);
        grid3_->setTextMatrix(0, c, QString::fromLatin1(col.heading));
    }
    return !listUnread_;
}

void DocumentScreen::showList(int col, bool paint)
{
    if (listUnread_)
        return;
    frame10_->show();
    frame10_->raise();
    // Row 0 holds the headings, so row 1 is the first document, or the blank row of an empty list.
    grid3_->setCurrentCell(1, col);
    if (paint)
        paintCurrentCell(grid3_, kCellOrange);
    grid3_->setFocus(Qt::OtherFocusReason);
}

void DocumentScreen::closeEvent(QCloseEvent *event)
{
    // A window can receive more than one close event; the flag keeps the number and whatever
    // released() gives up from being released twice.
    if (!closed_) {
        closed_ = true;
        if (number_)
            number_->windowClosing();
        // Runs after the number box has been told, and also for a screen that has no number box.
        released();
    }
    event->accept();
}

} // namespace raridi::masters::parts
