#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SqliteSettings.h"
#include "minigames/MiniGameTables.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/RewardManager2.h"
#include "minigames/RewardView.h"
#include "minigames/SlotMachine.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"

namespace {

namespace fs = std::filesystem;

// A game of ten owned and managed businesses with the mini-games screen open and its
// countdown running (no free try left, a refill pending), played at 60 frames a second.
class MiniGamesOpen {
public:
    MiniGamesOpen() {
        _dir = fs::temp_directory_path() / ("fe-bench-minigames-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        {
            fe::engine::SqliteSettings settings((_dir / fe::GameSession::SettingsFileName).string(), _log);
            fe::PlayerData record(settings, _log);
            for (int id = 0; id < 10; ++id) {
                record.ResearchedGenerators[id] = true;
                record.OwnedGenerators[id] = 25;
                record.HiredManagers[id] = true;
            }
            record.StoredBalance = 1e12;
            fe::LocalData local(settings, &record);
            local.SetFreeGameTries(0);
            local.SetTriesRefundDate(_clock.Now() + std::chrono::minutes(10));
            record.Save();
        }
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
        if (auto* screen = fe::GlobalRefs::MiniGamesScreen) {
            screen->UIManager->ShowGames();
        }
        Frame();
    }
    ~MiniGamesOpen() {
        _session.reset();
        fs::remove_all(_dir);
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    bool Ready() const {
        auto* active = _session->Engine().Scenes().ActiveScene();
        const auto* screen = fe::GlobalRefs::MiniGamesScreen;
        return active && active->BuildIndex() == fe::GameSceneIndex && screen && screen->CurTries() == 0 &&
               screen->NoTriesPanel->ActiveInHierarchy();
    }

private:
    fs::path _dir;
    fe::engine::Log _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    std::unique_ptr<fe::GameSession> _session;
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
