/*
 * Follows the reminders through one absence: pausing schedules them, moving the clock past their
 * due times shows them, and resuming clears those still pending. The test reads the pending and
 * shown lists after each step, so the steps build on each other and cannot be reordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/PinnedTimeZone.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

// Collects one field from each row in list order; a row without it adds an empty string, so the
// result keeps one entry per row.
std::vector<std::string> Field(const nlohmann::json& rows, const char* name) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        out.push_back(row.value(name, std::string()));
    }
    return out;
}

// The game executable, in central European time as the child inherits the zone: the player
// leaves at 20:00, the cash reminders wait for the morning, the clock moves on, the player comes back.
TEST(RemindersThroughTheDriver, PauseAtEightReminderDatesClockForwardAndResumeClears) {
    // Must come before the process, which takes its time zone from the environment it is started
    // in.
    PinnedTimeZone zone;
    TempDir dir;
    GameProcess game(dir.Path(), "2026-12-23T18:00:00+01:00");
    GameDriverSteps steps(game);
    steps.WaitForGameScene();
    EXPECT_TRUE(steps.Send("notifications")["pending"].empty());

    steps.Send("clock set 2026-12-23T20:00:00+01:00");
    steps.Send("pause");
    auto listed = steps.Send("notifications");
    // The daily bonus reminders fall 24, 48 and 72 hours after the pause at 20:00; the two cash
    // reminders share the next morning at 09:00.
    EXPECT_EQ(Field(listed["pending"], "due"),
              (std::vector<std::string>{"2026-12-24T09:00:00+01:00", "2026-12-24T09:00:00+01:00",
                                        "2026-12-24T20:00:00+01:00", "2026-12-25T20:00:00+01:00",
                                        "2026-12-26T20:00:00+01:00"}));
    // Titles are in the same order as the due times above, so only the first bonus reminder speaks
    // of a streak.
    EXPECT_EQ(Field(listed["pending"], "title"),
              (std::vector<std::string>{"Don't forget to collect your cash!", "Don't forget to collect your cash!",
                                        "Don't forget continue your daily bonus streak!",
                                        "Don't forget continue your daily bonus!",
                                        "Don't forget continue your daily bonus!"}));
    EXPECT_EQ(Field(listed["pending"], "body"), Field(listed["pending"], "title"));
    EXPECT_TRUE(listed["shown"].empty());

    // A minute short of the morning nothing shows; at 09:00 both cash reminders do, once.
    steps.Send("clock +46740");
    // 46740 seconds are 12 h 59 min, which takes the clock from 20:00 to 08:59; the next 60 reach
    // 09:00 exactly.
    EXPECT_EQ(steps.Send("notifications")["pending"].size(), 5u);
    steps.Send("clock +60");
    listed = steps.Send("notifications");
    EXPECT_EQ(listed["pending"].size(), 3u);
    EXPECT_EQ(Field(listed["shown"], "shown"),
              (std::vector<std::string>{"2026-12-24T09:00:00+01:00", "2026-12-24T09:00:00+01:00"}));
    const auto lines = steps.Send("log")["lines"];
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) {
                                // Only the start of the line is compared, so whatever follows the
                                // title does not matter.
                                return l.template get<std::string>().starts_with(
                                    "Reminder shown: Don't forget to collect your cash!");
                            }),
              2);

    steps.Send("resume");
    listed = steps.Send("notifications");
    EXPECT_TRUE(listed["pending"].empty());
    // Resuming drops the three bonus reminders still waiting but keeps the record of the two
    // already shown.
    EXPECT_EQ(listed["shown"].size(), 2u);
    EXPECT_EQ(game.Close(), 0);
}

}  // namespace
}  // namespace fe::test
