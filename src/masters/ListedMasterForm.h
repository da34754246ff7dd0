#pragma once
// A master window that stands twice: as a main-menu screen with its list beside the
// entry, and as the quick-add pop-up of the "+" buttons whose list appears on F2. The
// part holds what such windows share: the number box with its hold, the keys, the
// rights, the list's keys, and the steps around saving and deleting; for the small
// masters of a number, a name and one more box (the city and the bus-stop masters) it
// builds the whole window. A screen adds its own boxes and its record's showing,
// listing, checking, saving and deleting (the fee-month and work-month masters build
// their own frame of dates).

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace raridi::masters {

class ListedMasterForm : public QWidget {
    Q_OBJECT
public:
    enum Mode { Popup = 0, MainMenu = 1 };

    Mode mode() const { return mode_; }
    // The number and name saved last in this window (the pop-up's hand-back).
    QString lastSavedCode() const { return lastSavedCode_; }
    QString lastSavedName() const { return lastSavedName_; }

    // What a screen says of itself.
    struct Spec {
        const char *mainName, *popupName; // the object names of the two windows
        const char *windowTitle;          // "  City"
        const char *mainTitle, *popupTitle; // the header's title on each
        const char *frameCaption;         // " City "
        const char *thirdCaption;         // the caption of the third box
        const char *menuKey;              // whose rights the window follows
        const char *numberField, *table;  // the number box's field and table
        const char *notSaved, *notDeleted;
        bool holdNewNumber = false;       // a new typed number must still be held before a save
        // true: a new record from the pop-up is the "+" button's business (no right is
        // asked); false: the right is asked, and a new one from the pop-up also meets
        // "No Master Creation".
        bool popupAddsFreely = false;
        const char *heldPrefix = nullptr; // the number box's words for a number held elsewhere
        bool listFollowsName = true;      // the main-menu list finds the name as it is typed
    };

    // How the window closes: the main-menu screen through the screen registry; a pop-up's
    // form by its window (placeInPopup).
    std::function<void()> closeWindow;
    // The window is closing: the number held is given up.
    void windowClosing();
    // The pop-up's form placed in its modal `window`, which Reject closes and whose closing
    // gives the number up.
    void placeInPopup(parts::ModalWindow *window);

protected:
    ListedMasterForm(Mode mode, const Spec &spec, QWidget *parent);

    // The window `width` x `height` twips in steel blue, named and titled, with its
    // header band.
    void buildWindow(int width, int height);
    // The window, the header, Frame1 with the No. and Name boxes and the third caption
    // (`thirdBox` then builds the screen's own boxes on frame1_ at boxLeft_, kThirdTop),
    // Frame2 with the buttons, the list, the hidden Text6 and Check2, and the number box.
    void buildFrame(const std::function<void()> &thirdBox);
    // The hidden box of the number held and the typed flag (named `heldName` and
    // `typedName`), the button roles, the number box and the key router; buildFrame
    // calls it with Text6 and Check2.
    void buildNumber(const QString &heldName, const QString &typedName);
    static constexpr int kThirdTop = 1230;
    // Frame2 at (60, `top`), `frameW` x `height` twips, with Accept, Delete and Reject
    // `buttonW` wide at `buttonTop`, spread evenly; then the list Frame10 (placed at `list`
    // on the main-menu screen).
    void buildButtonsAndList(int top, int frameW, int height, int buttonTop, int buttonW, const parts::ListPlace &list);
    // The keys over `fields` and `buttons` (Reject never validates; Text1 checks its
    // number as it is left; Esc and F2 on it). A screen whose look-ups add their keys
    // after these calls it first and finishBuild() at the end.
    void routeKeys(const QList<QWidget *> &fields, const QList<QAbstractButton *> &buttons);
    // The buttons wired, the list's keys, the focus highlight. Then the rights, the next
    // number, the record and the list.
    void finishBuild();
    // The keys, then the rest.
    void finishBuild(const QList<QWidget *> &fields, const QList<QAbstractButton *> &buttons);

    // The save: the held number (where the spec asks), the menu item's right by the
    // mode (a new record from the pop-up also meets "No Master Creation"), the question,
    // the caller's check and save, then the list and the next number. A save that went
    // through leaves its stamp (SaveOutcome::stamp) as the one shown.
    void runMasterSave(std::function<std::optional<Refusal>()> check, std::function<SaveOutcome()> save);
    // The stamp of a stamped record as the screen shows it (db/TakeForChange.h): set by
    // showRecord, and by the screen's own save; none for a new record. A screen's delete
    // passes it (shownStamp_), so that it deletes only the record as it showed it or as its
    // own save left it.
    void showStamp(std::optional<qint64> stamp) { shownStamp_ = stamp; }
    // The outcome of the screen's save, its stamp kept as the one shown when it went through.
    SaveOutcome keepingStamp(const SaveOutcome &out) { return masters::keepingStamp(out, shownStamp_); }
    std::optional<qint64> stampShown() const { return showsNewRecord() ? std::nullopt : shownStamp_; }
    // The screen shows a new record (else a stored one): what its save makes of the record,
    // whatever the data file holds by the Accept (a new record whose number another desktop
    // saved meanwhile is refused as saved; a stored one another desktop deleted is not made
    // again).
    bool showsNewRecord() const { return entryMode_ == ui::EntryMode::New; }
    // After a save went through, before the list and the next number.
    virtual void noteSaved() {}
    // The delete: the right, the question, the screen's delete, then the list and the number.
    virtual void deleteClicked();

    virtual void showRecord() = 0;
    virtual void listRecords() = 0;
    virtual void listInPopup() = 0;
    virtual DeleteOutcome deleteRecord() = 0;
    virtual void focusField(EntryField f) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The main-menu screen gives its number up as it closes.
    void closeEvent(QCloseEvent *event) override;

    const Mode mode_;
    const Spec spec_;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    std::optional<qint64> shownStamp_;
    QString lastSavedCode_;
    QString lastSavedName_;
    parts::Header header_;
    QGroupBox *frame1_ = nullptr;
    int frameW_ = 0, boxLeft_ = 0, boxW_ = 0;
    QLineEdit *text1_ = nullptr;
    QLineEdit *text2_ = nullptr;
    QLineEdit *heldBox_ = nullptr;
    QCheckBox *typedCheck_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    QLabel *label2_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    parts::RecordNumberBox *number_ = nullptr;

private:
    void applyRights();
};

} // namespace raridi::masters
