/*
 * Checks promo codes, players, scores and achievements through the IStorage interface, once per
 * backend. The fixture opens a fresh storage for each test, so a test starts empty and its later
 * steps build on the state its earlier ones left. Times are passed in as fixed values around Now
 * instead of being read from a clock, which makes expiry and listing order exact. Lookups return
 * optionals, and the tests assert that one holds a value before they read into it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ServerTestSupport.h"
#include "support/TempDir.h"

namespace fe::server::test {
namespace {

constexpr std::int64_t Now = 1'800'000'000;

// The same tests on both backends: one machine's SQLite file and a shared PostgreSQL database.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
    // A backend that is not installed skips the test, while one that is there but fails to open
    // fails it. The two are told apart by the words "not installed" in whyNot, so rewording that
    // reason in OpenBackend would turn skips into failures. Either way the test body does not run,
    // so the tests can use storage without a null check.
    void SetUp() override {
        std::string db, whyNot;
        storage = OpenBackend(GetParam(), dir.Path(), db, whyNot);
        if (!storage && whyNot.find("not installed") != std::string::npos)
            GTEST_SKIP() << whyNot;
        ASSERT_TRUE(storage) << whyNot;
    }

    // Adds a code worth 50 coins; a null maxUses means no limit on uses and a null expires means
    // no end. A refused add is recorded as a failure but does not stop the test.
    PromoCode Code(std::string text, std::optional<std::int64_t> maxUses, std::optional<std::int64_t> expires = {}) {
        PromoCode c{std::move(text), 50, maxUses, 0, expires, false};
        EXPECT_TRUE(storage->AddCode(c, Now));
        return c;
    }

    // Declared before storage and so destroyed after it: the backend is gone before the folder it
    // was opened in.
    fe::test::TempDir dir;
    std::unique_ptr<IStorage> storage;
};

TEST_P(StorageTest, RedemptionFollowsTheCodesRules) {
    Code("ONCE", 1);
    Code("TWICE", 2);
    Code("EVERYONE", std::nullopt);
    Code("SOON", std::nullopt, Now + 10);
    Code("GONE", 5);
    ASSERT_TRUE(storage->RevokeCode("GONE"));

    // The rows run in order on one storage, so each depends on those above it. ONCE is spent by
    // device a, so its second try and device b's are both AlreadyUsed. TWICE refuses a's repeat
    // without counting it, which leaves the second use for b and nothing for c. SOON ends at Now +
    // 10: it pays at Now + 9 and is Expired at exactly Now + 10. A revoked code answers NotFound
    // like an unknown one, codes are case-sensitive, and SQL inside a code is plain text that
    // matches nothing.
    struct Case {
        const char* code;
        const char* device;
        std::int64_t at;
        RedeemStatus expected;
    };
    const Case cases[] = {
        {"ONCE", "a", Now, RedeemStatus::OK},
        {"ONCE", "a", Now, RedeemStatus::AlreadyUsed},
        {"ONCE", "b", Now, RedeemStatus::AlreadyUsed},
        {"TWICE", "a", Now, RedeemStatus::OK},
        {"TWICE", "a", Now, RedeemStatus::AlreadyUsed},
        {"TWICE", "b", Now, RedeemStatus::OK},
        {"TWICE", "c", Now, RedeemStatus::AlreadyUsed},
        {"EVERYONE", "a", Now, RedeemStatus::OK},
        {"EVERYONE", "b", Now, RedeemStatus::OK},
        {"EVERYONE", "a", Now, RedeemStatus::AlreadyUsed},
        {"SOON", "a", Now + 9, RedeemStatus::OK},
        {"SOON", "b", Now + 10, RedeemStatus::Expired},
        {"GONE", "a", Now, RedeemStatus::NotFound},
        {"once", "z", Now, RedeemStatus::NotFound},
        {"' OR '1'='1", "z", Now, RedeemStatus::NotFound},
        {"ONCE'; DROP TABLE codes; --", "z", Now, RedeemStatus::NotFound},
    };
    for (const Case& c : cases) {
        const RedeemOutcome outcome = storage->Redeem(c.code, c.device, c.at);
        EXPECT_EQ(outcome.Status, c.expected) << c.code << " from " << c.device;
        EXPECT_EQ(outcome.Coins, c.expected == RedeemStatus::OK ? 50 : 0) << c.code;
        // A message comes with a refusal and with nothing else.
        EXPECT_EQ(outcome.Message.empty(), c.expected == RedeemStatus::OK) << c.code;
    }
    const auto codes = storage->ListCodes();
    ASSERT_TRUE(codes);
    // GONE is still listed after its revocation, so revoking keeps the row. The order is EVERYONE,
    // GONE, ONCE, SOON, TWICE, and only successful redemptions count as uses.
    ASSERT_EQ(codes->size(), 5u);
    // Codes made in the same second are listed by their text.
    const std::int64_t uses[] = {2, 0, 1, 1, 2};
    for (std::size_t i = 0; i < codes->size(); ++i)
        EXPECT_EQ((*codes)[i].Uses, uses[i]) << (*codes)[i].Code;
}

TEST_P(StorageTest, ACodeExistsOnceAndOnlyKnownCodesAreRevoked) {
    Code("DUP", 1);
    // The refused second add must not overwrite the first: the code keeps its 50 coins, not 70.
    EXPECT_FALSE(storage->AddCode({"DUP", 70, 3, 0, std::nullopt, false}, Now));
    EXPECT_FALSE(storage->RevokeCode("NOPE"));
    const auto codes = storage->ListCodes();
    ASSERT_TRUE(codes);
    ASSERT_EQ(codes->size(), 1u);
    EXPECT_EQ((*codes)[0].Coins, 50);
}

TEST_P(StorageTest, RacingThreadsArePaidExactlyAsTheCodeAllows) {
    Code("SINGLE", 1);
    Code("EVERYONE", std::nullopt);
    struct Case {
        const char* code;
        bool oneDevice;
        int ok;
    };
    // 8 threads of 25 redemptions each.
    for (const Case& c :
         {Case{"SINGLE", false, 1}, Case{"SINGLE", true, 0}, Case{"EVERYONE", false, 200}, Case{"EVERYONE", true, 1}}) {
        std::atomic<int> ok{0}, used{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 25; ++i) {
                    // With i below 25, t * 100 + i never repeats across threads: thread 0 uses d0
                    // to d24, thread 1 d100 to d124.
                    const std::string device = c.oneDevice ? "same" : "d" + std::to_string(t * 100 + i);
                    const auto status = storage->Redeem(c.code, device, Now).Status;
                    if (status == RedeemStatus::OK)
                        ++ok;
                    if (status == RedeemStatus::AlreadyUsed)
                        ++used;
                }
            });
        }
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(ok, c.ok) << c.code << (c.oneDevice ? " from one device" : "");
        // A status other than OK or AlreadyUsed raises neither counter, so an error under
        // contention shows up here as a sum short of 200.
        EXPECT_EQ(used, 200 - c.ok) << c.code;
    }
    const auto codes = storage->ListCodes();
    ASSERT_TRUE(codes);
    // EVERYONE sorts before SINGLE; its 201 uses are the 200 devices of the third case plus the
    // one of the fourth.
    EXPECT_EQ((*codes)[0].Uses, 201);
    EXPECT_EQ((*codes)[1].Uses, 1);
}

TEST_P(StorageTest, PlayersAreFoundByTheirTokensHashOnly) {
    EXPECT_TRUE(storage->AddPlayer("p1", "hash1", Now));
    EXPECT_FALSE(storage->AddPlayer("p1", "hash2", Now));
    EXPECT_FALSE(storage->AddPlayer("p2", "hash1", Now));
    EXPECT_EQ(storage->PlayerByTokenHash("hash1"), std::optional<std::string>("p1"));
    // The refused add with hash2 must leave nothing behind, neither a second player nor a new hash
    // for p1.
    EXPECT_EQ(storage->PlayerByTokenHash("hash2"), std::nullopt);
}

TEST_P(StorageTest, TheBestScoreIsKeptAndPagesAreInRankOrder) {
    // Above 2^40, so a score cut to 32 bits anywhere on the way would fail the comparisons.
    const std::int64_t big = (std::int64_t{1} << 40) + 7;
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(storage->AddPlayer("p" + std::to_string(i), "h" + std::to_string(i), Now));
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(storage->ReportScore("p" + std::to_string(i), "b", big + i * 10, Now));
    // ReportScore returns the best score kept, not the one sent: 5 leaves p1 at big + 10, and big
    // + 100 replaces it.
    EXPECT_EQ(storage->ReportScore("p1", "b", 5, Now), big + 10);
    EXPECT_EQ(storage->ReportScore("p1", "b", big + 100, Now), big + 100);
    ASSERT_TRUE(storage->AddPlayer("p9", "h9", Now));

    // p1 leads now; the others follow by score, highest first.
    const std::vector<std::string> order = {"p1", "p8", "p7", "p6", "p5", "p4", "p3", "p2"};
    const auto page = storage->LoadPage("b", "p4");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Top.size(), 8u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(page->Top[i].PlayerId, order[i]);
        EXPECT_EQ(page->Top[i].Rank, static_cast<std::int64_t>(i + 1));
    }
    EXPECT_EQ(page->Top[0].Score, big + 100);

    struct Window {
        const char* player;
        std::int64_t firstRank;
        std::size_t size;
    };
    // The window is five rows with the player in the middle, shifted at the ends of the board to
    // stay full. p4 has rank 6 and sees 4 to 8; p1 sees 1 to 5; p2, last at rank 8, sees 4 to 8.
    // p9 has no score and gets no rows, so its firstRank of 0 is never used as an index.
    for (const Window& w : {Window{"p4", 4, 5}, Window{"p1", 1, 5}, Window{"p2", 4, 5}, Window{"p9", 0, 0}}) {
        const auto around = storage->LoadPage("b", w.player);
        ASSERT_TRUE(around);
        ASSERT_EQ(around->Around.size(), w.size) << w.player;
        for (std::size_t i = 0; i < w.size; ++i) {
            EXPECT_EQ(around->Around[i].Rank, w.firstRank + static_cast<std::int64_t>(i)) << w.player;
            EXPECT_EQ(around->Around[i].PlayerId, order[static_cast<std::size_t>(w.firstRank) - 1 + i]) << w.player;
        }
    }
    const auto other = storage->LoadPage("other", "p1");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->Top.empty());
}

TEST_P(StorageTest, AnAchievementUnlocksOnce) {
    ASSERT_TRUE(storage->AddPlayer("p1", "h1", Now));
    EXPECT_EQ(storage->UnlockAchievement("p1", "a2", Now), std::optional<bool>(true));
    EXPECT_EQ(storage->UnlockAchievement("p1", "a2", Now), std::optional<bool>(false));
    EXPECT_EQ(storage->UnlockAchievement("p1", "a1", Now), std::optional<bool>(true));
    // Sorted by id, not by time of unlocking: a2 was unlocked first.
    EXPECT_EQ(storage->ListAchievements("p1"), std::optional<std::vector<std::string>>({"a1", "a2"}));
}

// Each value is both the backend name given to OpenBackend and the test's name suffix, so it must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("Sqlite", "Postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fe::server::test
