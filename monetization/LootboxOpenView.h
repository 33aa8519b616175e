#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "monetization/Lootbox.h"
#include "monetization/LootboxItem.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
}  // namespace engine

class DailyBonusItem;
class DailyBonusManager;
class LootboxItemView;
class LootboxRewardManager;

// The lootbox opening panel. Shown, it waits for a tap on the box; the tap draws the box, pays
// it, and reveals its items one by one; the continue button then closes it. One panel serves
// the daily bonus (size and picture from the claimed day), another the rewards button.
class LootboxOpenView : public engine::Component {
public:
    static constexpr float DefaultInterItemDelay = 0.2f;
    static constexpr int DefaultDefaultRewardCount = 3;
    static constexpr const char* PlaceholderText = "Temp Item";

    // Set in the scene.
    LootboxRewardManager* Manager = nullptr;
    std::vector<LootboxItemView*> Views;
    engine::GameObject* OpenLootboxButton = nullptr;
    engine::GameObject* ContinueButton = nullptr;
    engine::GameObject* ParticleFX = nullptr;
    engine::GameObject* TapText = nullptr;
    engine::Image* Icon = nullptr;
    float InterItemDelay = DefaultInterItemDelay;
    bool UseDailyBonusItemPrep = true;
    std::string DefaultSprite;
    int DefaultRewardCount = DefaultDefaultRewardCount;
    // The daily bonus whose day a paid box gathers (daily panel only).
    fe::DailyBonusManager* DailyBonus = nullptr;

    // The daily bonus opens the panel for a claimed day.
    void PrepareClaim(DailyBonusItem& item);
    // The rewards button opens the panel.
    void Prepare();
    // The open button: draws, pays and starts the reveal. The bookkeeping of the box (the
    // rewards count dropping, or the day being gathered) goes into the same save as its
    // rewards, so a kill at any point neither loses a box nor opens one twice.
    void OpenLootbox();
    // The continue button.
    void Close();

    // Raised as each item comes into view in its slot, placeholders included, for its sound.
    engine::Signal<const LootboxItem&> ItemRevealed;

    // The reveal slot an item goes to: a lone item sits in the middle, two take the outer slots.
    static int ViewSlotFor(int size, int item);
    bool Opened() const { return _opened; }
    // True while items are still being revealed.
    bool Revealing() const { return _revealing; }
    const Lootbox& Shown() const { return _lootbox; }

private:
    void Show();
    int Size() const;
    void RevealItem(int view, int slot);
    engine::Routine RevealAll();

    DailyBonusItem* _item = nullptr;
    bool _opened = false;
    Lootbox _lootbox;
    // Placeholders stand in for empty slots; a deque keeps their addresses.
    std::deque<LootboxItem> _placeholders;
    bool _revealing = false;
};

}  // namespace fe
