#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/DateTime.h"
#include "engine/SqliteSettings.h"
#include "events/LocalEventManager.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/SeededDataFolder.h"
#include "support/TestLog.h"

namespace {

namespace fs = std::filesystem;

const fe::engine::DateTime Start = fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

// A player past the events' threshold whose next event is a day away: every frame the event
// manager checks the time, and no event interrupts the measurement.
class EventfulGame {
public:
    EventfulGame() : _dir(fs::temp_directory_path() / ("fe-bench-events-" + std::to_string(::getpid()))) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        fe::test::SeedDataFolder(_dir, [](fe::PlayerData& record, fe::LocalData& local) {
            for (int id = 0; id < 10; ++id) {
                record.OwnedGenerators[id] = 25;
                record.HiredManagers[id] = true;
            }
            record.LifetimeEarnings = 5e6;
            record.StoredBalance = 1e6;
            local.SetNextEventTime(Start + std::chrono::hours(24));
        });
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
        if (auto* scene = _session->Engine().Scenes().GetSceneByIndex(fe::GameSceneIndex)) {
            _events = scene->FindComponent<fe::LocalEventManager>();
        }
    }
    ~EventfulGame() {
        _session.reset();
        fs::remove_all(_dir);
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    // The event manager, when the game scene loaded and it takes part in the frames.
    fe::LocalEventManager* Events() const {
        return _events != nullptr && _events->EventsCanOccur() ? _events : nullptr;
    }

private:
    fs::path _dir;
    fe::test::TestLog _log{256};
    fe::platform::SimulatedClock _clock{Start};
    std::unique_ptr<fe::GameSession> _session;
    fe::LocalEventManager* _events = nullptr;
};

// One frame of the whole game scene with the events live.
void BM_GameSceneFrameWithEvents(benchmark::State& state) {
    EventfulGame game;
    if (game.Events() == nullptr) {
        state.SkipWithError("the game scene did not load with its events live");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_GameSceneFrameWithEvents)->Unit(benchmark::kMicrosecond);

// The event manager's own frame step: a comparison with the next time read at start.
void BM_EventManagerStep(benchmark::State& state) {
    EventfulGame game;
    auto* events = game.Events();
    if (events == nullptr) {
        state.SkipWithError("the game scene did not load with its events live");
        return;
    }
    for (auto _ : state) {
        events->Update();
    }
}
BENCHMARK(BM_EventManagerStep);

// What each frame would add if it read the stored next time again: the lookup in the stored
// settings and the text parsed into a date.
void BM_StoredNextEventTimeRead(benchmark::State& state) {
    fe::test::TestLog log{16};
    fe::engine::SqliteSettings settings(":memory:", log);
    fe::LocalData local(settings, nullptr);
    local.SetNextEventTime(Start + std::chrono::hours(24));
    for (auto _ : state) {
        benchmark::DoNotOptimize(local.NextEventTime());
    }
}
BENCHMARK(BM_StoredNextEventTimeRead);

}  // namespace
