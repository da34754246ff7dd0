#pragma once
// The layouts that come with the program (resources/reports/*.json), copied into the
// report folder where they are missing; a layout already there (perhaps edited in the
// designer) is never replaced.

#include <QString>
#include <QStringList>

namespace raridi::output {

// The names of the shipped layouts ("MASTERLIST.json" ...).
QStringList defaultLayoutFiles();
// Copies the missing ones; returns the files written. The folder is created when
// missing.
QStringList installDefaultLayouts(const QString &reportFolder, QString *error = nullptr);

} // namespace raridi::output
