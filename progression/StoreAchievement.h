#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "progression/StoreAchievementCheck.h"

namespace fe::platform {
class IGameServicesClient;
}  // namespace fe::platform

namespace fe {

// Unlocks the game-services achievements: about once a second every entry of the table whose
// condition holds is reported complete and leaves the table for the rest of the run.
class StoreAchievement final : public engine::Component {
public:
    // Seconds since the last check.
    float frameTime = 0.0f;

    // Opens the game's achievements screen (set by the scene).
    std::function<void()> OnShowAchievementUI;

    void Start() override;
    void Update() override;

    void ShowAchievementUI();
    // Reports achiId as complete, for a control that unlocks a fixed achievement.
    void UnlockAchiProgress(const std::string& achiId);
    // One walk of the table, as the once-a-second check makes it; returns how many were reported.
    std::size_t CheckNow();

private:
    std::shared_ptr<platform::IGameServicesClient> _client;
    // Kept from check to check, which then costs a comparison of the bought upgrades.
    StoreAchievementCheck _check;
    // The resets read at the settings' revision of that moment: the count is read again only
    // after a setting changed.
    std::optional<std::uint64_t> _resetsRevision;
    int _resets = 0;
};

}  // namespace fe
