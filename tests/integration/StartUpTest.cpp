/*
 * Runs the game as a separate process over a temporary data folder and talks to it with text
 * commands that are answered in JSON. The tests step through loading, pause, quit and restart,
 * then read back what was stored. The player record does not exist until the first pause, so a
 * test pauses before it calls StoredPlayerData. A second process over the same folder shows what
 * outlives the first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

using nlohmann::json;

// Runs frames one at a time until the game scene is active; returns the loading bar fills seen.
std::vector<double> RunUntilGameScene(GameProcess& game) {
    std::vector<double> fills;
    // The limit of 200 frames keeps a game that hangs while loading from hanging the test.
    for (int i = 0; i < 200; ++i) {
        // The fill is read before the frame is run, so the last value kept is from before the
        // frame that activated the game scene. That is why the caller can expect it to be below
        // 1.0.
        auto fill = game.Send("get LoadingScreen/ProgressBar/Fill");
        if (fill.contains("fill")) {
            fills.push_back(fill["fill"].get<double>());
        }
        game.Send("frames 1");
        if (game.Send("scene")["active"] == "Game") {
            return fills;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with the
    // fills gathered so far.
    ADD_FAILURE() << "the game scene never became active";
    return fills;
}

// The record is JSON text inside a string setting, so it is parsed a second time here after Send
// has parsed the answer. With no record stored, the type check fails and get then throws, which
// also ends the test as a failure.
json StoredPlayerData(GameProcess& game) {
    auto answer = game.Send("settings playerData");
    EXPECT_EQ(answer["type"], "string") << answer.dump();
    return json::parse(answer["value"].get<std::string>());
}

TEST(StartUp, FirstLaunchPauseQuitRestartCountsSessionsAndStoresStamps) {
    TempDir dir;
    GameProcess game(dir.Path(), "2026-12-23T10:00:00");

    EXPECT_EQ(game.Send("scene")["active"], "Loading");
    const auto fills = RunUntilGameScene(game);
    // The bar only moves forward and shows a partial load on the way.
    ASSERT_FALSE(fills.empty());
    for (std::size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GE(fills[i], fills[i - 1]);
    }
    EXPECT_GT(fills.back(), 0.0);
    EXPECT_LT(fills.back(), 1.0);

    // Nothing of the player record is stored before the first pause.
    EXPECT_TRUE(game.Send("settings playerData").contains("error"));
    game.Send("frames 2");
    const auto log = game.Send("log")["lines"];
    EXPECT_NE(std::find(log.begin(), log.end(), "Auth = True"), log.end()) << log.dump();

    game.Send("advance 90");
    // The clock is read after the advance and right before the pause, with no frame in between, so
    // both stamps can be compared with it.
    const std::string pausedAt = game.Send("clock")["clock"];
    ASSERT_EQ(game.Send("pause")["ok"], true);

    auto doc = StoredPlayerData(game);
    EXPECT_EQ(doc["SessionCount"], 1);
    EXPECT_EQ(doc["StoredBalance"], 4.0);
    EXPECT_EQ(doc["Level"], 1);
    EXPECT_EQ(doc["ResearchedGenerators"].size(), 9u);
    EXPECT_TRUE(doc["LocalDataPorted"].get<bool>());
    EXPECT_EQ(game.Send("settings FirstTimeRun")["value"], 0);
    // The stamps are the clock's time at the pause, in the stored-settings form (whole seconds).
    const std::string expectedStamp = pausedAt.substr(0, 10) + " " + pausedAt.substr(11, 8);
    // A clock of 2026-12-23T10:01:30 gives the stamp 2026-12-23 10:01:30: ten characters of date,
    // the T skipped, then eight of time.
    EXPECT_EQ(game.Send("settings LAST_PAUSE")["value"], expectedStamp);
    EXPECT_EQ(game.Send("settings DATE_LAST_UPDATE_BALLANCE")["value"], expectedStamp);
    EXPECT_EQ(game.Send("settings STATS_COLLECTOR")["type"], "string");

    game.Send("resume");
    ASSERT_EQ(game.Send("quit")["ok"], true);
    // After a quit the process still answers, but it refuses to run frames until a restart.
    EXPECT_TRUE(game.Send("frames 1").contains("error"));

    ASSERT_EQ(game.Send("restart")["ok"], true);
    RunUntilGameScene(game);
    game.Send("pause");
    EXPECT_EQ(StoredPlayerData(game)["SessionCount"], 2);
    game.Send("quit");
    EXPECT_EQ(game.Close(), 0);

    // A new process over the same data folder reads what the last one stored.
    GameProcess again(dir.Path(), "2026-12-24T08:00:00");
    RunUntilGameScene(again);
    again.Send("pause");
    EXPECT_EQ(StoredPlayerData(again)["SessionCount"], 3);

    std::ifstream analytics(dir.Path() / "analytics.jsonl");
    // Three starts are expected in one file: the first launch, the restart in the same process and
    // the second process. The file must therefore be continued, not replaced, by a new process.
    int starts = 0;
    for (std::string line; std::getline(analytics, line);) {
        starts += json::parse(line)["event"] == "GAME_START" ? 1 : 0;
    }
    EXPECT_EQ(starts, 3);
}

TEST(StartUp, DamagedRecordStartsFreshAndKeepsTheDamagedText) {
    TempDir dir;
    {
        GameProcess game(dir.Path(), "2026-12-23T10:00:00");
        // Two kinds of damage are planted: this text breaks off and is no JSON at all, while the
        // next one parses but holds a text in coinsAQ that the loader must turn down.
        game.Send("settings set playerData string {\"Level\": 7, broken");
        game.Send("settings set STATS_COLLECTOR string {\"Stats\": {\"coinsAQ\": \"lots\"}}");
        game.Send("quit");
    }
    GameProcess game(dir.Path(), "2026-12-23T10:00:00");
    RunUntilGameScene(game);
    game.Send("pause");
    EXPECT_EQ(StoredPlayerData(game)["Level"], 1);
    EXPECT_EQ(game.Send("settings playerData.damaged")["value"], "{\"Level\": 7, broken");
    EXPECT_EQ(game.Send("settings STATS_COLLECTOR.damaged")["value"], "{\"Stats\": {\"coinsAQ\": \"lots\"}}");
    const auto lines = game.Send("log")["lines"];
    int damagedLines = 0;
    for (const auto& l : lines) {
        damagedLines += l.get<std::string>().find("damaged") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(damagedLines, 2) << lines.dump();
}

TEST(Driver, BadCommandsAreErrorAnswers) {
    TempDir dir;
    GameProcess game(dir.Path(), "");
    const char* bad[] = {
        "launch-rocket",          "frames",          "frames ten",           "frames 1 -1",
        "frames 1 999",           "advance soon",    "get Nowhere/AtAll",    "click LoadingScreen/Title",
        "clock tomorrow",         "clock set 12:00", "settings missing.key", "settings set k bool 1",
        "settings set k int 1.5", "tree Nope",
    };
    // All commands go to the same process, so one that upset the game would also spoil the answers
    // after it.
    for (const char* command : bad) {
        const auto answer = game.Send(command);
        EXPECT_TRUE(answer.contains("error")) << command << " -> " << answer.dump();
    }
    // The game still runs after every one of them.
    EXPECT_EQ(game.Send("frames 1")["ok"], true);
}

}  // namespace
}  // namespace fe::test
