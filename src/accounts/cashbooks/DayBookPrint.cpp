/*
 * Prints the day books: PrintDayBook picks the form for the kind of book, gathers the tables that
 * fill it and runs the report on the shared connection. registerDayBookForms declares the same
 * forms to the print module, so the numbers there and in dayBookForm have to agree.
 */
#include "accounts/cashbooks/DayBookPrint.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "output/PrintableForms.h"

namespace raridi::accounts {

int dayBookForm(DayBookKind kind, db::Connection &cnn)
{
    switch (kind) {
    case DayBookKind::RaridiFee: return kRaridiFeeBookForm;
    case DayBookKind::MonthlyFee: return kMonthlyFeeBookForm;
    case DayBookKind::Admission: return kAdmissionBookForm;
    case DayBookKind::Employees: return kEmployeesBookForm;
    case DayBookKind::Purchase: return kPurchaseBookForm;
    case DayBookKind::Sales: {
        // The sales book has no fixed number: it is looked up by form name at each print, and 0
        // comes back when there is none.
        const QVariant no = common::GetPrintFormNo(QString::fromLatin1(kSalesBookFormName), cnn);
        return no.isValid() ? no.toInt() : 0;
    }
    }
    return 0;
}

QList<report::DataTable> dayBookPrintTables(DayBookKind kind, const BookPage &shown, db::Connection &cnn)
{
    // The lines afresh for the day shown; the header from what the window shows.
    DayBook book = computeDayBook(kind, cnn, shown.first);
    QList<report::DataTable> tables;
    tables << book.printList1 << book.printList2;
    QStringList problems;
    const QList<report::DataTable> header = output::runQueryList(cnn, QStringLiteral("SELECT * FROM MFBHF"), &problems);
    // An empty table holds the place when the query yields none, so the tables after it keep their
    // position in the list.
    tables << (header.isEmpty() ? report::DataTable() : header.first());
    // A window with a single grid gives an empty second total instead of reading past the list.
    const Money first = shown.grids.size() > 0 ? shown.grids[0].total : Money();
    const Money second = shown.grids.size() > 1 ? shown.grids[1].total : Money();
    // Totals go in as whole paise, 1,250.50 as 125050, and the last list names the two columns
    // that hold them. Balances go in as the text the window shows.
    report::DataTable row({QStringLiteral("Mdate"), QStringLiteral("Obal"), QStringLiteral("Cbal"), QStringLiteral("TColl"),
                           QStringLiteral("TPaid"), QStringLiteral("Month")},
                          {{shown.first.qdate(), shown.openingText(), shown.closingText(),
                            QVariant::fromValue<qint64>(first.paise()), QVariant::fromValue<qint64>(second.paise()),
                            QString()}},
                          {QStringLiteral("TColl"), QStringLiteral("TPaid")});
    row.name = QStringLiteral("Table7");
    tables << row << book.printOwing;
    if (kind == DayBookKind::RaridiFee) {
        report::DataTable accounts({QStringLiteral("Pcode"), QStringLiteral("Pname")}, {});
        accounts.name = QStringLiteral("Party");
        // Columns are found by name, so their order in printOwing may change. The account's name
        // comes from "Party" and goes out as "Pname".
        const int code = book.printOwing.columnIndex(QStringLiteral("Pcode"));
        const int name = book.printOwing.columnIndex(QStringLiteral("Party"));
        for (const QVariantList &r : book.printOwing.rows)
            accounts.rows.append({r.value(code), r.value(name)});
        tables << accounts;
    }
    return tables;
}

output::RunOutcome PrintDayBook(DayBookKind kind, const BookPage &shown)
{
    db::Connection &cnn = common::Cnn();
    return output::RunPrintFormReport(QStringLiteral("DBOOK"), dayBookForm(kind, cnn), dayBookPrintTables(kind, shown, cnn),
                                      QString(), cnn);
}

void registerDayBookForms()
{
    auto form = [](int no, const char *name, const char *layout, const char *display) {
        output::PrintableForm f;
        f.formno = no;
        // The sales form passes 0 and so is registered without a fixed number, in step with the
        // look-up in dayBookForm.
        f.fixedNumber = no != 0;
        f.formname = QString::fromLatin1(name);
        f.displayName = QString::fromLatin1(display);
        f.style.name = QString::fromLatin1(layout);
        f.style.layout = QString::fromLatin1(layout);
        output::registerPrintableForm(f);
    };
    form(kRaridiFeeBookForm, "SFEEBOOK", "SFEEBOOK", "RARIDI FEE BOOK");
    form(kMonthlyFeeBookForm, "MFEEBOOK", "MFEEBOOK", "MONTHLY FEE BOOK");
    form(kAdmissionBookForm, "ADMBOOK", "ADMBOOK", "ADMISSION BOOK");
    form(kEmployeesBookForm, "EMPBOOK", "EMPBOOK", "EMPLOYEES BOOK");
    form(kPurchaseBookForm, "PURBOOK", "PURBOOK", "PURCHASE BOOK");
    form(0, kSalesBookFormName, "SALEBOOK", "SALES BOOK");
}

} // namespace raridi::accounts
