/*
 * Finds, checks, saves and deletes rows of LetterMaster, leaving the SQL to the shared text-record
 * helpers. The field list ties the reading and the writing together, both going by position. A
 * save passes its check and its write as lambdas to masters::saveWithAudit, along with the stamp
 * the window was shown, and a deletion hands its stamp on in the same way.
 */
#include "messages/ModLettermaster.h"

namespace raridi::messages {

namespace {
const QStringList &letterFields()
{
    // The order is a contract: findLetter fills LetterEntry by these positions and saveLetter
    // lists its values in the same order, so a field added or moved here has to change in both.
    static const QStringList f{QStringLiteral("Sname"), QStringLiteral("Subject"), QStringLiteral("Para1"),
                               QStringLiteral("Para2"), QStringLiteral("Para3"),   QStringLiteral("Footer")};
    return f;
}
} // namespace

std::optional<LetterRecord> findLetter(db::Connection &cnn, const QString &numberText)
{
    const auto row = findTextRecord(cnn, QStringLiteral("LetterMaster"), QStringList(letterFields()) << stampColumn(), numberText);
    if (!row)
        return std::nullopt;
    // The stamp was appended after the six fields, so it is column 6; a seventh letter field would
    // push it to 7.
    return LetterRecord{{row->at(0), row->at(1), row->at(2), row->at(3), row->at(4), row->at(5)}, row->at(6).toLongLong()};
}

bool IsDuplicateLetterName(db::Connection &cnn, const QString &name, const QString &numberText)
{
    return isDuplicateName(cnn, QStringLiteral("LetterMaster"), name, numberText);
}

std::optional<Refusal> checkLetter(db::Connection &cnn, const QString &numberText, const LetterEntry &e, bool isNew)
{
    if (auto r = checkRecordNumber(cnn, QStringLiteral("LetterMaster"), numberText, isNew))
        return r;
    if (e.name.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please Enter Letter Name ???"), EntryField::Name, true};
    // The number goes along with the name so that the comparison can leave out the letter being
    // saved, which would otherwise clash with itself.
    if (IsDuplicateLetterName(cnn, e.name, numberText))
        return Refusal{QStringLiteral("Duplicate Letter Name Not Allowed ???"), EntryField::Name, true};
    return std::nullopt;
}

SaveOutcome saveLetter(db::Connection &cnn, const QString &numberText, const LetterEntry &e, bool isNew,
                       std::optional<qint64> shownStamp)
{
    return masters::saveWithAudit(
        cnn, QStringLiteral("Letter Master"), numberText, [&] { return checkLetter(cnn, numberText, e, isNew); },
        [&] {
            // The name is stored trimmed, while the other texts go through textOrNull. The check
            // before has already refused a name of blanks.
            return writeTextRecord(cnn, QStringLiteral("LetterMaster"), numberText, letterFields(),
                                   {e.name.trimmed(), textOrNull(e.subject), textOrNull(e.para1),
                                    textOrNull(e.para2), textOrNull(e.para3), textOrNull(e.footer)},
                                   isNew);
        },
        masters::stampedRow(QStringLiteral("LetterMaster"), QStringLiteral("Sno"), QStringLiteral("Letter"), numberText,
                            isNew ? std::nullopt : shownStamp));
}

DeleteOutcome deleteLetter(db::Connection &cnn, const QString &numberText, std::optional<qint64> shownStamp)
{
    return deleteTextRecord(cnn, QStringLiteral("LetterMaster"), QStringLiteral("Letter Master"),
                            QStringLiteral("LETTER MASTER"), numberText,
                            masters::stampedRow(QStringLiteral("LetterMaster"), QStringLiteral("Sno"), QStringLiteral("Letter"),
                                                numberText, shownStamp));
}

} // namespace raridi::messages
