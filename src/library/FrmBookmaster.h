#pragma once
// The book windows, with the same controls under the same names:
//  - frmBookmaster1, "Book Master" of Library > Master Creation > Books: the list of
//    every book under the buttons, following the title as it is typed;
//  - frmBookmaster, the modal pop-up of the purchase, opening-stock and class-book
//    screens: its list appears on F2; it hands back the title it saved last.
//
// Controls: number Text1, title Text2, ISBN Text3, author Text16 (code Text7, add
// Command5), publisher Text17 (Text8, Command1), supplier Text18 (Text9, Command6),
// category Text19 (Text12, Command7), edition Text4, pages Text5, price Text6; the
// recommended-for group Text20 (Text13, add Command8) with "Ok" Command9 and the list
// List1; Accept Command2, Delete Command3, Reject Command4; hidden Text11 (the supplier
// account group), Text14 (the number held) and Check2 (typed flag); the list
// MSHFlexGrid3 in Frame10 with its search text Label2.

#include "ui/ScreenWidgetsFwd.h"
#include "library/LibraryMasterForm.h"
#include "masters/ListedPopup.h"

#include <QWidget>

class QListWidget;

namespace raridi::library {

// The book window on the listed-master part: its boxes and look-ups, the "Recomended
// For" list, and its record's showing, listing, checking and saving.
class BookForm : public LibraryMasterForm {
    Q_OBJECT
public:
    explicit BookForm(Mode mode, QWidget *parent = nullptr);

    void ListBooksInPopup() { listInPopup(); }
    void AddRecommendedForEntry();
    void RemoveRecommendedForEntry();

protected:
    void showRecord() override;
    void fillGrid() override;
    masters::DeleteOutcome deleteRecord() override;

private:
    void build();
    void save();
    void escapeFromRecommended();

    QLineEdit *text3_ = nullptr, *text4_ = nullptr, *text5_ = nullptr, *text6_ = nullptr;
    QLineEdit *text16_ = nullptr, *text17_ = nullptr, *text18_ = nullptr, *text19_ = nullptr, *text20_ = nullptr;
    QLineEdit *text7_ = nullptr, *text8_ = nullptr, *text9_ = nullptr, *text12_ = nullptr, *text13_ = nullptr;
    QLineEdit *text11_ = nullptr;
    QPushButton *command1_ = nullptr, *command5_ = nullptr, *command6_ = nullptr, *command7_ = nullptr,
                *command8_ = nullptr, *command9_ = nullptr;
    QListWidget *list1_ = nullptr;
    ui::LookupBox *author_ = nullptr, *publisher_ = nullptr, *supplier_ = nullptr, *category_ = nullptr,
                  *recommended_ = nullptr;
};

class FrmBookmaster1 : public BookForm {
    Q_OBJECT
public:
    explicit FrmBookmaster1(QWidget *parent = nullptr) : BookForm(MainMenu, parent) {}
};

class FrmBookmaster : public masters::ListedPopup<BookForm>
{
    Q_OBJECT
public:
    explicit FrmBookmaster(QWidget *parent = nullptr) : ListedPopup(QStringLiteral("frmBookmaster"), parent) {}
    QString lastSavedTitle() const { return lastSavedName(); }
};

} // namespace raridi::library
