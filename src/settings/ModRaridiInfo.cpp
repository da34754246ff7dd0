/*
 * Loads, saves and deletes the school settings row in Raridi, and loads and saves the financial
 * year in Dt. One field table drives both load and save: an entry ties a column to its box and
 * gives its kind and its emptying and naming rules. Loading empties the screen's texts by those
 * rules and then fills them from the row. Saving checks amounts and dates first, then writes
 * settings, year and log entry in one transaction. Deleting passes the row to the recycle bin
 * before removing it and leaves Dt alone.
 */
#include "settings/ModRaridiInfo.h"

#include "common/Lookup.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/UserLog.h"
#include "db/Date.h"
#include "db/Money.h"

#include <cmath>

namespace raridi::settings {

// The entries read table, code column, name column. The field table keeps pointers to these
// objects, so they must live as long as it does.
const LookupTable kParty{"Party", "Pcode", "Pname"};
const LookupTable kAccountGroup{"AccountGroup", "Groupno", "Groupname"};
const LookupTable kVchtype{"Vchtype", "Sno", "Vchname"};
const LookupTable kSession{"[Session]", "Sessionno", "[Session]"};
const LookupTable kLmedium{"Lmedium", "Lmediumno", "Lmedium"};
const LookupTable kDesignation{"Designation", "Designationno", "Designation"};

namespace {

// The order here is the order in which a save lists its columns and checks its amounts, so it
// decides which bad amount is reported first. A Code entry with a naming rule needs a source
// table, because showRaridiSettings dereferences it without a test.
std::vector<RaridiField> buildFields()
{
    using K = FieldKind;
    std::vector<RaridiField> f = {
        {"Raridiname", K::Text, "Text10", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Address1", K::Text, "Text9", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Address2", K::Text, "Text2", nullptr, nullptr, Clear::Both, NameRule::None},
        {"City", K::Text, "Text6", nullptr, nullptr, Clear::Both, NameRule::None},
        {"State", K::Text, "Text5", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Pin", K::Text, "Text30", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Phone1", K::Text, "Text7", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Phone2", K::Text, "Text8", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Phone3", K::Text, "Text11", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Email", K::Text, "Text12", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Fax", K::Text, "Text13", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Director", K::Text, "Text16", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Principal", K::Text, "Text17", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Secretary", K::Text, "Text15", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Chairman", K::Text, "Text14", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Regprefix", K::Text, "Text19", nullptr, nullptr, Clear::Both, NameRule::None},
        {"StudentAccno", K::Code, "Text20", "Text85", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"CashAccno", K::Code, "Text21", "Text86", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"PurAccno", K::Code, "Text22", "Text87", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"Employeeaccno", K::Code, "Text23", "Text88", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"Expenseaccno", K::Code, "Text24", "Text89", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"Bankaccno", K::Code, "Text25", "Text90", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"Liabilityaccno", K::Code, "Text26", "Text91", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"FeeHeadaccno", K::Code, "Text105", "Text104", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"LibraryFeeno", K::Code, "Text27", "Text95", &kParty, Clear::Both, NameRule::ByText},
        {"TransportFeeno", K::Code, "Text28", "Text93", &kParty, Clear::Both, NameRule::ByText},
        {"HostalFeeno", K::Code, "Text29", "Text94", &kParty, Clear::Both, NameRule::ByText},
        {"LibLatefineno", K::Code, "Text31", "Text97", &kParty, Clear::NameOnly, NameRule::ByText},
        {"FeeLatefineno", K::Code, "Text32", "Text96", &kParty, Clear::NameOnly, NameRule::ByText},
        {"FeeLateFineCharge", K::Amount, "Text3", nullptr, nullptr, Clear::None, NameRule::None},
        {"LiblatefineCharge", K::Amount, "Text4", nullptr, nullptr, Clear::None, NameRule::None},
        {"Salaryaccno", K::Code, "Text34", "Text92", &kAccountGroup, Clear::Both, NameRule::ByText},
        {"FeeDiscountno", K::Code, "Text35", "Text98", &kParty, Clear::Both, NameRule::ByText},
        {"Teacherdesignation", K::Code, "Text36", "Text99", &kDesignation, Clear::Both, NameRule::ByText},
        {"ReportFilePath", K::Text, "Text33", nullptr, nullptr, Clear::Both, NameRule::None},
        {"DefaultSession", K::Code, "Text39", "Text37", &kSession, Clear::Both, NameRule::AboveZero},
        {"Defaultlmedium", K::Code, "Text40", "Text38", &kLmedium, Clear::Both, NameRule::AboveZero},
        {"TutionFeeAcc", K::Code, "Text42", "Text41", &kParty, Clear::Both, NameRule::AboveZero},
        {"StaffwardDisper", K::Percent, "Text18", nullptr, nullptr, Clear::Both, NameRule::None},
        {"Stoponresultgrade", K::Flag, kCheckGrade, nullptr, nullptr, Clear::Both, NameRule::None},
        {"Stoponresultindicator", K::Flag, kCheckIndicator, nullptr, nullptr, Clear::Both, NameRule::None},
    };
    // Fee1..Fee20: code boxes Text63..Text82, name boxes Text43..Text62; never emptied.
    static const std::vector<QByteArray> names = [] {
        // RaridiField holds bare character pointers, so the built names need storage that outlasts
        // this function; the static vector gives it. The pointers are taken after the vector is
        // complete.
        std::vector<QByteArray> v;
        for (int k = 1; k <= 20; ++k) {
            v.push_back("Fee" + QByteArray::number(k));
            v.push_back("Text" + QByteArray::number(62 + k));
            v.push_back("Text" + QByteArray::number(42 + k));
        }
        return v;
    }();
    // The names lie in threes: k = 1 takes items 3, 4 and 5, which are Fee2, Text64 and Text44.
    // The index starts at 0 here but at 1 in the loop that built the names.
    for (int k = 0; k < 20; ++k)
        f.push_back({names[3 * k].constData(), K::Code, names[3 * k + 1].constData(), names[3 * k + 2].constData(),
                     &kParty, Clear::None, NameRule::AboveZero});
    const std::vector<RaridiField> tail = {
        {"ReceiptVoucher", K::Code, "TxtRcpVchno", "TxtRcpVch", &kVchtype, Clear::Both, NameRule::AboveZero},
        {"PaymentVoucher", K::Code, "TxtPayVchno", "TxtPayVch", &kVchtype, Clear::Both, NameRule::AboveZero},
        {"BankdepositVoucher", K::Code, "TxtBDVchno", "TxtBDVch", &kVchtype, Clear::Both, NameRule::AboveZero},
        {"ExpenseVoucher", K::Code, "TxtExpVchno", "TxtExpVch", &kVchtype, Clear::Both, NameRule::AboveZero},
        {"Raridibankaccount", K::Code, "TxtBankAccountno", "TxtBankAccount", &kParty, Clear::Both,
         NameRule::AboveZero},
        {"ProjectFeeno", K::Code, "Text102", "Text103", &kParty, Clear::Both, NameRule::AboveZero},
        {"Pupilsfeeno", K::Code, "Text84", "Text83", &kParty, Clear::None, NameRule::AboveZero},
        {"MRTStartno", K::Number, "TxtRcpstartno", nullptr, nullptr, Clear::Both, NameRule::None},
        {"MAdjprefix", K::AdjPrefix, "TxtAdjprefix", nullptr, nullptr, Clear::Both, NameRule::None},
    };
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

// Null and empty text both count as not set, so the box then stays as the emptying step left it.
bool isSet(const db::Recordset &rs, int i)
{
    return !rs.isNull(i) && !rs.text(i).isEmpty();
}

// The name of a code in its source table; empty when no row has it.
QString nameOf(db::Connection &cnn, const LookupTable &t, const QString &code)
{
    return common::LookupFieldByCode(QString::fromLatin1(t.nameField), QString::fromLatin1(t.codeField), code,
                                     QString::fromLatin1(t.table), cnn)
        .toString();
}

// The value a box saves into its field.
db::Param fieldValue(const RaridiField &f, const RaridiScreen &s)
{
    const QString box = QString::fromLatin1(f.box);
    const QString text = s.value(box);
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::AdjPrefix:
        // Blank text becomes a null parameter. For a Text field saveRaridiSettings takes that as
        // "leave the column out"; for AdjPrefix the null is written.
        return text.trimmed().isEmpty() ? db::Param() : db::Param(text.trimmed());
    case FieldKind::Code:
    case FieldKind::Number:
        // Halves round away from zero, so "2.5" is saved as 3. Text after the leading number is
        // dropped: "12-5" is saved as 12.
        return static_cast<long long>(std::llround(numericValue(text)));
    case FieldKind::Amount:
        // The fallback covers text that cannot be read as money. saveRaridiSettings has already
        // refused such text before it calls this, and a blank box gets its Money() from
        // amountOfBox itself.
        return amountOfBox(text).value_or(Money());
    case FieldKind::Percent:
        return amountOfBox(text).value_or(Money()).toDouble();
    case FieldKind::Flag:
        // There are two ticks, and a flag whose box is not kCheckGrade lands in check2. A third
        // Flag entry would need its own case here and in both places in showRaridiSettings.
        return box == QLatin1String(kCheckGrade) ? s.check1 : s.check2;
    }
    return {};
}

} // namespace

// Three outcomes: blank text gives a default Money, readable text its amount, and other text no
// value at all. The save relies on the last to tell a typing error from an empty box.
std::optional<Money> amountOfBox(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return Money::tryParse(text);
}

const std::vector<RaridiField> &raridiFields()
{
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    static const std::vector<RaridiField> fields = buildFields();
    return fields;
}

double numericValue(const QString &text)
{
    // The leading number only: "12-5" is 12 and "1.2.3" is 1.2 (val() would also pass
    // over blanks inside the number, which a box's text does not have).
    QString t = text.trimmed();
    // i ends just past the longest leading number. For "-4.5.6" the sign takes it to 1 and the
    // second point stops it at 4, so "-4.5" is converted. An exponent is not followed: "1e3" gives
    // "1".
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    while (i < t.size() && (t[i].isDigit() || (t[i] == QLatin1Char('.') && !point))) {
        if (t[i] == QLatin1Char('.'))
            point = true;
        ++i;
    }
    return db::val(t.left(i));
}

// Two decimals, as in "12.50" for 12.5. A tiny negative such as -0.004 would print as "-0.00", so
// that text is replaced.
QString formatAmount(double value)
{
    QString s = QString::number(value, 'f', 2);
    if (s == QLatin1String("-0.00"))
        s = QStringLiteral("0.00");
    return s;
}

// The screen is both input and output, since boxes the rules do not empty keep their earlier text.
// Errors are not caught here, and the emptying comes before the first query, so a caller that
// wants the old texts after a failure must pass a copy.
void showRaridiSettings(db::Connection &cnn, int number, RaridiScreen &screen)
{
    // 1. Empty the boxes.
    for (const RaridiField &f : raridiFields()) {
        // A flag has no text box, so its tick is put off whatever its Clear value says.
        if (f.kind == FieldKind::Flag) {
            (QLatin1String(f.box) == QLatin1String(kCheckGrade) ? screen.check1 : screen.check2) = false;
            continue;
        }
        if (f.clear == Clear::Both)
            screen.text[QString::fromLatin1(f.box)].clear();
        // With NameOnly the code survives and its name goes. Text31 keeps its code, for instance,
        // while Text97 is blanked until the lookup below fills it again.
        if (f.nameBox && (f.clear == Clear::Both || f.clear == Clear::NameOnly))
            screen.text[QString::fromLatin1(f.nameBox)].clear();
    }
    screen.fromDate.clear();
    screen.toDate.clear();

    // 2. The row of that number.
    auto rs = cnn.query(QStringLiteral("SELECT * FROM Raridi WHERE Raridino = ?"), {number});
    // With no such row the screen stays as step 1 left it, and the financial year is still read.
    // Of several rows with the number, the first one returned is shown.
    if (rs.next()) {
        for (const RaridiField &f : raridiFields()) {
            const int i = rs.fieldIndex(QString::fromLatin1(f.field));
            const QString box = QString::fromLatin1(f.box);
            if (i < 0) { // a field an older data file lacks: its box stays as it is
                continue;
            }
            switch (f.kind) {
            case FieldKind::Text:
            case FieldKind::AdjPrefix:
                if (isSet(rs, i))
                    screen.text[box] = rs.text(i);
                break;
            case FieldKind::Number:
                if (!rs.isNull(i))
                    screen.text[box] = QString::number(rs.integer(i));
                break;
            case FieldKind::Amount:
                if (!rs.isNull(i))
                    screen.text[box] = rs.money(i).toString();
                break;
            case FieldKind::Percent:
                if (!rs.isNull(i))
                    screen.text[box] = formatAmount(rs.number(i));
                break;
            case FieldKind::Flag:
                (box == QLatin1String(kCheckGrade) ? screen.check1 : screen.check2) = rs.boolean(i);
                break;
            case FieldKind::Code: {
                if (!rs.isNull(i))
                    screen.text[box] = QString::number(rs.integer(i));
                // The code is taken from the box and not from the row, so a null column falls back
                // on a code that step 1 kept. If LibLatefineno is null and Text31 still holds "7",
                // Text97 gets the name of party 7.
                const QString code = screen.text.value(box);
                const QString nameBox = QString::fromLatin1(f.nameBox);
                // ByText looks up whatever the box holds and overwrites the name, with an empty
                // one when no row matches. AboveZero skips the lookup for a code of 0 or blank and
                // leaves the name box as it was.
                if (f.rule == NameRule::ByText)
                    screen.text[nameBox] = nameOf(cnn, *f.source, code);
                else if (f.rule == NameRule::AboveZero && numericValue(code) > 0)
                    screen.text[nameBox] = nameOf(cnn, *f.source, QString::number(qint64(numericValue(code))));
                break;
            }
            }
        }
    }

    // 3. The financial year.
    auto dt = cnn.query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
    // Without a row in Dt both dates stay blank, and saveRaridiSettings then refuses the screen
    // until they are filled in.
    if (dt.next()) {
        screen.fromDate = dt.date(0).toString();
        screen.toDate = dt.date(1).toString();
    }
}

// Counts instead of fetching, so duplicate rows of one number also answer true.
bool raridiSettingsStored(db::Connection &cnn, int number)
{
    return cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi WHERE Raridino = ?"), {number}).toLongLong() > 0;
}

// Works on row 1 alone. isNew guards against overwriting: true with a stored row is refused, while
// false with no stored row still inserts, and created tells the caller which happened. Failed
// checks come back as a message, and a bad amount also names its box.
SettingsResult saveRaridiSettings(db::Connection &cnn, const RaridiScreen &screen, bool isNew)
{
    SettingsResult r;
    for (const RaridiField &f : raridiFields()) {
        if (f.kind != FieldKind::Amount && f.kind != FieldKind::Percent)
            continue;
        // A blank amount passes, because amountOfBox gives it a value. The first unreadable one
        // ends the save before the database is touched.
        if (!amountOfBox(screen.value(QString::fromLatin1(f.box)))) {
            r.message = QString::fromLatin1(kBadAmountMessage);
            r.focusBox = QString::fromLatin1(f.box);
            return r;
        }
    }
    const auto from = Date::tryParse(screen.fromDate);
    const auto to = Date::tryParse(screen.toDate);
    // A text may parse and still yield a null date, so that is tested apart from a failed parse.
    if (!from || !to || from->isNull() || to->isNull()) {
        r.message = QString::fromLatin1(kBadDateMessage);
        return r;
    }
    // Equal dates pass, so a year of a single day is accepted.
    if (*to < *from) {
        r.message = QString::fromLatin1(kDateOrderMessage);
        return r;
    }

    try {
        db::Transaction tx(cnn);
        // Looked up inside the transaction, so that the choice between UPDATE and INSERT belongs
        // to the same unit of work as the write.
        const bool existed =
            cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi WHERE Raridino = 1")).toLongLong() > 0;
        if (isNew && existed) {
            r.message = common::alreadySavedMessage(QStringLiteral("1"));
            return r;
        }
        // Names and values are added in pairs, as the question marks are matched by position. The
        // lists cannot end up empty: blank Text fields are skipped, but codes, amounts and flags
        // give a value every time.
        QStringList columns;
        db::Params params;
        for (const RaridiField &f : raridiFields()) {
            db::Param v = fieldValue(f, screen);
            // A blank text box keeps the stored text; only the adjustment prefix is emptied.
            if (f.kind == FieldKind::Text && v.kind() == db::Param::Kind::Null)
                continue;
            columns << QString::fromLatin1(f.field);
            params.push_back(std::move(v));
        }
        if (existed) {
            // Raridiname and City would give "Raridiname = ?, City = ?". The names come from the
            // field table, while the typed values travel as bound parameters.
            QStringList sets;
            for (const QString &c : std::as_const(columns))
                sets << c + QStringLiteral(" = ?");
            cnn.exec(QStringLiteral("UPDATE Raridi SET %1 WHERE Raridino = 1").arg(sets.join(QStringLiteral(", "))),
                     params);
        } else {
            // One mark per column; Raridino is written as the literal 1 and has none. A skipped
            // blank text is not named in the INSERT, so the column takes its default.
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            cnn.exec(QStringLiteral("INSERT INTO Raridi (Raridino, %1) VALUES (1, %2)")
                         .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     params);
        }
        // Dt is replaced as a whole, leaving one row, which is what showRaridiSettings reads.
        // Inside the transaction the old year is not lost if the insert fails.
        cnn.exec(QStringLiteral("DELETE FROM Dt"));
        cnn.exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {*from, *to});
        common::WriteUserLog(cnn, QString::fromLatin1(kAuditRecordType), QStringLiteral("1"),
                             existed ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        // Set after the commit, so a commit that throws is reported as a failed save.
        r.ok = true;
        r.created = !existed;
    } catch (const db::Error &e) {
        r.message = QStringLiteral("The settings could not be saved.\r") + e.message();
    } catch (const std::exception &e) { // an amount too large for the column
        r.message = QStringLiteral("The settings could not be saved.\r") + QString::fromUtf8(e.what());
    }
    return r;
}

// Removes one row of the number and leaves the financial year in place. Database errors come back
// in message; other exceptions pass to the caller.
SettingsResult deleteRaridiSettings(db::Connection &cnn, int number)
{
    SettingsResult r;
    try {
        db::Transaction tx(cnn);
        // Must come before the DELETE, while the row can still be read.
        common::SaveToRecycleBin(cnn, {QStringLiteral("RARIDI INFORMATION"), QString::number(number),
                                       QStringLiteral("Raridino"), 1, QStringLiteral("Raridi"), {}});
        // The first row of the number alone goes; the table has no key of its own, so
        // the row is named by the database's row identity.
        const QString rowId = cnn.backend() == db::Backend::PostgreSQL ? QStringLiteral("ctid") : QStringLiteral("rowid");
        // PostgreSQL accepts no LIMIT on a DELETE, so the subquery picks the one row. The single
        // arg call fills both %1 places. With duplicates the others remain, and
        // raridiSettingsStored still answers true.
        const qint64 n = cnn.exec(QStringLiteral("DELETE FROM Raridi WHERE %1 IN "
                                                 "(SELECT %1 FROM Raridi WHERE Raridino = ? LIMIT 1)")
                                      .arg(rowId),
                                  {number});
        // No log entry is written when there was nothing to delete.
        if (n > 0)
            common::WriteUserLog(cnn, QString::fromLatin1(kAuditRecordType), QString::number(number),
                                 common::UserLogAction::Deleted);
        tx.commit();
        // ok means the work ran without error, even if no row was found; deleted tells whether one
        // went.
        r.ok = true;
        r.deleted = n > 0;
    } catch (const db::Error &e) {
        r.message = QStringLiteral("The settings could not be deleted.\r") + e.message();
    }
    return r;
}

} // namespace raridi::settings
