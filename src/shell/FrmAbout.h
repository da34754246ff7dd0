#pragma once
// The about box: the program's credits and release ("Release 0.4.0", LabelRelease: the
// project's version, common::programRelease), with one large caption that steps through
// 27 prepared texts every 120 ms. The step carries on from where it stopped when the
// box is opened again.

#include <QWidget>

class QLabel;
class QTimer;

namespace raridi::shell {

class FrmAbout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSteps = 27;
    explicit FrmAbout(QWidget *parent = nullptr);

    // One tick of the caption timer.
    void timerTick();
    QLabel *bigCaption() const { return label2_; }
    // The step counter of the run (shared by every opening).
    static int step();

private:
    QLabel *label2_ = nullptr;
    QLabel *captions_[kSteps] = {};
    QTimer *timer1_ = nullptr;
    bool cycling_ = false;
};

} // namespace raridi::shell
