/*
 * Runs a single pull from lever to result panel. Pull settles the outcome, price, counters, prize
 * and save at once, then starts PullRoutine, which plays out what _result and _win already hold.
 * Validate checks the pointers and lists that Pull and PullRoutine use without testing, so it
 * should pass before the lever is used. One pull is allowed per instance, since _pulled is not
 * cleared again.
 */
#include "minigames/SlotMachine.h"

#include <vector>

#include <fmt/format.h>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogWriter.h"
#include "engine/SceneManager.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/RewardManagerBase.h"
#include "minigames/RewardView.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

void SlotMachine::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

std::string SlotMachine::Validate() const {
    if (Sprites.size() < 3) {
        return fmt::format("the slot machine has {} reel symbols; it needs 3", Sprites.size());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (Sprites[i].empty()) {
            return fmt::format("reel symbol {} of the slot machine has no picture", i);
        }
    }
    if (Anims.size() < 3) {
        return fmt::format("the slot machine has {} spinning animations; it needs 3", Anims.size());
    }
    for (const auto* anim : Anims) {
        if (anim == nullptr) {
            return "a spinning animation of the slot machine is missing";
        }
    }
    if (!Slot1 || !Slot2 || !Slot3 || !Lever || !WinScreen || !LoseScreen || !Winner) {
        return "the slot machine lacks a reel, its lever, its winner highlight or a result panel";
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(WinChance >= 0.0f && WinChance <= 1.0f)) {
        return fmt::format("the slot machine's win chance {} is not between 0 and 1", WinChance);
    }
    if (!(TimeDelay >= 0.0f && TimeDelay < 60.0f)) {
        return fmt::format("the slot machine's reel delay {} s is not between 0 and 60", TimeDelay);
    }
    if (RewardManager == nullptr) {
        return "the slot machine has no prize table";
    }
    return RewardManager->Validate();
}

// Reels and spinning animations start hidden; Pull shows the animations and PullRoutine the reels.
void SlotMachine::Start() {
    for (auto* slot : {Slot1, Slot2, Slot3}) {
        if (slot) {
            slot->GetGameObject().SetActive(false);
        }
    }
    for (auto* anim : Anims) {
        if (anim) {
            anim->SetActive(false);
        }
    }
}

void SlotMachine::OnDestroy() {
    if (auto* screen = GlobalRefs::MiniGamesScreen) {
        screen->EndVisit();
    }
}

std::vector<std::uint8_t> SlotMachine::CalculateRevolutions(std::uint8_t len, std::uint8_t itemCount, bool& win,
                                                            engine::GameRandom& random) const {
    win = false;
    if (len < 3 || itemCount == 0) {
        GetEngine().GetLog().Write(fmt::format(
            "CalculateRevolutions refused {} reels of {} symbols: a pull needs 3 reels and a symbol", len, itemCount));
        return {};
    }
    std::vector<std::uint8_t> entries(len, 0);
    if (random.Chance(WinChance)) {
        const auto s = static_cast<std::uint8_t>(random.Index(itemCount));
        std::fill(entries.begin(), entries.end(), s);
        win = true;
        return entries;
    }
    // Of the 100 values of k, 50 are odd, which splits the losses evenly between the two patterns.
    const int k = random.Index(100);
    const int s = random.Index(itemCount);
    if (k % 2 == 1) {
        entries[0] = static_cast<std::uint8_t>(s % itemCount);
        entries[1] = static_cast<std::uint8_t>(s % itemCount);
        // The remainder wraps past the last symbol: with 3 symbols and s = 2 this near miss is 2,
        // 2, 0.
        entries[2] = static_cast<std::uint8_t>((s + 1) % itemCount);
    } else {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // With 3 symbols and s = 2 this gives 2, 0, 1.
            entries[i] = static_cast<std::uint8_t>((s + static_cast<int>(i)) % itemCount);
        }
    }
    return entries;
}

void SlotMachine::Pull() {
    if (_pulled) {
        return;
    }
    auto* pdata = GlobalRefs::PlayerData;
    auto* screen = GlobalRefs::MiniGamesScreen;
    if (pdata == nullptr || screen == nullptr) {
        Log("SlotMachine: no player record or mini-games screen to settle a pull with; the lever stays up.");
        return;
    }
    // Checked before anything is drawn, so a refused pull leaves the generator, the counters and
    // _pulled as they were.
    if (!screen->CanPay()) {
        Log("SlotMachine: the pull's price cannot be paid any more; the lever stays up.");
        return;
    }
    // Set before settling, so a second call returns at the top instead of charging again.
    _pulled = true;
    // Three reels of three symbols pass the size check in CalculateRevolutions, so _result has the
    // three entries that the log line and PullRoutine index.
    _result = CalculateRevolutions(3, 3, _win, pdata->Random);
    screen->TakePrice();
    auto& stats = StatsCollector::Instance();
    std::string prize = "none";
    if (_win) {
        stats.CollectCustom(Stats::SLOTS_WON);
        if (RewardManager != nullptr) {
            // A win can still bring no prize: CreateReward returns null when nothing in the table
            // gives anything now, and the log then says none.
            if (const auto* reward = RewardManager->CreateReward(RewardView::FindManagers(), pdata->Random)) {
                prize = reward->Name;
            }
        }
    } else {
        stats.CollectCustom(Stats::SLOTS_LOST);
    }
    // One flush holds the price, the generator's state, the counters and the prize together.
    pdata->Save();
    Log(fmt::format("SlotMachine: pull {} with symbols {} {} {}, prize {}", _win ? "won" : "lost", _result[0],
                    _result[1], _result[2], prize));

    for (auto* anim : Anims) {
        anim->SetActive(true);
    }
    if (Lever) {
        Lever->SetInteractable(false);
    }
    if (Sound) {
        Sound->PlayOneShot("slot_spin");
    }
    StartRoutine(PullRoutine());
}

engine::Routine SlotMachine::PullRoutine() {
    engine::Image* slots[] = {Slot1, Slot2, Slot3};
    // The pictures are set while the reels are still hidden, so no reel appears with an old
    // symbol.
    for (std::size_t k = 0; k < 3; ++k) {
        slots[k]->SetPicture(Sprites[_result[k] % 3]);
    }
    co_await engine::WaitForSeconds{TimeDelay};
    // With TimeDelay 0.6 the reels appear at 0.6, 1.3 and 2.0 s, and the last animation stops at
    // 2.1 s; the final reel skips the extra delay.
    for (std::size_t k = 0; k < 3; ++k) {
        slots[k]->GetGameObject().SetActive(true);
        co_await engine::WaitForSeconds{ReelSettleSeconds};
        Anims[k]->SetActive(false);
        if (k < 2) {
            co_await engine::WaitForSeconds{TimeDelay};
        }
    }
    if (_win) {
        Winner->SetActive(true);
        if (Sound) {
            Sound->PlayOneShot("slot_win");
        }
        // Holds the highlight before the win panel: 0.6 + 1.254 = 1.854 s at the default delay.
        co_await engine::WaitForSeconds{TimeDelay + WinnerShowSeconds};
        WinScreen->SetActive(true);
    } else {
        LoseScreen->SetActive(true);
    }
}

void SlotMachine::Continue() { GetEngine().Scenes().UnloadScene(SceneIndex); }

}  // namespace fe
