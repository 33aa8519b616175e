#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include <fmt/format.h>

#include "ServerTestSupport.h"
#include "server/StorageFactory.h"
#include "support/TempDir.h"

namespace fe::server::test {
namespace {

constexpr std::int64_t Now = 1'800'000'000;

std::string Player(int k) { return fmt::format("p{:02}", k); }

std::vector<std::string> Shown(const std::vector<ScoreEntry>& entries) {
    std::vector<std::string> shown;
    for (const ScoreEntry& e : entries)
        shown.push_back(fmt::format("{}:{}:{}", e.Rank, e.PlayerId, e.Score));
    return shown;
}

// What the pages must show, worked out from the best scores alone by sorting the whole board.
class Board {
public:
    void Report(const std::string& player, std::int64_t score) {
        auto [at, added] = _best.emplace(player, score);
        if (!added)
            at->second = std::max(at->second, score);
    }

    std::vector<ScoreEntry> Order() const {
        std::vector<ScoreEntry> order;
        for (const auto& [player, score] : _best)
            order.push_back({0, player, score});
        std::sort(order.begin(), order.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
            return a.Score != b.Score ? a.Score > b.Score : a.PlayerId < b.PlayerId;
        });
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i].Rank = static_cast<std::int64_t>(i) + 1;
        return order;
    }

    // Every player's page: the leaders, and five ranks centred on the player inside the board.
    void ExpectPagesOf(IStorage& storage, const std::string& board) const {
        const auto order = Order();
        const auto n = static_cast<std::int64_t>(order.size());
        const std::vector<ScoreEntry> top(order.begin(), order.begin() + std::min<std::int64_t>(n, 25));
        for (const ScoreEntry& me : order) {
            const std::int64_t first = std::max<std::int64_t>(1, std::min(me.Rank - 2, n - 4));
            const std::vector<ScoreEntry> around(order.begin() + (first - 1), order.begin() + std::min(n, first + 4));
            const auto page = storage.LoadPage(board, me.PlayerId);
            ASSERT_TRUE(page) << me.PlayerId;
            EXPECT_EQ(Shown(page->Top), Shown(top)) << me.PlayerId;
            EXPECT_EQ(Shown(page->Around), Shown(around)) << me.PlayerId << " at rank " << me.Rank;
        }
    }

private:
    std::map<std::string, std::int64_t> _best;
};

// Blocks of two rows, so a board of a few dozen players is split and drained many times over.
class BoardRanksTest : public ::testing::TestWithParam<std::string> {
protected:
    static constexpr std::int64_t BlockRows = 2;

    void SetUp() override {
        storage = OpenBackend(GetParam(), dir.Path(), db, whyNot, BlockRows);
        if (!storage && whyNot.find("not installed") != std::string::npos)
            GTEST_SKIP() << whyNot;
        ASSERT_TRUE(storage) << whyNot;
        for (int k = 0; k < Players; ++k)
            ASSERT_TRUE(storage->AddPlayer(Player(k), "h" + Player(k), Now));
    }

    void Report(int k, std::int64_t score) {
        ASSERT_TRUE(storage->ReportScore(Player(k), "b", score, Now));
        board.Report(Player(k), score);
    }

    static constexpr int Players = 30;
    fe::test::TempDir dir;
    std::string db, whyNot;
    std::unique_ptr<IStorage> storage;
    Board board;
};

TEST_P(BoardRanksTest, PagesFollowTheRankOrderThroughTiesAndMoves) {
    // Five scores shared by six players each: ties are ordered by player id.
    for (int k = 0; k < Players; ++k)
        Report(k, (k * 7) % 5 * 100);
    board.ExpectPagesOf(*storage, "b");

    Report(29, 1000);  // from a tie at the bottom half to rank 1
    Report(0, 400);    // into the top tie, ahead of its members by id
    Report(15, 250);   // alone between two ties
    Report(7, 0);      // a worse score changes nothing
    Report(3, 100);    // the same score changes nothing
    Report(20, 100);   // from the last tie to the one above it
    Report(10, 1000);  // shares rank 1's score and leads it by id
    board.ExpectPagesOf(*storage, "b");
    const auto order = board.Order();
    EXPECT_EQ(order.front().PlayerId, "p10");
    EXPECT_EQ(order.back().PlayerId, "p25");

    // Every player climbs past the rest one after another, so each block fills, splits and
    // empties in turn.
    for (int k = 0; k < Players; ++k)
        Report(k, 2000 + k);
    board.ExpectPagesOf(*storage, "b");
}

TEST_P(BoardRanksTest, BoardsAreRankedApartAndAShortBoardFillsItsWindow) {
    for (int k = 0; k < 3; ++k)
        Report(k, 50 - k);
    ASSERT_TRUE(storage->ReportScore(Player(9), "other", 1'000'000, Now));
    board.ExpectPagesOf(*storage, "b");
    const auto page = storage->LoadPage("other", Player(9));
    ASSERT_TRUE(page);
    EXPECT_EQ(Shown(page->Around), (std::vector<std::string>{"1:p09:1000000"}));
}

TEST_P(BoardRanksTest, TwoServiceProcessesWritingAtOnceKeepTheRanksExact) {
    std::string error;
    // A second storage on the same file or database stands for a second service process.
    auto second = StorageFactory::Open(db, 8, error, BlockRows);
    ASSERT_TRUE(second) << error;
    IStorage* const processes[] = {storage.get(), second.get()};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&, t] {
            for (int round = 1; round <= 5; ++round) {
                for (int k = t; k < Players; k += 4)
                    EXPECT_TRUE(
                        processes[(k + round) % 2]->ReportScore(Player(k), "b", round * 10 + (k * round) % 3, Now));
            }
        });
    }
    for (auto& w : writers)
        w.join();
    for (int k = 0; k < Players; ++k) {
        for (int round = 1; round <= 5; ++round)
            board.Report(Player(k), round * 10 + (k * round) % 3);
    }
    board.ExpectPagesOf(*storage, "b");
    board.ExpectPagesOf(*second, "b");
}

TEST_P(BoardRanksTest, ADatabaseKeptWithoutRankBlocksIsUpgradedInPlace) {
    for (int k = 0; k < Players; ++k)
        Report(k, (k * 11) % 7 * 3);
    storage.reset();
    // The shape a database had before boards kept blocks: no blocks and no version.
    ASSERT_EQ(RunSql(db, "DROP TABLE rank_blocks; DROP TABLE schema_version;"), "");

    std::string error;
    storage = StorageFactory::Open(db, 8, error, 3);
    ASSERT_TRUE(storage) << error;
    board.ExpectPagesOf(*storage, "b");
    Report(4, 100);
    Report(20, 19);
    board.ExpectPagesOf(*storage, "b");

    storage.reset();
    ASSERT_EQ(RunSql(db, "UPDATE schema_version SET version = 99"), "");
    EXPECT_FALSE(StorageFactory::Open(db, 8, error, 3));
    EXPECT_NE(error.find("newer service (version 99)"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Backends, BoardRanksTest, ::testing::Values("Sqlite", "Postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fe::server::test
