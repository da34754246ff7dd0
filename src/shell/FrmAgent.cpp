/*
 * Paints the assistant figure in code and keeps at most one of it on screen, held in g_agent.
 * ShowAssistantCharacter makes the window if there is none, passes it the character and animation
 * through play(), places it by assistantPosition and shows it; HideAssistantCharacter puts it
 * away. play() restarts the frame count and the timer, whose ticks raise frame_ and ask for a
 * repaint, and paintEvent works out the whole pose from that count. installAssistant() has to run
 * before the startup hooks and the pick lists can reach the two routines.
 */
#include "shell/FrmAgent.h"

#include "common/StartupHooks.h"
#include "picklists/Dialogs.h"
#include "shell/ModAgent.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace raridi::shell {

namespace {

// A QPointer turns null by itself when the window is destroyed some other way, so the next show
// makes a new one instead of using a dead pointer.
QPointer<FrmAgent> g_agent;

// Each character is one colour and one kind of head; several animations share one
// drawing (the pose) and differ only in where the figure looks or reaches.
struct Look {
    QColor body;
    int ears; // 0 none, 1 pointed, 2 round, 3 antenna
};

Look lookOf(int character)
{
    static const Look looks[] = {
        {QColor(200, 200, 210), 0}, {QColor(230, 170, 90), 2},  {QColor(240, 140, 160), 0},
        {QColor(170, 120, 70), 2},  {QColor(120, 120, 120), 1}, {QColor(150, 80, 200), 1},
        {QColor(90, 170, 90), 0},   {QColor(130, 150, 180), 3}, {QColor(250, 210, 60), 2},
        {QColor(60, 160, 120), 1},  {QColor(60, 110, 200), 3},
    };
    // Characters count from 1: number 8 takes looks[7], the one with the antenna. A number outside
    // 1 to 11 gets the first look rather than a read past the table.
    if (character < 1 || character > 11)
        return looks[0];
    return looks[character - 1];
}

} // namespace

FrmAgent::FrmAgent(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Vq_FrmAgent"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the figure must not take the focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(96, 112);
    timer_ = new QTimer(this);
    timer_->setInterval(150);
    connect(timer_, &QTimer::timeout, this, [this] {
        ++frame_;
        update();
    });
}

void FrmAgent::play(int character, int animation)
{
    character_ = character;
    animation_ = animationName(animation);
    // Starting again at frame 0 gives a new animation its pose from the beginning, even when the
    // window is already up and its timer running.
    frame_ = 0;
    timer_->start();
    update();
}

void FrmAgent::paintEvent(QPaintEvent *)
{
    if (characterName(character_).isEmpty())
        return; // no such character: nothing to show
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = lookOf(character_);
    const double t = frame_ * 0.5;
    // t grows by 0.5 a tick, so one full bob of 2 pixels either way takes about 12.6 ticks of 150
    // ms, a little under two seconds.
    const double bob = std::sin(t) * 2.0;
    const QString a = animation_;

    // Where the eyes look and the arm reaches, by animation.
    double lookX = 0, lookY = 0;
    // The four tests are independent, so a name holding both "Left" and "Up" moves the pupils
    // diagonally, by (-3, -3).
    if (a.contains(QLatin1String("Left")))
        lookX = -3;
    if (a.contains(QLatin1String("Right")))
        lookX = 3;
    if (a.contains(QLatin1String("Up")))
        lookY = -3;
    if (a.contains(QLatin1String("Down")))
        lookY = 3;
    if (a == QLatin1String("Searching") || a == QLatin1String("CheckingSomething"))
        lookX = std::sin(t) * 3.0;

    // Body.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(look.body);
    p.drawRoundedRect(QRectF(30, 56 + bob, 36, 40), 10, 10);
    // Head.
    const QPointF head(48, 36 + bob);
    if (look.ears == 1) {
        QPainterPath ears;
        ears.moveTo(head + QPointF(-18, -8));
        ears.lineTo(head + QPointF(-12, -28));
        ears.lineTo(head + QPointF(-4, -14));
        ears.moveTo(head + QPointF(18, -8));
        ears.lineTo(head + QPointF(12, -28));
        ears.lineTo(head + QPointF(4, -14));
        p.drawPath(ears);
    } else if (look.ears == 2) {
        p.drawEllipse(head + QPointF(-17, -14), 7, 9);
        p.drawEllipse(head + QPointF(17, -14), 7, 9);
    } else if (look.ears == 3) {
        p.drawLine(head + QPointF(0, -20), head + QPointF(0, -30));
        p.drawEllipse(head + QPointF(0, -32), 3, 3);
    }
    // Drawn after the ears, so that the head covers their lower ends.
    p.drawEllipse(head, 20, 20);
    // Eyes.
    p.setBrush(Qt::white);
    p.drawEllipse(head + QPointF(-7, -3), 5, 6);
    p.drawEllipse(head + QPointF(7, -3), 5, 6);
    p.setBrush(Qt::black);
    p.drawEllipse(head + QPointF(-7 + lookX, -3 + lookY), 2, 2);
    p.drawEllipse(head + QPointF(7 + lookX, -3 + lookY), 2, 2);
    // Mouth: a smile, open when greeting or waving.
    p.setBrush(Qt::NoBrush);
    // The smile's arc angles are sixteenths of a degree, counter-clockwise from three o'clock: 140
    // degrees from 200 on gives the lower part of the oval.
    if (a == QLatin1String("Goodbye") || a == QLatin1String("Greeting") || a == QLatin1String("GetAttention"))
        p.drawEllipse(head + QPointF(0, 9), 4, 3);
    else
        p.drawArc(QRectF(head.x() - 7, head.y() + 2, 14, 9), 200 * 16, 140 * 16);
    // Arms: waving, searching with a magnifying glass, or at rest.
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF shoulderL(32, 64 + bob), shoulderR(64, 64 + bob);
    p.drawLine(shoulderL, shoulderL + QPointF(-10, 16));
    if (a == QLatin1String("Goodbye") || a == QLatin1String("Greeting") || a.startsWith(QLatin1String("Gesture"))) {
        // Twice the rate of the bob; the hand stays 22 above the shoulder and swings between 6 and
        // 18 to its right.
        const double wave = std::sin(t * 2) * 6;
        p.drawLine(shoulderR, shoulderR + QPointF(12 + wave, -22));
    } else if (a == QLatin1String("Searching") || a == QLatin1String("CheckingSomething")) {
        const QPointF hand = shoulderR + QPointF(14, 6 + std::sin(t) * 3);
        p.drawLine(shoulderR, hand);
        p.setPen(QPen(QColor(80, 40, 0), 2));
        p.setBrush(QColor(200, 230, 255, 160));
        p.drawEllipse(hand + QPointF(6, -6), 7, 7);
    } else {
        p.drawLine(shoulderR, shoulderR + QPointF(10, 16));
    }
}

void ShowAssistantCharacter(int character, int animation, QWidget *window, int position)
{
    if (!g_agent)
        g_agent = new FrmAgent;
    FrmAgent *agent = g_agent;
    agent->play(character, animation);
    QRect rect;
    if (window)
        rect = QRect(window->mapToGlobal(QPoint(0, 0)), window->frameGeometry().size());
    QSize screen(1024, 768);
    // The window's own screen comes first, then the primary one; 1024x768 stands only where there
    // is neither.
    if (QScreen *s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        screen = s->size();
    agent->move(assistantPosition(position, rect, agent->size(), screen));
    agent->show();
}

void HideAssistantCharacter()
{
    if (g_agent) {
        g_agent->hide();
        g_agent->deleteLater();
        // deleteLater() leaves the object alive until the event loop runs, so the pointer is
        // cleared by hand; a show before then makes a new figure instead of reusing one about to
        // go.
        g_agent = nullptr;
    }
}

FrmAgent *currentAssistant() { return g_agent; }

void installAssistant()
{
    common::hooks::setAssistant(&ShowAssistantCharacter, &HideAssistantCharacter);
    // The progress window of the pick lists brings its character along.
    picklists::setAssistantHooks({&ShowAssistantCharacter, &HideAssistantCharacter});
}

} // namespace raridi::shell
