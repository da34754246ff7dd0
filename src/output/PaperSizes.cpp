/*
 * Maps paper names to codes from one table that serves both the offered list and the lookup of
 * typed names.
 */
#include "output/PaperSizes.h"

#include <QLineEdit>

namespace raridi::output {
namespace {
struct PaperName { const char *name; int code; };
// Order matters: the first 43 entries are the offered list, and the last one is reached only by
// lookup. A name added before it needs the loop bound in paperSizeNames raised too.
const PaperName kPapers[] = {
    {"EXACT HEIGHT", -1}, {"CUSTOM", 256}, {"DEFAULT", 0}, {"LETTER", 1}, {"SMALL LETTER", 2},
    {"LEGAL", 5}, {"10x14", 16}, {"11x17", 17}, {"A3", 8}, {"A4", 9}, {"A5", 11}, {"B4", 12},
    {"B5", 13}, {"C SHEET", 24}, {"D SHEET", 25}, {"ENVELOPE 9", 19}, {"ENVELOPE 10", 20},
    {"ENVELOPE 11", 21}, {"ENVELOPE 12", 22}, {"ENVELOPE 14", 23}, {"ENVELOPE B4", 33},
    {"ENVELOPE B5", 34}, {"ENVELOPE B6", 35}, {"ENVELOPE C3", 29}, {"ENVELOPE C4", 30},
    {"ENVELOPE C5", 28}, {"ENVELOPE C6", 31}, {"ENVELOPE C65", 32}, {"ENVELOPE DL", 27},
    {"ENVELOPE ITALY", 36}, {"ENVELOPE MONARCH", 37}, {"ENVELOPE PERSONAL", 38},
    {"E SHEET", 26}, {"EXECUTIVE", 7}, {"FANFOLD LEGAL GERMAN", 41},
    {"FANFOLD STANDARD GERMAN", 40}, {"FANFOLD US", 39}, {"FOLIO", 14}, {"LEDGER", 4},
    {"NOTE", 18}, {"QUARTO", 15}, {"STATEMENT", 6}, {"TABLOID", 3}, {"A4 SMALL", 10},
};
} // namespace

QStringList paperSizeNames()
{
    QStringList out;
    for (int i = 0; i < 43; ++i)
        out << QString::fromLatin1(kPapers[i].name);
    return out;
}

// Blanks are dropped only at the ends: " A4 " gives 9, while "a4" gives nullopt.
std::optional<int> paperSizeCode(const QString &name)
{
    const QString t = name.trimmed();
    for (const auto &p : kPapers)
        if (t == QLatin1String(p.name))
            return p.code;
    return std::nullopt;
}

bool LookupPaperSizeCode(QLineEdit *nameBox, QLineEdit *codeBox)
{
    if (!nameBox)
        return false;
    // The optional is tested, not the code itself, since DEFAULT has the valid code 0.
    auto code = paperSizeCode(nameBox->text());
    if (!code)
        return false;
    // The code box may be null; the result then just tells whether the name is known.
    if (codeBox)
        codeBox->setText(QString::number(*code));
    return true;
}

} // namespace raridi::output
