/*
 * Lets a clerk pick a class and a section above a grid, with the wiring all done in the
 * constructor and Esc handled in the event filter. Each visible box is paired with a hidden one
 * through a LookupBox, the visible one for the name and the hidden one for the code. The key
 * router is made before the lookups because both are handed it.
 */
#include "students/FrmStudentVerification.h"
#include "students/StudentScreenParts.h"

#include "common/FocusHighlight.h"
#include "masters/MasterWindowParts.h"
#include "settings/LookupBoxData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyRouter.h"
#include "ui/LookupBox.h"
#include "ui/ScreenRegistry.h"
#include "ui/Units.h"
#include "users/Rights.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace raridi::students {

namespace parts = masters::parts;

FrmStudentVerification::FrmStudentVerification(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmStudentVerification"));
    setWindowTitle(QStringLiteral("Student Verification"));
    QWidget *header = steelBlueWindow(this, 12000, 7400);
    bandTitle(header, QString(), QStringLiteral("Student Veryfication"), 3000, 60, 8800, 480);
    bandBrand(header, QStringLiteral("Student  Register"));

    auto *entry = new QWidget(this);
    parts::placeTw(entry, 0, 640, 12000, 700);
    QLabel *l1 = parts::label(entry, QString(), QStringLiteral("Class/Course Name"));
    parts::placeTw(l1, 240, 240, 1900, 315);
    QLineEdit *text2 = parts::entryBox(entry, QStringLiteral("Text2"), 30);
    parts::placeTw(text2, 2160, 240, 3200, 315);
    QLabel *l2 = parts::label(entry, QString(), QStringLiteral("Section"));
    parts::placeTw(l2, 6900, 240, 850, 315);
    QLineEdit *text3 = parts::entryBox(entry, QStringLiteral("Text3"), 30);
    parts::placeTw(text3, 7800, 240, 2000, 315);
    const QString tip = QStringLiteral("Press 'Enter Key' or 'Double Click' To Open List For Selection");
    text2->setToolTip(tip);
    text3->setToolTip(tip);
    QLineEdit *text1 = parts::hiddenBox(this, QStringLiteral("Text1"));
    QLineEdit *text4 = parts::hiddenBox(this, QStringLiteral("Text4"));

    auto *grid = new ui::FlexGrid(this);
    grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    parts::placeTw(grid, 60, 1400, 11880, 5900);

    keys_ = new ui::KeyRouter(this);
    keys_->setFields({text2, text3});
    // The class list is sorted by Classcode, not by the name it shows, so classes appear in code
    // order rather than alphabetically.
    new ui::LookupBox(text2, text1,
                      settings::tableLookup({QStringLiteral("Class"), QStringLiteral("Classcode"), QStringLiteral("Class"),
                                             QStringLiteral("Select Class As B From Class order By Classcode"),
                                             QStringLiteral("CLASS LIST")},
                                            text3),
                      keys_, nullptr);
    // Table and column share the name Section, bracketed in the SQL so that it is read as an
    // identifier and not as a keyword.
    auto *section = new ui::LookupBox(text3, text4,
                        settings::tableLookup({QStringLiteral("[Section]"), QStringLiteral("Sectioncode"),
                                               QStringLiteral("[Section]"),
                                               QStringLiteral("Select [Section] As B From [Section] order By [Section]"),
                                               QStringLiteral("SECTION LIST")},
                                              text3),
                        keys_, nullptr);
    section->setOptional(true); // the class alone, its section empty
    // Key presses go to the widget that has the focus, so the filter must sit on the boxes and the
    // grid themselves; a new focusable control has to be added here or Esc does nothing special in
    // it.
    for (QWidget *w : {static_cast<QWidget *>(text2), static_cast<QWidget *>(text3), static_cast<QWidget *>(grid)})
        w->installEventFilter(this);
    common::attachFocusHighlight(this);
    setFocusProxy(text2);
}

bool FrmStudentVerification::eventFilter(QObject *watched, QEvent *event)
{
    // While a popup is open Esc belongs to it, so the key then falls through to the base class and
    // no question is asked.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        !QApplication::activePopupWidget()) {
        if (parts::areYouSure(QStringLiteral("Exit")))
            ui::ScreenRegistry::closeScreen(this);
        // The key is used up on Yes and on No alike, so the box does not also act on it. No member
        // is touched after closeScreen, which may end this screen.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace raridi::students
