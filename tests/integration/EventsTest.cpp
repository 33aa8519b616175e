#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/GameRandom.h"
#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

using nlohmann::json;

constexpr int EventCount = 5;
constexpr int HackIndex = 0;
constexpr int IceIndex = 2;

// A generator state whose next index draw among the events is the given one.
std::string StateDrawing(int index) {
    for (std::uint64_t s = 1;; ++s) {
        engine::GameRandom r(s);
        if (r.Index(EventCount) == index) {
            return engine::GameRandom(s).StateText();
        }
    }
}

engine::DateTime StoredDate(GameDriverSteps& game, const std::string& key) {
    const auto text = game.Send("settings " + key).value("value", std::string());
    const auto parsed = engine::DateTime::ParseSettingsText(text);
    EXPECT_TRUE(parsed.has_value()) << key << " holds " << text;
    return parsed.value_or(engine::DateTime{});
}

double MinutesBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<double>((to - from).count()) / (60.0 * engine::DateTime::TicksPerSecond);
}

// A player past a million of lifetime savings, as a player would meet the events: a hack at the
// first frame, a long-term event an hour later that slows the next sessions, lifted five hours on.
TEST(Events, PastAMillionAHackComesAtOnceAndALongTermEventIsLiftedAfterFiveHours) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    // Below the threshold nothing is scheduled.
    EXPECT_FALSE(game.Send("state")["events"]["canOccur"].get<bool>());
    game.Send("pause");
    game.Send("resume");

    json doc = game.StoredPlayerData();
    doc["LifetimeEarnings"] = 2e6;
    doc["StoredBalance"] = 1000.0;
    doc["OwnedGenerators"] = {{"0", 1}};
    doc["RandomState"] = StateDrawing(HackIndex);
    ASSERT_EQ(game.Send("settings set playerData string " + doc.dump()).value("ok", false), true);
    game.Send("restart");
    game.WaitForGameScene();

    auto state = game.Send("state");
    EXPECT_EQ(state["events"]["lastEvent"], "HackEvent");
    EXPECT_TRUE(game.Active("Panels/HackEventPanel"));
    EXPECT_NE(game.Text("Panels/HackEventPanel/Card/LostBalance").find("100"), std::string::npos);
    EXPECT_LT(state["balance"].get<double>(), 910.0);
    game.Click("Panels/HackEventPanel/Card/OkButton");
    EXPECT_FALSE(game.Active("Panels/HackEventPanel"));
    game.Send("pause");
    const auto clock = *engine::DateTime::ParseIso8601(game.Send("clock")["clock"].get<std::string>());
    const double minutes = MinutesBetween(clock, StoredDate(game, "NextEventTime"));
    EXPECT_GE(minutes, 44.9);
    EXPECT_LE(minutes, 60.0);
    EXPECT_EQ(game.StoredInt("IsEventActive"), -1) << "a one-time event leaves no record";
    game.Send("resume");

    // An hour on, the next draw is ice: it is recorded in the save of its factors.
    game.Send("clock +3600");
    game.Send("random seed " + StateDrawing(IceIndex));
    game.Send("frames 2");
    EXPECT_EQ(game.Send("state")["events"]["lastEvent"], "IceEvent");
    EXPECT_TRUE(game.Active("Panels/IceEventPanel"));
    EXPECT_EQ(game.StoredInt("IsEventActive"), 1);
    EXPECT_EQ(game.StoredInt("ActiveEventIndex"), IceIndex);
    const auto began = StoredDate(game, "LastEventUpdate");
    doc = game.StoredPlayerData();
    for (const char* id : {"0", "5", "9"}) {
        EXPECT_NEAR(doc["Efficiencies"][id].get<double>(), 0.7, 1e-6) << id;
        EXPECT_NEAR(doc["Speeds"][id].get<double>(), 1.3, 1e-6) << id;
    }
    // No further event comes while this test looks at the ice.
    game.Send("settings set NextEventTime string 2027-06-01 00:00:00");

    game.Send("clock +3600");
    game.Send("restart");
    game.WaitForGameScene();
    EXPECT_NEAR(game.Send("state")["events"]["efficiencies"][0].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(game.StoredInt("IsEventActive"), 1);

    game.Send("clock +14500");
    game.Send("restart");
    game.WaitForGameScene();
    const auto after = game.Send("state");
    EXPECT_EQ(after["events"]["efficiencies"][0].get<double>(), 1.0);
    EXPECT_GT(MinutesBetween(began, *engine::DateTime::ParseIso8601(game.Send("clock")["clock"].get<std::string>())),
              300.0);
    EXPECT_EQ(game.StoredInt("IsEventActive"), 0);
    EXPECT_EQ(game.StoredInt("ActiveEventIndex"), -1);
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["Efficiencies"]["0"].get<double>(), 1.0);
    EXPECT_EQ(doc["Speeds"]["0"].get<double>(), 1.0);
    EXPECT_FALSE(game.Active("Panels/IceEventPanel"));
}

}  // namespace
}  // namespace fe::test
