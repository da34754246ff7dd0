#include "common/VoucherRef.h"

#include "db/Connection.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"

#include <array>

namespace raridi::common {

namespace {

struct PrefixRule {
    const char *prefix;
    bool exactCase;
    const char *code;
};

// Tested in this order; the first prefix that the trimmed source begins with decides.
// The supplier line of a purchase is posted as "S" + "PURCHASE" + serial; the bare
// "PURCHASE" form is kept for lines written that way.
constexpr std::array<PrefixRule, 9> kRules{{
    {"OPBAL", true, DocKind::OpeningBalance},
    {"SFEE", false, DocKind::Admission},
    {"SOPDUE", false, DocKind::Admission}, // an admission's opening dues
    {"SMFEE", false, DocKind::DemandBill},
    {"SFDIS", false, DocKind::FeeDiscount},
    {"SSALE", false, DocKind::Sale},
    {"ESALARY", false, DocKind::Salary},
    {"SPURCHASE", false, DocKind::Purchase},
    {"PURCHASE", false, DocKind::Purchase},
}};

bool isAdjustment(const QString &s)
{
    const QString head = s.left(5).toUpper();
    return head == QLatin1String("SAADJ") || head == QLatin1String("SMADJ")
        || head == QLatin1String("SSADJ");
}

bool isDocumentCode(const QString &code)
{
    for (const char *c : {DocKind::MoneyReceipt, DocKind::Voucher, DocKind::Purchase,
                          DocKind::Sale, DocKind::Salary, DocKind::DemandBill,
                          DocKind::FeeDiscount, DocKind::Admission, DocKind::OpeningBalance})
        if (code == QLatin1String(c))
            return true;
    return false;
}

} // namespace

QString FindReceiptNoByFromNo(const QString &code, db::Connection &cnn)
{
    const QString fromNo = code.trimmed().mid(1);
    if (fromNo.isEmpty() || !cnn.isOpen())
        return {};
    try {
        // A savepoint (or a transaction of its own) keeps a failing read from spoiling
        // a transaction that the caller may have open.
        db::Transaction sp(cnn);
        auto rs = cnn.query("SELECT Sno FROM moneydetail WHERE Fromno = ? ORDER BY Sno", {fromNo});
        QString sno;
        if (rs.next())
            sno = rs.text(0);
        sp.commit();
        return sno;
    } catch (const db::Error &) {
        return {};
    }
}

QString SourceToVoucherRef(QString &source, db::Connection &cnn)
{
    source = source.trimmed();
    const QString upper = source.toUpper();
    for (const PrefixRule &rule : kRules) {
        const QLatin1String prefix(rule.prefix);
        const bool match = rule.exactCase ? source.startsWith(prefix) : upper.startsWith(prefix);
        if (match)
            return QLatin1String(rule.code) + QLatin1String("::") + source.mid(prefix.size());
    }
    if (isAdjustment(source))
        return QLatin1String(DocKind::MoneyReceipt) + QLatin1String("::")
            + FindReceiptNoByFromNo(source, cnn);
    return source;
}

QString SourceToVoucherRef(const QString &source, db::Connection &cnn)
{
    QString copy = source;
    return SourceToVoucherRef(copy, cnn);
}

QString GetVoucherRefType(const QString &reference)
{
    const qsizetype colon = reference.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QLatin1String(DocKind::Voucher);
    const QString code = reference.left(colon);
    if (code.trimmed().isEmpty())
        return QLatin1String(DocKind::Voucher);
    return code;
}

QString GetVoucherRefNumber(const QString &reference)
{
    const qsizetype colon = reference.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return reference;
    const QString number = reference.mid(colon + 1);
    if (number.trimmed().isEmpty())
        return reference;
    return number;
}

VoucherRefTarget ResolveVoucherRef(const QString &reference)
{
    const QString ref = reference.trimmed();
    VoucherRefTarget t;
    t.kind = GetVoucherRefType(ref);
    const qsizetype colon = ref.lastIndexOf(QLatin1Char(':'));
    // A reference with a code but nothing after it has no number: the fallback of
    // GetVoucherRefNumber (the whole text) would name a document that does not exist.
    t.number = colon < 0 ? ref : ref.mid(colon + 1).trimmed();
    t.ok = isDocumentCode(t.kind) && !t.number.isEmpty();
    return t;
}

bool OpenVoucherRefDocument(QWidget *owner, const QString &reference)
{
    const VoucherRefTarget t = ResolveVoucherRef(reference);
    if (!isDocumentCode(t.kind))
        return false; // a code that names no document opens nothing
    if (!t.ok || !ui::ScreenRegistry::instance().openDocument(t.kind, t.number, owner, 1)) {
        ui::Msg::information(QLatin1String(kDocumentNotFound) + QLatin1String("\n") + reference.trimmed());
        return false;
    }
    return true;
}

} // namespace raridi::common
