/*
 * Polls the player record each frame and rewrites the label only when the count differs from the
 * last one shown.
 */
#include "monetization/RewardCount.h"

#include <fmt/format.h>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Label.h"

namespace fe {

void RewardCount::Update() {
    auto* pd = GlobalRefs::PlayerData;
    if (Label == nullptr || pd == nullptr || pd->AvailableRewards == _shown) {
        return;
    }
    // Starting from -1 makes even a count of 0 get written once.
    _shown = pd->AvailableRewards;
    Label->SetText(fmt::format("{0}x", _shown));
}

}  // namespace fe
