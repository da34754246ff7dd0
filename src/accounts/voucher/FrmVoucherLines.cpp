// The voucher screen's line area: the grid laid out by the entry type, the side and the
// balancing line suggested, the totals, and a line added, edited or its account picked.
#include "accounts/voucher/FrmVoucher.h"

#include "accounts/ModVouchertype.h"
#include "accounts/PartyLookup.h"
#include "accounts/PaymentModes.h"
#include "common/AmountEntry.h"
#include "common/AppState.h"
#include "common/DateEntry.h"
#include "common/FocusHighlight.h"
#include "common/KeyFilters.h"
#include "common/NumberReservation.h"
#include "common/PickGrid.h"
#include "common/RecordNavigation.h"
#include "common/SettingsStore.h"
#include "common/StartupHooks.h"
#include "common/VoucherRef.h"
#include "masters/MasterWindowParts.h"
#include "masters/NarrationNoteKeys.h"
#include "output/ReportRunner.h"
#include "picklists/PickLists.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace raridi::accounts {

namespace parts = masters::parts;

// ---- the line area ------------------------------------------------------------------------

void FrmVoucher::setupLineGrid(int et)
{
    static const int widths[4][5] = {{0}, {1, 9550, 2700, 1, 1}, {1, 9550, 1, 2700, 1}, {950, 5950, 2700, 2700, 1}};
    grid_->Clear();
    grid_->setRows(2);
    grid_->setCols(5);
    const char *heads[5] = {"Cr/Dr", "Party", "Cr Amount", "Dr Amount", "Pcode"};
    for (int c = 0; c < 5; ++c) {
        grid_->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        grid_->setColWidth(c, widths[et][c]);
        grid_->setColAlignment(c, c >= 2 && c <= 3 ? 7 : 1);
        if (c < 4)
            grid_->setColAlignmentFixed(c, 1);
    }
    grid_->setFixedCols(0);
    grid_->setFixedRows(1);
    grid_->setRows(1);
}

void FrmVoucher::ApplyVoucherEntryLayout()
{
    const int et = int(db::val(text12_->text()));
    if (et != 1 && et != 2 && et != 3)
        return;
    setupLineGrid(et);

    const int rowLeft = 120;
    if (et == 3) {
        picture6_->show();
        parts::placeTw(picture7_, 1080, 0, 5900, 600);
        parts::placeTw(picture8_, 7020, 0, 2700, 600);
        picture8_->show();
        picture9_->show();
        label14_12_->setText(QStringLiteral("Dr Amount "));
        parts::placeTw(label21_, 6960, 30, 2640, 240);
        label21_->show();
        label4_->show();
        text21_->clear();
        SuggestBalancingLine();
    } else if (et == 1) {
        picture6_->hide();
        parts::placeTw(picture7_, rowLeft, 0, 5900, 600);
        picture9_->hide();
        parts::placeTw(picture8_, 9720, 0, 2700, 600);
        picture8_->show();
        label4_->hide();
        parts::placeTw(label21_, 9660, 30, 2640, 240);
        label21_->show();
        text21_->setText(QStringLiteral("CR"));
    } else {
        picture6_->hide();
        parts::placeTw(picture7_, rowLeft, 0, 5900, 600);
        picture8_->hide();
        picture9_->show();
        label21_->hide();
        label4_->show();
        text21_->setText(QStringLiteral("DR"));
    }
    text6_->setReadOnly(false);
    text7_->setReadOnly(false);
    updateAcceptState();
}

void FrmVoucher::SuggestBalancingLine()
{
    if (int(db::val(text12_->text())) != 3)
        return;
    const Money d = drTotal(), c = crTotal();
    if (d < c) {
        text7_->setText((c - d).toString());
        text21_->setText(QStringLiteral("DR"));
    } else {
        text6_->setText(d == c ? QStringLiteral("0") : (d - c).toString());
        text21_->setText(QStringLiteral("CR"));
    }
    updateAcceptState();
}

void FrmVoucher::ApplyLineSideChoice()
{
    const QString side = text21_->text().trimmed();
    const Money c = crTotal(), d = drTotal();
    if (side == QLatin1String("CR")) {
        text7_->setReadOnly(true);
        text7_->setFocusPolicy(Qt::ClickFocus);
        text6_->setReadOnly(false);
        text6_->setFocusPolicy(Qt::StrongFocus);
        if (c < d) {
            text6_->setText((d - c).toString());
        } else {
            text6_->clear();
            text7_->clear();
        }
    } else if (side == QLatin1String("DR")) {
        text6_->setReadOnly(true);
        text6_->setFocusPolicy(Qt::ClickFocus);
        text7_->setReadOnly(false);
        text7_->setFocusPolicy(Qt::StrongFocus);
        if (d < c) {
            text7_->setText((c - d).toString());
        } else {
            text6_->clear();
            text7_->clear();
        }
    } else {
        text6_->setReadOnly(true);
        text7_->setReadOnly(true);
        text6_->setFocusPolicy(Qt::StrongFocus);
        text7_->setFocusPolicy(Qt::StrongFocus);
    }
}

Money FrmVoucher::crTotal() const
{
    return common::shownAmount(label21_->text());
}
Money FrmVoucher::drTotal() const
{
    return common::shownAmount(label4_->text());
}
int FrmVoucher::lineCount() const
{
    return std::max(0, grid_->Rows() - 1);
}

void FrmVoucher::setTotals(Money cr, Money dr, int count)
{
    label10_->setText(QString::number(count));
    label21_->setText(cr.toString());
    label4_->setText(dr.toString());
}

void FrmVoucher::updateAcceptState()
{
    const QString key = rightsKey();
    const bool allowed = key.isEmpty() || users::hasRight(key, mode_ == ui::EntryMode::Stored ? users::Role::Modify : users::Role::Save);
    const bool balanced = entryTypeCode() != QLatin1String("3") || crTotal() == drTotal();
    command2_->setEnabled(allowed && balanced && !buttons_.empty());
}

QString FrmVoucher::rightsKey() const
{
    return users::formMenuKey(this);
}

void FrmVoucher::AddVoucherLine()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        ui::Msg::information(text);
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    };
    if (text1_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Voucher No."), text1_);
    if (mask1_->isBlank())
        return refuse(QStringLiteral("Please Enter Voucher Date"), mask1_);
    if (text20_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter/Select Voucher Type"), text20_);
    if (text10_->text().trimmed().isEmpty()) {
        text20_->clear();
        return refuse(QStringLiteral("Please Enter/Select Voucher Type"), text20_);
    }
    if (text5_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter/Select Party !!!"), text5_);
    if (text23_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Select Mode Of Payment !!!"), text23_);
    const QString side = text21_->text();
    if (side != QLatin1String("CR") && side != QLatin1String("DR"))
        return refuse(QStringLiteral("Please Select Cr/Dr !!!"), picture6_->isVisible() ? text21_ : text5_);
    for (QLineEdit *box : {text6_, text7_}) {
        QString why;
        if (!common::readAmount(box->text(), &why))
            return refuse(why, box);
    }
    const Money cr = common::shownAmount(text6_->text());
    const Money dr = common::shownAmount(text7_->text());
    if (side == QLatin1String("CR") ? cr == Money() : dr == Money())
        return refuse(QStringLiteral("Please Enter Amount !!!"), side == QLatin1String("CR") ? text6_ : text7_);
    const double code = db::val(text13_->text());
    for (int r = 1; r < grid_->Rows(); ++r)
        if (db::val(grid_->TextMatrix(r, 4)) == code)
            return refuse(QStringLiteral("Duplicate Party Not Allowed ???"), text5_);

    const int r = grid_->Rows();
    grid_->setRows(r + 1);
    grid_->setTextMatrix(r, 0, side.trimmed());
    grid_->setTextMatrix(r, 1, text5_->text());
    grid_->setTextMatrix(r, 2, cr.toString());
    grid_->setTextMatrix(r, 3, dr.toString());
    grid_->setTextMatrix(r, 4, text13_->text());
    setTotals(crTotal() + cr, drTotal() + dr, lineCount());
    dirty_ = true;
    for (QLineEdit *b : {text21_, text5_, text6_, text7_, text13_}) {
        const QSignalBlocker quiet(b);
        b->clear();
    }
    SuggestBalancingLine();
    updateAcceptState();
    const QString et = entryTypeCode();
    if (et == QLatin1String("1")) {
        text21_->setText(QStringLiteral("CR"));
        text5_->setFocus(Qt::OtherFocusReason);
    } else if (et == QLatin1String("2")) {
        text21_->setText(QStringLiteral("DR"));
        text5_->setFocus(Qt::OtherFocusReason);
    } else {
        text21_->setFocus(Qt::OtherFocusReason);
    }
}

void FrmVoucher::EditVoucherLine()
{
    const int r = grid_->Row();
    if (r < 1 || r >= grid_->Rows())
        return;
    {
        const QSignalBlocker q1(text5_), q2(text13_);
        text21_->setText(grid_->TextMatrix(r, 0));
        text5_->setText(grid_->TextMatrix(r, 1));
        text6_->setText(grid_->TextMatrix(r, 2));
        text7_->setText(grid_->TextMatrix(r, 3));
        text13_->setText(grid_->TextMatrix(r, 4));
    }
    const Money cr = common::shownAmount(text6_->text()), dr = common::shownAmount(text7_->text());
    grid_->RemoveItem(r);
    setTotals(crTotal() - cr, drTotal() - dr, lineCount());
    dirty_ = true;
    updateAcceptState();
    const QString et = entryTypeCode();
    (et == QLatin1String("3") ? text21_ : text5_)->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::goToGrid()
{
    if (lineCount() < 1)
        return;
    grid_->setFocus(Qt::OtherFocusReason);
    grid_->setCurrentCell(1, 1);
}

void FrmVoucher::openPartyList()
{
    AccountGroupFilter filter;
    try {
        filter = GetVoucherLineAccountFilter(common::Cnn(), *this);
    } catch (const std::exception &) {
        filter.groups = {0};
    }
    QString sql = QStringLiteral("SELECT p.Pcode, p.Pname, p.Address1, p.Address2, p.City, p.State, p.Phone, p.Mobile, "
                                 "g.Groupname FROM Party p LEFT JOIN AccountGroup g ON g.Groupno = p.Acctype");
    db::Params params;
    if (!filter.allAccounts()) {
        QStringList marks;
        for (qint64 g : filter.groups) {
            marks << QStringLiteral("?");
            params.push_back(g);
        }
        sql += QStringLiteral(" WHERE COALESCE(p.Acctype, 0) IN (") + marks.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY p.Pname");
    picklists::ShowMultiColumnPickList(text5_, sql, text5_,
                                       QStringLiteral("CODE,NAME,ADDRESS1,ADDRESS2,CITY,STATE,PHONE,MOBILE,UNDER GROUP"),
                                       QStringLiteral("1000,3500,3500,3500,2000,2000,2000,2000,2000"),
                                       QStringLiteral("1,1,1,1,1,1,1,1,1"), 1, 0, params);
    if (!partyLookup_->resolve())
        return;
    const QString side = text21_->text().trimmed();
    if (side == QLatin1String("CR"))
        text6_->setFocus(Qt::OtherFocusReason);
    else if (side == QLatin1String("DR"))
        text7_->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::accounts
