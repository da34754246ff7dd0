#include "ui/ReadFailed.h"

#include "db/Connection.h"
#include "db/ReconnectState.h"
#include "ui/Msg.h"

namespace raridi::ui {

namespace {

// While the clerk has declined to connect again, every read of the action fails for that
// one reason: the first read that fails says so, the others of that action say nothing
// more (the next action asks again, and a read that fails then says so again).
bool toldForDeclinedLoss()
{
    static int toldAtQuestion = -1;
    if (db::declinedLoss().isEmpty())
        return false;
    const int question = db::reconnectQuestionsAsked();
    if (toldAtQuestion == question)
        return true;
    toldAtQuestion = question;
    return false;
}

void tell(const QString &text)
{
    if (!toldForDeclinedLoss())
        Msg::warning(text);
}

} // namespace

QString readFailureReason(const std::exception &e)
{
    if (const auto *dbe = dynamic_cast<const db::Error *>(&e))
        return dbe->message();
    return QString::fromUtf8(e.what());
}

QString listNotReadText(const QString &why)
{
    return QStringLiteral("The list could not be read: %1\rIts rows are not shown: open the list again once the data "
                          "file can be read.")
        .arg(why);
}

void tellListNotRead(const QString &why) { tell(listNotReadText(why)); }

QString lookupNotReadText(const QString &typed, const QString &why)
{
    return QStringLiteral("\"%1\" could not be looked up: %2\rIt is neither found nor missing: press Enter in the box "
                          "again once the data file can be read.")
        .arg(typed.trimmed(), why);
}

void tellLookupNotRead(const QString &typed, const QString &why) { tell(lookupNotReadText(typed, why)); }

QString dataNotReadText(const QString &why)
{
    return QStringLiteral("The data file could not be read: %1\rWhat the screen shows is not read from it: do it again "
                          "once the data file can be read.")
        .arg(why);
}

void tellDataNotRead(const QString &why) { tell(dataNotReadText(why)); }

QString numberNotReadText(const QString &why)
{
    return QStringLiteral("The data file could not be read: %1\rNo number is offered for the new entry: its Accept "
                          "takes the next number once the data file can be read.")
        .arg(why);
}

void tellNumberNotRead(const QString &why) { tell(numberNotReadText(why)); }

QString checksNotReadText(const QString &why)
{
    // The server ended this desktop's unfinished work past the hold limit: no read failed,
    // and the loss's own words say what became of the work and what to do.
    if (db::ConnectionLost::endedPastHoldLimit(why))
        return why;
    return QStringLiteral("The data file could not be read: %1\rNothing is saved and nothing typed is refused: the "
                          "entry stays on the screen; accept it again once the data file can be read.")
        .arg(why);
}

void tellChecksNotRead(const QString &why) { tell(checksNotReadText(why)); }

QString saveNotReadText(const QString &notSaved, const QString &why)
{
    QString words = notSaved.trimmed();
    if (words.endsWith(QLatin1Char(':')))
        words = words.chopped(1).trimmed();
    // A save the server ended past the hold limit was not unreadable: the loss's own words,
    // after the screen's, say that it was not saved and to do it again.
    const QString unread = db::ConnectionLost::endedPastHoldLimit(why)
                               ? why
                               : QStringLiteral("The data file could not be read: %1\rNothing is saved: the entry stays "
                                                "on the screen; accept it again once the data file can be read.")
                                     .arg(why);
    return words.isEmpty() ? unread : words + QLatin1Char('\r') + unread;
}

void tellSaveNotRead(const QString &notSaved, const QString &why) { tell(saveNotReadText(notSaved, why)); }

} // namespace raridi::ui
