#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

const std::string MuteButtonPath = "Panels/MainMenu/Card/MuteButton";

// The game executable: the player mutes from the menu, the game is killed without a pause or a
// quit, and the next start is silent with the mute picture showing.
TEST(SoundThroughTheDriver, MuteKillNineAndRestartMuted) {
    TempDir dir;
    {
        GameProcess game(dir.Path(), "2026-12-23T10:00:00");
        GameDriverSteps steps(game);
        steps.WaitForGameScene();
        EXPECT_EQ(steps.Send("audio")["masterVolume"], 1.0);
        steps.Click("MainScreen/BottomBar/MenuButton");
        steps.Send("frames 2");
        const auto heard = steps.Send("audio");
        ASSERT_FALSE(heard["played"].empty()) << heard.dump();
        EXPECT_EQ(heard["played"][0]["clip"], "tap");
        EXPECT_EQ(heard["played"][0]["volume"], 1.0);

        steps.Click(MuteButtonPath);
        steps.Send("frames 2");
        EXPECT_EQ(steps.Send("audio")["masterVolume"], 0.0);
        EXPECT_EQ(steps.Send("get " + MuteButtonPath)["picture"], "ui_sound_off");
        // Still heard by the record, at no volume.
        steps.Click("Panels/MainMenu/Card/Close");
        const auto silent = steps.Send("audio");
        ASSERT_EQ(silent["played"].size(), 1u) << silent.dump();
        EXPECT_EQ(silent["played"][0]["volume"], 0.0);
        game.Kill();
    }
    GameProcess game(dir.Path(), "2026-12-23T10:05:00");
    GameDriverSteps steps(game);
    steps.WaitForGameScene();
    EXPECT_EQ(steps.StoredInt("mute"), 1);
    EXPECT_EQ(steps.Send("audio")["masterVolume"], 0.0);
    steps.Click("MainScreen/BottomBar/MenuButton");
    steps.Send("frames 2");
    EXPECT_EQ(steps.Send("get " + MuteButtonPath)["picture"], "ui_sound_off");
    EXPECT_EQ(steps.Send("audio")["masterVolume"], 0.0);
    EXPECT_EQ(game.Close(), 0);
}

}  // namespace
}  // namespace fe::test
