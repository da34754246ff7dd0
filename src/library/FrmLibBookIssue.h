#pragma once
// FrmLibBookIssue, "Library Books Issue" of Library > Books Issue: one issue at a time,
// its number, date and card, the books lent (a line each with its due date), the
// card holder's details and photo, the details of the book being added and the
// member's books not yet returned.
//
// Controls: issue number Text1, date MaskEdBox1, card Text12 (admission number in the
// hidden Text7), valid-up-to MaskEdBox2, student Text2, book Text9 (product number in
// the hidden Text6), hidden quantity Text5, due date MaskEdBox3, "&Ok" Command1, lines
// MSHFlexGrid1 (book, quantity, due date, product number, line number, returned flag;
// all but the book and the due date 1 twip wide), remarks Text17, Accept Command2,
// Print Preview Command5, Delete Command3, Reject Command4, pending books
// MSHFlexGrid2, member labels Label2 .. Label15 and photo Image2, book labels Label19
// .. Label25, the stored issues MSHFlexGrid3 in Frame10 (F2) with Label17; hidden
// Text8 (the number held), Check3 (typed flag), Text10 (line number of a line taken
// out) and Text11 (its book).

#include "library/IssueReturnScreen.h"

namespace raridi::library {

class FrmLibBookIssue : public IssueReturnScreen {
    Q_OBJECT
public:
    explicit FrmLibBookIssue(QWidget *parent = nullptr);

    void ShowBookIssue();
    void ShowIssueMember();
    void ShowBooksNotReturned();
    void ShowIssueBook();
    void AddBookIssueLine();
    void RemoveBookIssueLine();
    void SaveBookIssue();

private:
    void build();
    void setLinesGrid();
    void appendLine(const QStringList &cells);
    int lineCount() const;
    void focusRefusal(int field);
    bool refuse(const QString &message, QWidget *focus);

    void clearLines() override;
    void showStored() override { ShowBookIssue(); }
    void addLine() override { AddBookIssueLine(); }
    void removeLine() override { RemoveBookIssueLine(); }
    void save() override { SaveBookIssue(); }
    bool printable() const override;

    QLineEdit *text9_ = nullptr, *text5_ = nullptr, *text8_ = nullptr, *text10_ = nullptr, *text11_ = nullptr;
    ui::FlexGrid *grid2_ = nullptr;
};

} // namespace raridi::library
