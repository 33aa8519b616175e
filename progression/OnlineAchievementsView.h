#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace fe::engine {
class Label;
}  // namespace fe::engine

namespace fe::platform {
class IGameServicesClient;
}  // namespace fe::platform

namespace fe {

// The game's screen of the account's achievements: each entry marked unlocked once the
// service (or, offline, the device's record of what the service accepted) has it.
class OnlineAchievementsView final : public engine::Component {
public:
    engine::Label* SummaryText = nullptr;
    // The marker of each achievement by its identifier, shown when it is unlocked.
    std::map<std::string, engine::GameObject*> UnlockedMarkers;

    void Start() override;
    // Asks the client for the unlocked achievements and marks them when it answers.
    void Refresh();
    void Show(bool success, const std::vector<std::string>& unlocked);

private:
    // Found on first use too: the screen may open before its start step ran.
    void Resolve();

    std::shared_ptr<platform::IGameServicesClient> _client;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace fe
