#pragma once
// Frmprogress: the library's progress window, a small window with one bar (0 to 100)
// centred on the screen. It is shown without taking the focus from the window the
// user works in.

#include <QWidget>

class QProgressBar;

namespace raridi::gridwin {

class Frmprogress : public QWidget
{
    Q_OBJECT

public:
    // The caption the window has unless its caller gives another.
    static QString defaultCaption();

    explicit Frmprogress(QWidget *parent = nullptr);

    // Shows the window in the middle of the screen.
    void showCentred();
    // The bar's value; a value outside 0 to 100 (or not a number) leaves it as it is.
    void setPercent(double value);
    int value() const;

private:
    QProgressBar *m_bar = nullptr;
};

} // namespace raridi::gridwin
