#pragma once
// The program's side of the plug-in calfmt (class Class1): one instance, loaded on the
// first call from any screen and kept for the run.
//
//   calfmt::attachEntryKeys(this);            // Enter/Up move, text selected on focus
//   if (calfmt::DateCheck(MaskEdBox1, company) == 1) return;
//
// When the plug-in cannot be loaded every call does nothing: values come back empty
// (0, false, "", an invalid QVariant), Enter and Up arrow no longer move between the
// fields, and the program goes on.

#include "helpers/calfmt/Class1Interface.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace raridi::db {
class Connection;
class Recordset;
} // namespace raridi::db

namespace raridi::ui {
class FlexGrid;
class KeyRouter;
} // namespace raridi::ui

namespace raridi::calfmt {

// The instance of the run; null when the plug-in is missing (looked for once).
Class1Interface *instance();
bool available();
// Forgets the instance (and that it was missing), so that the next call looks again
// (tests, after changing helpers::setPluginSearchPath). The library stays loaded.
void resetForTests();

// ---- the methods, as the screens call them ----------------------------------------
void TextSelect(QWidget *target);
QString DateFormat(QWidget *target);
QVariant CREV(const QString &text);
QVariant CREV(QWidget *target);
QString RupeesInWords(double &c);
QString conv(int f);
// The row is the current row of a recordset holding yearfrom and yearto (table
// Company); a recordset without a current row refuses every date.
int DateCheck(QWidget *target, const db::Recordset &Mytable1000);
int DateCheck(QWidget *target, const QVariantMap *Mytable1000);
int DateCheckExtra(QWidget *target, const db::Recordset &Mytable1000);
int DateCheckExtra(QWidget *target, const QVariantMap *Mytable1000);
// Writes through the program's spreadsheet export (common/ExportExcel.h); the title is
// the caption of the label Label3 of the grid's window.
void ExportToExcel(ui::FlexGrid &tar);
bool IsMaskDateBlank(QWidget *target);
bool IsMaskDateBlankExp(QWidget *target);
// The tables are searched on Db (in the attached database or schema FILE when given).
int FindAccountP(QVariant &Pno, db::Connection &Db, const QString &FILE = QString());
void KeyF(int &k);
void KeyB(int &k);
bool NumericCheck(QWidget *target, double Num1, double Num2);
void DateClear(QWidget *target);
QVariant ComboSelect(QWidget *target);

// The current row of a recordset as DateCheck reads it (field names as the query gives
// them); empty when there is no current row.
QVariantMap currentRow(const db::Recordset &rs);

} // namespace raridi::calfmt
