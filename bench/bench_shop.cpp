#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGame.h"
#include "monetization/IAPManager.h"

namespace {

using fe::bench::BenchGame;

// A game scene with all ten businesses owned, managed and enhanced, coins for every booster,
// and the shop open over it, so every shop row checks its price and flag each frame.
class ShopGame {
public:
    ShopGame()
        : _game("shop", [](fe::PlayerData& record, fe::LocalData&, fe::engine::SqliteSettings& settings) {
              BenchGame::OwnManaged(record, 25);
              for (int id = 0; id < 10; ++id) {
                  record.EnhancedGenerators.push_back(id);
              }
              record.StoredBalance = 1e12;
              settings.SetInt(fe::IAPManager::COINS_KEY, 100000);
          }) {
        if (auto* shop = _game.Find("Panels/Shop")) {
            shop->SetActive(true);
            _shopOpen = true;
        }
        Frame();
    }
    void Frame() { _game.Frame(); }
    bool Ready() const { return _shopOpen && _game.InGame(); }
    std::size_t Flushes() { return _game.Session().Settings().FlushCount(); }

private:
    BenchGame _game;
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
