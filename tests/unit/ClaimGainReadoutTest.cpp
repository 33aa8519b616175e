#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "economy/BalanceManager.h"
#include "economy/ClaimGainReadout.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "support/GameSessionFixture.h"

namespace fe {
namespace {

TEST(ClaimGainReadout, FactorAndTextOfAClaim) {
    struct Case {
        double investors, claimable;
        float effectiveness;
        double factor;
        const char* text;
    };
    const Case cases[] = {
        {0, 100, 0.01f, 2.0, "+100 % profit"},
        // Only whole investors are claimed.
        {0, 99.9, 0.01f, 1.99, "+99 % profit"},
        // 100 owned investors make 2x, 340 make 4.4x: the claim adds 120 %.
        {100, 240, 0.01f, 2.2, "+120 % profit"},
        {0, 240, 0.01f, 3.4, "+240 % profit"},
        {50, 0.7, 0.01f, 1.0, "+0 % profit"},
        {0, -30, 0.01f, 1.0, "+0 % profit"},
        {0, std::numeric_limits<double>::quiet_NaN(), 0.01f, 1.0, "+0 % profit"},
        {0, 1e15, 0.01f, 1e13 + 1.0, "+1.00e+15 % profit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double f = ClaimGainReadout::ProfitFactor(c.investors, c.claimable, c.effectiveness);
        EXPECT_NEAR(f, c.factor, 1e-9 * c.factor);
        EXPECT_EQ(ClaimGainReadout::TextFor(f), c.text);
    }
}

class ClaimGainInGame : public test::GameSessionFixture {};

// The investors button's marker shows exactly while a claim would at least double profit.
TEST_F(ClaimGainInGame, TheMarkerFollowsWhetherAClaimDoublesProfit) {
    BootToGame();
    auto* balance = Find<BalanceManager>();
    ASSERT_NE(balance, nullptr);
    auto* marker = Engine().Find("MainScreen/BottomBar/InvestorsButton/Alert");
    auto* text = Engine().Find("Panels/Investors/Card/ProfitGain");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(text, nullptr);
    auto* label = text->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(label->Text(), "+0 % profit");

    // 4e14 of lifetime savings make 94 investors; 4.5e14 make 100.
    balance->PlayerData->LifetimeEarnings = 4e14;
    Frame();
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(label->Text(), "+94 % profit");
    balance->PlayerData->LifetimeEarnings = 4.5e14;
    Frame();
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(label->Text(), "+100 % profit");
    // With 100 investors owned, 180 more make 3.8x over 2x: no marker.
    balance->PlayerData->Investors = 100;
    balance->PlayerData->LifetimeEarnings = 3.5e15;  // 280 in all, 180 of them new
    Frame();
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(label->Text(), "+90 % profit");
    // A higher effectiveness makes the same claim worth more: 1 + 280 x 0.05 over 1 + 100 x 0.05.
    balance->PlayerData->InvestorEffectiveness = 0.05f;
    Frame();
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(label->Text(), "+150 % profit");
}

}  // namespace
}  // namespace fe
