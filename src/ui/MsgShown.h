#pragma once
// How many boxes Msg (ui/Msg.h) has been asked for so far in this run, shown or
// answered by a handler: for the application, to tell whether a step said anything.

namespace raridi::ui {

int msgBoxesShown();
// Of them, the boxes that only tell something (information, warning, error: an OK button,
// no question asked): for a route that hands the keyboard back after a refusal's message.
int msgToldBoxesShown();

} // namespace raridi::ui
