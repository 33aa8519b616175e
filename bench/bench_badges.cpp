#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "progression/BadgeTracker.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"

namespace {

namespace fs = std::filesystem;

// The game scene of a player in mid game, every business owned with a manager but few
// badges earned, so the tracker tests nearly all 62 conditions every frame; the upgrades
// screen stays open on its items tab and the badges screen over it, so every item view and
// badge picture refreshes each frame too.
class BadgeGame {
public:
    BadgeGame() {
        _dir = fs::temp_directory_path() / ("fe-bench-badges-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        {
            fe::engine::SqliteSettings settings((_dir / fe::GameSession::SettingsFileName).string(), _log);
            fe::PlayerData record(settings, _log);
            // Nine businesses keep every badge that asks for all ten from being earned.
            for (int id = 0; id < 9; ++id) {
                record.ResearchedGenerators[id] = true;
                record.OwnedGenerators[id] = 150;
                record.HiredManagers[id] = true;
            }
            record.StoredBalance = 1e15;
            record.Investors = 5e3;
            record.Save();
        }
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
        auto* scene = _session->Engine().Scenes().ActiveScene();
        if (scene == nullptr || scene->BuildIndex() != fe::GameSceneIndex) {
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
    ~BadgeGame() {
        _session.reset();
        fs::remove_all(_dir);
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    fe::BadgeTracker* Tracker() const { return _tracker; }

private:
    fs::path _dir;
    fe::engine::Log _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 24, 9, 0, 0)};
    std::unique_ptr<fe::GameSession> _session;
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
