#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/Button.h"
#include "progression/BadgeTracker.h"

namespace {

using fe::bench::BenchGame;

// The game scene of a player in mid game, every business owned with a manager but few
// badges earned, so the tracker tests nearly all 62 conditions every frame; the upgrades
// screen stays open on its items tab and the badges screen over it, so every item view and
// badge picture refreshes each frame too.
class BadgeGame {
public:
    BadgeGame()
        : _game(
              "badges",
              [](fe::PlayerData& record, fe::LocalData&, auto&) {
                  // Nine businesses keep every badge that asks for all ten from being earned.
                  BenchGame::OwnManaged(record, 150, 9);
                  record.StoredBalance = 1e15;
                  record.Investors = 5e3;
              },
              fe::engine::DateTime::FromCivil(2026, 12, 24, 9, 0, 0)) {
        auto* scene = _game.Scene();
        if (scene == nullptr) {
            return;
        }
        for (const char* panel : {"Panels/Upgrades", "Panels/Badges"}) {
            if (auto* object = scene->Find(panel)) {
                object->SetActive(true);
            }
        }
        if (auto* tab = scene->Find("Panels/Upgrades/Card/ItemTab")) {
            tab->GetComponent<fe::engine::Button>()->Click();
        }
        Frame();
        _tracker = scene->FindComponent<fe::BadgeTracker>();
    }
    void Frame() { _game.Frame(); }
    fe::BadgeTracker* Tracker() const { return _tracker; }

private:
    BenchGame _game;
    fe::BadgeTracker* _tracker = nullptr;
};

// One whole frame with the tracker, the item views and the badge pictures live.
void BM_FrameWithBadgesAndItems(benchmark::State& state) {
    BadgeGame game;
    if (game.Tracker() == nullptr) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_FrameWithBadgesAndItems)->Unit(benchmark::kMicrosecond);

// The tracker's own frame step: the conditions of every badge not yet earned.
void BM_BadgeTrackerStep(benchmark::State& state) {
    BadgeGame game;
    auto* tracker = game.Tracker();
    if (tracker == nullptr) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (auto _ : state) {
        tracker->Update();
    }
}
BENCHMARK(BM_BadgeTrackerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
