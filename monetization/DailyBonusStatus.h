#pragma once

namespace fe {

// Where a day of the daily bonus row stands.
enum class DailyBonusStatus : int { Claimed = 0, Available = 1, Future = 2 };

}  // namespace fe
