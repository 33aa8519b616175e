#pragma once

namespace fe {
namespace engine {
class ISettings;
}  // namespace engine

class PlayerData;
class StatsCollector;

// What a badge's condition reads: the run's record, the stored shop flags, the lifetime
// statistics and the number of investors resets. A missing part makes the conditions that
// read it false, never a crash.
struct BadgeContext {
    const PlayerData* pdata = nullptr;
    const engine::ISettings* settings = nullptr;
    const StatsCollector* stats = nullptr;
    int resets = 0;
};

}  // namespace fe
