/*
 * Checks the path from a page of board scores to the entries a player sees. LeaderboardWindow
 * chooses index ranges, the converters turn scores into text and game values into scores, and
 * OnlineLeaderboardManager combines both in Top3Of and AroundOf. These are tested on made-up
 * pages, so no online service is needed. The last test covers a board id that the manager does not
 * know.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "economy/NumberMinifier.h"
#include "progression/IdentityConverter.h"
#include "progression/LeaderboardConstants.h"
#include "progression/LeaderboardWindow.h"
#include "progression/LogarithmicScoreConverter.h"
#include "progression/OnlineLeaderboardManager.h"
#include "progression/TimePlayedConverter.h"
#include "support/TestLog.h"

namespace fe::test {
namespace {

using Range = LeaderboardWindow::Range;

// The expected window for every page size from empty to ten and every place of the player.
Range Expected(std::size_t n, std::size_t i) {
    // The end of a range is exclusive. The first two places get the first five scores, and testing
    // them first also keeps i - 2 from wrapping below zero, as the type is unsigned.
    if (i < 2) {
        return {0, std::min<std::size_t>(5, n)};
    }
    // True only for the last place, which gets the last five scores: for n = 10 and i = 9 that is
    // {5, 10}. Pages of five or fewer start at 0, which avoids an unsigned wrap in n - 5.
    if (i + 2 > n) {
        return {n > 5 ? n - 5 : 0, n};
    }
    // Two scores before the player, the player and one after, so four in all: i = 5 gives {3, 7}.
    return {i - 2, i + 2};
}

TEST(LeaderboardWindowTest, TheNeighbourhoodStaysInsideThePageForZeroToTenScores) {
    for (std::size_t n = 0; n <= 10; ++n) {
        // An empty page is still asked once, with player index 0, and must give the empty range
        // {0, 0}.
        for (std::size_t i = 0; i < std::max<std::size_t>(n, 1); ++i) {
            const Range r = LeaderboardWindow::AroundPlayer(n, i);
            EXPECT_LE(r.First, r.End) << n << " " << i;
            EXPECT_LE(r.End, n) << n << " " << i;
            EXPECT_EQ(r, Expected(n, i)) << n << " " << i;
        }
        EXPECT_EQ(LeaderboardWindow::Top3(n), (Range{0, std::min<std::size_t>(3, n)})) << n;
    }
}

// Fixed numbers that do not depend on Expected, so a mistake shared by that helper and the real
// code would still show.
TEST(LeaderboardWindowTest, TheWindowsOfTenScores) {
    const struct {
        std::size_t player;
        Range window;
    } cases[] = {{0, {0, 5}}, {1, {0, 5}}, {5, {3, 7}}, {8, {6, 10}}, {9, {5, 10}}};
    for (const auto& c : cases) {
        EXPECT_EQ(LeaderboardWindow::AroundPlayer(10, c.player), c.window) << c.player;
    }
}

TEST(ValueConverterTest, TurnsBoardScoresIntoText) {
    const TimePlayedConverter time;
    const IdentityConverter identity;
    const LogarithmicScoreConverter log;
    // Time scores are milliseconds, shown in their two largest units: 93,600,000 is 26 hours, so 1
    // day and 2 hours. Below one minute only dashes appear. A logarithmic score is divided by the
    // scale as a whole number, so 6000 and 6999 both give 10^6.
    const struct {
        const IValueConverter* converter;
        std::int64_t score;
        std::string text;
    } cases[] = {
        {&time, 93'600'000, "1 days\r\n2 hours"},
        {&time, 5'400'000, "1 hours\r\n30 minutes"},
        {&time, 61'000, "1 minutes\r\n1 seconds"},
        {&time, 59'000, "----"},
        {&time, 0, "----"},
        // Past 2^31 ms (25 days) the count stays right.
        {&time, 3'000'000'000LL, "34 days\r\n17 hours"},
        {&identity, 57, "57"},
        {&identity, 9'000'000'000LL, "9000000000"},
        {&log, 6000, *NumberMinifier::MinifyBigInt(1e6, false, " ", true)},
        {&log, 6999, *NumberMinifier::MinifyBigInt(1e6, false, " ", true)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.converter->ConvertFrom(c.score, 1000), c.text) << c.score;
    }
}

TEST(ValueConverterTest, TurnsGameValuesIntoScores) {
    const IdentityConverter identity;
    const LogarithmicScoreConverter log;
    EXPECT_EQ(identity.ConvertTo(57.9, 1000), 57);
    EXPECT_EQ(identity.ConvertTo(3e9, 1), 3'000'000'000LL);
    // Too large for 64 bits, so the result has to stop at the maximum; a plain cast of such a
    // double is undefined in C++.
    EXPECT_EQ(identity.ConvertTo(1e300, 1), std::numeric_limits<std::int64_t>::max());
    // The base-10 logarithm times the scale: 6 * 1000. Zero has no logarithm and must give a score
    // of 0.
    EXPECT_EQ(log.ConvertTo(1e6, 1000), 6000);
    EXPECT_EQ(log.ConvertTo(0.0, 1000), 0);
    EXPECT_THROW(static_cast<void>(TimePlayedConverter().ConvertTo(1.0, 1)), std::logic_error);
}

// Entry k has rank k + 1, user "pk" and score 100 - k, so an expected value can be read off its
// index.
std::vector<platform::BoardScore> Page(std::size_t n) {
    std::vector<platform::BoardScore> page;
    for (std::size_t k = 0; k < n; ++k) {
        page.push_back({static_cast<std::int64_t>(k + 1), "p" + std::to_string(k), static_cast<std::int64_t>(100 - k)});
    }
    return page;
}

TEST(OnlineLeaderboardManagerTest, PicksTheTopThreeAndTheNeighbourhoodOfThePlayer) {
    const IdentityConverter identity;
    const auto top = OnlineLeaderboardManager::Top3Of(Page(10), identity);
    ASSERT_TRUE(top.Success);
    ASSERT_EQ(top.Data.size(), 3U);
    EXPECT_EQ(top.Data[0].UserId, "p0");
    EXPECT_EQ(top.Data[2].FormattedValue, "98");

    // "p5" is at index 5 of 10, so the window {3, 7} applies, which holds ranks 4 to 7.
    const auto around = OnlineLeaderboardManager::AroundOf(Page(10), "p5", identity);
    ASSERT_EQ(around.Data.size(), 4U);
    EXPECT_EQ(around.Data.front().Rank, 4);
    EXPECT_EQ(around.Data.back().Rank, 7);
    // Not on the page: the first five.
    EXPECT_EQ(OnlineLeaderboardManager::AroundOf(Page(10), "stranger", identity).Data.front().Rank, 1);
    // A short page shows what there is.
    EXPECT_EQ(OnlineLeaderboardManager::Top3Of(Page(2), identity).Data.size(), 2U);
    EXPECT_EQ(OnlineLeaderboardManager::AroundOf(Page(2), "p1", identity).Data.size(), 2U);

    const auto none = OnlineLeaderboardManager::Top3Of({}, identity);
    EXPECT_FALSE(none.Success);
    EXPECT_EQ(none.Reason, OnlineLeaderboardManager::NoScoresReason);
}

TEST(OnlineLeaderboardManagerTest, AnUnknownBoardAnswersAtOnceWithAReason) {
    TestLog log;
    // Works without its two services because an unknown id is answered before either is needed.
    OnlineLeaderboardManager manager(nullptr, nullptr, log);
    std::vector<LeaderboardScoreEventArgs> answers;
    const auto keep = [&](const void*, const LeaderboardScoreEventArgs& args) { answers.push_back(args); };
    const auto top = manager.AddTop3ResponseListener(keep);
    const auto around = manager.AddGet5ResponseListener(keep);
    manager.GetTop3("no_such_board");
    manager.Get5AroundPlayer("no_such_board");
    // Both listeners have run by the time the calls return, one answer for each request, so a
    // caller is not left waiting.
    ASSERT_EQ(answers.size(), 2U);
    for (const auto& a : answers) {
        EXPECT_FALSE(a.Success);
        EXPECT_EQ(a.Reason, "Unknown leaderboard id: no_such_board");
        EXPECT_EQ(a.LeaderboardId, "no_such_board");
    }
    EXPECT_EQ(manager.GetConverter("no_such_board"), nullptr);
    EXPECT_NE(manager.GetConverter(LeaderboardConstants::leaderboard_level), nullptr);
}

}  // namespace
}  // namespace fe::test
