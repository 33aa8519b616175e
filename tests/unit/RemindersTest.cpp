#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/NotificationManager.h"
#include "platform/LibnotifyPresenter.h"
#include "platform/LocalZone.h"
#include "platform/ReminderDelivery.h"
#include "platform/ReminderScheduler.h"
#include "platform/ReminderStore.h"
#include "platform/SimulatedClock.h"
#include "platform/SystemdWakeTimer.h"
#include "support/GameScreensSession.h"
#include "support/PinnedTimeZone.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

namespace fe::test {
namespace {

using engine::DateTime;
using std::chrono::hours;
using std::chrono::seconds;

// Offsets from UTC in minutes for central European time, in the unit that FromCivil takes and
// OffsetMinutes returns.
constexpr int Winter = 60;
constexpr int Summer = 120;

DateTime At(int y, int mo, int d, int h, int mi, int s, int offset) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, 0, offset);
}

std::int64_t Seconds(engine::TimeSpan span) { return std::chrono::duration_cast<seconds>(span).count(); }

// A presenter that shows what it is told, or refuses everything, and remembers what it showed.
class RecordingPresenter final : public platform::IReminderPresenter {
public:
    // A refusal returns before the title is recorded, so shown lists only what was accepted.
    bool Show(const platform::Reminder& r) override {
        if (refuse) {
            return false;
        }
        shown.push_back(r.title);
        return true;
    }
    bool refuse = false;
    std::vector<std::string> shown;
};

// Keeps each armed instant and counts the stops, so a test can tell a timer set anew from one left
// alone.
class RecordingWake final : public platform::IWakeTimer {
public:
    void Arm(std::int64_t unixSeconds) override { armed.push_back(unixSeconds); }
    void Stop() override { ++stops; }
    std::vector<std::int64_t> armed;
    int stops = 0;
};

platform::Reminder Due(const std::string& title, std::int64_t unix) {
    platform::Reminder r;
    r.title = title;
    r.body = title;
    r.icon = "ui_coin";
    r.dueUnix = unix;
    // Just a label built from the instant, not a real local time; the tests that use it expect
    // delivery to go by dueUnix.
    r.dueLocal = "local " + std::to_string(unix);
    return r;
}

// Sets environment variables while it lives, and puts them back.
class ScopedEnv {
public:
    // The old value is copied before the variable changes, because the text that getenv points at
    // may not survive setenv. A value of nullopt removes the variable. List each name once, since
    // the destructor puts values back in list order.
    ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : _saved) {
            // An empty optional marks a variable that did not exist before; it is removed again,
            // which is not the same as setting it to an empty text.
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(QuietHours, AReminderDueInTheNightWaitsForTheMorningAndNeverComesSooner) {
    PinnedTimeZone zoneRules;
    const platform::LocalZone zone;
    struct Case {
        const char* what;
        DateTime now;
        engine::TimeSpan ideal;
        std::int64_t expected;
    };
    // At 16:00 an ideal 6 h lands on 22:00, the first quiet moment, so the reminder moves on to
    // 09:00 and the delay becomes 17 h. From 20:00, 6 h lands on 02:00 and 12 h on 08:00; both
    // move to the same 09:00, 13 h away. In the spring row 20:00 is 19:00 UTC but 09:00 is already
    // 07:00 UTC, hence 12 h; in autumn the two are 18:00 and 08:00 UTC, hence 14 h.
    const Case cases[] = {
        {"afternoon stays", At(2026, 12, 23, 10, 0, 0, Winter), hours(6), 6 * 3600},
        {"a second before 22:00 stays", At(2026, 12, 23, 15, 59, 59, Winter), hours(6), 6 * 3600},
        {"22:00 sharp waits for 09:00", At(2026, 12, 23, 16, 0, 0, Winter), hours(6), 17 * 3600},
        {"before midnight to the next morning", At(2026, 12, 23, 20, 0, 0, Winter), hours(6), 13 * 3600},
        {"after midnight to the same morning", At(2026, 12, 23, 20, 0, 0, Winter), hours(12), 13 * 3600},
        {"a second before 09:00 waits that second", At(2026, 12, 23, 20, 59, 59, Winter), hours(12), 12 * 3600 + 1},
        {"09:00 sharp stays", At(2026, 12, 23, 21, 0, 0, Winter), hours(12), 12 * 3600},
        {"a whole day stays at its hour", At(2026, 12, 23, 20, 0, 0, Winter), hours(24), 24 * 3600},
        // The clocks go forward at 02:00 on 28 March: 09:00 comes one hour sooner than the wall says.
        {"spring night is an hour shorter", At(2027, 3, 27, 20, 0, 0, Winter), hours(6), 12 * 3600},
        // And back at 03:00 on 31 October: one hour later.
        {"autumn night is an hour longer", At(2027, 10, 30, 20, 0, 0, Summer), hours(6), 14 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto delay = NotificationManager::NonInvasiveDelay(c.now, c.ideal, zone);
        EXPECT_EQ(Seconds(delay), c.expected);
        EXPECT_GE(delay, c.ideal);
        // Looks at the evening edge only, in local time at the moment of showing; the morning edge
        // is held by the exact delays above.
        EXPECT_FALSE(zone.ToLocal(zone.ToUnix(c.now) + Seconds(delay)).Hour() >= NotificationManager::QuietFromHour);
    }
}

TEST(LocalZoneTest, WallClockTimesOnAndAroundTheChangesNameOneInstant) {
    PinnedTimeZone zoneRules;
    const platform::LocalZone zone;
    struct Case {
        const char* what;
        DateTime wall;
        std::int64_t unix;
    };
    // The civil times carry no offset, so the zone has to choose one. Winter noon is 11:00 UTC and
    // summer noon 10:00 UTC. The skipped 02:30 becomes 01:30 UTC, and the first of the repeated
    // ones is 00:30 UTC.
    const Case cases[] = {
        {"winter noon", DateTime::FromCivil(2026, 12, 23, 12, 0, 0), 1798023600},
        {"summer noon", DateTime::FromCivil(2027, 7, 1, 12, 0, 0), 1814436000},
        // 02:30 does not happen on 28 March: it is taken as 03:30 summer time.
        {"skipped", DateTime::FromCivil(2027, 3, 28, 2, 30, 0), 1806197400},
        // 02:30 happens twice on 31 October: the first, still in summer time.
        {"repeated", DateTime::FromCivil(2027, 10, 31, 2, 30, 0), 1824942600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zone.ResolveWallClock(c.wall), c.unix);
        // The round trip starts from the instant and not from the wall time, because a skipped
        // wall time could not come back as itself. The offset that ToLocal attaches keeps the
        // repeated hour apart.
        EXPECT_EQ(zone.ToUnix(zone.ToLocal(c.unix)), c.unix);
    }
    // Both instants read 02:30 on the wall; only the offset tells the first from the second.
    EXPECT_EQ(zone.ToLocal(1824942600).OffsetMinutes(), Summer);
    EXPECT_EQ(zone.ToLocal(1824942600 + 3600).OffsetMinutes(), Winter);
}

TEST(ReminderStoreTest, WritesReplaceOrAddAndADueReminderIsShownOnceAcrossTwoConnections) {
    TempDir dir;
    TestLog log;
    // A real file is needed here, because a ":memory:" database belongs to one connection and the
    // second store could not see it.
    const auto path = (dir.Path() / platform::ReminderStore::FileName).string();
    platform::ReminderStore game(path, log);
    ASSERT_TRUE(game.IsPersistent());
    // The second argument chooses between adding to the pending reminders (false) and replacing
    // them (true). The third is the current time, by which old shown entries are dropped.
    ASSERT_TRUE(game.Write({Due("a", 100), Due("b", 200)}, false, 0));
    ASSERT_TRUE(game.Write({Due("c", 300)}, false, 0));
    EXPECT_EQ(game.Pending().size(), 3u);
    ASSERT_TRUE(game.Write({Due("d", 150)}, true, 0));
    ASSERT_EQ(game.Pending().size(), 1u);
    EXPECT_EQ(game.Pending()[0].title, "d");
    EXPECT_EQ(game.NextDue(0), 150);
    // NextDue looks strictly later than the given time, so a reminder due exactly then is not
    // returned, although DeliverDue already counts it as due.
    EXPECT_EQ(game.NextDue(150), std::nullopt);

    // The closed game's delivery and the running game's watcher, each with its own connection.
    platform::ReminderStore other(path, log);
    RecordingPresenter presenter;
    EXPECT_EQ(other.DeliverDue(149, "early", [&](const auto& r) { return presenter.Show(r); }), 0);
    EXPECT_EQ(other.DeliverDue(150, "on time", [&](const auto& r) { return presenter.Show(r); }), 1);
    // The other connection has already marked "d" as shown, so a much later delivery through this
    // one finds nothing to show.
    EXPECT_EQ(game.DeliverDue(500, "again", [&](const auto& r) { return presenter.Show(r); }), 0);
    EXPECT_EQ(presenter.shown, std::vector<std::string>{"d"});
    ASSERT_EQ(game.Shown().size(), 1u);
    EXPECT_EQ(game.Shown()[0].shownLocal, "on time");
    EXPECT_TRUE(game.Pending().empty());

    // A replace keeps what was shown; a month later it is dropped.
    ASSERT_TRUE(game.Write({}, true, 1000));
    EXPECT_EQ(game.Shown().size(), 1u);
    // One second past the keeping time, counted from 150, when "d" was due and was also shown.
    ASSERT_TRUE(game.Write({}, true, 150 + platform::ReminderStore::ShownKeptSeconds + 1));
    EXPECT_TRUE(game.Shown().empty());
}

// A delivery over an in-memory store, a pinned zone, and a presenter and wake timer that record.
class ReminderDeliveryTest : public ::testing::Test {
protected:
    // The order of the members matters: the store needs the log, the zone rules are pinned before
    // the zone is made, and the delivery comes last because it works on the members above it.
    TestLog log;
    platform::ReminderStore store{":memory:", log};
    PinnedTimeZone zoneRules;
    const platform::LocalZone zone;
    RecordingPresenter presenter;
    RecordingWake wake;
    platform::ReminderDelivery delivery{store, presenter, zone, &wake};
};

TEST_F(ReminderDeliveryTest, ARefusedReminderStaysPendingAndTheWakeFollowsOnlyLaterOnes) {
    ASSERT_TRUE(store.Write({Due("due", 100), Due("later", 500)}, true, 0));

    presenter.refuse = true;
    // At 200 only "due" has fallen due, and it is refused, so nothing counts as delivered and both
    // reminders stay pending.
    EXPECT_EQ(delivery.DeliverDue(200), 0);
    EXPECT_EQ(store.Pending().size(), 2u);
    // Arming the refused one again would wake the closed game at once, over and over.
    EXPECT_EQ(wake.armed, std::vector<std::int64_t>{500});

    presenter.refuse = false;
    EXPECT_EQ(delivery.DeliverDue(600), 2);
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"due", "later"}));
    // With nothing later left to wait for, the timer is stopped instead of armed. The first
    // delivery did not stop it, so the count is 1.
    EXPECT_EQ(wake.stops, 1);
}

TEST_F(ReminderDeliveryTest, AWatcherLooksAgainAtTheNextDueInstantAndAnIdleLookTouchesNothing) {
    // Look delivers what is due at the first argument and returns the seconds until the next look,
    // capped by the second. With an empty store that is the cap, 30; with "soon" due at 10 it is
    // 10 from time 0 and 1 from time 9.
    EXPECT_EQ(delivery.Look(0, 30), 30);
    ASSERT_TRUE(store.Write({Due("soon", 10), Due("later", 1000)}, true, 0));
    EXPECT_EQ(delivery.Look(0, 30), 10);
    EXPECT_EQ(delivery.Look(9, 30), 1);
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_TRUE(wake.armed.empty()) << "looking while nothing is due re-arms nothing";
    // "soon" is shown now, and "later" is 990 s away, so the cap of 30 applies while the wake
    // timer is given the full instant, 1000.
    EXPECT_EQ(delivery.Look(10, 30), 30);
    EXPECT_EQ(presenter.shown, std::vector<std::string>{"soon"});
    EXPECT_EQ(wake.armed, std::vector<std::int64_t>{1000});
}

TEST(WakeTimerTest, ArmsOneUnitPerWakeWithArgumentListsAndReportsAFailureOnce) {
    TestLog log;
    std::vector<std::vector<std::string>> ran;
    int status = 0;
    // The last argument replaces the running of real commands: it records the argument list and
    // returns status as the exit code. It holds status by reference, so a later assignment makes
    // further commands fail.
    platform::SystemdWakeTimer timer("fe-test", {"/opt/fare-empire", "--deliver-reminders", "--data-dir", "/d d"}, log,
                                     [&](const std::vector<std::string>& argv) {
                                         ran.push_back(argv);
                                         return status;
                                     });
    // 2026-12-24 19:00:00 UTC.
    timer.Arm(1798138800);
    // Old timers are stopped by pattern before the new one is made, so one wake remains armed. The
    // instant is part of the unit name. "/d d" stays a single argument, since the command is a
    // list and no shell splits it at the space.
    const std::vector<std::vector<std::string>> expected{
        {"systemctl", "--user", "stop", "fe-test-*.timer"},
        {"systemd-run", "--user", "--quiet", "--collect", "--unit=fe-test-1798138800",
         "--description=Fare Empire reminders", "--timer-property=AccuracySec=1s",
         "--on-calendar=2026-12-24 19:00:00 UTC", "--", "/opt/fare-empire", "--deliver-reminders", "--data-dir",
         "/d d"},
    };
    EXPECT_EQ(ran, expected);
    ran.clear();
    timer.Stop();
    EXPECT_EQ(ran, (std::vector<std::vector<std::string>>{expected[0]}));

    status = 1;
    timer.Arm(1798138800);
    timer.Arm(1798138900);
    // Both calls fail, yet the log gets one line, so a machine without a working timer does not
    // fill it.
    EXPECT_EQ(log.Count("The reminder timer could not be armed"), 1u);
    // Different folders need different prefixes, because a stop works by pattern and would
    // otherwise hit the timers of another folder. Two spellings of one folder must give the same
    // prefix, or its old timers would not be found.
    EXPECT_NE(platform::SystemdWakeTimer::UnitPrefixFor("/a"), platform::SystemdWakeTimer::UnitPrefixFor("/b"));
    EXPECT_EQ(platform::SystemdWakeTimer::UnitPrefixFor("/a/"), platform::SystemdWakeTimer::UnitPrefixFor("/a/."));
}

TEST(WakeTimerTest, WithoutAUserServiceManagerNothingRunsAndOneLineSaysSo) {
    TempDir runtime;
    TestLog log;
    {
        // An empty runtime folder holds no socket of a user service manager. The timer gets no
        // replacement runner here, so it has to notice this by itself.
        ScopedEnv env{{"XDG_RUNTIME_DIR", runtime.Path().string()}};
        platform::SystemdWakeTimer timer("fe-test", {"/bin/false"}, log);
        timer.Arm(1798138800);
        timer.Arm(1798138900);
        timer.Stop();
    }
    EXPECT_EQ(log.Count("No user service manager: reminders show only while the game runs"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(DesktopPresenterTest, WithoutASessionBusEveryReminderStaysPendingAfterOneLine) {
    TempDir runtime;
    // Both variables matter: with the address unset, a bus may still be looked for in the runtime
    // folder, so that points at an empty one.
    ScopedEnv env{{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"XDG_RUNTIME_DIR", runtime.Path().string()}};
    TestLog log;
    platform::LibnotifyPresenter presenter(runtime.Path(), log);
    platform::ReminderStore store(":memory:", log);
    ASSERT_TRUE(store.Write({Due("a", 100), Due("b", 100)}, true, 0));
    // Show turns down both reminders, and a reminder turned down is not marked as shown.
    EXPECT_EQ(store.DeliverDue(200, "now", [&](const auto& r) { return presenter.Show(r); }), 0);
    EXPECT_EQ(store.Pending().size(), 2u);
    EXPECT_EQ(log.Count("No notification service (no session bus): reminders show only while the game runs"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The whole game over a data folder in central European time, with its own reminder store.
class ReminderLifecycleTest : public GameScreensSession {
protected:
    std::vector<platform::Reminder> Pending() { return session->Reminders().Store().Pending(); }
    // The simulated clock gives civil time, which the session's own zone turns into the Unix
    // seconds that due times use.
    std::int64_t Now() { return session->Reminders().Zone().ToUnix(clock.Now()); }

    PinnedTimeZone zoneRules;
};

TEST_F(ReminderLifecycleTest, LeavingSchedulesFiveInPlaceOfThePendingAndComingBackClearsThem) {
    // Steps: P pause, R resume, Q quit, a number moves the clock by that many minutes.
    struct Case {
        const char* steps;
        std::size_t pending;
    };
    // The count is 5 and not 10 after "P 10 P" because each leave replaces the pending set. "P R"
    // ends at 0 because a resume clears it.
    const Case cases[] = {
        {"P", 5},
        {"P R", 0},
        {"P 20 R 20 P", 5},
        // A second pause without a resume between (the fault that piled them up).
        {"P 10 P", 5},
        // A desktop window closed while shown is a quit alone.
        {"Q", 5},
        {"P 30 Q", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        Boot();
        // From 09:00 to 10:00 no reminder of the table falls in the night.
        clock.Set(At(2026, 12, 23, 9, 0, 0, Winter));
        std::int64_t scheduledAt = 0;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step == "P") {
                session->Pause();
                scheduledAt = Now();
            } else if (step == "R") {
                session->Resume();
            } else if (step == "Q") {
                session->Quit();
                // Taken again at each pause or quit, so the offsets are measured from the last
                // leave. In "P 30 Q" that is 09:30, not 09:00.
                scheduledAt = Now();
            } else {
                clock.Advance(std::stod(step) * 60);
            }
        }
        const auto pending = Pending();
        ASSERT_EQ(pending.size(), c.pending);
        std::vector<std::int64_t> offsets;
        for (const auto& r : pending) {
            offsets.push_back(r.dueUnix - scheduledAt);
        }
        if (c.pending > 0) {
            // The comparison also fixes the order, soonest first, which the indexes below rely on.
            EXPECT_EQ(offsets, (std::vector<std::int64_t>{6 * 3600, 12 * 3600, 86400, 2 * 86400, 3 * 86400}));
            EXPECT_EQ(pending[0].title, "Don't forget to collect your cash!");
            EXPECT_EQ(pending[2].title, "Don't forget continue your daily bonus streak!");
            EXPECT_EQ(pending[2].body, pending[2].title);
            EXPECT_EQ(pending[0].icon, NotificationManager::SmallIcon);
        }
        session.reset();
        // A new start cancels whatever the last run left pending.
        Boot();
        EXPECT_TRUE(Pending().empty());
        session.reset();
        // Removed only after the session is gone, so that the next row does not start from
        // settings saved by this one.
        std::filesystem::remove(dir.Path() / GameSession::SettingsFileName);
    }
}

TEST_F(ReminderLifecycleTest, APausedGameShowsWhatFallsDueAsTheClockMovesAndAResumeClearsTheRest) {
    Boot();
    clock.Set(At(2026, 12, 23, 20, 0, 0, Winter));
    session->Pause();
    ASSERT_EQ(Pending().size(), 5u);
    EXPECT_EQ(Pending()[0].dueLocal, "2026-12-24T09:00:00+01:00");
    // At 20:00 the 6 h and 12 h reminders would fall at 02:00 and 08:00, so both wait for 09:00,
    // 13 h on. That is why two are delivered at once, and the remaining three are later.
    clock.Advance(13 * 3600);
    EXPECT_EQ(session->Reminders().DeliverDue(), 2);
    EXPECT_EQ(session->Reminders().DeliverDue(), 0);
    // Both carry the same title, so the one line is counted twice.
    EXPECT_EQ(log.Count("Reminder shown: Don't forget to collect your cash!"), 2u);
    session->Resume();
    EXPECT_TRUE(Pending().empty());
    // A resume removes what is pending but keeps the record of what was shown.
    EXPECT_EQ(session->Reminders().Store().Shown().size(), 2u);
}

}  // namespace
}  // namespace fe::test
