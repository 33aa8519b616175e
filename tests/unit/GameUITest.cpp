/*
 * Drives the main interface of a booted game: parking screens, opening and closing panels, the
 * slot machine scene, the menu and the end-of-game gift. Parking moves a screen under the Dummy
 * object and remembers its parent and place, so that restoring puts it back where it was drawn.
 * The tests call the interface's own methods and then look at the object tree, the log and the
 * record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "monetization/IAPManager.h"
#include "support/GameSessionFixture.h"

namespace fe {
namespace {

class GameUITest : public test::GameSessionFixture {
protected:
    void SetUp() override {
        // The game is booted before the lookup, since the GameUI exists once the game scene is
        // there. A failed lookup ends the setup, and the test body is then not run with a null
        // pointer.
        BootToGame();
        ui = Find<GameUI>();
        ASSERT_NE(ui, nullptr);
    }
    GameUI* ui = nullptr;
};

// A restore without a parking must leave the screen alone, and a second parking must not overwrite
// the remembered place with Dummy. If it did, the restore would put the screen back under Dummy.
TEST_F(GameUITest, ParkingTwiceOrRestoringAnUnparkedScreenChangesNothing) {
    auto* main = ui->MainScreen;
    const int index = main->SiblingIndex();
    ui->EnableCanvasRendering(main);
    EXPECT_EQ(log.Count("is not parked; nothing changes"), 1u);
    EXPECT_EQ(main->Parent(), nullptr);

    ui->DisableCanvasRendering(main);
    ui->DisableCanvasRendering(main);
    EXPECT_EQ(log.Count("is already parked; nothing changes"), 1u);
    EXPECT_EQ(main->Parent(), ui->Dummy);
    ui->EnableCanvasRendering(main);
    EXPECT_EQ(main->Parent(), nullptr);
    EXPECT_EQ(main->SiblingIndex(), index);
    // The screen is never lost: one more restore finds nothing to do.
    ui->EnableCanvasRendering(main);
    EXPECT_EQ(main->Parent(), nullptr);
    EXPECT_NE(Engine().Find("MainScreen"), nullptr);
}

TEST_F(GameUITest, CoinStoreOverTheShopRestoresTheShopInItsPlace) {
    // The shop is a later screen; any screen with a place in the drawing order shows the rule.
    auto* shop = ui->ManagersScreen;
    ui->StoreScreen = shop;
    ui->ShowStore();
    // Place and parent are read after ShowStore and before ShowIAP, so they describe the shop as
    // it stood when the coin store covered it. CloseIAP must bring back both, or the shop would be
    // drawn in a different order.
    const int index = shop->SiblingIndex();
    auto* parent = shop->Parent();
    ui->ShowIAP();
    EXPECT_TRUE(ui->IsParked(shop));
    EXPECT_TRUE(ui->IAPScreen->ActiveSelf());
    ui->CloseIAP();
    EXPECT_EQ(shop->Parent(), parent);
    EXPECT_EQ(shop->SiblingIndex(), index);
    EXPECT_FALSE(ui->IAPScreen->ActiveSelf());
}

TEST_F(GameUITest, TheSlotMachineSceneLoadsOnTopAndTheMainScreenHidesMeanwhile) {
    ui->PlaySlotMachine();
    // The scene is loaded over several frames, and ten are enough here. Leaving it also takes
    // frames to complete, so three more run before the game scene is checked as the active one
    // again.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    ASSERT_NE(Engine().Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(Engine().Scenes().ActiveScene()->BuildIndex(), GameUI::SlotMachineSceneIndex);
    EXPECT_FALSE(ui->MainScreen->ActiveSelf());
    Engine().Find("SlotMachine/LeaveButton")->GetComponent<engine::Button>()->Click();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(Engine().Scenes().ActiveScene()->BuildIndex(), GameSceneIndex);
    EXPECT_TRUE(ui->MainScreen->ActiveSelf());
}

TEST_F(GameUITest, TheMenuTogglesWithItsAnimatorTriggers) {
    auto* animator = ui->MainMenuAnimator;
    ASSERT_NE(animator, nullptr);
    ui->ToggleMenu();
    EXPECT_TRUE(ui->MenuOpen());
    EXPECT_TRUE(ui->MainMenuPanel->ActiveSelf());
    EXPECT_TRUE(animator->IsTriggerPending("EnterTrigger"));
    // No frame runs between the two calls, so the enter trigger has not been consumed yet. Closing
    // must clear it, or the animator would find both triggers waiting and could open the menu
    // again.
    ui->ToggleMenu();
    EXPECT_FALSE(ui->MenuOpen());
    EXPECT_FALSE(animator->IsTriggerPending("EnterTrigger"));
    EXPECT_TRUE(animator->IsTriggerPending("ExitTrigger"));
}

// The achievement card waits for a tap, so it must leave every door free: no button of the
// bottom bar or of whatever panel is open lies under it, and it is drawn above them all.
TEST_F(GameUITest, TheAchievementCardCoversNoButtonOfTheBottomBarOrOfAnOpenPanel) {
    auto* card = Engine().Find("Panels/Notification/Card");
    ASSERT_NE(card, nullptr);
    // The card is switched on for the whole loop, so it is measured against the main screen and
    // every panel in turn.
    card->SetActive(true);
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    } screens[] = {
        {"main screen", [] {}, [] {}},
        {"upgrades", [&] { ui->ShowUpgrades(); }, [&] { ui->CloseUpgrades(); }},
        {"managers", [&] { ui->ShowManagers(); }, [&] { ui->HideManagers(); }},
        {"investors", [&] { ui->ShowInvestors(); }, [&] { ui->CloseInvestors(); }},
        {"boost", [&] { ui->ShowWatchAd(); }, [&] { ui->CloseWatchAd(); }},
        {"menu", [&] { ui->ToggleMenu(); }, [&] { ui->ToggleMenu(); }},
        {"coin store", [&] { ui->ShowIAP(); }, [&] { ui->CloseIAP(); }},
        {"achievements", [&] { ui->ShowAchievements(); }, [&] { ui->CloseAchievements(); }},
        {"welcome back", [&] { ui->ShowWelcomeBack(); }, [&] { ui->CloseWelcomeBack(); }},
        {"rating", [&] { ui->RateAppScreen->SetActive(true); }, [&] { ui->CloseRate(); }},
    };
    for (const auto& screen : screens) {
        screen.open();
        Frame();
        std::vector<std::pair<std::string, engine::Rect>> buttons;
        std::optional<engine::Rect> cardRect;
        // The walk gives each object its rectangle and the clip around it. Buttons are gathered
        // until the card is reached, each cut down to its clipped part, because a part scrolled
        // out of a list cannot be tapped and so cannot be covered.
        engine::DrawList::Walk(Engine(),
                               [&](engine::GameObject& o, const engine::Rect& rect, const engine::Rect& clip) {
                                   if (&o == card) {
                                       cardRect = rect;
                                   } else if (!cardRect && o.GetComponent<engine::Button>() != nullptr) {
                                       buttons.emplace_back(o.Path(), engine::DrawList::Intersect(rect, clip));
                                   }
                               });
        ASSERT_TRUE(cardRect.has_value()) << screen.name;
        // More than three buttons must have been found, so that the overlap check cannot pass on
        // an empty list.
        EXPECT_GT(buttons.size(), 3u) << screen.name;
        for (const auto& [path, rect] : buttons) {
            EXPECT_TRUE(engine::DrawList::IsEmpty(engine::DrawList::Intersect(rect, *cardRect)))
                << "under the card on the " << screen.name << ": " << path;
        }
        // Each panel is closed and a frame is run before the next one opens, which keeps the
        // buttons of one case out of the next.
        screen.close();
        Frame();
    }
}

}  // namespace
}  // namespace fe

namespace fe {
namespace {

// An unnamed namespace opened again in the same source file is the same namespace, so the fixture
// above is visible here. Both presses come before any frame, so hiding the button on a later frame
// could not stop the second; the gift has to be marked as paid by the first. The coins and the
// finish count each move once, and the second press leaves a log line.
TEST_F(GameUITest, TheEndOfGameButtonPressedTwiceInOneFramePaysItsGiftOnce) {
    auto* iap = GlobalRefs::IAP;
    auto* pdata = GlobalRefs::PlayerData;
    ASSERT_NE(iap, nullptr);
    ASSERT_NE(pdata, nullptr);
    const int coins = iap->Coins();
    const auto finished = pdata->GameFinished;
    ui->ProcFinish();
    ui->Finish_Ok();
    ui->Finish_Ok();
    EXPECT_EQ(iap->Coins(), coins + GameUI::EndgameCoins);
    EXPECT_EQ(pdata->GameFinished, finished + 1);
    EXPECT_EQ(log.Count("the end-of-game gift is not paid again"), 1u);
}

}  // namespace
}  // namespace fe
