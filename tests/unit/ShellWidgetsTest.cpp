/*
 * Tests small interface components in a scene built for each test, and separately checks which web
 * addresses the device will open. The widget tests add a component to objects under root, fill in
 * its public fields, and then run frames, because the components do their first work there.
 * ControlScene supplies the root object, the device, the log and Frame().
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/DisableButtonOnNoInternet.h"
#include "app/HelpScreen.h"
#include "app/TabHeader.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "platform/LocalDevice.h"
#include "support/ControlScene.h"

namespace fe {
namespace {

class ShellWidgetsTest : public ::testing::Test, protected test::ControlScene {};

TEST_F(ShellWidgetsTest, TabsShowOnePageAndItsMarkerAndSkipMissingEntries) {
    auto& header = root->AddComponent<TabHeader>();
    std::vector<int> changes;
    header.GetGameObject().Keep(header.TabChanged.Connect([&](int i) { changes.push_back(i); }));
    // Tabs and pages are matched by index, so both lists must be filled in the same order, and
    // before the first frame selects a tab.
    for (int i = 0; i < 3; ++i) {
        auto& tab = root->CreateChild("Tab" + std::to_string(i));
        header.Tabs.push_back(&tab.AddComponent<engine::Button>());
        header.TabContent.push_back(&root->CreateChild("Page" + std::to_string(i)));
    }
    // One marker fewer than tabs: the last tab simply has none.
    for (int i = 0; i < 2; ++i) {
        header.SelectedBackgrounds.push_back(
            &root->CreateChild("Marker" + std::to_string(i)).AddComponent<engine::Image>());
    }
    Frame();
    // The first frame opens tab 0 by itself and announces it once, without a click.
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_TRUE(header.TabContent[0]->ActiveSelf());
    EXPECT_FALSE(header.TabContent[1]->ActiveSelf());
    EXPECT_TRUE(header.SelectedBackgrounds[0]->GetGameObject().ActiveSelf());

    // A click switches pages straight away, with no frame in between. Tab 2 has no marker, so both
    // existing markers end up hidden and the missing entry is skipped.
    header.Tabs[2]->Click();
    EXPECT_EQ(changes.back(), 2);
    EXPECT_TRUE(header.TabContent[2]->ActiveSelf());
    EXPECT_FALSE(header.TabContent[0]->ActiveSelf());
    EXPECT_FALSE(header.SelectedBackgrounds[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(header.SelectedBackgrounds[1]->GetGameObject().ActiveSelf());
}

TEST_F(ShellWidgetsTest, InternetOnlyButtonsFollowTheNetwork) {
    auto& object = root->CreateChild("PromoButton");
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<DisableButtonOnNoInternet>();
    // The offline state appears twice so that the button is seen to go off again after having been
    // on, not just to start that way.
    const struct {
        engine::InternetReachability state;
        bool interactable;
    } cases[] = {
        {engine::InternetReachability::NotReachable, false},
        {engine::InternetReachability::ReachableViaCarrierDataNetwork, true},
        {engine::InternetReachability::NotReachable, false},
        {engine::InternetReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& c : cases) {
        // The component picks up the changed network state in the next frame, so each case needs
        // one before its check.
        device.reachability = c.state;
        Frame();
        EXPECT_EQ(button.Interactable(), c.interactable) << static_cast<int>(c.state);
    }
}

TEST_F(ShellWidgetsTest, HelpJumpsEaseTheScrollToTheSectionAndIgnoreUnknownOnes) {
    auto& list = root->CreateChild("Help");
    // A view 500 high over content 3000 high leaves 2500 to scroll. Without that overhang there
    // would be no movement to observe.
    list.Rect() = engine::RectTransform::TopLeft(0, 0, 1000, 500);
    auto& content = list.CreateChild("Content");
    content.Rect() = engine::RectTransform::TopLeft(0, 0, 1000, 3000);
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    auto& help = list.AddComponent<HelpScreen>();
    help.Scroll = &scroll;
    // One normalised position for each section, where 1 is the top and 0 the bottom, so JumpTo(2)
    // heads for the very end.
    help.ScrollPositions = {1.0f, 0.5f, 0.0f};
    Frame();
    help.JumpTo(2);
    Frame();
    Frame();
    // Two frames after the jump the list must be under way: strictly between 0 and 1 rules out
    // both a jump straight to the target and no movement.
    const float midway = scroll.VerticalNormalizedPosition();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // Gives the easing ample frames to finish; the check then allows for a small float remainder.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4f);
    // With three sections the valid indexes are 0 to 2, so 7 is reported in the log instead of
    // reading past the list.
    help.JumpTo(7);
    EXPECT_TRUE(log.Contains("HelpScreen: no section 7"));
}

TEST(OpenAddress, OnlyHttpsAddressesWithoutBlanksOrControlsAreHandedOn) {
    // The refused cases cover other schemes, an https prefix with no host, a blank, a newline and
    // an empty string. The blank matters because the text after it could be read as a separate
    // argument.
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://fare-empire.example/support", true},
        {"https://a.example/path?q=1&r=2", true},
        {"http://fare-empire.example", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://a.example/ --flag", false},
        {"https://a.example/\n", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::LocalDevice::IsOpenableAddress(c.url), c.openable) << c.url;
    }
}

}  // namespace
}  // namespace fe
