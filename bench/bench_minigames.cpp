#include <benchmark/benchmark.h>

#include <chrono>

#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "bench/BenchGame.h"
#include "economy/BalanceManager.h"
#include "minigames/MiniGameTables.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/RewardManager2.h"
#include "minigames/RewardView.h"
#include "minigames/SlotMachine.h"

namespace {

using fe::bench::BenchGame;

// A game of ten owned and managed businesses with the mini-games screen open and its
// countdown running (no free try left, a refill pending), played at 60 frames a second.
class MiniGamesOpen {
public:
    MiniGamesOpen()
        : _game("minigames", [](fe::PlayerData& record, fe::LocalData& local, auto&) {
              BenchGame::OwnManaged(record, 25);
              record.StoredBalance = 1e12;
              local.SetFreeGameTries(0);
              local.SetTriesRefundDate(BenchGame::Noon + std::chrono::minutes(10));
          }) {
        if (auto* screen = fe::GlobalRefs::MiniGamesScreen) {
            screen->UIManager->ShowGames();
        }
        Frame();
    }
    void Frame() { _game.Frame(); }
    bool Ready() const {
        const auto* screen = fe::GlobalRefs::MiniGamesScreen;
        return _game.InGame() && screen && screen->CurTries() == 0 && screen->NoTriesPanel->ActiveInHierarchy();
    }

private:
    BenchGame _game;
};

// One frame of the game scene with the mini-games screen open and counting down.
void BM_GameFrameWithMiniGamesOpen(benchmark::State& state) {
    MiniGamesOpen game;
    if (!game.Ready()) {
        state.SkipWithError("the mini-games screen is not open with its countdown");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_GameFrameWithMiniGamesOpen)->Unit(benchmark::kMicrosecond);

// Deciding a pull and drawing its prize from the game's own table, without paying it.
void BM_SlotDecisionAndPrizeDraw(benchmark::State& state) {
    MiniGamesOpen game;
    auto* scene = fe::GlobalRefs::BalanceManager ? &fe::GlobalRefs::BalanceManager->GetGameObject() : nullptr;
    if (scene == nullptr) {
        state.SkipWithError("no game scene");
        return;
    }
    auto& machine = scene->AddComponent<fe::SlotMachine>();
    auto& table = scene->AddComponent<fe::RewardManager2>();
    table.Rewards = fe::MiniGameTables::Prizes();
    fe::engine::GameRandom random;
    table.BuildTable(random);
    machine.WinChance = fe::MiniGameTables::WinChance;
    const auto bman = fe::RewardView::FindManagers();
    for (auto _ : state) {
        bool win = false;
        benchmark::DoNotOptimize(machine.CalculateRevolutions(3, 3, win, random));
        benchmark::DoNotOptimize(table.PickReward(bman, random));
    }
}
BENCHMARK(BM_SlotDecisionAndPrizeDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
