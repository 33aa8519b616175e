#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/TestLog.h"

namespace fe::bench {

// The real game session over a throwaway data folder, for the frame benchmarks: the caller fills
// the stored record before the game starts, then the game plays ten seconds at 60 frames a second
// so that every business runs and every screen has settled.
class BenchGame {
public:
    using Seed = std::function<void(PlayerData&, LocalData&, engine::SqliteSettings&)>;

    static inline const engine::DateTime Noon = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

    BenchGame(const std::string& name, const Seed& seed, engine::DateTime start = Noon, int warmFrames = 600)
        : _clock(start) {
        _dir = std::filesystem::temp_directory_path() / ("fe-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        if (seed) {
            engine::SqliteSettings settings((_dir / GameSession::SettingsFileName).string(), _log);
            PlayerData record(settings, _log);
            // A record of this version: the start takes nothing from older keys.
            record.LocalDataPorted = true;
            LocalData local(settings, &record);
            local.SetIsFirstTimeLaunch(false);
            seed(record, local, settings);
            record.Save();
        }
        GameSession::Options options;
        options.dataFolder = _dir;
        _session = std::make_unique<GameSession>(options, _clock, _log);
        for (int i = 0; i < warmFrames; ++i) {
            Frame();
        }
    }
    ~BenchGame() {
        _session.reset();
        std::filesystem::remove_all(_dir);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void Frame() {
        _clock.Advance(1.0 / 60);
        _session->Frame(1.0 / 60);
    }
    bool InGame() const {
        auto* active = _session->Engine().Scenes().ActiveScene();
        return active != nullptr && active->BuildIndex() == GameSceneIndex;
    }
    engine::Scene* Scene() const { return InGame() ? _session->Engine().Scenes().ActiveScene() : nullptr; }
    engine::GameObject* Find(const std::string& path) const {
        auto* scene = Scene();
        return scene != nullptr ? scene->Find(path) : nullptr;
    }
    GameSession& Session() { return *_session; }
    const GameSession& Session() const { return *_session; }
    platform::SimulatedClock& Clock() { return _clock; }

    // Every business of the first `count` owned in `units`, researched and managed.
    static void OwnManaged(PlayerData& record, int units, int count = 10) {
        for (int id = 0; id < count; ++id) {
            record.ResearchedGenerators[id] = true;
            record.OwnedGenerators[id] = units;
            record.HiredManagers[id] = true;
        }
    }

private:
    std::filesystem::path _dir;
    test::TestLog _log{256};
    platform::SimulatedClock _clock;
    std::unique_ptr<GameSession> _session;
};

}  // namespace fe::bench
