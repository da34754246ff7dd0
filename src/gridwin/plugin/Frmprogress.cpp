#include "Frmprogress.h"

#include "ui/ProgressWindows.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace raridi::gridwin {

QString Frmprogress::defaultCaption()
{
    return QStringLiteral("  PLEASE WAIT !!! SPLITING GRID DATA ......");
}

Frmprogress::Frmprogress(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Frmprogress"));
    ui::markProgressWindow(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(defaultCaption());
    auto *layout = new QVBoxLayout(this);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_bar);
    resize(420, 60);
}

void Frmprogress::showCentred()
{
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void Frmprogress::setPercent(double value)
{
    if (!std::isfinite(value) || value < 0 || value > 100)
        return;
    const int v = int(value);
    if (v != m_bar->value()) {
        m_bar->setValue(v);
        if (isVisible())
            m_bar->repaint();
    }
}

int Frmprogress::value() const
{
    return m_bar->value();
}

} // namespace raridi::gridwin
