#pragma once
// What the reconnect question (db/Connection.h) has met during the user's action
// under way, for the application that ends the action: whether the user declined to
// connect again, so that the action can end with one message saying what failed when
// the step itself said nothing.

#include <QString>

namespace raridi::db {

// What was lost, when the user declined to connect again during the action under way
// (the text the question showed); empty otherwise.
QString declinedLoss();
// How many times the question has been asked in this run.
int reconnectQuestionsAsked();

} // namespace raridi::db
