#pragma once
// The two caption words of a window's header band ("Raridi" and the window's own word,
// such as "Accounts" or "Documents"), named as the window's boxes.

#include "masters/MasterWindowParts.h"

#include <QString>

namespace raridi::masters::parts {

// How wide the words stand: as the band drew them, or each a quarter wider.
enum class WordWidth { AsDrawn, QuarterWider };

// The header band's two caption words named `firstName` and `secondName`, reading
// "Raridi" and `word`.
void nameCaptionWords(const Header &header, const QString &firstName, const QString &secondName, const QString &word,
                      WordWidth width = WordWidth::QuarterWider);

} // namespace raridi::masters::parts
