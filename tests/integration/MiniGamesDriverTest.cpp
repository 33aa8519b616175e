/*
 * Plays the slot machine and the race in the running game and checks what each leaves on screen,
 * in memory and in the store. A small player class wraps the repeated steps, and its order
 * matters: open the screen, open the machine, pull, then continue with the result of that pull.
 * Outcomes are random, so the tests accept a win or a loss and branch on it, except where the
 * generator is seeded. The last test works without the fixture, because it kills one process and
 * reads the same directory with a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

const std::string Games = "Panels/MiniGames/Card/";
const char* const Start = "2026-12-23T10:00:00";
// TriesRefundDate holds this text again once a countdown has ended and the tries are back.
const char* const NeverSetText = "1337-03-03 00:00:00";

// A player at the mini-games through the real game executable.
class MiniGamesPlayer {
public:
    explicit MiniGamesPlayer(GameProcess& process) : game(process) {}

    void OpenScreen() {
        game.Click("MainScreen/GamesButton");
        game.Send("frames 2");
    }
    std::string ActiveScene() { return game.Send("scene").value("active", std::string()); }
    // Opens the machine with a button of the screen and waits for it to load.
    void OpenMachine(const std::string& button) {
        game.Click(Games + button);
        game.Send("frames 10");
        // A fatal assertion leaves only this helper; the calling test runs on with its next step.
        ASSERT_EQ(ActiveScene(), "SlotMachine") << button;
    }
    // Pulls, lets the reels stop and the panels show; returns whether it won.
    bool PullAndWait() {
        game.Click("SlotMachine/Lever");
        game.Send("advance 5");
        const bool won = game.Active("SlotMachine/WinScreen");
        // Exactly one of the two result screens must show, so both showing or neither showing
        // fails here.
        EXPECT_NE(won, game.Active("SlotMachine/LoseScreen"));
        return won;
    }
    // Takes the result of PullAndWait, because each result screen has its own Continue button. The
    // helper ends back in the Game scene, where the next machine can be opened.
    void Continue(bool won) {
        game.Click(std::string("SlotMachine/") + (won ? "WinScreen" : "LoseScreen") + "/Card/Continue");
        game.Send("frames 3");
        EXPECT_EQ(ActiveScene(), "Game");
    }
    nlohmann::json Tries() { return game.Send("state")["miniGames"]; }
    // With no stored statistics this gives an empty object, so "Stats" can be missing from it.
    nlohmann::json Stats() { return nlohmann::json::parse(game.Send("settings STATS_COLLECTOR").value("value", "{}")); }
    // The value comes back as JSON text, so a string keeps its quotes: a stored text reads
    // "\"...\"" while a missing key reads absent without quotes.
    std::string Setting(const std::string& key) {
        const auto answer = game.Send("settings " + key);
        return answer.contains("value") ? answer["value"].dump() : "absent";
    }

    GameDriverSteps game;
};

// A new player's game with the mini-games screen open.
class MiniGamesDriver : public ::testing::Test {
protected:
    void SetUp() override {
        p.game.WaitForGameScene();
        p.OpenScreen();
    }
    // Members are built in this order and destroyed in reverse: the process needs the directory's
    // path and the player needs the process, so the directory must outlive both.
    TempDir dir;
    GameProcess process{dir.Path(), Start};
    MiniGamesPlayer p{process};
};

TEST_F(MiniGamesDriver, ThreeFreePullsTheCountdownTheRefillAndARestartThatKeepsTheCount) {
    EXPECT_EQ(p.game.Text(Games + "Tries"), "3");
    // left is the count expected after the pull. In the first pass 3 tries are still stored with
    // the machine open, and 2 once the reels have stopped.
    for (int left = 2; left >= 0; --left) {
        p.OpenMachine("PlayFree");
        EXPECT_EQ(p.game.StoredInt("FreeGameTries"), left + 1) << "nothing is taken before the pull";
        const bool won = p.PullAndWait();
        EXPECT_EQ(p.game.StoredInt("FreeGameTries"), left);
        p.Continue(won);
    }
    EXPECT_TRUE(p.game.Active(Games + "NoTries"));
    EXPECT_FALSE(p.game.Active(Games + "PlayFree"));
    const std::string countdown = p.game.Text(Games + "NoTries/Countdown");
    // The countdown runs for ten minutes and less than one has passed since it began, so it starts
    // with 09.
    EXPECT_EQ(countdown.substr(0, 3), "09:") << countdown;
    EXPECT_NE(p.Setting("TriesRefundDate"), "absent");
    const auto stats = p.Stats()["Stats"];
    // Each pull adds one to either counter, so the sum is 3 whatever the reels gave.
    EXPECT_EQ(stats.value("slotsWon", 0.0) + stats.value("slotsLost", 0.0), 3.0);

    // A tap where the free button was opens nothing.
    p.game.Send("press " + Games + "NoTries");
    p.game.Send("frames 5");
    EXPECT_EQ(p.ActiveScene(), "Game");

    // 600 seconds are the full ten minutes, enough to end the countdown whatever it still showed.
    p.game.Send("clock +600");
    p.game.Send("frames 2");
    EXPECT_EQ(p.game.Text(Games + "Tries"), "3");
    EXPECT_EQ(p.Setting("TriesRefundDate"), "\"" + std::string(NeverSetText) + "\"");
    EXPECT_EQ(p.game.StoredInt("FreeGameTries"), 3);

    p.OpenMachine("PlayFree");
    p.Continue(p.PullAndWait());
    p.game.Send("restart");
    p.game.WaitForGameScene();
    EXPECT_EQ(p.Tries()["freeTries"], 2);
    // With 2 of 3 tries left no countdown runs; it starts when the last one is used.
    EXPECT_TRUE(p.Tries()["refillDate"].is_null());
}

TEST_F(MiniGamesDriver, CoinAndVideoPullsAndTheTryPackWithNoTriesLeft) {
    // A pull costs 5 coins, so 4 is one short and must stay untouched.
    p.game.Send("settings set Coins int 4");
    p.game.Click(Games + "PlayCoins");
    p.game.Send("frames 3");
    EXPECT_TRUE(p.game.Active("Panels/CoinStore")) << "the coin store opens instead";
    EXPECT_EQ(p.game.StoredInt("Coins"), 4);
    p.game.Click("Panels/CoinStore/Card/Close");

    p.game.Send("settings set Coins int 10");
    p.OpenMachine("PlayCoins");
    EXPECT_EQ(p.game.StoredInt("Coins"), 10);
    const bool won = p.PullAndWait();
    const int coins = p.game.StoredInt("Coins");
    if (!won) {
        EXPECT_EQ(coins, 5);
    } else {
        // A win may pay coins on top of the 5 that are left, so only the lower bound is fixed.
        EXPECT_GE(coins, 5);
    }
    p.Continue(won);
    EXPECT_EQ(p.Tries()["freeTries"], 3) << "a paid pull leaves the free tries alone";

    p.game.Send("ad none");
    p.game.Click(Games + "PlayAd");
    p.game.Send("frames 5");
    EXPECT_EQ(p.ActiveScene(), "Game");
    EXPECT_TRUE(p.game.Active("Panels/NoAds"));
    p.game.Send("back");
    p.game.Send("ad available");
    // OpenMachine does not fit here: the ad has to finish between the tap and the loading of the
    // machine.
    p.game.Click(Games + "PlayAd");
    p.game.Send("frames 2");
    p.game.Send("ad finish");
    p.game.Send("frames 10");
    ASSERT_EQ(p.ActiveScene(), "SlotMachine");
    p.Continue(p.PullAndWait());
    EXPECT_EQ(p.Tries()["freeTries"], 3);

    for (int i = 0; i < 3; ++i) {
        p.OpenMachine("PlayFree");
        p.Continue(p.PullAndWait());
    }
    ASSERT_EQ(p.Tries()["freeTries"], 0);
    p.game.Send("store buy 8");
    p.game.Send("store approve");
    p.game.Send("frames 3");
    // The pack adds one try and raises the maximum by one, from 0 of 3 to 1 of 4; it does not
    // refill to the maximum.
    EXPECT_EQ(p.Tries()["freeTries"], 1);
    EXPECT_EQ(p.Tries()["maxTries"], 4);
    EXPECT_EQ(p.game.StoredInt("FreeGameTries"), 1);
    EXPECT_EQ(p.game.StoredPlayerData().value("MaxTries", 0), 4);
    p.game.Click("Panels/CoinStore/Card/Close");
    p.OpenScreen();
    EXPECT_TRUE(p.game.Active(Games + "PlayFree"));
}

TEST_F(MiniGamesDriver, AWinsPrizeIsInTheStateOnceAfterContinuePauseAndRestart) {
    p.game.Send("settings set Coins int 1000");
    bool won = false;
    // Forty pulls cost at most 200 of the 1000 coins, so the loop cannot run out of money before
    // it runs out of attempts.
    for (int i = 0; i < 40 && !won; ++i) {
        p.OpenMachine("PlayCoins");
        won = p.PullAndWait();
        if (!won) {
            p.Continue(false);
        }
    }
    ASSERT_TRUE(won) << "40 pulls without a win";
    // The snapshots are taken while the win screen still shows, so the prize must already be in
    // the state and the store. Continue, pause and restart may then neither pay it again nor lose
    // it.
    const auto atWin = p.game.Send("state");
    const auto stats = p.Stats()["Stats"];
    const auto record = p.game.StoredPlayerData();
    p.Continue(true);
    p.game.Send("pause");
    p.game.Send("resume");
    p.game.Send("restart");
    p.game.WaitForGameScene();
    const auto after = p.game.Send("state");
    EXPECT_EQ(after["coins"], atWin["coins"]);
    for (std::size_t i = 0; i < atWin["businesses"].size(); ++i) {
        EXPECT_EQ(after["businesses"][i]["owned"], atWin["businesses"][i]["owned"]) << i;
        EXPECT_EQ(after["businesses"][i]["managed"], atWin["businesses"][i]["managed"]) << i;
    }
    const auto again = p.game.StoredPlayerData();
    EXPECT_EQ(again["PermanentProfitMultiplier"], record["PermanentProfitMultiplier"]);
    EXPECT_EQ(again["PermanentSpeedMultiplier"], record["PermanentSpeedMultiplier"]);
    EXPECT_EQ(p.Stats()["Stats"]["rewardsUNlocked"], stats["rewardsUNlocked"]);
    // The loop stops at its first win, so exactly one is counted.
    EXPECT_EQ(p.Stats()["Stats"]["slotsWon"], 1.0);
}

TEST_F(MiniGamesDriver, ARaceIsPickedRunAndLeft) {
    p.game.Click(Games + "PlayRace");
    p.game.Send("frames 10");
    ASSERT_EQ(p.ActiveScene(), "RacingGame");
    p.game.Send("press RacingGame/StartPanel/Card/Cars/2");
    p.game.Click("RacingGame/StartPanel/Card/StartButton");
    EXPECT_TRUE(p.game.Active("RacingGame/Countdown"));
    // Ten seconds cover both the countdown and the race itself.
    p.game.Send("advance 10");
    const bool won = p.game.Active("RacingGame/WinScreen");
    EXPECT_NE(won, p.game.Active("RacingGame/LoseScreen"));
    EXPECT_FALSE(p.game.Active("RacingGame/StartPanel"));
    p.game.Click(std::string("RacingGame/") + (won ? "WinScreen" : "LoseScreen") + "/Card/Quit");
    p.game.Send("frames 3");
    EXPECT_EQ(p.ActiveScene(), "Game");
    EXPECT_EQ(p.Tries()["freeTries"], 3) << "the race is free";
}

TEST_F(MiniGamesDriver, ASeededGeneratorReplaysThePullAndItsPrize) {
    p.game.Send("settings set Coins int 100");
    // The letters zz are not hexadecimal digits, so this state is refused.
    EXPECT_TRUE(p.game.Send("random seed 00000000000000zz").contains("error"));
    std::vector<std::string> pulls;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(p.game.Send("random seed 0123456789abcdef").value("state", std::string()), "0123456789abcdef");
        // Reading the log here takes away the earlier lines, so the read after the pull finds just
        // this pass's pull line. Otherwise the second pass would collect the first line again and
        // the count would be 3.
        p.game.Send("log");
        p.OpenMachine("PlayCoins");
        const bool won = p.PullAndWait();
        const auto lines = p.game.Send("log")["lines"];
        for (const auto& line : lines) {
            if (line.get<std::string>().rfind("SlotMachine: pull", 0) == 0) {
                pulls.push_back(line.get<std::string>());
            }
        }
        p.Continue(won);
    }
    ASSERT_EQ(pulls.size(), 2u);
    EXPECT_EQ(pulls[0], pulls[1]);
    // The state must have moved on from the seed, which shows that the pull draws from this
    // generator.
    EXPECT_NE(p.game.Send("random").value("state", std::string()), "0123456789abcdef");
}

// What a pull leaves in the store: the try, the counters and the generator go together.
struct Stored {
    int tries;
    double pulls;
    std::string random;
};

// Starts a second process on the directory, so the values come from the store and not from the
// killed game's memory. Without any stored statistics the pulls count as 0.
Stored ReadStored(const std::filesystem::path& dir) {
    GameProcess process(dir, Start);
    MiniGamesPlayer p(process);
    Stored s;
    s.tries = p.game.StoredInt("FreeGameTries");
    const auto stats = p.Stats();
    s.pulls = stats.is_object() && stats.contains("Stats")
                  ? stats["Stats"].value("slotsWon", 0.0) + stats["Stats"].value("slotsLost", 0.0)
                  : 0.0;
    s.random = p.game.StoredPlayerData().value("RandomState", std::string());
    return s;
}

TEST(MiniGamesKill, AKillAtAnyFrameOfAPullLeavesThePullWholeOrNotAtAll) {
    // Frames after the machine opened (negative: before the lever) at which the game is killed.
    const int kills[] = {0, 2, 5, 10, 11, 12, 20, 40, 60, 100, 150, 200, 240, 300};
    for (const int frame : kills) {
        SCOPED_TRACE("killed " + std::to_string(frame) + " frames after the machine was asked for");
        TempDir dir;
        std::string before;
        {
            GameProcess process(dir.Path(), Start);
            MiniGamesPlayer p(process);
            p.game.WaitForGameScene();
            p.game.Send("pause");
            p.game.Send("resume");
            before = p.game.StoredPlayerData().value("RandomState", std::string());
            p.OpenScreen();
            p.game.Click(Games + "PlayFree");
            for (int f = 0; f < frame; ++f) {
                p.game.Send("frames 1");
                // The lever is clicked after the eleventh frame. A count of 10 ends the loop
                // before the click, while 11 kills the game right after it with no further frame,
                // so the pull must be stored by the click itself.
                if (f == 10) {
                    p.game.Click("SlotMachine/Lever");
                }
            }
            // No pause comes between the pull and the kill, so the pull cannot rely on one to be
            // saved.
            process.Kill();
        }
        const auto s = ReadStored(dir.Path());
        const bool pulled = frame > 10;
        // Tries, counters and generator state must agree on the same side: 3 tries, 0 pulls and
        // the old state, or 2 tries, 1 pull and a new state. A mixture would mean a pull saved in
        // part.
        EXPECT_EQ(s.tries, pulled ? 2 : 3);
        EXPECT_EQ(s.pulls, pulled ? 1.0 : 0.0);
        EXPECT_EQ(s.random != before, pulled) << "the generator's state goes with the pull";
    }
}

}  // namespace
}  // namespace fe::test
