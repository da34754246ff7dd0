// The admission fee structure window: a structure per class saved, shown in the tree
// (every class's structure first as "EACH CLASS"), a second structure of a class
// refused at the class box, deletion into the recycle bin, and the rights of its menu
// item on the buttons and in the actions.

#include "FeesFixture.h"

#include "fees/FrmFeeStructure.h"
#include "fees/ModClassfeestruct.h"
#include "support/Widgets.h"
#include "ui/ScreenRegistry.h"
#include "users/Rights.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace raridi;
using namespace raridi::fees;
using raridi::test::find;

namespace {

class AdmissionFeeStructure : public test::FeesTest {
protected:
    void SetUp() override
    {
        FeesTest::SetUp();
        if (IsSkipped())
            return;
        addClass(1, QStringLiteral("NURSERY"));
        addFeeHead(11, QStringLiteral("ADMISSION FEE"));
        addFeeHead(12, QStringLiteral("CAUTION MONEY"));
    }
    QWidget *open()
    {
        QWidget *w = ui::ScreenRegistry::instance().open(QString::fromLatin1(kAdmissionFeeStructureMenuKey));
        test::showWindow(w);
        return w;
    }
    void line(QWidget *w, const QString &head, const QString &amount)
    {
        retype(find<QLineEdit>(w, "Text20"), head);
        retype(find<QLineEdit>(w, "Text6"), amount);
        test::click(find<QPushButton>(w, "Command1"));
    }
};

TEST_F(AdmissionFeeStructure, StructuresPerClassTheTreeAndDelete)
{
    QWidget *w = open();
    ASSERT_EQ(w->objectName(), "FrmAdmfeestruct");
    EXPECT_EQ(w->windowTitle(), "Admission Fee Structure");
    auto *number = find<QLineEdit>(w, "Text1");
    auto *klass = find<QLineEdit>(w, "Text18");
    auto *accept = find<QPushButton>(w, "Command2");
    // Structure 1 for every class (the class box left blank), structure 2 for NURSERY.
    line(w, QStringLiteral("ADMISSION FEE"), QStringLiteral("500"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(number->text(), "2");
    retype(klass, QStringLiteral("nursery"));
    line(w, QStringLiteral("ADMISSION FEE"), QStringLiteral("1000"));
    line(w, QStringLiteral("CAUTION MONEY"), QStringLiteral("250.50"));
    msgs->yes();
    test::click(accept);
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Class, Nitems, Gross FROM Admfeestruct ORDER BY Sno")),
              QStringList({"1|0|1|50000", "2|1|2|125050"}));
    EXPECT_EQ(auditRows(), QStringList({"Admission Fee Structure|1|Created", "Admission Fee Structure|2|Created"}));
    auto *tree = find<QTreeWidget>(w, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "EACH CLASS [ Total : 500.00 ]");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "NURSERY [ Total : 1250.50 ]");
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->child(1)->text(0), "CAUTION MONEY = 250.50");

    // A third structure for NURSERY is refused at the class box.
    msgs->clear();
    retype(klass, QStringLiteral("NURSERY"));
    find<QLineEdit>(w, "Text20")->setFocus();
    test::settle();
    EXPECT_EQ(msgs->texts(), QStringList{"Duplicate Month Fee Structure Not Allowed ???"});
    EXPECT_EQ(test::focused(), klass);

    // Deleting structure 1 keeps its copy with its line.
    retype(klass, QString());
    retype(number, QStringLiteral("1"));
    EXPECT_EQ(accept->text(), "&Modify");
    msgs->clear();
    msgs->yes();
    test::click(find<QPushButton>(w, "Command3"));
    EXPECT_EQ(recycled(), QStringList{"Admfeestruct|1|ADMISSION-FEE STRUCTURE"});
    EXPECT_EQ(column(QStringLiteral("SELECT Sno FROM Admfeestructdetail ORDER BY Lineid")), QStringList({"2", "2"}));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_F(AdmissionFeeStructure, TheRightsOfTheMenuItemBindButtonsAndActions)
{
    withhold({{"mnuMreceipt", 7, "Modify"}, {"mnuMreceipt", 7, "Delete"}});
    cnn().exec(QStringLiteral("INSERT INTO Admfeestruct (Sno, Class, Nitems, Gross) VALUES (1, 1, 1, 50000)"));
    cnn().exec(QStringLiteral("INSERT INTO Admfeestructdetail (Sno, Feeno, Amount) VALUES (1, 11, 50000)"));
    QWidget *w = open();
    retype(find<QLineEdit>(w, "Text1"), QStringLiteral("1"));
    EXPECT_FALSE(find<QPushButton>(w, "Command2")->isEnabled());
    EXPECT_FALSE(find<QPushButton>(w, "Command3")->isEnabled());
    // The actions refuse even when reached without their buttons.
    auto *form = qobject_cast<FeeStructureForm *>(w);
    ASSERT_NE(form, nullptr);
    msgs->clear();
    form->SaveStructure();
    form->DeleteStructure();
    EXPECT_EQ(msgs->texts(), QStringList({users::refusalText(users::Role::Modify), users::refusalText(users::Role::Delete)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sno, Nitems FROM Admfeestruct")), QStringList{"1|1"});
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace
