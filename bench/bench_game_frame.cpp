#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "economy/PlayerData.h"
#include "engine/Log.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"

namespace {

namespace fs = std::filesystem;

// A game scene in which all ten businesses are owned and managed, played at 60 frames a second.
class ManagedGame {
public:
    explicit ManagedGame(int units) {
        _dir = fs::temp_directory_path() /
               ("fe-bench-frame-" + std::to_string(::getpid()) + "-" + std::to_string(units));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        {
            fe::engine::SqliteSettings settings((_dir / fe::GameSession::SettingsFileName).string(), _log);
            fe::PlayerData record(settings, _log);
            for (int id = 0; id < 10; ++id) {
                record.ResearchedGenerators[id] = true;
                record.OwnedGenerators[id] = units;
                record.HiredManagers[id] = true;
            }
            record.StoredBalance = 1e12;
            record.Save();
        }
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
    }
    ~ManagedGame() {
        _session.reset();
        fs::remove_all(_dir);
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    bool InGame() const {
        auto* active = _session->Engine().Scenes().ActiveScene();
        return active && active->BuildIndex() == fe::GameSceneIndex;
    }

private:
    fs::path _dir;
    fe::engine::Log _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    std::unique_ptr<fe::GameSession> _session;
};

// One frame of the whole game scene; the argument is the units owned of every business
// (25 keeps cycles longer than a frame, 400 makes the fast ones pay continuously).
void BM_GameSceneFrame(benchmark::State& state) {
    ManagedGame game(static_cast<int>(state.range(0)));
    if (!game.InGame()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_GameSceneFrame)->Arg(25)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
