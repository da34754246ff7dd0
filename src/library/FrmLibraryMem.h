#pragma once
// The library member card window of the admission screen: the card of the student
// shown there, made, changed or deleted. Modal; it keeps the card number it shows
// held for this desktop until the number changes or the window closes.
//
// Controls: card number Text1, issue date MaskEdBox1, valid-upto MaskEdBox2, the
// hidden next fee date MaskEdBox3, fee Text3, period units Text7, period type Combo1
// ("Year", "Month", "Day"), hidden Text2 (the student), Text4 (the period's list
// code), Text5 (the number held) and Check2 (typed flag); Accept Command2, Delete
// Command3, Reject Command4.

#include "library/ModLibraryMem.h"
#include "ui/ScreenWidgetsFwd.h"
#include "masters/MasterWindowParts.h"
#include "students/ModStudentAdmission.h"

class QComboBox;

namespace raridi::library {

class FrmLibraryMem : public masters::parts::ModalWindow {
    Q_OBJECT
public:
    // The card of the student `admissionNo` (a new card under the next free number
    // when the student has none).
    FrmLibraryMem(const QString &admissionNo, QWidget *parent = nullptr);

    void ShowLibraryCard();
    void ComputeCardNextFeeDate();
    void SaveLibraryCard();
    void DeleteLibraryCard();

private:
    // The stamp of the stored card as this window loaded it (db/TakeForChange.h).
    qint64 shownStamp_ = 0;
    void build();
    bool periodTypeMatches();
    void focusField(CardField f);

    QString student_;
    QLineEdit *cardNo_ = nullptr;      // Text1
    QLineEdit *admissionNo_ = nullptr; // Text2, hidden
    // The card's dates: issued, valid up to, and the next fee due (hidden).
    struct Dates {
        ui::MaskedDateEdit *issue = nullptr;     // MaskEdBox1
        ui::MaskedDateEdit *validUpto = nullptr; // MaskEdBox2
        ui::MaskedDateEdit *nextFee = nullptr;   // MaskEdBox3
    };
    // The fee charged and the period it is for: so many years, months or days.
    struct Fee {
        QLineEdit *amount = nullptr;     // Text3
        QLineEdit *units = nullptr;      // Text7
        QComboBox *period = nullptr;     // Combo1
        QLineEdit *periodCode = nullptr; // Text4, hidden: 1 year, 2 month, 3 day
    };
    Dates dates_;
    Fee fee_;
    ui::EntryMode mode_ = ui::EntryMode::New;
    masters::parts::EntryButtons buttons_;
    ui::KeyRouter *keys_ = nullptr;
    masters::parts::RecordNumberBox *number_ = nullptr;
};

// Opens the card window for the student and waits; then what is stored: the card's
// number and fee, or number 0 when the student has no card.
students::ServiceRecord OpenStudentLibraryCard(const QString &admissionNo, QWidget *parent);

} // namespace raridi::library
