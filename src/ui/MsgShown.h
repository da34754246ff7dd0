#pragma once
// How many boxes Msg (ui/Msg.h) has been asked for so far in this run, shown or
// answered by a handler: for the application, to tell whether a step said anything.

namespace raridi::ui {

int msgBoxesShown();

} // namespace raridi::ui
