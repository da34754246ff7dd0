// The staff windows open on the employee box; the number and date boxes come into the
// tab order once the employee box has had the focus, so Shift+Tab reaches them then.

#include "StaffFixture.h"

#include "staff/ModEmpStatus.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::staff;
using raridi::test::find;

namespace {
class OpeningFocus : public test::StaffTest {};
} // namespace

TEST_F(OpeningFocus, EmployeeBoxFirstThenNumberAndDateBack)
{
    struct Case {
        const char *menuKey;
        const char *beforeEmployee; // the control Shift+Tab reaches from the employee box
    };
    const Case cases[] = {
        {kServiceRecordMenuKey, "MaskEdBox1"},
        {kLeaveSanctionMenuKey, "MaskEdBox1"},
        {kDropOutMenuKey, "MaskEdBox1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menuKey);
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(c.menuKey));
        ASSERT_TRUE(w);
        auto *number = find<QLineEdit>(w, "Text1");
        QWidget *date = find<QWidget>(w, "MaskEdBox1");
        EXPECT_FALSE(number->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(date->focusPolicy() & Qt::TabFocus);
        test::showWindow(w);
        test::settle();
        auto *employee = find<QLineEdit>(w, "Text18");
        EXPECT_EQ(QApplication::focusWidget(), employee);
        EXPECT_TRUE(number->focusPolicy() & Qt::TabFocus);
        EXPECT_TRUE(date->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(employee, Qt::Key_Backtab, Qt::ShiftModifier);
        test::settle();
        QWidget *f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f == date || date->isAncestorOf(f)) << f->objectName().toStdString();
        w->close();
    }
}
