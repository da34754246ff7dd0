/*
 * Connects each menu item of the fee receipt reports to the register frame. An item number selects
 * a register, feeReceiptDescription turns it into a description, and runRegister takes that over.
 * The description carries two callbacks: one fills the option window, the other turns the user's
 * choice into criteria, reads the data and lays out the list. registerFeeReceiptScreens binds the
 * same item numbers to their menu keys, so a menu click ends in runFeeReceiptRegister.
 */
#include "registers/feereceipts/FeeReceiptScreens.h"

#include "ui/ScreenRegistry.h"

namespace raridi::registers::feereceipts {

namespace {

// The option window of the class-wise details: List1 the classes, List2 the sections,
// each by code, each item carrying its code.
picklists::ReportOptions classSectionOptions(db::Connection &cnn, const FrameChoice &)
{
    picklists::ReportOptions o;
    // The shown name comes first and the code second; the codes are what receiptCriteria later
    // takes out through chosenData.
    o.List1 = picklists::optionListFromQuery(cnn, QStringLiteral("SELECT Class, Classcode FROM Class ORDER BY Classcode"));
    o.List2 = picklists::optionListFromQuery(
        cnn, QStringLiteral("SELECT [Section], Sectioncode FROM [Section] ORDER BY Sectioncode"));
    o.List1.visible = o.List2.visible = true;
    return o;
}

} // namespace

ReceiptCriteria receiptCriteria(const FrameChoice &choice)
{
    ReceiptCriteria c;
    c.from = choice.from;
    c.to = choice.to;
    c.classes = choice.options.List1.chosenData();
    // chosenData stands for every listed entry when nothing is ticked, which is right for the
    // classes but would turn "no section ticked" into a condition on all listed sections. Leaving
    // the list empty keeps the sections out of the selection.
    if (choice.options.List2.ticked.contains(true))
        c.sections = choice.options.List2.chosenData();
    return c;
}

RegisterDescription feeReceiptDescription(const FeeReceiptRegister &r)
{
    RegisterDescription d;
    d.menuKey = r.menuKey();
    d.title = r.detail ? QStringLiteral("Fee Receipt Detail") : QStringLiteral("Fee Receipt Summary");
    d.askDates = true;
    if (r.asksClasses) {
        d.options = FrameOptions::Own;
        d.fillOptions = classSectionOptions;
        d.needsList1 = true; // Reject, a closed window or no class: nothing
    }
    d.firstRows = r.firstRowBlank ? 2 : 1;
    // The bound list asks for no progress, yet the build below makes the same progress calls for
    // every shape.
    d.progress = r.shape != ReceiptShape::BoundList;
    d.currentCol = 1;
    // The callback holds r by reference, so the register must outlive the description and its run.
    d.build = [&r](db::Connection &cnn, const FrameChoice &choice, FrameProgress &progress) {
        // Declared outside the block so that it survives it: the data read is released at the
        // block's end, before the list is returned.
        FeeReceiptList list;
        {
            const ReceiptData data = readFeeReceiptData(cnn, r, receiptCriteria(choice));
            const int n = mainRowCount(r, data);
            progress.start(n);
            // The details step once per line as they lay it out; the others at the end.
            int stepped = 0;
            list = buildFeeReceiptRegister(r, data, [&progress, &stepped] {
                progress.advance();
                ++stepped;
            });
            // Brings the steps to n + 1 whichever shape ran. With n = 40, a summary has stepped 0
            // times and advances 41 here; a detail of 40 lines has stepped 40 times and advances
            // 1.
            progress.advance(n + 1 - stepped);
        }
        return list;
    };
    return d;
}

output::FrmRaridiRegister *runFeeReceiptRegister(int item)
{
    const FeeReceiptRegister *r = feeReceiptRegister(item);
    if (!r)
        return nullptr;
    return runRegister(feeReceiptDescription(*r));
}

// These numbers are menu indices, hence the gaps at the separators. Each must agree with its entry
// in the items table below, which takes the menu key and caption from the same number.
void ShowFeeReceiptSummaryDateBillWise() { runFeeReceiptRegister(0); }
void ShowFeeReceiptSummaryDateWiseHeadInRow() { runFeeReceiptRegister(1); }
void ShowFeeReceiptSummaryDateWiseClassInRow() { runFeeReceiptRegister(2); }
void ShowFeeReceiptSummaryClassWiseHeadInRow() { runFeeReceiptRegister(3); }
void ShowFeeReceiptSummaryDateHeadWiseHeadInColumn() { runFeeReceiptRegister(5); }
void ShowFeeReceiptSummaryDateHeadWiseDateInColumn() { runFeeReceiptRegister(6); }
void ShowFeeReceiptSummaryDateClassWiseClassInColumn() { runFeeReceiptRegister(7); }
void ShowFeeReceiptSummaryDateClassWiseDateInColumn() { runFeeReceiptRegister(8); }
void ShowFeeReceiptSummaryClassHeadWiseHeadInColumn() { runFeeReceiptRegister(9); }
void ShowFeeReceiptSummaryClassHeadWiseClassInColumn() { runFeeReceiptRegister(10); }
void ShowFeeReceiptDetailDateWiseHeadInRow() { runFeeReceiptRegister(12); }
void ShowFeeReceiptDetailBillWiseHeadInRow() { runFeeReceiptRegister(13); }
void ShowFeeReceiptDetailClassBillWiseHeadInRow() { runFeeReceiptRegister(14); }
void ShowFeeReceiptDetailDateWiseHeadInColumn() { runFeeReceiptRegister(16); }
void ShowFeeReceiptDetailBillWiseHeadInColumn() { runFeeReceiptRegister(17); }
void ShowFeeReceiptDetailClassBillWiseHeadInColumn() { runFeeReceiptRegister(18); }

void registerFeeReceiptScreens(ui::ScreenRegistry &registry)
{
    struct Item {
        int item;
        void (*run)();
    };
    const Item items[] = {
        {0, ShowFeeReceiptSummaryDateBillWise},
        {1, ShowFeeReceiptSummaryDateWiseHeadInRow},
        {2, ShowFeeReceiptSummaryDateWiseClassInRow},
        {3, ShowFeeReceiptSummaryClassWiseHeadInRow},
        {5, ShowFeeReceiptSummaryDateHeadWiseHeadInColumn},
        {6, ShowFeeReceiptSummaryDateHeadWiseDateInColumn},
        {7, ShowFeeReceiptSummaryDateClassWiseClassInColumn},
        {8, ShowFeeReceiptSummaryDateClassWiseDateInColumn},
        {9, ShowFeeReceiptSummaryClassHeadWiseHeadInColumn},
        {10, ShowFeeReceiptSummaryClassHeadWiseClassInColumn},
        {12, ShowFeeReceiptDetailDateWiseHeadInRow},
        {13, ShowFeeReceiptDetailBillWiseHeadInRow},
        {14, ShowFeeReceiptDetailClassBillWiseHeadInRow},
        {16, ShowFeeReceiptDetailDateWiseHeadInColumn},
        {17, ShowFeeReceiptDetailBillWiseHeadInColumn},
        {18, ShowFeeReceiptDetailClassBillWiseHeadInColumn},
    };
    // Each run opens a register window of its own; the registry keeps none.
    for (const Item &i : items) {
        // Every number listed above must have a register, since its key and caption are read from
        // it.
        const FeeReceiptRegister *r = feeReceiptRegister(i.item);
        // The function pointer is copied into the closure, which is called after this loop and its
        // table are gone.
        registry.registerScreen(r->menuKey(), QString::fromLatin1(r->caption), [run = i.run]() -> QWidget * {
            run();
            return nullptr;
        });
    }
}

} // namespace raridi::registers::feereceipts
