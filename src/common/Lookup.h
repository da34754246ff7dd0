#pragma once
// Small look-ups that every screen uses: a name by its code, a name another row holds, one field of the school's
// settings row, the print form number of a form, the difference of two amounts, a file
// or folder of the program folder, the voucher menu and the centring of a window.
//
// Table and field names come from the program's own code and go into the SQL as given
// (brackets included, "[Section]"); every value goes in as a parameter.

#include "common/AppState.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariant>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace raridi::common {

// The value of `field` of the first row of `table` whose key field, read as a number,
// equals the key read as a number ("7" finds a row stored as "007" and "007" one stored
// as "7"). An invalid QVariant when the key is not a number (empty, "12A") or no row
// matches; a NULL field also gives an invalid QVariant. A table that cannot be read
// throws db::Error (inside a transaction the read is undone alone, the transaction goes
// on): a name that could not be read is not a name that is missing.
//   LookupFieldByCode("Pname", "Pcode", code, "Party").toString()
QVariant LookupFieldByCode(const QString &field, const QString &keyField, const QString &key,
                           const QString &table, db::Connection &cnn = Cnn());

// True when a row of `table` other than the one numbered `numberText` bears `name` in
// `nameField`, compared trimmed and without regard to case: a master's name must be its
// own. `numberField` holds the rows' numbers.
bool NameHeldByAnother(db::Connection &cnn, const QString &table, const QString &numberField, const QString &nameField,
                       const QString &name, const QString &numberText);

// One field of the first row of Raridi (the school's settings); an invalid QVariant
// when the table has no row or no such field (a data file of an earlier release). A
// Raridi that cannot be read throws db::Error, as LookupFieldByCode does.
QVariant GetRaridiField(const QString &field, db::Connection &cnn = Cnn());

// The account group of the fee heads, whose accounts the fee screens' lists offer:
// Raridi.FeeHeadaccno, or, in a data file made before that setting had a value, the
// "Cash" group (CashAccno) that then held the fee heads. Invalid when neither is set.
QVariant FeeHeadGroupSetting(db::Connection &cnn = Cnn());

// PrintForms.Formno of the first row whose Formname, trimmed, equals the trimmed form
// name; an invalid QVariant when there is none. Failures of the query throw db::Error.
QVariant GetPrintFormNo(const QString &formName, db::Connection &cnn = Cnn());

// The difference a - b of two amounts given as text (their leading number, as val()
// reads it; a blank amount is 0), formatted "########0.00": "74.50", "-74.50", "0.00".
QString FormatAmountDifference(const QString &a, const QString &b);

// True when the program folder (app().appPath) holds a file of that name, compared
// without regard to case.
bool AppFolderFileExists(const QString &fileName);

// True when parentFolder holds a sub-folder of that name, compared without regard to
// case.
bool SubFolderExists(const QString &parentFolder, const QString &folderName);

// One entry of the voucher menu: the caption (Vchtype.Vchname) and the tag (Sno).
struct VoucherTypeMenuEntry {
    QString caption;
    QString tag;
};
// The voucher types in name order, without those whose name is empty. Failures of
// the query throw db::Error.
std::vector<VoucherTypeMenuEntry> ReadVoucherTypeMenu(db::Connection &cnn = Cnn());

// Fills the voucher menu: items[0] (the menu's design-time item) is reused for the
// first type; later types reuse items[i] when it exists, otherwise a new action is
// added to menu (objectName "<objectName of items[0] without its index>(i)") and
// appended to items. Each item's text is the type's name and its data the Sno text.
// With no type, items[0] keeps its caption. Returns the number of types loaded.
int LoadVoucherTypeMenu(QList<QAction *> &items, QMenu *menu, db::Connection &cnn = Cnn());

// The top-left corner, in twips, that puts a window of windowTwips on a screen of
// screenTwips: left = round(W) \ 2 - round(w) \ 2, top = round(H * 0.85) \ 2 -
// round(h) \ 2 + 1500 (\ divides whole numbers, rounding halves to even).
QPoint CenterFormPosition(QSizeF screenTwips, QSizeF windowTwips);
// Moves the window there on its screen.
void CenterForm(QWidget *window);

} // namespace raridi::common
