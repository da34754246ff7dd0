#pragma once
// The class-wise exam weightage window (FrmClassWtg), modal: class Text1 (code Text2),
// exam Text3 (code Text4), weightage Text5, Ok Command1 adding the row at once; the
// list MSHFlexGrid1 of every row, where a pick (Enter or a double-click) takes a row
// back into the boxes after a question, deleting it; Reject Command4.

#include "exams/MasterRowLookup.h"
#include "masters/LookupPick.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"

#include <QWidget>

namespace raridi::exams {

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

    // Frame1's entry row: the class and the exam, each with its code and "+" button, and
    // the weightage; Ok (Command1) ends the row.
    struct EntryRow {
        masters::LookupPick cls;
        masters::LookupPick exam;
        QLineEdit *weightage = nullptr;
    };
    EntryRow buildEntryRow(QWidget *frame);
    // A look-up at `left` under its caption, its hidden code box and its "+" button.
    masters::LookupPick lookup(QWidget *frame, const QString &box, const QString &code, const QString &caption,
                     const QString &plus, const NamedMaster &master, int left);

    EntryRow entry_;
    ui::FlexGrid *grid_ = nullptr;
    QPushButton *reject_ = nullptr;
    ui::KeyRouter *keys_ = nullptr;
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
