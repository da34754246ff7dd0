/*
 * Puts the receipt, inflow-outflow, voucher and account-summary reports behind the general report
 * window's menu items. A menu handler checks the user's right, asks for the period and, for some
 * reports, for the classes, students, types or accounts. It then hands run a callback that reads
 * the records, sets the progress scale and builds the list. The two bool functions skip the
 * dialogs and take the period as arguments, and the menu handlers for those reports end in them.
 * registerReceiptReports ties the menu item names to the handlers.
 */
#include "registers/ModReceiptReports.h"

#include "common/AppState.h"
#include "output/FrmReports.h"
#include "output/ReportFrame.h"
#include "output/ReportStep.h"
#include "picklists/Dialogs.h"
#include "registers/FeeReceiptReports.h"
#include "registers/VoucherReports.h"
#include "ui/FlexGrid.h"
#include "users/Rights.h"

#include <functional>
#include <optional>

namespace raridi::registers {

namespace {

// The rights of the main menu's registers of the same data.
const char *kFeeReceiptRight = "mnuFreceiptRpt(16)";
const char *kReceiptDetailRight = "mnuFreceiptRpt(13)";
const char *kReceiptSummaryRight = "mnuFreceiptRpt(0)";
const char *kInflowOutflowRight = "mnuinflowoutflow(0)";
// Guards the summary of chosen accounts, whose title has the same head as the inflow-outflow
// summary although the two have separate rights.
const char *kAccountLedgerRight = "mnupartyacledger(0)";
// One key covers all five voucher reports, so they are granted or withheld together.
const char *kVoucherRight = "mnumultivoucher(0)";

bool allowed(const char *rightKey) { return users::checkRight(QString::fromLatin1(rightKey), users::Role::Open); }

// The head must bring its own trailing blank, since nothing is put between it and the first date:
// "FEE RECEIPT FROM " gives "FEE RECEIPT FROM <from> TO <to>".
QString titled(const char *head, const picklists::DatePeriod &p)
{
    return QString::fromLatin1(head) + p.from.toString() + QStringLiteral(" TO ") + p.to.toString();
}

// The right, then the period; none when the right is withheld or Esc ends the dialog.
std::optional<picklists::DatePeriod> start(output::FrmReports &w, const char *rightKey)
{
    // Tested before the dialog opens, so a user without the right is not asked for a period.
    if (!allowed(rightKey))
        return std::nullopt;
    return picklists::ShowDatePeriodDialog(&w);
}

// The codes chosen in the option window (every one when none is ticked); none after
// Reject, when there is nothing to offer, or when the list cannot be read (said).
std::optional<QList<qint64>> choose(output::FrmReports &w, const QString &title,
                                    const std::function<picklists::OptionList(db::Connection &)> &fill)
{
    picklists::ReportOptions options;
    try {
        // The list is read before the window opens, so a std::exception from the query is reported
        // under the report's title and ends the choice there.
        options.List1 = fill(common::Cnn());
    } catch (const std::exception &e) {
        output::notShown(title, e);
        return std::nullopt;
    }
    const picklists::ReportOptionsResult answer = picklists::ShowReportOptions(options, &w);
    // An answer without items counts as no choice, so callers never go on with a selection made
    // from an empty list.
    if (!answer || answer.List1.items.isEmpty())
        return std::nullopt;
    return answer.List1.chosenData();
}

// Reads and lays out the report with the progress window up: drawn (empty) before the
// read, given its one scale once the records are counted (the records + 2 steps: the
// start, one a record, the end), then stepped as each record read is handled, the last
// step after the rows are laid out, which fills the bar.
using Build = std::function<output::ReportList(output::ReportProgress &progress, const RecordStep &recordStep)>;
bool run(output::FrmReports &w, const QString &title, const char *rightKey, const Build &build)
{
    // The callback has a fixed order: build calls started once its records are read, and only then
    // lays them out, because the scale is not known before the count is.
    return output::runReport(w, title, QString::fromLatin1(rightKey), [&](picklists::ProgressWindow &bar) {
        output::ReportProgress progress(&bar);
        // The step holds a reference to the local progress object, so build may use it only while
        // it runs and must not keep it.
        output::ReportList list = build(progress, [&progress] { progress.AdvanceReportProgress(); });
        // With 10 records the scale is 12: one for the start, ten from recordStep and this last
        // one. A builder that steps more or less than once a record would put the bar out of line
        // with the scale.
        progress.AdvanceReportProgress(); // the rows laid out
        return list;
    });
}

// The scale once the records are read: their count + 2, so that the last step reaches the end.
void started(output::ReportProgress &progress, size_t records) { progress.StartReportProgress(int(records) + 2); }

// Common path of the four fee receipt items. Only the class and student reports open the option
// window; the other two pass an empty list, with which readFeeReceipts takes every receipt.
void feeReceipts(output::FrmReports &w, FeeReceiptReport report)
{
    const std::optional<picklists::DatePeriod> p = start(w, kFeeReceiptRight);
    if (!p)
        return;
    // Heads the option window and its error message; showFeeReceipts builds the same text again
    // for the report itself.
    const QString title = titled("FEE RECEIPT FROM ", *p);
    QList<qint64> chosen;
    if (report == FeeReceiptReport::ByClass || report == FeeReceiptReport::ByStudent) {
        const auto c = choose(w, title, [&](db::Connection &cnn) {
            return report == FeeReceiptReport::ByClass ? feeReceiptClasses(cnn, p->from, p->to)
                                                       : feeReceiptStudents(cnn, p->from, p->to);
        });
        // Tests whether there was an answer at all, not whether the list is empty.
        if (!c)
            return;
        chosen = *c;
    }
    showFeeReceipts(w, report, p->from, p->to, chosen);
}

// Common path of the five voucher items. The chosen codes are voucher types or accounts depending
// on report, so the two must be passed on together.
void voucherDetail(output::FrmReports &w, VoucherReport report)
{
    const std::optional<picklists::DatePeriod> p = start(w, kVoucherRight);
    if (!p)
        return;
    const QString title = titled("VOUCHER DETAIL FROM ", *p);
    QList<qint64> chosen;
    if (report == VoucherReport::ChosenTypes || report == VoucherReport::ChosenAccounts) {
        const auto c = choose(w, title, [&](db::Connection &cnn) {
            return report == VoucherReport::ChosenTypes ? voucherTypesOffered(cnn, p->from, p->to)
                                                        : voucherAccountsOffered(cnn, p->from, p->to);
        });
        if (!c)
            return;
        chosen = *c;
    }
    run(w, title, kVoucherRight, [&](output::ReportProgress &progress, const RecordStep &step) {
        const std::vector<VoucherLine> lines = readVoucherLines(common::Cnn(), report, p->from, p->to, chosen);
        started(progress, lines.size());
        return buildVoucherDetail(report, lines, step);
    });
}

} // namespace

// Opens no dialog and makes no rights check of its own; the right key is only passed on through
// run.
bool showFeeReceipts(output::FrmReports &w, FeeReceiptReport report, const Date &from, const Date &to,
                     const QList<qint64> &chosen)
{
    const QString title = titled("FEE RECEIPT FROM ", {from, to});
    // Widths are measured with the window's grid here, so that buildFeeReceipts can stay free of
    // the window.
    const output::HeadingMeasure measure = output::measureInFont(w.MSHFlexGrid1);
    return run(w, title, kFeeReceiptRight, [&](output::ReportProgress &progress, const RecordStep &step) {
        const FeeReceiptData d = readFeeReceipts(common::Cnn(), report, from, to, chosen);
        // The rows are receipts, but days in the summary by date, so the scale follows the report.
        started(progress, d.rows.size());
        return buildFeeReceipts(report, d, measure, step);
    });
}

bool showMoneyReceiptDetail(output::FrmReports &w, const Date &from, const Date &to)
{
    return run(w, titled("FEE RECEIPT FROM ", {from, to}), kReceiptDetailRight,
               [&](output::ReportProgress &progress, const RecordStep &step) {
                   const std::vector<MoneyReceipt> receipts = readMoneyReceiptDetail(common::Cnn(), from, to);
                   // Counts receipts, not their items or lines: 3 receipts with 40 fee-head lines
                   // give a scale of 5.
                   started(progress, receipts.size());
                   return buildMoneyReceiptDetail(receipts, step);
               });
}

void ShowMiscFeeReceiptSummaryDateWise(output::FrmReports &w) { feeReceipts(w, FeeReceiptReport::SummaryByDate); }
void ShowMiscFeeReceiptDetailDateWise(output::FrmReports &w) { feeReceipts(w, FeeReceiptReport::DetailByDate); }
void ShowMiscFeeReceiptClassWise(output::FrmReports &w) { feeReceipts(w, FeeReceiptReport::ByClass); }
void ShowMiscFeeReceiptStudentWise(output::FrmReports &w) { feeReceipts(w, FeeReceiptReport::ByStudent); }

void ShowMiscInflowOutflowSummaryDateWise(output::FrmReports &w)
{
    const std::optional<picklists::DatePeriod> p = start(w, kInflowOutflowRight);
    if (!p)
        return;
    run(w, titled("INFLOW-OUTFLOW SUMMARY  ", *p), kInflowOutflowRight,
        [&](output::ReportProgress &progress, const RecordStep &step) {
            // The settings are read inside the callback too, when the progress window is already
            // up.
            const std::vector<FlowDay> days =
                readInflowOutflow(common::Cnn(), readFlowSettings(common::Cnn()), p->from, p->to);
            started(progress, days.size());
            return buildInflowOutflow(days, step);
        });
}

void ShowMiscMoneyReceiptSummaryDateBillWise(output::FrmReports &w)
{
    const std::optional<picklists::DatePeriod> p = start(w, kReceiptSummaryRight);
    if (!p)
        return;
    const QString title = titled("FEE RECEIPT SUMMARY FROM ", *p);
    // The classes come from the class master whatever the period, so a class without receipts in
    // it can be offered, unlike in the class-wise fee receipts.
    const auto classes = choose(w, title, [](db::Connection &cnn) { return moneyReceiptClasses(cnn); });
    if (!classes)
        return;
    run(w, title, kReceiptSummaryRight, [&](output::ReportProgress &progress, const RecordStep &step) {
        const std::vector<MoneyReceiptLine> lines = readMoneyReceiptSummary(common::Cnn(), p->from, p->to, *classes);
        // Here a record is one settled item, so a receipt that settles three items counts three
        // times.
        started(progress, lines.size());
        return buildMoneyReceiptSummary(lines, step);
    });
}

void ShowMiscMoneyReceiptDetailDateBillWise(output::FrmReports &w)
{
    const std::optional<picklists::DatePeriod> p = start(w, kReceiptDetailRight);
    if (!p)
        return;
    showMoneyReceiptDetail(w, p->from, p->to);
}

void ShowMiscVoucherDetailDateWise(output::FrmReports &w) { voucherDetail(w, VoucherReport::ByDate); }
void ShowMiscVoucherDetailTypeWise(output::FrmReports &w) { voucherDetail(w, VoucherReport::ByType); }
void ShowMiscVoucherDetailDatePeriod(output::FrmReports &w) { voucherDetail(w, VoucherReport::Period); }
void ShowMiscVoucherDetailSelectedTypes(output::FrmReports &w) { voucherDetail(w, VoucherReport::ChosenTypes); }
void ShowMiscVoucherDetailSelectedAccounts(output::FrmReports &w) { voucherDetail(w, VoucherReport::ChosenAccounts); }

void ShowMiscAccountSummarySelected(output::FrmReports &w)
{
    const std::optional<picklists::DatePeriod> p = start(w, kAccountLedgerRight);
    if (!p)
        return;
    const QString title = titled("INFLOW-OUTFLOW SUMMARY  ", *p);
    const auto accounts = choose(w, title, [&](db::Connection &cnn) { return accountSummaryAccounts(cnn, p->from, p->to); });
    if (!accounts)
        return;
    run(w, title, kAccountLedgerRight, [&](output::ReportProgress &progress, const RecordStep &step) {
        db::Connection &cnn = common::Cnn();
        // The CashAccno lookup is an argument, so it finishes on this connection before
        // readAccountSummary starts.
        const AccountSummaryData d =
            readAccountSummary(cnn, *accounts, p->from, p->to, raridiGroup(cnn, QStringLiteral("CashAccno")));
        // The scale counts days, however many accounts were chosen.
        started(progress, d.days.size());
        return buildAccountSummary(d, step);
    });
}

void registerReceiptReports()
{
    // The item texts are lookup keys and poor guides to the report: mnuinoutflowDetail runs the
    // voucher detail by type, not an inflow-outflow report. A new report needs a row here and a
    // handler that takes the window and returns nothing.
    const struct {
        const char *item;
        output::GeneralReport report;
    } items[] = {
        {"mnufrecdatesummary", ShowMiscFeeReceiptSummaryDateWise},
        {"mnudatewisefeercpt", ShowMiscFeeReceiptDetailDateWise},
        {"mnufeereceiptClass", ShowMiscFeeReceiptClassWise},
        {"mnufeereceiptStd", ShowMiscFeeReceiptStudentWise},
        {"mnuinoutflowsummary", ShowMiscInflowOutflowSummaryDateWise},
        {"mnurfres", ShowMiscMoneyReceiptSummaryDateBillWise},
        {"mnuFrerow", ShowMiscMoneyReceiptDetailDateBillWise},
        {"vouchertewise", ShowMiscVoucherDetailDateWise},
        {"mnuinoutflowDetail", ShowMiscVoucherDetailTypeWise},
        {"mnuvchdateper", ShowMiscVoucherDetailDatePeriod},
        {"mnuVctypevoucher", ShowMiscVoucherDetailSelectedTypes},
        {"AccountVoucher", ShowMiscVoucherDetailSelectedAccounts},
        {"mnuinoutaccount", ShowMiscAccountSummarySelected},
    };
    for (const auto &i : items)
        output::registerGeneralReport(QString::fromLatin1(i.item), i.report);
}

} // namespace raridi::registers
