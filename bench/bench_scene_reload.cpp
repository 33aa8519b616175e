#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "economy/BalanceManager.h"
#include "economy/InvestorView.h"
#include "engine/Engine.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"
#include "upgrades/UpgradeScreen.h"

namespace {

using fe::bench::BenchGame;

// The game scene is ready to play once the record is loaded and the upgrade lists are made.
bool Ready(fe::engine::Scene& scene) {
    auto* balance = scene.FindComponent<fe::BalanceManager>();
    auto* upgrades = scene.FindComponent<fe::UpgradeScreen>();
    return balance != nullptr && balance->Initialized && upgrades != nullptr && upgrades->IsBuilt();
}

// One investor claim and everything it sets off until the next run can be played: the game scene
// destroyed, the loading scene shown, the game scene built anew, woken and started. The greedy
// player of a simulated day does this about 150 times, in frames of a second.
void BM_ClaimAndReload(benchmark::State& state) {
    BenchGame game("reload", [](fe::PlayerData& record, fe::LocalData&, auto&) {
        BenchGame::OwnManaged(record, 25, 5);
        record.StoredBalance = 1e9;
    });
    if (!game.InGame()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    const auto frame = [&game] {
        game.Clock().Advance(1.0);
        game.Session().Frame(1.0);
    };
    int frames = 0;
    for (auto _ : state) {
        game.Scene()->FindComponent<fe::InvestorView>()->Claim();
        frames = 0;
        // The new scene may take the old one's memory, so the way back is told by the loading
        // scene seen in between.
        bool left = false;
        for (;;) {
            frame();
            ++frames;
            fe::engine::Scene* now = game.Scene();
            left = left || now == nullptr;
            if ((left && now != nullptr && Ready(*now)) || frames > 100) {
                break;
            }
        }
        if (frames > 100) {
            state.SkipWithError("the game scene did not come back");
            return;
        }
    }
    state.counters["frames"] = frames;
    state.counters["components"] = static_cast<double>(game.Scene()->FindComponents<fe::engine::Component>().size());
}
BENCHMARK(BM_ClaimAndReload)->Unit(benchmark::kMillisecond);

// Has nothing of its own to do each frame; stands for the labels and images of a screen.
class Plain : public fe::engine::Component {};

// Stands for a view that redraws each frame.
class Ticking : public fe::engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// Stands for the one systems component a screen looks up.
class Marker : public fe::engine::Component {};

// A bare engine with one scene of `rows` list entries under one content object, each entry an
// object with two children and four components, as the upgrade lists build theirs.
class EntryScene {
public:
    explicit EntryScene(int rows) {
        _engine.Scenes().Register(0, "Entries", [this, rows](fe::engine::Scene& s) -> fe::engine::SceneBuild {
            content = &s.CreateObject("Content");
            for (int i = 0; i < rows; ++i) {
                AddEntry(*content, i);
            }
            s.CreateObject("Systems").AddComponent<Marker>();
            co_return;
        });
        _engine.Scenes().LoadScene(0);
        _engine.Frame(1.0 / 60);
    }
    static fe::engine::GameObject& AddEntry(fe::engine::GameObject& content, int i) {
        auto& entry = content.CreateChild("Entry_" + std::to_string(i));
        entry.AddComponent<Ticking>();
        entry.CreateChild("Label").AddComponent<Plain>();
        auto& button = entry.CreateChild("Button");
        button.AddComponent<Plain>();
        button.AddComponent<Plain>();
        return entry;
    }
    fe::engine::Engine& Engine() { return _engine; }
    fe::engine::Scene& Scene() { return *_engine.Scenes().ActiveScene(); }
    fe::engine::GameObject* content = nullptr;

private:
    fe::test::TestLog _log;
    fe::engine::SqliteSettings _settings{":memory:", _log};
    fe::test::TestDevice _device;
    fe::engine::Engine _engine{_settings, _log, _device};
};

// One entry destroyed and one added back, then a frame: the cost of a purchase taking its item
// off a list, as the scene grows. Linear destroys keep this flat per entry.
void BM_DestroyOneEntry(benchmark::State& state) {
    EntryScene scene(static_cast<int>(state.range(0)));
    int next = static_cast<int>(state.range(0));
    for (auto _ : state) {
        scene.content->Children().front()->Destroy();
        EntryScene::AddEntry(*scene.content, next++);
        scene.Engine().Frame(1.0 / 60);
    }
}
BENCHMARK(BM_DestroyOneEntry)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// As above, with the new entry's button given a step order of its own as it is made, as the
// upgrade lists' click sounds are: the newcomer is sorted in like any other, not the whole scene.
void BM_ReplaceOrderedEntry(benchmark::State& state) {
    EntryScene scene(static_cast<int>(state.range(0)));
    int next = static_cast<int>(state.range(0));
    for (auto _ : state) {
        scene.content->Children().front()->Destroy();
        auto& entry = EntryScene::AddEntry(*scene.content, next++);
        entry.Find("Button")->AddComponent<Plain>().SetExecutionOrder(-50);
        scene.Engine().Frame(1.0 / 60);
    }
}
BENCHMARK(BM_ReplaceOrderedEntry)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A whole list of entries dropped in one frame and built again, as a list given a new source does.
void BM_DropAndRebuildEntries(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    EntryScene scene(rows);
    int next = rows;
    for (auto _ : state) {
        const std::vector<fe::engine::GameObject*> entries = scene.content->Children();
        for (auto* entry : entries) {
            entry->Destroy();
        }
        for (int i = 0; i < rows; ++i) {
            EntryScene::AddEntry(*scene.content, next++);
        }
        scene.Engine().Frame(1.0 / 60);
    }
}
BENCHMARK(BM_DropAndRebuildEntries)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole scene of entries built, woken, started and torn down.
void BM_BuildAndTearDown(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        EntryScene scene(rows);
        scene.Engine().Scenes().UnloadAll();
    }
}
BENCHMARK(BM_BuildAndTearDown)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A component found by type in a scene of many others, as screens and the simulator look theirs up.
void BM_FindComponentByType(benchmark::State& state) {
    EntryScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Scene().FindComponent<Marker>());
        benchmark::DoNotOptimize(scene.Scene().FindComponents<Ticking>().size());
    }
}
BENCHMARK(BM_FindComponentByType)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
