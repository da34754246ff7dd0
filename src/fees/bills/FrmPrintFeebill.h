#pragma once
// The two "Monthly Fee Bill Print" windows that make bill sheets, top-level windows
// under the Fees items "Fee Bill Sheet - Class Wise" and "Fee Bill Sheet - Student Wise".
//
// FrmPrintFeebill (class-wise): fee month Combo1 (code Text1), classes List1 (several
// lines may be chosen; every class at opening, the classes billed once a month is
// chosen), "Previe&w" Command2, "&Print" Command3, "&Reject" Command1, "&Setting"
// Command4 (the header and footer lines).
//
// FrmPrintSFeebill (student-wise): fee month Combo1 (Text1), class Combo2 (Text2),
// section Combo3 (Text3), students List1 (a line per bill), "&Accept" Command2,
// "&Reject" Command1. Accept with students chosen prints theirs; with none chosen and a
// section given, the students listed; otherwise the whole class.
//
// Enter moves on; a typed month, class or section must match an entry; Esc on a
// button goes to the fee month box.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace raridi::ui {
class KeyRouter;
}

namespace raridi::fees {

class FrmPrintFeebill : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrintFeebill(QWidget *parent = nullptr);

    void LoadFeeBillPrintLists();
    void PrintClassFeeBills(int printFlag);

private:
    QComboBox *combo1_ = nullptr;
    QListWidget *list1_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

class FrmPrintSFeebill : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrintSFeebill(QWidget *parent = nullptr);

    void LoadStudentBillPrintLists();
    void FillBilledStudentList();
    void PrintStudentFeeBills(int printFlag);

private:
    QComboBox *combo1_ = nullptr, *combo2_ = nullptr, *combo3_ = nullptr;
    QListWidget *list1_ = nullptr;
    QLineEdit *text1_ = nullptr, *text2_ = nullptr, *text3_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
};

} // namespace raridi::fees
