#include <benchmark/benchmark.h>

#include <string>

#include "app/TutorialManager.h"
#include "bench/BenchGame.h"
#include "engine/Label.h"
#include "monetization/FlashSaleScreen.h"
#include "scenes/FlashSaleScreenBuilder.h"

namespace {

using fe::bench::BenchGame;

// A game scene on its fifth start with every business managed, the guide's introduction
// on screen and the flash-sale panel open, played at 60 frames a second.
class GuidedSaleGame {
public:
    GuidedSaleGame()
        : _game("tutorial", [](fe::PlayerData& record, fe::LocalData&, auto&) {
              BenchGame::OwnManaged(record, 25);
              record.StoredBalance = 1e6;
              record.SessionCount = 4;
          }) {
        if (auto* scene = _game.Scene()) {
            _screen = fe::FlashSaleScreenBuilder::ScreenOf(*scene);
            _guide = scene->FindComponent<fe::TutorialManager>();
        }
        if (_screen != nullptr) {
            _screen->Show();
            Frame();
        }
    }
    void Frame() { _game.Frame(); }
    // Everything the benchmark means to measure is live.
    bool Ready() const {
        return _screen != nullptr && _screen->GetGameObject().ActiveInHierarchy() && _guide != nullptr &&
               _guide->ActiveGuide() == fe::TutorialManager::Guide::Introduction;
    }
    const fe::engine::Label& Countdown() const { return *_screen->ExpirationText; }

private:
    BenchGame _game;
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
