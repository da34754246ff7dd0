// The voucher screen's save, delete, list and print: the voucher read from the boxes and
// grid, the save step with its checks and rights, and what follows a save or a delete.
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

// ---- saving, deleting, listing, printing ----------------------------------------------

VoucherEntry FrmVoucher::entryFromScreen() const
{
    VoucherEntry e;
    e.number = text1_->text();
    e.dateText = mask1_->Text();
    e.typeName = text20_->text();
    e.typeNumber = text10_->text();
    e.mop = text23_->text().trimmed();
    e.mopNo = text2_->text();
    e.mopDateText = mask2_->Text();
    e.mopBank = text3_->text();
    e.mopAmount = common::shownAmount(text4_->text());
    e.clearDateText = mask3_->Text();
    e.narration = text11_->text();
    for (int r = 1; r < grid_->Rows(); ++r) {
        VoucherLine l;
        l.side = grid_->TextMatrix(r, 0);
        l.party = grid_->TextMatrix(r, 1);
        l.cr = common::shownAmount(grid_->TextMatrix(r, 2));
        l.dr = common::shownAmount(grid_->TextMatrix(r, 3));
        l.pcode = qint64(db::val(grid_->TextMatrix(r, 4)));
        e.lines.push_back(l);
    }
    e.asNew = mode_ == ui::EntryMode::New;
    return e;
}

void FrmVoucher::focusField(VoucherField f)
{
    QWidget *w = nullptr;
    switch (f) {
    case VoucherField::Number: w = text1_; break;
    case VoucherField::Date: w = mask1_; break;
    case VoucherField::TypeName: w = text20_; break;
    case VoucherField::Mop: w = text23_; break;
    case VoucherField::MopDate: w = mask2_; break;
    case VoucherField::ClearDate: w = mask3_; break;
    case VoucherField::Party: w = text5_; break;
    case VoucherField::Lines: w = lineCount() > 0 ? static_cast<QWidget *>(grid_) : text5_; break;
    case VoucherField::None: break;
    }
    if (w && w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::SaveVoucher()
{
    QString why;
    if (!common::readAmount(text4_->text(), &why)) {
        ui::Msg::information(why);
        text4_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const VoucherEntry e = entryFromScreen();
    const auto stopAt = [this](const QString &message, VoucherField field) {
        return parts::SaveStop{message, parts::SaveStop::Icon::Information, [this, field] { focusField(field); }};
    };
    parts::runEntrySave({
        .menuKey = {},
        .mode = e.asNew ? ui::EntryMode::New : ui::EntryMode::Stored,
        .check = [&]() -> std::optional<parts::SaveStop> {
            std::optional<VoucherRefusal> refusal;
            try {
                refusal = checkVoucherEntry(common::Cnn(), e);
            } catch (const std::exception &ex) {
                refusal = VoucherRefusal{QStringLiteral("Voucher Not Saved: %1 ???").arg(QString::fromUtf8(ex.what())),
                                         VoucherField::None};
            }
            if (!refusal)
                return std::nullopt;
            if (refusal->clearTypeName)
                text20_->clear();
            return stopAt(refusal->message, refusal->focus);
        },
        .save = [&]() -> std::optional<parts::SaveStop> {
            const VoucherSaveOutcome out = saveVoucherRecord(common::Cnn(), e);
            if (out.status == VoucherSaveOutcome::Refused)
                return stopAt(out.refusal.message, out.refusal.focus);
            if (out.status != VoucherSaveOutcome::Saved)
                return parts::SaveStop{QStringLiteral("Voucher Not Saved: %1 ???").arg(out.error),
                                       parts::SaveStop::Icon::Information, {}};
            return std::nullopt;
        },
        .saved = [&] {
            common::SaveLastVoucherType(text20_->text(), text10_->text());
            dirty_ = false;
            if (e.asNew) {
                if (ui::Msg::question(QStringLiteral("Print ???\rAre You Sure ?"), {}, false) &&
                    users::checkFormRight(this, users::Role::Print))
                    PrintVoucher();
                takeNextNumber();
                text23_->setFocus(Qt::OtherFocusReason);
            } else {
                text1_->setFocus(Qt::OtherFocusReason);
            }
        },
        .notSaved = QStringLiteral("Voucher Not Saved ???"),
        // The right follows the screen's own menu item (the voucher type's).
        .askRight = false,
        .afterRight = [&] { return users::checkFormRight(this, e.asNew ? users::Role::Save : users::Role::Modify); },
    });
}

void FrmVoucher::DeleteVoucher()
{
    const VoucherDeleteOutcome out = deleteVoucherRecord(common::Cnn(), text1_->text());
    if (out.status == VoucherDeleteOutcome::Refused) {
        ui::Msg::information(out.message);
        text1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (out.status == VoucherDeleteOutcome::Failed) {
        ui::Msg::information(QStringLiteral("Voucher Not Deleted: %1 ???").arg(out.message));
        return;
    }
    const QString n = text1_->text();
    text1_->setText(QString());
    text1_->setText(n);
    text23_->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::ListVouchers()
{
    label5_->clear();
    std::vector<VoucherListRow> rows = common::readOrNone(listVouchers, text10_->text());
    grid3_->Clear();
    grid3_->setRows(std::max<int>(2, int(rows.size()) + 1));
    grid3_->setCols(8);
    const char *heads[8] = {"No.", "Date", "M.O.P", "M.O.P No.", "M.O.P. Bank", "M.O.P Date", "Clear Date", "Voucher"};
    const int widths[8] = {1200, 1200, 1200, 1500, 2800, 1200, 1200, 2000};
    for (int c = 0; c < 8; ++c) {
        grid3_->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        grid3_->setColWidth(c, widths[c]);
        grid3_->setColAlignment(c, 2);
    }
    grid3_->setFixedCols(0);
    grid3_->setFixedRows(1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const VoucherListRow &v = rows[i];
        const int r = int(i) + 1;
        const QStringList cells{v.number, v.date, v.mop, v.mopNo, v.mopBank, v.mopDate, v.clearDate, v.typeName};
        for (int c = 0; c < 8; ++c)
            grid3_->setTextMatrix(r, c, cells[c]);
    }
    frame10_->show();
    frame10_->raise();
    grid3_->setCurrentCell(1, 1);
    grid3_->setFocus(Qt::OtherFocusReason);
}

void FrmVoucher::PrintVoucher()
{
    output::RunPrintFormReport(QString::fromLatin1(kVoucherReportCode), kVoucherPrintForm, voucherPrintQueries(),
                               QString(), common::Cnn(), voucherPrintParams(text1_->text()));
}

} // namespace raridi::accounts
