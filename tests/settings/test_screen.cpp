// The settings screen driven as a clerk would: typing, Enter, the buttons; checked
// against the data file.

#include "support/Gallery.h"
#include "support/MsgScript.h"
#include "SettingsFixture.h"
#include "support/Widgets.h"

#include "common/StartupHooks.h"
#include "settings/FrmRaridiInfo.h"
#include "settings/ModRaridiInfo.h"
#include "ui/LookupBox.h"
#include "ui/MaskedDateEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace raridi;
using settings::FieldKind;

namespace {

struct Expected {
    QString typed;  // what the clerk types (into the name box for a lookup)
    QString shown;  // what the box shows afterwards
    QVariant stored; // the field's value in the data file
};

class SettingsScreenTest : public test::SettingsTest {
protected:
    void TearDown() override
    {
        screen.reset();
        SettingsTest::TearDown();
    }
    settings::FrmRaridiInfo *open()
    {
        screen.reset(new settings::FrmRaridiInfo);
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        test::showWindow(screen.get());
        return screen.get();
    }
    QLineEdit *box(const char *name) { return line(screen.get(), QString::fromLatin1(name)); }
    void accept(test::MsgScript &msgs)
    {
        msgs.yes();
        test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command2")));
    }
    void typeDates(const QString &from, const QString &to)
    {
        test::typeInto(test::find<QWidget>(screen.get(), QStringLiteral("MaskEdBox1")), from);
        test::typeInto(test::find<QWidget>(screen.get(), QStringLiteral("MaskEdBox2")), to);
    }

    // A value for every field of the screen.
    QHash<QString, Expected> everyField()
    {
        QHash<QString, Expected> e;
        const char *groups[] = {"StudentAccno", "CashAccno", "PurAccno", "Employeeaccno", "Expenseaccno",
                                "Bankaccno", "Liabilityaccno", "Salaryaccno", "FeeHeadaccno"};
        const char *groupNames[] = {"STUDENTS", "CASH IN HAND", "SUPPLIERS", "STAFF",
                                    "EXPENSES", "BANKS", "LOANS", "SALARY", "FEE HEADS"};
        for (int i = 0; i < 9; ++i)
            e[groups[i]] = {QString::fromLatin1(groupNames[i]).toLower(), groupNames[i], i + 1};
        const char *vouchers[] = {"ReceiptVoucher", "PaymentVoucher", "BankdepositVoucher", "ExpenseVoucher"};
        const char *vchNames[] = {"RECEIPT", "PAYMENT", "BANK DEPOSIT", "EXPENSE"};
        for (int i = 0; i < 4; ++i)
            e[vouchers[i]] = {QString::fromLatin1(vchNames[i]), vchNames[i], i + 1};
        e["DefaultSession"] = {"2024-2025", "2024-2025", 2};
        e["Defaultlmedium"] = {"hindi", "HINDI", 2};
        e["Teacherdesignation"] = {"teacher", "TEACHER", 2};
        int n = 0;
        for (const auto &f : settings::raridiFields()) {
            const QString name = QString::fromLatin1(f.field);
            if (f.kind == FieldKind::Code && f.source == &settings::kParty) {
                const int k = n++ % 24 + 1;
                e[name] = {QStringLiteral("fee head %1").arg(k), QStringLiteral("FEE HEAD %1").arg(k), 100 + k};
            } else if (f.kind == FieldKind::Text) {
                const QString v = name.left(10).toUpper() + QStringLiteral(" X");
                e[name] = {v.toLower(), v, v};
            }
        }
        e["Pin"] = {"781001", "781001", "781001"};
        e["Email"] = {"office@school.in", "OFFICE@SCHOOL.IN", "OFFICE@SCHOOL.IN"};
        e["ReportFilePath"] = {"/srv/Raridi/Reports", "/srv/Raridi/Reports", "/srv/Raridi/Reports"};
        e["Regprefix"] = {"reg/", "REG/", "REG/"};
        e["FeeLateFineCharge"] = {"12.5", "12.50", 1250};
        e["LiblatefineCharge"] = {"2", "2.00", 200};
        e["StaffwardDisper"] = {"7.5", "7.50", 7.5};
        e["MRTStartno"] = {"5001", "5001", 5001};
        e["MAdjprefix"] = {"adj", "ADJ", "ADJ"};
        return e;
    }

    std::unique_ptr<settings::FrmRaridiInfo> screen;
};

TEST_F(SettingsScreenTest, SavesAndShowsEveryField)
{
    open();
    const auto expected = everyField();
    for (const auto &f : settings::raridiFields()) {
        SCOPED_TRACE(f.field);
        const QString name = QString::fromLatin1(f.field);
        if (f.kind == FieldKind::Flag) {
            test::click(test::find<QCheckBox>(screen.get(), QString::fromLatin1(f.box)));
            continue;
        }
        ASSERT_TRUE(expected.contains(name));
        const Expected &x = expected[name];
        QLineEdit *b = box(f.nameBox ? f.nameBox : f.box);
        b->clear();
        test::typeInto(b, x.typed);
        if (f.nameBox)
            test::pressKey(b, Qt::Key_Return);
    }
    typeDates(QStringLiteral("01042024"), QStringLiteral("31032025"));
    test::MsgScript msgs;
    accept(msgs);
    EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?"}));

    for (const auto &f : settings::raridiFields()) {
        SCOPED_TRACE(f.field);
        const QString name = QString::fromLatin1(f.field);
        const QVariant v = field(name);
        switch (f.kind) {
        case FieldKind::Flag:
            EXPECT_EQ(v.toInt(), 1);
            break;
        case FieldKind::Percent:
            EXPECT_DOUBLE_EQ(v.toDouble(), expected[name].stored.toDouble());
            break;
        case FieldKind::Text:
        case FieldKind::AdjPrefix:
            EXPECT_EQ(v.toString(), expected[name].stored.toString());
            break;
        default:
            EXPECT_EQ(v.toLongLong(), expected[name].stored.toLongLong());
        }
    }
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Dt")).toInt(), 1);
    auto dt = cnn().query(QStringLiteral("SELECT Fromyear, Toyear FROM Dt"));
    ASSERT_TRUE(dt.next());
    EXPECT_EQ(dt.date(0), Date(2024, 4, 1));
    EXPECT_EQ(dt.date(1), Date(2025, 3, 31));
    EXPECT_EQ(userlogRows(QStringLiteral("Created")), 1);

    // A new screen shows everything back.
    open();
    for (const auto &f : settings::raridiFields()) {
        SCOPED_TRACE(f.field);
        const QString name = QString::fromLatin1(f.field);
        if (f.kind == FieldKind::Flag) {
            EXPECT_TRUE(test::find<QCheckBox>(screen.get(), QString::fromLatin1(f.box))->isChecked());
            continue;
        }
        EXPECT_EQ(box(f.nameBox ? f.nameBox : f.box)->text(), expected[name].shown);
        if (f.nameBox) {
            EXPECT_EQ(box(f.box)->text(), expected[name].stored.toString());
        }
    }
    EXPECT_EQ(test::find<ui::MaskedDateEdit>(screen.get(), QStringLiteral("MaskEdBox1"))->Text(),
              QStringLiteral("01/04/2024"));
    EXPECT_EQ(test::find<ui::MaskedDateEdit>(screen.get(), QStringLiteral("MaskEdBox2"))->Text(),
              QStringLiteral("31/03/2025"));
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("1"));
}

TEST_F(SettingsScreenTest, BlankBoxesKeepStoredValuesExceptTheAdjustmentPrefix)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname, Branchname, City, MAdjprefix, CashAccno, "
                              "Fee7) VALUES (1, 'OLD NAME', 'SCH', 'SHILLONG', 'ADJ', 2, 107)"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2023, 4, 1), Date(2024, 3, 31)});
    open();
    EXPECT_EQ(box("Text86")->text(), QStringLiteral("CASH IN HAND"));
    EXPECT_EQ(box("Text49")->text(), QStringLiteral("FEE HEAD 7"));
    box("Text10")->clear();
    box("TxtAdjprefix")->clear();
    box("Text86")->clear(); // emptying a name keeps its code
    test::typeInto(box("Text6"), QStringLiteral("tura"));

    test::MsgScript msgs;
    msgs.no();
    test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command2")));
    EXPECT_EQ(field(QStringLiteral("City")).toString(), QStringLiteral("SHILLONG")) << "No writes nothing";

    accept(msgs);
    EXPECT_EQ(field(QStringLiteral("Raridiname")).toString(), QStringLiteral("OLD NAME"));
    EXPECT_EQ(field(QStringLiteral("City")).toString(), QStringLiteral("TURA"));
    EXPECT_TRUE(field(QStringLiteral("MAdjprefix")).isNull());
    EXPECT_EQ(field(QStringLiteral("CashAccno")).toInt(), 2);
    EXPECT_EQ(field(QStringLiteral("Fee7")).toInt(), 107);
    EXPECT_EQ(field(QStringLiteral("Branchname")).toString(), QStringLiteral("SCH"));
    EXPECT_EQ(field(QStringLiteral("Fee8")).toInt(), 0) << "a code never chosen is saved as 0";
    EXPECT_EQ(userlogRows(QStringLiteral("Modified")), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toInt(), 1);
}

TEST_F(SettingsScreenTest, RefusesAYearThatIsNotTwoDatesInOrder)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, City) VALUES (1, 'SHILLONG')"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2023, 4, 1), Date(2024, 3, 31)});
    open();
    test::typeInto(box("Text6"), QStringLiteral("TURA"));
    struct Case {
        const char *from;
        const char *to;
        const char *message;
    };
    const Case cases[] = {
        {"", "31032025", settings::kBadDateMessage},
        {"31022024", "31032025", settings::kBadDateMessage},
        {"0104", "31032025", settings::kBadDateMessage},
        {"01042025", "31032025", settings::kDateOrderMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        auto *from = test::find<ui::MaskedDateEdit>(screen.get(), QStringLiteral("MaskEdBox1"));
        auto *to = test::find<ui::MaskedDateEdit>(screen.get(), QStringLiteral("MaskEdBox2"));
        test::focus(box("Text6"));
        from->setText(QString());
        to->setText(QString());
        typeDates(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        test::MsgScript msgs;
        accept(msgs);
        EXPECT_EQ(msgs.last(), QString::fromLatin1(c.message));
        EXPECT_EQ(field(QStringLiteral("City")).toString(), QStringLiteral("SHILLONG"));
        auto dt = cnn().query(QStringLiteral("SELECT Fromyear FROM Dt"));
        ASSERT_TRUE(dt.next());
        EXPECT_EQ(dt.date(0), Date(2023, 4, 1));
        EXPECT_FALSE(dt.next());
    }
}

TEST_F(SettingsScreenTest, AFailedSaveWritesNothing)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, City) VALUES (1, 'SHILLONG')"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2023, 4, 1), Date(2024, 3, 31)});
    open();
    test::typeInto(box("Text6"), QStringLiteral("TURA"));
    typeDates(QStringLiteral("01042024"), QStringLiteral("31032025"));
    cnn().exec(QStringLiteral("DROP TABLE Userlog")); // the audit row cannot be written
    test::MsgScript msgs;
    accept(msgs);
    EXPECT_TRUE(msgs.saw(QStringLiteral("could not be saved")));
    EXPECT_EQ(field(QStringLiteral("City")).toString(), QStringLiteral("SHILLONG"));
    auto dt = cnn().query(QStringLiteral("SELECT Fromyear FROM Dt"));
    ASSERT_TRUE(dt.next());
    EXPECT_EQ(dt.date(0), Date(2023, 4, 1));
    EXPECT_EQ(box("Text6")->text(), QStringLiteral("TURA")) << "the screen keeps what was typed";
}

// The screen showed no settings; another desktop stores them before this one accepts:
// its save is refused and the stored row stays as it was. Once saved here, a second
// Accept changes the row.
TEST_F(SettingsScreenTest, ANewRowNeverReplacesOneStoredMeanwhile)
{
    open();
    test::typeInto(box("Text6"), QStringLiteral("TURA"));
    typeDates(QStringLiteral("01042024"), QStringLiteral("31032025"));
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, City) VALUES (1, 'SHILLONG')"));
    {
        test::MsgScript msgs;
        accept(msgs);
        EXPECT_EQ(msgs.last(), QStringLiteral("No 1 Already Saved ???"));
    }
    EXPECT_EQ(field(QStringLiteral("City")).toString(), QStringLiteral("SHILLONG"));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Userlog")).toInt(), 0);

    cnn().exec(QStringLiteral("DELETE FROM Raridi"));
    for (const char *city : {"TURA", "JOWAI"}) {
        test::MsgScript msgs;
        box("Text6")->setText(QString::fromLatin1(city));
        accept(msgs);
        EXPECT_EQ(msgs.count(), 1) << msgs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(field(QStringLiteral("City")).toString(), QString::fromLatin1(city));
    }
}

TEST_F(SettingsScreenTest, DeleteAsksAndThenShowsTheEmptiedScreen)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname, Fee3, Pupilsfeeno, FeeLateFineCharge, "
                              "LibLatefineno, Bankaccno) VALUES (1, 'SCHOOL', 103, 110, 500, 105, 6)"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    open();
    test::MsgScript msgs;
    msgs.no();
    test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command3")));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toInt(), 1);

    msgs.yes();
    test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command3")));
    EXPECT_EQ(msgs.texts(), QStringList({"Delete  !!!\rAre you Sure ?", "Delete  !!!\rAre you Sure ?"}));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toInt(), 0);
    EXPECT_EQ(userlogRows(QStringLiteral("Deleted")), 1);
    // Boxes the show does not empty keep the deleted row's values; the rest are empty.
    EXPECT_EQ(box("Text10")->text(), QString());
    EXPECT_EQ(box("Text90")->text(), QString());
    EXPECT_EQ(box("Text45")->text(), QStringLiteral("FEE HEAD 3"));
    EXPECT_EQ(box("Text65")->text(), QStringLiteral("103"));
    EXPECT_EQ(box("Text84")->text(), QStringLiteral("110"));
    EXPECT_EQ(box("Text3")->text(), QStringLiteral("5.00"));
    EXPECT_EQ(box("Text31")->text(), QStringLiteral("105"));
    EXPECT_EQ(box("Text97")->text(), QString()) << "its name box is emptied";
    EXPECT_EQ(test::find<ui::MaskedDateEdit>(screen.get(), QStringLiteral("MaskEdBox1"))->Text(),
              QStringLiteral("01/04/2024"));
    EXPECT_EQ(box("Text1")->text(), QStringLiteral("1"));
    EXPECT_EQ(test::focused(), box("Text1"));

    // Accept then adds row 1 again from what the screen holds.
    accept(msgs);
    EXPECT_EQ(field(QStringLiteral("Fee3")).toInt(), 103);
    EXPECT_TRUE(field(QStringLiteral("Raridiname")).isNull());
}

// Accept changes the one settings row (the Modify right of the settings' menu entry),
// Delete removes it (its Delete right): the buttons are greyed by them, and the actions
// refuse however they are reached.
TEST_F(SettingsScreenTest, AcceptAndDeleteNeedTheSettingsRights)
{
    struct Case {
        const char *what;
        QStringList withheld;
        bool acceptOn, deleteOn;
        const char *acceptRefusal, *deleteRefusal; // nullptr: allowed
    };
    const char *kNoOpen = "You Have No Right To Open This Screen ???";
    const Case cases[] = {
        {"nothing withheld", {}, true, true, nullptr, nullptr},
        {"Entry withheld: the row is only ever changed", {"Entry"}, true, true, nullptr, nullptr},
        {"Modify withheld", {"Modify"}, false, true, "You Have No Right To Modify Records Here ???", nullptr},
        {"Delete withheld", {"Delete"}, true, false, nullptr, "You Have No Right To Delete Records Here ???"},
        {"the whole entry withheld", {"Raridi Information"}, false, false, kNoOpen, kNoOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cnn().exec(QStringLiteral("DELETE FROM Raridi"));
        cnn().exec(QStringLiteral("DELETE FROM Dt"));
        cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, City) VALUES (1, 'SHILLONG')"));
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"),
                   {Date(2024, 4, 1), Date(2025, 3, 31)});
        loginClerk(c.withheld);
        open();
        auto *acceptButton = test::find<QPushButton>(screen.get(), QStringLiteral("Command2"));
        auto *deleteButton = test::find<QPushButton>(screen.get(), QStringLiteral("Command3"));
        EXPECT_EQ(acceptButton->isEnabled(), c.acceptOn);
        EXPECT_EQ(deleteButton->isEnabled(), c.deleteOn);
        test::typeInto(box("Text6"), QStringLiteral("TURA"));

        // The actions themselves, as a key or another route would reach them.
        test::MsgScript msgs;
        if (!c.acceptRefusal)
            msgs.yes();
        screen->accept();
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromLatin1(c.acceptRefusal ? c.acceptRefusal
                                                                                 : "Accept  !!!\rAre you Sure ?")});
        EXPECT_EQ(field(QStringLiteral("City")).toString(),
                  c.acceptRefusal ? QStringLiteral("SHILLONG") : QStringLiteral("TURA"));
        msgs.clear();
        if (!c.deleteRefusal)
            msgs.yes();
        screen->deleteSettings();
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromLatin1(c.deleteRefusal ? c.deleteRefusal
                                                                                 : "Delete  !!!\rAre you Sure ?")});
        EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toInt(), c.deleteRefusal ? 1 : 0);
        screen.reset();
    }
}

// Delete removes the settings row shown, not every row that carries its number.
TEST_F(SettingsScreenTest, DeleteRemovesOneRowOfTheNumber)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname) VALUES (1, 'FIRST')"));
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname) VALUES (1, 'SECOND')"));
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname) VALUES (2, 'OTHER')"));
    open();
    test::MsgScript msgs;
    msgs.yes();
    test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command3")));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi WHERE Raridino = 1")).toInt(), 1);
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi WHERE Raridino = 2")).toInt(), 1);
    EXPECT_EQ(userlogRows(QStringLiteral("Deleted")), 1);
}

// The amount boxes are read as exact amounts: a text that is no amount (pasted past
// the key filter, or typed with a second point or a minus inside) is refused with the
// box named, and nothing is written.
TEST_F(SettingsScreenTest, AmountBoxesTakeOnlyAmounts)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, FeeLateFineCharge, LiblatefineCharge, StaffwardDisper) "
                              "VALUES (1, 100, 200, 3)"));
    struct Case {
        const char *box;
        const char *text;
        bool pasted;
        const char *field;
        QVariant stored; // after the save; invalid: refused
    };
    const Case cases[] = {
        {"Text3", "1,500.00", true, "FeeLateFineCharge", {}},
        {"Text4", "12.5.3", false, "LiblatefineCharge", {}},
        {"Text18", "7-5", false, "StaffwardDisper", {}},
        {"Text3", "1e3", true, "FeeLateFineCharge", {}},
        {"Text3", "1500.005", false, "FeeLateFineCharge", qlonglong(150001)},
        {"Text4", "1500", false, "LiblatefineCharge", qlonglong(150000)},
        {"Text18", "12.25", false, "StaffwardDisper", 12.25},
        {"Text3", "", false, "FeeLateFineCharge", qlonglong(0)},
    };
    open();
    typeDates(QStringLiteral("01042024"), QStringLiteral("31032025"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        const QVariant before = field(QString::fromLatin1(c.field));
        QLineEdit *b = box(c.box);
        test::focus(b);
        b->selectAll();
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.text));
            b->paste(); // what Ctrl+V and the box's menu do
        } else {
            b->del();
            test::typeInto(b, QString::fromLatin1(c.text));
        }
        ASSERT_EQ(b->text(), QString::fromLatin1(c.text));
        test::MsgScript msgs;
        msgs.yes();
        test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command2")));
        if (!c.stored.isValid()) {
            EXPECT_EQ(msgs.texts(), QStringList({"Accept  !!!\rAre you Sure ?", "Please Enter A Valid Amount ???"}));
            EXPECT_EQ(test::focused(), b);
            EXPECT_EQ(field(QString::fromLatin1(c.field)), before);
            b->clear();
            test::typeInto(b, QStringLiteral("1"));
        } else if (c.stored.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(field(QString::fromLatin1(c.field)).toDouble(), c.stored.toDouble());
        } else {
            EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT %1 FROM Raridi").arg(QString::fromLatin1(c.field))).toLongLong(),
                      c.stored.toLongLong());
        }
    }
}

// "No Master Creation" bars every "+" of the screen: the buttons are greyed and a
// quick-add reached another way refuses before any window opens.
TEST_F(SettingsScreenTest, NoMasterCreationBarsTheQuickAddButtons)
{
    int windows = 0;
    ui::registerQuickAddWindow(QStringLiteral("master"), [&](const ui::QuickAddRequest &) {
        ++windows;
        return QString();
    });
    for (const bool barred : {true, false}) {
        SCOPED_TRACE(barred ? "barred" : "allowed");
        loginClerk({}, barred);
        open();
        for (const char *name : {"Command20", "Command21", "Command19", "Command6"})
            EXPECT_EQ(test::find<QPushButton>(screen.get(), QString::fromLatin1(name))->isEnabled(), !barred) << name;
        windows = 0;
        test::MsgScript msgs;
        screen->lookup(QStringLiteral("Text37"))->runQuickAdd();
        EXPECT_EQ(windows, barred ? 0 : 1);
        EXPECT_EQ(msgs.texts(), barred ? QStringList{"You Have No Right To Create Masters Here ???"} : QStringList{});
        screen.reset();
    }
}

TEST_F(SettingsScreenTest, KeysOfThePlainBoxesAndTheTeacherDesignation)
{
    open();
    test::typeInto(box("Text18"), QStringLiteral("-12a.5 /"));
    EXPECT_EQ(box("Text18")->text(), QStringLiteral("-12.5")) << "amount boxes take digits, point and minus";
    test::pressKey(box("Text18"), Qt::Key_Return);
    EXPECT_EQ(box("Text18")->text(), QStringLiteral("-12.50"));
    EXPECT_EQ(test::focused(), box("Text3"));
    test::pressKey(box("Text10"), Qt::Key_Up);
    EXPECT_EQ(test::focused(), test::find<QWidget>(screen.get(), QStringLiteral("MaskEdBox2")));

    // The teacher designation box resolves like every lookup box.
    test::typeInto(box("Text99"), QStringLiteral("teacher"));
    test::pressKey(box("Text99"), Qt::Key_Return);
    EXPECT_EQ(box("Text99")->text(), QStringLiteral("TEACHER"));
    EXPECT_EQ(box("Text36")->text(), QStringLiteral("2"));

    // Session: the quick-add button is a tab stop only while the box is empty.
    auto *plus = test::find<QPushButton>(screen.get(), QStringLiteral("Command20"));
    EXPECT_EQ(plus->focusPolicy(), Qt::StrongFocus);
    test::typeInto(box("Text37"), QStringLiteral("2"));
    EXPECT_NE(plus->focusPolicy(), Qt::StrongFocus);
}

TEST_F(SettingsScreenTest, GalleryPicture)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname, Address1, City, State, Pin, Phone1, Email, "
                              "Principal, ReportFilePath, Regprefix, StaffwardDisper, FeeLateFineCharge, MRTStartno, "
                              "CashAccno, StudentAccno, TutionFeeAcc, Fee1, Fee2, Fee3, ReceiptVoucher, "
                              "DefaultSession, Defaultlmedium, Teacherdesignation, Stoponresultgrade) VALUES "
                              "(1, 'PINE TREE VALLEY SCHOOL', 'LAITUMKHRAH', 'SHILLONG', 'MEGHALAYA', '793003', "
                              "'0364-2220000', 'OFFICE@PTVS.IN', 'S. LYNGDOH', '/srv/raridi/Reports', 'PTV/', 10, 1500, "
                              "1, 2, 1, 101, 101, 102, 103, 1, 2, 1, 2, 1)"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    open();
    const QString path = test::saveScreenshot(screen.get(), QStringLiteral("FrmRaridiInfo"));
    EXPECT_FALSE(path.isEmpty());
}

} // namespace

namespace {

// Runs `fn` on the next modal window once it is up; the watch ends when `watching`
// turns false.
void onNextModal(std::function<void(QWidget *)> fn, std::shared_ptr<bool> watching, int triesLeft = 300)
{
    QTimer::singleShot(5, [=] {
        if (!*watching)
            return;
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible())
            fn(w);
        else if (triesLeft > 0)
            onNextModal(fn, watching, triesLeft - 1);
    });
}

// How the show puts a stored row on the screen: which boxes it empties, which it
// leaves, how it writes numbers, amounts, flags and dates.
TEST_F(SettingsScreenTest, ShowsTheStoredRowByItsDisplayRules)
{
    cnn().exec(QStringLiteral("INSERT INTO Raridi (Raridino, Raridiname, ReportFilePath, CashAccno, StudentAccno, Fee1, Fee2, "
                              "FeeLateFineCharge, StaffwardDisper, Stoponresultgrade, Stoponresultindicator, "
                              "DefaultSession, LibLatefineno) VALUES "
                              "(1, 'SCHOOL', '', 0, 99, 0, 102, 0, NULL, 1, NULL, 0, 105)"));
    cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
    open();
    // Every box first shows a text of its own, then the screen shows row 1 again.
    for (const char *b : {"Text33", "Text21", "Text86", "Text20", "Text85", "Text63", "Text43", "Text64", "Text44",
                          "Text3", "Text18", "Text39", "Text37", "Text31", "Text97", "Text4"})
        box(b)->setText(QStringLiteral("BEFORE"));
    test::find<QCheckBox>(screen.get(), QStringLiteral("Check2"))->setChecked(true);
    box("Text1")->setText(QStringLiteral("2")); // no row 2: the screen ends on row 1
    struct Case {
        const char *box;
        const char *shown;
    };
    const Case cases[] = {
        {"Text1", "1"},
        {"Text10", "SCHOOL"},
        {"Text33", ""},            // an empty folder leaves the emptied box empty
        {"Text21", "0"},           // a group code 0 is shown ...
        {"Text86", ""},            // ... and its name is empty (no group 0)
        {"Text20", "99"},          // a code no group has
        {"Text85", ""},
        {"Text63", "0"},           // a fee column of 0 ...
        {"Text43", "BEFORE"},      // ... leaves its name box as it was
        {"Text64", "102"},
        {"Text44", "FEE HEAD 2"},
        {"Text3", "0.00"},         // an amount of 0
        {"Text4", "BEFORE"},       // a NULL amount of a box the show does not empty
        {"Text18", ""},            // NULL: the emptied box stays empty
        {"Text39", "0"},           // a session of 0 ...
        {"Text37", ""},            // ... leaves the emptied name empty
        {"Text31", "105"},         // late-fine account: the code box is not emptied
        {"Text97", "FEE HEAD 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(test::find<QCheckBox>(screen.get(), QStringLiteral("Check1"))->isChecked());
    EXPECT_FALSE(test::find<QCheckBox>(screen.get(), QStringLiteral("Check2"))->isChecked()) << "NULL is unticked";
    EXPECT_EQ(test::find<ui::MaskedDateEdit>(screen.get(), QStringLiteral("MaskEdBox1"))->Text(),
              QStringLiteral("01/04/2024"));
}

// Enter, Up arrow and Esc along the screen's entry order.
TEST_F(SettingsScreenTest, KeysMoveAlongTheEntryOrder)
{
    open();
    box("Text85")->setText(QStringLiteral("STUDENTS"));
    box("Text92")->setText(QStringLiteral("SALARY"));
    box("TxtExpVch")->setText(QStringLiteral("EXPENSE"));
    struct Case {
        const char *from;
        int key;
        const char *to;
    };
    const Case cases[] = {
        {"Text33", Qt::Key_Return, "Text43"},         // the report folder, then "Fee1"
        {"TxtAdjprefix", Qt::Key_Return, "Text85"},   // then the "Student" group, past the buttons
        {"Text85", Qt::Key_Return, "Text87"},         // a resolved group: on to "Purchase"
        {"Text92", Qt::Key_Return, "Text104"},        // "Salary", then "Fee Heads"
        {"TxtExpVch", Qt::Key_Return, "Text103"},     // the "Expense" voucher type, then "Project Fee"
        {"Text10", Qt::Key_Up, "MaskEdBox2"},
        {"MaskEdBox1", Qt::Key_Up, "Check2"},         // the number box is no stop
        {"Text10", Qt::Key_Escape, "Text10"},         // Esc in a box does nothing
        {"Command2", Qt::Key_Escape, "Text10"},       // Esc on a button: the school name
        {"Command14", Qt::Key_Escape, "Text10"},
        {"Command3", Qt::Key_Escape, "Text10"},
        {"Command4", Qt::Key_Escape, "Text10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        QWidget *from = test::find<QWidget>(screen.get(), QString::fromLatin1(c.from));
        test::focus(from);
        test::pressKey(from, c.key);
        test::settle();
        ASSERT_TRUE(test::focused());
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.to));
    }
}

// A name chosen from a box's pick list goes into the box, its code into the code box,
// and the focus where that box hands it on.
TEST_F(SettingsScreenTest, AChoiceFromTheListFillsBothBoxesAndMovesTheFocus)
{
    open();
    struct Case {
        const char *nameBox;
        const char *typed; // typed into the list, then Enter
        const char *codeBox;
        const char *code;
        const char *focus;
    };
    const Case cases[] = {
        {"Text83", "FEE HEAD 5", "Text84", "105", "Text83"},   // "Pupil Fee" keeps the focus
        {"Text41", "FEE HEAD 6", "Text42", "106", "Text19"},   // "Tution Fee": the registration prefix
        {"Text38", "HINDI", "Text40", "2", "Text19"},          // "L.Medium": the registration prefix
        {"Text85", "STUDENTS", "Text20", "1", "Text86"},       // "Student", then "Cash"
        {"Text92", "SALARY", "Text34", "8", "Text104"},        // "Salary", then "Fee Heads"
        {"Text104", "FEE HEADS", "Text105", "9", "Text93"},    // "Fee Heads", then "Transport Fee"
        {"Text98", "FEE HEAD 7", "Text35", "107", "Text99"},   // "Fee Discount", then the designation
        {"TxtExpVch", "EXPENSE", "TxtExpVchno", "4", "TxtBankAccount"},
        {"Text49", "FEE HEAD 9", "Text69", "109", "Text50"},   // "Fee7", then "Fee8"
        {"Text62", "FEE HEAD 20", "Text82", "120", "Text19"},  // "Fee20": on to the next stop
        {"Text99", "TEACHER", "Text36", "2", "Command2"},       // the designation, then Accept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nameBox);
        QLineEdit *name = box(c.nameBox);
        name->clear();
        auto watching = std::make_shared<bool>(true);
        QString list;
        onNextModal([&](QWidget *w) {
            list = w->objectName();
            auto *grid = test::find<QWidget>(w, QStringLiteral("MSHFlexGrid1"));
            QTest::keyClicks(grid, QString::fromLatin1(c.typed));
            QTest::keyClick(grid, Qt::Key_Return);
        }, watching);
        test::focus(name);
        test::pressKey(name, Qt::Key_Return); // Enter in an empty box opens the list
        test::settle();
        *watching = false;
        EXPECT_EQ(list, QStringLiteral("FrmSelection"));
        EXPECT_EQ(name->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(box(c.codeBox)->text(), QString::fromLatin1(c.code));
        ASSERT_TRUE(test::focused());
        EXPECT_EQ(test::focused()->objectName(), QString::fromLatin1(c.focus));
    }
}

// The quick-add buttons open the window of their kind, and the name saved there lands
// in the box beside the button with its new code.
TEST_F(SettingsScreenTest, QuickAddButtonsOpenTheirWindowsAndFillTheirBox)
{
    QStringList asked; // kind|title|codeField|nameField|table
    QString answer;    // the name the window saves ("" closes without saving)
    QString insert;    // the row it writes
    const auto window = [&](const ui::QuickAddRequest &r) {
        asked << QStringList{r.kind, r.title, r.codeField, r.nameField, r.table}.join('|');
        if (!insert.isEmpty())
            cnn().exec(insert);
        return answer;
    };
    ui::registerQuickAddWindow(QStringLiteral("master"), window);
    ui::registerQuickAddWindow(QStringLiteral("ledger"), window);
    open();
    struct Case {
        const char *button;
        const char *insert;
        const char *answer;
        const char *request;
        const char *nameBox, *codeBox, *code;
    };
    const Case cases[] = {
        {"Command20", "INSERT INTO [Session] (Sessionno, [Session]) VALUES (3, '2025-2026')", "2025-2026",
         "master|Session|Sessionno|[Session]|[Session]", "Text37", "Text39", "3"},
        {"Command21", "INSERT INTO Lmedium (Lmediumno, Lmedium) VALUES (3, 'BENGALI')", "BENGALI",
         "master|Language Medium|Lmediumno|Lmedium|Lmedium", "Text38", "Text40", "3"},
        {"Command19", "INSERT INTO Designation (Designationno, Designation) VALUES (3, 'LIBRARIAN')", "LIBRARIAN",
         "master|Designation|Designationno|Designation|Designation", "Text99", "Text36", "3"},
        {"Command9", "INSERT INTO AccountGroup (Groupno, Groupname) VALUES (30, 'DEPOSITS')", "DEPOSITS",
         "master|Account Group|Groupno|Groupname|AccountGroup", "Text90", "Text25", "30"},
        {"Command22", "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (130, 'TUITION', 3)", "TUITION",
         "ledger||||", "Text41", "Text42", "130"},
        // Closed unsaved: the name box is emptied; its code box keeps the code, as for
        // any name box the clerk empties.
        {"Command28", "", "", "ledger||||", "TxtBankAccount", "TxtBankAccountno", "103"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        asked.clear();
        insert = QString::fromLatin1(c.insert);
        answer = QString::fromLatin1(c.answer);
        auto *button = test::find<QPushButton>(screen.get(), QString::fromLatin1(c.button));
        ASSERT_TRUE(button->isEnabled());
        if (answer.isEmpty()) {
            box(c.nameBox)->setText(QStringLiteral("FEE HEAD 3"));
            ASSERT_TRUE(screen->lookup(QString::fromLatin1(c.nameBox))->resolve());
        }
        test::click(button);
        test::settle();
        EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.request)});
        EXPECT_EQ(box(c.nameBox)->text(), QString::fromLatin1(c.answer));
        EXPECT_EQ(box(c.codeBox)->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(test::focused(), box(c.nameBox));
    }
    // Saved, the new codes are the settings.
    typeDates(QStringLiteral("01042024"), QStringLiteral("31032025"));
    test::MsgScript msgs;
    accept(msgs);
    EXPECT_EQ(field(QStringLiteral("DefaultSession")).toInt(), 3);
    EXPECT_EQ(field(QStringLiteral("Bankaccno")).toInt(), 30);
    EXPECT_EQ(field(QStringLiteral("TutionFeeAcc")).toInt(), 130);
    EXPECT_EQ(field(QStringLiteral("Teacherdesignation")).toInt(), 3);
}

TEST_F(SettingsScreenTest, RejectAsksFirst)
{
    open();
    test::typeInto(box("Text6"), QStringLiteral("TURA"));
    test::MsgScript msgs;
    msgs.no();
    test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command4")));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(box("Text6")->text(), QStringLiteral("TURA"));
    msgs.yes();
    test::click(test::find<QPushButton>(screen.get(), QStringLiteral("Command4")));
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(msgs.texts(), QStringList({"Reject  !!!\rAre you Sure ?", "Reject  !!!\rAre you Sure ?"}));
    EXPECT_EQ(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Raridi")).toInt(), 0) << "nothing saved";
}

} // namespace
