#pragma once
// FrmLibBookReturn, "Library Books Return" of Library > Books Return: one return at a
// time, the member's card, the books taken back (a line each with its late fine,
// stored as it is added), the totals, cash discount and amount paid.
//
// Controls: return number Text1, date MaskEdBox1, card Text12 (admission number in
// the hidden Text7), student Text2, member labels Label2, Label12, Label13, Label11,
// Label15 and photo Image2; book Text16 (product number in the hidden Text6, issue
// number Text18, issue line Text24), issue date MaskEdBox2, due date MaskEdBox3, late
// days Text5, fine per day Text8, total fine Text9, excused Text10, net fine Text11,
// "&Ok" Command1; lines MSHFlexGrid1; item count Label10 and total Label4; total fine
// amount Text13, cash discount Text14, net payable Text15, paid Text19, remarks
// Text17; book labels Label19 .. Label25; Accept Command2, Print Preview Command5,
// Delete Command3, Reject Command4; the stored returns MSHFlexGrid3 in Frame10 (F2)
// with Label17; hidden Text23 (the number held), Check3 (typed flag), Text21 (the
// late-fine account) and Text22 (the fine per day of the settings).

#include "library/IssueReturnScreen.h"

namespace raridi::library {

class FrmLibBookReturn : public IssueReturnScreen {
    Q_OBJECT
public:
    explicit FrmLibBookReturn(QWidget *parent = nullptr);

    void ShowBookReturn();
    void ShowReturnMember();
    void ShowReturnBook();
    void ShowReturnIssueDates();
    void AddBookReturnLine();
    void RemoveBookReturnLine();
    void SaveBookReturn();

private:
    void build();
    void setReturnGrid();
    void recountTotals();
    void clearEntry();
    bool refuse(const QString &message, QWidget *focus);

    void clearLines() override;
    void showStored() override { ShowBookReturn(); }
    void addLine() override { AddBookReturnLine(); }
    void removeLine() override { RemoveBookReturnLine(); }
    void save() override { SaveBookReturn(); }
    bool printable() const override;

    QLineEdit *text16_ = nullptr, *text5_ = nullptr, *text8_ = nullptr, *text9_ = nullptr, *text10_ = nullptr,
              *text11_ = nullptr, *text13_ = nullptr, *text14_ = nullptr, *text15_ = nullptr, *text19_ = nullptr;
    QLineEdit *text18_ = nullptr, *text21_ = nullptr, *text22_ = nullptr, *text23_ = nullptr, *text24_ = nullptr;
    QLabel *label10_ = nullptr, *label4_ = nullptr;
};

} // namespace raridi::library
