#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameRandom.h"
#include "monetization/Lootbox.h"
#include "monetization/LootboxItem.h"

namespace fe {

class BalanceManager;
class IAPManager;
class PlayerData;

// Draws lootboxes from the candidate table and pays them out.
class LootboxRewardManager : public engine::Component {
public:
    static constexpr const char* ManagerRewardLine = "TODO: implement Lootbox manager reward";

    // Every candidate; set in the scene.
    std::vector<LootboxItem> PotentialRewards;
    fe::BalanceManager* BalanceManager = nullptr;
    fe::IAPManager* IAPManager = nullptr;

    // A box of `size` slots drawn with the player record's generator.
    Lootbox CreateLootbox(int size);
    // Grants every item of a valid box in slot order, counts each, then saves the player record
    // (with whatever the caller changed in it before) and reports the opening. A box with an
    // empty slot grants, counts and saves nothing: returns false.
    bool GiveRewards(Lootbox& lb);

    // The draw itself: each slot takes a weighted rarity, then a uniform pick among that rarity's
    // candidates that can give something (units only for a business in `owned`); a rarity with none
    // falls back one step (Legendary to Epic to Rare, never to Common), else the slot stays empty.
    static Lootbox Draw(const std::vector<LootboxItem>& candidates, int size, const PlayerData& owned,
                        engine::GameRandom& random);
    // Whether the draw may pick the candidate for this player.
    static bool Qualifies(const LootboxItem& item, const PlayerData& owned);

private:
    fe::PlayerData* Record() const;
    void Give(Lootbox& lb, int slot, const LootboxItem& item, fe::PlayerData& pd);
    void Log(const std::string& line) const;
};

}  // namespace fe
