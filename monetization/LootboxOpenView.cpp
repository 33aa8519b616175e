/*
 * Takes one box from showing to closing. PrepareClaim or Prepare resets the panel through Show; a
 * tap on OpenLootbox then checks, books, draws and pays the box, and only afterwards starts the
 * reveal. The reveal is therefore display only: closing the panel midway stops it without touching
 * the rewards. _lootbox carries the drawn items and slot texts from payment to RevealItem, and
 * UseDailyBonusItemPrep decides whether a claimed day or one of the player's unopened boxes is
 * used up.
 */
#include "monetization/LootboxOpenView.h"

#include <string>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogWriter.h"
#include "engine/ParticleEffect.h"
#include "monetization/DailyBonusItem.h"
#include "monetization/DailyBonusManager.h"
#include "monetization/LootboxItemView.h"
#include "monetization/LootboxRewardManager.h"
#include "monetization/RarityHelper.h"

namespace fe {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

void LootboxOpenView::PrepareClaim(DailyBonusItem& item) {
    // Held by pointer, not copied: OpenLootbox later reads the day's size and gathers it, so the
    // item must stay alive until then.
    _item = &item;
    Show();
    if (Icon != nullptr) {
        Icon->SetPicture(UseDailyBonusItemPrep ? item.ButtonBG : DefaultSprite);
    }
}

void LootboxOpenView::Prepare() {
    if (Icon != nullptr) {
        Icon->SetPicture(UseDailyBonusItemPrep && _item != nullptr ? _item->ButtonBG : DefaultSprite);
    }
    Show();
}

void LootboxOpenView::Show() {
    // Every showing starts a fresh box: the open button and the hint come back, nothing revealed.
    StopAllRoutines();
    _opened = false;
    // A routine stopped midway does not reach the line that clears this flag, so it is cleared
    // here.
    _revealing = false;
    _lootbox = Lootbox();
    _placeholders.clear();
    SetActive(ContinueButton, false);
    SetActive(ParticleFX, false);
    SetActive(OpenLootboxButton, true);
    SetActive(TapText, true);
    for (auto* view : Views) {
        if (view != nullptr) {
            view->GetGameObject().SetActive(false);
        }
    }
    GetGameObject().SetActive(true);
}

void LootboxOpenView::Close() {
    StopAllRoutines();
    GetGameObject().SetActive(false);
}

int LootboxOpenView::Size() const {
    if (UseDailyBonusItemPrep) {
        return _item != nullptr ? _item->RewardCount : 0;
    }
    return DefaultRewardCount;
}

int LootboxOpenView::ViewSlotFor(int size, int item) {
    if (size == 1) {
        return 1;
    }
    if (size == 2) {
        return item == 0 ? 0 : 2;
    }
    return item;
}

void LootboxOpenView::OpenLootbox() {
    auto& log = GetEngine().GetLog();
    if (_opened) {
        return;
    }
    auto* pd = GlobalRefs::PlayerData;
    if (Manager == nullptr || pd == nullptr) {
        log.Write("OpenLootbox has no reward manager or player record; the box stays closed.");
        return;
    }
    if (UseDailyBonusItemPrep && (_item == nullptr || DailyBonus == nullptr)) {
        log.Write("OpenLootbox on the daily panel has no claimed day; the box stays closed.");
        return;
    }
    if (!UseDailyBonusItemPrep && pd->AvailableRewards <= 0) {
        log.Write("OpenLootbox found no unopened lootbox; the box stays closed.");
        Close();
        return;
    }
    // Gathering comes before the draw, so a day the bonus refuses closes the panel with nothing
    // drawn or paid.
    if (UseDailyBonusItemPrep && !DailyBonus->Gather(*_item)) {
        Close();
        return;
    }
    // Set only after the checks have passed, so a refused tap leaves the box unopened; from here
    // on a second tap returns at the top.
    _opened = true;
    SetActive(ParticleFX, true);
    if (auto* burst = ParticleFX != nullptr ? ParticleFX->GetComponent<engine::ParticleEffect>() : nullptr) {
        burst->Play();
    }
    SetActive(OpenLootboxButton, false);
    SetActive(TapText, false);
    const int size = Size();
    _lootbox = Manager->CreateLootbox(size);
    if (!UseDailyBonusItemPrep) {
        // Must come before GiveRewards, whose save also writes this count. Dropped later, a kill
        // in between could leave a paid box still counted as unopened.
        --pd->AvailableRewards;
    }
    if (!Manager->GiveRewards(_lootbox)) {
        // Nothing was paid, but the box is used up all the same and that must reach the disk.
        pd->Save();
    }
    if (size == 1) {
        RevealItem(ViewSlotFor(1, 0), 0);
        SetActive(ContinueButton, true);
    } else if (size >= 2) {
        StartRoutine(RevealAll());
    }
}

engine::Routine LootboxOpenView::RevealAll() {
    _revealing = true;
    const int size = _lootbox.Size();
    for (int i = 0; i < size; ++i) {
        RevealItem(ViewSlotFor(size, i), i);
        // The wait follows the last item too: five items at 0.2 seconds bring the continue button
        // after about a second.
        co_await engine::WaitForSeconds{InterItemDelay};
    }
    _revealing = false;
    SetActive(ContinueButton, true);
}

void LootboxOpenView::RevealItem(int view, int slot) {
    if (view < 0 || view >= static_cast<int>(Views.size()) || Views[static_cast<std::size_t>(view)] == nullptr) {
        GetEngine().GetLog().Write("LootboxOpenView has no reveal slot " + std::to_string(view) + "; item " +
                                   std::to_string(slot) + " is paid but not shown.");
        return;
    }
    const LootboxItem* item = _lootbox[slot];
    std::string text = _lootbox.SlotText(slot);
    // GiveRewards refuses a box with an empty slot, so placeholders appear only when nothing was
    // paid. The rarity rolled here merely picks the colour.
    if (item == nullptr) {
        auto* pd = GlobalRefs::PlayerData;
        LootboxItem placeholder;
        placeholder.Rarity = pd != nullptr ? RarityHelper::GetWeightedRarity(pd->Random) : Rarity::Common;
        placeholder.TargetGenerator = -1;
        placeholder.DescText = PlaceholderText;
        item = &_placeholders.emplace_back(std::move(placeholder));
        text = item->DescText;
    }
    Views[static_cast<std::size_t>(view)]->Reveal(item->Rarity, text, item->Icon);
    ItemRevealed.Invoke(GetEngine().GetLog(), "LootboxOpenView.ItemRevealed", *item);
}

}  // namespace fe
