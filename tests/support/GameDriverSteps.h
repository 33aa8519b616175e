#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace fe::test {

// Small steps a test takes through the driver, named as a player would do them.
class GameDriverSteps {
public:
    explicit GameDriverSteps(GameProcess& game) : _game(game) {}

    nlohmann::json Send(const std::string& command) { return _game.Send(command); }

    // Runs frames until the game scene is active (the loading scene waits and then loads),
    // then a third of a second more so every business view has refreshed once.
    void WaitForGameScene() {
        for (int i = 0; i < 400; ++i) {
            if (Send("scene")["active"] == "Game") {
                Send("frames 20");
                return;
            }
            Send("frames 5");
        }
        ADD_FAILURE() << "the game scene never became active";
    }

    // Starts deep into a run: the stored player record with changes merged in, then a restart.
    void StartWith(const nlohmann::json& changes) {
        WaitForGameScene();
        Send("pause");
        auto doc = StoredPlayerData();
        doc.merge_patch(changes);
        Send("settings set playerData string " + doc.dump());
        Send("restart");
        WaitForGameScene();
    }

    std::string Text(const std::string& path) {
        const auto answer = Send("get " + path);
        EXPECT_TRUE(answer.contains("text")) << path << " -> " << answer.dump();
        return answer.value("text", std::string());
    }

    bool Active(const std::string& path) { return Send("get " + path).value("active", false); }

    void Click(const std::string& path) {
        const auto answer = Send("click " + path);
        EXPECT_EQ(answer.value("ok", false), true) << path << " -> " << answer.dump();
    }

    nlohmann::json StoredPlayerData() {
        const auto answer = Send("settings playerData");
        EXPECT_EQ(answer.value("type", std::string()), "string") << answer.dump();
        return nlohmann::json::parse(answer.value("value", std::string("{}")));
    }

    int StoredInt(const std::string& key) { return Send("settings " + key).value("value", -1); }

private:
    GameProcess& _game;
};

}  // namespace fe::test
