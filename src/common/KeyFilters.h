#pragma once
// Input helpers of the entry screens: completers for boxes that take one of a few
// fixed words, key filters for amount and code boxes, "changed by hand" flags, text
// splitters and the tidy-up of long text fields.
//
// Key codes are the character codes of a key press: Backspace 8, Enter 13. A filter
// returns the key code, or 0 when it refuses the key, and stores the same value back
// into its argument. installKeyFilter() hooks a filter onto a widget's key presses.

#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QObject;
class QWidget;

namespace raridi::common {

// ---- completers -------------------------------------------------------------------
// The box's text, trimmed, is compared exactly (case matters) with the accepted
// beginnings of each word in turn; the first match writes the whole word into the box
// and answers true. An empty or all-blank box answers true and changes nothing; an
// entry that begins none of the words answers false and changes nothing.
bool CompleteGenderText(QLineEdit *box);      // MALE, FEMALE
bool CompleteMaritalText(QLineEdit *box);     // MARRIED, UNMARRIED
bool CompleteEarnDeductText(QLineEdit *box);  // EARNING, DEDUCTION
bool CompleteCrDrText(QLineEdit *box);        // CR, DR (also "Cr", "Dr")
bool CompleteBookItemText(QLineEdit *box);    // ITEM, BOOK
bool CompleteLeavingTypeText(QLineEdit *box); // RARIDI LEAVING, TRANSFER OUT, SUSPENDED, EXPELLED OUT
bool CompletePayModeText(QLineEdit *box);     // CASH, CHEQUE, DRAFT ("DD" too), ECS
// SALE, LIBRARY, OTHERS; on a match the code box receives "1", "2" or "3".
bool CompleteStockTypeText(QLineEdit *box, QLineEdit *codeBox);

// The same on a text held by a logic module: `text` receives the word.
enum class FixedWords { Gender, Marital, EarnDeduct, CrDr, BookItem, StockType, LeavingType, PayMode };
bool completeFixedWord(FixedWords list, QString &text, int *position = nullptr); // position 1.. of the word
// The words of a list in their order (for the fixed pick list a screen offers).
QStringList fixedWords(FixedWords list);

// ---- key filters ------------------------------------------------------------------
int FilterAmountKey(int &key);    // digits . -   (and Backspace, Enter)
int FilterAmountKeyAlt(int &key); // the same set
int FilterUnsignedAmountKey(int &key); // digits .  (amounts that are never negative)
int FilterCodeKey(int &key);      // digits - ( ) and the letters A-Z a-z

// Tick `flag` when the key belongs to the routine's set; never clears it, never
// changes the key.
void FlagDigitKey(int key, QCheckBox *flag); // digits and Backspace
void FlagTextKey(int key, QCheckBox *flag);  // letters, digits, most marks, Backspace, Enter

// Runs `filter` on every key press of `widget` that carries a character; a refused
// key (0) is swallowed. Keys that type no character pass: arrows, Delete, F-keys, Tab,
// Esc, and every key held with Ctrl or Alt (Ctrl+A selects the box's text).
// The filter object is a child of the widget.
using KeyFilterFn = int (*)(int &);
QObject *installKeyFilter(QWidget *widget, KeyFilterFn filter);

// The letters a to z typed or pasted into `box` come out in capitals, the cursor where
// it was (other characters as they are).
void typeLettersInCapitals(QLineEdit *box);

// ---- text splitters -----------------------------------------------------------------
QString TextBeforeLastSpace(const QString &text); // "" when there is no space
QString TextAfterLastSpace(const QString &text);  // "" when there is no space
QString TextBeforeLastPlus(const QString &text);  // "" when there is no "+"
QString TextAfterLastPlus(const QString &text);   // the whole text when nothing follows a last "+"

// ---- tidy-up ------------------------------------------------------------------------
// Cuts from the end every character outside the printable set (letters, digits and
// most marks; not the space, comma, backslash, vertical bar, line breaks or tabs).
QString stripTrailingInvalidChars(const QString &text);
// On a QLineEdit, QPlainTextEdit or QTextEdit (plain text); other widgets are left alone.
void StripTrailingInvalidChars(QWidget *box);

} // namespace raridi::common
