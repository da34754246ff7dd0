#pragma once
// The layouts that come with the program (resources/reports/*.json), copied into the
// report folder where they are missing. A layout already there (perhaps edited in the
// designer) is never replaced, with one exception: a layout that holds to the byte a
// text that an earlier version of the program shipped (EarlierLayouts.tsv, made by
// scripts/earlier-layouts.sh) was never edited, and the current layout takes its place
// at each opening, on each desktop, by the release that knows that text. No mark says
// that this was done: a report folder brought back from a backup made before (or copied
// over the current one) holds the earlier texts again, and they give way again at its
// next opening. An edited layout stays, whatever it holds.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace raridi::output {

// The names of the shipped layouts ("MASTERLIST.json" ...).
QStringList defaultLayoutFiles();
// Copies the missing ones; returns the files written. The folder is created when
// missing.
QStringList installDefaultLayouts(const QString &reportFolder, QString *error = nullptr);
// The layouts of the folder that hold an earlier shipped text take the current one.
// Returns the files written: none when no layout holds an earlier text, or the folder is
// not there yet. A file that cannot be written stays for the next opening to try again,
// and says so in *error; the others are written.
QStringList replaceEarlierLayouts(const QString &reportFolder, QString *error = nullptr);
// The same, with the earlier texts given as earlierTextKey()s.
QStringList replaceEarlierLayouts(const QString &reportFolder, const QSet<QString> &earlier, QString *error = nullptr);

// The earlier shipped texts the program knows, each "<file>\t<sha256 in hex>" in capitals.
QSet<QString> earlierShippedTexts();
QString earlierTextKey(const QString &file, const QByteArray &sha256Hex);

// A shipped layout whose earlier design a school may keep in its report folder, edited
// (so never replaced), where the current one prints something else: known by the table
// its detail section prints from (an earlier ledger layout prints the vouchers' posting
// rows, table Voucherdetail, where the current one prints the statement the ledger
// screen shows). Declared by the area that prints it, at program start.
struct EarlierLayoutDesign {
    QString layout;          // the shipped layout's base name ("SACPARTY")
    QString detailTable;     // the detail table of the earlier design ("Voucherdetail")
    QString what;            // what the clerk knows it by ("the party ledger")
    QString earlierPrints;   // what a layout of that design prints
    QString currentPrints;   // what the current layout prints instead
};
void registerEarlierLayoutDesign(const EarlierLayoutDesign &design);
void forgetEarlierLayoutDesigns();   // tests
// The layouts of the report folder that keep an earlier design, each file's path.
QStringList layoutsOfEarlierDesigns(const QString &reportFolder);
// Says, once for each such layout file on this desktop (the settings store keeps that
// it was said), that it is kept as the school edited it, which layout it is, what it
// prints and what the current one prints instead, and how to take the current one.
// Returns what was said (empty when nothing).
QString tellOfEarlierLayoutDesigns(const QString &reportFolder);

} // namespace raridi::output
