#include "helpers/CRUFLVQFN/Qrb.h"

#include "common/DataFile.h"
#include "platform/ComputerName.h"
#include "report/Formula.h"
#include "ui/LoadedPlugin.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <optional>

namespace raridi::CRUFLVQFN {

namespace {

ui::LoadedPlugin<QRBInterface> &plugin()
{
    static ui::LoadedPlugin<QRBInterface> p(QStringLiteral("CRUFLVQFN"));
    return p;
}

// ---- formula arguments --------------------------------------------------------------

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString textArg(const QVariant &v)
{
    return isNull(v) ? QString() : v.toString();
}

// A whole number: a number, or a text that is one.
std::optional<qint64> wholeArg(const QVariant &v)
{
    if (isNull(v))
        return std::nullopt;
    bool ok = false;
    const double d = v.metaType().id() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok)
                                                              : v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

std::optional<Date> dateArg(const QVariant &v)
{
    if (isNull(v))
        return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? std::optional<Date>(Date(v.toDate())) : std::nullopt;
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? std::optional<Date>(Date(v.toDateTime().date())) : std::nullopt;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        try {
            const Date iso = Date::fromIso(t);
            if (!iso.isNull())
                return iso;
        } catch (const ParseError &) {
        }
        return Date::tryParse(t);
    }
    default:
        return std::nullopt;
    }
}

// A number written as the formula wrote it: 94 as "94", 12.5 as "12.5".
QString numberText(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    if (const auto whole = wholeArg(v))
        return QString::number(*whole);
    return QString::number(v.toDouble(), 'g', 15);
}

struct Function {
    const char *name;
    report::ReportFunction fn;
};

std::vector<Function> functions()
{
    return {
        {"StudentDues",
         [](const QVariantList &a) -> QVariant {
             const auto admno = wholeArg(a.value(0));
             const auto date = dateArg(a.value(1));
             if (!instance() || !admno || !date)
                 return {};
             return StudentDues(*admno, *date).toDouble();
         }},
        {"CodeStr",
         [](const QVariantList &a) -> QVariant {
             const auto code = wholeArg(a.value(2));
             if (!instance() || !code)
                 return {};
             return CodeStr(textArg(a.value(0)), textArg(a.value(1)), *code, textArg(a.value(3)));
         }},
        {"VCHREFNO",
         [](const QVariantList &a) -> QVariant {
             if (!instance())
                 return {};
             return VCHREFNO(textArg(a.value(0)));
         }},
        {"FeeReceiptNo",
         [](const QVariantList &a) -> QVariant {
             if (!instance())
                 return {};
             return FeeReceiptNo(textArg(a.value(0)));
         }},
        {"InWords",
         [](const QVariantList &a) -> QVariant {
             if (!instance())
                 return {};
             const QVariant v = a.value(0);
             bool ok = false;
             const double rp = isNull(v) ? 0.0 : v.toDouble(&ok);
             return InWords(ok ? rp : 0.0);
         }},
        {"Convert",
         [](const QVariantList &a) -> QVariant {
             if (!instance())
                 return {};
             const QVariant v = a.value(0);
             return Convert(isNull(v) ? QString() : numberText(v));
         }},
        {"SuperTrim",
         [](const QVariantList &a) -> QVariant {
             if (!instance())
                 return {};
             return SuperTrim(textArg(a.value(0)));
         }},
    };
}

} // namespace

QRBInterface *instance()
{
    return plugin().get();
}

bool available()
{
    return instance() != nullptr;
}

void resetForTests()
{
    plugin().forget();
}

Money StudentDues(qint64 Admno, const Date &Pdate)
{
    QRBInterface *q = instance();
    return q ? q->StudentDues(Admno, Pdate) : Money();
}

QString CodeStr(const QString &Strfield, const QString &Intfield, qint64 IntValue, const QString &Tbl)
{
    QRBInterface *q = instance();
    return q ? q->CodeStr(Strfield, Intfield, IntValue, Tbl) : QString();
}

QString VCHREFNO(const QString &P_Mno)
{
    QRBInterface *q = instance();
    return q ? q->VCHREFNO(P_Mno) : QString();
}

QString FeeReceiptNo(const QString &P_Mno)
{
    QRBInterface *q = instance();
    return q ? q->FeeReceiptNo(P_Mno) : QString();
}

QString InWords(double rp)
{
    QRBInterface *q = instance();
    return q ? q->InWords(rp) : QString();
}

QString Convert(const QString &T)
{
    QRBInterface *q = instance();
    return q ? q->Convert(T) : QString();
}

QString SuperTrim(const QString &txt)
{
    QRBInterface *q = instance();
    return q ? q->SuperTrim(txt) : QString();
}

QString ConString(const db::ConnectionInfo &P_cnnStr)
{
    QRBInterface *q = instance();
    if (!q)
        return QString();
    // The plug-in's own copy of the settings knows neither this desktop's name nor its
    // hold limit: its session goes by this program's, as every session of the desktop does.
    db::ConnectionInfo info = P_cnnStr;
    if (info.desktop.trimmed().isEmpty())
        info.desktop = platform::computerName();
    if (info.holdLimit <= 0)
        info.holdLimit = db::holdLimitSeconds();
    return q->ConString(info);
}

int CloseCon()
{
    QRBInterface *q = instance();
    return q ? q->CloseCon() : 0;
}

bool isConnected()
{
    QRBInterface *q = instance();
    return q && q->isConnected();
}

QStringList reportFunctionNames()
{
    QStringList names;
    for (const Function &f : functions())
        names << QLatin1String(f.name);
    return names;
}

void registerReportFunctions()
{
    for (Function &f : functions())
        report::registerFunction(QLatin1String(f.name), std::move(f.fn));
}

void unregisterReportFunctions()
{
    for (const QString &name : reportFunctionNames())
        report::unregisterFunction(name);
}

void installDataFileHooks()
{
    common::setDataFileOpenedHook([](const db::ConnectionInfo &info) { ConString(info); });
    common::setDataFileClosingHook([] { CloseCon(); });
}

void install()
{
    registerReportFunctions();
    installDataFileHooks();
}

} // namespace raridi::CRUFLVQFN
