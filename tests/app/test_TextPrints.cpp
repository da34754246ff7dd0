// The report engine's text prints as a school with a character printer makes them: the
// form's default print style with its text mode ticked, on a school year of the
// benchmarks' generator (admissions, bills, receipts, sales and bus services through
// their saves; a student in seven with a long name), every screen opened from its menu
// item in the main window. No form is refused at its own style's pitch for want of room
// for the school's figures, and a demand bill prints whole on its page, its labels whole
// and its student's long name clear of the rows below.

#include "app/MainWindow.h"
#include "support/BooksCheck.h"
#include "support/ClerkFixture.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"

#ifdef RARIDI_APP_BENCHDATA
#include "BenchData.h"

#include "accounts/StarterRows.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "accounts/voucher/ModVoucher.h"
#include "app/Registration.h"
#include "common/MenuTree.h"
#include "common/StartupHooks.h"
#include "db/Date.h"
#include "fees/ModSFeeReceipt.h"
#include "fees/bills/ModStudentFeeBillPrint.h"
#include "accounts/cashbooks/CashBookScreens.h"
#include "accounts/daybooks/DayBookScreens.h"
#include "accounts/pl/BalanceWindows.h"
#include "registers/StudentPrintouts.h"
#include "staff/EmployeeRegisters.h"
#include "staff/ModEmpWork.h"
#include "ui/FlexGrid.h"
#include "output/DefaultLayouts.h"
#include "output/FrmPrintoption.h"
#include "output/FrmRaridiRegister.h"
#include "output/FrmRPrintDialog.h"
#include "output/OutputSeams.h"
#include "output/PrintStyles.h"
#include "output/PrintableForms.h"
#include "platform/Shell.h"
#include "shell/FrmMainRaridi.h"

#include <QLocale>
#include "ui/ScreenRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <functional>

using namespace raridi;
using namespace raridi::test;

namespace {

// The long name a student in seven is given (the generator's names are short).
const char *const kLongName = "LAKSHMINARAYANAN VENKATASUBRAMANIAN IYER";
// And the long name an employee is given.
const char *const kLongEmployee = "RAMACHANDRAN VISHWANATHAN KRISHNAMURTHY";

class TextPrints : public ClerkTest
{
protected:
    void SetUp() override
    {
        ClerkTest::SetUp();
        if (IsSkipped())
            return;
        Date::setToday(Date(2025, 3, 20));
        common::app().appPath = tempDir();
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        accounts::writeStarterRows(cnn());
        cnn().exec(QStringLiteral("INSERT INTO Dt (Fromyear, Toyear) VALUES (?, ?)"), {Date(2024, 4, 1), Date(2025, 3, 31)});
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'MAIN ROAD, DHANBAD')"));
        bench::SchoolYear year;
        QString error;
        ASSERT_TRUE(bench::makeSchoolYear(cnn(), year, {300, 12, 0, 2}, &error)) << error.toStdString();
        cnn().exec(QStringLiteral("UPDATE Party SET Pname = ? WHERE Pcode IN (SELECT Pcode FROM Admission "
                                  "WHERE Admissionno % 7 = 0)"),
                   {QString::fromLatin1(kLongName)});
        cnn().exec(QStringLiteral("UPDATE Admission SET Studentname = ? WHERE Admissionno % 7 = 0"),
                   {QString::fromLatin1(kLongName)});
        output::installDefaultLayouts(output::reportFolder(cnn()));
        registerAllScreens(ui::ScreenRegistry::instance());
        output::addMissingPrintableForms(cnn());
        main_ = showMainWindow();
    }
    void afterScreensClosed() override
    {
        output::setModalRunner({});
        delete main_.data();
        ui::ScreenRegistry::instance().clear();
        common::hooks::resetAll();
        Date::setToday(Date());
        common::app().appPath.clear();
    }

    QAction *menuItem(const QString &key) const
    {
        QString name;
        int index = 0;
        QAction *a = common::MenuTree::parseKey(key, &name, &index) ? main_->menuAction(name, index) : nullptr;
        return a && a->isEnabled() ? a : nullptr;
    }
    // The screen a menu item opened (inside its frame's scroll area where it has one).
    static QWidget *screenOf(const QString &key)
    {
        QWidget *w = ui::ScreenRegistry::instance().openInstance(key);
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            w = scroll->widget();
        return w;
    }
    // The screen of the main window's active sub-window (a window that a menu item's
    // screen opened, as the trial balance's).
    QWidget *activeScreen() const
    {
        auto *area = main_->findChild<QMdiArea *>();
        QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
        QWidget *w = sub ? sub->widget() : nullptr;
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            w = scroll->widget();
        return w;
    }
    // The print or button of a screen captioned so (without its accelerator).
    static std::function<void()> pressed(QWidget *screen, const QString &caption)
    {
        for (QAction *a : screen->findChildren<QAction *>())
            if (!a->menu() && a->text().remove(QLatin1Char('&')).trimmed() == caption)
                return [a] { a->trigger(); };
        for (QAbstractButton *b : screen->findChildren<QAbstractButton *>())
            if (b->text().remove(QLatin1Char('&')).trimmed() == caption)
                return [b] { b->click(); };
        return {};
    }

    struct TextPrint {
        double pitch = 0;   // the style's characters per inch
        int lines = 0;      // its lines per page
        QStringList pages;  // the file's pages (empty: nothing printed)
        QString file;       // the file opened on the desktop
    };
    // `print` run with the print window answered as the school's text style is: the form's
    // default style as it stands (its pitch typed over with `pitch` when one is given),
    // its text mode ticked, Preview; the file opened on the desktop read back.
    TextPrint textPrint(const std::function<void()> &print, double pitch = 0)
    {
        TextPrint out;
        platform::ShellRecorder desktop;
        output::setModalRunner([&out, pitch](QDialog &d) {
            if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                if (pitch > 0) {
                    opt->Text6->selectAll();
                    opt->Text6->insert(QString::number(pitch));
                }
                out.pitch = opt->Text6->text().toDouble();
                out.lines = opt->Text5->text().toInt();
                opt->Check3->setChecked(true);
                opt->Command2->click(); // Preview
                return int(d.result());
            }
            if (auto *grid = qobject_cast<output::FrmRPrintDialog *>(&d)) {
                out.lines = grid->settings().pageLength();
                grid->Command2->click(); // Preview
                return int(d.result());
            }
            return 0;
        });
        print();
        settle();
        output::setModalRunner({});
        if (!desktop.opened().isEmpty()) {
            out.file = desktop.opened().first();
            QFile f(out.file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            QString text = QString::fromLocal8Bit(f.readAll());
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            out.pages = text.split(QLatin1Char('\f'));
        }
        return out;
    }

    // An employee paid a year's salary, month by month, by cash payment vouchers: his
    // account's code.
    qint64 payAnEmployeeAYear()
    {
        bench::makeEmployees(cnn(), 1);
        const qint64 employee =
            column(QStringLiteral("SELECT Pcode FROM Empmaster WHERE Empno = 1")).value(0).toLongLong();
        EXPECT_GT(employee, 0);
        for (int m = 0; m < 12; ++m) {
            accounts::VoucherEntry v;
            v.number = QStringLiteral("CPV%1").arg(900 + m);
            v.dateText = Date(2024, 4, 30).addMonths(m).toString();
            v.typeName = QStringLiteral("CASH PAYMENT");
            v.typeNumber = QStringLiteral("2");
            v.mop = QStringLiteral("CASH");
            v.lines = {{QStringLiteral("DR"), QStringLiteral("EMPLOYEE"), employee, Money(), Money::fromRupees(86500)}};
            const auto saved = accounts::saveVoucherRecord(cnn(), v);
            EXPECT_EQ(saved.status, accounts::VoucherSaveOutcome::Saved) << saved.error.toStdString();
        }
        msgs->clear();
        return employee;
    }

    // The salary sheet of February 2025 of employee 1 (payAnEmployeeAYear), saved as the
    // salary screen saves it: his service record of twelve heads, his attendance of the
    // month; his name a long one.
    void makeSalarySheet()
    {
        cnn().exec(QStringLiteral("UPDATE Empmaster SET Empname = ? WHERE Empno = 1"),
                   {QString::fromLatin1(kLongEmployee)});
        cnn().execScript(QStringLiteral(
            "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACCOUNTS AND ADMINISTRATION');"
            "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'SENIOR ACCOUNTS OFFICER');"
            "INSERT INTO Workmonth (Workmonthno, Workmonth, Fromdate, Todate, Totaldays, NSunday, Holidays, Workingdays) "
            "VALUES (1, 'FEBRUARY 2025', '2025-02-01', '2025-02-28', 28, 4, 1, 23);"
            "INSERT INTO EmpMonthlyAttendance (Sno, Sdate, Workmonth, Nitem) VALUES (1, '2025-02-28', 1, 1);"
            "INSERT INTO EmpMonthlyAttendancedetail (Sno, Empno, Attendance, Dvalue, Crdays) VALUES (1, 1, 1, 23, 23);"
            "INSERT INTO EmpStatus (Sno, Fromdate, Empno, Department, Designation, Dcbasis) "
            "VALUES (1, '2024-04-01', 1, 1, 1, 'W')"));
        const qint64 first = column(QStringLiteral("SELECT MAX(Pcode) FROM Party")).value(0).toLongLong() + 1;
        for (int h = 0; h < 12; ++h) {
            cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Sname, Acctype) VALUES (?, ?, ?, 9)"),
                       {first + h, QStringLiteral("SALARY HEAD %1").arg(h + 1), QStringLiteral("H%1").arg(h + 1)});
            cnn().exec(QStringLiteral("INSERT INTO EmpStatusdetail (Sno, RecPos, Pcode, Type, Amount, Dailycalculation) "
                                      "VALUES (1, ?, ?, ?, ?, 0)"),
                       {h + 1, first + h, h < 9 ? "E" : "D", Money::fromPaise(12345678 + 100037 * h)});
        }
        const auto month = staff::ReadSalaryMonth(cnn(), 1);
        ASSERT_TRUE(month);
        staff::SalarySheetModel sheet = staff::FillSalarySheet(cnn(), *month);
        for (staff::SalaryRow &row : sheet.rows)
            row.marked = true; // as the clerk marks him
        ASSERT_EQ(sheet.markedCount(), 1);
        const auto saved = staff::SaveSalarySheet(
            cnn(), {QStringLiteral("900"), QStringLiteral("28/02/2025"), QStringLiteral("FEBRUARY 2025"), QStringLiteral("1"),
                    true, &sheet});
        ASSERT_EQ(saved.status, staff::SalarySaveOutcome::Saved) << saved.error.toStdString();
        ASSERT_GT(column(QStringLiteral("SELECT COUNT(*) FROM EmpWorkdetail WHERE Empno = 1")).value(0).toInt(), 0);
        msgs->clear();
    }

    // A text print of the school's year: the form's menu item, then what the screen
    // needs before its print (the criteria answered, an account picked).
    struct Form {
        const char *what;
        const char *menu;
        // After the menu item: the criteria answered, the screen's print pressed.
        std::function<void(QWidget *screen)> print;
        // Before the menu item: the windows it opens answered (instead of the criteria
        // window's Accept).
        std::function<void()> before = {};
        // The print makes its own page length (a bill sheet: every bill on one page).
        bool ownLength = false;
        // The question the print asks first, answered Yes (none: it asks nothing).
        const char *asks = nullptr;
        // What it says instead of printing (none: it prints).
        const char *refused = nullptr;
        // The question the window asks before it makes the sheets of every class or
        // student that its empty boxes mean, answered Yes (none: it asks nothing).
        QString goOnWithAll = {};
    };
    // A fee ledger of every class or student, chosen by its criteria window's Accept with
    // nothing ticked: it asks first, and Yes prints the whole school's.
    Form everyFeeLedger(const char *what, const char *menu, const char *every)
    {
        const QString pupils =
            QLocale(QLocale::English).toString(cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM Admission")).toLongLong());
        return {.what = what, .menu = menu, .print = {}, .goOnWithAll = QStringLiteral("%1: %2 fee ledgers. Go on?")
                                                                .arg(QString::fromLatin1(every), pupils)};
    }
    // A ledger's account typed into its box, "&Ok", then Report > Print Preview.
    static std::function<void(QWidget *)> ledgerOf(const char *box, const QString &account)
    {
        return [box, account](QWidget *w) {
            auto *edit = find<QLineEdit>(w, QString::fromLatin1(box));
            focus(edit);
            edit->selectAll();
            typeInto(edit, account);
            pressKey(edit, Qt::Key_Return);
            settle();
            click(find<QAbstractButton>(w, "Command1")); // Ok
            settle();
            w->findChild<QAction *>(QStringLiteral("Mnusave"))->trigger(); // Report > Print Preview
        };
    }
    std::function<void(QWidget *)> printPreview()
    {
        return [](QWidget *w) {
            const auto press = pressed(w, QStringLiteral("Print Preview"));
            ASSERT_TRUE(press) << "no Print Preview on " << w->objectName().toStdString();
            press();
        };
    }
    // The form printed with its text mode ticked, at `pitch` typed into the print window
    // (0: the style's own); every page of the style's length.
    TextPrint printForm(const Form &form, double pitch = 0)
    {
        QAction *item = menuItem(QString::fromLatin1(form.menu));
        EXPECT_NE(item, nullptr);
        if (!item)
            return {};
        msgs->clear();
        const TextPrint printed = textPrint(
            [&] {
                if (form.before)
                    form.before();
                else if (QString::fromLatin1(form.menu) == QLatin1String("mnuSpecialReport(1)"))
                    answerPeriod(QStringLiteral("01/04/2024"), QStringLiteral("31/03/2025"));
                else if (!form.print)
                    whenModal(QStringLiteral("VQ_FrmCusparty"),
                              [](QWidget *w) { click(find<QAbstractButton>(w, "Command1")); });
                if (!form.goOnWithAll.isEmpty())
                    msgs->yes();
                item->trigger();
                settle();
                if (form.print) {
                    QWidget *screen = screenOf(QString::fromLatin1(form.menu));
                    if (!screen)
                        screen = activeScreen();
                    ASSERT_NE(screen, nullptr);
                    form.print(screen);
                }
            },
            pitch);
        const QString said = form.refused       ? QString::fromLatin1(form.refused)
                             : form.asks        ? QString::fromLatin1(form.asks)
                                                : form.goOnWithAll;
        EXPECT_EQ(msgs->texts().join(QLatin1Char('|')).toStdString(), said.toStdString())
            << "at " << printed.pitch << " characters per inch";
        EXPECT_EQ(printed.pages.isEmpty(), form.refused != nullptr) << "printed: " << printed.pages.size() << " pages";
        for (qsizetype p = 0; p < (form.ownLength ? 0 : printed.pages.size()); ++p) {
            const qsizetype lines = printed.pages.at(p).split(QLatin1Char('\n')).size();
            EXPECT_EQ(lines - (p + 1 == printed.pages.size() ? 1 : 0), printed.lines) << "page " << p + 1;
        }
        closeAllScreens();
        settle();
        return printed;
    }

    QPointer<shell::FrmMainRaridi> main_;
};

// The figures of a text print that were cut or that touch another: an amount short of
// its two decimals ("9979322.4", "11847300."; a line's serial number "1." at its start is
// none), two amounts or dates run together ("906903.751066072.50", "05/04/202406/04/2024"),
// an amount against a word.
QStringList looseFigures(const QStringList &pages)
{
    static const QRegularExpression loose(QStringLiteral(
        "(?<![\\d./:])\\d+\\.\\d?(?![\\d/])|\\d\\.\\d\\d[\\d.A-Za-z]|\\d\\d/\\d\\d/\\d{4}[\\d/]|[A-Za-z]\\d+\\.\\d\\d\\b"));
    static const QRegularExpression serial(QStringLiteral("^\\d{1,3}\\.$"));
    QStringList found;
    for (const QString &page : pages)
        for (const QString &line : page.split(QLatin1Char('\n')))
            for (auto it = loose.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // A line's serial number at its start ("1.  ADMISSION FEE") is no amount.
                if (line.left(m.capturedStart()).trimmed().isEmpty() && serial.match(m.captured(0)).hasMatch())
                    continue;
                found << m.captured(0) + QStringLiteral(" in: ") + line.trimmed();
            }
    return found;
}

// The registers and books that run to a school's longest names and largest figures:
// the year's collection register (twenty columns of a year's totals), the fee ledgers
// (eight-figure totals, a bus service's words and dates), the cash account's ledger and
// an employee's (seven-figure balances), the admission and monthly fee books of the day
// (a student's long name with his number in one text). Each prints at its default
// style, every page of the style's length.
TEST_F(TextPrints, EachFormPrintsAtItsDefaultStyleOnASchoolsYear)
{
    const qint64 employee = payAnEmployeeAYear();
    const Form forms[] = {
        {"Special Reports > Daily Collection Register", "mnuSpecialReport(1)", {}},
        everyFeeLedger("Special Reports > Fee Ledger - Class Wise", "mnuSpecialReport(3)", "Every class"),
        everyFeeLedger("Special Reports > Fee Ledger - Student Wise", "mnuSpecialReport(4)", "Every student"),
        {"the cash account's ledger", accounts::kPartyLedgerMenuKey, ledgerOf("Text11", QStringLiteral("1"))},
        {"an employee's ledger", accounts::kEmployeeLedgerMenuKey, ledgerOf("Text18", QString::number(employee))},
        {"Account > Admission Book", "mnuadmbook(0)", printPreview()},
        {"Account > Monthly Fee Book", "mnumfeebook(0)", printPreview()},
    };
    for (const Form &f : forms) {
        SCOPED_TRACE(f.what);
        printForm(f);
    }
}

// A school that upgrades keeps its data file and the print styles in it: its forms at
// the 10 characters per inch the previous release gave them, the collection register at
// the 15 that release's refusal told the clerk to save. At those pitches each form
// prints the school's year as it did then, none refused: the words beside a figure (a
// bus service's narration with its date, a student's line with his number) wrap rather
// than being cut, no figure is cut, and no two figures touch (a register's grand totals
// side by side).
TEST_F(TextPrints, EachFormPrintsAtThePitchOfTheSchoolsEarlierStyle)
{
    const qint64 employee = payAnEmployeeAYear();
    // A student with a long name and a bus service, found by his registration number.
    const QString student = column(QStringLiteral("SELECT A.Registrationno FROM Admission A WHERE A.Admissionno % 7 = 0 "
                                                  "AND A.Admissionno IN (SELECT Admissionno FROM Busstudent) "
                                                  "ORDER BY A.Admissionno"))
                                .value(0);
    ASSERT_FALSE(student.isEmpty());
    const struct {
        Form form;
        double pitch;
    } cases[] = {
        {{"Special Reports > Daily Collection Register", "mnuSpecialReport(1)", {}}, 15},
        {everyFeeLedger("Special Reports > Fee Ledger - Class Wise", "mnuSpecialReport(3)", "Every class"), 10},
        {everyFeeLedger("Special Reports > Fee Ledger - Student Wise", "mnuSpecialReport(4)", "Every student"), 10},
        {{"Special Reports > Student Dues List", "mnuSpecialReport(5)", {}}, 10},
        {{"the cash account's ledger", accounts::kPartyLedgerMenuKey, ledgerOf("Text11", QStringLiteral("1"))}, 10},
        {{"an employee's ledger", accounts::kEmployeeLedgerMenuKey, ledgerOf("Text18", QString::number(employee))}, 10},
        {{"a student's ledger", accounts::kStudentLedgerMenuKey, ledgerOf("Text11", student)}, 10},
        {{"Account > Admission Book", "mnuadmbook(0)", printPreview()}, 10},
        {{"Account > Monthly Fee Book", "mnumfeebook(0)", printPreview()}, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form.what);
        const TextPrint printed = printForm(c.form, c.pitch);
        EXPECT_EQ(printed.pitch, c.pitch);
        EXPECT_EQ(looseFigures(printed.pages), QStringList());
        // Every bus service's narration whole, over two lines where it must.
        const QString all = printed.pages.join(QLatin1Char('\f'));
        EXPECT_EQ(all.count(QStringLiteral("TRANSPORT SERVICE FROM ")), all.count(QStringLiteral("MONTHLY CHARGE")));
    }
}

// The previous release's data file keeps every form's style at 10 characters per inch.
// At that pitch each of the other forms a school prints as text prints the school's
// year as it did then, none refused: the salary register, a transfer certificate, a
// receipt of a long-named student, the cash book of a month, the trial balance, the
// monthly report, the day books, the demand bills and the fee bill sheet of a class; no
// figure cut, none touching another.
TEST_F(TextPrints, EveryOtherFormPrintsAtThePitchOfThePreviousRelease)
{
    payAnEmployeeAYear();
    // The largest receipt of a student with a long name.
    const QString receipt = column(QStringLiteral("SELECT Sno FROM [Money] WHERE Admissionno % 7 = 0 "
                                                  "ORDER BY Amount DESC, Sno")).value(0);
    ASSERT_FALSE(receipt.isEmpty());
    const QString className =
        column(QStringLiteral("SELECT C.Class FROM Admission A JOIN Class C ON C.Classcode = A.Classcode "
                              "WHERE A.Admissionno = 7")).value(0);
    ASSERT_FALSE(className.isEmpty());
    const auto showReceipt = [receipt](QWidget *w) {
        auto *number = find<QLineEdit>(w, "Text1");
        focus(number);
        number->selectAll();
        typeInto(number, receipt);
        pressKey(number, Qt::Key_Escape); // the number confirmed: the receipt shown
        settle();
        click(find<QAbstractButton>(w, "Command7")); // Print Preview
    };
    // The criteria window's rows that read so ticked (grid MSHFlexGrid<n>, its text),
    // then Accept.
    const auto tickCriteria = [](std::vector<std::pair<int, QString>> rows) {
        return [rows] {
            whenModal(QStringLiteral("VQ_FrmCusparty"), [rows](QWidget *w) {
                for (const auto &[n, text] : rows) {
                    auto *g = find<ui::FlexGrid>(w, QStringLiteral("MSHFlexGrid%1").arg(n));
                    bool found = false;
                    for (int r = 1; r < g->Rows() && !found; ++r)
                        for (int c = 0; c < g->Cols() && !found; ++c)
                            if (g->TextMatrix(r, c) == text) {
                                focus(g);
                                g->setCurrentCell(r, 2);
                                QTest::keyClick(g, Qt::Key_Space);
                                found = true;
                            }
                    EXPECT_TRUE(found) << text.toStdString();
                }
                click(find<QAbstractButton>(w, "Command1"));
            });
        };
    };
    const auto classSheet = [this, className](QWidget *w) {
        auto *month = find<QComboBox>(w, "Combo1");
        focus(month);
        month->setEditText(QStringLiteral("FEBRUARY"));
        pressKey(month, Qt::Key_Return);
        auto *list = find<QListWidget>(w, "List1");
        const auto items = list->findItems(className, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setSelected(true);
        msgs->yes();
        click(find<QAbstractButton>(w, "Command2"));
    };
    // A transfer certificate of the long-named student: its type (the menu's list of
    // notice kinds made again, as saving a type does) and the certificate itself.
    cnn().exec(QStringLiteral("INSERT INTO NoticeType (Sno, Sname, Prefix, Startno, Header, Matter, Footer) VALUES "
                              "(1, 'TRANSFER CERTIFICATE', 'TC', 1, 'TRANSFER CERTIFICATE', NULL, 'PRINCIPAL')"));
    cnn().exec(QStringLiteral("INSERT INTO Notice (Sno, Sdate, Type, Header, Matter, Footer) VALUES "
                              "('TC1', ?, 1, 'TRANSFER CERTIFICATE', ?, 'PRINCIPAL')"),
               {Date(2025, 3, 20),
                QStringLiteral("This is to certify that %1, son of FATHER 7, Adm. No. 7, Regn. No. 2019/0007, was a "
                               "bonafide student of this school in class VII from 01/04/2019 to 31/03/2025. His date "
                               "of birth as per the admission register is 05/04/2012. He has paid all his dues up to "
                               "31/03/2025 (Rs. 3275.00 in the last bill of 05/03/2025).")
                    .arg(QString::fromLatin1(kLongName))});
    common::hooks::typeMenuChanged(QStringLiteral("MNOTICE"));
    const auto certificate = [](QWidget *w) {
        auto *number = find<QLineEdit>(w, "Text1");
        focus(number);
        pressKey(number, Qt::Key_PageUp); // from the next number back to TC1
        settle();
        EXPECT_EQ(number->text(), QStringLiteral("TC1"));
        click(find<QAbstractButton>(w, "Command7")); // Print Preview
    };
    // February's salary sheet of the employee (a long name, a service record of twelve
    // heads, six-figure pay), made by its save.
    makeSalarySheet();
    const auto salaryRegister = [](QWidget *) {
        output::FrmRaridiRegister *shown = nullptr;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *r = qobject_cast<output::FrmRaridiRegister *>(w); r && r->isVisible())
                shown = r;
        ASSERT_NE(shown, nullptr);
        pressKey(find<ui::FlexGrid>(shown, "MSHFlexGrid1"), Qt::Key_P, Qt::ControlModifier); // Print
    };
    const Form forms[] = {
        {"Employee > Salary Register I", staff::kSalaryRegisterIKey, salaryRegister,
         tickCriteria({{1, QString::fromLatin1(kLongEmployee)}, {2, QStringLiteral("FEBRUARY 2025")}})},
        {"Misc > Notice / Certificates > a transfer certificate", "MNOTICE(0)", certificate},
        {"Fees > Fee/Money Receipt", fees::kMoneyReceiptMenuKey, showReceipt},
        {"Day Book > Cash In Hand - Monthly", accounts::kPeriodCashBookKey, printPreview()},
        {"Day Book > Raridi Fee Book", accounts::kRaridiFeeBookKey, printPreview()},
        {"Day Book > Employees Book", accounts::kEmployeesBookKey, printPreview()},
        {"Account > Trial Balance", accounts::kTrialBalanceMenuKey,
         [](QWidget *w) {
             const auto press = pressed(w, QStringLiteral("Print"));
             ASSERT_TRUE(press);
             press();
         }},
        {"Special Reports > Monthly Report", registers::kMonthlyReportKey, {},
         tickCriteria({{1, QStringLiteral("FEBRUARY")}})},
        {"Fees > Demand Bill Print", fees::kDemandBillPrintMenuKey, {},
         [this, className] { answerOptions(*msgs, {{{1, QStringLiteral("FEBRUARY")}, {2, className}}}); }},
        {"Fees > Fee Bill Sheet - Class Wise", fees::kClassBillSheetMenuKey, classSheet, {}, true,
         "Preview Bills  !!!\rAre you Sure ?"},
    };
    for (const Form &f : forms) {
        SCOPED_TRACE(f.what);
        const TextPrint printed = printForm(f, 10);
        if (printed.pitch > 0) {
            EXPECT_EQ(printed.pitch, 10);
        }
        EXPECT_EQ(looseFigures(printed.pages).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// Every total of the registers and books with totals, at the pitches a school prints
// them at: the year's collection register (twenty columns of a year's totals, at the 15
// characters an inch that an earlier release's refusal told the clerk to save, and 17),
// the six day books of the day (10, 12, 15 and 17) and the fee ledgers of every class
// and every student (eight-figure grand totals, at the earlier style's 10 and the
// default's 15), through the print window. Its totals stand side by side whole and
// apart, each ending in the cell where the figures of its column end on the lines above
// it (a balance with its side, " Cr"). A school ten times the size has eight-figure
// totals, which the register's columns cannot hold side by side at 15: there the print
// window says that its totals would stand out of their columns and names 17, where they
// stand under their columns. Each form's text print has a file of its own: a day book
// printed after another leaves the other's file as it was.
TEST_F(TextPrints, EveryTotalEndsWhereItsColumnsFiguresEndAtEachPitch)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    payAnEmployeeAYear();
    static const QRegularExpression amount(QStringLiteral("(?<![\\d.])\\d+\\.\\d\\d(?!\\d)( [DC]r\\b)?"));
    auto ends = [](const QString &line) {
        QList<int> out;
        for (auto it = amount.globalMatch(line); it.hasNext();)
            out << int(it.next().capturedEnd());
        return out;
    };
    // A fee ledger's line of a bill: its month, number and date.
    const char *const feeLine = "^[A-Z][A-Z ]+ \\d+ +\\d\\d/\\d\\d/\\d{4} ";
    const struct {
        Form form;
        QList<double> pitches;
        const char *total;     // the word of its total lines
        int leastTotals;       // on its first total line
        // The lines whose figures a total stands under: those that match (the receipts of
        // the whole year), or else the lines of its list (below the rule under its heading).
        const char *lines = nullptr;
        int scale = 1;          // the receipts' amounts so many times the year's
        double refusedAt = 0;   // a pitch at which it does not fit
    } cases[] = {
        {{"Special Reports > Daily Collection Register", "mnuSpecialReport(1)", {}}, {15, 17}, "GRAND TOTAL", 10,
         "^\\d+ "},
        {{"Day Book > Monthly Fee Book", accounts::kMonthlyFeeBookKey, printPreview()}, {10, 12, 15, 17}, "Total", 1},
        {{"Day Book > Raridi Fee Book", accounts::kRaridiFeeBookKey, printPreview()}, {10, 12, 15, 17}, "Total", 1},
        {{"Day Book > Admission Book", accounts::kAdmissionBookKey, printPreview()}, {10, 12, 15, 17}, "Total", 1},
        {{"Day Book > Sales Book", accounts::kSalesBookKey, printPreview()}, {10, 12, 15, 17}, "Total", 1},
        {{"Day Book > Purchase Book", accounts::kPurchaseBookKey, printPreview()}, {10, 12, 15, 17}, "Total", 1},
        {{"Day Book > Employees Book", accounts::kEmployeesBookKey, printPreview()}, {10, 12, 15, 17}, "Total", 1},
        {everyFeeLedger("Special Reports > Fee Ledger - Class Wise", "mnuSpecialReport(3)", "Every class"), {10, 15},
         "TOTAL", 3, feeLine},
        {everyFeeLedger("Special Reports > Fee Ledger - Student Wise", "mnuSpecialReport(4)", "Every student"), {10},
         "TOTAL", 3, feeLine},
        {{"Special Reports > Daily Collection Register", "mnuSpecialReport(1)", {}}, {17}, "GRAND TOTAL", 10,
         "^\\d+ ", 10, 15},
    };
    // What each form's text print wrote and where.
    std::map<std::string, std::pair<QString, QString>> files;
    int scaled = 1;
    for (const auto &c : cases) {
        if (c.scale != scaled) {
            cnn().exec(QStringLiteral("UPDATE Moneydetail1 SET Adjust = Adjust * ?"), {c.scale / scaled});
            cnn().exec(QStringLiteral("UPDATE [Money] SET Amount = Amount * ?"), {c.scale / scaled});
            scaled = c.scale;
        }
        if (c.refusedAt > 0) {
            SCOPED_TRACE(c.form.what);
            Form refused = c.form;
            const std::string said = QStringLiteral("DAILY COLLECTION REGISTER does not fit at %1 characters per inch: its "
                                                    "totals would stand out of their columns.\rIt fits at %2 characters "
                                                    "per inch: set Char Per Inch to %2 in the print options, and tick \"Save "
                                                    "As Default Print Style Setting\" to keep it for later prints.")
                                         .arg(c.refusedAt)
                                         .arg(c.pitches.first())
                                         .toStdString();
            refused.refused = said.c_str();
            printForm(refused, c.refusedAt);
        }
        for (const double pitch : c.pitches) {
            SCOPED_TRACE(c.form.what);
            SCOPED_TRACE(pitch);
            const TextPrint printed = printForm(c.form, pitch);
            EXPECT_EQ(printed.pitch, pitch);
            EXPECT_EQ(looseFigures(printed.pages), QStringList());
            for (const auto &[what, written] : files)
                EXPECT_TRUE(what == c.form.what || written.first != printed.file)
                    << "printed into the file of " << what << ": " << printed.file.toStdString();
            files[c.form.what] = {printed.file, printed.pages.join(QLatin1Char('\f'))};
            const QRegularExpression figureLine(QString::fromLatin1(c.lines ? c.lines : "."));
            int totals = 0;
            QSet<int> columns;   // where the figures of the lines above a total end
            for (const QString &page : printed.pages)
                for (const QString &line : page.split(QLatin1Char('\n'))) {
                    if (!c.lines && line.startsWith(QLatin1String("-----")))
                        columns.clear();
                    if (!line.contains(QLatin1String(c.total))) {
                        if (figureLine.match(line).hasMatch())
                            for (int end : ends(line))
                                columns.insert(end);
                        continue;
                    }
                    if (totals++ == 0) {
                        EXPECT_GE(ends(line).size(), c.leastTotals) << line.toStdString();
                    }
                    QList<int> figures(columns.begin(), columns.end());
                    std::sort(figures.begin(), figures.end());
                    QStringList cells;
                    for (int end : figures)
                        cells << QString::number(end);
                    // A total of an empty list has no figures above it to stand under.
                    for (int end : columns.isEmpty() ? QList<int>() : ends(line))
                        EXPECT_TRUE(columns.contains(end)) << "a total ending in cell " << end
                                                           << " stands out of its column:\n" << line.toStdString()
                                                           << "\nwhere the figures above it end in cells "
                                                           << cells.join(QLatin1Char(' ')).toStdString();
                    if (!c.lines)
                        columns.clear();
                }
            EXPECT_GT(totals, 0);
        }
    }
    // Each file still holds what its form printed last.
    for (const auto &[what, written] : files) {
        QFile f(written.first);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << what;
        QString text = QString::fromLocal8Bit(f.readAll());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_TRUE(text == written.second) << what << "'s file holds another print";
    }
}

// Fees > Demand Bill, the bills of February of a class with long-named students, at the
// default style's 60 lines: every page holds whole bills (each with its fee heads, its
// total and its net payable), one a page where two do not fit; every label prints whole
// ("Due Date", "Fee Month"), and a name that takes two lines pushes the class row down.
TEST_F(TextPrints, DemandBillsPrintWholeOnTheirPages)
{
    const QString className =
        column(QStringLiteral("SELECT C.Class FROM Admission A JOIN Class C ON C.Classcode = A.Classcode "
                              "WHERE A.Admissionno = 7")).value(0);
    ASSERT_FALSE(className.isEmpty());
    QAction *item = menuItem(QString::fromLatin1(fees::kDemandBillPrintMenuKey));
    ASSERT_NE(item, nullptr);
    const TextPrint printed = textPrint([&] {
        answerOptions(*msgs, {{{1, QStringLiteral("FEBRUARY")}, {2, className}}});
        item->trigger();
        settle();
    });
    EXPECT_EQ(printed.lines, 60);
    ASSERT_GT(printed.pages.size(), 3);
    const int bills = column(QStringLiteral("SELECT COUNT(*) FROM StudentFeestruct B JOIN Admission A ON "
                                            "A.Admissionno = B.Admissionno JOIN Class C ON C.Classcode = A.Classcode "
                                            "WHERE B.Feemonth = 11 AND C.Class = ?"),
                             {className})
                          .value(0)
                          .toInt();
    int printedBills = 0, longNames = 0;
    for (qsizetype p = 0; p < printed.pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString &page = printed.pages.at(p);
        const int heads = int(page.count(QStringLiteral("MONTHLY DEMAND BILL")));
        EXPECT_GE(heads, 1);
        EXPECT_EQ(int(page.count(QStringLiteral("Net Payable"))), heads) << "a bill goes on over the page:\n"
                                                                          << page.toStdString();
        EXPECT_EQ(int(page.count(QStringLiteral("Due Date"))), heads);
        EXPECT_EQ(int(page.count(QStringLiteral("Fee Month FEBRUARY"))), heads);
        printedBills += heads;
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).startsWith(QStringLiteral("Student  LAKSHMINARAYANAN")))
                continue;
            ++longNames;
            EXPECT_EQ(lines.value(i + 1).trimmed(), QStringLiteral("IYER"));
            const QString classRow = lines.value(i + 2);
            EXPECT_TRUE(classRow.startsWith(QStringLiteral("Class    ")) && !classRow.contains(QStringLiteral("IYER")))
                << classRow.toStdString();
        }
    }
    EXPECT_EQ(printedBills, bills);
    EXPECT_GT(longNames, 0);
}

} // namespace
#endif
