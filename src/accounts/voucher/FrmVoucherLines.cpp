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
#include "common/ReadOrNone.h"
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
    // One row of widths per entry type, so the entry type is the index and row 0 only fills the
    // place of an unused type 0. A width of 1 leaves a column next to invisible yet still holding
    // its text: type 1 shows Party and Cr Amount, type 2 Party and Dr Amount, type 3 all but
    // Pcode. The other methods read column 4 for the account's code although it is never wide
    // enough to see.
    static const int widths[4][5] = {{0}, {1, 9550, 2700, 1, 1}, {1, 9550, 1, 2700, 1}, {950, 5950, 2700, 2700, 1}};
    lines_.grid->Clear();
    lines_.grid->setRows(2);
    lines_.grid->setCols(5);
    const char *heads[5] = {"Cr/Dr", "Party", "Cr Amount", "Dr Amount", "Pcode"};
    for (int c = 0; c < 5; ++c) {
        lines_.grid->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        lines_.grid->setColWidth(c, widths[et][c]);
        lines_.grid->setColAlignment(c, c >= 2 && c <= 3 ? 7 : 1);
        if (c < 4)
            lines_.grid->setColAlignmentFixed(c, 1);
    }
    lines_.grid->setFixedCols(0);
    lines_.grid->setFixedRows(1);
    // Only the heading row is left, so lineCount() gives 0 and the first line added lands in row
    // 1.
    lines_.grid->setRows(1);
}

// Lays out the grid and the entry boxes for the held entry type: 1 takes credit lines only, 2
// debit lines only, 3 both. The grid is emptied on the way, while the total labels keep their
// text, so the suggestion made for type 3 rests on the totals as they stand at that moment.
void FrmVoucher::ApplyVoucherEntryLayout()
{
    const int et = int(db::val(typeHeld_.entryType->text()));
    // The type indexes the widths in setupLineGrid, so a value outside 1 to 3 must stop here; the
    // present layout then stays as it is.
    if (et != 1 && et != 2 && et != 3)
        return;
    setupLineGrid(et);

    const int rowLeft = 120;
    if (et == 3) {
        line_.side.panel->show();
        parts::placeTw(line_.party.panel, 1080, 0, 5900, 600);
        parts::placeTw(line_.cr.panel, 7020, 0, 2700, 600);
        line_.cr.panel->show();
        line_.dr.panel->show();
        line_.drCaption->setText(QStringLiteral("Dr Amount "));
        parts::placeTw(lines_.crTotal, 6960, 30, 2640, 240);
        lines_.crTotal->show();
        lines_.drTotal->show();
        line_.side.box->clear();
        SuggestBalancingLine();
    } else if (et == 1) {
        line_.side.panel->hide();
        parts::placeTw(line_.party.panel, rowLeft, 0, 5900, 600);
        line_.dr.panel->hide();
        parts::placeTw(line_.cr.panel, 9720, 0, 2700, 600);
        line_.cr.panel->show();
        lines_.drTotal->hide();
        parts::placeTw(lines_.crTotal, 9660, 30, 2640, 240);
        lines_.crTotal->show();
        // The side box is hidden for a one-sided type, yet AddVoucherLine insists on CR or DR in
        // it, so the text is set for the user.
        line_.side.box->setText(QStringLiteral("CR"));
    } else {
        line_.side.panel->hide();
        parts::placeTw(line_.party.panel, rowLeft, 0, 5900, 600);
        line_.cr.panel->hide();
        line_.dr.panel->show();
        lines_.crTotal->hide();
        lines_.drTotal->show();
        line_.side.box->setText(QStringLiteral("DR"));
    }
    // ApplyLineSideChoice may have locked one or both boxes under the type shown before; the new
    // layout starts with both open.
    line_.cr.box->setReadOnly(false);
    line_.dr.box->setReadOnly(false);
    updateAcceptState();
}

// Proposes the side and amount that would bring a type 3 voucher into balance. With credits of 500
// and debits of 300 it offers DR 200; with debits of 500 and credits of 300, CR 200. Equal totals,
// an empty voucher included, give CR with 0. The one-sided types need no balancing line and are
// left alone.
void FrmVoucher::SuggestBalancingLine()
{
    if (int(db::val(typeHeld_.entryType->text())) != 3)
        return;
    const Money d = drTotal(), c = crTotal();
    if (d < c) {
        line_.dr.box->setText((c - d).toString());
        line_.side.box->setText(QStringLiteral("DR"));
    } else {
        line_.cr.box->setText(d == c ? QStringLiteral("0") : (d - c).toString());
        line_.side.box->setText(QStringLiteral("CR"));
    }
    updateAcceptState();
}

// Opens the amount box of the chosen side and locks the other. If the chosen side's total is
// behind, the difference is filled in: credits 300, debits 500 and CR give 200. With the same
// totals and DR the debit side is already ahead, so both boxes are emptied for the user to type.
void FrmVoucher::ApplyLineSideChoice()
{
    const QString side = line_.side.box->text().trimmed();
    const Money c = crTotal(), d = drTotal();
    if (side == QLatin1String("CR")) {
        line_.dr.box->setReadOnly(true);
        // Click focus takes the locked box out of the Tab order but still lets the user click into
        // it to read or copy.
        line_.dr.box->setFocusPolicy(Qt::ClickFocus);
        line_.cr.box->setReadOnly(false);
        line_.cr.box->setFocusPolicy(Qt::StrongFocus);
        if (c < d) {
            line_.cr.box->setText((d - c).toString());
        } else {
            line_.cr.box->clear();
            line_.dr.box->clear();
        }
    } else if (side == QLatin1String("DR")) {
        line_.cr.box->setReadOnly(true);
        line_.cr.box->setFocusPolicy(Qt::ClickFocus);
        line_.dr.box->setReadOnly(false);
        line_.dr.box->setFocusPolicy(Qt::StrongFocus);
        if (d < c) {
            line_.dr.box->setText((c - d).toString());
        } else {
            line_.cr.box->clear();
            line_.dr.box->clear();
        }
    } else {
        // No valid side yet: neither amount can be typed, though Tab still stops at both boxes.
        // The comparison above is exact, so a lower-case "cr" ends here too.
        line_.cr.box->setReadOnly(true);
        line_.dr.box->setReadOnly(true);
        line_.cr.box->setFocusPolicy(Qt::StrongFocus);
        line_.dr.box->setFocusPolicy(Qt::StrongFocus);
    }
}

// The label's text is itself the running total: setTotals writes it and this reads it back. Any
// other text put in the label would change the sums, the suggestion and the balance test.
Money FrmVoucher::crTotal() const
{
    return common::shownAmount(lines_.crTotal->text());
}
Money FrmVoucher::drTotal() const
{
    return common::shownAmount(lines_.drTotal->text());
}
// The heading row is not a line; the lower bound of 0 covers a grid with no rows at all.
int FrmVoucher::lineCount() const
{
    return std::max(0, lines_.grid->Rows() - 1);
}

// Callers change the grid first and pass lineCount() afterwards, so the count shown includes the
// line just added or leaves out the one just removed.
void FrmVoucher::setTotals(Money cr, Money dr, int count)
{
    lines_.count->setText(QString::number(count));
    lines_.crTotal->setText(cr.toString());
    lines_.drTotal->setText(dr.toString());
}

// Has to run after each change of mode, type or totals, as nothing here watches them. Accept needs
// the right for the mode, at least one voucher type button and, for type 3, equal totals. An empty
// type 3 voucher counts as balanced (0 and 0); the save's own check refuses it for having no
// lines.
void FrmVoucher::updateAcceptState()
{
    // An empty key means there is no menu item to ask about, and the right then does not hold
    // Accept back.
    const QString key = rightsKey();
    const bool allowed =
        key.isEmpty() || users::hasRight(key, mode_ == ui::EntryMode::Stored ? users::Role::Modify : users::Role::Save);
    const bool balanced = entryTypeCode() != QLatin1String("3") || crTotal() == drTotal();
    buttons_.accept->setEnabled(allowed && balanced && !typePanel_.buttons.empty());
}

QString FrmVoucher::rightsKey() const
{
    return users::formMenuKey(this);
}

// Checks the header first, then the line, and stops at the first fault with a message and the
// focus on the box to correct. Only a line that passes them all reaches the grid, so a refusal
// leaves the grid and totals untouched.
void FrmVoucher::AddVoucherLine()
{
    auto refuse = [](const QString &text, QWidget *focus) {
        ui::Msg::information(text);
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    };
    if (header_.number->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter Voucher No."), header_.number);
    if (header_.date->isBlank())
        return refuse(QStringLiteral("Please Enter Voucher Date"), header_.date);
    if (header_.type->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter/Select Voucher Type"), header_.type);
    // A type name without its held number was typed but never matched to a type; the text is
    // cleared so that it has to be chosen again.
    if (typeHeld_.number->text().trimmed().isEmpty()) {
        header_.type->clear();
        return refuse(QStringLiteral("Please Enter/Select Voucher Type"), header_.type);
    }
    if (line_.party.box->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Enter/Select Party !!!"), line_.party.box);
    if (header_.payMode->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please Select Mode Of Payment !!!"), header_.payMode);
    // Compared untrimmed and case-sensitive. With a one-sided type the side box is hidden, so the
    // focus goes to the party instead.
    const QString side = line_.side.box->text();
    if (side != QLatin1String("CR") && side != QLatin1String("DR"))
        return refuse(QStringLiteral("Please Select Cr/Dr !!!"),
                      line_.side.panel->isVisible() ? line_.side.box : line_.party.box);
    // Both boxes are read strictly first, so that unreadable text is refused with its reason
    // before shownAmount turns it into an amount.
    for (QLineEdit *box : {line_.cr.box, line_.dr.box}) {
        QString why;
        if (!common::readAmount(box->text(), &why))
            return refuse(why, box);
    }
    const Money cr = common::shownAmount(line_.cr.box->text());
    const Money dr = common::shownAmount(line_.dr.box->text());
    if (side == QLatin1String("CR") ? cr == Money() : dr == Money())
        return refuse(QStringLiteral("Please Enter Amount !!!"),
                      side == QLatin1String("CR") ? line_.cr.box : line_.dr.box);
    // An account may stand only once in a voucher. It is the codes that are compared, as numbers,
    // so two accounts of the same name are still told apart.
    const double code = db::val(line_.partyCode->text());
    for (int r = 1; r < lines_.grid->Rows(); ++r)
        if (db::val(lines_.grid->TextMatrix(r, 4)) == code)
            return refuse(QStringLiteral("Duplicate Party Not Allowed ???"), line_.party.box);

    // The row count before growing is the index of the new row: with a heading and two lines
    // Rows() is 3, the line goes to row 3 and lineCount() becomes 3.
    const int r = lines_.grid->Rows();
    lines_.grid->setRows(r + 1);
    lines_.grid->setTextMatrix(r, 0, side.trimmed());
    lines_.grid->setTextMatrix(r, 1, line_.party.box->text());
    lines_.grid->setTextMatrix(r, 2, cr.toString());
    lines_.grid->setTextMatrix(r, 3, dr.toString());
    lines_.grid->setTextMatrix(r, 4, line_.partyCode->text());
    setTotals(crTotal() + cr, drTotal() + dr, lineCount());
    dirty_ = true;
    for (QLineEdit *b : {line_.side.box, line_.party.box, line_.cr.box, line_.dr.box, line_.partyCode}) {
        // The signals are held back so that handlers on these boxes do not run on a half-cleared
        // entry.
        const QSignalBlocker quiet(b);
        b->clear();
    }
    SuggestBalancingLine();
    updateAcceptState();
    const QString et = entryTypeCode();
    // The side was cleared with the other boxes, and SuggestBalancingLine sets it again only for
    // type 3, so the fixed side of types 1 and 2 is put back here.
    if (et == QLatin1String("1")) {
        line_.side.box->setText(QStringLiteral("CR"));
        line_.party.box->setFocus(Qt::OtherFocusReason);
    } else if (et == QLatin1String("2")) {
        line_.side.box->setText(QStringLiteral("DR"));
        line_.party.box->setFocus(Qt::OtherFocusReason);
    } else {
        line_.side.box->setFocus(Qt::OtherFocusReason);
    }
}

// Takes the current line out of the grid and back into the entry boxes. Until AddVoucherLine puts
// it in again it is no part of the voucher: with totals of 500 and 500, editing a credit of 200
// leaves 300 against 500, and Accept goes off for type 3.
void FrmVoucher::EditVoucherLine()
{
    const int r = lines_.grid->Row();
    if (r < 1 || r >= lines_.grid->Rows())
        return;
    {
        // Party and code are set as a stored pair, without their change handlers. The amounts
        // follow the side, so the line's own figures win over any that a handler of the side box
        // fills in.
        const QSignalBlocker q1(line_.party.box), q2(line_.partyCode);
        line_.side.box->setText(lines_.grid->TextMatrix(r, 0));
        line_.party.box->setText(lines_.grid->TextMatrix(r, 1));
        line_.cr.box->setText(lines_.grid->TextMatrix(r, 2));
        line_.dr.box->setText(lines_.grid->TextMatrix(r, 3));
        line_.partyCode->setText(lines_.grid->TextMatrix(r, 4));
    }
    const Money cr = common::shownAmount(line_.cr.box->text()), dr = common::shownAmount(line_.dr.box->text());
    lines_.grid->RemoveItem(r);
    setTotals(crTotal() - cr, drTotal() - dr, lineCount());
    dirty_ = true;
    updateAcceptState();
    const QString et = entryTypeCode();
    (et == QLatin1String("3") ? line_.side.box : line_.party.box)->setFocus(Qt::OtherFocusReason);
}

// Enters the grid at the first line's party; without lines the focus stays where it is, as row 1
// does not exist.
void FrmVoucher::goToGrid()
{
    if (lineCount() < 1)
        return;
    lines_.grid->setFocus(Qt::OtherFocusReason);
    lines_.grid->setCurrentCell(1, 1);
}

void FrmVoucher::openPartyList()
{
    // Which accounts the list offers: a type that could not be read opens no list (said),
    // rather than one of no accounts.
    const std::optional<AccountGroupFilter> offered =
        common::listOrSay([this](db::Connection &cnn) { return GetVoucherLineAccountFilter(cnn, *this); });
    if (!offered) {
        line_.party.box->setFocus(Qt::OtherFocusReason);
        return;
    }
    const AccountGroupFilter &filter = *offered;
    QString sql = QStringLiteral("SELECT p.Pcode, p.Pname, p.Address1, p.Address2, p.City, p.State, p.Phone, p.Mobile, "
                                 "g.Groupname FROM Party p LEFT JOIN AccountGroup g ON g.Groupno = p.Acctype");
    db::Params params;
    // One placeholder per group keeps the group numbers out of the SQL text: groups 3 and 7 give
    // "IN (?, ?)" with two parameters. An account without a group counts as group 0 and is offered
    // only if the filter lists 0.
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
    // Captions, widths and alignments have nine entries each, matching the nine selected columns
    // by position; a column added to the query needs one in all three.
    picklists::ShowMultiColumnPickList(
        line_.party.box, sql, line_.party.box,
        QStringLiteral("CODE,NAME,ADDRESS1,ADDRESS2,CITY,STATE,PHONE,MOBILE,UNDER GROUP"),
        QStringLiteral("1000,3500,3500,3500,2000,2000,2000,2000,2000"), QStringLiteral("1,1,1,1,1,1,1,1,1"), 1, 0,
        params);
    // The focus moves on to the amount only when the party lookup resolves the box; otherwise it
    // is left alone.
    if (!partyLookup_->resolve())
        return;
    const QString side = line_.side.box->text().trimmed();
    if (side == QLatin1String("CR"))
        line_.cr.box->setFocus(Qt::OtherFocusReason);
    else if (side == QLatin1String("DR"))
        line_.dr.box->setFocus(Qt::OtherFocusReason);
}

} // namespace raridi::accounts
