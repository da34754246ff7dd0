#pragma once
// The cash books' kept days (tables CashBookKept and CashBookDay): the cash in hand at
// the end of each day that moved cash, from the ledger's first day up to a day (Upto),
// kept by the books as they read the ledger, so that the cash in hand before a day is
// one look-up, whatever the day of the year and however many accounts the school has.
//
// Every write that can change what is cash on a day moves Upto back to that day, in
// the writer's own transaction: the ledger's writes (accounts/Postings.h and
// accounts/DocumentPostings.h), the voucher headers, an account's group. The books keep
// the days again from Upto on when they next read them (CashBook.h). The writers'
// update always takes the kept row, and a book that keeps days takes it first: so it
// never keeps a day without a save that another desktop has under way (it waits for
// the save, or the save moves Upto back after it).
//
// What is cash on a day also depends on the cash and student groups; the days are kept
// for the groups named in the row, and read again from the start when they change, or
// when a release of another rule of what is cash kept them (CashBook.cpp marks the
// student group with the rule).
// Account verification lets the kept days go: they are kept again from the ledger as it
// then stands (also after a write that went round these routines, such as a command typed
// in the SQL window) when the books next read them.

#include "db/Connection.h"
#include "db/Date.h"

#include <QString>

namespace raridi::accounts {

// The kept days from `day` on are to be read again (nothing for a null day).
void cashChangedFrom(db::Connection &cnn, const Date &day);
// The same from the first day of the reference's lines (by Voucherno or Mno, the
// reference rule of Postings.h), or from `day` when that is earlier: what a document's
// write can change, its lines of every day and what they make of its other lines.
void cashChangedForReference(db::Connection &cnn, const QString &reference, const Date &day = Date());
// Nothing is kept: the books keep the days again from the ledger's first day.
void cashKeptDropped(db::Connection &cnn);
// Called before an account's group is written: when it changes for an account with
// ledger lines, nothing is kept.
void accountGroupChanging(db::Connection &cnn, qint64 account, const db::Param &group);

} // namespace raridi::accounts
