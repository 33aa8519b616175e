#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/TutorialManager.h"
#include "economy/PlayerData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SqliteSettings.h"
#include "monetization/FlashSaleScreen.h"
#include "platform/SimulatedClock.h"
#include "scenes/FlashSaleScreenBuilder.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"

namespace {

namespace fs = std::filesystem;

// A game scene on its fifth start with every business managed, the guide's introduction
// on screen and the flash-sale panel open, played at 60 frames a second.
class GuidedSaleGame {
public:
    GuidedSaleGame() {
        _dir = fs::temp_directory_path() / ("fe-bench-tutorial-" + std::to_string(::getpid()));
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
            record.StoredBalance = 1e6;
            record.SessionCount = 4;
            record.Save();
            settings.SetInt("FirstTimeRun", 0);
            settings.Flush();
        }
        fe::GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
        if (auto* scene = Scene()) {
            _screen = fe::FlashSaleScreenBuilder::ScreenOf(*scene);
            _guide = scene->FindComponent<fe::TutorialManager>();
        }
        if (_screen != nullptr) {
            _screen->Show();
            Frame();
        }
    }
    ~GuidedSaleGame() {
        _session.reset();
        fs::remove_all(_dir);
    }
    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    fe::engine::Scene* Scene() const {
        auto* active = _session->Engine().Scenes().ActiveScene();
        return active != nullptr && active->BuildIndex() == fe::GameSceneIndex ? active : nullptr;
    }
    // Everything the benchmark means to measure is live.
    bool Ready() const {
        return _screen != nullptr && _screen->GetGameObject().ActiveInHierarchy() && _guide != nullptr &&
               _guide->ActiveGuide() == fe::TutorialManager::Guide::Introduction;
    }
    const fe::engine::Label& Countdown() const { return *_screen->ExpirationText; }

private:
    fs::path _dir;
    fe::engine::Log _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    std::unique_ptr<fe::GameSession> _session;
    fe::FlashSaleScreen* _screen = nullptr;
    fe::TutorialManager* _guide = nullptr;
};

// One whole frame with the guide, the flash sale and its open panel live. The counter shows
// how often the countdown text was rebuilt per second of play: once, when its second changes.
void BM_FrameWithGuideAndOpenSale(benchmark::State& state) {
    GuidedSaleGame game;
    if (!game.Ready()) {
        state.SkipWithError("the guide or the open flash-sale panel is not live");
        return;
    }
    std::string shown = game.Countdown().Text();
    std::int64_t rebuilds = 0;
    for (auto _ : state) {
        game.Frame();
        if (game.Countdown().Text() != shown) {
            shown = game.Countdown().Text();
            ++rebuilds;
        }
    }
    const double playedSeconds = static_cast<double>(state.iterations()) / 60.0;
    state.counters["countdownRebuildsPerSecond"] = playedSeconds > 0 ? static_cast<double>(rebuilds) / playedSeconds
                                                                     : 0;
}
BENCHMARK(BM_FrameWithGuideAndOpenSale)->Unit(benchmark::kMicrosecond);

}  // namespace
