#pragma once
// The save step of an entry screen, in order: the screen's checks; what must hold before the
// question (the operator's right, where the screen's area asks one); "<word>  !!!  Are you
// Sure ?"; the save. A stop from the checks or the save is shown with its icon and its focus
// set, the entry left as typed (the box the focus goes to sent back to be corrected, its whole
// text selected: ui/FocusEntry.h); then `saved` runs, and the screen holds no unsaved entry any more
// (ui/UnsavedEntry.h: the screen of the box or button that had the keyboard when the step began). A database error or an exception thrown by
// the checks or the save is shown after `notSaved`. masters' runEntrySave is this step with
// the operator's right on the screen's menu item.

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace raridi::ui {

// What stops a save: the words shown, with the information, exclamation or error icon, and
// where the focus goes then (nothing: it stays).
struct SaveStop {
    enum class Icon { Information, Warning, Error };
    QString message;
    Icon icon = Icon::Information;
    std::function<void()> focus;
};

// A save of several entries, each committed on its own (a bill run: a bill for each
// student), whose commit's answer was lost at one of them: that entry, named as
// SaveStepParts::entry names one ("Demand Bill 3 (CHITRA)"), and what the save had saved
// before it, in words ("2 Demand Bill(s) Saved").
struct CutEntry {
    QString entry;
    QString savedBefore;
};

struct SaveStepParts {
    std::function<bool()> beforeChecks{}; // false stops the save (it says why itself)
    std::function<std::optional<SaveStop>()> check{};
    std::function<bool()> beforeQuestion{}; // likewise
    bool confirm = true;
    QString question; // the word asked
    std::function<std::optional<SaveStop>()> save;
    std::function<void()> saved{};
    QString notSaved;
    // A stop with no words shows no message box, only its focus.
    bool quietWithoutWords = false;
    // The screen whose save this is (its menu key), for a save whose commit's answer was
    // lost: its next Accept looks that save up first.
    QString screen{};
    // The entry that the save is about, as the words about a save whose outcome is not
    // known name it: its number and name ("Receipt 6 (ASHA KUMARI)"). Asked before the
    // save, and again at the screen's next Accept to tell whether the entry on the screen
    // then is the same one. None, or empty words: "the entry".
    std::function<QString()> entry{};
    // What the data file holds of the entry before the save, in words ("Sale 25 (ASHA
    // VERMA) is in the data file as its lines' Ok stored it."); empty when nothing. Asked
    // before the save: a save that fails with the connection lost says it.
    std::function<QString()> storedBefore{};
    // A save of several entries: the one whose commit's answer was lost, asked after the
    // save when one was. The words about that commit (saved, not saved, not known) name
    // it, and the next Accept looks it up by its name. Unset: the save is one entry.
    std::function<CutEntry()> cutEntry{};
};

// A save whose commit's answer was lost with the connection to the server (see
// db::LostCommit) is not a failure until it has been looked up:
// - looked up at once (the clerk agreed to connect again): found saved, the clerk is
//   told so and the save goes on as saved; not saved, the save fails with those words
//   and the entry stays for another Accept;
// - not looked up (the clerk declined): the save fails saying it is not known (in the
//   step's own words, naming the entry, never after the screen's "... Not Saved"), and
//   the same screen's next Accept looks it up before anything else and names it: found
//   saved, an entry on the screen that is the same one is not saved again, another one
//   is saved as usual; not saved, the Accept goes on (the clerk is told to enter the
//   earlier one again when it is another); still not known, nothing is saved.
// A save that fails with the connection lost, of an entry that the data file already
// holds in part (storedBefore), says what the file holds, not that the entry is not saved.
// A save of several entries (cutEntry) is told so of the entry whose commit was cut, with
// what it had saved before it, whatever the look-up found: saved, not saved, not known.
// The look-up of a commit left in doubt, installed by the program for its data
// connection (db::Connection::settleLostCommit); without one nothing is looked up.
void setLostCommitLookup(std::function<void()> lookup);

// "<word>  !!!  Are you Sure ?"; true on Yes.
bool areYouSure(const QString &word);
// Its words.
QString areYouSureText(const QString &word);
// A stop shown with its icon, then its focus set: the box that has the keyboard then is sent
// back to be corrected (ui::sendBackToCorrect).
void tellStop(const SaveStop &stop);
// True when saved.
bool runSaveStep(const SaveStepParts &steps);

// A new entry's number box left empty because its next number could not be read (the
// highest number stored): the next save step on its screen takes the number afresh
// (`take`) before the screen's checks, which would refuse an entry without its number.
// Taken, the number stands in the box (put there without the box's change handling, so
// that nothing typed is cleared or shown over) and that Accept stops there, saying so, for
// the entry to be accepted again under it; not taken, the Accept saves nothing and says
// that the data file could not be read. Anything put into the box meanwhile (a number
// typed or offered, a stored entry shown) ends it.
struct NumberTaken {
    QString number;  // the number held for the new entry; empty when none
    QString notRead; // else why the data file could not be read (empty: the take said why)
};
void takeNumberAtAccept(QLineEdit *box, std::function<NumberTaken()> take);
// The same take, for a step that writes without the save step (a line stored at its Ok)
// on the screen of `from` (a box or button of it): false when that step must stop there,
// the number taken or not, as said; true when no number waits to be taken there.
bool numberTakenOrNone(QWidget *from);
// What that Accept says of a number taken: "The new entry takes No 12: no number could be
// read for it before.\rAccept it again to save it."
QString numberTakenText(const QString &number);

// A save refused by a full disk, after the screen's words that it is not saved, whatever
// the screen made of the engine's words: "Entry Not Saved ???\rThe disk of the database
// server OFFICE-SERVER is full: nothing of the entry was saved.\rMake room on that disk,
// then accept it again." The save step says it so (ReadWatch::fullDisk).
QString fullDiskText(const QString &notSaved, const QString &disk);

// What a step that writes met while it ran, made as the step begins: for the save step
// once its checks and question are behind it, and for a step that writes without it (a
// line stored at its Ok, a note saved). A step that could not read the data file (the
// connection to the server lost, a read that failed) says so after the screen's words
// that it is not saved (tellSaveNotRead), never the engine's words; a step whose commit's
// answer was lost meanwhile is left to the words about that commit.
class ReadWatch {
public:
    ReadWatch();
    // Why the data file could not be read since the watch began; empty when it could, or
    // when a commit's answer was lost meanwhile.
    QString notRead() const;
    // The disk that a write since the watch began found full (db::DiskFull::diskOf: the
    // home folder's, or the database server's); empty when none did, or when a commit's
    // answer was lost meanwhile.
    QString fullDisk() const;
    // A failure of the step told: the data file not read, after `notSaved`, where that is
    // why; a full disk named, after `notSaved`, as fullDiskText says it; else the
    // screen's own `words` of it, as an error.
    void tellFailure(const QString &notSaved, const QString &words) const;

private:
    quint64 losses_ = 0;
    quint64 failures_ = 0;
    quint64 commits_ = 0;
};

// The opening of a new entry on a screen that offers its number: a read of the opening
// that fails (the number's own, or any read before it: the school's settings, the type
// of the entry, the connection to the server gone) leaves the number box empty, and then
// the next save step on the screen takes the number (`take`), as takeNumberAtAccept,
// whichever read it was. Made as the opening begins, it looks at the box when it goes:
// a box that holds a number, or an opening that read all it asked for, leaves nothing
// to take. What failed is told by the read that failed.
//
//   { ui::NumberOpening opening(numberBox, [this] { return takeNumber(); }); open(); show(); }
class NumberOpening {
public:
    NumberOpening(QLineEdit *box, std::function<NumberTaken()> take);
    ~NumberOpening();
    NumberOpening(const NumberOpening &) = delete;
    NumberOpening &operator=(const NumberOpening &) = delete;

private:
    QPointer<QLineEdit> box_;
    std::function<NumberTaken()> take_;
    ReadWatch watch_;
};

// A read that an Accept makes before its save step (whether the entry is stored, which
// decides the mode and the right asked): false when it failed, thrown or taken quietly,
// after the words that the data file could not be read and that nothing typed is
// refused; the Accept then goes no further.
bool readBeforeSave(const std::function<void()> &read);

} // namespace raridi::ui
