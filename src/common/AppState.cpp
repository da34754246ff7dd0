/*
 * Holds the run's one AppState, built when app() is first called.
 */
#include "common/AppState.h"

namespace raridi::common {

AppState &app()
{
    static AppState state;
    return state;
}

} // namespace raridi::common
