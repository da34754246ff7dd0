#include "common/SettingsStore.h"

#include "db/Connection.h"
#include "platform/Settings.h"

#include <cmath>

namespace raridi::common {

void SaveAppSetting(const QString &section, const QString &key, const QString &value)
{
    platform::SaveAppSetting(section, key, value);
}

QString GetAppSetting(const QString &section, const QString &key, const QString &def)
{
    return platform::GetAppSetting(section, key, def);
}

void DeleteAppSetting(const QString &section, const QString &key)
{
    platform::DeleteAppSetting(section, key);
}

QString GetAppSetting(const AppSettingKey &key)
{
    return GetAppSetting(QLatin1String(key.section), QLatin1String(key.key),
                         QLatin1String(key.defaultValue));
}

void SaveAppSetting(const AppSettingKey &key, const QString &value)
{
    SaveAppSetting(QLatin1String(key.section), QLatin1String(key.key), value);
}

void DeleteAppSetting(const AppSettingKey &key)
{
    DeleteAppSetting(QLatin1String(key.section), QLatin1String(key.key));
}

QString SettingNumberText(const QString &boxText)
{
    const double v = db::val(boxText);
    if (v == std::floor(v) && std::abs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

bool SettingFlag(const QString &stored)
{
    return stored == QLatin1String("YES");
}

LastVoucherType SplitVoucherTypeSetting(const QString &stored)
{
    LastVoucherType t;
    if (stored == QLatin1String("No") || stored.isEmpty())
        return t;
    const qsizetype blank = stored.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return t;
    t.used = true;
    t.name = stored.left(blank);
    t.number = stored.mid(blank + 1);
    return t;
}

LastVoucherType ReadLastVoucherType()
{
    return SplitVoucherTypeSetting(GetAppSetting(AppSettingKeys::Vchtype));
}

void SaveLastVoucherType(const QString &name, const QString &number)
{
    DeleteAppSetting(AppSettingKeys::Vchtype);
    SaveAppSetting(AppSettingKeys::Vchtype, name + QLatin1Char(' ') + number.trimmed());
}

TextPrintOptions LoadTextPrintOptions()
{
    using namespace AppSettingKeys;
    TextPrintOptions o;
    o.linesPerPage = int(std::lround(db::val(GetAppSetting(LinesperPage))));
    o.charsPerLine = int(std::lround(db::val(GetAppSetting(CharPerLine))));
    o.headerFirstPageOnly = SettingFlag(GetAppSetting(PHF));
    o.headerAllPages = SettingFlag(GetAppSetting(PHA));
    o.pageNumber = SettingFlag(GetAppSetting(PGN));
    o.dateTime = SettingFlag(GetAppSetting(PDF));
    o.titleFirstPage = SettingFlag(GetAppSetting(PRF));
    o.titleAllPages = SettingFlag(GetAppSetting(PRA));
    return o;
}

void SaveTextPrintOptions(const TextPrintOptions &o)
{
    using namespace AppSettingKeys;
    SaveAppSetting(LinesperPage, QString::number(o.linesPerPage));
    SaveAppSetting(CharPerLine, QString::number(o.charsPerLine));
    SaveAppSetting(PHF, SettingFlagText(o.headerFirstPageOnly));
    SaveAppSetting(PHA, SettingFlagText(o.headerAllPages));
    SaveAppSetting(PGN, SettingFlagText(o.pageNumber));
    SaveAppSetting(PDF, SettingFlagText(o.dateTime));
    SaveAppSetting(PRF, SettingFlagText(o.titleFirstPage));
    SaveAppSetting(PRA, SettingFlagText(o.titleAllPages));
}

FeeReceiptPreviewSizes LoadFeeReceiptPreviewSizes()
{
    using namespace AppSettingKeys;
    FeeReceiptPreviewSizes s;
    s.width = db::val(GetAppSetting(FWidth));
    s.height = db::val(GetAppSetting(Fheight));
    s.lineHeight = db::val(GetAppSetting(LHeight));
    return s;
}

int SaveChangedFeeReceiptPreviewSizes(const FeeReceiptPreviewSizes &loaded,
                                      const FeeReceiptPreviewSizes &entered)
{
    int written = 0;
    auto one = [&](const AppSettingKey &key, double was, double now) {
        if (was == now)
            return;
        DeleteAppSetting(key);
        SaveAppSetting(key, SettingNumberText(QString::number(now, 'g', 15)));
        ++written;
    };
    one(AppSettingKeys::FWidth, loaded.width, entered.width);
    one(AppSettingKeys::Fheight, loaded.height, entered.height);
    one(AppSettingKeys::LHeight, loaded.lineHeight, entered.lineHeight);
    return written;
}

} // namespace raridi::common
