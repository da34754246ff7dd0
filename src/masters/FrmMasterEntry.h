#pragma once
// The two windows of the code-and-name masters, with the same controls under the same
// names:
//  - FrmMasterEntry, the main-menu window: a child window of the main window opened
//    by a "Master Creation" menu item, under that item's rights; deleted rows go to
//    the recycle bin first.
//  - FrmMasterEntry1, the quick-add pop-up: a modal window opened from the "+" button
//    beside a lookup box; each save hands the saved name back through
//    app().pickReturn. Entering, changing or deleting an entry needs the Entry,
//    Modify or Delete right of the master's menu item, as on the main-menu window; a
//    new entry is also barred by "No Master Creation".
//
// Both list the master's entries beside the entry fields (code box Text1, name box
// Text2, Accept Command2 "&Accept"/"&Modify", Delete Command3, Reject Command4, list
// MSHFlexGrid3 in Frame10 with the search text Label2). A number without an entry is
// held for this desktop while it stands in the code box.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "masters/ModMasterEntry.h"

#include <QWidget>

namespace raridi::masters {

class MasterEntryForm : public QWidget {
    Q_OBJECT
public:
    explicit MasterEntryForm(MasterRoute route, QWidget *parent = nullptr);
    ~MasterEntryForm() override;

    // Sets the window up for a master: captions, hidden boxes, the next free number
    // held for this desktop, the list, and the rights of the menu item `rightsKey`
    // (empty: nothing withheld). A master shown before is dropped and its number given up.
    void setUp(const MasterSpec &spec, const QString &rightsKey);

    MasterRoute route() const { return route_; }
    MasterSpec spec() const;
    QString rightsKey() const { return rightsKey_; }
    // The code of the entry saved last in this opening (empty when none).
    QString lastSavedCode() const { return lastSavedCode_; }
    bool showsNewEntry() const;

    // The data operations, bound to this window.
    void ShowMasterEntry();
    void ListMasterEntries();
    void SaveMasterEntry();
    void DeleteMasterEntry();

    // How the window closes (set by the window that holds the form).
    std::function<void()> closeWindow;
    // The window is closing: the number held is given up, the focus highlight cleared.
    void windowClosing();

    QLineEdit *codeBox() const { return code_; }
    QLineEdit *nameBox() const { return name_; }
    ui::FlexGrid *listGrid() const { return list_.grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void applyRights();
    void applyButtonRights();
    void acceptClicked();
    void deleteClicked();
    void rejectClicked();
    void focusList();
    void focusField(EntryField f);

    MasterRoute route_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    // The stamp of the stored entry as shown, or as this window's last save left it
    // (db/TakeForChange.h); none while it shows a new entry.
    std::optional<qint64> shownStamp_;
    QString rightsKey_;
    QString lastSavedCode_;
    parts::Header header_;
    QGroupBox *entryFrame_ = nullptr; // Frame1, titled with the master's name
    QLineEdit *code_ = nullptr;       // Text1
    QLineEdit *name_ = nullptr;       // Text2
    // The hidden boxes that name the master shown: its title, fields and table.
    struct MasterBoxes {
        QLineEdit *title = nullptr;     // Text5
        QLineEdit *codeField = nullptr; // Text6
        QLineEdit *nameField = nullptr; // Text7
        QLineEdit *table = nullptr;     // Text8
    };
    MasterBoxes master_;
    QLineEdit *held_ = nullptr; // Text11: the number held for this desktop
    parts::EntryButtons buttons_;
    parts::ListFrame list_; // its search text Label2 stands below the frame
    ui::KeyRouter *keys_ = nullptr;
    parts::RecordNumberBox *number_ = nullptr;
};

// The main-menu window.
class FrmMasterEntry : public MasterEntryForm {
    Q_OBJECT
public:
    explicit FrmMasterEntry(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

// The quick-add pop-up: modal, closed by Reject or its close box (neither Esc nor
// Enter closes it).
class FrmMasterEntry1 : public parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmMasterEntry1(QWidget *parent = nullptr);
    MasterEntryForm *form() const { return form_; }

private:
    MasterEntryForm *form_ = nullptr;
};

} // namespace raridi::masters
