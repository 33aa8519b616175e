/*
 * Checks the game's sound from the table of clips to the player's mute setting. The catalog test
 * reads the wave files themselves; the others boot the game, click its controls and look at what
 * the mixer was asked to play and at its master volume. Tests drain the mixer's list of played
 * clips before an action, so that what they drain next belongs to that action. Mute is planted and
 * read through a second settings object on the game's file, which shows what is stored and not
 * what the running game remembers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MuteButton.h"
#include "app/SoundManager.h"
#include "engine/AudioMixer.h"
#include "engine/Image.h"
#include "engine/SqliteSettings.h"
#include "scenes/ArtCatalog.h"
#include "scenes/SoundBuilder.h"
#include "scenes/SoundCatalog.h"
#include "support/GameScreensSession.h"
#include "support/TestLog.h"

namespace fe::test {
namespace {

// Keeps the playing order, so a test can compare a whole sequence at once. Volume is dropped, and
// a test about loudness has to look at the records themselves.
std::vector<std::string> Clips(const std::vector<engine::PlayedClip>& played) {
    std::vector<std::string> out;
    for (const auto& p : played) {
        out.push_back(p.clip);
    }
    return out;
}

TEST(SoundCatalogTest, EveryClipIsOurOwnWaveFileAndEveryNameTheSceneAsksForIsInTheTable) {
    const auto assets = ArtCatalog::FindAssetDir();
    ASSERT_FALSE(assets.empty());
    for (const auto& entry : SoundCatalog::All()) {
        SCOPED_TRACE(std::string(entry.name));
        std::ifstream in(SoundCatalog::PathOf(assets, entry), std::ios::binary);
        // A wave file starts with "RIFF", four bytes of size and then "WAVE" at offset 8. The size
        // differs from file to file and is not compared.
        char header[12] = {};
        ASSERT_TRUE(in.read(header, sizeof header));
        EXPECT_EQ(std::string(header, 4), "RIFF");
        EXPECT_EQ(std::string(header + 8, 4), "WAVE");
        // Compares addresses and not names, so two entries with the same name are caught as well:
        // Find could return only one of them.
        EXPECT_EQ(SoundCatalog::Find(entry.name), &entry);
    }
    for (const auto& row : SoundBuilder::ControlSounds()) {
        EXPECT_NE(SoundCatalog::Find(row.clip), nullptr) << row.path;
    }
    EXPECT_EQ(SoundCatalog::Find("Tap"), nullptr) << "names compare exactly";
    EXPECT_THROW(SoundCatalog::Require("fanfare"), std::invalid_argument);
}

class SoundTest : public GameScreensSession {
protected:
    // This and the helpers below look their object up on each call, because a test may reset the
    // session and boot again, which would leave a kept reference dangling.
    engine::AudioMixer& Audio() { return session->Engine().Audio(); }
    MuteButton& Mute() { return *Find("Panels/MainMenu/Card/MuteButton").GetComponent<MuteButton>(); }
    SoundManager& Sound() { return *Find("Sound").GetComponent<SoundManager>(); }
    std::string MutePicture() {
        return Find("Panels/MainMenu/Card/MuteButton").GetComponent<engine::Image>()->Picture();
    }
    // The frame after the click lets the menu settle before its parts are read. A failed assertion
    // ends only this helper, so the calling test records the failure and goes on.
    void OpenMenu() {
        ASSERT_TRUE(Click("MainScreen/BottomBar/MenuButton"));
        Frame();
    }
    // What a new process would read for "mute".
    std::optional<int> MuteOnDisk() {
        // A separate log keeps the messages of this second reader out of the counts taken from the
        // game's log.
        TestLog other;
        engine::SqliteSettings disk((dir.Path() / GameSession::SettingsFileName).string(), other);
        return disk.HasKey(SoundManager::MUTE_KEY) ? std::optional(disk.GetInt(SoundManager::MUTE_KEY)) : std::nullopt;
    }
    // Has to run before Boot, since the game takes its stored values as it starts. The flush is
    // needed because values that are only set do not reach the file.
    void StoreBeforeStart(const std::function<void(engine::SqliteSettings&)>& write) {
        TestLog other;
        engine::SqliteSettings disk((dir.Path() / GameSession::SettingsFileName).string(), other);
        write(disk);
        ASSERT_TRUE(disk.Flush());
    }
};

// Attaches the rows to a scene that is already built, as a probe: a count above 0 shows that a
// row's path still finds buttons. The throwing calls cover an unknown clip on a good path, a good
// clip on a path that matches nothing, and an unknown clip for list entries.
TEST_F(SoundTest, TheGameSceneBuildsWithEveryControlSoundAndAskingForAMissingClipFailsTheBuild) {
    Boot();
    EXPECT_FALSE(log.Contains("Building scene Game failed"));
    for (const auto& row : SoundBuilder::ControlSounds()) {
        EXPECT_GT(SoundBuilder::AttachToButtons(Game(), row, Sound()), 0) << row.path;
    }
    EXPECT_THROW(SoundBuilder::AttachToButtons(Game(), {"MainScreen/BottomBar/*", "fanfare"}, Sound()),
                 std::invalid_argument);
    EXPECT_THROW(SoundBuilder::AttachToButtons(Game(), {"MainScreen/NoSuchBar/*", "tap"}, Sound()),
                 std::invalid_argument);
    EXPECT_THROW(SoundBuilder::AttachToListEntries(Game(), {"Panels/Upgrades/Card/CashList", "x", "fanfare"}, Sound()),
                 std::invalid_argument);
}

TEST_F(SoundTest, ControlsAndGameMomentsAskForTheirClipsAndACycleSoundsAFewTimesASecondAtMost) {
    Boot();
    Audio().DrainPlayed();
    ASSERT_TRUE(Click("MainScreen/BottomBar/BoostButton"));
    Frame();
    EXPECT_EQ(Clips(Audio().DrainPlayed()), std::vector<std::string>{"tap"});
    // Two rows reach this close button; it still sounds once.
    ASSERT_TRUE(Click("MainScreen/BottomBar/MenuButton"));
    Frame();
    Audio().DrainPlayed();
    ASSERT_TRUE(Click("Panels/MainMenu/Card/Close"));
    EXPECT_EQ(Clips(Audio().DrainPlayed()), std::vector<std::string>{"tap"});

    // Taken before two names that are not in the table, one of them differing from a real clip
    // only by its capital letter.
    const auto lines = log.Lines().size();
    Sound().PlayOneShot("no such clip");
    Sound().PlayOneShot("Cash");
    EXPECT_TRUE(Audio().DrainPlayed().empty());
    EXPECT_EQ(log.Lines().size(), lines) << "an unknown clip is no fault to report";

    // Asked every frame for half a second: the interval lets through one every quarter second.
    for (int i = 0; i < 30; ++i) {
        // Thirty frames at 60 a second make half a second. The first request sounds at once and
        // another about 15 frames later; a third would fall after the loop, so two are heard.
        Sound().PlayOneShot("cash");
        Frame();
    }
    EXPECT_EQ(Clips(Audio().DrainPlayed()), (std::vector<std::string>{"cash", "cash"}));

    // An entry the upgrade list made at run time sounds its buy button, though buying takes it away.
    OpenUpgrades();
    // Money and units are in place before the frame, so the list can take them in before the
    // click. The drain then drops the sounds made by opening the panel.
    Balance().SetBalance(300000);
    Record().OwnedGenerators[0] = 5;
    Frame();
    Audio().DrainPlayed();
    ASSERT_TRUE(Click("Panels/Upgrades/Card/CashList/Scroll/Content/Upgrade_0/Background/BuyButton"));
    EXPECT_EQ(Clips(Audio().DrainPlayed()), std::vector<std::string>{"upgrade"});
}

// Only the integer 1 mutes. Nothing stored and 0 mean sound on without a message, while 2, -1, a
// float 1 and the text "1" also mean sound on but are reported once. Each case checks the volume,
// the button's state, its picture and the log together.
TEST_F(SoundTest, StoredMuteReadsAsSoundOnUnlessItIsOneAndTheButtonShowsIt) {
    struct Case {
        const char* what;
        std::function<void(engine::SqliteSettings&)> stored;
        bool muted;
        bool logged;
    };
    const Case cases[] = {
        {"nothing stored", [](auto&) {}, false, false},
        {"0", [](auto& s) { s.SetInt("mute", 0); }, false, false},
        {"1", [](auto& s) { s.SetInt("mute", 1); }, true, false},
        {"2", [](auto& s) { s.SetInt("mute", 2); }, false, true},
        {"-1", [](auto& s) { s.SetInt("mute", -1); }, false, true},
        {"a float 1", [](auto& s) { s.SetFloat("mute", 1.0f); }, false, true},
        {"the text 1", [](auto& s) { s.SetString("mute", "1"); }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.Path() / GameSession::SettingsFileName);
        StoreBeforeStart(c.stored);
        // The log outlives each boot in this loop, so a case is judged by the increase and not by
        // the total.
        const auto reportedBefore = log.Count("Stored \"mute\" is");
        Boot();
        EXPECT_EQ(Audio().MasterVolume(), c.muted ? 0.0f : 1.0f);
        OpenMenu();
        EXPECT_EQ(log.Count("Stored \"mute\" is") - reportedBefore, c.logged ? 1u : 0u);
        EXPECT_EQ(Mute().IsOn(), c.muted);
        EXPECT_EQ(MutePicture(), c.muted ? SoundBuilder::MuteIcon : SoundBuilder::UnmuteIcon);
        EXPECT_EQ(Audio().MasterVolume(), c.muted ? 0.0f : 1.0f);
        session.reset();
    }
}

TEST_F(SoundTest, AMuteClickIsOnTheDiskAtOnceAndTwoClicksLeaveEverythingAsItWas) {
    Boot();
    OpenMenu();
    ASSERT_TRUE(Click("Panels/MainMenu/Card/MuteButton"));
    // No pause or quit since: the click itself wrote it.
    EXPECT_EQ(MuteOnDisk(), 1);
    Frame();
    EXPECT_EQ(Audio().MasterVolume(), 0.0f);
    EXPECT_EQ(MutePicture(), SoundBuilder::MuteIcon);
    // Muting turns the master volume down and does not block requests: the clip is still recorded
    // as played, with a volume of 0.
    Audio().DrainPlayed();
    Sound().PlayOneShot("tap");
    const auto heard = Audio().DrainPlayed();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].volume, 0.0f);

    ASSERT_TRUE(Click("Panels/MainMenu/Card/MuteButton"));
    Frame();
    EXPECT_EQ(MuteOnDisk(), 0);
    EXPECT_EQ(Audio().MasterVolume(), 1.0f);
    EXPECT_EQ(MutePicture(), SoundBuilder::UnmuteIcon);
}

}  // namespace
}  // namespace fe::test
