#pragma once
// The hostel allotment screen: the main-menu screen FrmHostalAllotment1 (mode 1) and
// the pop-up FrmHostalAllotment (mode 0) that the admission screen's hostel button
// opens for one student. Both save through the occupancy routine.

#include "hostel/HostelEntryScreen.h"
#include "students/ModStudentAdmission.h"

namespace raridi::hostel {

inline constexpr const char *kAllotmentMenuKey = "mnuHostalallotment(0)";

class FrmHostalAllotment1 : public HostelEntryScreen {
    Q_OBJECT
public:
    explicit FrmHostalAllotment1(int mode = 1, QWidget *parent = nullptr);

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

    std::function<void()> closeWindow;
    int mode() const { return mode_; }

private:
    int mode_;
    // The stamp of the stored allotment as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    void buildVisitorTabs();
    QLabel *visitorPhoto_[4] = {};
};

// The admission screen's hostel window: the pop-up over the stored student; returns the
// student's allotment and its charge when it closes.
students::ServiceRecord ShowHostelAllotmentWindow(const QString &admissionNo, QWidget *parent);

} // namespace raridi::hostel
