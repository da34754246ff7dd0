#pragma once
// Entry screens whose Accept reads the data file in its checks, each with an entry that
// the checks let through when the file can be read: a class (is its name another's?), a
// city (is its state there?), a fee month (do its dates lie in the year, does it overlap
// another month?). For the tests of an Accept whose checks cannot read
// the data file: the server stopped, or a table that the checks read gone from the file.
// The data file needs the school's year (Dt, 2024-25) and the state KERALA (State 1).

#include "support/Widgets.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

namespace raridi::test {

struct EntryAccept {
    const char *screen; // for the trace
    const char *menu;   // its menu item
    std::function<void(QWidget *)> fill;
    const char *readByChecks; // a table that the checks read
    const char *saved;        // counts what the Accept saves
};

inline void retypeBox(QWidget *screen, const char *name, const char *text)
{
    auto *box = find<QLineEdit>(screen, QString::fromLatin1(name));
    focus(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromLatin1(text));
}

inline std::vector<EntryAccept> entryAccepts()
{
    return {
        {"the class master", "mnuStudentMastercreation(0)",
         [](QWidget *w) { retypeBox(w, "Text2", "LKG"); }, "Class",
         "SELECT COUNT(*) FROM Class WHERE Class = 'LKG'"},
        {"the city master", "mnuStudentMastercreation(4)",
         [](QWidget *w) { // the state first: leaving its box looks it up
             retypeBox(w, "Text12", "KERALA");
             retypeBox(w, "Text2", "KOCHI");
         },
         "State", "SELECT COUNT(*) FROM City WHERE City = 'KOCHI'"},
        {"the fee months", "mnuFeeMasterCreation(1)",
         [](QWidget *w) { // the name last: leaving a date box checks it in the year
             retypeBox(w, "MaskEdBox1", "01082024");
             retypeBox(w, "MaskEdBox2", "31082024");
             retypeBox(w, "MaskEdBox3", "10082024");
             retypeBox(w, "Text2", "AUGUST");
         },
         "Dt", "SELECT COUNT(*) FROM FeeMonth WHERE FeeMonthname = 'AUGUST'"},
    };
}

// The texts of a screen's boxes, by name: what the clerk typed, to compare after a save
// that must refuse nothing of it.
inline QStringList boxTexts(QWidget *screen)
{
    QStringList out;
    for (QLineEdit *b : screen->findChildren<QLineEdit *>())
        if (b->isVisible() && !b->objectName().isEmpty())
            out << b->objectName() + QLatin1Char('=') + b->text();
    out.sort();
    return out;
}

} // namespace raridi::test
