#pragma once
// "Stundents Class Promotion": the ticked students of one class and section moved to
// another with new roll numbers. Controls: number Text1 (held number Text13, typed
// flag Check3), date MaskEdBox1, from class Text15 / section Text16 (codes Text5,
// Text6), to class Text17 / section Text18 (codes Text7, Text8) with the quick-add
// buttons Command6 and Command8, the student list MSHFlexGrid2 (tick picture in column
// 0, roll number in column 3, admission number 6, tick state 7, account 8), remarks
// Text2, the count Label21, the all-ticked flag Check1, the list-held flag Check2;
// Accept Command2, Print Preview Command5, Delete Command3, Reject Command4; the list
// Frame10 with MSHFlexGrid3 and its search label Label2.

#include "masters/DocumentEntryScreen.h"
#include "students/ModStudentPromotion.h"

#include <QPixmap>
#include <vector>

namespace raridi::ui {
class MaskedDateEdit;
}

namespace raridi::students {

class FrmStudentPromotion : public masters::parts::DocumentEntryScreen {
    Q_OBJECT
public:
    explicit FrmStudentPromotion(QWidget *parent = nullptr);

    void FillPromotionStudents();
    void TogglePromotionStudent();
    void ToggleAllPromotionStudents();
    void SavePromotionRecord();
    void DeletePromotionRecord();
    void ShowPromotionRecord();
    void ListPromotions();
    void PrintPreview();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The stamp of the stored promotion as this screen loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    PromotionEntry entry() const;
    void showStudents(const std::vector<PromotionStudent> &students);
    void paintRow(int r, bool ticked);
    void focusField(const PromotionRefusal &r);
    bool rollKey(QKeyEvent *k);

    ui::MaskedDateEdit *date_ = nullptr;
    // The students of the class: their grid, the count of those promoted, whether all are
    // ticked, and whether the list has been worked on (a changed class then leaves it be).
    struct Students {
        ui::FlexGrid *grid = nullptr;
        QLabel *promoted = nullptr;
        QCheckBox *allTicked = nullptr;
        QCheckBox *kept = nullptr;
    };
    Students students_;
    // Per list row (index 0 for row 1): its roll number typed by the clerk since the list
    // was filled; the others carry their numbers as proposals.
    std::vector<bool> rollTyped_;
    void markRollTyped(int r);
};

} // namespace raridi::students
