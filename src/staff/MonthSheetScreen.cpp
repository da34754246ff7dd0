/*
 * Builds the parts that the work-month sheets share and wires their keys; a derived screen calls
 * the steps and adds its own parts between them. The order matters, because each step uses
 * pointers set by earlier ones: buildHead makes the boxes and keeps the width, buildGrid makes the
 * flags and the grid, routeKeys makes the key router over them, and numberSerial then adds the
 * serial's number box to that router. The buttons and grid3_ are not made here and must exist
 * before routeKeys. All places and sizes are in twips.
 */
#include "staff/MonthSheetScreen.h"

#include "common/DateEntry.h"
#include "common/KeyFilters.h"
#include "common/AppState.h"
#include "masters/MasterWindowParts.h"
#include "masters/ModMasterEntry.h"
#include "output/ReportRunner.h"
#include "staff/StaffScreenParts.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/MaskedDateEdit.h"
#include "users/Rights.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace raridi::staff {

namespace parts = masters::parts;

MonthSheetScreen::MonthSheetScreen(QWidget *parent, const char *menuKey) : DocumentEntryScreen(parent, menuKey) {}

void MonthSheetScreen::buildHead(const Head &h)
{
    // Kept for buildGrid, which sizes the grid to the same width as the head.
    widthTw_ = h.widthTw;
    // A document screen: it fits the main window's front panel.
    QWidget *header = staffWindow(this, {.form = h.objectName, .title = h.title, .widthTw = h.widthTw,
                                         .heightTw = 7000, .titleWidthTw = h.titleWidthTw});
    stripCaption(header, QStringLiteral("Raridi"), QStringLiteral("Text3"), 120, 100, 1200);
    stripCaption(header, QStringLiteral("Employees"), QStringLiteral("Text4"), 1300, 100, 1200);

    auto *frame1 = parts::frame(this, QStringLiteral("Frame1"), QString());
    parts::placeTw(frame1, 60, 640, h.widthTw - 120, 560);
    // Captions share one top and height, so a sheet chooses only their left edge and width.
    auto lab = [frame1](int index, const QString &caption, int left, int width) {
        auto *l = parts::label(frame1, QStringLiteral("Label14_%1").arg(index), caption);
        parts::placeTw(l, left, 180, width, 300);
    };
    lab(1, QStringLiteral("Serial No"), 120, 900);
    text1_ = entryBoxTw(frame1, "Text1", 1040, 160, 1200);
    text1_->setToolTip(parts::numberBoxToolTip());
    common::installKeyFilter(text1_, &common::FilterAmountKey);
    lab(2, h.date.caption, h.date.captionLeftTw, h.date.captionWidthTw);
    date_ = new ui::MaskedDateEdit(frame1);
    date_->setObjectName(QStringLiteral("MaskEdBox1"));
    parts::placeTw(date_, h.date.leftTw, 160, 1400, 315);
    lab(3, QStringLiteral("For Work Month"), h.month.captionLeftTw, 1400);
    text9_ = parts::entryBox(frame1, QStringLiteral("Text9"));
    parts::placeTw(text9_, h.month.leftTw, 160, 3000, 315);
    parts::upperCaseTyping(text9_);
    text9_->setToolTip(listTip());
    command6_ = parts::button(frame1, QStringLiteral("Command6"), h.month.buttonText);
    parts::placeTw(command6_, h.month.buttonLeftTw, 160, 360, 315);
    // Takes the focus by a click but not by Tab, so tabbing through the head passes it by.
    command6_->setFocusPolicy(Qt::ClickFocus);
    // These boxes hold values rather than show them; other code finds them by object name, so the
    // names must stay as they are.
    for (const char *hidden : {"Text2", "Text5", "Text6", "Text8", "MaskEdBox2", "MaskEdBox3"})
        parts::hiddenBox(this, QString::fromLatin1(hidden));
    // Starts at "0" and is the box numberSerial later hands to the number box.
    parts::hiddenBox(this, QStringLiteral("Text7"))->setText(QStringLiteral("0"));
}

void MonthSheetScreen::buildGrid()
{
    // The flags are hidden check boxes that carry state between handlers. check5_ has to exist
    // before numberSerial, which passes it on.
    check2_ = parts::hiddenCheck(this, QStringLiteral("Check2"));
    check3_ = parts::hiddenCheck(this, QStringLiteral("Check3"));
    check4_ = parts::hiddenCheck(this, QStringLiteral("Check4"));
    check5_ = parts::hiddenCheck(this, QStringLiteral("Check5"));

    grid1_ = new ui::FlexGrid(this);
    grid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // Leaves 60 at each side, like the frame above. The frame ends at 640 + 560 = 1200, so the
    // grid starts 60 below it; it ends at 1260 + 4900 = 6160, clear of the footer at 6320.
    parts::placeTw(grid1_, 60, 1260, widthTw_ - 120, 4900);
    // The grid's events reach this screen's eventFilter before the grid itself handles them.
    grid1_->installEventFilter(this);
    // A cell entered, or sent back to after a refusal, is typed over by its first key.
    connect(grid1_, &ui::FlexGrid::CellTextSelected, this, [this] { check2_->setChecked(false); });
}

void MonthSheetScreen::routeKeys()
{
    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text1_, date_, text9_});
    keys_->addField(grid1_, ui::KeyRouter::NoMove);
    for (QPushButton *b : {command2_, command1_, command3_, command4_})
        keys_->addField(b);
    keys_->addField(grid3_, ui::KeyRouter::NoMove);
    keys_->setButtons({command2_, command1_, command3_, command4_}, text1_);
    // Reject skips the validators, so a sheet with a wrong date or number can be dropped without
    // putting it right first.
    keys_->setCausesValidation(command4_, false);
    // A validator answers true to let the user leave the box, hence the negation: a date outside
    // the financial year holds the focus.
    keys_->setValidator(date_, [this] { return !common::IsDateOutsideFinYear(date_->Text()); });
}

void MonthSheetScreen::numberSerial(const Serial &s)
{
    // Needs keys_ from routeKeys, check5_ and grid1_ from buildGrid, and the hidden Text7 from
    // buildHead, looked up by its name.
    number_ = new parts::RecordNumberBox(this, text1_, box("Text7"), check5_, s.key,
                                         s.table);
    number_->heldPrefix = s.heldPrefix;
    number_->onShow = s.show;
    keys_->setValidator(text1_, [this] { return number_->leaveCheck(); });
    keys_->onKey(text1_, Qt::Key_Escape, [this] { leaveNumberBoxForGrid(number_, grid1_, command4_); });
    // An empty handler on purpose: the serial is the first field, so Up has nowhere to go.
    keys_->onKey(text1_, Qt::Key_Up, [] {});
    keys_->onKey(text1_, Qt::Key_F2, s.list);
}

QWidget *MonthSheetScreen::buildFooter(int leftTw, int widthTw)
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("Picture2"));
    // Starts below the grid's lower edge at 6160 and ends at 6720, inside the window's height of
    // 7000.
    parts::placeTw(footer, leftTw, 6320, widthTw, 400);
    return footer;
}

QLabel *MonthSheetScreen::footerLabel(QWidget *footer, const QString &name, const QString &text, bool figure,
                                      int leftTw, int widthTw)
{
    QLabel *l = parts::label(footer, name, text);
    l->setStyleSheet(figure ? QStringLiteral("color: yellow; font-weight: bold;")
                            : QStringLiteral("color: white; font-weight: bold;"));
    parts::placeTw(l, leftTw, 50, widthTw, 300);
    return l;
}

void MonthSheetScreen::printSheet(const QString &reportCode, qint64 formNo,
                                  const QString &queryList, const std::function<std::vector<db::Params>(qint64)> &params)
{
    if (!users::checkRight(menuKey(), users::Role::Print))
        return;
    // The print goes by the typed number alone; nothing from the grid is passed on. An empty or
    // unreadable number ends it here without a message.
    const std::optional<qint64> n = masters::parseMasterCode(text1_->text());
    if (!n)
        return;
    // The parameters are made only now, from the parsed number, and must match the statements of
    // `queryList` in order.
    output::RunPrintFormReport(reportCode, formNo, queryList, QString(), common::Cnn(), params(*n));
}

} // namespace raridi::staff
