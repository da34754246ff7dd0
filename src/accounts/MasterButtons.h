#pragma once
// The button row of the account and voucher type masters: a frame "Frame2" with
// "&Accept" (Command2), "&Delete" (Command3) and "&Reject" (Command4) spaced evenly.
//
//   const MasterButtons b = masterButtons(this, 5985, 6240);
//   command2_ = b.accept; command3_ = b.remove; command4_ = b.reject;

class QPushButton;
class QWidget;

namespace raridi::accounts {

struct MasterButtons {
    QPushButton *accept = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *reject = nullptr;
};

// The frame at (60, topTw), widthTw wide, on `form`, with its three buttons.
MasterButtons masterButtons(QWidget *form, int topTw, int widthTw);

} // namespace raridi::accounts
