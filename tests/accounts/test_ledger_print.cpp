// The ledgers' print as the clerk gets it: the student, party and employee ledgers
// opened from the main window's menu, an account picked and "&Ok", then Report > Print
// Preview. The preview's rows and the text print's lines are the screen's rows, one for
// one and in the screen's order (the document reference and the particulars as the
// screen words them, the opening balance line first), with the summary row where the
// screen has one; and in the text print every amount and balance stands in its own
// column, right under its heading, whatever the reference and particulars beside it.

#include "AccountsFixture.h"

#include "accounts/DocumentPostings.h"
#include "accounts/ledgers/AccountLedger.h"
#include "accounts/ledgers/LedgerScreens.h"
#include "accounts/voucher/ModVoucher.h"
#include "common/AppState.h"
#include "common/MenuTree.h"
#include "output/DefaultLayouts.h"
#include "output/FrmCRviewer.h"
#include "output/FrmPrintoption.h"
#include "output/OutputSeams.h"
#include "output/PrintableForms.h"
#include "platform/Shell.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "shell/FrmMainRaridi.h"
#include "support/BooksCheck.h"
#include "support/ScreenSteps.h"
#include "support/Widgets.h"
#include "ui/FlexGrid.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>

#include <gtest/gtest.h>

#ifdef RARIDI_ACCOUNTS_BENCHDATA
#include "BenchData.h"
#endif

namespace raridi::test {
namespace {

using accounts::LedgerScreen;

// A ledger as a screen or a print shows it: the six headings, the lines (six cells
// each) and the summary row's last four cells (empty when there is none).
struct Ledger {
    QStringList headings;
    QList<QStringList> lines;
    QStringList summary;
};

std::ostream &operator<<(std::ostream &os, const Ledger &l)
{
    os << "headings " << l.headings.join(QLatin1Char('|')).toStdString() << "\n";
    for (const QStringList &line : l.lines)
        os << "  " << line.join(QLatin1Char('|')).toStdString() << "\n";
    return os << "summary " << l.summary.join(QLatin1Char('|')).toStdString();
}

// What the grid shows: the lines down to the first blank row, the summary row where
// the screen marks one.
Ledger shownLedger(ui::FlexGrid *g)
{
    auto row = [g](int r) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            cells << g->TextMatrix(r, c);
        return cells;
    };
    Ledger l;
    l.headings = row(0);
    for (int r = 1; r < g->Rows(); ++r) {
        const QStringList cells = row(r);
        if (std::all_of(cells.begin(), cells.end(), [](const QString &c) { return c.isEmpty(); }))
            break;
        l.lines << cells;
    }
    const int summary = g->property(accounts::kSummaryRowProperty).toInt();
    if (summary > 0)
        l.summary = row(summary).mid(2);
    return l;
}

// What the preview prints, from its report: the column headings of the page header
// (H0 .. H5), the texts of the detail's objects left to right for each record, and the
// report footer's unless it is suppressed.
Ledger previewedLedger(report::Report &rep)
{
    const report::Layout &layout = rep.layout();
    auto texts = [&rep](const report::Section &s, int record) {
        QList<const report::ReportObject *> objects;
        for (const report::ReportObject &o : s.objects)
            if (o.isTextLike())
                objects << &o;
        std::stable_sort(objects.begin(), objects.end(),
                         [](const report::ReportObject *a, const report::ReportObject *b) { return a->x < b->x; });
        QStringList cells;
        for (const report::ReportObject *o : objects) {
            if (o->kind == report::ObjectKind::Text) {
                cells << o->text;
                continue;
            }
            const QString shown = o->format.isEmpty() ? o->expression
                                                      : QStringLiteral("ToText(%1, '%2')").arg(o->expression, o->format);
            cells << rep.evaluate(shown, record).toString();
        }
        return cells;
    };
    Ledger l;
    for (int i = 0; i < 6; ++i)
        if (const report::ReportObject *h = layout.object(QStringLiteral("H%1").arg(i)))
            l.headings << h->text;
    const QList<const report::Section *> details = layout.sectionsOf(report::SectionType::Detail);
    // Record k is there while the report numbers it k.
    for (int k = 1; !details.isEmpty() && rep.evaluate(QStringLiteral("RecordNumber"), k).toInt() == k; ++k)
        l.lines << texts(*details.first(), k);
    for (const report::Section *footer : layout.sectionsOf(report::SectionType::ReportFooter))
        if (footer->suppressIf.isEmpty() || !rep.evaluate(footer->suppressIf).toBool())
            l.summary = texts(*footer, 0);
    return l;
}

// The ledger read back from the lines of a text print, checked on the way: each line
// of the ledger starts with its date; its amounts and balance end where their headings
// end, a blank on either side; its reference stands whole in its own column, starting
// where its heading starts, and its particulars whole between the reference and the
// first amount (into the blanks before it), starting where their heading starts (unless
// a reference longer than its column takes their first cells) and wrapped onto the lines
// below in the particulars' column. Every fault is listed in `faults`.
Ledger textLedger(const QStringList &lines, const QStringList &headings, QStringList *faults)
{
    Ledger l;
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
        if (lines.at(i).contains(headings.value(2)) && lines.at(i).contains(headings.value(5)))
            at = i;
    if (at < 0) {
        *faults << QStringLiteral("no heading line");
        return l;
    }
    const QString heading = lines.at(at);
    // Where each heading starts and ends on its line.
    QList<int> from, to;
    for (const QString &h : headings) {
        const int p = int(heading.indexOf(h));
        from << p;
        to << (p < 0 ? -1 : p + int(h.size()));
        l.headings << (p < 0 ? QString() : h);
    }
    if (from.contains(-1)) {
        *faults << QStringLiteral("the heading line lacks a heading: ") + heading;
        return l;
    }
    auto blankAt = [](const QString &line, qsizetype i) { return i < 0 || i >= line.size() || line.at(i) == u' '; };
    // A right-aligned cell of `line` ending at column `end`: its text when whole and apart.
    auto rightCell = [&](const QString &line, int end) {
        int b = end;
        while (b > 0 && !blankAt(line, b - 1))
            --b;
        // A balance's " Dr" or " Cr" belongs to it.
        const QString side = line.mid(b, 2);
        if (b >= 2 && blankAt(line, b - 1) && !blankAt(line, b - 2) && (side == u"Dr" || side == u"Cr"))
            for (b -= 1; b > 0 && !blankAt(line, b - 1);)
                --b;
        return blankAt(line, end) ? line.mid(b, end - b) : QStringLiteral("<past its column>") + line.mid(b);
    };
    static const QRegularExpression dated(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} "));
    const int firstAmount = std::min(from.value(3), from.value(4));
    for (qsizetype i = at + 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const bool summary = line.contains(QLatin1String("ACCOUNT SUMMARRY"));
        if (!dated.match(line).hasMatch() && !summary)
            continue;
        QStringList cells;
        // The date, the reference and the particulars from the left.
        cells << (summary ? QString() : line.left(10));
        qsizetype p = summary ? from.value(1) : 10;
        while (p < line.size() && line.at(p) == u' ')
            ++p;
        QString ref;
        if (!summary && p < from.value(2)) {
            const qsizetype e = line.indexOf(u' ', p);
            ref = line.mid(p, (e < 0 ? line.size() : e) - p);
            if (p != from.value(1))
                *faults << QStringLiteral("line %1: the reference %2 stands at %3, its heading at %4")
                               .arg(i)
                               .arg(ref)
                               .arg(p)
                               .arg(from.value(1));
            p += ref.size();
        }
        cells << ref;
        if (!summary) {
            qsizetype q = p;
            while (q < line.size() && line.at(q) == u' ')
                ++q;
            if (q < firstAmount && q != from.value(2) && p < from.value(2))
                *faults << QStringLiteral("line %1: the particulars stand at %2, their heading at %3: %4")
                               .arg(i)
                               .arg(q)
                               .arg(from.value(2))
                               .arg(line);
        }
        // The amounts, right-aligned at their headings' ends.
        QStringList amounts;
        qsizetype amountsFrom = -1;
        for (int c = 3; c <= 5; ++c) {
            amounts << rightCell(line, to.value(c));
            if (amountsFrom < 0 && !amounts.last().isEmpty())
                amountsFrom = to.value(c) - amounts.last().size();
        }
        if (amountsFrom < 0)
            amountsFrom = line.size();
        // The particulars: up to the first amount (into the blanks before it), then the
        // lines below that hold nothing but more of them (no balance).
        QStringList words{line.mid(p, std::max<qsizetype>(0, amountsFrom - p)).trimmed()};
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            const QString &next = lines.at(j);
            if (next.trimmed().isEmpty() || !next.left(from.value(1) + 1).trimmed().isEmpty()
                || !rightCell(next, to.value(5)).isEmpty())
                break;
            words << next.trimmed();
        }
        words.removeAll(QString());
        cells << words.join(QLatin1Char(' ')) << amounts;
        if (summary)
            l.summary = cells.mid(2);
        else
            l.lines << cells;
    }
    return l;
}

class LedgerPrint : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        if (IsSkipped())
            return;
        withhold({}); // the clerk's operator row, which the main window reads the rights from
        common::app().appPath = tempDir();
        output::installDefaultLayouts(tempDir() + QStringLiteral("/Reports"));
        cnn().exec(QStringLiteral("INSERT INTO MFBHF (Header1, Header2) VALUES ('SUNRISE PUBLIC SCHOOL', 'NASHIK')"));
        output::addMissingPrintableForms(cnn());
        main_ = new shell::FrmMainRaridi;
        main_->load();
        main_->resize(kMaximisedMainWindow);
        main_->show();
        main_->activateWindow();
        settle();
    }
    void afterScreensClosed() override
    {
        output::setModalRunner({});
        delete main_.data();
        AccountsTest::afterScreensClosed();
    }
    // A pupil (account 101, Reg. No. R-1), an employee (301, E-1) and a supplier (401,
    // CITY STATIONERS): one account of each of the three ledgers.
    void addThreeLedgerAccounts()
    {
        cnn().execScript(QStringLiteral(
            "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
            "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
            "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'RAMAN KUMAR', 2), (301, 'MEENA IYER', 3), "
            "(401, 'CITY STATIONERS', 5);"
            "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, Sectioncode, "
            "Pcode, Admissiondate) VALUES (1, 'RAMAN KUMAR', 'K KUMAR', 'R-1', 2, 1, 1, 101, '2024-04-02');"
            "INSERT INTO Empmaster (Empno, Empcode, Empname, Fathername, Pcode) VALUES (1, 'E-1', 'MEENA IYER', 'S IYER', "
            "301);"));
    }

    struct Pick {
        const char *what;
        const char *menu;  // the menu item's key
        const char *box;   // the box the account is typed into
        QString typed;
    };
    // The ledger opened from its menu item, the account typed and Enter, then "&Ok".
    LedgerScreen *showLedger(const Pick &p)
    {
        const QString key = QString::fromLatin1(p.menu);
        QString name;
        int index = 0;
        QAction *item = common::MenuTree::parseKey(key, &name, &index) ? main_->menuAction(name, index) : nullptr;
        if (!item || !item->isEnabled()) {
            ADD_FAILURE() << "no menu item " << p.menu;
            return nullptr;
        }
        item->trigger();
        settle();
        auto *w = qobject_cast<LedgerScreen *>(ui::ScreenRegistry::instance().openInstance(key));
        if (!w) {
            ADD_FAILURE() << p.menu << " opened no ledger";
            return nullptr;
        }
        auto *box = find<QLineEdit>(w, QString::fromLatin1(p.box));
        focus(box);
        box->selectAll();
        typeInto(box, p.typed);
        pressKey(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(focused(), w->Command1) << p.what << ": the account was not found by " << p.typed.toStdString();
        pressKey(w->Command1, Qt::Key_Return);
        settle();
        return w;
    }

    // Report > Print Preview on the print style as it stands: what the preview shows.
    Ledger preview(LedgerScreen *w)
    {
        Ledger shown;
        int viewers = 0;
        output::setModalRunner([&](QDialog &d) {
            if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                EXPECT_FALSE(opt->Check3->isChecked()) << "the form's default style prints on paper";
                opt->Command2->click(); // Preview
                return int(d.result());
            }
            if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
                ++viewers;
                EXPECT_GE(v->pageCount(), 1);
                shown = previewedLedger(v->CRViewer91->report());
            }
            return 0;
        });
        w->action(QStringLiteral("Mnusave"))->trigger();
        settle();
        output::setModalRunner({});
        EXPECT_EQ(viewers, 1);
        return shown;
    }

    // Report > Print Preview with the print style's text mode ticked, at the style's
    // pitch; where the runner says the ledger does not fit it (its words in refusal_), at
    // the pitch it names. The lines of the text file (its pages in pages_, the file in
    // file_); the pitch it was printed at in *cpi.
    QStringList textPrint(LedgerScreen *w, double *cpi, double asked = 0)
    {
        *cpi = asked;
        refusal_.clear();
        for (int tries = 0; tries < 2; ++tries) {
            platform::ShellRecorder shell;
            msgs->clear();
            output::setModalRunner([&](QDialog &d) {
                if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                    opt->Check3->setChecked(true);
                    if (*cpi > 0)
                        opt->Text6->setText(QString::number(*cpi));
                    else
                        *cpi = opt->Text6->text().toDouble();
                    opt->Command2->click(); // Preview
                    return int(d.result());
                }
                return 0;
            });
            w->action(QStringLiteral("Mnusave"))->trigger();
            settle();
            output::setModalRunner({});
            if (!shell.opened().isEmpty()) {
                file_ = shell.opened().first();
                QFile f(file_);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                QString text = QString::fromLocal8Bit(f.readAll());
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                pages_ = text.split(QLatin1Char('\f'));
                return text.replace(QLatin1Char('\f'), QLatin1Char('\n')).split(QLatin1Char('\n'));
            }
            static const QRegularExpression fits(QStringLiteral("It fits at (\\d+) characters per inch"));
            const auto m = fits.match(msgs->last());
            if (!m.hasMatch()) {
                ADD_FAILURE() << "no text print: " << msgs->texts().join(QLatin1Char('|')).toStdString();
                return {};
            }
            refusal_ = msgs->last();
            *cpi = m.captured(1).toDouble();
        }
        ADD_FAILURE() << "no text print at the pitch the runner named";
        return {};
    }

    // Report > Print Preview on the print style as it stands: the texts the preview's
    // page header shows for its objects `names` (the heading above the lines).
    QStringList previewedHeading(LedgerScreen *w, const QStringList &names)
    {
        QStringList shown;
        output::setModalRunner([&](QDialog &d) {
            if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
                opt->Command2->click(); // Preview
                return int(d.result());
            }
            if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
                report::Report &rep = v->CRViewer91->report();
                for (const QString &n : names) {
                    const report::ReportObject *o = rep.layout().object(n);
                    shown << (o ? rep.evaluate(o->expression, 0).toString() : QString());
                }
            }
            return 0;
        });
        w->action(QStringLiteral("Mnusave"))->trigger();
        settle();
        output::setModalRunner({});
        return shown;
    }

    // The entries of the last text print's pages whose words wrapped onto the line below
    // them (a line blank up to the particulars' column); with `roomy` only those whose
    // narration the blanks up to their first amount would have held whole. On *perPage
    // the dated lines of each page.
    QStringList wrappedEntries(QList<int> *perPage = nullptr, bool roomy = false) const
    {
        QStringList wrapped;
        static const QRegularExpression dated(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} "));
        static const QRegularExpression amount(QStringLiteral(" \\d+\\.\\d\\d( |$)"));
        for (const QString &page : pages_) {
            const QStringList lines = page.split(QLatin1Char('\n'));
            int particulars = -1, entries = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString &line = lines.at(i);
                if (particulars < 0)
                    particulars = int(line.indexOf(QLatin1String("PARTICULARS")));
                if (!dated.match(line).hasMatch())
                    continue;
                ++entries;
                if (particulars <= 0)
                    continue;
                QStringList words;
                for (qsizetype j = i + 1; j < lines.size(); ++j) {
                    const QString &after = lines.at(j);
                    if (after.trimmed().isEmpty() || !after.left(particulars).trimmed().isEmpty())
                        break;
                    words << after.trimmed();
                }
                if (words.isEmpty())
                    continue;
                const auto first = amount.match(line, particulars);
                const qsizetype amountAt = first.hasMatch() ? first.capturedStart() + 1 : line.size();
                words.prepend(line.mid(particulars, amountAt - particulars).trimmed());
                const QString narration = words.join(QLatin1Char(' '));
                if (!roomy || narration.size() <= amountAt - 1 - particulars)
                    wrapped << line + QLatin1Char('\n') + lines.at(i + 1);
            }
            if (perPage)
                *perPage << entries;
        }
        return wrapped;
    }

    // The screen's ledger against its preview and its text print, at the style's pitch
    // (0) or at each of `pitches`; with `wrapsOnlyWhereFull`, in each text print a
    // narration wraps only where the blanks up to its first amount cannot hold it.
    void expectPrintedAsShown(const Pick &p, int atLeastLines = 1, const QList<double> &pitches = {0},
                              bool wrapsOnlyWhereFull = false)
    {
        SCOPED_TRACE(p.what);
        LedgerScreen *w = showLedger(p);
        ASSERT_NE(w, nullptr);
        const Ledger shown = shownLedger(w->MSHFlexGrid1);
        ASSERT_GE(shown.lines.size(), atLeastLines) << shown;

        // The print's ledger against the screen's: the headings, the lines one for one
        // (the first that differs told), the summary.
        auto expectAsShown = [&shown](const char *print, const Ledger &printed, const QString &more) {
            EXPECT_EQ(printed.headings, shown.headings) << print;
            EXPECT_EQ(printed.lines.size(), shown.lines.size()) << print;
            for (qsizetype i = 0; i < std::min(printed.lines.size(), shown.lines.size()); ++i)
                if (printed.lines.at(i) != shown.lines.at(i)) {
                    ADD_FAILURE() << print << " line " << i + 1 << " reads "
                                  << printed.lines.at(i).join(QLatin1Char('|')).toStdString() << " where the screen shows "
                                  << shown.lines.at(i).join(QLatin1Char('|')).toStdString() << "\n" << more.toStdString();
                    break;
                }
            EXPECT_EQ(printed.summary, shown.summary) << print;
        };
        expectAsShown("preview", preview(w), QString());

        for (const double pitch : pitches) {
            double cpi = 0;
            const QStringList text = textPrint(w, &cpi, pitch);
            SCOPED_TRACE(cpi);
            EXPECT_TRUE(pitch == 0 || cpi == pitch) << "the ledger does not fit at " << pitch;
            QStringList faults;
            const Ledger printed = textLedger(text, shown.headings, &faults);
            EXPECT_EQ(faults, QStringList());
            expectAsShown("text print", printed, text.mid(0, 80).join(QLatin1Char('\n')));
            if (wrapsOnlyWhereFull) {
                EXPECT_EQ(wrappedEntries(nullptr, true), QStringList()) << "wrapped where the line held them";
            }
        }
        ui::ScreenRegistry::closeScreen(w);
        settle();
    }

    QPointer<shell::FrmMainRaridi> main_;
    QStringList pages_;   // the last text print's pages
    QString file_;        // and its file
    QString refusal_;     // what the runner said of the pitch asked, when it did not fit
};

// A student's bill, the receipt that took it (an adjustment), a sale, a line under a long
// reference with long remarks; a supplier with a purchase, a payment by cheque without
// remarks and an opening balance dated after them; an employee paid by cheque and by
// cash. Each ledger prints what its screen shows.
TEST_F(LedgerPrint, EachLedgerPrintsTheLinesItsScreenShows)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    auto exec = [this](const QString &sql, const db::Params &params = {}) { cnn().exec(sql, params); };
    exec(QStringLiteral("INSERT INTO Class (Classcode, Class) VALUES (1, 'I')"));
    exec(QStringLiteral("INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A')"));
    exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'RAMAN KUMAR', 2), "
                        "(301, 'MEENA IYER', 3), (401, 'CITY STATIONERS', 5)"));
    exec(QStringLiteral("INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
                        "Sectioncode, Pcode, Admissiondate) "
                        "VALUES (1, 'RAMAN KUMAR', 'K KUMAR', 'R-1', 2, 1, 1, 101, ?)"),
         {Date(2024, 4, 2)});
    exec(QStringLiteral("INSERT INTO Empmaster (Empno, Empcode, Empname, Fathername, Pcode) VALUES "
                        "(1, 'E-1', 'MEENA IYER', 'S IYER', 301)"));
    auto line = [&](qint64 pcode, const Date &date, const char *mno, qint64 dr, qint64 cr, const char *remarks) {
        exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, Remarks) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(mno), QString::fromLatin1(mno), date, pcode, Money::fromPaise(dr), Money::fromPaise(cr),
              QString::fromLatin1(remarks)});
    };
    line(101, Date(2024, 4, 10), "SMFEE1", 267500, 0, "FEE FOR MONTH SEPTEMBER");
    exec(QStringLiteral("INSERT INTO Moneydetail (Sno, Tono, Type, Fromno, Adjust) VALUES (624, 1, 'M', 'MADJ601', ?)"),
         {Money::fromPaise(267500)});
    line(101, Date(2024, 4, 20), "SMADJ601", 0, 267500, "");
    line(101, Date(2024, 5, 2), "SSALE1", 45000, 0, "SALE OF BOOKS");
    line(101, Date(2024, 5, 10), "SMFEE123456", 1234567, 0, "FEE FOR MONTH SEPTEMBER AND OCTOBER WITH THE LATE FINE");
    line(401, Date(2024, 4, 5), "SPURCHASE4", 0, 250000, "STATIONERY");
    line(401, Date(2024, 5, 1), "OPBAL401", 0, 100000, "");
    accounts::VoucherEntry v;
    v.number = QStringLiteral("CPV1");
    v.dateText = QStringLiteral("02/05/2024");
    v.typeName = QStringLiteral("CASH PAYMENT");
    v.typeNumber = QStringLiteral("2");
    v.mop = QStringLiteral("CHEQUE");
    v.mopNo = QStringLiteral("456789");
    v.lines = {{QStringLiteral("DR"), QStringLiteral("CITY STATIONERS"), 401, Money(), Money::fromRupees(2500)}};
    auto save = [this](const accounts::VoucherEntry &e) {
        const auto out = accounts::saveVoucherRecord(cnn(), e);
        ASSERT_EQ(out.status, accounts::VoucherSaveOutcome::Saved)
            << out.error.toStdString() << out.refusal.message.toStdString();
    };
    save(v);
    v.number = QStringLiteral("CPV2");
    v.lines = {{QStringLiteral("DR"), QStringLiteral("MEENA IYER"), 301, Money(), Money::fromRupees(12000)}};
    save(v);
    v.number = QStringLiteral("CPV3");
    v.dateText = QStringLiteral("03/06/2024");
    v.mop = QStringLiteral("CASH");
    v.mopNo.clear();
    save(v);
    line(301, Date(2024, 4, 30), "ESALARY4", 0, 2500000, "salary of april");

    const Pick picks[] = {
        {"student", accounts::kStudentLedgerMenuKey, "Text11", QStringLiteral("R-1")},
        {"party", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("CITY STATIONERS")},
        {"employee", accounts::kEmployeeLedgerMenuKey, "Text18", QStringLiteral("E-1")},
    };
    for (const Pick &p : picks)
        expectPrintedAsShown(p, 3);
}

// Fifty lines of each ledger under narrations of up to twenty characters ("SALE INVOICE
// 1001", "RECEIPT NO 1002 CASH"), wider than the particulars' column, beside amounts of
// seven figures in the ledger's first amount column and in its second by turns: at 10,
// 12, 15 and 17 characters an inch each line takes one line of the page, its narration
// whole before its amount, so that a page holds as many lines as the style's 60 leave
// below the heading (46 under the student's, 48 under the party's, 47 under the
// employee's), and the rest with the summary go on the next. The summary's totals, of
// nine figures, stand in their columns: the student's and the party's, whose narrations
// fill the blanks before their first amount, cannot at 10, and the print window says
// that their totals would stand out of their columns and names 12.
TEST_F(LedgerPrint, ANarrationThatTheBlanksBeforeItsAmountHoldTakesOneLine)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addThreeLedgerAccounts();
    const struct {
        Pick pick;
        qint64 account;
        QList<const char *> narrations;   // by turns, %1 the line's number
        bool debitFirst;                  // the ledger's first amount column is its debit
        QList<int> perPage;               // the ledger's lines on each page
        bool totalsStandOutAt10;
    } cases[] = {
        {{"student", accounts::kStudentLedgerMenuKey, "Text11", QStringLiteral("R-1")}, 101,
         {"SALE INVOICE %1", "RECEIPT NO %1 CASH", "FEE FOR MONTH APRIL"}, true, {46, 4}, true},
        {{"party", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("CITY STATIONERS")}, 401,
         {"STATIONERY BILL %1", "PAID BY CHEQUE %1"}, false, {48, 2}, true},
        {{"employee", accounts::kEmployeeLedgerMenuKey, "Text18", QStringLiteral("E-1")}, 301,
         {"SALARY OF DECEMBER", "RECEIPT NO %1 CASH"}, false, {47, 3}, false},
    };
    auto narration = [](const char *text, int number) {
        const QString n = QString::fromLatin1(text);
        return n.contains(QLatin1String("%1")) ? n.arg(number) : n;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pick.what);
        for (int i = 1; i <= 50; ++i) {
            // Seven figures, the same on a line and the next so that the balance stays of
            // seven figures too.
            const Money amount = Money::fromPaise(987654321 - 100 * ((i + 1) / 2));
            const bool first = i % 2 == 1;
            const bool debit = first == c.debitFirst;
            cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, "
                                      "Remarks) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("SSALE%1").arg(c.account * 100 + i), QString::number(1000 + i),
                        Date(2024, 4, 1).addDays(i), c.account, debit ? amount : Money(), debit ? Money() : amount,
                        narration(c.narrations.at((i - 1) % c.narrations.size()), 1000 + i)});
        }
        LedgerScreen *w = showLedger(c.pick);
        ASSERT_NE(w, nullptr);
        const Ledger shown = shownLedger(w->MSHFlexGrid1);
        ASSERT_EQ(shown.lines.size(), 50);
        for (const double pitch : {10.0, 12.0, 15.0, 17.0}) {
            SCOPED_TRACE(pitch);
            double cpi = 0;
            const QStringList text = textPrint(w, &cpi, pitch);
            const bool refused = pitch == 10 && c.totalsStandOutAt10;
            EXPECT_EQ(cpi, refused ? 12 : pitch) << "the ledger does not fit at its pitch";
            if (refused) {
                EXPECT_TRUE(refusal_.contains(QLatin1String(
                                " does not fit at 10 characters per inch: its totals would stand out of their columns.\r"
                                "It fits at 12 characters per inch")))
                    << refusal_.toStdString();
            }
            QStringList faults;
            const Ledger printed = textLedger(text, shown.headings, &faults);
            EXPECT_EQ(faults, QStringList());
            EXPECT_EQ(printed.lines, shown.lines) << text.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(printed.summary, shown.summary) << text.join(QLatin1Char('\n')).toStdString();
            QList<int> perPage;
            EXPECT_EQ(wrappedEntries(&perPage), QStringList()) << "words wrapped below";
            EXPECT_EQ(perPage, c.perPage) << text.join(QLatin1Char('\n')).toStdString();
        }
        ui::ScreenRegistry::closeScreen(w);
        settle();
    }
}

// The student's, the party's and the employee's ledgers printed as text one after
// another, as a clerk looks up a pupil, the supplier and an employee in turn: each text
// print has a file of its own, which the next ledger's print leaves as it was, so that
// a print still shown or waiting at the printer is not replaced by another ledger.
TEST_F(LedgerPrint, EachLedgersTextPrintKeepsAFileOfItsOwn)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    addThreeLedgerAccounts();
    const struct {
        Pick pick;
        qint64 account;
        const char *title;
    } ledgers[] = {
        {{"student", accounts::kStudentLedgerMenuKey, "Text11", QStringLiteral("R-1")}, 101, "STUDENT ACCOUNT LEDGER"},
        {{"party", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("CITY STATIONERS")}, 401,
         "PARTY ACCOUNT LEDGER"},
        {{"employee", accounts::kEmployeeLedgerMenuKey, "Text18", QStringLiteral("E-1")}, 301,
         "EMPLOYEE ACCOUNT LEDGER"},
    };
    std::vector<std::pair<QString, QString>> printed;   // each ledger's file and text
    for (const auto &l : ledgers) {
        SCOPED_TRACE(l.pick.what);
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, Remarks) "
                                  "VALUES (?, '1001', ?, ?, ?, 0, 'OPENING DUES')"),
                   {QStringLiteral("SSALE%1").arg(l.account), Date(2024, 4, 2), l.account, Money::fromRupees(1500)});
        LedgerScreen *w = showLedger(l.pick);
        ASSERT_NE(w, nullptr);
        double cpi = 0;
        const QString text = textPrint(w, &cpi, 10).join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QLatin1String(l.title))) << text.toStdString();
        for (const auto &[file, before] : printed)
            EXPECT_NE(file_, file) << "printed into the file of an earlier ledger";
        printed.emplace_back(file_, text);
        ui::ScreenRegistry::closeScreen(w);
        settle();
    }
    for (const auto &[file, text] : printed) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QString now = QString::fromLocal8Bit(f.readAll());
        now.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\f'), QLatin1Char('\n'));
        EXPECT_EQ(now.toStdString(), text.toStdString()) << file.toStdString() << " holds another ledger";
    }
}

// A school upgrades with its ledgers' layouts in the report folder as the previous
// release installed them (seven inches wide), its print styles as they were (the
// student's at 10 characters an inch and margins of 0.75 and 0.5 inch). At the next
// opening each unedited layout gives way to the current one, once; one the school edited
// in the designer (its title changed) stays as the school left it. Then the student
// ledger's text print at its 10 characters an inch puts "SALE INVOICE 1234" and "FEE FOR
// MONTH SEPTEMBER" beside their amounts on one line each, and its page, under the style's
// margins, ends at the right margin with the balance whole.
TEST_F(LedgerPrint, UneditedEarlierLedgerLayoutsTakeTheCurrentOnesAndEditedOnesStay)
{
    raridi::test::leaveBooksUnchecked("its pupils' documents and ledger lines are written by hand, not through their saves");
    const QString folder = tempDir() + QStringLiteral("/Reports");
    const char *const files[] = {"SAC.json", "SACPARTY.json", "SACEMP.json"};
    for (const bool wasEdited : {true, false}) {
        SCOPED_TRACE(wasEdited ? "edited" : "as the previous release installed it");
        for (const char *file : files) {
            QFile earlierFile(qEnvironmentVariable("RARIDI_SOURCE_DIR") + QStringLiteral("/tests/accounts/earlier/")
                              + QLatin1String(file));
            ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly)) << "the previous release's " << file;
            QByteArray text = earlierFile.readAll();
            if (wasEdited)
                text.replace("LEDGER\",", "LEDGER OF OUR SCHOOL\",");
            QFile f(folder + QLatin1Char('/') + QLatin1String(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        // The opening by this release, as the steps after the login make it.
        QFile::remove(folder + QStringLiteral("/Onetimechange.tsv"));
        output::replaceEarlierLayouts(folder);
        output::installDefaultLayouts(folder);
        for (const char *file : files) {
            SCOPED_TRACE(file);
            QFile now(folder + QLatin1Char('/') + QLatin1String(file));
            ASSERT_TRUE(now.open(QIODevice::ReadOnly));
            const QByteArray text = now.readAll();
            EXPECT_EQ(text.contains("LEDGER OF OUR SCHOOL"), wasEdited);
            if (!wasEdited) {
                QFile shipped(QStringLiteral(":/output/layouts/") + QLatin1String(file));
                ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
                EXPECT_TRUE(text == shipped.readAll()) << "not the shipped layout";
            }
        }
    }
    cnn().execScript(QStringLiteral(
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'VIII');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO Party (Pcode, Pname, Acctype) VALUES (101, 'VENKATARAMAN SUBRAMANIAM', 2);"
        "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, "
        "Sectioncode, Pcode, Admissiondate) VALUES (1, 'VENKATARAMAN SUBRAMANIAM', 'SUBRAMANIAM RAMASWAMY', "
        "'R-1', 42, 1, 1, 101, '2024-04-02');"));
    accounts::postDocument(cnn(), accounts::salePosting(1234, 101, Date(2024, 9, 2), Money::fromPaise(1234567), Money()));
    accounts::postDocument(cnn(), accounts::demandBillPosting(1006, 101, Date(2024, 9, 5), Money::fromPaise(267500),
                                                              QStringLiteral("SEPTEMBER")));
    auto rs = cnn().query(QStringLiteral("SELECT Leftmargin, Rightmargin, CharPerinch FROM PrintFiledetail WHERE Formno = ?"),
                          {accounts::kStudentLedgerForm});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(0).toDouble(), 0.75);
    EXPECT_EQ(rs.value(1).toDouble(), 0.5);
    EXPECT_EQ(rs.value(2).toDouble(), 10);
    LedgerScreen *w = showLedger({"student", accounts::kStudentLedgerMenuKey, "Text11", QStringLiteral("R-1")});
    ASSERT_NE(w, nullptr);
    double cpi = 0;
    const QStringList text = textPrint(w, &cpi);
    EXPECT_EQ(cpi, 10);
    for (const char *narration : {" SALE INVOICE 1234 ", " FEE FOR MONTH SEPTEMBER "}) {
        const auto line = std::find_if(text.begin(), text.end(),
                                       [&](const QString &t) { return t.contains(QLatin1String(narration)); });
        EXPECT_NE(line, text.end()) << narration << " on one line\n" << text.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(wrappedEntries(), QStringList());
    // The page the preview shows: ink up to the right margin, none in it.
    int viewers = 0;
    output::setModalRunner([&](QDialog &d) {
        if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
            opt->Command2->click(); // Preview
            return int(d.result());
        }
        if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
            ++viewers;
            report::Report &r = v->CRViewer91->report();
            const double dpi = 96;
            const QImage page = r.pageImage(0, dpi);
            const double right = r.pageSizeTwips().width() - r.pageSetup().rightMargin;
            auto inkBetween = [&](double fromTwips, double toTwips) {
                int n = 0;
                for (int y = 0; y < page.height(); ++y)
                    for (int x = int(fromTwips * dpi / 1440); x < std::min(page.width(), int(toTwips * dpi / 1440)); ++x)
                        n += page.pixel(x, y) != qRgb(255, 255, 255);
                return n;
            };
            EXPECT_EQ(r.pageSetup().rightMargin, 720);
            EXPECT_GT(inkBetween(right - 300, right), 0) << "the balance up to the right margin";
            EXPECT_EQ(inkBetween(right + 30, r.pageSizeTwips().width()), 0) << "nothing in the right margin";
        }
        return 0;
    });
    w->action(QStringLiteral("Mnusave"))->trigger();
    settle();
    output::setModalRunner({});
    EXPECT_EQ(viewers, 1);
    ui::ScreenRegistry::closeScreen(w);
    settle();
}

// An account with no lines yet (a student just admitted, a supplier, an employee not yet
// paid) has a print all the same, headed by the account as its screen shows it: on the
// page and in the text print, its name and particulars stand in the heading.
TEST_F(LedgerPrint, AnAccountWithNoLinesIsNamedInTheHeadingOfItsPrint)
{
    cnn().execScript(QStringLiteral(
        "INSERT INTO Class (Classcode, Class) VALUES (1, 'I');"
        "INSERT INTO [Section] (Sectioncode, [Section]) VALUES (1, 'A');"
        "INSERT INTO Department (Departmentno, Department) VALUES (1, 'ACADEMIC');"
        "INSERT INTO Designation (Designationno, Designation) VALUES (1, 'TEACHER');"
        "INSERT INTO Party (Pcode, Pname, Acctype, Address1, City) VALUES (101, 'RAMAN KUMAR', 2, NULL, NULL), "
        "(301, 'MEENA IYER', 3, NULL, NULL), (401, 'CITY STATIONERS', 5, 'MAIN ROAD', 'NASHIK');"
        "INSERT INTO Admission (Admissionno, Studentname, Fathername, Registrationno, Rollno, Classcode, Sectioncode, "
        "Pcode, Admissiondate) VALUES (1, 'RAMAN KUMAR', 'K KUMAR', 'R-1', 2, 1, 1, 101, '2024-04-02');"
        "INSERT INTO Empmaster (Empno, Empcode, Empname, Fathername, Department, Designation, Pcode) VALUES "
        "(1, 'E-1', 'MEENA IYER', 'S IYER', 1, 1, 301);"));
    const struct {
        Pick pick;
        QStringList objects;   // the heading's fields on the page
        QStringList shown;     // what they show
    } cases[] = {
        {{"student", accounts::kStudentLedgerMenuKey, "Text11", QStringLiteral("R-1")},
         {"F0a", "F0b", "F1a", "F1b", "F2a", "F2b", "F3a"},
         {"RAMAN KUMAR", "R-1", "K KUMAR", "2", "I", "A", "101"}},
        {{"party", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("CITY STATIONERS")},
         {"F0a", "F0b", "F1a", "F1b"},
         {"CITY STATIONERS", "401", "MAIN ROAD", "NASHIK"}},
        {{"employee", accounts::kEmployeeLedgerMenuKey, "Text18", QStringLiteral("E-1")},
         {"F0a", "F0b", "F1a", "F1b", "F2a", "F2b"},
         {"MEENA IYER", "E-1", "S IYER", "301", "ACADEMIC", "TEACHER"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pick.what);
        LedgerScreen *w = showLedger(c.pick);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(shownLedger(w->MSHFlexGrid1).lines.isEmpty()) << shownLedger(w->MSHFlexGrid1);
        EXPECT_EQ(previewedHeading(w, c.objects), c.shown);
        double cpi = 0;
        const QStringList text = textPrint(w, &cpi);
        const QString heading = text.mid(0, 12).join(QLatin1Char('\n'));
        for (const QString &shown : c.shown)
            EXPECT_TRUE(heading.contains(QLatin1Char(' ') + shown)) << shown.toStdString() << " in\n"
                                                                      << heading.toStdString();
        ui::ScreenRegistry::closeScreen(w);
        settle();
    }
}

// A ledger whose lines cannot be read when Print Preview is asked for is not printed
// as if the account had none: the clerk is told, and no print window comes up.
TEST_F(LedgerPrint, ALedgerThatCannotBeReadIsSaidAndNotPrinted)
{
    raridi::test::leaveBooksUnchecked("its data file is made without some of the program's tables on purpose");
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype) VALUES (401, 'CITY STATIONERS', 5)"));
    cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Mdate, Pcode, Dramount, Cramount) "
                              "VALUES ('SPURCHASE4', ?, 401, 0, ?)"),
               {Date(2024, 4, 5), Money::fromRupees(2500)});
    LedgerScreen *w = showLedger({"party", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("CITY STATIONERS")});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shownLedger(w->MSHFlexGrid1).lines.size(), 1);
    cnn().exec(QStringLiteral("DROP TABLE Voucher"));
    QStringList windows;
    output::setModalRunner([&windows](QDialog &d) {
        windows << d.objectName();
        return 0;
    });
    msgs->clear();
    w->action(QStringLiteral("Mnusave"))->trigger();
    settle();
    output::setModalRunner({});
    EXPECT_EQ(windows, QStringList());
    ASSERT_EQ(msgs->count(), 1) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(msgs->last().startsWith(QLatin1String("Ledger Cannot Be Read: "))) << msgs->last().toStdString();
}

// A supplier's year of purchases, 130 lines, from Account > Accounts Ledger: Print Preview
// shows the first page without drawing the others (the heading's long address, cut on
// paper, is cut only on the pages drawn), End goes to the last page and draws it then, and
// Ctrl+P prints every page, the last with the account's summary.
TEST_F(LedgerPrint, ALongLedgerPreviewsPageByPageAndPrintsEveryPage)
{
    cnn().exec(QStringLiteral("INSERT INTO Party (Pcode, Pname, Acctype, Address1) VALUES (401, 'CITY STATIONERS', 5, "
                              "'PLOT 14, INDUSTRIAL ESTATE, NEAR THE OLD OCTROI NAKA, SATPUR MIDC')"));
    for (int i = 1; i <= 130; ++i)
        cnn().exec(QStringLiteral("INSERT INTO Voucherdetail (Mno, Voucherno, Mdate, Pcode, Dramount, Cramount, Remarks) "
                                  "VALUES (?, ?, ?, 401, 0, ?, 'STATIONERY')"),
                   {QStringLiteral("SPURCHASE%1").arg(i), QString::number(i), Date(2024, 4, 1).addDays(i),
                    Money::fromPaise(150000 + 100 * i)});
    LedgerScreen *w = showLedger({"party", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("CITY STATIONERS")});
    ASSERT_NE(w, nullptr);
    const Ledger shown = shownLedger(w->MSHFlexGrid1);
    ASSERT_EQ(shown.lines.size(), 130);

    const QString pdf = tempDir() + QStringLiteral("/ledger.pdf");
    output::setPrinterProvider([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    // The pages drawn so far: each cuts the heading's address once.
    auto drawn = [](const report::Report &rep) {
        QSet<int> pages;
        for (const report::ClippedText &c : rep.clippedTexts())
            if (c.object == QLatin1String("F1a"))
                pages << c.page;
        return pages;
    };
    QStringList labels;
    QList<QSet<int>> drawnPages;
    int pages = 0;
    output::setModalRunner([&](QDialog &d) {
        if (auto *opt = qobject_cast<output::FrmPrintoption *>(&d)) {
            opt->Command2->click(); // Preview
            return int(d.result());
        }
        if (auto *v = qobject_cast<output::FrmCRviewer *>(&d)) {
            report::Report &rep = v->CRViewer91->report();
            rep.watchClippedTexts(true);
            showWindow(v);
            focus(v->CRViewer91);
            v->grab();
            labels << v->LblPage->text();
            drawnPages << drawn(rep);
            pages = v->pageCount();
            pressKey(focused(), Qt::Key_End);
            v->grab();
            labels << v->LblPage->text();
            drawnPages << drawn(rep);
            pressKey(focused(), Qt::Key_P, Qt::ControlModifier);
            pressKey(focused(), Qt::Key_Escape);
        }
        return 0;
    });
    w->action(QStringLiteral("Mnusave"))->trigger();
    settle();
    output::setModalRunner({});
    output::setPrinterProvider({});

    ASSERT_GE(pages, 3);
    const QString of = QStringLiteral(" of %1").arg(pages);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Page 1") + of, QStringLiteral("Page %1").arg(pages) + of}));
    EXPECT_EQ(drawnPages, (QList<QSet<int>>{{1}, {1, pages}}));
    QStringList printed = pdfText(pdf).split(QLatin1Char('\f'));
    if (!printed.isEmpty() && printed.last().trimmed().isEmpty())
        printed.removeLast();
    ASSERT_EQ(printed.size(), pages);
    EXPECT_TRUE(printed.first().contains(shown.lines.first().value(1))) << printed.first().toStdString();
    EXPECT_TRUE(printed.last().contains(shown.lines.last().value(1))) << printed.last().toStdString();
    EXPECT_TRUE(printed.last().contains(QStringLiteral("ACCOUNT SUMMARRY")));
    EXPECT_TRUE(printed.last().contains(QStringLiteral("Page %1").arg(pages) + of));
}

#ifdef RARIDI_ACCOUNTS_BENCHDATA
// The benchmarks' small school year (admissions, bills, receipts and sales through their
// saves) and two employees paid by vouchers: the student with the most lines, the
// tuition fee and the cash account on the party ledger, and an employee. Each prints what
// its screen shows, and in its text print at 10, 12, 15 and 17 characters an inch a
// narration of the year ("FEE FOR MONTH SEPTEMBER", "PAYMENT BY CHEQUE (NO- 456781 )")
// wraps only where the blanks up to its first amount cannot hold it.
TEST_F(LedgerPrint, TheLedgersOfAGeneratedYearPrintAsTheirScreensShowThem)
{
    bench::SchoolYear year;
    QString error;
    ASSERT_TRUE(bench::makeSchoolYear(cnn(), year, {300, 12, 0, 3}, &error)) << error.toStdString();
    bench::makeEmployees(cnn(), 2);
    const QString employee = column(QStringLiteral("SELECT Pcode FROM Empmaster WHERE Empno = 1")).value(0);
    ASSERT_FALSE(employee.isEmpty());
    for (int i = 1; i <= 6; ++i) {
        accounts::VoucherEntry v;
        v.number = QStringLiteral("CPV%1").arg(900 + i);
        v.dateText = Date(2024, 4, 5).addMonths(i - 1).addDays(i).toString();
        v.typeName = QStringLiteral("CASH PAYMENT");
        v.typeNumber = QStringLiteral("2");
        v.mop = i % 2 ? QStringLiteral("CHEQUE") : QStringLiteral("CASH");
        v.mopNo = i % 2 ? QStringLiteral("%1").arg(456780 + i) : QString();
        v.lines = {{QStringLiteral("DR"), QStringLiteral("EMPLOYEE"), employee.toLongLong(), Money(),
                    Money::fromPaise(123456789 + 100 * i)}};
        const auto out = accounts::saveVoucherRecord(cnn(), v);
        ASSERT_EQ(out.status, accounts::VoucherSaveOutcome::Saved)
            << out.error.toStdString() << out.refusal.message.toStdString();
    }
    const QString student = column(QStringLiteral(
        "SELECT A.Registrationno FROM Admission A INNER JOIN Voucherdetail D ON D.Pcode = A.Pcode "
        "GROUP BY A.Registrationno ORDER BY COUNT(*) DESC, A.Registrationno")).value(0);
    ASSERT_FALSE(student.isEmpty());
    const Pick picks[] = {
        {"student", accounts::kStudentLedgerMenuKey, "Text11", student},
        {"tuition fee", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("TUITION FEE")},
        {"cash", accounts::kPartyLedgerMenuKey, "Text11", QStringLiteral("1")},
        {"employee", accounts::kEmployeeLedgerMenuKey, "Text18", employee},
    };
    for (const Pick &p : picks)
        expectPrintedAsShown(p, 6, {10, 12, 15, 17}, true);
}
#endif

} // namespace
} // namespace raridi::test
