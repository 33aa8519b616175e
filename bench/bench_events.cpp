#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchGame.h"
#include "economy/LocalData.h"
#include "engine/DateTime.h"
#include "engine/SqliteSettings.h"
#include "events/LocalEventManager.h"
#include "support/TestLog.h"

namespace {

using fe::bench::BenchGame;

const fe::engine::DateTime Start = BenchGame::Noon;

// A player past the events' threshold whose next event is a day away: every frame the event
// manager checks the time, and no event interrupts the measurement.
class EventfulGame {
public:
    EventfulGame()
        : _game("events", [](fe::PlayerData& record, fe::LocalData& local, auto&) {
              BenchGame::OwnManaged(record, 25);
              record.LifetimeEarnings = 5e6;
              record.StoredBalance = 1e6;
              local.SetNextEventTime(Start + std::chrono::hours(24));
          }) {
        if (auto* scene = _game.Scene()) {
            _events = scene->FindComponent<fe::LocalEventManager>();
        }
    }
    void Frame() { _game.Frame(); }
    // The event manager, when the game scene loaded and it takes part in the frames.
    fe::LocalEventManager* Events() const {
        return _events != nullptr && _events->EventsCanOccur() ? _events : nullptr;
    }

private:
    BenchGame _game;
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
