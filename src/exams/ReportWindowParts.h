#pragma once
// The parts the exam report windows (class result sheets, report cards, CCE
// certificates) build alike: the steel-blue window, the menu bar with its one menu
// "Report", and the header band's two banners.

#include "masters/MasterWindowParts.h"

#include <QHash>
#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace raridi::exams {

// The window's steel-blue background and its menu bar ("MenuBar") holding the menu
// "Report" ("Mnufile"), which `*report` receives.
QMenuBar *buildReportMenuBar(QWidget *window, QMenu **report);

// An entry of the menu "Report" by its name and caption, kept in `actions` by its name. A
// shortcut works anywhere in `window`; `act` (when given) runs when it is chosen.
QAction *addReportAction(QWidget *window, QMenu *report, QHash<QString, QAction *> &actions, const char *name,
                         const char *caption, const QKeySequence &keys, std::function<void()> act);

// The header's two banners named Text3 ("Raridi") and Text4 (`second`), each wide
// enough for its text.
void setReportBanners(const masters::parts::Header &header, const char *second);

} // namespace raridi::exams
