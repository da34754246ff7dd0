#pragma once
// The program's progress windows: the wait window with its bar that registers and tools
// show while they work, a library's own, and a run's window with its Cancel button (a
// demand bill run). A message or a question raised while one stands (the "Reconnect?"
// of a save the run makes) comes above it and takes the keyboard and the mouse: ui::Msg
// opens its box over the standing progress window, never under it.
//
//   ui::markProgressWindow(w);           // a wait window, as it is made
//   ui::RunProgress run(QStringLiteral("Creating Demand Bills ..."), students, this,
//                       [&](int done) { return QStringLiteral("Stop the run? ..."); });
//   ... if (!run.step(done)) stop;       // false once the clerk chose to stop
//
// The mark is a property of the window itself, so that the windows of a library the
// program loads (with its own copy of this code) are found as well.

#include <QProgressDialog>
#include <QString>
#include <functional>

class QWidget;

namespace raridi::ui {

// Marks `window` as a progress window.
void markProgressWindow(QWidget *window);
// The progress window that stands (shown) now, the one shown last when several do; null
// when none stands.
QWidget *standingProgressWindow();

// A run's progress window: modal over the window of `parent` (the screen whose run it
// is, which the clerk cannot work in meanwhile), with a Cancel button. Unlike a plain
// QProgressDialog it stands from the moment it is made, before the run's first step:
// one that came later, by its own timer, could come up over a question that the run's
// first step asked, and keep the keyboard and the mouse from it.
//
// No key stops the work by chance: Enter and Space do nothing here (neither one typed
// ahead, before the window stood, nor one that reaches it meanwhile), and the Cancel
// button never has the keyboard. A click on Cancel, Alt+C or Esc asks first whether to
// stop, in the words the caller gives from the steps done ("Stop the run? 39 bills are
// saved; the others are not made."), No by default; No goes on with the run.
class RunProgress : public QProgressDialog
{
public:
    // The question asked before the run stops, from the steps done so far.
    using StopQuestion = std::function<QString(int done)>;
    RunProgress(const QString &label, int steps, QWidget *parent, StopQuestion question = {});
    // The steps done so far shown, and the clerk's input handled (the Cancel button and
    // its question); false once the clerk chose to stop.
    bool step(int done);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void askToStop();

    StopQuestion question_;
    int done_ = 0;
    int steps_ = 0;
    bool stopAsked_ = false;
    bool asking_ = false;
};

} // namespace raridi::ui
