/*
 * Keeps the notice types in table NoticeType and lists them for a menu. Both lookups share one
 * SELECT and one row reader, so a type found by number and one found by name come out alike.
 * Saving and deleting go through the shared text-record helpers with the stamp the window was
 * shown. The start number is typed as free text and is brought to a whole number of at least 1 on
 * its way to the table.
 */
#include "messages/ModNoticeType.h"

namespace raridi::messages {

namespace {

const QStringList &typeFields()
{
    // saveNoticeType lists its values in this order, so the two have to change together. Reading
    // does not depend on it, as fromRow goes by column name.
    static const QStringList f{QStringLiteral("Sname"),  QStringLiteral("Prefix"), QStringLiteral("Startno"),
                               QStringLiteral("Header"), QStringLiteral("Matter"), QStringLiteral("Footer")};
    return f;
}

NoticeTypeRecord fromRow(db::Recordset &rs)
{
    NoticeTypeRecord r;
    r.number = rs.integer(QStringLiteral("Sno"));
    r.name = rs.text(QStringLiteral("Sname"));
    r.prefix = rs.text(QStringLiteral("Prefix"));
    r.startNo = rs.integer(QStringLiteral("Startno"));
    r.texts = {rs.text(QStringLiteral("Header")), rs.text(QStringLiteral("Matter")), rs.text(QStringLiteral("Footer"))};
    r.stamp = rs.integer(QStringLiteral("Changestamp"));
    return r;
}

// COALESCE gives a row never stamped the stamp 0, and its alias is the name fromRow asks for. The
// text ends in a space because each lookup appends its WHERE directly.
const char *const kSelect =
    "SELECT Sno, Sname, Prefix, Startno, Header, Matter, Footer, COALESCE(Changestamp, 0) AS Changestamp FROM NoticeType ";

} // namespace

std::optional<NoticeTypeRecord> findNoticeType(db::Connection &cnn, const QString &numberText)
{
    // Text that does not parse as a master code finds nothing, without a query being run.
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    auto rs = cnn.query(QString::fromLatin1(kSelect) + QStringLiteral("WHERE Sno = ?"), {*number});
    if (!rs.next())
        return std::nullopt;
    return fromRow(rs);
}

std::optional<NoticeTypeRecord> findNoticeTypeByName(db::Connection &cnn, const QString &name)
{
    // Stored and given names are both trimmed and put in capitals, so " bonafide " finds
    // "Bonafide".
    auto rs = cnn.query(QString::fromLatin1(kSelect) + QStringLiteral("WHERE upper(trim(Sname)) = upper(?)"),
                        {name.trimmed()});
    if (!rs.next())
        return std::nullopt;
    return fromRow(rs);
}

bool IsDuplicateNoticeTypeName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    return isDuplicateName(cnn, QStringLiteral("NoticeType"), name, numberText);
}

std::optional<Refusal> checkNoticeType(db::Connection &cnn, const QString &numberText, const NoticeTypeEntry &e,
                                       bool isNew)
{
    if (auto r = checkRecordNumber(cnn, QStringLiteral("NoticeType"), numberText, isNew))
        return r;
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Notice/Certificate-Type Name ???"), EntryField::Name, true};
    if (IsDuplicateNoticeTypeName(cnn, e.name, numberText))
        return Refusal{QStringLiteral("Duplicate Notice/Certificate-Type Name Not Allowed ???"), EntryField::Name, true};
    if (e.prefix.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Prefix ???"), kPrefixField, true};
    // Only an empty box is refused here. A "0" passes and is turned into 1 by storedStartNo when
    // the type is saved.
    if (e.startNo.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Start No. !!!"), kStartNoField, false};
    return std::nullopt;
}

qint64 storedStartNo(const QString &startNoText)
{
    const double v = db::val(startNoText.trimmed());
    // The range is tested before the cast, because converting a double too large for qint64 is
    // undefined. The fraction is cut off: 12.7 gives 12, while 0.5, -3 and 1e15 fall outside the
    // range and give 0.
    const qint64 whole = v >= 1 && v < 1e15 ? qint64(v) : 0;
    // Whatever gave 0 above starts the type's numbering at 1.
    return whole > 0 ? whole : 1;
}

SaveOutcome saveNoticeType(db::Connection &cnn, const QString &numberText, const NoticeTypeEntry &e, bool isNew,
                           std::optional<qint64> shownStamp)
{
    return masters::saveWithAudit(
        cnn, QStringLiteral("Notice/Certificate-Type"), numberText,
        [&] { return checkNoticeType(cnn, numberText, e, isNew); },
        [&] {
            // The values match typeFields() one by one. The start number goes in as a number, not
            // as the text typed.
            return writeTextRecord(cnn, QStringLiteral("NoticeType"), numberText, typeFields(),
                                   {e.name.trimmed(), e.prefix.trimmed(), storedStartNo(e.startNo),
                                    textOrNull(e.header), textOrNull(e.matter), textOrNull(e.footer)},
                                   isNew);
        },
        masters::stampedRow(QStringLiteral("NoticeType"), QStringLiteral("Sno"), QStringLiteral("Notice/Certificate-Type"),
                            numberText, isNew ? std::nullopt : shownStamp));
}

DeleteOutcome deleteNoticeType(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return deleteTextRecord(cnn, QStringLiteral("NoticeType"), QStringLiteral("Notice/Certificate-Type"),
                            QStringLiteral("NOTICE/CERTIFICATES TYPE"), numberText,
                            masters::stampedRow(QStringLiteral("NoticeType"), QStringLiteral("Sno"),
                                                QStringLiteral("Notice/Certificate-Type"), numberText, shownStamp));
}

std::vector<common::hooks::TypeMenuEntry> BuildNoticeMenu(db::Connection &cnn)
{
    std::vector<common::hooks::TypeMenuEntry> out;
    auto rs = cnn.query(QStringLiteral("SELECT Sno, Sname FROM NoticeType ORDER BY Sname"));
    while (rs.next()) {
        const QString name = rs.isNull(1) ? QString() : rs.text(1);
        // A type without a name would make an empty menu line, so it is left out; it stays in the
        // table.
        if (name.trimmed().isEmpty())
            continue;
        common::hooks::TypeMenuEntry e;
        e.caption = name;
        // Tag and rights index both come from Sno, not from the place in the list, so they stay
        // the same when a renamed type sorts elsewhere.
        e.tag = rs.text(0);
        e.rightsIndex = int(rs.integer(0));
        out.push_back(e);
    }
    return out;
}

} // namespace raridi::messages
