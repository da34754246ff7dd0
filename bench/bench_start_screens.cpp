// The program as a clerk meets it on a school's year: the start on a home folder whose
// organisation list holds the school bench year's data file (bench::makeSchoolYear: 3,000
// students, 36,000 bills, about 35,500 receipts through their screens' saves, about
// 390,000 ledger lines), the login typed in, the main window; then the heaviest screens
// and registers one after the other, each from its menu item (the year's cash book by
// Ctrl+D on the period book), each window drawn. SQLite, today 31/03/2025.
//   start to main window   home folder, organisation list, Enter, login, main window
//                                                                 goal: under 0.5 s
//   <screen>               the menu item until the screen is drawn  goal: under 0.2 s
// Each line reports the peak memory of the run so far (getrusage ru_maxrss, goal under
// 150 MB) and, for a screen, whether the progress window was drawn while it worked
// ("progress" 1): a screen that takes longer than 0.2 s shows it. RARIDI_BENCH_SHOW=1
// names the windows each step left open and the messages it gave.
// RARIDI_BENCH_STUDENTS makes a smaller school; RARIDI_BENCH_CACHE keeps the year.

#include "BenchData.h"
#include "app/Registration.h"
#include "common/AppState.h"
#include "common/DataFile.h"
#include "common/StartupHooks.h"
#include "db/Connection.h"
#include "platform/InstallConfig.h"
#include "shell/DataFiles.h"
#include "shell/FrmMainRaridi.h"
#include "shell/FrmOrgList.h"
#include "shell/ModOrgMaster.h"
#include "shell/Startup.h"
#include "ui/FlexGrid.h"
#include "ui/MaskedDateEdit.h"
#include "ui/Msg.h"
#include "ui/ScreenRegistry.h"
#include "users/FirstOperator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace raridi;

namespace {

const QString kShortName = QStringLiteral("BENCHYR");
const QString kPassword = QStringLiteral("benchpw");
const Date kToday(2025, 3, 31);

double peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// The modal windows of the start and of the screens, answered as a clerk would: the
// login typed, the backup declined, a date period the financial year, a day the last
// one, an option window accepted as it comes. Anything else is closed and named.
struct ModalAnswers {
    QStringList unknown;
    QStringList messages;

    void answer(QWidget *w)
    {
        const QString name = w->objectName();
        if (qEnvironmentVariableIsSet("RARIDI_BENCH_SHOW"))
            std::printf("  modal %s\n", qPrintable(name));
        auto edit = [w](const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        auto button = [w](const char *n) { return w->findChild<QPushButton *>(QString::fromLatin1(n)); };
        auto date = [w](const char *n) { return w->findChild<ui::MaskedDateEdit *>(QString::fromLatin1(n)); };
        if (name == QLatin1String("FrmLogin")) {
            edit("Text1")->setText(QStringLiteral("Administrator"));
            auto *pw = edit("Text2");
            pw->setText(kPassword);
            QTest::keyClick(pw, Qt::Key_Return);
        } else if (name == QLatin1String("FrmBackup") && button("Command4")) {
            button("Command4")->click();
        } else if (name == QLatin1String("FrmDatedialog")) {
            date("MaskEdBox1")->setText(QStringLiteral("01/04/2024"));
            date("MaskEdBox2")->setText(QStringLiteral("31/03/2025"));
            QTest::keyClick(date("MaskEdBox2"), Qt::Key_Return);
        } else if (name == QLatin1String("Frmaskdailydate")) {
            date("MaskEdBox1")->setText(kToday.toString());
            QTest::keyClick(date("MaskEdBox1"), Qt::Key_Return);
        } else if (name == QLatin1String("SOPT") && button("Command1")) {
            // Every entry of every list ticked: all the groups, classes ...
            for (int n = 1; n <= 3; ++n) {
                auto *list = w->findChild<QListWidget *>(QStringLiteral("List%1").arg(n));
                if (!list || !list->isVisible())
                    continue;
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(Qt::Checked);
            }
            button("Command1")->click();
        } else if (name == QLatin1String("VQ_FrmCusparty") && button("Command1")) {
            button("Command1")->click();
        } else {
            unknown << name;
            w->close();
        }
    }

    // Answers every modal window that comes up while `work` runs.
    void during(const std::function<void()> &work)
    {
        QTimer timer;
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w->isVisible() && !answering_) {
                answering_ = true;
                answer(w);
                answering_ = false;
            }
        });
        timer.start();
        work();
        timer.stop();
    }

private:
    bool answering_ = false;
};

ModalAnswers &answers()
{
    static ModalAnswers a;
    return a;
}

// Whether the progress window was drawn, and when the last window was drawn.
class PaintWatch : public QObject {
public:
    bool progressDrawn = false;
    void reset() { progressDrawn = false; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && o->objectName() == QLatin1String("Frmprogress"))
            progressDrawn = true;
        return false;
    }
};

PaintWatch &paints()
{
    static PaintWatch *w = [] {
        auto *p = new PaintWatch;
        qApp->installEventFilter(p);
        return p;
    }();
    return *w;
}

// Everything drawn that is waiting to be.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// The home folder with the organisation and its year, made once: the organisation saved
// as the organisation master saves it (its data file, its first operator), then its data
// file replaced by the school bench year, whose first operator is written again.
QString prepareHomeOnce()
{
    static QString error = [] {
        try {
            common::setInstallConfig(platform::InstallConfig());
            if (const QString e = bench::prepareSchoolYear(db::Backend::SQLite); !e.isEmpty())
                return e;
            const QString year = common::Cnn().info().path;
            common::app().cnn.close();
            auto files = shell::prepareHome(home().path());
            // The areas' steps for a new data file (the starter rows) come with them.
            common::hooks::resetAll();
            shell::registerShellScreens();
            registerAllScreens(ui::ScreenRegistry::instance());
            installProgramServices();
            shell::Organisation org;
            org.number = QStringLiteral("1");
            org.fromText = QStringLiteral("01/04/2024");
            org.toText = QStringLiteral("31/03/2025");
            org.name = QStringLiteral("GREEN VALLEY SCHOOL");
            org.shortName = kShortName;
            org.city = QStringLiteral("DEHRADUN");
            shell::OrgMaster(*files).save(org, kPassword);
            const QString file = files->info(kShortName).path;
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(file + suffix);
            if (!QFile::copy(year, file))
                return QStringLiteral("the school year could not be copied to ") + file;
            db::Connection cnn = files->open(kShortName);
            db::Transaction tx(cnn);
            cnn.exec(QStringLiteral("DELETE FROM Operator WHERE Sno = 1"));
            users::createFirstOperator(cnn, QStringLiteral("Administrator"), kPassword);
            tx.commit();
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }();
    return error;
}

struct Program {
    std::unique_ptr<shell::DataFiles> files;
    QPointer<shell::FrmOrgList> list;
    QPointer<shell::FrmMainRaridi> main;
};

Program &program()
{
    static Program p;
    return p;
}

void closeProgram()
{
    Program &p = program();
    delete p.main.data();
    delete p.list.data();
    common::CloseDataFile();
    ui::ScreenRegistry::instance().clear();
    settle();
}

// The program's start as main() runs it, then Enter on the organisation and the login.
bool startProgram()
{
    Program &p = program();
    common::hooks::resetAll();
    ui::ScreenRegistry::instance().clear();
    p.files = shell::prepareHome(home().path());
    shell::registerShellScreens();
    registerAllScreens(ui::ScreenRegistry::instance());
    installProgramServices();
    p.list = new shell::FrmOrgList(*p.files, [](const QString &datafile) {
        program().main = shell::openOrganisation(program().list, datafile);
    });
    p.list->setAttribute(Qt::WA_DeleteOnClose);
    p.list->show();
    settle();
    ui::FlexGrid *grid = p.list->grid();
    if (grid->Rows() < 2)
        return false;
    grid->setFocus();
    grid->setRow(1);
    answers().during([grid] { QTest::keyClick(grid, Qt::Key_Return); });
    settle();
    return !p.main.isNull() && p.main->isVisible();
}

void BM_StartToMainWindow(benchmark::State &state)
{
    if (const QString e = prepareHomeOnce(); !e.isEmpty()) {
        state.SkipWithError(e.toStdString().c_str());
        return;
    }
    Date::setToday(kToday);
    for (auto _ : state) {
        if (!startProgram()) {
            state.SkipWithError("the main window did not come");
            return;
        }
        state.PauseTiming();
        closeProgram();
        state.ResumeTiming();
    }
    state.counters["peak MB"] = peakMegabytes();
    QString label = QStringLiteral("goal < 0.5 s");
    if (!answers().unknown.isEmpty())
        label += QStringLiteral("; closed: ") + answers().unknown.join(QLatin1Char(','));
    if (!answers().messages.isEmpty())
        label += QStringLiteral("; said: ") + answers().messages.first().left(60).replace(QLatin1Char('\r'), QLatin1Char(' '));
    state.SetLabel(label.toStdString());
}

// The program's binary started on the home folder with --measure-start: the clock runs
// from the start of the process until the program says its main window has been painted
// (the organisation list's Enter, the login read from the standard input, the backup
// window left as its answers do). The binary's own figure (from its process start as the
// kernel counts it) goes to "in process ms".
void BM_ProgramStart(benchmark::State &state)
{
    if (const QString e = prepareHomeOnce(); !e.isEmpty()) {
        state.SkipWithError(e.toStdString().c_str());
        return;
    }
    double own = 0;
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        p.start(QString::fromUtf8(RARIDI_PROGRAM), {QStringLiteral("--home"), home().path(), QStringLiteral("--measure-start")});
        if (!p.waitForStarted(5000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        p.write(QStringLiteral("Administrator\n%1\n").arg(kPassword).toUtf8());
        p.closeWriteChannel();
        QByteArray out;
        while (!out.contains('\n') && clock.elapsed() < 20000 && p.state() != QProcess::NotRunning)
            if (p.waitForReadyRead(20000))
                out += p.readAllStandardOutput();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        out += p.readAllStandardOutput();
        state.SetIterationTime(ms / 1000.0);
        if (!out.startsWith("painted ")) {
            p.kill();
            p.waitForFinished();
            state.SkipWithError(("the main window was not painted: " + out.left(200).toStdString()).c_str());
            return;
        }
        own = out.mid(8).trimmed().toDouble();
        state.PauseTiming();
        p.waitForFinished(20000);
        state.ResumeTiming();
    }
    state.counters["in process ms"] = own;
    state.SetLabel("goal < 0.4 s");
}

// One screen from its menu item ("mnuplacc(0)"), or a key on an open screen.
struct Screen {
    const char *name;
    const char *menuKey;
    // After the menu item: Ctrl+D on the screen's first grid (the screen stays open).
    bool ctrlD = false;
};

const Screen kScreens[] = {
    {"CashBookMonth", "mnucashbookmonthly(0)"},
    {"CashBookYear", "mnucashbookmonthly(0)", true},
    {"DailyCashBook", "mnucashinhand(0)"},
    {"InflowOutflow", "mnuinflowoutflow(0)"},
    {"ExpensesBook", "mnuexpensebook(0)"},
    {"FeeReceiptRegister", "mnudailyfreceipt(0)"},
    {"MoneyReceiptRegister", "mnuDailyMreceipt(0)"},
    {"MonthlyFeeDayBook", "mnumfeebook(0)"},
    {"SchoolFeeDayBook", "mnusfeebook(0)"},
    {"AdmissionDayBook", "mnuadmbook(0)"},
    {"SalesDayBook", "mnusalesbook(0)"},
    {"PurchaseDayBook", "mnupurchbook(0)"},
    {"EmployeesDayBook", "mnuempbook(0)"},
    {"TodaysAccountsStatus", "mnuDacstatus(0)"},
    {"TrialBalance", "mnuTrialbalance(0)"},
    {"GroupTrialBalance", "mnuAcbalance(0)"},
    {"BalanceSheet", "mnubalancesheet(0)"},
    {"PlAccountYear", "mnuplacc(0)"},
    {"StudentListClassWise", "mnuListofstudentsM(0)"},
    {"AdmissionRegister", "mnuAdmRpt(0)"},
};

QAction *menuAction(const QString &key)
{
    return program().main->menuAction(key.section(QLatin1Char('('), 0, 0), key.section(QLatin1Char('('), 1).chopped(1).toInt());
}

// Closes every window that came up since `before`, and the main window's screens.
void closeScreens(const QList<QWidget *> &before)
{
    Program &p = program();
    p.main->mdiArea()->closeAllSubWindows();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w != p.main && w->isVisible())
            w->close();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_Screen(benchmark::State &state, const Screen &screen)
{
    if (const QString e = prepareHomeOnce(); !e.isEmpty()) {
        state.SkipWithError(e.toStdString().c_str());
        return;
    }
    Date::setToday(kToday);
    Program &p = program();
    if (p.main.isNull() && !startProgram()) {
        state.SkipWithError("the main window did not come");
        return;
    }
    QAction *action = menuAction(QString::fromLatin1(screen.menuKey));
    if (!action || !action->isEnabled()) {
        state.SkipWithError("no menu item bound");
        return;
    }
    answers().messages.clear();
    answers().unknown.clear();
    int drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QWidget *> before = QApplication::topLevelWidgets();
        if (screen.ctrlD)
            answers().during([action] { action->trigger(); });
        settle();
        paints().reset();
        state.ResumeTiming();
        answers().during([&] {
            if (!screen.ctrlD) {
                action->trigger();
                return;
            }
            auto *w = ui::ScreenRegistry::instance().openInstance(QString::fromLatin1(screen.menuKey));
            auto *grid = w ? w->findChild<ui::FlexGrid *>() : nullptr;
            if (grid)
                QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
        });
        settle();
        state.PauseTiming();
        drawn += paints().progressDrawn ? 1 : 0;
        if (qEnvironmentVariableIsSet("RARIDI_BENCH_SHOW")) {
            for (QMdiSubWindow *sub : p.main->mdiArea()->subWindowList()) {
                QString shows;
                for (const char *n : {"Label11", "Label3", "Label8", "Label4"})
                    if (auto *l = sub->findChild<QLabel *>(QString::fromLatin1(n)))
                        shows += QLatin1Char(' ') + l->text();
                std::printf("  %s: sub %s%s\n", screen.name,
                            qPrintable(sub->widget()->objectName() + QLatin1Char(' ') + sub->windowTitle()), qPrintable(shows));
            }
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible())
                    std::printf("  %s: top %s\n", screen.name, qPrintable(w->objectName() + QLatin1Char(' ') + w->windowTitle()));
            for (const QString &m : answers().messages)
                std::printf("  %s: said %s\n", screen.name, qPrintable(m));
            for (const QString &m : answers().unknown)
                std::printf("  %s: closed %s\n", screen.name, qPrintable(m));
        }
        closeScreens(before);
        state.ResumeTiming();
    }
    state.counters["progress"] = double(drawn) / double(state.iterations());
    state.counters["peak MB"] = peakMegabytes();
    QString label = QStringLiteral("goal < 0.2 s");
    if (!answers().unknown.isEmpty())
        label += QStringLiteral("; closed: ") + answers().unknown.join(QLatin1Char(','));
    if (!answers().messages.isEmpty())
        label += QStringLiteral("; said: ") + answers().messages.first().left(60).replace(QLatin1Char('\r'), QLatin1Char(' '));
    state.SetLabel(label.toStdString());
}

} // namespace

BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("raridi"));
    QApplication::setOrganizationName(QStringLiteral("TRVO"));
    paints();
    // Every message box is answered (No to a question) and named on its line.
    ui::Msg::setHandler([](const ui::MsgRequest &r) {
        answers().messages << r.text;
        return ui::MsgAnswer{};
    });
    for (const Screen &s : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_Screen/") + s.name).c_str(), BM_Screen, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeProgram();
    bench::dropPreparedFiles();
    std::printf("peak memory of the run: %.1f MB (goal under 150 MB)\n", peakMegabytes());
    return 0;
}
