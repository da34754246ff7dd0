#pragma once
// The save step of an entry screen, in order: the screen's checks; what must hold before the
// question (the operator's right, where the screen's area asks one); "<word>  !!!  Are you
// Sure ?"; the save. A stop from the checks or the save is shown with its icon and its focus
// set, the entry left as typed; then `saved` runs. A database error or an exception thrown by
// the checks or the save is shown after `notSaved`. masters' runEntrySave is this step with
// the operator's right on the screen's menu item.

#include <QString>

#include <functional>
#include <optional>

namespace raridi::ui {

// What stops a save: the words shown, with the information, exclamation or error icon, and
// where the focus goes then (nothing: it stays).
struct SaveStop {
    enum class Icon { Information, Warning, Error };
    QString message;
    Icon icon = Icon::Information;
    std::function<void()> focus;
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
};

// "<word>  !!!  Are you Sure ?"; true on Yes.
bool areYouSure(const QString &word);
// A stop shown with its icon, then its focus set.
void tellStop(const SaveStop &stop);
// True when saved.
bool runSaveStep(const SaveStepParts &steps);

} // namespace raridi::ui
