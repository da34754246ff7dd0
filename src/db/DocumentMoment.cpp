/*
 * Takes a read snapshot only when the connection has no transaction open, and lets step() call one
 * hook, shared by the whole process, with the reading connection.
 */
#include "db/DocumentMoment.h"

namespace raridi::db {

namespace {

std::function<void(Connection &)> &readStepHook()
{
    static std::function<void(Connection &)> hook;
    return hook;
}

} // namespace

DocumentMoment::DocumentMoment(Connection &cnn) : cnn_(cnn)
{
    if (!cnn.inTransaction())
        moment_.emplace(cnn);
}

void DocumentMoment::step()
{
    if (const auto &hook = readStepHook())
        hook(cnn_);
}

void setDocumentReadStepHook(std::function<void(Connection &reader)> hook) { readStepHook() = std::move(hook); }

} // namespace raridi::db
