/*
 * Finds, checks, saves and deletes library member cards, and converts between the period words on
 * screen and the codes stored. A save runs its checks once outside a transaction for a quick
 * refusal and again inside it, where the answer still holds when the row is written. The stamp a
 * window loaded travels with its save or deletion, so that a card changed on another desktop is
 * refused and not overwritten. The checks also make the later parsing valid: the save dereferences
 * parsed values without testing them again.
 */
#include "library/ModLibraryMem.h"

#include "common/AmountEntry.h"
#include "common/NumberReservation.h"
#include "common/RecycleBin.h"
#include "common/References.h"
#include "common/UserLog.h"
#include "db/TakeForChange.h"
#include "masters/RowReading.h"

namespace raridi::library {

namespace {
// Fields are filled strictly by position, so this order must stay that of kCardFields. The period
// code is trimmed because it is later compared as a whole word.
LibraryCard readCard(db::Recordset &rs)
{
    LibraryCard c;
    masters::readFields(rs, c.cardNo, c.admissionNo, c.issueDate, c.validUpto, c.dueDate, c.fee, c.feeForPeriod,
                        c.periodType, c.stamp);
    c.periodType = c.periodType.trimmed();
    return c;
}
// Shared by both card lookups. A card that was never stamped reads as stamp 0 and not null.
const char *const kCardFields =
    "Cardno, Admissionno, Issuedate, Validupto, Duedate, Libraryfee, FeeForPeriod, Periodtype, COALESCE(Changestamp, 0)";

// The stored card a window loaded, taken for its correction or deletion: the refusal
// unless it is stored still as the window showed it. Inside a transaction.
std::optional<QString> shownCardRefusal(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A text that is no card number gives no refusal here; the number checks of the save or the
    // deletion answer for it in their own words.
    const std::optional<qint64> number = masters::parseMasterCode(numberText);
    if (!number)
        return std::nullopt;
    return db::refusalUnlessAsShown(cnn, QStringLiteral("Library"), QStringLiteral("Cardno"), *number, shownStamp,
                                    QStringLiteral("Lib Card %1").arg(*number));
}

bool validDate(const QString &text)
{
    return Date::tryParse(text).has_value();
}
} // namespace

std::optional<LibraryCard> findLibraryCard(db::Connection &cnn, qint64 cardNo)
{
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM Library WHERE Cardno = ?").arg(QLatin1String(kCardFields)), {cardNo});
    if (!rs.next())
        return std::nullopt;
    return readCard(rs);
}

std::optional<LibraryCard> findStudentLibraryCard(db::Connection &cnn, qint64 admissionNo)
{
    // An admission not saved yet has no number above 0 and so can have no card; the query is
    // skipped.
    if (admissionNo <= 0)
        return std::nullopt;
    auto rs = cnn.query(QStringLiteral("SELECT %1 FROM Library WHERE Admissionno = ? ORDER BY Cardno")
                            .arg(QLatin1String(kCardFields)),
                        {admissionNo});
    if (!rs.next())
        return std::nullopt;
    return readCard(rs);
}

// Ignores case and outer spaces, so " month " gives "M". An empty result is how checkLibraryCard
// and nextFeeDate recognise an unknown word.
QString periodCode(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("YEAR"))
        return QStringLiteral("YYYY");
    if (w == QLatin1String("MONTH"))
        return QStringLiteral("M");
    if (w == QLatin1String("DAY"))
        return QStringLiteral("D");
    return {};
}

QString periodWord(const QString &code)
{
    const QString c = code.trimmed().toUpper();
    if (c == QLatin1String("YYYY"))
        return QStringLiteral("Year");
    if (c == QLatin1String("M"))
        return QStringLiteral("Month");
    if (c == QLatin1String("D"))
        return QStringLiteral("Day");
    return {};
}

// The word goes through periodCode, so the list's spelling and case do not matter: 15 January with
// 3 and "Month" becomes code "M" and gives 15 April. units is not checked here; zero or a negative
// count is refused only at the save.
Date nextFeeDate(const Date &issue, int units, const QString &periodWordText)
{
    if (issue.isNull())
        return {};
    const QString code = periodCode(periodWordText);
    if (code == QLatin1String("YYYY"))
        return issue.addYears(units);
    if (code == QLatin1String("M"))
        return issue.addMonths(units);
    if (code == QLatin1String("D"))
        return issue.addDays(units);
    return {};
}

// The first failing check wins, and its field tells the window where to put the focus. The order
// matters beyond the messages, since later steps use values that earlier ones have proved
// readable.
std::optional<CardRefusal> checkLibraryCard(db::Connection &cnn, const CardEntry &e, bool isNew)
{
    if (auto r = masters::checkNumberText(e.numberText, {QStringLiteral("Please Enter Serial No. !!!"),
                                                         QStringLiteral("Serial No. Cannot be Zero"),
                                                         QStringLiteral("Please Enter A Valid No !!!")}))
        return CardRefusal{r->message, CardField::Number};
    // Dereferenced without a test because the number check above has already refused a text that
    // holds no number.
    const qint64 number = *masters::parseMasterCode(e.numberText);
    if (isNew && findLibraryCard(cnn, number))
        return CardRefusal{common::alreadySavedMessage(e.numberText.trimmed()), CardField::Number, true};
    if (Date::isBlankMask(e.issueDate))
        return CardRefusal{QStringLiteral("Please Enter Issue Date !!!"), CardField::IssueDate};
    if (!validDate(e.issueDate))
        return CardRefusal{QStringLiteral("Please Enter A Valid Issue Date !!!"), CardField::IssueDate};
    if (Date::isBlankMask(e.validUpto))
        return CardRefusal{QStringLiteral("Please Enter Valid UpTo Date !!!"), CardField::ValidUpto};
    if (!validDate(e.validUpto))
        return CardRefusal{QStringLiteral("Please Enter A Valid Valid UpTo Date !!!"), CardField::ValidUpto};
    if (e.fee.trimmed().isEmpty())
        return CardRefusal{QStringLiteral("Please Enter Library Fee !!!"), CardField::Fee};
    // The fee is tested for null before isNegative is called on it. A fee of 0 is accepted, while
    // an empty box was refused just above.
    if (const auto fee = common::readAmount(e.fee); !fee || fee->isNegative())
        return CardRefusal{QString::fromUtf8(kBadFeeMessage), CardField::Fee};
    QString why;
    const auto units = common::readCount(e.units, &why);
    if (!units)
        return CardRefusal{common::boxRefusal(QStringLiteral("For Period"), why), CardField::Units};
    if (*units <= 0)
        return CardRefusal{QStringLiteral("Please Fee For Period !!!"), CardField::Units};
    if (e.periodWordText.trimmed().isEmpty() || periodCode(e.periodWordText).isEmpty())
        return CardRefusal{QStringLiteral("Please Specify Fee Period Type !!!"), CardField::Period};
    if (qint64(db::val(e.admissionNo)) <= 0)
        return CardRefusal{QStringLiteral("Please Save The Admission First ???"), CardField::Number};
    // One card per student: a card found under the same number is the one being corrected and
    // passes. If the student holds card 5, saving card 5 is allowed and saving card 8 is refused.
    if (auto other = findStudentLibraryCard(cnn, qint64(db::val(e.admissionNo))); other && other->cardNo != number)
        return CardRefusal{QStringLiteral("Duplicate Library Member Not Allowed !!!"), CardField::Number};
    return std::nullopt;
}

// A refusal inside the transaction returns before commit, so nothing is stored. The audit row is
// written before the commit, which ties it to the card: either both are kept or neither is.
CardSaveOutcome saveLibraryCard(db::Connection &cnn, const CardEntry &e, bool isNew)
{
    CardSaveOutcome out;
    auto refuse = [&](const CardRefusal &r) {
        out.status = CardSaveOutcome::Refused;
        out.refusal = r;
        return out;
    };
    if (auto r = checkLibraryCard(cnn, e, isNew))
        return refuse(*r);
    try {
        db::Transaction tx(cnn);
        // A correction takes only the card its window loaded.
        if (!isNew)
            if (auto why = shownCardRefusal(cnn, e.numberText, e.stamp))
                return refuse({*why, CardField::Number, true});
        // The first pass ran before the transaction, and another desktop may since have taken the
        // number or given the student a card, so the answers are asked for again.
        if (auto r = checkLibraryCard(cnn, e, isNew))
            return refuse(*r);
        // The pupil the card is hers is taken: one deleted on another desktop meanwhile is
        // refused, and her deletion waits for this save and then finds the card.
        if (auto gone = common::takeMastersForUse(cnn, {{QStringLiteral("Admission"), QStringLiteral("Admissionno"),
                                                          qint64(db::val(e.admissionNo)), QStringLiteral("Student"),
                                                          e.admissionNo}}))
            return refuse({*gone, CardField::Number});
        const qint64 number = *masters::parseMasterCode(e.numberText);
        // Decided from the table and not from isNew, so the statement chosen fits what is stored
        // at this moment.
        const bool exists = findLibraryCard(cnn, number).has_value();
        // The card number stands last because it is the WHERE value of the UPDATE and the last
        // column of the INSERT; one list then serves both statements.
        const db::Params values{qint64(db::val(e.admissionNo)), Date::parse(e.issueDate), Date::parse(e.validUpto),
                                Money::parse(e.fee), int(*common::readCount(e.units)), periodCode(e.periodWordText), number};
        if (exists)
            cnn.exec(QStringLiteral("UPDATE Library SET Admissionno = ?, Issuedate = ?, Validupto = ?, Libraryfee = ?, "
                                    "FeeForPeriod = ?, Periodtype = ? WHERE Cardno = ?"),
                     values);
        else
            cnn.exec(QStringLiteral("INSERT INTO Library (Admissionno, Issuedate, Validupto, Libraryfee, FeeForPeriod, "
                                    "Periodtype, Cardno) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     values);
        // Written apart from the other columns so that a blank or unreadable next fee date leaves
        // the stored one untouched.
        if (const auto due = Date::tryParse(e.dueDate); due && !due->isNull())
            cnn.exec(QStringLiteral("UPDATE Library SET Duedate = ? WHERE Cardno = ?"), {*due, number});
        // Marks the card as changed, so a window that loaded it earlier holds an outdated stamp
        // and its save is refused.
        db::stampChange(cnn, QStringLiteral("Library"), QStringLiteral("Cardno = ?"), {number});
        common::WriteUserLog(cnn, QStringLiteral("Library Member"), e.numberText.trimmed(),
                             exists ? common::UserLogAction::Modified : common::UserLogAction::Created);
        tx.commit();
        out.status = CardSaveOutcome::Saved;
    } catch (const db::Error &err) {
        // Another desktop stored the number or a card of the student meanwhile.
        if (auto r = checkLibraryCard(cnn, e, isNew))
            return refuse(*r);
        // Reached only when the repeated checks find no reason the user could act on; the
        // database's own message is then passed on.
        out.status = CardSaveOutcome::Failed;
        out.error = err.message();
    }
    return out;
}

masters::DeleteOutcome deleteLibraryCard(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    // A card that book issues or returns name is kept: the books lent on it and its fines
    // stay traced to their member.
    const masters::RowDelete row{QStringLiteral("Library"), QStringLiteral("Cardno"), QStringLiteral("Library Member"),
                                 QStringLiteral("Library Member"),
                                 common::RecycleCopy{QStringLiteral("LIBRARY MEMBER"), numberText.trimmed(),
                                                     QStringLiteral("Cardno"), 1, QStringLiteral("Library"), {}}};
    // Without a stamp there is no loaded card to compare with, so the number alone decides which
    // card goes.
    if (!shownStamp)
        return masters::deleteWithAudit(cnn, row, numberText);
    // A window's deletion takes only the card it loaded.
    return masters::deleteAsShown(
        cnn, [&] { return shownCardRefusal(cnn, numberText, shownStamp); },
        [&] { return masters::deleteWithAudit(cnn, row, numberText); });
}

} // namespace raridi::library
