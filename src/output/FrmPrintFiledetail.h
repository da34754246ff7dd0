#pragma once
// FrmPrintFiledetail, "Print Files Details": the master of the print styles — number,
// name, printable form, report layout and text-mode flag. Paper settings are set in
// the print option window. Accept, Delete and the record keys follow the operator's
// rights on the menu item "Print Files Detail".

#include "db/Connection.h"
#include "ui/SaveStep.h"
#include "ui/ScreenWidgetsFwd.h"

#include <QWidget>

namespace raridi::output {

class FrmPrintFiledetail : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrintFiledetail(db::Connection &cnn, QWidget *parent = nullptr);
    ~FrmPrintFiledetail() override;

    void SavePrintStyle();     // Accept
    void DeletePrintStyle();   // after the question
    void ShowPrintStyle();
    void ListPrintStyles();
    void applyRights();

    QLineEdit *Text1, *Text2, *Text18, *Text5, *Text4, *Text3;
    QCheckBox *Check3;
    QPushButton *Command2, *Command3, *Command4;
    ui::FlexGrid *MSHFlexGrid3;
    QLabel *Label2;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The list follows the name being typed: the first style whose name starts with
    // the text becomes the top and current row.
    void followNameInList(const QString &text);
    // The check of the form and report boxes as the focus leaves them.
    bool validBox(QLineEdit *box);
    void numberChanged();
    bool lookupForm();
    void openFormList();
    void openReportList();
    // The next style number (held where it can be), or why it could not be read.
    ui::NumberTaken nextNumber();
    void newNumber();
    void stepRecord(int direction);

    db::Connection &cnn_;
    bool released_ = false;
    QLineEdit *editing_ = nullptr;
};

} // namespace raridi::output
