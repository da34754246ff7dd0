#include "ui/SaveStep.h"

#include "db/Connection.h"
#include "ui/FocusEntry.h"
#include "ui/Msg.h"
#include "ui/ReadFailed.h"
#include "ui/UnsavedEntry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalBlocker>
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
    // The window the keyboard is in: after the message, the box its focus went to there.
    const QPointer<QWidget> window = QApplication::focusWidget() ? QApplication::focusWidget()->window()
                                                                 : QApplication::activeWindow();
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
    if (!stop.focus)
        return;
    // Sent back to be corrected: its whole text stands selected for the value typed again, and a
    // drop-down keeps its list closed.
    sendBackToCorrect(stop.focus, window);
}

namespace {

std::function<void()> &lostCommitLookup()
{
    static std::function<void()> lookup;
    return lookup;
}

// A save whose commit was left in doubt: the screen it was on, the news that left it and
// the entry it was about.
struct LeftInDoubt {
    QString screen;
    quint64 serial = 0;
    QString entry;
};
std::optional<LeftInDoubt> &leftInDoubt()
{
    static std::optional<LeftInDoubt> left;
    return left;
}

QString entryOf(const SaveStepParts &steps) { return steps.entry ? steps.entry() : QString(); }
QString wordOf(const SaveStepParts &steps)
{
    return steps.question.isEmpty() ? QStringLiteral("Accept") : steps.question;
}

// "It is not known whether <entry> was saved ...", the entry named where it has words.
QString notKnownWords(const QString &entry, bool pending)
{
    if (entry.isEmpty())
        return pending ? db::lostCommitNotKnownWords() : db::lostCommitUnknowableWords();
    return (pending ? QStringLiteral("It is not known whether %1 was saved: it will be looked up at the next Accept.")
                    : QStringLiteral("It is not known whether %1 was saved, and the server cannot tell: look for it in "
                                     "the data file before you accept it again."))
        .arg(entry);
}

enum class Earlier { GoOn, Stop };

// Before the screen's next save: the save left in doubt looked up and named. Stop when
// this save must not go on (the entry on the screen is that save, found saved, or the
// earlier one is still not known).
Earlier settleEarlierSave(const SaveStepParts &steps)
{
    std::optional<LeftInDoubt> &left = leftInDoubt();
    if (!left || left->screen != steps.screen)
        return Earlier::GoOn;
    if (lostCommitLookup())
        lostCommitLookup()();
    const db::LostCommitNews news = db::lostCommitNews();
    const QString now = entryOf(steps);
    const bool same = now == left->entry;
    const QString earlier = left->entry.isEmpty()
                                ? QStringLiteral("The entry accepted before the connection was lost")
                                : left->entry + QStringLiteral(", accepted before the connection was lost,");
    const QString goesOn = QStringLiteral("The %1 goes on for %2.").arg(wordOf(steps), now);
    if (news.serial == left->serial || news.outcome == db::LostCommit::NotKnown) {
        QString words = notKnownWords(left->entry.isEmpty() ? QString() : earlier, true);
        if (!same)
            words += QStringLiteral("\r%1 is not saved: it stays on the screen; accept it again once connected.")
                         .arg(now);
        Msg::information(words);
        return Earlier::Stop;
    }
    left.reset();
    if (news.outcome == db::LostCommit::Saved) {
        if (same) {
            Msg::information(earlier + QStringLiteral(" was looked up: it is saved. It is not saved again."));
            return Earlier::Stop;
        }
        Msg::information(earlier + QStringLiteral(" was looked up: it is saved. ") + goesOn);
        return Earlier::GoOn;
    }
    const QString then = same ? QStringLiteral("The %1 goes on to save it.").arg(wordOf(steps))
                              : QStringLiteral("Enter it again. ") + goesOn;
    Msg::information(earlier + QStringLiteral(" was looked up: it was not saved. ") + then);
    return Earlier::GoOn;
}

} // namespace

void setLostCommitLookup(std::function<void()> lookup) { lostCommitLookup() = std::move(lookup); }

namespace {

constexpr char kNumberNotOffered[] = "raridiNumberNotOffered";

// The take of a number box whose number could not be offered, kept beside the box until
// something is put into it.
class NumberNotOffered : public QObject {
public:
    NumberNotOffered(QLineEdit *box, std::function<NumberTaken()> take) : QObject(box), box_(box), take_(std::move(take))
    {
        setObjectName(QString::fromLatin1(kNumberNotOffered));
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (!text.isEmpty())
                end();
        });
    }
    bool pending() const { return !ended_ && box_ && box_->text().isEmpty(); }
    void setTake(std::function<NumberTaken()> take) { take_ = std::move(take); }
    // Takes the number: true when it stands in the box now.
    NumberTaken take()
    {
        const NumberTaken taken = take_();
        if (!taken.number.isEmpty() && box_) {
            const QSignalBlocker quiet(box_.data());
            box_->setText(taken.number);
            end();
        }
        return taken;
    }

private:
    void end()
    {
        ended_ = true;
        setObjectName(QString()); // found no more, while it waits to go
        deleteLater();
    }
    QPointer<QLineEdit> box_;
    std::function<NumberTaken()> take_;
    bool ended_ = false;
};

NumberNotOffered *numberNotOfferedOf(QLineEdit *box)
{
    for (QObject *o : box->children())
        if (o->objectName() == QLatin1String(kNumberNotOffered))
            if (auto *n = dynamic_cast<NumberNotOffered *>(o))
                return n;
    return nullptr;
}

// The screen a widget is on: the widget right inside its MDI sub-window, or its window.
QWidget *screenOf(QWidget *w)
{
    while (w && !w->isWindow()) {
        QWidget *parent = w->parentWidget();
        if (!parent || qobject_cast<QMdiSubWindow *>(parent))
            return w;
        w = parent;
    }
    return w;
}

// The number box of the screen that the save is on whose number could not be offered and
// still stands empty; none when there is no such box.
NumberNotOffered *numberNotOfferedOn(QWidget *from)
{
    QWidget *screen = screenOf(from);
    if (!screen)
        return nullptr;
    for (QObject *o : screen->findChildren<QObject *>(QString::fromLatin1(kNumberNotOffered)))
        if (auto *n = dynamic_cast<NumberNotOffered *>(o); n && n->pending())
            return n;
    return nullptr;
}

} // namespace

void takeNumberAtAccept(QLineEdit *box, std::function<NumberTaken()> take)
{
    if (!box || !box->text().isEmpty())
        return;
    if (NumberNotOffered *n = numberNotOfferedOf(box))
        n->setTake(std::move(take));
    else
        new NumberNotOffered(box, std::move(take));
}

bool numberTakenOrNone(QWidget *from)
{
    NumberNotOffered *number = numberNotOfferedOn(from);
    if (!number)
        return true;
    const NumberTaken taken = number->take();
    if (!taken.number.isEmpty())
        Msg::information(numberTakenText(taken.number));
    else if (!taken.notRead.isEmpty())
        tellChecksNotRead(taken.notRead);
    return false;
}

QString numberTakenText(const QString &number)
{
    return QStringLiteral("The new entry takes No %1: no number could be read for it before.\rAccept it again to save it.")
        .arg(number.trimmed());
}

namespace {

// What a save met before it: the news of lost commits and of lost connections, the entry
// it is about and what the data file already holds of it.
struct Before {
    quint64 news = 0;
    quint64 losses = 0;
    quint64 failures = 0; // of statements, before the checks
    QString entry;
    QString stored;
};

// The commit whose answer was lost during the save, as it turned out (None: there was none).
db::LostCommitNews lostDuring(const Before &before)
{
    const db::LostCommitNews news = db::lostCommitNews();
    if (news.serial != before.news && news.atCommit)
        return news;
    return {};
}

// The entry of a save of several whose commit's answer was lost during it; none when the
// save is one entry, or no commit of it was cut.
CutEntry cutDuring(const SaveStepParts &steps, const Before &before)
{
    if (!steps.cutEntry || lostDuring(before).outcome == db::LostCommit::None)
        return {};
    return steps.cutEntry();
}

// A save that stopped or failed: when the connection was lost during it and the screen's
// own words would say too little or too much (a save that may be saved, or an entry that
// the data file already holds), the step's words; else the screen's.
void tellFailure(const SaveStepParts &steps, const Before &before, const std::function<void()> &screenWords)
{
    const db::LostCommitNews lost = lostDuring(before);
    const db::LossNews loss = db::connectionLossNews();
    const CutEntry cut = cutDuring(steps, before);
    QString also = before.stored.isEmpty() ? QString() : QLatin1Char('\r') + before.stored;
    if (!cut.savedBefore.isEmpty())
        also += QLatin1Char('\r') + cut.savedBefore;
    if (lost.outcome == db::LostCommit::NotKnown) {
        const QString entry = cut.entry.isEmpty() ? before.entry : cut.entry;
        Msg::information(loss.message + QLatin1Char('\r') + notKnownWords(entry, lost.pending) + also);
        return;
    }
    if (lost.outcome == db::LostCommit::NotSaved && !cut.entry.isEmpty()) {
        Msg::information(loss.message + QLatin1Char('\r')
                         + QStringLiteral("Connected again, %1 was looked up: it was not saved.").arg(cut.entry) + also);
        return;
    }
    if (loss.serial != before.losses && !before.stored.isEmpty()) {
        const QString word = wordOf(steps);
        Msg::information(loss.message + QLatin1Char('\r')
                         + (lost.outcome == db::LostCommit::NotSaved
                                ? QStringLiteral("Connected again, the %1 was looked up: it was not saved.").arg(word)
                                : QStringLiteral("The %1 was not saved.").arg(word))
                         + QLatin1Char(' ') + before.stored
                         + QStringLiteral(" The entry is kept: accept it again to save it."));
        return;
    }
    screenWords();
}

// The steps in order.
bool saveInSteps(const SaveStepParts &steps, const Before &before)
{
    bool checked = false; // the checks and the question are behind: the save runs
    // A check that took a failed read quietly (the connection lost, a table that cannot be
    // read: a name not found, a year with no limits, a refusal worded from the failure)
    // refused, or passed, on what it could not read: that is said instead, and nothing
    // typed is refused.
    const auto lostInChecks = [&]() -> QString {
        if (checked)
            return {};
        if (const db::LossNews loss = db::connectionLossNews(); loss.serial != before.losses)
            return loss.message;
        if (const db::FailureNews failed = db::failedStatementNews(); failed.serial != before.failures)
            return failed.message;
        return {};
    };
    // A save (its checks inside its transaction, its writes) that met the data file
    // unreadable, the connection to the server lost or a read that failed, refused or
    // failed on what it could not read: that is said, with the screen's words that
    // nothing was saved, never the engine's words. A commit whose answer was lost is told
    // by tellFailure.
    std::optional<ReadWatch> saving;
    const auto notReadInSave = [&]() -> QString {
        if (!saving || lostDuring(before).outcome != db::LostCommit::None)
            return {};
        return saving->notRead();
    };
    // A save that met a full disk, however the screen words its failure, names the disk
    // (the home folder's, or the database server's) and what to do, as the tools do.
    const auto fullDiskInSave = [&]() -> QString {
        if (!saving || lostDuring(before).outcome != db::LostCommit::None)
            return {};
        return saving->fullDisk();
    };
    const auto tellFullDisk = [&](const QString &disk) { Msg::error(fullDiskText(steps.notSaved, disk)); };
    const auto stopped = [&](const SaveStop &stop) {
        tellFailure(steps, before, [&] {
            if (const QString lost = lostInChecks(); !lost.isEmpty()) {
                tellChecksNotRead(lost);
            } else if (const QString unread = notReadInSave(); !unread.isEmpty()) {
                tellSaveNotRead(steps.notSaved, unread);
            } else if (const QString disk = fullDiskInSave(); !disk.isEmpty()) {
                tellFullDisk(disk);
            } else if (steps.quietWithoutWords && stop.message.isEmpty()) {
                if (stop.focus)
                    stop.focus();
            } else {
                tellStop(stop);
            }
        });
        return false;
    };
    const auto failed = [&](const QString &why) {
        tellFailure(steps, before, [&] {
            if (const QString unread = notReadInSave(); !unread.isEmpty())
                tellSaveNotRead(steps.notSaved, unread);
            else if (const QString disk = fullDiskInSave(); !disk.isEmpty())
                tellFullDisk(disk);
            else
                Msg::error(steps.notSaved + QLatin1Char('\r') + why);
        });
        return false;
    };
    // A read that the checks make and that fails refuses nothing the clerk typed: it is
    // said as the data file not read, and the entry stays for the next Accept.
    const auto notRead = [&](const QString &why) {
        tellFailure(steps, before, [&] { tellChecksNotRead(why); });
        return false;
    };
    try {
        if (steps.beforeChecks && !steps.beforeChecks())
            return false;
        if (steps.check) {
            if (const auto stop = steps.check())
                return stopped(*stop);
            if (const QString lost = lostInChecks(); !lost.isEmpty())
                return notRead(lost);
        }
        if (steps.beforeQuestion && !steps.beforeQuestion())
            return false;
        if (steps.confirm && !areYouSure(steps.question))
            return false;
        checked = true;
        saving.emplace();
        if (const auto stop = steps.save())
            return stopped(*stop);
    } catch (const db::Error &e) {
        return checked ? failed(e.message()) : notRead(e.message());
    } catch (const std::exception &e) {
        return failed(QString::fromUtf8(e.what()));
    }
    if (lostDuring(before).outcome == db::LostCommit::Saved) {
        const CutEntry cut = cutDuring(steps, before);
        Msg::information(cut.entry.isEmpty()
                             ? db::lostCommitSavedWords()
                             : QStringLiteral("The connection to the database server was lost while saving. Connected "
                                              "again, %1 was looked up: it is saved.")
                                   .arg(cut.entry));
    }
    if (steps.saved)
        steps.saved();
    return true;
}

} // namespace

ReadWatch::ReadWatch()
    : losses_(db::connectionLossNews().serial), failures_(db::failedStatementNews().serial),
      commits_(db::lostCommitNews().serial)
{
}

QString ReadWatch::notRead() const
{
    if (db::lostCommitNews().serial != commits_)
        return {};
    if (const db::LossNews loss = db::connectionLossNews(); loss.serial != losses_)
        return loss.message;
    if (const db::FailureNews failed = db::failedStatementNews(); failed.serial != failures_ && failed.read)
        return failed.message;
    return {};
}

QString ReadWatch::fullDisk() const
{
    if (db::lostCommitNews().serial != commits_)
        return {};
    if (const db::FailureNews failed = db::failedStatementNews(); failed.serial != failures_)
        return failed.fullDisk;
    return {};
}

void ReadWatch::tellFailure(const QString &notSaved, const QString &words) const
{
    if (const QString why = notRead(); !why.isEmpty())
        tellSaveNotRead(notSaved, why);
    else if (const QString disk = fullDisk(); !disk.isEmpty())
        Msg::error(fullDiskText(notSaved, disk));
    else
        Msg::error(words);
}

QString fullDiskText(const QString &notSaved, const QString &disk)
{
    return (notSaved.isEmpty() ? QString() : notSaved + QLatin1Char('\r'))
           + db::DiskFull::words(disk, QStringLiteral("nothing of the entry was saved"), QStringLiteral("accept it again"));
}

NumberOpening::NumberOpening(QLineEdit *box, std::function<NumberTaken()> take) : box_(box), take_(std::move(take)) {}

NumberOpening::~NumberOpening()
{
    if (box_ && box_->text().trimmed().isEmpty() && !watch_.notRead().isEmpty())
        takeNumberAtAccept(box_, std::move(take_));
}

bool readBeforeSave(const std::function<void()> &read)
{
    const quint64 failures = db::failedStatementNews().serial;
    try {
        read();
    } catch (const std::exception &e) {
        tellChecksNotRead(readFailureReason(e));
        return false;
    }
    if (const db::FailureNews failed = db::failedStatementNews(); failed.serial != failures) {
        tellChecksNotRead(failed.message);
        return false;
    }
    return true;
}

bool runSaveStep(const SaveStepParts &steps)
{
    if (settleEarlierSave(steps) == Earlier::Stop)
        return false;
    const QPointer<QWidget> from = QApplication::focusWidget(); // the screen the save is on
    // A new entry whose number could not be offered takes it now, and is accepted again
    // under it; the checks would refuse it without one.
    if (!numberTakenOrNone(from))
        return false;
    const bool typed = from && entryMarked(from);
    Before before;
    before.news = db::lostCommitNews().serial;
    before.losses = db::connectionLossNews().serial;
    before.entry = entryOf(steps);
    before.stored = steps.storedBefore ? steps.storedBefore() : QString();
    before.failures = db::failedStatementNews().serial;
    const bool saved = saveInSteps(steps, before);
    if (saved && from)
        entrySaved(from);
    else if (typed && from)
        markEntry(from); // what it typed is not saved: closing the program still asks
    const db::LostCommitNews lost = lostDuring(before);
    if (lost.outcome == db::LostCommit::NotKnown && lost.pending) {
        const CutEntry cut = cutDuring(steps, before);
        leftInDoubt() = LeftInDoubt{steps.screen, lost.serial, cut.entry.isEmpty() ? before.entry : cut.entry};
    }
    return saved;
}

} // namespace raridi::ui
