#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "monetization/LootboxCatalog.h"
#include "monetization/LootboxOpenView.h"
#include "monetization/LootboxRewardManager.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/TestLog.h"

namespace {

namespace fs = std::filesystem;

// A new player's game scene with the rewards on screen: the daily bonus row and its timer, or a
// lootbox panel whose reveal keeps running, with the rewards count on the main screen throughout.
class RewardsGame {
public:
    explicit RewardsGame(const char* tag) {
        _dir = fs::temp_directory_path() / ("fe-bench-rewards-" + std::to_string(::getpid()) + "-" + tag);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 300; ++i) {
            Frame();
        }
    }
    ~RewardsGame() {
        _session.reset();
        fs::remove_all(_dir);
    }
    fe::engine::GameObject* Find(const std::string& path) const {
        auto* scene = _session->Engine().Scenes().GetSceneByIndex(fe::GameSceneIndex);
        return scene != nullptr ? scene->Find(path) : nullptr;
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }

private:
    fs::path _dir;
    fe::test::TestLog _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    std::unique_ptr<fe::GameSession> _session;
};

// One frame of the game scene with the daily bonus screen open: seven day items and the timer
// redraw every frame.
void BM_FrameWithDailyBonusOpen(benchmark::State& state) {
    RewardsGame game("daily");
    auto* screen = game.Find("Panels/DailyBonus");
    if (screen == nullptr) {
        state.SkipWithError("the daily bonus screen was not built");
        return;
    }
    screen->SetActive(true);
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_FrameWithDailyBonusOpen)->Unit(benchmark::kMicrosecond);

// One frame with a lootbox panel revealing: the panel is opened again whenever its reveal ends,
// so every measured frame has lit reveal slots recolouring themselves and a routine waiting.
void BM_FrameWithLootboxRevealing(benchmark::State& state) {
    RewardsGame game("reveal");
    auto* panel = game.Find("Panels/RewardsLootbox");
    auto* view = panel != nullptr ? panel->GetComponent<fe::LootboxOpenView>() : nullptr;
    if (view == nullptr) {
        state.SkipWithError("the rewards lootbox panel was not built");
        return;
    }
    view->DefaultRewardCount = 5;
    for (auto _ : state) {
        if (!view->Revealing()) {
            state.PauseTiming();
            view->Prepare();
            fe::GlobalRefs::PlayerData->AvailableRewards = 1;
            view->OpenLootbox();
            state.ResumeTiming();
        }
        game.Frame();
    }
}
BENCHMARK(BM_FrameWithLootboxRevealing)->Unit(benchmark::kMicrosecond);

// Drawing one box of the game's table, by size: the rarity draw and the pick among candidates.
void BM_DrawLootbox(benchmark::State& state) {
    const auto& candidates = fe::LootboxCatalog::Candidates();
    fe::PlayerData owner;
    owner.OwnedGenerators = {{0, 1}, {1, 1}, {2, 1}};
    fe::engine::GameRandom random(1);
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto lb = fe::LootboxRewardManager::Draw(candidates, size, owner, random);
        benchmark::DoNotOptimize(lb);
    }
    state.SetItemsProcessed(state.iterations() * size);
}
BENCHMARK(BM_DrawLootbox)->Arg(1)->Arg(5);

}  // namespace
