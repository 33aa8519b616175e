#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/MemorySettings.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "frontend/sim/DataFolderCopy.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/TestLog.h"
#include "upgrades/UpgradeScreen.h"

namespace fe::bench {

// The game as the simulator plays it: settings kept in memory, frames of a whole second, every
// business owned and managed so each frame pays and refreshes all of them. A simulated day is
// 86,400 such frames and tens of thousands of purchases.
class SecondFrames {
public:
    explicit SecondFrames(int units) : _folder(fe::sim::DataFolderCopy::Empty()) {
        {
            fe::engine::MemorySettings settings(_image);
            fe::PlayerData record(settings, _log);
            record.LocalDataPorted = true;
            fe::LocalData local(settings, &record);
            local.SetIsFirstTimeLaunch(false);
            for (int id = 0; id < 10; ++id) {
                record.ResearchedGenerators[id] = true;
                record.OwnedGenerators[id] = units;
                record.HiredManagers[id] = true;
            }
            record.StoredBalance = 1e12;
            record.Save();
        }
        fe::GameSession::Options options;
        options.dataFolder = _folder->Path();
        options.settingsInMemory = &_image;
        _session = std::make_unique<fe::GameSession>(options, _clock, _log);
        // The first frames load the game scene and build its lists; then every screen has settled.
        for (int i = 0; i < 120 && !Ready(); ++i) {
            Frame(1.0 / 60);
        }
        for (int i = 0; i < 10; ++i) {
            Frame(1.0);
        }
    }
    ~SecondFrames() { _session.reset(); }
    SecondFrames(const SecondFrames&) = delete;
    SecondFrames& operator=(const SecondFrames&) = delete;

    void Frame(double seconds) {
        _clock.Advance(seconds);
        _session->Frame(seconds);
    }
    fe::engine::Scene* Scene() const {
        auto* active = _session->Engine().Scenes().ActiveScene();
        return active != nullptr && active->BuildIndex() == fe::GameSceneIndex ? active : nullptr;
    }
    bool Ready() const {
        auto* scene = Scene();
        auto* balance = scene != nullptr ? scene->FindComponent<fe::BalanceManager>() : nullptr;
        auto* upgrades = scene != nullptr ? scene->FindComponent<fe::UpgradeScreen>() : nullptr;
        return balance != nullptr && balance->Initialized && upgrades != nullptr && upgrades->IsBuilt() &&
               !scene->FindComponents<fe::SimpleGeneratorView>().empty();
    }

private:
    fe::test::TestLog _log{256};
    fe::platform::SimulatedClock _clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    fe::engine::MemorySettings::Image _image;
    std::unique_ptr<fe::sim::DataFolderCopy> _folder;
    std::unique_ptr<fe::GameSession> _session;
};

inline bool Loaded(const SecondFrames& game, benchmark::State& state) {
    if (!game.Ready()) {
        state.SkipWithError("the game scene did not load");
        return false;
    }
    return true;
}

}  // namespace fe::bench
