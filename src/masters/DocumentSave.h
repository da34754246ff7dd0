#pragma once
// The save step of a document screen whose module answers in the house's shape: a check that
// gives an optional refusal (its words and where the focus goes), and a save that gives an
// outcome, Saved, Refused (with its refusal) or Failed (with the engine's words). The screen
// says only what is its own: its check, its save, where a refusal puts the focus, how a
// failure is worded and what follows a save; the right by the mode, the question and the
// showing of a stop are the entry screens' one save step (runEntrySave).

#include "db/Connection.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"

#include <functional>
#include <optional>

#include <QString>

namespace raridi::masters::parts {

template <class Refusal, class Outcome>
struct DocumentSave {
    QString menuKey = {};
    ui::EntryMode mode = ui::EntryMode::New;
    // The entry's checks; a database failure (a read that failed) refuses nothing typed:
    // the save step says that the data file could not be read.
    std::function<std::optional<Refusal>()> check = {};
    std::function<Outcome()> save = {};
    // Where a refusal (of the checks or of the save) puts the focus.
    std::function<void(const Refusal &)> focus = {};
    // After the save went through: the next number, or the stored document shown again.
    std::function<void(const Outcome &)> saved = {};
    // "Entry Not Saved ???": before the engine's words of a failure (on the next line) or of
    // a database error the save threw.
    QString notSaved = {};
    // The words of a failure from the engine's words, where they are not as above.
    std::function<QString(const QString &)> failed = {};
    // The icon a refusal is told with.
    SaveStop::Icon refusalIcon = SaveStop::Icon::Information;
    // Further checks that tell their own refusal, after the entry's checks: false stops.
    std::function<bool()> told = {};
};

// Runs a document's save step; a refusal is told with its icon and its field takes the
// focus, the entry left as typed. True when the document was saved.
template <class Refusal, class Outcome>
bool saveDocument(const DocumentSave<Refusal, Outcome> &d)
{
    const auto stop = [&d](const Refusal &r) {
        return SaveStop{r.message, d.refusalIcon, [&d, r] {
                            if (d.focus)
                                d.focus(r);
                        }};
    };
    Outcome out;
    return runEntrySave({
        .menuKey = d.menuKey,
        .mode = d.mode,
        // The entry's checks in the save step, so that a check that could not read the
        // data file refuses nothing typed (ui::runSaveStep says so, and a database error
        // the checks throw is said the same way), then the checks that tell their own.
        .check = [&]() -> std::optional<SaveStop> {
            if (d.check)
                if (const std::optional<Refusal> refusal = d.check())
                    return stop(*refusal);
            if (d.told && !d.told())
                return SaveStop{};
            return std::nullopt;
        },
        .save = [&]() -> std::optional<SaveStop> {
            out = d.save();
            if (out.status == Outcome::Refused)
                return stop(out.refusal);
            if (out.status == Outcome::Failed)
                return SaveStop{d.failed ? d.failed(out.error) : d.notSaved + QLatin1Char('\n') + out.error,
                                SaveStop::Icon::Information, {}};
            return std::nullopt;
        },
        .saved =
            [&] {
                if (d.saved)
                    d.saved(out);
            },
        .notSaved = d.notSaved,
        .quietWithoutWords = true, // a check that told its own refusal
    });
}

} // namespace raridi::masters::parts
