/*
 * Adds the time since the last mark to the stored play-time counter, using the game service's
 * server clock.
 */
#include "progression/PlayTimeCount.h"

#include <chrono>

#include "app/IGameService.h"
#include "app/TransientData.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

double PlayTimeCount::CountUntilNow(IGameService& gameService) {
    const engine::DateTime now = gameService.GetServerDateTime();
    const engine::DateTime since = TransientData::AppStarted;
    // Moved even when nothing is added below, so a later count starts from a usable mark.
    TransientData::AppStarted = now;
    auto& stats = StatsCollector::Instance();
    if (!since.IsDefault() && !(now < since)) {
        stats.Add(Stats::TIME_PLAYED, std::chrono::duration<double, std::milli>(now - since).count());
    }
    return stats.Get(Stats::TIME_PLAYED);
}

}  // namespace fe
