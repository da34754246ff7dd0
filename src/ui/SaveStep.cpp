#include "ui/SaveStep.h"

#include "db/Connection.h"
#include "ui/Msg.h"

#include <exception>

namespace raridi::ui {

bool areYouSure(const QString &word)
{
    return Msg::question(word + QStringLiteral("  !!!\rAre you Sure ?"));
}

void tellStop(const SaveStop &stop)
{
    switch (stop.icon) {
    case SaveStop::Icon::Information:
        Msg::information(stop.message);
        break;
    case SaveStop::Icon::Warning:
        Msg::warning(stop.message);
        break;
    case SaveStop::Icon::Error:
        Msg::error(stop.message);
        break;
    }
    if (stop.focus)
        stop.focus();
}

bool runSaveStep(const SaveStepParts &steps)
{
    const auto stopped = [&steps](const SaveStop &stop) {
        if (steps.quietWithoutWords && stop.message.isEmpty()) {
            if (stop.focus)
                stop.focus();
        } else {
            tellStop(stop);
        }
        return false;
    };
    if (steps.beforeChecks && !steps.beforeChecks())
        return false;
    try {
        if (steps.check) {
            if (const auto stop = steps.check())
                return stopped(*stop);
        }
        if (steps.beforeQuestion && !steps.beforeQuestion())
            return false;
        if (steps.confirm && !areYouSure(steps.question))
            return false;
        if (const auto stop = steps.save())
            return stopped(*stop);
    } catch (const db::Error &e) {
        Msg::error(steps.notSaved + QLatin1Char('\r') + e.message());
        return false;
    } catch (const std::exception &e) {
        Msg::error(steps.notSaved + QLatin1Char('\r') + QString::fromUtf8(e.what()));
        return false;
    }
    if (steps.saved)
        steps.saved();
    return true;
}

} // namespace raridi::ui
