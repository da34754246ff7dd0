#pragma once
// The hostel allotment screen: the main-menu screen FrmHostalAllotment1 (mode 1) and
// the pop-up FrmHostalAllotment (mode 0) that the admission screen's hostel button
// opens for one student. Both save through the occupancy routine.

#include "ui/ScreenWidgetsFwd.h"
#include "students/ModStudentAdmission.h"
#include "ui/EntryMode.h"

#include <QWidget>

namespace raridi::masters::parts {
class RecordNumberBox;
}

namespace raridi::hostel {

inline constexpr const char *kAllotmentMenuKey = "mnuHostalallotment(0)";

class FrmHostalAllotment1 : public QWidget {
    Q_OBJECT
public:
    explicit FrmHostalAllotment1(int mode = 1, QWidget *parent = nullptr);
    ~FrmHostalAllotment1() override;

    // Pop-up: shows the student's allotment (or a new one for the student).
    void startForStudent(qint64 admissionNo);
    void startNew();

    void ShowHostelAllotment();
    void ShowAllotmentStudentDetails();
    void FillRoomCharge();
    bool SaveHostelAllotment();
    void DeleteHostelAllotment();
    void ListHostelAllotments();
    // The visitors tab (main-menu screen only): picks a picture file and makes it visitor
    // n's photo, scaled in memory to the photo box; Cancel changes nothing.
    void BrowseVisitorPhoto(int visitor);
    // The clear button of visitor n: asks, then empties the photo only.
    void ClearVisitorPhoto(int visitor);

    void windowClosing();
    std::function<void()> closeWindow;
    int mode() const { return mode_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *box(const char *name) const;
    int mode_;
    QLineEdit *text1_ = nullptr;
    ui::MaskedDateEdit *mask1_ = nullptr;
    ui::MaskedDateEdit *mask2_ = nullptr;
    ui::EntryMode entryMode_ = ui::EntryMode::New;
    QPushButton *command2_ = nullptr;
    QPushButton *command3_ = nullptr;
    QPushButton *command4_ = nullptr;
    QPushButton *command6_ = nullptr;
    QGroupBox *frame10_ = nullptr;
    ui::FlexGrid *grid3_ = nullptr;
    QLabel *label17_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    ui::LookupBox *student_ = nullptr;
    ui::LookupBox *hostel_ = nullptr;
    ui::LookupBox *room_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
    QLabel *photo_ = nullptr;
    std::vector<QLabel *> panel_;
    bool closed_ = false;
    void buildVisitorTabs();
    QLabel *visitorPhoto_[4] = {};
};

// The admission screen's hostel window: the pop-up over the stored student; returns the
// student's allotment and its charge when it closes.
students::ServiceRecord ShowHostelAllotmentWindow(const QString &admissionNo, QWidget *parent);

} // namespace raridi::hostel
