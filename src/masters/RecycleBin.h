#pragma once
// The copy a master window keeps in the recycle bin before it deletes a row.
//
// The recycle bin (table DeleRec and its restore) belongs to the database utilities,
// which are built on top of this area; they hand their routine in here when they
// register their screens:
//
//   masters::setRecycleBinSaver([](db::Connection &cnn, const masters::RecycleBinCopy &c) {
//       SaveToRecycleBin(cnn, c.recordNo, c.numberField, c.numberType, c.masterTable, c.location);
//   });
//
// The saver runs on the delete's connection and inside its transaction, before the
// row is deleted; when it throws, the delete does not happen. With no saver
// registered, rows are deleted without a copy.

#include <QString>
#include <functional>

namespace raridi::db {
class Connection;
}

namespace raridi::masters {

struct RecycleBinCopy {
    QString recordNo;    // the code as typed in the number box
    QString numberField; // the code field
    int numberType = 1;  // 1: the code is compared as a number
    QString masterTable; // the master's table
    QString location;    // the record kind shown in the recycle bin ("Class Master", "CITY MASTER")
};

using RecycleBinSaver = std::function<void(db::Connection &cnn, const RecycleBinCopy &copy)>;

void setRecycleBinSaver(RecycleBinSaver saver);
// Runs the registered saver (nothing without one).
void saveToRecycleBin(db::Connection &cnn, const RecycleBinCopy &copy);

} // namespace raridi::masters
