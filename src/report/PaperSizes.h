#pragma once
// Paper codes: the Windows paper numbers (1 to 41) that print styles keep, 0 for the
// printer's own paper, 256 for a user-defined size.

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace raridi::report {

inline constexpr int PaperDefault = 0;
inline constexpr int PaperUserDefined = 256;
inline constexpr int TwipsPerInch = 1440;
inline constexpr int UserUnitsPerInch = 260;   // user-defined sizes: 1/260 inch

struct PaperInfo {
    int code = 0;
    const char *name = "";
    double width = 0, height = 0;   // portrait, in `unit`
    QPageSize::Unit unit = QPageSize::Millimeter;
};

// The paper of a code 1..41; nullopt for any other code (0 and 256 included).
std::optional<PaperInfo> paperInfo(int code);
// Portrait width and height in twips of a code 1..41; nullopt otherwise.
std::optional<QSizeF> paperSizeTwips(int code);
// A QPageSize for a code 1..41 (exact size, named after the paper).
std::optional<QPageSize> pageSizeForCode(int code);

} // namespace raridi::report
