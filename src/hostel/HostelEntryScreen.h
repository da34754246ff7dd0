#pragma once
// The screen the hostel allotment, the room transfer and the release are built on:
// the Accept / Print Preview / Delete / Reject row with the stored records' list, the
// record number box, the student box found by code or name, the save step (the right
// first, the checks, the number held, the question, the save, a refusal shown with the
// focus on its box) and the delete step. Each screen builds its own fields and gives
// its checks, saves and what follows them.

#include "fees/FeeMasterLists.h"
#include "hostel/Occupancy.h"
#include "masters/MasterWindowParts.h"
#include "ui/EntryMode.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace raridi::hostel {

class HostelEntryScreen : public QWidget {
    Q_OBJECT
public:
    ~HostelEntryScreen() override;
    // Gives up the number the screen holds; once.
    void windowClosing();

protected:
    explicit HostelEntryScreen(QWidget *parent);

    QLineEdit *box(const char *name) const;

    // Where the button row (Frame4) and the stored records' list (Frame10) stand, in twips.
    struct RowAndListPlace {
        int rowTop, rowHeight, buttonLeft, buttonTop, buttonWidth, buttonStep;
        int listLeft, listTop, listWidth, listHeight, gridWidth, gridHeight;
    };
    void buildButtonsAndList(const RowAndListPlace &place);

    // The number box over text1_ (held number in Text9, typed flag `check`): Esc holds
    // the typed number, shows its record and goes on to `afterEsc`; F2 runs `onF2`.
    void attachNumberBox(QCheckBox *check, const QString &table, const QString &heldPrefix, QWidget *afterEsc,
                         std::function<void()> onShow, std::function<void()> onF2);

    // The student box `nameBox` (admission number in Text4) found by code, name or
    // registration number; its list is `list`.
    void attachStudentBox(QLineEdit *nameBox, const fees::StudentList &list, QWidget *focusAfterChoice);

    // A stop of the checks: the warning shown, then the focus on `focus`.
    static masters::parts::SaveStop refusal(const QString &message, QWidget *focus);
    // The save step by the screen's mode; `found` (where given) has the look-up boxes
    // find what they name after the checks, each saying itself what it does not find;
    // `save` gives the refusal of the write (a database error is one too),
    // `refusalFocus` the box it points at. True when saved.
    bool runSave(const QString &menuKey, std::function<std::optional<masters::parts::SaveStop>()> check,
                 std::function<Refusal()> save, std::function<QWidget *(const QString &)> refusalFocus,
                 std::function<void()> saved, std::function<bool()> found = {});
    // The delete step: the right, the screen's own check (false: it said why), the
    // question, the delete (a refusal shown with the focus in the number box), then `deleted`.
    void runDelete(const QString &menuKey, std::function<bool()> check, std::function<Refusal()> remove,
                   std::function<void()> deleted);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr, *command6_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QLabel *label17_ = nullptr;
    QLabel *photo_ = nullptr;
    std::vector<QLabel *> panel_;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *student_ = nullptr;
    ui::LookupBox *hostel_ = nullptr;
    ui::LookupBox *room_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;

private:
    bool closed_ = false;
};

} // namespace raridi::hostel
