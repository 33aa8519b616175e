#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/IDevice.h"
#include "engine/ScrollView.h"
#include "engine/SqliteSettings.h"
#include "scenes/MainScreenBuilder.h"
#include "scenes/UpgradeScreenBuilder.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"
#include "upgrades/UpgradeScreen.h"
#include "upgrades/UpgradesDB.h"

namespace {

using namespace fe;

// A cash catalogue of n rows over the ten businesses and every business, rising in price.
std::vector<std::string> CashLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        lines.push_back(std::to_string(i % 11 - 1) + "|Upgrade " + std::to_string(i) + "|" +
                        std::to_string(1000.0 * (i + 1)) + "|0|3");
    }
    return lines;
}

// The game's upgrade screen, open on the cash list, over a catalogue of n cash upgrades, with
// every business owned so that each entry's buy control has real work every frame.
struct UpgradeScene {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    BalanceManager* balance = nullptr;
    UpgradeScreen* screen = nullptr;
    engine::ScrollView* scroll = nullptr;

    explicit UpgradeScene(int n) {
        const auto text = CashLines(n);
        const std::vector<std::string_view> lines(text.begin(), text.end());
        std::string error;
        UpgradesDB::LoadInternal(lines, error);
        UpgradesDB::LoadInvestorStrings();
        engine.Scenes().Register(1, "Upgrades", [this](engine::Scene& s) -> engine::SceneBuild {
            MainScreenBuilder::Systems systems;
            systems.object = &s.CreateObject("Systems");
            balance = &systems.object->AddComponent<BalanceManager>();
            balance->PlayerData = std::make_unique<PlayerData>();
            for (int id = 0; id < 10; ++id) {
                balance->PlayerData->OwnedGenerators[id] = 1;
            }
            systems.balance = balance;
            auto& panel = UpgradeScreenBuilder::Build(s, systems);
            panel.SetActive(true);
            scroll = panel.Find("Card/CashList/Scroll")->GetComponent<engine::ScrollView>();
            scroll->SetInertia(false);
            co_return;
        });
        engine.Scenes().LoadScene(1);
        for (int i = 0; i < 3; ++i) {
            engine.Frame(1.0 / 60);
        }
        screen = UpgradeScreenBuilder::ScreenOf(*engine.Scenes().ActiveScene());
    }
};

// One frame of the open screen at rest: the bound entries re-read whether they are affordable.
void BM_UpgradeScreenFrame(benchmark::State& state) {
    UpgradeScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.balance->Balance += 1000.0;
        scene.engine.Frame(1.0 / 60);
    }
    state.SetLabel(std::to_string(scene.screen->CashSource()->Count()) + " entries");
}

// One frame while the player drags the list: the window moves and the entries entering it are bound.
void BM_UpgradeScreenScrollFrame(benchmark::State& state) {
    UpgradeScene scene(static_cast<int>(state.range(0)));
    float direction = -23.0f;
    for (auto _ : state) {
        const float before = scene.scroll->ScrollOffset().y;
        scene.scroll->ScrollBy({0.0f, direction});
        // Turn at the ends, and within the first 5000 units so both sizes scroll the same way.
        if (scene.scroll->ScrollOffset().y == before || before > 5000.0f) {
            direction = -direction;
        }
        scene.engine.Frame(1.0 / 60);
    }
}

BENCHMARK(BM_UpgradeScreenFrame)->Arg(50)->Arg(600);
BENCHMARK(BM_UpgradeScreenScrollFrame)->Arg(50)->Arg(600);

}  // namespace
