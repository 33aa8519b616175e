/*
 * Exercises hiring a manager for a business, from the entry's button through the balance manager
 * to the saved record, and the micromanager button that briefly multiplies income. The fixture's
 * hook builds one entry and one micromanager button, and LoadWith seeds the player's record and
 * starts the scene. Tests then act through the view or directly on the balance manager and compare
 * the record, the stored settings and the widgets. Much of what the view shows is settled per
 * frame, so most checks come after a Frame call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/Manager.h"
#include "economy/ManagerView.h"
#include "economy/MicroMangerButtonHandler.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

const engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

// One business, its entry on the managers screen (cost 1000) and the micromanager button.
class ManagersTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        BalanceFixture::SetUp();
        // The hook reads managedId and checkmarkAtStart when the scene is built, so a test that
        // wants other values must set them before LoadWith.
        extra = [this](engine::Scene& s) {
            auto& entry = s.CreateObject("Manager0");
            manager = &entry.AddComponent<Manager>();
            manager->Name = "Rita";
            manager->Description = "Runs the rickshaws";
            manager->GeneratorIdToManage = managedId;
            manager->Cost = 1000.0;
            view = &entry.AddComponent<ManagerView>();
            view->SetExecutionOrder(ViewOrder);
            view->BalanceManager = balance;
            view->DisabledTextColor = Grey;
            view->Sprite = "manager_rita";
            view->Icon = &entry.CreateChild("Icon").AddComponent<engine::Image>();
            view->NameView = &entry.CreateChild("Name").AddComponent<engine::Label>();
            view->PriceView = &entry.CreateChild("Price").AddComponent<engine::Label>();
            view->DescriptionView = &entry.CreateChild("Description").AddComponent<engine::Label>();
            auto& buy = entry.CreateChild("Buy");
            view->BuyButton = &buy.AddComponent<engine::Button>();
            animator = &buy.AddComponent<engine::Animator>();
            view->Checkmark = &entry.CreateChild("Checkmark");
            view->Checkmark->SetActive(checkmarkAtStart);

            auto& micro = s.CreateObject("Micromanager");
            microButton = &micro.AddComponent<engine::Button>();
            micromanager = &micro.AddComponent<MicroMangerButtonHandler>();
        };
    }
    void LoadWith(double balanceAtStart, bool owned, bool hired) {
        // The arguments are captured by value because the seed is stored in the fixture and may
        // run after this call's parameters are gone. A business that is not owned gets no entry in
        // the map, rather than an entry of zero.
        seed = [=](PlayerData& pd) {
            pd.StoredBalance = balanceAtStart;
            if (owned) {
                pd.OwnedGenerators[0] = 1;
            }
            if (hired) {
                pd.HiredManagers[0] = true;
            }
        };
        Load();
    }
    // Looks in the stored settings text and not in the live record, so it is true only once the
    // change has been written out.
    bool Saved(const std::string& text) const {
        return settings.GetString(PlayerData::KEY).find(text) != std::string::npos;
    }

    int managedId = 0;
    bool checkmarkAtStart = true;
    Manager* manager = nullptr;
    ManagerView* view = nullptr;
    engine::Animator* animator = nullptr;
    engine::Button* microButton = nullptr;
    MicroMangerButtonHandler* micromanager = nullptr;
};

TEST_F(ManagersTest, TheEntryShowsNameDescriptionPortraitAndWholeNumberPrice) {
    LoadWith(0.0, true, false);
    EXPECT_EQ(view->NameView->Text(), "Rita");
    EXPECT_EQ(view->DescriptionView->Text(), "Runs the rickshaws");
    EXPECT_EQ(view->Icon->Picture(), "manager_rita");
    // The expected price comes from the same currency formatter the game uses, so the test fixes
    // which options the view passes rather than the exact text.
    EXPECT_EQ(view->PriceView->Text(), balance->Currency.CreatePriceString(1000.0, false, " ", true));
}

struct EntryCase {
    const char* name;
    double balance;
    bool owned;
    bool hired;
    bool interactable;
    bool grey;
    bool checkmark;
    bool buttonShown;
};

class ManagerEntryTest : public ManagersTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ManagerEntryTest, TheButtonIsLiveOnlyForAnOwnedBusinessWhoseManagerTheBalanceCovers) {
    const auto& c = GetParam();
    LoadWith(c.balance, c.owned, c.hired);
    // The button state and the price colour are compared after one frame, which gives the view a
    // chance to act on the seeded record.
    Frame();
    EXPECT_EQ(view->BuyButton->Interactable(), c.interactable);
    const auto colour = view->PriceView->Color();
    // Only red, green and blue are compared; alpha does not affect the result.
    EXPECT_EQ(colour.r == Grey.r && colour.g == Grey.g && colour.b == Grey.b, c.grey);
    EXPECT_EQ(view->Checkmark->ActiveSelf(), c.checkmark);
    EXPECT_EQ(view->BuyButton->GetGameObject().ActiveSelf(), c.buttonShown);
    EXPECT_EQ(view->Bought(), c.hired);
}

// The entry costs 1000, so a balance of 1000 makes the button live and 999 does not: the limit is
// inclusive. The checkmark starts switched on, and after the first frame it is still on at 1000
// but off at 999.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerEntryTest,
    ::testing::Values(EntryCase{"ExactlyTheCost", 1000, true, false, true, false, true, true},
                      EntryCase{"OneShort", 999, true, false, false, true, false, true},
                      EntryCase{"NotOwnedWhateverTheBalance", 1e12, false, false, false, true, false, true},
                      EntryCase{"HiredBeforeTheStart", 1e12, true, true, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagersTest, HiringTakesTheCostAutomatesTheBusinessAndPlaysTheLeaveAnimation) {
    LoadWith(1000.0, true, false);
    Frame();
    // As the scene wires it.
    view->GetGameObject().Keep(view->BuyButton->OnClick().Connect([this] { view->HireManager(); }));
    ASSERT_TRUE(view->BuyButton->Click());
    // The balance was exactly the cost, so 1000 - 1000 leaves zero, both in the manager and in the
    // record it keeps.
    EXPECT_EQ(balance->Balance, 0.0);
    EXPECT_EQ(Record().StoredBalance, 0.0);
    EXPECT_TRUE(Record().HiredManagers.count(0));
    EXPECT_TRUE(generators[0]->AutomaticGeneration);
    EXPECT_EQ(animator->TriggerCount("exit"), 1);
    EXPECT_TRUE(view->Checkmark->ActiveSelf());
    EXPECT_TRUE(view->Bought());
    // No frame and no explicit save comes between the click and this check, so the hire itself has
    // to write the record.
    EXPECT_TRUE(Saved("\"HiredManagers\":{\"0\":true}"));
    // No experience for a manager.
    EXPECT_EQ(Record().CurrentXP, 0);

    // The business's next cycle starts at the controller's next refresh, by itself.
    for (int i = 0; i < 20 && !timers[0]->IsRunning(); ++i) {
        Frame();
    }
    EXPECT_TRUE(timers[0]->IsRunning());
    EXPECT_FALSE(view->BuyButton->Interactable());
}

struct GrantCase {
    const char* name;
    double balance;
    bool checkmarkBefore;
};

class ManagerGrantTest : public ManagersTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ManagerGrantTest, AGrantedManagerCostsNothingAndLeavesTheCheckmarkAsItWas) {
    const auto& c = GetParam();
    LoadWith(c.balance, true, false);
    Frame();
    // Confirms the starting state the case relies on: 5000 covers the cost and leaves the
    // checkmark on, while 10 does not and the first frame turns it off.
    ASSERT_EQ(view->Checkmark->ActiveSelf(), c.checkmarkBefore);
    balance->HireManagerFree(0);
    EXPECT_EQ(balance->Balance, c.balance);
    EXPECT_TRUE(generators[0]->AutomaticGeneration);
    EXPECT_TRUE(Saved("\"HiredManagers\":{\"0\":true}"));
    // Unlike a paid hire through the view, a grant made on the balance manager reaches the button
    // with the next frame.
    Frame();
    EXPECT_FALSE(view->BuyButton->Interactable());
    EXPECT_EQ(view->Checkmark->ActiveSelf(), c.checkmarkBefore);
    // The button leaves only at the next start of the scene.
    EXPECT_TRUE(view->BuyButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view->Bought());
}

INSTANTIATE_TEST_SUITE_P(Cases, ManagerGrantTest,
                         ::testing::Values(GrantCase{"WhileAffordable", 5000, true},
                                           GrantCase{"WhileNotAffordable", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagersTest, AHireBeyondTheBalanceOrASecondHireIsRefusedAndChargesNothing) {
    LoadWith(300.0, true, false);
    // Calls the balance manager directly, past the button, to show that it checks the balance
    // itself: 300 is below the cost of 1000.
    balance->HireManager(*manager, false);
    EXPECT_EQ(balance->Balance, 300.0);
    EXPECT_FALSE(Record().HiredManagers.count(0));
    // The balance is 3000 and HireManager is called three times with no frame between. Only the
    // first call may charge, which leaves 2000.
    balance->SetBalance(manager->Cost * 3);
    for (int tap = 0; tap < 3; ++tap) {
        view->HireManager();
    }
    EXPECT_TRUE(Record().HiredManagers.count(0));
    EXPECT_EQ(balance->Balance, manager->Cost * 2);
    EXPECT_FALSE(view->BuyButton->Interactable()) << "the button follows the hire at once";
}

// The main screen's marker is worked out again only when the entries, the hires or the owned
// businesses change; the balance is held against the cheapest entry every frame.
TEST_F(ManagersTest, TheManagerAlertFollowsTheBalanceTheHiresTheEntriesAndTheBusinesses) {
    engine::GameObject* alert = nullptr;
    engine::GameObject* container = nullptr;
    // The fixture's own hook is copied into inner before extra is overwritten, so the entry is
    // still built first and can be found by name below. The locals are captured by reference,
    // which works because the scene is built while this test body is running.
    extra = [this, inner = extra, &alert, &container](engine::Scene& s) {
        inner(s);
        container = &s.CreateObject("Managers");
        // The entry is moved under the container because the game manager is given only the
        // container, not the entries themselves.
        s.Find("Manager0")->SetParent(container);
        gameManager->ManagerContainer = container;
        alert = &s.CreateObject("ManagerAlert");
        gameManager->ManagerAlert = alert;
    };
    LoadWith(999.0, true, false);
    Frame();
    EXPECT_FALSE(alert->ActiveSelf()) << "one short of the cost";

    balance->AddBalance(1.0);
    Frame();
    EXPECT_TRUE(alert->ActiveSelf()) << "on the frame the balance covers the cost";

    manager->GetGameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(alert->ActiveSelf()) << "a hidden entry cannot be hired";
    manager->GetGameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(alert->ActiveSelf());

    Record().OwnedGenerators.erase(0);
    Frame();
    EXPECT_FALSE(alert->ActiveSelf()) << "the business is no longer owned";
    Own(1);
    Frame();
    EXPECT_TRUE(alert->ActiveSelf());

    // The balance goes from 1000 to 6000 and the hire takes 1000. The remaining 5000 still covers
    // the cost, so only the hire can explain the alert going off.
    balance->AddBalance(5000.0);
    view->HireManager();
    Frame();
    EXPECT_FALSE(alert->ActiveSelf()) << "hired, though the balance still covers the cost";

    auto& second = container->CreateChild("Manager1");
    auto& other = second.AddComponent<Manager>();
    // The second entry manages the same business but costs 10, well within the balance of 5000.
    other.GeneratorIdToManage = 0;
    other.Cost = 10.0;
    Record().HiredManagers.clear();
    Frame();
    EXPECT_TRUE(alert->ActiveSelf()) << "a new entry and an emptied hire list are both seen";
}

TEST_F(ManagersTest, AManagerForABusinessNotInTheSceneIsNotHired) {
    // Set before LoadWith because the scene hook copies it into the Manager component.
    managedId = 42;
    LoadWith(5000.0, true, false);
    view->HireManager();
    balance->HireManagerFree(42);
    EXPECT_EQ(balance->Balance, 5000.0);
    EXPECT_EQ(Record().HiredManagers.count(42), 0u);
    EXPECT_EQ(animator->TriggerCount("exit"), 0);
    // Neither refused attempt saves the record, so its key does not exist in the settings at all.
    EXPECT_FALSE(settings.HasKey(PlayerData::KEY));
    // The paid and the free hire report the refusal with different messages, each logged once.
    EXPECT_EQ(log.Count("the manager of business 42 cannot be hired now"), 1u);
    EXPECT_EQ(log.Count("no business with id 42"), 1u);
}

// ---- Micromanager ----------------------------------------------------------------------

TEST_F(ManagersTest, TheMicromanagerButtonWorksOnlyOnceTheBoosterIsBought) {
    LoadWith(0.0, true, false);
    Frame();
    EXPECT_FALSE(microButton->Interactable());
    Record().HasMicromanager = true;
    Frame();
    EXPECT_TRUE(microButton->Interactable());
    Record().HasMicromanager = false;
    Frame();
    EXPECT_FALSE(microButton->Interactable());
}

TEST_F(ManagersTest, APressPaysTwentyTimesForOneFrameAndOverlappingPressesMultiply) {
    LoadWith(0.0, true, false);
    Frame();
    micromanager->Click();
    balance->AddBalance(50.0);
    // With the factor of 20 active, 50 pays 50 x 20 = 1000.
    EXPECT_EQ(balance->Balance, 1000.0);
    Frame();
    EXPECT_EQ(Record().TempMultiplier, 1.0);
    balance->AddBalance(50.0);
    EXPECT_EQ(balance->Balance, 1050.0);

    micromanager->Click();
    micromanager->Click();
    // Two presses before the next frame give 20 x 20 = 400, and the single frame that follows
    // brings the factor straight back to 1.
    EXPECT_EQ(Record().TempMultiplier, 400.0);
    Frame();
    EXPECT_EQ(Record().TempMultiplier, 1.0);
    // The lifetime savings never see the multiplier.
    EXPECT_EQ(Record().LifetimeEarnings, 100.0);
}

}  // namespace
}  // namespace fe
