/*
 * Shows the program's name, release and licence, with one large label that runs through a list of
 * captions. The constructor puts the captions into hidden labels and starts a timer; each tick
 * moves a counter on and copies the next text into the visible label. The counter belongs to the
 * process and not to the screen, so a screen opened again goes on from where the last one stopped.
 */
#include "shell/FrmAbout.h"

#include "common/ProgramRelease.h"
#include "ui/ScreenRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace raridi::shell {

namespace {

// Index of the caption shown last. As it starts at 0 and a tick counts before it shows, the first
// caption seen in a run is number 1, and number 0 comes only after a full round.
int g_step = 0;

// Sized by kSteps: more captions than that do not compile, while fewer would leave null entries at
// the end, which show as empty text. Change both together.
const char *const kCaptions[FrmAbout::kSteps] = {
    "raridi",
    "School office management",
    "Admissions",
    "Fees and receipts",
    "Demand bills",
    "Ledger accounts",
    "Day books and cash books",
    "Profit and loss",
    "Balance sheet",
    "Examinations",
    "Report cards",
    "Timetables",
    "Staff and salary",
    "Attendance",
    "Library",
    "Transport",
    "Hostel",
    "Stock and sales",
    "Notices and letters",
    "SMS",
    "Users and rights",
    "Audit log",
    "Recycle bin",
    "Backups",
    "SQLite and PostgreSQL",
    "Linux and Windows",
    "GNU GPL v3 or later",
};

} // namespace

int FrmAbout::step() { return g_step; }

FrmAbout::FrmAbout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRMAQRB"));
    setWindowTitle(QStringLiteral(" About"));
    auto *v = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("raridi"), this);
    title->setObjectName(QStringLiteral("Label3"));
    title->setStyleSheet(QStringLiteral("font-size: 28pt; font-weight: bold; color: rgb(0,64,128);"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    // The release this desktop runs, the one every opening writes into the data file.
    auto *release = new QLabel(QStringLiteral("Release ") + common::programRelease(), this);
    release->setObjectName(QStringLiteral("LabelRelease"));
    release->setAlignment(Qt::AlignCenter);
    release->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold;"));
    v->addWidget(release);
    // Stays empty until the first tick fills it; the minimum height keeps its place in the layout.
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setMinimumHeight(60);
    label2_->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: rgb(192,64,0);"));
    v->addWidget(label2_);
    // These labels only store the texts for timerTick. They are in no layout and stay hidden.
    for (int i = 0; i < kSteps; ++i) {
        captions_[i] = new QLabel(QString::fromLatin1(kCaptions[i]), this);
        captions_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        captions_[i]->hide();
    }
    const char *const credits[] = {
        "School office management for the clerks, accountants and principal's office of a school.",
        "Free software: you may share and change it under the GNU General Public License,",
        "version 3 or (at your option) any later version.",
    };
    for (const char *c : credits) {
        auto *l = new QLabel(QString::fromLatin1(c), this);
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    }
    auto *h = new QHBoxLayout;
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    h->addStretch();
    h->addWidget(close);
    h->addStretch();
    v->addLayout(h);
    connect(close, &QPushButton::clicked, this, [this] { ui::ScreenRegistry::closeScreen(this); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // In milliseconds, so about eight captions pass in a second.
    timer1_->setInterval(120);
    connect(timer1_, &QTimer::timeout, this, &FrmAbout::timerTick);
    // Set before the timer starts, because timerTick does nothing while it is false.
    cycling_ = true;
    timer1_->start();
}

void FrmAbout::timerTick()
{
    // The timer itself runs on; only the counter and the label stand still.
    if (!cycling_)
        return;
    // The remainder brings the index back to 0 after kSteps - 1, so it always stays inside
    // captions_.
    g_step = (g_step + 1) % kSteps;
    label2_->setText(captions_[g_step]->text());
}

} // namespace raridi::shell
