#pragma once
// "Student Veryfication": a class (Text2, code Text1) and a section (Text3, code Text4)
// chosen above a student grid MSHFlexGrid1 that nothing fills; nothing is saved or
// printed. Esc anywhere asks "Exit  !!!" / "Are you Sure ?" and closes on Yes.

#include <QWidget>

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::students {

inline constexpr const char *kVerificationMenuKey = "mnuAdmission(11)";

class FrmStudentVerification : public QWidget {
    Q_OBJECT
public:
    explicit FrmStudentVerification(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::students
