#pragma once
// The interface of Class1, the input and formatting helpers of the plug-in calfmt.
//
// The program reaches the plug-in only through this interface (see Calfmt.h, which
// loads it and does nothing when it is missing). The methods keep their order: 1
// TextSelect ... 16 ComboSelect, then the host hook. Nothing crosses the boundary but
// Qt values, widgets (through Qt's own classes) and the plain structs below; no
// exception leaves a method: a step that fails gives the method's stated fall-back.
//
// A "control" is any widget with a text: a line edit (masked date boxes included, read
// as they show with blanks where nothing was typed), a combo box, a spin box, a button
// or a label.

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtPlugin>
#include <functional>
#include <vector>

class QWidget;

namespace raridi::calfmt {

// What the program lends the plug-in: the message box (the program's only one) and
// the spreadsheet writer.
struct HostServices {
    // An OK box; the title is the plug-in's name, "calfmt".
    std::function<void(const QString &text, const QString &title)> message;
    // Writes rows (row 0 the headings) under a title as a workbook and opens it.
    std::function<void(const std::vector<QStringList> &rows, const QString &title)> writeWorkbook;
};

// A flex grid as the export reads it.
struct GridSnapshot {
    int rows = 0;
    int cols = 0;
    int fixedCols = 0;
    int row = 0;                    // current cell; the export leaves it on row 0 of the
    int col = 0;                    //   last column it wrote
    int rowSel = 0;                 // the other end of the row selection
    std::vector<QStringList> texts; // texts[r][c]
    std::vector<bool> markedRed;    // per column: its cell in row 1 has a pure red back colour
    QString fontName;               // the grid's font
    QString title;                  // caption of the label Label3 of the grid's window
};

// Counts the rows of one statement of FindAccountP, with the account number as its
// one parameter; -1 when the statement cannot be run.
using RowCounter = std::function<qint64(const QString &sql, qint64 account)>;

class Class1Interface {
public:
    virtual ~Class1Interface() = default;

    // 1. Selects the whole text of the control (nothing for an empty text).
    virtual void TextSelect(QWidget *target) = 0;
    // 2. The control's text read as a date, written "dd/mm/yyyy"; "" when it is no date.
    virtual QString DateFormat(QWidget *target) = 0;
    // 3. The number carried by the run of digits at the end of a text (a QString, or a
    //    control held as QObject*); an invalid QVariant for an empty or unreadable text.
    virtual QVariant CREV(const QVariant &target) = 0;
    // 4. Whole rupees in words; c becomes its whole part (rounded down). "" for 0 or less.
    virtual QString RupeesInWords(double &c) = 0;
    // 5. The word of 1 to 20 or of a multiple of ten up to 90; "" for any other number.
    virtual QString conv(int f) = 0;
    // 6. 1 (refused, after the message, with the focus on the box) unless the box's date
    //    lies from the row's yearfrom to its yearto; 0 then. Mytable1000 is the current
    //    row of a recordset, field names in any case; null stands for no recordset.
    virtual int DateCheck(QWidget *target, const QVariantMap *Mytable1000) = 0;
    // 7. The same with thirty days' margin at either end.
    virtual int DateCheckExtra(QWidget *target, const QVariantMap *Mytable1000) = 0;
    // 8. The grid's marked columns and selected rows to a new workbook.
    virtual void ExportToExcel(GridSnapshot &tar) = 0;
    // 9. The date box shows nothing but its mask (or zeros as the month).
    virtual bool IsMaskDateBlank(QWidget *target) = 0;
    // 10. The box with a one-separator mask shows nothing but its mask.
    virtual bool IsMaskDateBlankExp(QWidget *target) = 0;
    // 11. 1 when a document of the database still uses the account (after the table's
    //     message), 0 when none does. Pno becomes the account number's text; FILE names
    //     the database (schema) that holds the tables, empty for the default one.
    virtual int FindAccountP(QVariant &Pno, const RowCounter &Db, const QString &FILE) = 0;
    // 12. Enter (13) queues a Tab for the focused control; k is left unchanged.
    virtual void KeyF(int &k) = 0;
    // 13. Up arrow (38) queues a Shift+Tab; k is left unchanged.
    virtual void KeyB(int &k) = 0;
    // 14. True when the entry is not acceptable: a number below Num1 or above Num2, or a
    //     text that is not wholly a number; an empty or blank text is acceptable.
    virtual bool NumericCheck(QWidget *target, double Num1, double Num2) = 0;
    // 15. Empties a masked date box (its mask stays "##/##/####").
    virtual void DateClear(QWidget *target) = 0;
    // 16. The number after the last blank of the control's text; invalid for an empty text.
    virtual QVariant ComboSelect(QWidget *target) = 0;

    // Called by the program once, right after loading.
    virtual void setHost(const HostServices &host) = 0;
};

} // namespace raridi::calfmt

#define RARIDI_CALFMT_CLASS1_IID "org.raridi.calfmt.Class1/1.0"
Q_DECLARE_INTERFACE(raridi::calfmt::Class1Interface, RARIDI_CALFMT_CLASS1_IID)
