/*
 * Turns a wait in seconds into a target time in the routine's promise, whose time pointer must be
 * set first: 2.5 seconds at 10.0 gives 12.5.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace fe::engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait{RoutineWait::Kind::ScaledSeconds, p.time->TimeSinceStartup() + seconds};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait{RoutineWait::Kind::RealSeconds, p.time->RealtimeSinceStartup() + seconds};
}

}  // namespace fe::engine
