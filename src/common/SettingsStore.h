#pragma once
// The per-desktop settings of the system: values kept by this desktop's user under the
// application "TRVO", addressed by section and key (names matched without regard to
// case), which survive between runs. They hold what belongs to the desktop and not to
// the data file: the backup destination, the voucher type used last, the page sizes of
// the fee receipt preview and the options of text printing.
//
//   QString dest = GetAppSetting(AppSettingKeys::BkpDest);          // "D:" when never saved
//   SaveAppSetting("Brinor", "BkpDest", box->text());

#include <QString>
#include <array>

namespace raridi::common {

// Writes value under TRVO / section / key, creating the section and key when needed.
void SaveAppSetting(const QString &section, const QString &key, const QString &value);
// The stored value, or def when the section or key does not exist; an empty text when
// the store itself cannot be read.
QString GetAppSetting(const QString &section, const QString &key, const QString &def = {});
// Removes the key; a missing key is left alone.
void DeleteAppSetting(const QString &section, const QString &key);

// A key of the system with its default.
struct AppSettingKey {
    const char *section;
    const char *key;
    const char *defaultValue;
};

namespace AppSettingKeys {
inline constexpr AppSettingKey BkpDest{"Brinor", "BkpDest", "D:"};        // backup destination
inline constexpr AppSettingKey Vchtype{"SVoucher", "Vchtype", "No"};      // "<name> <Sno>" of the last voucher type
inline constexpr AppSettingKey FWidth{"SMReceipt", "FWidth", "1150"};     // fee receipt preview page width
inline constexpr AppSettingKey Fheight{"SMReceipt", "Fheight", "1000"};   // page height
inline constexpr AppSettingKey LHeight{"SMReceipt", "LHeight", "30"};     // line height
inline constexpr AppSettingKey LinesperPage{"RPRINT", "LinesperPage", "60"}; // text printing
inline constexpr AppSettingKey CharPerLine{"RPRINT", "CharPerLine", "110"};
inline constexpr AppSettingKey PHF{"RPRINT", "PHF", "NO"}; // header on the first page only
inline constexpr AppSettingKey PHA{"RPRINT", "PHA", "NO"}; // header on all pages
inline constexpr AppSettingKey PGN{"RPRINT", "PGN", "YES"}; // page number in the footer
inline constexpr AppSettingKey PDF{"RPRINT", "PDF", "NO"}; // date and time in the footer
inline constexpr AppSettingKey PRF{"RPRINT", "PRF", "YES"}; // report title on the first page only
inline constexpr AppSettingKey PRA{"RPRINT", "PRA", "YES"}; // report title on every page

inline constexpr std::array<AppSettingKey, 13> All{BkpDest, Vchtype, FWidth, Fheight, LHeight,
                                                   LinesperPage, CharPerLine, PHF, PHA, PGN,
                                                   PDF, PRF, PRA};
} // namespace AppSettingKeys

QString GetAppSetting(const AppSettingKey &key); // with the key's default
void SaveAppSetting(const AppSettingKey &key, const QString &value);
void DeleteAppSetting(const AppSettingKey &key);

// The text under which a number typed in a box is kept: the plain text of its numeric
// value ("060" and "60.00" give "60", "12.5" gives "12.5", a blank box "0").
QString SettingNumberText(const QString &boxText);

// A "YES"/"NO" flag: ticked only when the stored text is exactly "YES".
bool SettingFlag(const QString &stored);
inline QString SettingFlagText(bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); }

// The voucher type used last on this desktop, kept as its name, one blank and its
// number. A stored "No" means none was used yet.
struct LastVoucherType {
    bool used = false;
    QString name;   // the text before the last blank (names may hold blanks)
    QString number; // the text after it (Vchtype.Sno)
};
LastVoucherType SplitVoucherTypeSetting(const QString &stored);
LastVoucherType ReadLastVoucherType();
// Deletes the key and writes "<name> <number>" again.
void SaveLastVoucherType(const QString &name, const QString &number);

// The options of text printing (section RPRINT).
struct TextPrintOptions {
    int linesPerPage = 60;
    int charsPerLine = 110;
    bool headerFirstPageOnly = false; // PHF
    bool headerAllPages = false;      // PHA
    bool pageNumber = true;           // PGN
    bool dateTime = false;            // PDF
    bool titleFirstPage = true;       // PRF
    bool titleAllPages = true;        // PRA
};
TextPrintOptions LoadTextPrintOptions();
void SaveTextPrintOptions(const TextPrintOptions &options);

// The page sizes of the fee receipt preview (section SMReceipt).
struct FeeReceiptPreviewSizes {
    double width = 1150;
    double height = 1000;
    double lineHeight = 30;
};
FeeReceiptPreviewSizes LoadFeeReceiptPreviewSizes();
// Writes each size that differs numerically from the one loaded (deleting the key
// first); an unchanged size writes nothing. Returns how many keys were written.
int SaveChangedFeeReceiptPreviewSizes(const FeeReceiptPreviewSizes &loaded,
                                      const FeeReceiptPreviewSizes &entered);

} // namespace raridi::common
