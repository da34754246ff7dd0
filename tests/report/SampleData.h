#pragma once
// Sample tables for the engine's test layouts (resources/reports/test), and helpers
// that run the PDF tools of poppler-utils.

#include "report/DataTable.h"
#include "report/Report.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace raridi::report::test {

QString layoutPath(const QString &baseName);      // resources/reports/test/<base>.json
QString outputDir();                               // ${RARIDI_BUILD_DIR}/reports, created
std::unique_ptr<Report> openLayout(const QString &baseName);

// School heading lines, as the heading-lines table gives them.
DataTable headingTable();

// Fee register: 42 receipts 1001..1042 of classes I, II, III (codes 1..3, interleaved),
// each with fee lines: Tuition Fee 1,250.00; Computer Fee 300.50 for even numbers;
// Late Fine 25.00 for multiples of 5.
struct FeeData {
    DataTable receipts, feeLines;
    qint64 total = 0;                  // paise
    qint64 classTotal[4] = {0, 0, 0, 0};
};
FeeData feeData();
// Feeds the fee register as the report runner does: one list for the main report and
// for every sub-report.
void feedFeeRegister(Report &r, const FeeData &d);

// Admission form: students 1..3; student 2 has no stored photo. Photos are solid
// colours: 1 red, 3 blue.
DataTable students();
DataTable photos();
QByteArray solidPng(const QColor &c, int w = 60, int h = 72);

DataTable passes(int count);                       // exact-height layout
DataTable dues();                                  // text register

// Feeds any test layout with its sample tables.
void feedSample(Report &r, const QString &baseName);

// Runs a program; its standard output, or a null QString when it could not run.
QString runTool(const QString &program, const QStringList &args);
QString pdfText(const QString &pdfPath);          // pdftotext -layout
QSizeF pdfPageSizePoints(const QString &pdfPath); // pdfinfo "Page size"
int pdfPageCount(const QString &pdfPath);
// The first word equal to `word` in `pdftotext -bbox`: its top left in points.
std::optional<QPointF> pdfWordPosition(const QString &pdfPath, const QString &word);

} // namespace raridi::report::test
