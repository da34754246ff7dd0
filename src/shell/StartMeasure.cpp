/*
 * Answers the windows of the program's start without a person and prints how long the start took
 * until the main window painted. An event filter on the application waits for windows to show,
 * picks the answer by object name and queues it with a zero timer, so it runs from the event loop
 * once the show is handled. The first paint of FrmMainRaridi ends the event loop with code 0. The
 * filter returns false throughout, so it holds no event back from the windows.
 */
#include "shell/StartMeasure.h"

#include "shell/FrmOrgList.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <unistd.h>

namespace raridi::shell {

namespace {

// Milliseconds since this process started (its start time as the kernel keeps it).
double msSinceProcessStart()
{
    FILE *f = std::fopen("/proc/self/stat", "r");
    if (!f)
        return -1;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Field 22 (starttime, clock ticks since boot) counted after the closing ')' of the name.
    const char *p = std::strrchr(buf, ')');
    if (!p)
        return -1;
    // The name in brackets is field 2, and each blank after it opens the next field: the blank
    // right after ')' makes 3, the twentieth makes 22. Searching for the last ')' matters because
    // the name may itself hold blanks or brackets.
    int field = 2;
    unsigned long long start = 0;
    for (const char *q = p + 1; *q; ++q)
        if (*q == ' ' && ++field == 22) {
            start = std::strtoull(q + 1, nullptr, 10);
            break;
        }
    // Boot time is the clock that the start ticks count on, so the two can be subtracted. At 100
    // ticks a second, a start of 5000 is 50 s; a clock at 50.25 s then gives 250 ms.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - double(start) / ticks) * 1000.0;
}

void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &release);
}

class StartAnswers : public QObject {
public:
    explicit StartAnswers(QObject *parent) : QObject(parent)
    {
        // Blocks until both lines have arrived or the input ends; a line that never comes leaves
        // its string empty.
        std::getline(std::cin, operator_);
        std::getline(std::cin, password_);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        const QString name = w->objectName();
        if (e->type() == QEvent::Show && w->isWindow()) {
            // The window may be deleted before the timer fires; the pointer is then null and the
            // answer does nothing.
            QPointer<QWidget> p(w);
            if (name == QLatin1String("FrmOrgList"))
                QTimer::singleShot(0, this, [p] {
                    auto *list = qobject_cast<FrmOrgList *>(p.data());
                    // Row 0 is no organisation, so fewer than two rows means there is nothing to
                    // open.
                    if (!list || list->grid()->Rows() < 2)
                        return;
                    list->grid()->setFocus();
                    list->grid()->setRow(1);
                    pressEnter(list->grid());
                });
            else if (name == QLatin1String("FrmLogin"))
                QTimer::singleShot(0, this, [this, p] {
                    auto *user = p ? p->findChild<QLineEdit *>(QStringLiteral("Text1")) : nullptr;
                    auto *pw = p ? p->findChild<QLineEdit *>(QStringLiteral("Text2")) : nullptr;
                    if (!user || !pw)
                        return;
                    user->setText(QString::fromStdString(operator_));
                    pw->setText(QString::fromStdString(password_));
                    pw->setFocus();
                    pressEnter(pw);
                });
            else if (name == QLatin1String("FrmBackup"))
                QTimer::singleShot(0, this, [p] {
                    if (auto *b = p ? p->findChild<QPushButton *>(QStringLiteral("Command4")) : nullptr)
                        b->click();
                });
        } else if (e->type() == QEvent::Paint && !painted_ && name == QLatin1String("FrmMainRaridi")) {
            // Set before the timer is queued, so later paints do not queue a second exit.
            painted_ = true;
            // Once the paint itself is done.
            QTimer::singleShot(0, this, [] {
                std::printf("painted %.1f\n", msSinceProcessStart());
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::string operator_, password_;
    bool painted_ = false;
};

} // namespace

bool measureStartAsked(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--measure-start"));
}

void installStartMeasure()
{
    qApp->installEventFilter(new StartAnswers(qApp));
}

} // namespace raridi::shell
