/*
 * Prepares the panel on a click, provided a player record exists and holds at least one lootbox.
 */
#include "monetization/RewardsButton.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "monetization/LootboxOpenView.h"

namespace fe {

void RewardsButton::Click() {
    auto* pd = GlobalRefs::PlayerData;
    if (Panel != nullptr && pd != nullptr && pd->AvailableRewards > 0) {
        Panel->Prepare();
    }
}

}  // namespace fe
