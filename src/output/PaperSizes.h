#pragma once
// Paper size names of the print styles and the paper code each stands for: the
// Windows paper numbers, 0 for the printer's own paper, 256 for a user-defined page
// and -1 for a page as long as the data ("EXACT HEIGHT").

#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;

namespace raridi::output {

inline constexpr int PaperExactHeight = -1;

// The 43 names offered in the paper list, in their order ("A4 SMALL" is accepted when
// typed but not offered).
QStringList paperSizeNames();
// The code of a name, compared exactly (case counts) after trimming blanks.
std::optional<int> paperSizeCode(const QString &name);
// Writes the code of the name box's paper into the code box; false (code box left as
// it was) when the name is not a paper size.
bool LookupPaperSizeCode(QLineEdit *nameBox, QLineEdit *codeBox);

} // namespace raridi::output
