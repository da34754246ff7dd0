#pragma once
// The release of the program, and the newest release that has opened a data file.
//
// A school upgrades one desktop at a time, so for a while desktops of two releases work on
// one data file. What a newer release writes the older one reads, but the older one's tools
// (the verifications, the year closing, Repair, Clear and Copy Data, Copy Records, the rank
// list) rewrite rows by rules the newer release has mended. So every opening writes its
// release into the data file (table Programrelease, one row) when it is newer than the one
// recorded there, never lowering it; and a desktop whose release is older than the file's is
// kept from those tools, in plain words (olderReleaseRefusal).
//
//   if (const QString why = common::olderReleaseRefusal(common::Cnn(), tool); !why.isEmpty())
//       return refused(why);

#include <QString>
#include <optional>

namespace raridi::db {
class Connection;
struct ConnectionInfo;
}

namespace raridi::common {

// This program's release ("0.4.0": the project's version, raised by every release, so that a
// data file tells the desktops of two releases apart).
QString programRelease();

// A release's text ("1.2.10") as a number that orders releases: 1002010. -1 when it is
// not a release's text.
qint64 releaseOrder(const QString &release);

// Records `release` as the data file's release unless the file holds a newer one; returns
// the file's release afterwards (the newer of the two). Nothing when the file has no
// Programrelease table (a file of an earlier release, its structure not brought up to
// date) or cannot be written. Throws nothing.
std::optional<QString> recordOpeningRelease(db::Connection &cnn, const QString &release = programRelease());

// The release recorded in the data file when it is newer than `release`; nothing when it
// is not, or none is recorded, or it cannot be read.
std::optional<QString> newerReleaseOf(db::Connection &cnn, const QString &release = programRelease());
std::optional<QString> newerReleaseOf(const db::ConnectionInfo &dataFile, const QString &release = programRelease());

// The words that keep `tool` from a desktop of an older release than the data file's, empty
// when the file's release is not newer than `release`:
//   "Account Verification is not run from this desktop: the data file is worked on by a newer
//   release of raridi (0.2.0) than this desktop's (0.1.0), whose tools would undo what the
//   newer one mended. Upgrade raridi on this desktop first (every desktop of the office is
//   upgraded before anyone runs the tools)."
QString olderReleaseWords(const QString &tool, const QString &fileRelease, const QString &release = programRelease());
QString olderReleaseRefusal(db::Connection &cnn, const QString &tool, const QString &release = programRelease());
QString olderReleaseRefusal(const db::ConnectionInfo &dataFile, const QString &tool,
                            const QString &release = programRelease());

} // namespace raridi::common
