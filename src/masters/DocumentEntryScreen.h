#pragma once
// A numbered document screen whose Accept and Delete run the house's two steps on its menu
// item: the save step of a document (saveDocument, the right by the screen's mode), after
// which a new document moves on to the next free number with the focus in the screen's
// first box and a stored one keeps the focus in the number box; and the delete, told
// through deleteWentThrough, after which the number box is set again and takes the focus.
// A screen says only its entry, its module's routines (check, save, delete), where a
// refusal puts the focus and what follows (the list read again, the stored lines shown).

#include "common/AppState.h"
#include "masters/DocumentSave.h"
#include "masters/DocumentScreen.h"

#include <functional>
#include <optional>
#include <type_traits>

#include <QString>

namespace raridi::masters::parts {

// What a screen's save says besides its entry and its routines.
template <class Refusal, class Outcome>
struct EntrySaveParts {
    QWidget *nameBox = nullptr; // where a new document's entry goes on
    QString notSaved = {};      // "... Not Saved ???"
    // After the save went through, before the next number (the list read again, the stored
    // lines shown again).
    std::function<void(const Outcome &)> saved = {};
    // The words of a failure from the engine's words, where they are not `notSaved` and them.
    std::function<QString(const QString &)> failed = {};
    // Further checks that tell their own refusal, after the module's checks: false stops.
    std::function<bool()> told = {};
    // The icon a refusal is told with.
    SaveStop::Icon refusalIcon = SaveStop::Icon::Information;
};

class DocumentEntryScreen : public DocumentScreen {
public:
    DocumentEntryScreen(QWidget *parent, const char *menuKey, bool keepListShown = false)
        : DocumentScreen(parent, keepListShown), menuKey_(QString::fromLatin1(menuKey))
    {
    }

protected:
    // The screen's menu item, whose rights its actions meet.
    const QString &menuKey() const { return menuKey_; }
    bool isNew() const { return mode_ == ui::EntryMode::New; }
    // Accept runs `save`, Delete runs `del` (see connectButtons), on the screen's menu item.
    void connectEntryButtons(const std::function<void()> &save, const std::function<void()> &del,
                             const std::function<void()> &closeWindow = {})
    {
        connectButtons(menuKey_, save, del, closeWindow);
    }

    // Where a refusal puts the focus, and the save's own parts (named apart so that the
    // entry and the routines alone tell the document's types).
    template <class Refusal>
    using Focus = std::type_identity_t<std::function<void(const Refusal &)>>;
    template <class Refusal, class Outcome>
    using Parts = std::type_identity_t<EntrySaveParts<Refusal, Outcome>>;

    // The save step of `entry` through the module's `check` and `save` (new or stored by the
    // mode); a refusal puts the focus by `focus`.
    template <class Entry, class Refusal, class Outcome>
    void saveEntry(const Entry &entry, std::optional<Refusal> (*check)(db::Connection &, const Entry &),
                   Outcome (*save)(db::Connection &, const Entry &, bool asNew),
                   const Focus<Refusal> &focus, const Parts<Refusal, Outcome> &p)
    {
        runSave<Refusal, Outcome>([&entry, check] { return check(common::Cnn(), entry); },
                                  [&entry, save, asNew = isNew()] { return save(common::Cnn(), entry, asNew); },
                                  focus, p);
    }
    // The same for a module whose save tells a new document from a stored one itself.
    template <class Entry, class Refusal, class Outcome>
    void saveEntry(const Entry &entry, std::optional<Refusal> (*check)(db::Connection &, const Entry &),
                   Outcome (*save)(db::Connection &, const Entry &), const Focus<Refusal> &focus,
                   const Parts<Refusal, Outcome> &p)
    {
        runSave<Refusal, Outcome>([&entry, check] { return check(common::Cnn(), entry); },
                                  [&entry, save] { return save(common::Cnn(), entry); }, focus, p);
    }

    // After the module's delete of the shown number: the outcome told; when the screen goes
    // on, `relisted` runs, the number box is set again and takes the focus.
    void deleteEntry(const DeleteOutcome &out, const QString &notDeleted, const std::function<void()> &relisted = {})
    {
        if (!deleteWentThrough(out, text1_, notDeleted))
            return;
        if (relisted)
            relisted();
        number_->retype();
        text1_->setFocus(Qt::OtherFocusReason);
    }

private:
    template <class Refusal, class Outcome>
    void runSave(const std::function<std::optional<Refusal>()> &check, const std::function<Outcome()> &save,
                 const std::function<void(const Refusal &)> &focus, const EntrySaveParts<Refusal, Outcome> &p)
    {
        const bool asNew = isNew();
        saveDocument<Refusal, Outcome>({
            .menuKey = menuKey_,
            .mode = mode_,
            .check = check,
            .save = save,
            .focus = focus,
            .saved =
                [this, &p, asNew](const Outcome &out) {
                    if (p.saved)
                        p.saved(out);
                    afterSave(asNew, number_, text1_, p.nameBox);
                },
            .notSaved = p.notSaved,
            .failed = p.failed,
            .refusalIcon = p.refusalIcon,
            .told = p.told,
        });
    }

    QString menuKey_;
};

} // namespace raridi::masters::parts
