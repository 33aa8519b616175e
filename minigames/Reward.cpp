/*
 * Supplies the defaults a prize inherits: it can be drawn at any time, and its one fault is an
 * empty name.
 */
#include "minigames/Reward.h"

#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe::prizes {

bool Reward::GivesSomethingNow(const AllManagers& /*bman*/) const { return true; }

std::string Reward::Validate() const { return Name.empty() ? "a prize has no name" : std::string(); }

void Reward::CountUnlocked() { StatsCollector::Instance().CollectCustom(Stats::REWARDS_UNLOCKED); }

}  // namespace fe::prizes
