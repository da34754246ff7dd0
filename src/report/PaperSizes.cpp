/*
 * Looks paper codes up in a fixed table and turns the entry into a size in twips or a QPageSize.
 * Both conversions go through paperInfo, so a code outside the table gives nullopt from all three
 * functions, and callers handle the printer's own and user-defined codes themselves.
 */
#include "report/PaperSizes.h"

namespace raridi::report {

namespace {
constexpr auto In = QPageSize::Inch;
constexpr auto Mm = QPageSize::Millimeter;

// Width and height are in the unit of the last column, so they mean nothing without it. Codes are
// matched by value, not by position.
const PaperInfo kPapers[] = {
    {1, "Letter", 8.5, 11, In},
    {2, "Letter Small", 8.5, 11, In},
    {3, "Tabloid", 11, 17, In},
    {4, "Ledger", 17, 11, In},
    {5, "Legal", 8.5, 14, In},
    {6, "Statement", 5.5, 8.5, In},
    {7, "Executive", 7.25, 10.5, In},
    {8, "A3", 297, 420, Mm},
    {9, "A4", 210, 297, Mm},
    {10, "A4 Small", 210, 297, Mm},
    {11, "A5", 148, 210, Mm},
    {12, "B4", 250, 354, Mm},
    {13, "B5", 182, 257, Mm},
    {14, "Folio", 8.5, 13, In},
    {15, "Quarto", 215, 275, Mm},
    {16, "10x14", 10, 14, In},
    {17, "11x17", 11, 17, In},
    {18, "Note", 8.5, 11, In},
    {19, "Envelope 9", 3.875, 8.875, In},
    {20, "Envelope 10", 4.125, 9.5, In},
    {21, "Envelope 11", 4.5, 10.375, In},
    {22, "Envelope 12", 4.75, 11, In},
    {23, "Envelope 14", 5, 11.5, In},
    {24, "C Sheet", 17, 22, In},
    {25, "D Sheet", 22, 34, In},
    {26, "E Sheet", 34, 44, In},
    {27, "Envelope DL", 110, 220, Mm},
    {28, "Envelope C5", 162, 229, Mm},
    {29, "Envelope C3", 324, 458, Mm},
    {30, "Envelope C4", 229, 324, Mm},
    {31, "Envelope C6", 114, 162, Mm},
    {32, "Envelope C65", 114, 229, Mm},
    {33, "Envelope B4", 250, 353, Mm},
    {34, "Envelope B5", 176, 250, Mm},
    {35, "Envelope B6", 176, 125, Mm},
    {36, "Envelope Italy", 110, 230, Mm},
    {37, "Envelope Monarch", 3.875, 7.5, In},
    {38, "Envelope Personal", 3.625, 6.5, In},
    {39, "Fanfold US", 14.875, 11, In},
    {40, "Fanfold Standard German", 8.5, 12, In},
    {41, "Fanfold Legal German", 8.5, 13, In},
};
} // namespace

std::optional<PaperInfo> paperInfo(int code)
{
    for (const PaperInfo &p : kPapers)
        if (p.code == code)
            return p;
    return std::nullopt;
}

std::optional<QSizeF> paperSizeTwips(int code)
{
    auto p = paperInfo(code);
    if (!p)
        return std::nullopt;
    // Twips per unit: 1440 for inches, about 56.69 for millimetres. Letter gives 12240 x 15840, A4
    // about 11906 x 16838.
    double f = p->unit == QPageSize::Inch ? TwipsPerInch : TwipsPerInch / 25.4;
    return QSizeF(p->width * f, p->height * f);
}

std::optional<QPageSize> pageSizeForCode(int code)
{
    auto p = paperInfo(code);
    if (!p)
        return std::nullopt;
    // ExactMatch keeps the table's own figures, where a fuzzy match could take a standard size
    // that is merely close.
    return QPageSize(QSizeF(p->width, p->height), p->unit, QString::fromLatin1(p->name),
                     QPageSize::ExactMatch);
}

} // namespace raridi::report
