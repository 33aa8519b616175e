#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LastSeen.h"
#include "engine/SeenEntries.h"
#include "progression/BadgeContext.h"
#include "progression/BadgeNotificationEvent.h"

namespace fe {

class Badge;
class BadgeReference;
class BalanceManager;
class PlayerData;
class StatsCollector;

// Tests the badges not yet earned every frame, in table order. An earned one is rewarded and
// recorded in one save, counted as an unlocked reward, and announced with its picture while
// no investors reset was ever done (later runs earn it silently).
class BadgeTracker : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Multiplies the run's global profit or speed by the badge's reward; other rewards change nothing.
    static void ApplyReward(PlayerData& pdata, const Badge& badge);
    // The picture that stands for a badge: its own reference, or the tycoon one for the
    // generated steps; empty when there is none.
    std::string PictureOf(const Badge& badge) const;
    // What the conditions read now.
    BadgeContext Context() const;

    // Set in the scene.
    fe::BalanceManager* BalanceManager = nullptr;
    std::vector<BadgeReference*> References;
    BadgeReference* TychoonReference = nullptr;
    BadgeNotificationEvent Proc;

private:
    void Earn(Badge& badge, const BadgeContext& context);

    PlayerData* _pdata = nullptr;
    engine::SeenEntries<int, int> _ownedSeen;
    engine::LastSeen<std::size_t, std::size_t, std::uint64_t, const StatsCollector*, std::uint64_t, std::size_t>
        _othersSeen;
};

}  // namespace fe
