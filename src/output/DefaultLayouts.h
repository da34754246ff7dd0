#pragma once
// The layouts that come with the program (resources/reports/*.json), copied into the
// report folder where they are missing. A layout already there (perhaps edited in the
// designer) is never replaced, unless it holds to the byte a text that an earlier
// version of the program shipped (EarlierLayouts.tsv, made by
// scripts/earlier-layouts.sh): such a file was never edited, and the current layout
// takes its place.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace raridi::output {

// The names of the shipped layouts ("MASTERLIST.json" ...).
QStringList defaultLayoutFiles();
// Copies the missing ones and those left unedited from an earlier version; returns the
// files written. The folder is created when
// missing.
QStringList installDefaultLayouts(const QString &reportFolder, QString *error = nullptr);
// The same, with the earlier texts given as earlierTextKey()s.
QStringList installDefaultLayouts(const QString &reportFolder, const QSet<QString> &earlier, QString *error = nullptr);

// The earlier shipped texts the program knows, each "<file>\t<sha256 in hex>" in capitals.
QSet<QString> earlierShippedTexts();
QString earlierTextKey(const QString &file, const QByteArray &sha256Hex);

} // namespace raridi::output
