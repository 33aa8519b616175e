/*
 * Drives the sandbox rewarded video player through loading, showing, finishing and skipping, with
 * a listener that turns each report into a string. Showing a video puts a panel into the active
 * scene, and engine frames run its countdown. Load reports are posted and arrive on a later frame,
 * so tests use a frame of zero length to receive them without spending video time. Since the
 * listener keeps one list, comparing it checks the order of the reports as well as their number.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SqliteSettings.h"
#include "platform/SandboxAdPanel.h"
#include "platform/SandboxRewardedVideo.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::platform {
namespace {

using Events = std::vector<std::string>;

class RecordingListener final : public IRewardedVideoListener {
public:
    void OnRewardedVideoLoaded() override { events.push_back("loaded"); }
    void OnRewardedVideoFailedToLoad(const std::string&) override { events.push_back("failed"); }
    void OnRewardedVideoShown() override { events.push_back("shown"); }
    void OnRewardedVideoFinished(int amount, const std::string& name) override {
        events.push_back("finished " + std::to_string(amount) + " " + name);
    }
    void OnRewardedVideoClosed(bool finished) override { events.push_back(finished ? "closed 1" : "closed 0"); }
    // What arrived since the last call.
    Events Take() { return std::exchange(events, {}); }
    Events events;
};

// An empty scene to show the panel in, and a player that has announced its first video.
class SandboxRewardedVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().Register(0, "Host", [](engine::Scene&) -> engine::SceneBuild { co_return; });
        engine.Scenes().LoadScene(0);
        video = std::make_unique<SandboxRewardedVideo>(engine);
        video->SetListener(&listener);
    }
    void InitializeAndLoad() {
        // The report is taken out of the list here, so a test that starts with this helper sees
        // only its own events.
        video->Initialize("00112233445566778899aabbccddeeff0011223344556677");
        engine.Frame(0.0);
        ASSERT_EQ(listener.Take(), Events{"loaded"});
    }
    engine::GameObject* Panel() const { return engine.Find(SandboxAdPanel::ObjectName); }
    int PanelCount() {
        int n = 0;
        // Find gives back one object, so a second panel would go unnoticed; counting the roots by
        // name shows it.
        for (auto* root : engine.Scenes().ActiveScene()->Roots()) {
            n += root->Name() == SandboxAdPanel::ObjectName ? 1 : 0;
        }
        return n;
    }

    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    RecordingListener listener;
    // Declared last and therefore destroyed first, while the engine and listener it works with
    // still exist.
    std::unique_ptr<SandboxRewardedVideo> video;
};

TEST_F(SandboxRewardedVideoTest, InitialiseAnnouncesTheFirstVideoOnTheNextFrameNotInsideTheCall) {
    video->Initialize("00112233445566778899aabbccddeeff0011223344556677");
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(video->IsRewardedVideoAvailable());
    engine.Frame(0.0);
    EXPECT_EQ(listener.Take(), Events{"loaded"});
}

TEST_F(SandboxRewardedVideoTest, WithoutAKeyNothingLoadsAndNothingShows) {
    video->Initialize("");
    EXPECT_FALSE(video->IsRewardedVideoAvailable());
    video->ShowRewardedVideo();
    EXPECT_EQ(Panel(), nullptr);
    engine.Frame(0.0);
    // The two calls give one report each, and a refused show makes no panel.
    EXPECT_EQ(listener.Take(), (Events{"failed", "failed"}));
}

TEST_F(SandboxRewardedVideoTest, CountdownRunsOnRealTimeEvenWhenGameTimeStands) {
    InitializeAndLoad();
    // With the scale at 0 scaled time does not move, so any progress below must come from real
    // time.
    engine.GetTime().SetTimeScale(0.0f);
    video->ShowRewardedVideo();
    ASSERT_TRUE(video->IsShowing());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->Find("Title")->GetComponent<engine::Label>()->Text(), "Sponsored video");
    EXPECT_EQ(Panel()->Find("Countdown")->GetComponent<engine::Label>()->Text(), "Reward in 5 s");

    for (int second = 1; second <= 4; ++second) {
        engine.Frame(1.0);
    }
    EXPECT_EQ(listener.Take(), Events{"shown"});
    // Four of the five seconds have passed: 4 / 5 = 0.8, with 1 s left on the label.
    EXPECT_FLOAT_EQ(Panel()->Find("Progress/Fill")->GetComponent<engine::Image>()->FillAmount(), 0.8f);
    EXPECT_EQ(Panel()->Find("Countdown")->GetComponent<engine::Label>()->Text(), "Reward in 1 s");

    engine.Frame(1.0);
    // The reward is reported before the close, and both come in the frame that completes the
    // countdown.
    EXPECT_EQ(listener.Take(), (Events{"finished 1 Reward", "closed 1"}));
    EXPECT_FALSE(video->IsShowing());
    EXPECT_EQ(Panel(), nullptr);
    // The next video loads once this one is gone.
    engine.Frame(0.0);
    EXPECT_EQ(listener.Take(), Events{"loaded"});
}

TEST_F(SandboxRewardedVideoTest, TheCloseButtonBeforeTheEndIsASkip) {
    InitializeAndLoad();
    video->ShowRewardedVideo();
    // Just short of the 5 s length, so the click still counts as a skip.
    engine.Frame(4.9);
    auto* close = Panel()->Find("Close")->GetComponent<engine::Button>();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->Click());
    // Longer than a whole video: a skipped one must not go on to finish, and the frame brings the
    // next load report.
    engine.Frame(10.0);
    EXPECT_EQ(listener.Take(), (Events{"shown", "closed 0", "loaded"}));
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(SandboxRewardedVideoTest, TheDriverEndsAShowingVideoEitherWayAndOnlyOnce) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body check both ways of ending a video.
        bool (SandboxRewardedVideo::*end)();
        Events expected;
    };
    const Case cases[] = {
        {"finish", &SandboxRewardedVideo::FinishNow, {"shown", "finished 1 Reward", "closed 1"}},
        {"skip", &SandboxRewardedVideo::SkipNow, {"shown", "closed 0"}},
    };
    InitializeAndLoad();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is showing yet, so there is nothing to end and the call must say so without a
        // report.
        EXPECT_FALSE((video.get()->*c.end)());
        video->ShowRewardedVideo();
        // Between frames, before the panel had a frame step: the driver still sees it shown first.
        EXPECT_TRUE((video.get()->*c.end)());
        EXPECT_FALSE((video.get()->*c.end)());
        EXPECT_EQ(listener.Take(), c.expected);
        EXPECT_FALSE(video->IsShowing());
        EXPECT_EQ(Panel(), nullptr);
        // This frame loads the next video, which the following row needs before it can show one.
        engine.Frame(0.0);
        EXPECT_EQ(listener.Take(), Events{"loaded"});
    }
}

TEST_F(SandboxRewardedVideoTest, OneVideoAtATime) {
    InitializeAndLoad();
    video->ShowRewardedVideo();
    EXPECT_FALSE(video->IsRewardedVideoAvailable());
    video->ShowRewardedVideo();
    EXPECT_EQ(PanelCount(), 1);
    engine.Frame(0.0);
    // The second call is ignored altogether: no further panel, and no "failed" report either.
    EXPECT_EQ(listener.Take(), Events{"shown"});
}

TEST_F(SandboxRewardedVideoTest, NoAdAvailableIsAStoredSettingThatRefusesToShow) {
    InitializeAndLoad();
    video->SetAvailable(false);
    // The fallback passed here is 1, so a 0 can only come from the stored setting.
    EXPECT_EQ(settings.GetInt(SandboxRewardedVideo::AVAILABLE_KEY, 1), 0);
    EXPECT_FALSE(video->IsRewardedVideoAvailable());
    video->ShowRewardedVideo();
    EXPECT_EQ(Panel(), nullptr);
    engine.Frame(0.0);
    EXPECT_EQ(listener.Take(), Events{"failed"});

    // A player made later over the same settings still has none.
    SandboxRewardedVideo later(engine);
    later.Initialize("00112233445566778899aabbccddeeff0011223344556677");
    EXPECT_FALSE(later.IsRewardedVideoAvailable());

    video->SetAvailable(true);
    engine.Frame(0.0);
    EXPECT_EQ(listener.Take(), Events{"loaded"});
    EXPECT_TRUE(video->IsRewardedVideoAvailable());
}

TEST_F(SandboxRewardedVideoTest, AStoredSettingOfTheWrongTypeIsReportedAndCountsAsAvailable) {
    settings.SetString(SandboxRewardedVideo::AVAILABLE_KEY, "no");
    InitializeAndLoad();
    EXPECT_TRUE(video->IsRewardedVideoAvailable());
    EXPECT_EQ(log.Count("SANDBOX_ADS_AVAILABLE holds a value that is not an int"), 1u);
}

TEST_F(SandboxRewardedVideoTest, AVideoTakenOffWithItsSceneReportsAClose) {
    InitializeAndLoad();
    video->ShowRewardedVideo();
    engine.Frame(1.0);
    engine.Scenes().UnloadAll();
    // Unloading the scene after 1 s of 5 is reported like a skip, without a reward and without
    // waiting for another frame.
    EXPECT_EQ(listener.Take(), (Events{"shown", "closed 0"}));
    EXPECT_FALSE(video->IsShowing());
}

TEST_F(SandboxRewardedVideoTest, APlayerThatIsGoneHearsNothingMore) {
    video->Initialize("00112233445566778899aabbccddeeff0011223344556677");
    // No frame has run yet, so the load report is still waiting and the panel has not reported
    // itself shown when the player goes.
    video->ShowRewardedVideo();
    video.reset();
    // The panel and a posted report outlive the player; neither may reach it.
    engine.Frame(10.0);
    engine.Frame(0.0);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(SandboxRewardedVideoTest, AVideoLengthThatIsNotAPositiveNumberIsRefused) {
    // A length of NaN or infinity would give a countdown that never completes, and zero or less
    // would leave no video to watch. A refused value leaves the one before it in force, here the
    // default.
    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        video->SetDurationSeconds(bad);
        EXPECT_FLOAT_EQ(video->DurationSeconds(), SandboxRewardedVideo::DefaultDurationSeconds);
    }
    video->SetDurationSeconds(2.0f);
    InitializeAndLoad();
    video->ShowRewardedVideo();
    // With a length of 2 s the video is still up after the first second and gone after the second,
    // so the accepted value is really used.
    engine.Frame(1.0);
    EXPECT_TRUE(video->IsShowing());
    engine.Frame(1.0);
    EXPECT_FALSE(video->IsShowing());
}

}  // namespace
}  // namespace fe::platform
