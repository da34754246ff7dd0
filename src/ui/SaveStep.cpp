#include "ui/SaveStep.h"

#include "db/Connection.h"
#include "ui/Msg.h"
#include "ui/UnsavedEntry.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

namespace raridi::ui {

QString areYouSureText(const QString &word) { return word + QStringLiteral("  !!!\rAre you Sure ?"); }

bool areYouSure(const QString &word)
{
    return Msg::question(areYouSureText(word));
}

void tellStop(const SaveStop &stop)
{
    switch (stop.icon) {
    case SaveStop::Icon::Information:
        Msg::information(stop.message);
        break;
    case SaveStop::Icon::Warning:
        Msg::warning(stop.message);
        break;
    case SaveStop::Icon::Error:
        Msg::error(stop.message);
        break;
    }
    if (stop.focus)
        stop.focus();
}

namespace {

std::function<void()> &lostCommitLookup()
{
    static std::function<void()> lookup;
    return lookup;
}

// A save whose commit was left in doubt: the screen it was on, and the news that left it.
struct LeftInDoubt {
    QString screen;
    quint64 serial = 0;
};
std::optional<LeftInDoubt> &leftInDoubt()
{
    static std::optional<LeftInDoubt> left;
    return left;
}

// Before the screen's next save: the save left in doubt looked up. False when this save
// must not go on (that save was found saved, or is still not known).
bool settleEarlierSave(const SaveStepParts &steps)
{
    std::optional<LeftInDoubt> &left = leftInDoubt();
    if (!left || left->screen != steps.screen)
        return true;
    if (lostCommitLookup())
        lostCommitLookup()();
    const db::LostCommitNews news = db::lostCommitNews();
    if (news.serial == left->serial || news.outcome == db::LostCommit::NotKnown) {
        Msg::information(db::lostCommitNotKnownWords());
        return false;
    }
    left.reset();
    if (news.outcome == db::LostCommit::Saved) {
        Msg::information(QStringLiteral("The entry accepted before the connection was lost was looked up: it is "
                                        "saved. It is not saved again."));
        return false;
    }
    Msg::information(QStringLiteral("The entry accepted before the connection was lost was looked up: it was not "
                                    "saved. It is saved now."));
    return true;
}

} // namespace

void setLostCommitLookup(std::function<void()> lookup) { lostCommitLookup() = std::move(lookup); }

// The steps in order; `lostDuringSave` tells what a commit whose answer was lost during the
// save turned out to be.
static bool saveInSteps(const SaveStepParts &steps, const std::function<db::LostCommit()> &lostDuringSave)
{
    const auto stopped = [&steps](const SaveStop &stop) {
        if (steps.quietWithoutWords && stop.message.isEmpty()) {
            if (stop.focus)
                stop.focus();
        } else {
            tellStop(stop);
        }
        return false;
    };
    if (steps.beforeChecks && !steps.beforeChecks())
        return false;
    try {
        if (steps.check) {
            if (const auto stop = steps.check())
                return stopped(*stop);
        }
        if (steps.beforeQuestion && !steps.beforeQuestion())
            return false;
        if (steps.confirm && !areYouSure(steps.question))
            return false;
        if (const auto stop = steps.save())
            return stopped(*stop);
    } catch (const db::Error &e) {
        Msg::error(steps.notSaved + QLatin1Char('\r') + e.message());
        return false;
    } catch (const std::exception &e) {
        Msg::error(steps.notSaved + QLatin1Char('\r') + QString::fromUtf8(e.what()));
        return false;
    }
    if (lostDuringSave() == db::LostCommit::Saved)
        Msg::information(db::lostCommitSavedWords());
    if (steps.saved)
        steps.saved();
    return true;
}

bool runSaveStep(const SaveStepParts &steps)
{
    if (!settleEarlierSave(steps))
        return false;
    const QPointer<QWidget> from = QApplication::focusWidget(); // the screen the save is on
    const bool typed = from && entryMarked(from);
    const quint64 newsBefore = db::lostCommitNews().serial;
    const auto lostDuringSave = [newsBefore] {
        const db::LostCommitNews news = db::lostCommitNews();
        return news.serial != newsBefore && news.atCommit ? news.outcome : db::LostCommit::None;
    };
    const bool saved = saveInSteps(steps, lostDuringSave);
    if (saved && from)
        entrySaved(from);
    else if (typed && from)
        markEntry(from); // what it typed is not saved: closing the program still asks
    if (lostDuringSave() == db::LostCommit::NotKnown)
        leftInDoubt() = LeftInDoubt{steps.screen, db::lostCommitNews().serial};
    return saved;
}

} // namespace raridi::ui
