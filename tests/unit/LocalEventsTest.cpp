/*
 * Loads the money scene with the random events and checks when one is drawn, what it does to the
 * balance and the businesses, and what a later start makes of a recorded one. Tests seed the
 * player record before the load, because the start already reads it, and then move the clock and
 * run frames, or call EventEnter directly to skip the draw. A long-term event lives on in two
 * places: three settings keys hold its flag, index and start time, while the slowed factors sit in
 * the saved player record. A start that finds the event over has to put both right.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/LocalData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/GameRandom.h"
#include "engine/Label.h"
#include "engine/SettingsBackup.h"
#include "events/EventView.h"
#include "events/LocalEvent.h"
#include "events/LocalEventManager.h"
#include "events/LongTermEventEvent.h"
#include "events/OneTimeEvent.h"
#include "scenes/EventCatalog.h"
#include "scenes/LocalEventsBuilder.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

using engine::SettingsBackup;

// Positions in the manager's event list, which follow the order of the catalog: hack 0, stock
// market 1, then these three.
constexpr int IceIndex = 2;
constexpr int StormIndex = 3;
constexpr int NuclearIndex = 4;

// The money scene with the game's own random events, on a player who has launched before.
class LocalEventsTest : public test::BalanceFixture {
protected:
    // An absent flag reads as a first launch, and a first launch ignores the recorded event, so
    // the flag has to be cleared before a scene loads.
    LocalEventsTest() { LocalData(settings, nullptr).SetIsFirstTimeLaunch(false); }

    void LoadWithEvents() {
        // Must be set before Load, which calls it while building the scene; events is null until
        // then.
        extra = [this](engine::Scene& s) { events = &LocalEventsBuilder::Build(s, systems); };
        Load();
    }
    // Starts again from what is stored. The seed is dropped so that it cannot change the record a
    // second time, and the lists are emptied because they point to objects of the former scene.
    void RestartWithEvents() {
        seed = nullptr;
        generators.clear();
        timers.clear();
        views.clear();
        LoadWithEvents();
    }
    // A negative index turns into a huge one in the cast, and at() then throws instead of reading
    // outside the list.
    LocalEvent& Event(int index) { return *events->Events.at(static_cast<std::size_t>(index)); }
    bool PanelOpen(int index) { return Event(index).EventView->GetGameObject().ActiveSelf(); }
    // Writes the same three keys a long-term event leaves behind, so a test can start with an
    // event of any age.
    void RecordEvent(int index, engine::DateTime since) {
        settings.SetInt(LocalEventManager::IS_EVENT_ACTIVE_KEY, 1);
        settings.SetInt(LocalEventManager::ACTIVE_EVENT_INDEX_KEY, index);
        settings.SetString(LocalEventManager::LAST_EVENT_UPDATE_KEY, since.ToSettingsText());
    }
    // The fallback "{}" keeps the parse from failing when nothing has been saved yet.
    nlohmann::json Stored() { return nlohmann::json::parse(settings.GetString(PlayerData::KEY, "{}")); }
    double MinutesUntilNext() {
        // The ratio of 60 seconds makes the count minutes, with their fraction.
        return std::chrono::duration<double, std::ratio<60>>(events->NextEventTime() - clock.Now()).count();
    }
    // A generator state whose first index draw among the events is the given one.
    static std::uint64_t StateDrawing(int index) {
        // Tries 1, 2, 3 and so on, each on a fresh generator. There is no upper limit, so the
        // index must be one that Index can return for this count, or the search never ends.
        for (std::uint64_t s = 1;; ++s) {
            engine::GameRandom r(s);
            if (r.Index(static_cast<int>(EventCatalog::Count)) == index) {
                return s;
            }
        }
    }

    // Points into the loaded scene, which owns the manager; each load sets it anew.
    LocalEventManager* events = nullptr;
};

// ---- Start -----------------------------------------------------------------------------

struct StartCase {
    const char* name;
    bool firstLaunch;
    bool recorded;
    int index;
    // Counted back from Noon, so a negative number puts the start of the event in the future.
    double hoursAgo;
    // What the owned business runs at after the start, and what the record says.
    float efficiency;
    // The base cycle of 4.0 times the stored speed: 6.0 while the seeded 1.5 stands, 4.0 once it
    // is lifted to 1.
    float cycle;
    int storedActive;
    int storedIndex;
    const char* logLine;
};

class EventStartTest : public LocalEventsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EventStartTest, TheRecordedEventStaysOrIsLiftedBeforeTheBalanceManagerAppliesTheFactors) {
    const auto& c = GetParam();
    // Overrides what the fixture's constructor stored, so a row can also play a first launch.
    LocalData(settings, nullptr).SetIsFirstTimeLaunch(c.firstLaunch);
    if (c.recorded) {
        RecordEvent(c.index, Noon - Hours(c.hoursAgo));
    }
    // The factors are seeded in every row, even without a recorded event. That shows whether the
    // start left them alone (0.7 and a cycle of 6) or lifted them (1.0 and a cycle of 4).
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 1;
        pd.Efficiencies[0] = 0.7f;
        pd.Speeds[0] = 1.5f;
    };
    LoadWithEvents();
    EXPECT_FLOAT_EQ(generators[0]->Efficency, c.efficiency);
    EXPECT_FLOAT_EQ(generators[0]->TimeToGenerate, c.cycle);
    // The fallback 0 also stands for absent keys, which is why the row without a record expects 0
    // for flag and index.
    EXPECT_EQ(settings.GetInt(LocalEventManager::IS_EVENT_ACTIVE_KEY, 0), c.storedActive);
    EXPECT_EQ(settings.GetInt(LocalEventManager::ACTIVE_EVENT_INDEX_KEY, 0), c.storedIndex);
    // An expected efficiency of 1 marks the rows in which the event is lifted.
    if (c.efficiency == 1.0f) {
        // Lifted factors are saved at once, so a kill cannot bring them back.
        EXPECT_EQ(Stored()["Efficiencies"]["0"], 1.0);
        EXPECT_EQ(Stored()["Speeds"]["0"], 1.0);
    }
    if (c.logLine[0] != '\0') {
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    }
}

// One hour is within the duration and six hours are past it. An index outside the list, 7 or -1,
// counts as over whatever its age. Lifting clears the flag and sets the index to -1. In the last
// row the event is six hours old and still stays, because a first launch does not look at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventStartTest,
    ::testing::Values(StartCase{"NoRecord", false, false, 0, 0, 0.7f, 6.0f, 0, 0, ""},
                      StartCase{"StaysWithinItsHours", false, true, IceIndex, 1, 0.7f, 6.0f, 1, IceIndex, ""},
                      StartCase{"ExitsAfterSixHours", false, true, IceIndex, 6, 1.0f, 4.0f, 0, -1, ""},
                      StartCase{"IndexPastTheEvents", false, true, 7, 1, 1.0f, 4.0f, 0, -1,
                                "the recorded event 7 is none of the 5 events"},
                      StartCase{"NegativeIndex", false, true, -1, 1, 1.0f, 4.0f, 0, -1,
                                "the recorded event -1 is none of the 5 events"},
                      // A clock moved back behind the record's start keeps the event.
                      StartCase{"ClockMovedBack", false, true, IceIndex, -2, 0.7f, 6.0f, 1, IceIndex, ""},
                      StartCase{"FirstLaunchLooksAtNothing", true, true, IceIndex, 6, 0.7f, 6.0f, 1, IceIndex, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedRecordCase {
    const char* name;
    // Runs after a sound record was written and spoils one of its keys, so each row shows the
    // effect of a single damaged value.
    std::function<void(engine::ISettings&)> store;
    // Whether the ice stays recorded after the start.
    bool staysActive;
    const char* logLine;
    const char* backupKey;
    const char* backupText;
};

class DamagedRecordTest : public LocalEventsTest, public ::testing::WithParamInterface<DamagedRecordCase> {};

TEST_P(DamagedRecordTest, AnUnreadableRecordIsSaidAndKeptAndTheEventCountsAsOver) {
    const auto& c = GetParam();
    // One hour old and sound, this record would stay active. The damage done on the next line is
    // thus what ends the event.
    RecordEvent(IceIndex, Noon - Hours(1));
    c.store(settings);
    LoadWithEvents();
    EXPECT_EQ(settings.GetInt(LocalEventManager::IS_EVENT_ACTIVE_KEY, 0), c.staysActive ? 1 : 0);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    // A value of the wrong type is kept aside. The text "soon" has the right type and is merely no
    // date, so its row expects the log line but names no backup.
    if (c.backupKey[0] != '\0') {
        EXPECT_EQ(SettingsBackup::StoredText(settings, c.backupKey), c.backupText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordTest,
    ::testing::Values(DamagedRecordCase{"FlagAsText", [](engine::ISettings& s) { s.SetString("IsEventActive", "yes"); },
                                        false, "IsEventActive holds no whole number; it reads as 0",
                                        "IsEventActive.damaged", "yes"},
                      DamagedRecordCase{"StartAsNumber", [](engine::ISettings& s) { s.SetInt("LastEventUpdate", 5); },
                                        false, "LastEventUpdate holds no date text; the event counts as long over",
                                        "LastEventUpdate.damaged", "5"},
                      DamagedRecordCase{"StartNoDate",
                                        [](engine::ISettings& s) { s.SetString("LastEventUpdate", "soon"); }, false,
                                        "LastEventUpdate holds \"soon\", which is not a date", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Timing ----------------------------------------------------------------------------

struct ThresholdCase {
    double savings;
    bool fires;
};

class EventThresholdTest : public LocalEventsTest, public ::testing::WithParamInterface<ThresholdCase> {};

// The limit itself does not count: 1,000,000 draws nothing and 1,000,001 does. Without a draw, the
// key for the next time is not even written.
TEST_P(EventThresholdTest, EventsComeOnlyPastAMillionOfLifetimeSavings) {
    const double savings = GetParam().savings;
    seed = [savings](PlayerData& pd) { pd.LifetimeEarnings = savings; };
    LoadWithEvents();
    EXPECT_EQ(events->EventsCanOccur(), GetParam().fires);
    // The stored default lies in the past, so the first eligible frame draws at once.
    EXPECT_EQ(settings.HasKey(LocalData::NextEventTimeKey), GetParam().fires);
    EXPECT_EQ(events->NextEventTime() > Noon, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventThresholdTest,
                         ::testing::Values(ThresholdCase{1'000'000.0, false}, ThresholdCase{1'000'001.0, true}));

class NextEventTest : public LocalEventsTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(NextEventTest, TheNextEventIsDrawnFromTheGamesGenerator45To60MinutesAhead) {
    const std::uint64_t state = GetParam();
    seed = [state](PlayerData& pd) {
        pd.LifetimeEarnings = 2e6;
        pd.Random.SetState(state);
    };
    LoadWithEvents();
    // The same draws on a copy: the event's index first, then the spread of the next time.
    engine::GameRandom copy(state);
    // The result is not needed. The call moves the copy past the draw that picks the event, so
    // that the next number is the one used for the time.
    copy.Index(static_cast<int>(EventCatalog::Count));
    // Uniform01 gives 0 up to but not including 1: a draw of 0.5 means 52.5 minutes, and 60 is
    // never reached.
    const double expected = copy.Uniform01() * 15.0 + 45.0;
    EXPECT_NEAR(MinutesUntilNext(), expected, 1e-6);
    EXPECT_GE(MinutesUntilNext(), 45.0);
    EXPECT_LT(MinutesUntilNext(), 60.0);
    // Compared as settings text, because the stored date keeps whole seconds while the manager's
    // own time has a fraction.
    EXPECT_EQ(LocalData(settings, nullptr).NextEventTime().ToSettingsText(), events->NextEventTime().ToSettingsText());
}

INSTANTIATE_TEST_SUITE_P(Seeds, NextEventTest,
                         ::testing::Values(1ULL, 42ULL, 0x5EEDF00DCAFE1234ULL, 0xFFFFFFFFFFFFFFFFULL, 0ULL));

TEST_F(LocalEventsTest, NoSecondEventBeforeTheNextTimeAndOneAtTheFirstFrameAfterIt) {
    seed = [](PlayerData& pd) { pd.LifetimeEarnings = 2e6; };
    LoadWithEvents();
    const auto next = events->NextEventTime();
    // One second before the time, the frame of 0.5 still falls short by half a second. The
    // following frame of 1.0 passes it by half a second.
    clock.Set(next - Seconds(1));
    Frame(0.5);
    EXPECT_EQ(events->NextEventTime(), next);
    Frame(1.0);
    // The new time lies at least 45 minutes after the frame that drew it. 0.74 hours are 44.4
    // minutes, which leaves a little room below that.
    EXPECT_GT(events->NextEventTime(), next + Hours(0.74));
}

TEST_F(LocalEventsTest, DrawingTheNuclearEventStartsNothingButMovesTheNextTime) {
    // Forces the draw to land on the nuclear event, as the first index drawn from this state is
    // its position.
    const auto state = StateDrawing(NuclearIndex);
    seed = [state](PlayerData& pd) {
        pd.LifetimeEarnings = 2e6;
        pd.StoredBalance = 500;
        pd.Random.SetState(state);
    };
    LoadWithEvents();
    EXPECT_GE(MinutesUntilNext(), 45.0);
    // The draw counts for the timing only: no event is remembered, no money moves, no factor is
    // written and no panel opens.
    EXPECT_EQ(events->LastEvent(), nullptr);
    EXPECT_EQ(balance->Balance, 500.0);
    EXPECT_TRUE(Record().Efficiencies.empty());
    for (int i = 0; i < static_cast<int>(EventCatalog::Count); ++i) {
        EXPECT_FALSE(PanelOpen(i)) << i;
    }
}

TEST_F(LocalEventsTest, WithoutEventsNothingFiresAndTheGapIsSaidOnce) {
    seed = [](PlayerData& pd) { pd.LifetimeEarnings = 2e6; };
    extra = [this](engine::Scene& s) {
        events = &LocalEventsBuilder::Build(s, systems);
        // Emptied while the scene is being built, so the manager finds no events from its first
        // frame on.
        events->Events.clear();
    };
    Load();
    // The lifetime earnings are past the limit and, three hours later, a further draw would be
    // due. The single log line shows that the message is not repeated.
    clock.Set(Noon + Hours(3));
    Frame();
    EXPECT_EQ(log.Count("LocalEventManager has no events to draw from"), 1u);
    EXPECT_EQ(events->LastEvent(), nullptr);
}

// ---- The events ------------------------------------------------------------------------

struct OneTimeCase {
    const char* name;
    int index;
    double tempMultiplier;
    double balanceAfter;
    // Used only as a yes or no: a text that is not empty means that a line about AddBalance is
    // expected.
    const char* logLine;
};

class OneTimeEventTest : public LocalEventsTest, public ::testing::WithParamInterface<OneTimeCase> {};

// A tenth of 500 is 50. The hack takes it and leaves 450; the stock market pays it times the
// multiplier of 2, which gives 600.
TEST_P(OneTimeEventTest, ATenthOfTheBalanceMovesAndThePanelShowsIt) {
    const auto& c = GetParam();
    seed = [](PlayerData& pd) { pd.StoredBalance = 500; };
    LoadWithEvents();
    // Set after the load and before the event, so it is in force when the amount is paid.
    Record().TempMultiplier = c.tempMultiplier;
    Event(c.index).EventEnter();
    // The amount is the tenth before the multiplier, so it is 50 in both rows, and the panel shows
    // 50 even when 100 is paid. The cast to a reference throws if the event is of another kind.
    EXPECT_EQ(dynamic_cast<OneTimeEvent&>(Event(c.index)).LostBalance, 50.0);
    EXPECT_EQ(balance->Balance, c.balanceAfter);
    EXPECT_EQ(Record().StoredBalance, c.balanceAfter);
    EXPECT_TRUE(PanelOpen(c.index));
    const auto* amount = Event(c.index).EventView->GetGameObject().Find("Card/LostBalance");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetComponent<engine::Label>()->Text(),
              balance->Currency.CreatePriceString(50, false, " ", false));
    // The line gives the 50 from before the multiplier. It must be missing for the hack, which
    // does not go through AddBalance.
    EXPECT_EQ(log.Contains("AddBalance from OneTimeEvent::EventEnter -> 50"), c.logLine[0] != '\0');
    // One-time events leave no record behind.
    EXPECT_FALSE(settings.HasKey(LocalEventManager::IS_EVENT_ACTIVE_KEY));
}

INSTANTIATE_TEST_SUITE_P(Cases, OneTimeEventTest,
                         ::testing::Values(OneTimeCase{"HackTakes", 0, 1.0, 450.0, ""},
                                           // The short-lived multiplier applies to the gain, as to every payment.
                                           OneTimeCase{"StockMarketGivesTimesTheMultiplier", 1, 2.0, 600.0, "x"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run just started over owns nothing and lives on its starting cash: a hack leaves it the
// price of its first business, so the player is never stuck; once a business runs it takes its tenth.
TEST_F(LocalEventsTest, AHackNeverLeavesARunWithoutABusinessTooPoorToBuyOne) {
    LoadWithEvents();
    const double firstPrice = generators.front()->BaseCost;
    ASSERT_GT(firstPrice, 0.0);
    // A tenth of 1.05 times the price would leave only 0.945 of it, so the loss has to stop at the
    // price itself.
    balance->SetBalance(firstPrice * 1.05);
    Event(0).EventEnter();
    EXPECT_DOUBLE_EQ(balance->Balance, firstPrice) << "a tenth would have left less than the price";

    // With a business owned the lower limit no longer applies, and 500 loses its full tenth.
    Own(1);
    balance->SetBalance(500);
    Event(0).EventEnter();
    EXPECT_DOUBLE_EQ(balance->Balance, 450);
}

TEST_F(LocalEventsTest, ALongTermEventSlowsEveryBusinessAndIsRecordedInTheSaveOfItsFactors) {
    businesses = {test::BusinessSetup{0}, test::BusinessSetup{1}};
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 1;
        // The second business is not owned and already has a factor. The event sets it to 0.7 as
        // well; multiplying would have given 0.63.
        pd.Efficiencies[1] = 0.9f;
    };
    LoadWithEvents();
    Event(IceIndex).EventEnter();
    EXPECT_TRUE(PanelOpen(IceIndex));
    // Read from the settings rather than from memory, which proves that the factors were saved by
    // the event itself.
    const auto stored = Stored();
    for (const char* id : {"0", "1"}) {
        EXPECT_FLOAT_EQ(stored["Efficiencies"][id].get<float>(), 0.7f) << id;
        EXPECT_FLOAT_EQ(stored["Speeds"][id].get<float>(), 1.3f) << id;
    }
    EXPECT_EQ(settings.GetInt(LocalEventManager::IS_EVENT_ACTIVE_KEY, 0), 1);
    EXPECT_EQ(settings.GetInt(LocalEventManager::ACTIVE_EVENT_INDEX_KEY, 0), IceIndex);
    EXPECT_EQ(settings.GetString(LocalEventManager::LAST_EVENT_UPDATE_KEY), clock.Now().ToSettingsText());
    // The running businesses keep their pace; the factors take hold at the next start.
    EXPECT_FLOAT_EQ(generators[0]->Efficency, 1.0f);

    // A later long-term event renews the record.
    clock.Advance(3600);
    // The newer event takes over the single record: the index changes from ice to storm and the
    // time moves on by the hour.
    Event(StormIndex).EventEnter();
    EXPECT_EQ(settings.GetInt(LocalEventManager::ACTIVE_EVENT_INDEX_KEY, 0), StormIndex);
    EXPECT_EQ(settings.GetString(LocalEventManager::LAST_EVENT_UPDATE_KEY), clock.Now().ToSettingsText());
}

TEST_F(LocalEventsTest, ALongTermEventSlowsTheNextSessionsAndIsLiftedFiveHoursAfterItBegan) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 1; };
    LoadWithEvents();
    Event(StormIndex).EventEnter();

    // Half an hour before the end, the restart still applies the factors: 4.0 times 1.3 makes a
    // cycle of 5.2.
    clock.Advance(4.5 * 3600);
    RestartWithEvents();
    EXPECT_FLOAT_EQ(generators[0]->Efficency, 0.7f);
    EXPECT_FLOAT_EQ(generators[0]->TimeToGenerate, 4.0f * 1.3f);

    // Now 5 hours and 1 second after the event began. The restart in between must not have renewed
    // the start time, or the event would still be running.
    clock.Advance(0.5 * 3600 + 1);
    RestartWithEvents();
    EXPECT_FLOAT_EQ(generators[0]->Efficency, 1.0f);
    EXPECT_FLOAT_EQ(generators[0]->TimeToGenerate, 4.0f);
    // The fallback 1 makes an absent key fail: the flag has to be stored as 0, not just removed.
    EXPECT_EQ(settings.GetInt(LocalEventManager::IS_EVENT_ACTIVE_KEY, 1), 0);
    EXPECT_EQ(settings.GetInt(LocalEventManager::ACTIVE_EVENT_INDEX_KEY, 0), -1);
}

TEST_F(LocalEventsTest, ThePanelsCloseButtonHidesIt) {
    seed = [](PlayerData& pd) { pd.StoredBalance = 500; };
    LoadWithEvents();
    Event(0).EventEnter();
    auto* ok = Event(0).EventView->GetGameObject().Find("Card/OkButton");
    ASSERT_NE(ok, nullptr);
    ok->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(PanelOpen(0));
}

TEST(EventCatalogTest, OnePerPanelInOrderWithTheNuclearOneMarked) {
    const auto& all = EventCatalog::All();
    using P = EventCatalog::Panel;
    // A recorded event is stored as an index, so this order gives saved numbers their meaning, and
    // the index constants at the top depend on it. The loop reads one entry here for each catalog
    // entry, so a longer catalog needs a longer list.
    const P order[] = {P::Hack, P::StockMarket, P::Ice, P::Storm, P::Nuclear};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].panel, order[i]) << i;
        // Compares two truths: the mark is in the name exactly when the panel is the nuclear one.
        EXPECT_EQ(all[i].name.find(LocalEventManager::NuclearMark) != std::string_view::npos, order[i] == P::Nuclear)
            << all[i].name;
    }
    // The one-time events differ in direction, the first taking money and the second giving it;
    // the long-term ones are the two that slow the businesses.
    EXPECT_EQ(all[0].kind, EventCatalog::Kind::OneTime);
    EXPECT_FALSE(all[0].isPositive);
    EXPECT_EQ(all[1].kind, EventCatalog::Kind::OneTime);
    EXPECT_TRUE(all[1].isPositive);
    EXPECT_EQ(all[2].kind, EventCatalog::Kind::LongTerm);
    EXPECT_EQ(all[3].kind, EventCatalog::Kind::LongTerm);
}

}  // namespace
}  // namespace fe
