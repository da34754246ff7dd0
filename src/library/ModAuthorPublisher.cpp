/*
 * Keeps the author and publisher masters with one set of functions, the AddressMaster passed in
 * supplying the table, field names and wording. A save runs the checks, then inserts or updates
 * the row, inside the masters' audited save; a delete goes through the audited delete with a
 * recycle copy. Table and field names are put into the SQL text from the descriptions here, while
 * numbers and texts typed by the user are bound as parameters. registerLibraryReferences declares
 * which library tables hold the keys of which masters.
 */
#include "library/ModAuthorPublisher.h"

#include "common/References.h"

namespace raridi::library {

namespace {
// The order is a contract: entry i is AddressRecord::address[i], both when a record is read and
// when it is saved.
const char *const kAddressFieldNames[kAddressFields] = {"Address1", "Address2", "City", "State", "phone", "Mobile"};

QString fieldList()
{
    QStringList f;
    for (const char *n : kAddressFieldNames)
        f << QString::fromLatin1(n);
    return f.join(QStringLiteral(", "));
}
} // namespace

const AddressMaster &authorMaster()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const AddressMaster m{QStringLiteral("Author"), QStringLiteral("Authorno"), QStringLiteral("Authorname"),
                                 QStringLiteral("Author"), QStringLiteral("AUTHOR MASTER"),
                                 QString::fromLatin1(kAuthorMenuKey)};
    return m;
}

const AddressMaster &publisherMaster()
{
    static const AddressMaster m{QStringLiteral("Publisher"), QStringLiteral("Publisherno"),
                                 QStringLiteral("Publishername"), QStringLiteral("Publisher"),
                                 QStringLiteral("PUBLISHER MASTER"), QString::fromLatin1(kPublisherMenuKey)};
    return m;
}

// Text that is no valid number gives the same empty result as a number that is not stored.
std::optional<AddressRecord> findAddressRecord(db::Connection &cnn, const AddressMaster &m, const QString &numberText)
{
    const auto number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    // A row whose Changestamp is null reads as stamp 0.
    auto rs = cnn.query(QStringLiteral("SELECT %1, %2, COALESCE(Changestamp, 0) FROM %3 WHERE %4 = ?")
                            .arg(m.nameField, fieldList(), m.table, m.numberField),
                        {*number});
    if (!rs.next())
        return std::nullopt;
    AddressRecord r;
    r.name = rs.text(0);
    // Column 0 is the name, the address fields follow from column 1, and the stamp comes after
    // them: with the six fields, columns 1 to 6 and then 7.
    for (int i = 0; i < kAddressFields; ++i)
        r.address[size_t(i)] = rs.text(i + 1);
    r.stamp = rs.integer(kAddressFields + 1);
    return r;
}

std::vector<std::vector<QString>> listAddressRecords(db::Connection &cnn, const AddressMaster &m)
{
    std::vector<std::vector<QString>> rows;
    auto rs = cnn.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                            .arg(m.numberField, m.nameField, fieldList(), m.table));
    while (rs.next()) {
        std::vector<QString> row;
        // Number and name, then the address fields: eight cells a row, in the order of the SELECT.
        for (int c = 0; c < 2 + kAddressFields; ++c)
            row.push_back(rs.text(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Names are compared trimmed and in upper case. The record's own row does not count: when number 5
// is saved under its own name, a row numbered 5 is passed over, but a row numbered 7 with that
// name makes it a duplicate.
bool isDuplicateAddressName(db::Connection &cnn, const AddressMaster &m, const QString &name,
                            const QString &numberText)
{
    const double number = db::val(numberText.trimmed());
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM %2 WHERE upper(trim(%3)) = upper(?)")
                            .arg(m.numberField, m.table, m.nameField),
                        {name.trimmed()});
    // All matches are looked at, since the first may be the record itself.
    while (rs.next())
        if (rs.number(0) != number)
            return true;
    return false;
}

// Returns the first refusal met, or nothing when the record may be saved. The number is checked
// first because the later checks look records up by it.
std::optional<masters::Refusal> checkAddressRecord(db::Connection &cnn, const AddressMaster &m,
                                                   const QString &numberText, const QString &nameText, bool isNew)
{
    using masters::EntryField;
    using masters::Refusal;
    if (auto refusal = masters::checkNumberText(
            numberText, {QStringLiteral("Please Enter %1 No. !!!").arg(m.label),
                         QStringLiteral("%1 No. Cannot be Zero ???").arg(m.label),
                         QStringLiteral("Please Enter A Valid No !!!")}))
        return refusal;
    // Only a new entry is refused for a number already stored; a change expects to find it.
    if (isNew && findAddressRecord(cnn, m, numberText))
        return masters::alreadySaved(numberText);
    if (nameText.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter %1 Name !!!").arg(m.label), EntryField::Name};
    if (isDuplicateAddressName(cnn, m, nameText, numberText))
        return Refusal{QStringLiteral("Duplicate %1 Name Not Allowed ???").arg(m.label), EntryField::Name};
    return std::nullopt;
}

// The checks, the writing and the stamp test are handed to saveWithAudit as separate pieces. A new
// record passes no stamp; a change passes rec.stamp, which findAddressRecord fills when the record
// is read.
masters::SaveOutcome saveAddressRecord(db::Connection &cnn, const AddressMaster &m, const QString &numberText,
                                       const AddressRecord &rec, bool isNew)
{
    return masters::saveWithAudit(
        cnn, m.label, numberText, [&] { return checkAddressRecord(cnn, m, numberText, rec.name, isNew); },
        [&] {
            // Dereferenced without a test, so it relies on the check above having refused text
            // that is not a number.
            const qint64 number = *masters::parseMasterCode(numberText);
            // What the table holds now decides between insert and update, not `isNew`.
            const bool exists = findAddressRecord(cnn, m, numberText).has_value();
            if (!exists)
                cnn.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(m.table, m.numberField, m.nameField),
                         {number, rec.name.trimmed()});
            else
                cnn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m.table, m.nameField, m.numberField),
                         {rec.name.trimmed(), number});
            // The insert writes only number and name, so the address fields are put in by updates
            // of the same row, for new and changed records alike.
            for (int i = 0; i < kAddressFields; ++i) {
                const QString &v = rec.address[size_t(i)];
                if (v.isEmpty())
                    continue;
                cnn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(m.table, QString::fromLatin1(kAddressFieldNames[i]), m.numberField),
                         {v.trimmed(), number});
            }
            // True tells saveWithAudit that a row was inserted, false that one was updated.
            return !exists;
        },
        masters::stampedRow(m.table, m.numberField, m.label, numberText, isNew ? std::nullopt : rec.stamp));
}

masters::DeleteOutcome deleteAddressRecord(db::Connection &cnn, const AddressMaster &m, const QString &numberText,
                                           std::optional<qint64> shownStamp)
{
    // The recycle copy is given the same table, number field and number as the delete, so it
    // concerns the very row being removed.
    return masters::deleteWithAudit(cnn,
                                    {m.table, m.numberField, m.label, m.label,
                                     common::RecycleCopy{m.recycleType, numberText.trimmed(), m.numberField, 1,
                                                         m.table, {}}},
                                    numberText, masters::stampedRow(m.table, m.numberField, m.label, numberText, shownStamp));
}

// Each call names a master's table and key, then the table and column that hold the key, and last
// the words for the place where it is used.
void registerLibraryReferences()
{
    common::addReference(QStringLiteral("Author"), QStringLiteral("Authorno"), QStringLiteral("Bookmaster"),
                         QStringLiteral("Authorno"), QStringLiteral("Book Master"));
    common::addReference(QStringLiteral("Publisher"), QStringLiteral("Publisherno"), QStringLiteral("Bookmaster"),
                         QStringLiteral("Publisherno"), QStringLiteral("Book Master"));
    // The holding column need not share the key's name: Categoryno is held in Category, Pcode in
    // Supplier and Recomendedno in RecomendedFor.
    common::addReference(QStringLiteral("Category"), QStringLiteral("Categoryno"), QStringLiteral("Bookmaster"),
                         QStringLiteral("Category"), QStringLiteral("Book Master"));
    common::addReference(QStringLiteral("Party"), QStringLiteral("Pcode"), QStringLiteral("Bookmaster"),
                         QStringLiteral("Supplier"), QStringLiteral("Book Master"));
    common::addReference(QStringLiteral("Recomended"), QStringLiteral("Recomendedno"), QStringLiteral("BookRecomended"),
                         QStringLiteral("RecomendedFor"), QStringLiteral("Book Master"));
    common::addReference(QStringLiteral("Bookmaster"), QStringLiteral("Bookserialno"), QStringLiteral("ClassBookdetail"),
                         QStringLiteral("Bookserialno"), QStringLiteral("Class Book List"));
    // Issue and return lines hold a book by Pno1, not by Bookserialno, so these two references
    // start from Product instead of Bookmaster.
    common::addReference(QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("BookIssuedetail"),
                         QStringLiteral("Pno1"), QStringLiteral("Book Issue"));
    common::addReference(QStringLiteral("Product"), QStringLiteral("Pno1"), QStringLiteral("BookReturndetail"),
                         QStringLiteral("Pno1"), QStringLiteral("Book Return"));
    // A member's card while issues and returns name it; the pupil while her card or the
    // books lent to her do.
    common::addReference(QStringLiteral("Library"), QStringLiteral("Cardno"), QStringLiteral("BookIssue"),
                         QStringLiteral("Cardno"), QStringLiteral("Book Issue"));
    common::addReference(QStringLiteral("Library"), QStringLiteral("Cardno"), QStringLiteral("BookReturn"),
                         QStringLiteral("Cardno"), QStringLiteral("Book Return"));
    common::addReference(QStringLiteral("Admission"), QStringLiteral("Admissionno"), QStringLiteral("Library"),
                         QStringLiteral("Admissionno"), QStringLiteral("Library Member"));
    common::addReference(QStringLiteral("Admission"), QStringLiteral("Admissionno"), QStringLiteral("BookIssue"),
                         QStringLiteral("Admissionno"), QStringLiteral("Book Issue"));
}

} // namespace raridi::library
