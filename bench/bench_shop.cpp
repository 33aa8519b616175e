#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SqliteSettings.h"
#include "monetization/IAPManager.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"

namespace {

namespace fs = std::filesystem;

// A game scene with all ten businesses owned, managed and enhanced, coins for every booster,
// and the shop open over it, so every shop row checks its price and flag each frame.
class ShopGame {
public:
    ShopGame() {
        _dir = fs::temp_directory_path() / ("fe-bench-shop-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        {
            fe::engine::SqliteSettings settings((_dir / fe::GameSession::SettingsFileName).string(), _log);
            fe::PlayerData record(settings, _log);
            for (int id = 0; id < 10; ++id) {
                record.ResearchedGenerators[id] = true;
                record.OwnedGenerators[id] = 25;
                record.HiredManagers[id] = true;
                record.EnhancedGenerators.push_back(id);
            }
            record.StoredBalance = 1e12;
            settings.SetInt(fe::IAPManager::COINS_KEY, 100000);
            record.Save();
        }
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
        if (auto* scene = _session->Engine().Scenes().ActiveScene()) {
            if (auto* shop = scene->Find("Panels/Shop")) {
                shop->SetActive(true);
                _shopOpen = true;
            }
        }
        Frame();
    }
    ~ShopGame() {
        _session.reset();
        fs::remove_all(_dir);
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    bool Ready() const {
        auto* active = _session->Engine().Scenes().ActiveScene();
        return _shopOpen && active && active->BuildIndex() == fe::GameSceneIndex;
    }
    std::size_t Flushes() const { return _session->Settings().FlushCount(); }

private:
    fs::path _dir;
    fe::engine::Log _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    std::unique_ptr<fe::GameSession> _session;
    bool _shopOpen = false;
};

// One frame of the whole game scene with the shop open and every business enhanced. The
// coins and the one-time flags come from the settings' memory: the counter shows that no
// frame writes to the device.
void BM_GameFrameWithTheShopOpen(benchmark::State& state) {
    ShopGame game;
    if (!game.Ready()) {
        state.SkipWithError("the game scene or its shop did not load");
        return;
    }
    const std::size_t flushes = game.Flushes();
    for (auto _ : state) {
        game.Frame();
    }
    state.counters["flushes"] = static_cast<double>(game.Flushes() - flushes);
}
BENCHMARK(BM_GameFrameWithTheShopOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
