#pragma once
// The library screens are tested on the masters' fixture: a data file of its own for
// each test, the operator "CLERK" on desktop "DESK-A", scripted message boxes; the
// library's screens registered.

#include "MastersFixture.h"

#include "library/RegisterLibrary.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QLineEdit>
#include <QTest>

namespace raridi::test {
class LibraryTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (IsSkipped())
            return;
        library::registerLibraryScreens(ui::ScreenRegistry::instance());
    }
    static void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
};
} // namespace raridi::test
