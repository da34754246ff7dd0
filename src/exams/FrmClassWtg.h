#pragma once
// The class-wise exam weightage window (FrmClassWtg), modal: class Text1 (code Text2),
// exam Text3 (code Text4), weightage Text5, Ok Command1 adding the row at once; the
// list MSHFlexGrid1 of every row, where a pick (Enter or a double-click) takes a row
// back into the boxes after a question, deleting it; Reject Command4.

#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"

#include <QWidget>

namespace raridi::exams {

struct NamedMaster;

class ClassWtgForm : public QWidget {
    Q_OBJECT
public:
    explicit ClassWtgForm(QWidget *parent = nullptr);

    void fillGrid();
    void okClicked();
    void pickLine();
    void rejectClicked();
    void plusClicked(bool classBox);

    std::function<void()> closeWindow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool leaveFocused();
    void paintEmptyHeading();
    QLineEdit *lookup(const QString &box, const QString &code, const NamedMaster &master, int left);

    QLineEdit *class_ = nullptr;
    QLineEdit *classCode_ = nullptr;
    QLineEdit *exam_ = nullptr;
    QLineEdit *examCode_ = nullptr;
    QLineEdit *weightage_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *reject_ = nullptr;
    QPushButton *classPlus_ = nullptr;
    QPushButton *examPlus_ = nullptr;
    ui::FlexGrid *grid_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
    QWidget *entryFrame_ = nullptr;
};

class FrmClassWtg : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    explicit FrmClassWtg(QWidget *parent = nullptr);
    ClassWtgForm *form() const { return form_; }

private:
    ClassWtgForm *form_ = nullptr;
};

} // namespace raridi::exams
