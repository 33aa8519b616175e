/*
 * Checks upgrade buying at three levels: the view model that turns a price, kind and amount into
 * texts, the screen over a small money scene, and the screen inside a booted game. In the middle
 * part the fixture loads the upgrade lists, plants a scene builder and a record seed, and Start
 * then loads the scene, so a test has to call Start before it touches the screen. Tests find a row
 * by title, buy it, and compare the live record, the balance and the saved text. The game tests
 * drive the same path through frames and clicks, and compare list entries with freshly built ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ButtonSound.h"
#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "monetization/IAPManager.h"
#include "mvvm/GeneralBinding.h"
#include "mvvm/ListView.h"
#include "support/BalanceFixture.h"
#include "support/GameScreensSession.h"
#include "upgrades/UpgradeScreen.h"
#include "upgrades/UpgradeViewModel.h"
#include "upgrades/UpgradesDB.h"

namespace fe {
namespace {

// ---- The view model on its own ----------------------------------------------------------

TEST(UpgradeViewModelTest, TextsFollowPriceTypeAndValue) {
    struct Case {
        bool investors;
        double price;
        UpgradeType type;
        int value;
        const char* displayPrice;
        const char* effect;
        const char* description;
    };
    // A kind decides the wording around the amount, and two texts may be empty. With FutureBalance
    // and 4 the effect reads "Future +4" but the description stays empty, and with Reward both are
    // empty. Kinds also differ in how they mark the amount: 2 becomes "x2" for Time but "2%" for
    // InvestorEffectiveness.
    const Case cases[] = {
        {false, 250000, UpgradeType::Profit, 3, "$ 250.00 THOUSAND", "Profit x3", "Increase your profit by x3"},
        {true, 10000, UpgradeType::Profit, 3, "10.00 THOUSAND INVESTORS", "Profit x3", "Increase your profit by x3"},
        {false, 1e73, UpgradeType::Time, 2, "$ 10.00 TRESVIGINTILLION", "Speed x2", "Increase your speed by x2"},
        {true, 100000, UpgradeType::InvestorEffectiveness, 2, "100.00 THOUSAND INVESTORS", "Bonus 2%",
         "Increase investor effectiveness by +2%"},
        {true, 25000000, UpgradeType::FreeGenerators, 10, "25.00 MILLION INVESTORS", "+10 units",
         "Adds another 10 units"},
        {false, 5, UpgradeType::FutureBalance, 4, "$ 5.00", "Future +4", ""},
        {false, 5, UpgradeType::AdvertisementBoost, 4, "$ 5.00", "Ad +4", ""},
        {false, 5, UpgradeType::Reward, 4, "$ 5.00", "", ""},
    };
    for (const auto& c : cases) {
        UpgradeViewModel vm;
        // Set before SetPrice, because the price text takes its currency at the moment the price
        // is written.
        vm.UseInvestors = c.investors;
        vm.SetPrice(c.price);
        vm.SetUpgradeType(c.type);
        vm.SetUpgradeValue(c.value);
        EXPECT_EQ(vm.DisplayPrice(), c.displayPrice);
        EXPECT_EQ(vm.UpgradeDisplayString(), c.effect);
        EXPECT_EQ(vm.Description(), c.description);
        // The screen sets kind and amount in one step; it must write the same texts.
        UpgradeViewModel together;
        // No price is set here, so this model covers the effect and description texts alone.
        together.SetUpgrade(c.type, c.value);
        EXPECT_EQ(together.UpgradeType(), c.type);
        EXPECT_EQ(together.UpgradeValue(), c.value);
        EXPECT_EQ(together.UpgradeDisplayString(), c.effect);
        EXPECT_EQ(together.Description(), c.description);
    }
}

// The price text is formed inside SetPrice and stored, so flipping UseInvestors later leaves it
// alone. The second SetPrice passes the same 10000 and must still form the text again, so the
// setter may not return early on an equal price. A text given through SetDisplayPrice replaces the
// formed one outright.
TEST(UpgradeViewModelTest, PriceTextKeepsTheCurrencyOfWhenThePriceWasSet) {
    UpgradeViewModel vm;
    vm.SetPrice(10000);
    vm.UseInvestors = true;
    EXPECT_EQ(vm.DisplayPrice(), "$ 10.00 THOUSAND");
    vm.SetPrice(10000);
    vm.UseInvestors = false;
    EXPECT_EQ(vm.DisplayPrice(), "10.00 THOUSAND INVESTORS");
    vm.SetDisplayPrice("FREE");
    EXPECT_EQ(vm.DisplayPrice(), "FREE");
}

// Bound controls react to these names in order, so the order is part of the contract: a listener
// that hears "Price" has already heard "DisplayPrice".
TEST(UpgradeViewModelTest, DerivedTextIsAnnouncedBeforeTheWrittenProperty) {
    UpgradeViewModel vm;
    std::vector<std::string> heard;
    // Records property names through a pointer to the vector, so the test can clear the vector
    // between steps while the listener stays connected.
    struct Listener {
        std::vector<std::string>* heard;
        void On(Velloc::ComponentModel::NotifyPropertyChangedImpl&, const Velloc::ComponentModel::PropertyKey& k) {
            heard->push_back(k.Name());
        }
    } listener{&heard};
    // Declared after the listener and the vector, so it is destroyed before both of them.
    auto subscription = vm.PropertyChanged().Connect(
        Velloc::ComponentModel::NotifyPropertyChangedImpl::PropertyChangedHandler::Of<&Listener::On>(listener));
    vm.SetPrice(1);
    vm.SetUpgradeType(UpgradeType::Time);
    vm.SetUpgradeValue(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"DisplayPrice", "Price", "UpgradeDisplayString", "UpgradeType",
                                               "UpgradeDisplayString", "UpgradeValue"}));
    heard.clear();
    // Setting both parts in one step announces the effect text once; the two separate setters
    // above announced it twice.
    vm.SetUpgrade(UpgradeType::Profit, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"UpgradeDisplayString", "UpgradeType", "UpgradeValue"}));
}

TEST(UpgradeViewModelTest, PicturesByBusiness) {
    // Ids 0 to 9 have pictures of their own, and so does -2, the id carried by rows that concern
    // no business. The -1 of rows for every business and the first id past the end, 10, both get
    // the general "lvlUp" picture.
    const std::pair<int, const char*> cases[] = {
        {-2, "investor_icon"},
        {0, "vehicle_rickshaw"},
        {1, "vehicle_taxi"},
        {2, "vehicle_bus"},
        {3, "vehicle_tram"},
        {4, "vehicle_limo"},
        {5, "vehicle_plane"},
        {6, "vehicle_submarine"},
        {7, "vehicle_shuttle_space"},
        {8, "vehicle_teleporter"},
        {9, "zeppelin_icon"},
        {-1, "lvlUp"},
        {10, "lvlUp"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(UpgradeViewModel::SpriteFor(id).name, name) << id;
    }
}

// ---- The screen over the money scene ----------------------------------------------------

// The money scene with an upgrade screen (no lists) and a coin store, started on the first frame.
class UpgradeScreenTest : public test::BalanceFixture {
protected:
    // Both upgrade lists must be in place before the scene loads, since the screen builds its rows
    // from them when it starts.
    void SetUp() override {
        BalanceFixture::SetUp();
        UpgradesDB::LoadInternalString();
        UpgradesDB::LoadInvestorStrings();
        // Stored here and run during Load, so the fixture's balance and systems are read when the
        // scene is being built and not now, when they may not exist yet.
        extra = [this](engine::Scene& s) {
            auto& o = s.CreateObject("Upgrades");
            store = systems.iap;
            screen = &o.AddComponent<UpgradeScreen>();
            screen->BalanceManager = balance;
            research = &s.CreateObject("Research");
            quickBuy = &s.CreateObject("QuickBuy");
            popup = &s.CreateObject("NotEnoughCoins");
            // Hidden at first so that a test can tell when the screen turns it on.
            popup->SetActive(false);
            screen->QuickBuyResearchContainer = research;
            screen->QuickBuyButton = quickBuy;
            screen->NotEnoughCoinsPopup = popup;
        };
    }
    // Seeds the record, loads the scene and starts counting XP. The seed captures its arguments by
    // value because it is kept in the fixture beyond this parameter list. The state callback runs
    // after the balance is written, so it may change that too.
    void Start(double balanceValue, std::function<void(PlayerData&)> state = {}) {
        seed = [balanceValue, state](PlayerData& pd) {
            pd.StoredBalance = balanceValue;
            // Calling an empty std::function throws, and the default argument is empty.
            if (state) {
                state(pd);
            }
        };
        Load();
        // Connected after Load, so XP handed out while the scene loads is not counted. The
        // connection is handed to the levels object and not held by the test.
        levels->GetGameObject().Keep(levels->AddXpEvent.Connect([this](int xp) { xp_ += xp; }));
    }
    // Searches the rows on offer, cash before investors, and returns the first exact match; spaces
    // count, as in " Bag of plenty ". A title that is not listed throws, which ends the test with
    // its name in place of a null access. A bought row is no longer found, so take the reference
    // before buying.
    UpgradeViewModel& Named(const std::string& title) {
        for (auto* vm : screen->CashSource()->Items()) {
            if (vm->Title() == title) {
                return *vm;
            }
        }
        for (auto* vm : screen->InvestorSource()->Items()) {
            if (vm->Title() == title) {
                return *vm;
            }
        }
        throw std::runtime_error("not listed: " + title);
    }
    // Ids in the order shown. A cash row's Id is its position in the cost-sorted list, so gaps
    // show what has been bought.
    std::vector<int> CashIds() const {
        std::vector<int> ids;
        for (auto* vm : screen->CashSource()->Items()) {
            ids.push_back(vm->Id);
        }
        return ids;
    }
    // Decodes the text held in the settings and not the live record, so it shows just what was
    // written by a save. It needs a readable save to be there already.
    PlayerData Saved() const {
        std::string error;
        return std::move(*PlayerData::FromJson(settings.GetString(PlayerData::KEY), error));
    }

    UpgradeScreen* screen = nullptr;
    IAPManager* store = nullptr;
    engine::GameObject* research = nullptr;
    engine::GameObject* quickBuy = nullptr;
    engine::GameObject* popup = nullptr;
    // Running sum of the XP awarded since Start; a test that starts more than once has to reset
    // it.
    int xp_ = 0;
};

TEST_F(UpgradeScreenTest, StartListsWhatIsNotBoughtAndSharesTheCashList) {
    // Cash ids are list positions, and investor ids are positions counted from 99900. So 0 and 3
    // take two cash rows away (429 - 2 = 427), 99901 takes the second investor row (194 - 1 =
    // 193), and 77777 matches no row and is passed over.
    Start(0, [](PlayerData& pd) { pd.BoughtUpgrades = {3, 99901, 0, 99901, 77777}; });
    ASSERT_TRUE(screen->IsBuilt());
    EXPECT_EQ(screen->CashItems().size(), 427u);
    EXPECT_EQ(screen->InvestorItems().size(), 193u) << "an identity bought twice removes one row only";
    EXPECT_EQ(CashIds()[0], 1);
    // With 0 and 3 gone the ids run 1, 2, 4, so the third one skips the gap.
    EXPECT_EQ(CashIds()[2], 4);
    EXPECT_EQ(screen->InvestorSource()->Items()[1]->Title(), "Taxi Influx");
    // Compares addresses: the shared pointer refers to the screen's own list and not to a copy.
    EXPECT_EQ(GlobalRefs::CashUVMs, &screen->CashItems());
    const UpgradeViewModel& bag = Named(" Bag of plenty ");
    EXPECT_EQ(bag.Id, 99900);
    EXPECT_EQ(bag.GeneratorIdToUpgrade, -1);
    EXPECT_TRUE(bag.UseInvestors);
    EXPECT_EQ(Named("PI in the sky").UpgradeDisplayString(), "Profit x3");
    EXPECT_EQ(Named("Led's Zeppelin").Sprite().name, "vehicle_shuttle_space");
}

TEST_F(UpgradeScreenTest, BuyingACashUpgradeMultipliesChargesAwardsAndSaves) {
    // Owning rickshaws is what lets CanBuy say yes for a row of business 0; the money alone would
    // not.
    Start(300000, [](PlayerData& pd) { pd.OwnedGenerators[0] = 5; });
    auto& sneakers = Named("Quality Sneakers");
    EXPECT_TRUE(sneakers.CanBuy());
    sneakers.Buy();
    EXPECT_DOUBLE_EQ(Record().ProfitMultipliers.at(0), 3.0);
    // 300000 less the price of 250000.
    EXPECT_DOUBLE_EQ(balance->Balance, 50000.0);
    EXPECT_EQ(xp_, 70);
    // The list on show drops the bought row at once, while CashItems below still holds all 429.
    // That also keeps the reference to the bought row usable for the second press.
    EXPECT_EQ(CashIds()[0], 1);
    EXPECT_EQ(screen->CashItems().size(), 429u) << "the shared list keeps what was bought after start";
    const PlayerData saved = Saved();
    EXPECT_EQ(saved.BoughtUpgrades, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(saved.ProfitMultipliers.at(0), 3.0);
    EXPECT_DOUBLE_EQ(saved.StoredBalance, 50000.0);

    // A second press on the same entry before it is gone buys nothing more.
    screen->BuyUpgrade(sneakers);
    EXPECT_DOUBLE_EQ(balance->Balance, 50000.0);
    EXPECT_EQ(Record().BoughtUpgrades, std::vector<int>{0});
    // The remaining 50000 would not cover 250000 either, yet the refusal is logged as not being on
    // offer.
    EXPECT_TRUE(log.Contains("upgrade 0 is not on offer"));
}

// Calls BuyUpgrade directly, without asking CanBuy, to show that the purchase itself checks the
// money. Quality Sneakers costs 250000 and Transport Mogul 1e12 against 1000 cash, and Bag of
// plenty costs 10000 against 100 investors.
TEST_F(UpgradeScreenTest, AnUpgradeBeyondTheMoneyOfTheMomentIsRefusedAndChangesNothing) {
    Start(1000, [](PlayerData& pd) {
        // Starts from 2 and not from the neutral 1, so both a multiplication and a reset would
        // show up.
        pd.ProfitMultipliers[0] = 2;
        pd.Investors = 100;
    });
    for (const char* title : {"Quality Sneakers", "Transport Mogul", " Bag of plenty "}) {
        SCOPED_TRACE(title);
        screen->BuyUpgrade(Named(title));
    }
    EXPECT_DOUBLE_EQ(Record().ProfitMultipliers.at(0), 2.0);
    EXPECT_DOUBLE_EQ(Record().GlobalProfitMultiplier, 1.0);
    EXPECT_DOUBLE_EQ(balance->Balance, 1000.0);
    EXPECT_DOUBLE_EQ(Record().Investors, 100.0);
    EXPECT_TRUE(Record().BoughtUpgrades.empty());
    EXPECT_EQ(xp_, 0);
    EXPECT_EQ(log.Count("costs more than there is now"), 3u);
}

TEST_F(UpgradeScreenTest, InvestorUpgradesSpendInvestorsAndAwardByKind) {
    struct Case {
        const char* title;
        double investors;
        std::map<int, int> owned;
        double investorsAfter;
        int xp;
        std::function<void(const PlayerData&)> effect;
    };
    // The effect follows the kind: a Profit row multiplies the global or the business factor by 3,
    // an effectiveness amount of 2 is a percentage and leads to 0.03, and free units are added to
    // those owned (5 + 10 = 15). Taxi Influx appears twice because its XP depends on how many were
    // owned before: 210 from five, 790 from none.
    const Case cases[] = {
        {" Bag of plenty ",
         12000,
         {},
         2000,
         70,
         [](const PlayerData& pd) { EXPECT_DOUBLE_EQ(pd.GlobalProfitMultiplier, 3.0); }},
        {"Business manuals",
         150000,
         {},
         50000,
         140,
         [](const PlayerData& pd) { EXPECT_FLOAT_EQ(pd.InvestorEffectiveness, 0.03f); }},
        {"Taxi Influx",
         25000000,
         {{1, 5}},
         0,
         210,
         [](const PlayerData& pd) { EXPECT_EQ(pd.OwnedGenerators.at(1), 15); }},
        {"Taxi Influx",
         30000000,
         {},
         5000000,
         790,
         [](const PlayerData& pd) { EXPECT_EQ(pd.OwnedGenerators.at(1), 10); }},
        {"Age of the Rickshaw",
         1e18,
         {},
         0,
         70,
         [](const PlayerData& pd) { EXPECT_DOUBLE_EQ(pd.ProfitMultipliers.at(0), 3.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The first case uses the scene setup made by the test framework. Later ones rebuild it by
        // hand, and the settings are wiped in between, or the previous purchase would be loaded
        // again and its row would be missing. The address comparison works because c refers to the
        // array element itself.
        if (&c != &cases[0]) {
            TearDown();
            settings.DeleteAll();
            SetUp();
            xp_ = 0;
        }
        // The odd sum of 777 cash has to come through untouched, which the balance check below
        // relies on.
        Start(777, [&c](PlayerData& pd) {
            pd.Investors = c.investors;
            pd.OwnedGenerators = c.owned;
        });
        auto& vm = Named(c.title);
        // Rows of a business that is not owned answer no to CanBuy even when there are enough
        // investors, as with the second Taxi Influx case. Buy still goes through for them.
        EXPECT_TRUE(vm.CanBuy() || vm.GeneratorIdToUpgrade >= 0);
        vm.Buy();
        EXPECT_DOUBLE_EQ(Record().Investors, c.investorsAfter);
        EXPECT_DOUBLE_EQ(balance->Balance, 777.0) << "no cash is charged";
        EXPECT_EQ(xp_, c.xp);
        // The same check runs on the live record and on the saved one, so an effect applied after
        // the save would fail the second call.
        c.effect(Record());
        c.effect(Saved());
        EXPECT_EQ(Saved().BoughtUpgrades, std::vector<int>{vm.Id});
        EXPECT_EQ(screen->InvestorSource()->Count(), 193u);
    }
}

TEST_F(UpgradeScreenTest, CanBuyNeedsThePriceAndForABusinessRowTheBusiness) {
    // Both sums equal a price exactly: 1e12 for Transport Mogul and 10000 investors for Bag of
    // plenty. Having just enough counts as enough.
    Start(1e12, [](PlayerData& pd) { pd.Investors = 10000; });
    EXPECT_FALSE(Named("Quality Sneakers").CanBuy()) << "rickshaws are not owned";
    EXPECT_TRUE(Named("Transport Mogul").CanBuy()) << "a row for every business needs the cash alone";
    EXPECT_TRUE(Named(" Bag of plenty ").CanBuy());
    EXPECT_FALSE(Named("Business manuals").CanBuy()) << "10000 investors do not cover 100000";
    // Changes the live record behind the row's back; CanBuy must look ownership up on each call
    // and not remember its earlier answer.
    Record().OwnedGenerators[0] = 1;
    EXPECT_TRUE(Named("Quality Sneakers").CanBuy());
    // One below the price of 250000.
    balance->SetBalance(249999);
    EXPECT_FALSE(Named("Quality Sneakers").CanBuy());
}

TEST_F(UpgradeScreenTest, QuickBuyBuysTheCheapestWhileTheBalanceCoversThem) {
    // The three cheapest rows cost 250000, 1000000 and 5000000 together with a fourth beyond.
    const auto* cash = UpgradesDB::Upgrades();
    const double three = (*cash)[0].Cost + (*cash)[1].Cost + (*cash)[2].Cost;
    // Once the three cheapest are paid, the fourth price less 1 is left, so the fourth row is
    // missed by a single unit and the loop must stop there.
    Start(three + (*cash)[3].Cost - 1);
    // The money is already there, so the missing unlock is the one thing that holds this call
    // back.
    screen->QuickBuy();
    EXPECT_EQ(CashIds()[0], 0) << "nothing happens before quick buy is unlocked";

    Record().IsQuickBuyResearched = true;
    screen->QuickBuy();
    EXPECT_EQ(Record().BoughtUpgrades, (std::vector<int>{0, 1, 2})) << "owning the businesses is not needed";
    EXPECT_EQ(CashIds()[0], 3);
    EXPECT_DOUBLE_EQ(balance->Balance, (*cash)[3].Cost - 1);
    EXPECT_EQ(Saved().BoughtUpgrades, (std::vector<int>{0, 1, 2}));
}

// The unlock costs 100 coins: 99 are refused with the popup and nothing is taken, while 150 leaves
// 50. The second call in a row finds the flag set and must not charge again.
TEST_F(UpgradeScreenTest, UnlockingQuickBuyTakesCoinsOnceAndSavesTheFlag) {
    Start(0);
    // Before the unlock the research container is shown and the quick buy button hidden; the
    // unlock swaps the two.
    EXPECT_TRUE(research->ActiveSelf());
    EXPECT_FALSE(quickBuy->ActiveSelf());
    store->SetCoins(99);
    screen->ResearchQuickBuy();
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(store->Coins(), 99);
    EXPECT_FALSE(Record().IsQuickBuyResearched);

    store->SetCoins(150);
    screen->ResearchQuickBuy();
    screen->ResearchQuickBuy();
    EXPECT_EQ(store->Coins(), 50);
    EXPECT_TRUE(Record().IsQuickBuyResearched);
    EXPECT_TRUE(Saved().IsQuickBuyResearched);
    EXPECT_FALSE(research->ActiveSelf());
    EXPECT_TRUE(quickBuy->ActiveSelf());
}

TEST_F(UpgradeScreenTest, AlertNeedsAnAffordableRowOfAnOwnedBusiness) {
    // 1e12 would pay for Transport Mogul, but a row for every business does not raise the alert,
    // so owning nothing means no alert.
    Start(1e12);
    EXPECT_FALSE(screen->CanShowUpgradeAlert()) << "only rows of businesses not owned and for every business";
    Record().OwnedGenerators[3] = 1;
    EXPECT_TRUE(screen->CanShowUpgradeAlert());
    // These two are the tram rows that 1e12 can pay for. With them gone, the alert stays off until
    // the balance is raised far enough for the next tram row.
    screen->BuyUpgrade(Named("First Class Seating"));
    screen->BuyUpgrade(Named("Sleeping Wagons"));
    EXPECT_FALSE(screen->CanShowUpgradeAlert()) << "the owned business's affordable rows are bought";
    balance->SetBalance(1e40);
    EXPECT_TRUE(screen->CanShowUpgradeAlert()) << "Magnetic Lines";
}

TEST_F(UpgradeScreenTest, NoAlertBeforeTheScreenHasStarted) {
    // Replaces the scene builder from SetUp before Start runs it, so store, popup and the quick
    // buy objects stay null in this test.
    extra = [this](engine::Scene& s) {
        auto& o = s.CreateObject("Upgrades");
        // Switched off before the component is added, so the screen gets no chance to start and
        // build its rows.
        o.SetActive(false);
        screen = &o.AddComponent<UpgradeScreen>();
        screen->BalanceManager = balance;
    };
    Start(1e12, [](PlayerData& pd) { pd.OwnedGenerators[0] = 1; });
    EXPECT_FALSE(screen->IsBuilt());
    EXPECT_FALSE(screen->CanShowUpgradeAlert());
    // The shared list is published when a screen starts. This also needs earlier tests in the same
    // process to have left no pointer behind.
    EXPECT_EQ(GlobalRefs::CashUVMs, nullptr);
}

// ---- The screen in the game ------------------------------------------------------------

class UpgradeScreenGameTest : public test::GameScreensSession {};

TEST_F(UpgradeScreenGameTest, APurchaseSurvivesAKillRightAfterItsSaveAndIsNeverOfferedAgain) {
    Boot();
    auto& screen = OpenUpgrades();
    Balance().SetBalance(300000);
    Record().OwnedGenerators[0] = 5;
    // Runs a frame so that the entry's texts and buy control catch up with the new balance and
    // ownership before the click.
    Frame();
    // The number in the entry's name is its place in the list and not the upgrade's id: after the
    // purchase and a restart, Upgrade_0 shows the upgrade with id 1.
    const std::string entry = "Panels/Upgrades/Card/CashList/Scroll/Content/Upgrade_0";
    EXPECT_EQ(Text(entry + "/Background/Title"), "Quality Sneakers");
    EXPECT_EQ(Text(entry + "/Background/BuyButton/Price"), "$ 250.00 THOUSAND");
    EXPECT_EQ(Text(entry + "/Background/Effect"), "Profit x3");
    ASSERT_TRUE(Click(entry + "/Background/BuyButton"));
    EXPECT_DOUBLE_EQ(Balance().Balance, 50000.0);
    EXPECT_EQ(screen.CashSource()->Items()[0]->Id, 1);

    // What the device holds at this moment is all a kill leaves.
    const PlayerData disk = OnDisk();
    EXPECT_EQ(disk.BoughtUpgrades, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(disk.ProfitMultipliers.at(0), 3.0);
    EXPECT_DOUBLE_EQ(disk.StoredBalance, 50000.0);
    Kill();

    Boot();
    // The first screen went away with the killed session, so a new reference is needed.
    auto& again = OpenUpgrades();
    EXPECT_DOUBLE_EQ(Record().ProfitMultipliers.at(0), 3.0);
    EXPECT_EQ(again.CashSource()->Items()[0]->Title(), "Bubble gum air freshners");
    // 429 rows less the one bought before the kill.
    EXPECT_EQ(again.CashSource()->Count(), 428u);
    EXPECT_EQ(Text("Panels/Upgrades/Card/CashList/Scroll/Content/Upgrade_0/Background/Title"),
              "Bubble gum air freshners");
}

TEST_F(UpgradeScreenGameTest, TheBuyControlFollowsAffordabilityEveryFrame) {
    Boot();
    OpenUpgrades();
    // Ownership is granted first, so the money alone decides whether the control can be pressed.
    Record().OwnedGenerators[0] = 1;
    const std::string buy = "Panels/Upgrades/Card/CashList/Scroll/Content/Upgrade_0/Background/BuyButton";
    Balance().SetBalance(249999);
    // The control takes its state during a frame, so a frame has to pass after each balance change
    // and before the click.
    Frame();
    EXPECT_FALSE(Click(buy));
    Balance().SetBalance(250000);
    Frame();
    EXPECT_TRUE(Click(buy));
    EXPECT_DOUBLE_EQ(Balance().Balance, 0.0);
}

// The place of a component in the trees below an entry's object (objects in tree order, then its
// place on its object); the entry's object itself is the list's and carries its own components.
int PlaceInTree(const engine::GameObject& root, const engine::Component* c) {
    // Shared by the whole walk and raised for each component passed on the way. If the first child
    // has two components and the target comes first on that child's own child, the answer is 2.
    int place = 0;
    // Held in a std::function so that the lambda can call itself. It returns true as soon as the
    // target is met, which stops the count at the target's place.
    std::function<bool(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        for (const auto& own : o.Components()) {
            if (own.get() == c) {
                return true;
            }
            ++place;
        }
        for (const auto* child : o.Children()) {
            if (walk(*child)) {
                return true;
            }
        }
        return false;
    };
    for (const auto* child : root.Children()) {
        if (walk(*child)) {
            return place;
        }
    }
    // Not below this root: the component sits in another tree, on the root itself, or is null.
    return -1;
}

// Every difference between two trees of objects in what a screen shows and does.
void ExpectSameTree(const engine::GameObject& root, const engine::GameObject& otherRoot, const engine::GameObject& a,
                    const engine::GameObject& b, const std::string& path) {
    // Both roots are passed down unchanged, because a binding's target is located from the top of
    // its tree. The path is used in failure messages alone.
    EXPECT_EQ(a.Name(), b.Name()) << path;
    EXPECT_EQ(a.ActiveSelf(), b.ActiveSelf()) << path;
    EXPECT_EQ(a.Drawn(), b.Drawn()) << path;
    const auto& r = a.Rect();
    const auto& s = b.Rect();
    EXPECT_TRUE(r.anchorMin == s.anchorMin && r.anchorMax == s.anchorMax && r.pivot == s.pivot &&
                r.anchoredPosition == s.anchoredPosition && r.sizeDelta == s.sizeDelta && r.scale == s.scale)
        << path;
    // The loop indexes both lists with the first one's size, so a mismatch has to stop here.
    // ASSERT leaves this call alone; the caller goes on with the next sibling.
    ASSERT_EQ(a.Components().size(), b.Components().size()) << path;
    for (std::size_t i = 0; i < a.Components().size(); ++i) {
        const engine::Component& x = *a.Components()[i];
        const engine::Component& y = *b.Components()[i];
        const std::string at = path + " #" + std::to_string(i) + " " + x.TypeName();
        // Stops before the reference casts below, which would throw std::bad_cast if the types
        // differed.
        ASSERT_EQ(x.TypeName(), y.TypeName()) << at;
        EXPECT_EQ(x.Enabled(), y.Enabled()) << at;
        nlohmann::json dx, dy;
        x.Describe(dx);
        y.Describe(dy);
        EXPECT_EQ(dx, dy) << at;
        // The pointer cast serves as a type test. The checks are separate ifs and not a chain, so
        // a component that matches several types is compared as each of them.
        if (const auto* l = dynamic_cast<const engine::Label*>(&x)) {
            const auto& m = dynamic_cast<const engine::Label&>(y);
            EXPECT_TRUE(l->FontSize() == m.FontSize() && l->HAlign() == m.HAlign() && l->VAlign() == m.VAlign() &&
                        l->Wrap() == m.Wrap() && l->Bold() == m.Bold() && l->RaycastTarget() == m.RaycastTarget())
                << at;
        }
        if (const auto* im = dynamic_cast<const engine::Image*>(&x)) {
            const auto& jm = dynamic_cast<const engine::Image&>(y);
            EXPECT_TRUE(im->FillMethod() == jm.FillMethod() && im->PreserveAspect() == jm.PreserveAspect() &&
                        im->RaycastTarget() == jm.RaycastTarget() && im->CornerRadius() == jm.CornerRadius())
                << at;
        }
        if (const auto* bt = dynamic_cast<const engine::Button*>(&x)) {
            EXPECT_EQ(bt->Interactable(), dynamic_cast<const engine::Button&>(y).Interactable()) << at;
        }
        if (const auto* bd = dynamic_cast<const Binding*>(&x)) {
            EXPECT_EQ(bd->PropertyName(), dynamic_cast<const Binding&>(y).PropertyName()) << at;
        }
        if (const auto* g = dynamic_cast<const GeneralBinding*>(&x)) {
            // Each one drives the control of its own tree, at the same place.
            const auto* h = &dynamic_cast<const GeneralBinding&>(y);
            // Without this, a null target would give -1 and could pass as equal to another -1.
            ASSERT_NE(g->TargetComponent(), nullptr) << at;
            EXPECT_EQ(PlaceInTree(root, g->TargetComponent()), PlaceInTree(otherRoot, h->TargetComponent())) << at;
            // Equal places could both be -1 if neither binding pointed into its own tree; this
            // rules that out.
            EXPECT_GE(PlaceInTree(otherRoot, h->TargetComponent()), 0) << at;
        }
        if (const auto* snd = dynamic_cast<const ButtonSound*>(&x)) {
            const auto& tnd = dynamic_cast<const ButtonSound&>(y);
            // Both buttons must use the very same sound manager, so here equality is wanted,
            // unlike the binding targets above.
            EXPECT_TRUE(snd->Clip == tnd.Clip && snd->SoundManager == tnd.SoundManager) << at;
        }
    }
    // Guards the indexing below in the same way as the component count.
    ASSERT_EQ(a.Children().size(), b.Children().size()) << path;
    for (std::size_t i = 0; i < a.Children().size(); ++i) {
        ExpectSameTree(root, otherRoot, *a.Children()[i], *b.Children()[i], path + "/" + a.Children()[i]->Name());
    }
}

TEST_F(UpgradeScreenGameTest, AListEntryHoldsWhatItsRecipeBuildsAndWorksAsOne) {
    Boot();
    auto& screen = OpenUpgrades();
    Frame();
    for (ListView* list : {screen.CashUpgradeListView, screen.InvestorUpgradeListView}) {
        ASSERT_NE(list, nullptr);
        // Needed before taking the last entry and the first template.
        ASSERT_FALSE(list->Items().empty());
        // The last entry is far outside the window, so it was never bound and holds what was built.
        const engine::GameObject& entry = *list->Items().back().Item();
        const ListTemplate& recipe = list->TemplateMapping().front().Template;
        // Builds a reference copy straight from the recipe, kept inactive so that it does not take
        // part in the screen. It gets the template's rectangle before the build, as the recipe
        // fills an object of that size.
        auto& built = Find("Panels").CreateChild("Built");
        built.SetActive(false);
        built.Rect() = recipe.Rect;
        recipe.Build(built);
        // Compares from the children down, because the entry's own object belongs to the list and
        // carries components that the recipe does not make.
        ASSERT_EQ(entry.Children().size(), built.Children().size());
        for (std::size_t i = 0; i < entry.Children().size(); ++i) {
            ExpectSameTree(built, entry, *built.Children()[i], *entry.Children()[i], entry.Children()[i]->Name());
        }
        built.Destroy();
    }
    // A copied entry's controls are its own: its buy control follows its own upgrade.
    Record().OwnedGenerators[0] = 1;
    const std::string content = "Panels/Upgrades/Card/CashList/Scroll/Content/";
    // Covers the first row at 250000 but not the second at 1000000, so the two buttons must differ
    // although both entries come from one recipe.
    Balance().SetBalance(260000);
    Frame();
    EXPECT_TRUE(Find(content + "Upgrade_0/Background/BuyButton").GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(Find(content + "Upgrade_1/Background/BuyButton").GetComponent<engine::Button>()->Interactable());
    ASSERT_TRUE(Click(content + "Upgrade_0/Background/BuyButton"));
    EXPECT_DOUBLE_EQ(Balance().Balance, 10000.0);
}

}  // namespace
}  // namespace fe
