#pragma once
// The assistant character: a small animated figure that stands beside a progress
// window, a different one each time, searching while the window is up and waving
// when it closes.
//
// ShowAssistantCharacter and HideAssistantCharacter are reached through the hooks of
// common/StartupHooks.h (installAssistant() registers them).

#include <QWidget>

class QTimer;

namespace raridi::shell {

class FrmAgent : public QWidget {
    Q_OBJECT
public:
    explicit FrmAgent(QWidget *parent = nullptr);
    void play(int character, int animation);
    int character() const { return character_; }
    QString animation() const { return animation_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int character_ = 0;
    QString animation_;
    int frame_ = 0;
    QTimer *timer_ = nullptr;
};

// Shows character `character` (1 to 11) playing animation `animation` (1 to 23) over
// `window` at position `position` (0 to 9). At most one character is up at a time.
void ShowAssistantCharacter(int character, int animation, QWidget *window, int position);
void HideAssistantCharacter();
// The character now shown, or null.
FrmAgent *currentAssistant();
// Registers the two routines with the hooks (common and the pick lists' progress
// window).
void installAssistant();

} // namespace raridi::shell
