#pragma once
// Opening the master windows from other screens.
//
// The "+" button beside a lookup box:
//
//   connect(ui.Command7, &QPushButton::clicked, this, [this] {
//       masters::OpenQuickMasterEntry(ui.Text20, "Class");           // by title or table
//   });
//
// The pop-up opens modally with the next free code; the clerk may save any number of
// entries. When it closes, the lookup box's text becomes the name saved last (empty
// when nothing was saved, or when the entry saved last was deleted again before the
// window closed: the box is emptied) and the box gets the focus; app().pickReturn
// holds the same name. The result also gives the code of
// that entry, for a screen that keeps the code in a hidden box of its own (the box's
// usual leave handling finds it from the name as well).
//
// The city's "+" button opens the city pop-up, which hands nothing back: the city box
// keeps its text and gets the focus, and the new city is then picked in it.

#include <QString>

class QWidget;

namespace raridi::masters {

struct MasterDef;

struct QuickAddResult {
    QString name; // the trimmed name saved last in this opening (app().pickReturn)
    QString code; // its code; empty when nothing was saved or that entry is gone again
    bool saved() const { return !code.isEmpty(); }
};

// The pop-up for a master given by its four texts, as the "+" buttons pass them
// (table and field names in any letter case, with or without brackets).
QuickAddResult OpenQuickMasterEntry(QWidget *lookupBox, const QString &title, const QString &codeField,
                                    const QString &nameField, const QString &table);
// The pop-up for a master of the catalogue, named by its title ("Class", "Blood-Group")
// or its table ("Bloodgroup"). Nothing is opened for a name the catalogue lacks.
QuickAddResult OpenQuickMasterEntry(QWidget *lookupBox, const QString &master);
QuickAddResult OpenQuickMasterEntry(QWidget *lookupBox, const MasterDef &def);

// The pop-up alone, over `parent`: the result, with no lookup box to fill (the
// screens' lookup boxes reach it as the quick-add window of kind "master").
QuickAddResult RunQuickMasterEntry(QWidget *parent, const QString &title, const QString &codeField,
                                   const QString &nameField, const QString &table);

// The main-menu window for a master under the rights of the menu item `menuKey`
// ("mnuStudentMastercreation(0)"). Opening a master while the window shows another
// one turns the window to the new master.
QWidget *OpenMasterEntryWindow(const MasterDef &def, const QString &menuKey);

// The screen registry's factory of the main-menu window: closes the window of any
// other master first and returns a new window set up for this one.
QWidget *createMasterEntryWindow(const MasterDef &def, const QString &menuKey);

// The city pop-up (FrmCitymaster) from a city box's "+" button. Returns the city saved
// last in it (the box itself is not changed).
QuickAddResult OpenCityQuickAdd(QWidget *cityBox);

} // namespace raridi::masters
