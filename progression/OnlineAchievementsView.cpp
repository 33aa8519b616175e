/*
 * Asks the game-services client for the unlocked identifiers and shows them as markers and a
 * count. Refresh looks the client up again if Start found none, and the answer arrives in Show,
 * which also serves as the fallback without a client.
 */
#include "progression/OnlineAchievementsView.h"

#include <algorithm>
#include <vector>

#include "app/ServiceLocator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "platform/IGameServicesClient.h"

namespace fe {

void OnlineAchievementsView::Start() { Resolve(); }

void OnlineAchievementsView::Resolve() {
    if (_client) {
        return;
    }
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<platform::IGameServicesClient>()) {
        _client = locator.Resolve<platform::IGameServicesClient>();
    }
}

void OnlineAchievementsView::Refresh() {
    if (SummaryText) {
        SummaryText->SetText("Loading...");
    }
    Resolve();
    if (!_client) {
        Show(false, {});
        return;
    }
    // The answer may come after this view is gone; the callback holds a bare this, so it checks
    // the weak pointer before touching any member.
    std::weak_ptr<bool> alive = _alive;
    _client->LoadAchievements([this, alive](bool success, const std::vector<std::string>& unlocked) {
        if (!alive.expired()) {
            Show(success, unlocked);
        }
    });
}

void OnlineAchievementsView::Show(bool success, const std::vector<std::string>& unlocked) {
    std::size_t count = 0;
    // Only identifiers with an entry here are counted, so the total shown is the map's size.
    for (auto& [id, marker] : UnlockedMarkers) {
        const bool has = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
        count += has ? 1 : 0;
        if (marker) {
            marker->SetActive(has);
        }
    }
    if (SummaryText) {
        std::string text = std::to_string(count) + " of " + std::to_string(UnlockedMarkers.size()) + " unlocked";
        if (!success) {
            text += " (offline)";
        }
        SummaryText->SetText(text);
    }
}

}  // namespace fe
