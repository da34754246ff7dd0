/*
 * Turns one stored extra fee into the tables its print form takes, and runs that form.
 * PrintExtraFee checks the Print right, has extraFeePrintTables build the tables through
 * loadExtraFee, looks up the form's number and hands everything to the report runner.
 * Registration, number look-up and run share one form name constant, so they stay on the same
 * form.
 */
#include "fees/ExtraFeePrint.h"

#include "common/AppState.h"
#include "common/Lookup.h"
#include "fees/ExtraFees.h"
#include "output/PrintableForms.h"
#include "output/ReportRunner.h"
#include "ui/Msg.h"
#include "users/Rights.h"

namespace raridi::fees {

void registerExtraFeePrintForm()
{
    output::registerNamedPrintableForm(QString::fromLatin1(kExtraFeePrintForm), QString::fromLatin1(kExtraFeeLayout));
}

QList<report::DataTable> extraFeePrintTables(db::Connection &cnn, qint64 sno)
{
    const ExtraFee x = loadExtraFee(cnn, sno);
    // The empty list is the sign PrintExtraFee reads as "not saved", so a stored extra fee must
    // give at least one table.
    if (!x.stored)
        return {};
    QList<QVariantList> lines;
    Money total;
    for (const ExtraFeeStudent &st : x.students) {
        lines << QVariantList{st.name, st.classSection, st.rollNo, st.amount.paise()};
        total += st.amount;
    }
    // A blank fee month charges every fee month.
    const QString month = x.feeMonth > 0 ? x.feeMonthName : QStringLiteral("EVERY FEE MONTH");
    // Nitems and Total are worked out from the loaded lines, not read from the stored header: two
    // students at 100.00 and 50.50 print as 2 and 15050 paise.
    report::DataTable head({QStringLiteral("Sno"), QStringLiteral("Sdate"), QStringLiteral("Feemonth"),
                            QStringLiteral("Feename"), QStringLiteral("Nitems"), QStringLiteral("Total")},
                           {QVariantList{x.sno, x.sdate.isNull() ? QString() : x.sdate.toString(), month, x.feeName,
                                         qint64(x.students.size()), total.paise()}},
                           {QStringLiteral("Total")});
    head.name = QStringLiteral("ExtraFee");
    report::DataTable body({QStringLiteral("Studentname"), QStringLiteral("Class"), QStringLiteral("Rollno"),
                            QStringLiteral("Amount")},
                           lines, {QStringLiteral("Amount")});
    body.name = QStringLiteral("Lines");
    QList<report::DataTable> tables{head, body};
    tables << output::runQueryList(cnn, QStringLiteral("SELECT * FROM MFBHF"));
    return tables;
}

void PrintExtraFee(qint64 sno)
{
    if (!users::checkRight(QString::fromLatin1(kExtraFeesMenuKey), users::Role::Print))
        return;
    db::Connection &cnn = common::Cnn();
    QList<report::DataTable> tables;
    try {
        tables = extraFeePrintTables(cnn, sno);
    } catch (const db::Error &e) {
        ui::Msg::error(QStringLiteral("Extra Fee Not Printed: ") + e.message() + QStringLiteral(" ???"));
        return;
    }
    if (tables.isEmpty()) {
        ui::Msg::information(QStringLiteral("Extra Fee No %1 Not Saved ???").arg(sno));
        return;
    }
    // When the look-up throws, the number stays 0 and the form is still run, found by its name and
    // 0.
    qint64 formno = 0;
    try {
        formno = common::GetPrintFormNo(QString::fromLatin1(kExtraFeePrintForm), cnn).toLongLong();
    } catch (const db::Error &) {
    }
    output::RunPrintFormReport(QString::fromLatin1(kExtraFeePrintForm), formno, tables, QString(), cnn);
}

} // namespace raridi::fees
