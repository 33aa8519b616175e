/*
 * Builds a valid player record and a statistics text, damages them at random, stores them beside
 * odd timer values in an in-memory settings store and runs the real loaders over them. Mutator
 * makes the random choices from one seeded generator, so in a given build the seed fixes the
 * sequence of cases. RunCase notes what was stored before the loaders run and then compares it
 * with what they left: a backup with the same text settles a document, otherwise its content is
 * compared piece by piece. One engine and one timer serve the whole run, so each case first clears
 * the settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/OfflineTimer.h"
#include "economy/PlayerData.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SettingsBackup.h"
#include "engine/SqliteSettings.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/PinnedTimeZone.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

// Random mutations of what the loaders read at start: the player record, the statistics and
// a production timer's keys. A run must never crash or hang (the sanitizers watch every case)
// and never start without a stored document unless the document was kept under a backup key.
// FE_LOADER_FUZZ_CASES and FE_LOADER_FUZZ_SEED choose a longer or another run.
namespace fe {
namespace {

using Json = nlohmann::json;
using ValueType = engine::ISettings::ValueType;

// An unset or empty variable gives the fallback. Other text is read up to its first non-digit, so
// "12abc" gives 12.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Texts that sit at the edges of what the loaders accept.
const std::vector<std::string> Tokens = {
    "1e999",
    "-1e999",
    "1e-400",
    "-1",
    "-0.0",
    "0",
    "2147483647",
    "2147483648",
    "-2147483649",
    "4.5",
    "\"NaN\"",
    "\"Infinity\"",
    "\"-Infinity\"",
    "null",
    "true",
    "{}",
    "[]",
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\"",
    "\"10000-01-01T00:00:00\"",
    "\"9999-12-31T23:59:59.9999999+14:00\"",
    "\"0001-01-01T00:00:00\"",
    "\"\\u0000\"",
    "\"\x1b[2J\"",
    "\"\xff\xfe\"",
    "\"03\"",
    "\"-1\"",
    "1e308",
    "\"a\"",
    "[[[[[[[[[[[[[[[[[[[[",
};

// The one source of randomness of a run. An added, removed or reordered draw shifts every later
// draw, so a seed noted before such a change no longer leads to the same case.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : _random(seed) {}

    // Gives 0 to n - 1. The test for 0 is needed because n - 1 would wrap to the largest size_t
    // and the result could be far outside an empty container.
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(_random);
    }
    // Below(100) gives 0 to 99, so Chance(3) is true for 0, 1 and 2: three draws in a hundred.
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }

    // Applies one to four changes, each to the result of the one before. A round may change
    // nothing, for instance when the erase length is drawn as 0.
    std::string Mutate(std::string text) {
        const std::size_t rounds = 1 + Below(4);
        for (std::size_t r = 0; r < rounds; ++r) {
            // The position may equal the size, which insert, erase and resize accept as the end of
            // the text.
            const std::size_t at = Below(text.size() + 1);
            switch (Below(7)) {
                case 0:
                    if (!text.empty()) {
                        // Overwriting needs an existing byte, so a position at the end moves back
                        // by one: with 10 bytes, 10 becomes 9. The check for empty text keeps
                        // size() - 1 from wrapping.
                        text[std::min(at, text.size() - 1)] = static_cast<char>(Below(256));
                    }
                    break;
                case 1:
                    text.insert(at, Tokens[Below(Tokens.size())]);
                    break;
                case 2:
                    text.erase(at, Below(16));
                    break;
                case 3:
                    // The position is never past the end, so this only cuts the text off, down to
                    // nothing when it is 0.
                    text.resize(at);
                    break;
                case 4:
                    // substr returns a copy, so the text can be inserted into itself. The piece is
                    // at most 63 bytes long and shorter near the end.
                    text.insert(at, text.substr(Below(text.size() + 1), Below(64)));
                    break;
                case 5:
                    ReplaceValue(text, Tokens[Below(Tokens.size())]);
                    break;
                default:
                    // A long run of one byte: a damaged file of megabytes in small.
                    text.insert(at, std::string(1 + Below(5000), static_cast<char>(Below(256))));
                    break;
            }
        }
        return text;
    }

    // Replaces the value after one ':' up to the next ',' or '}', which keeps most of the text valid.
    void ReplaceValue(std::string& text, const std::string& with) {
        // Colons inside quoted texts are collected too, such as those in a time of day, so the
        // replacement can also break a string open.
        std::vector<std::size_t> colons;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ':') {
                colons.push_back(i);
            }
        }
        if (colons.empty()) {
            return;
        }
        const std::size_t start = colons[Below(colons.size())] + 1;
        std::size_t end = start;
        // Nesting is not followed: in "a":[1,2] the scan stops at the first comma, only [1 is
        // replaced and ,2] stays behind.
        while (end < text.size() && text[end] != ',' && text[end] != '}') {
            ++end;
        }
        text.replace(start, end - start, with);
    }

    // Draws from the edge table in 70 of 100 cases, otherwise evenly between minus and plus a
    // million. 1e-38f and 1e-45f both lie below the smallest normal float, about 1.18e-38, and so
    // are subnormal.
    float Float() {
        const float edges[] = {0.0f,
                               -0.0f,
                               -1.0f,
                               1.5f,
                               2.0f,
                               1e-38f,
                               1e-45f,
                               3e38f,
                               1e9f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
        return Chance(70) ? edges[Below(std::size(edges))]
                          : std::uniform_real_distribution<float>(-1e6f, 1e6f)(_random);
    }

private:
    std::mt19937_64 _random;
};

// Fills members of many shapes (maps by id, lists, dates, a nested record, plain numbers) so that
// a mutation can hit each kind of reader.
PlayerData SeedRecord() {
    PlayerData d;
    d.ResearchedGenerators[9] = true;
    d.OwnedGenerators = {{0, 125}, {3, 7}};
    d.EnhancedGenerators = {2, 5};
    d.TimeMultipliers = {{0, 2.0}, {1, 0.5}};
    d.ProfitMultipliers = {{4, 3.5}};
    d.PermanentProfitMultipliers = {{2, 1e300}};
    d.HiredManagers = {{0, true}};
    d.Efficiencies = {{1, 0.75f}};
    d.Speeds = {{2, 1.25f}};
    d.BoughtUpgrades = {1, 4, 9};
    d.Investors = 12345.5;
    d.Level = 14;
    // The largest 32-bit int, so a loader that counts up from it meets the overflow edge.
    d.SessionCount = 2147483647;
    d.WatchAdStarted = engine::DateTime::FromCivil(2026, 12, 23, 12, 34, 56, 1234567, 120);
    d.DateOfferClicked = engine::DateTime::MaxValue();
    FlashSaleItem sale;
    sale.Listing = StoreListing();
    sale.ExpirationDate = engine::DateTime::FromCivil(2027, 1, 1);
    d.CurrentFlashSale = sale;
    d.LifetimeEarnings = 9.5e12;
    d.StoredBalance = 4.0e9;
    // RunCase compares the stored balances only when the document has this member as true. Without
    // it the balance members would be skipped in every case.
    d.LocalDataPorted = true;
    return d;
}

// Tells whether a saved value still means what was stored. Exact equality comes first, then the
// tolerated differences for numbers, dates, objects and arrays; values of two different kinds end
// at the final false.
bool SameValue(const Json& stored, const Json& saved) {
    if (stored == saved) {
        return true;
    }
    if (stored.is_number() && saved.is_number()) {
        // Single-precision members read the nearest float.
        return static_cast<float>(stored.get<double>()) == static_cast<float>(saved.get<double>());
    }
    if (stored.is_string() && saved.is_string()) {
        // Texts that differ may still spell the same date. Both have to parse; if either does not,
        // the optional is empty and the texts count as different.
        const auto a = engine::DateTime::ParseIso8601(stored.get<std::string>());
        const auto b = engine::DateTime::ParseIso8601(saved.get<std::string>());
        return a && b && *a == *b;
    }
    if (stored.is_object() && saved.is_object()) {
        // A key is an id only if it survives the trip through int: "-1" does, while "03" comes
        // back as "3" and "abc" as "0".
        const auto isId = [](const std::string& key) { return std::to_string(std::atoi(key.c_str())) == key; };
        // A record (the flash sale, its listing) is written with named members, a map by ids.
        bool record = false;
        // One saved key that is no id makes the whole object a record. An empty saved object
        // therefore counts as a map, and a stored id missing from it is a loss.
        for (const auto& [key, value] : saved.items()) {
            record = record || !isId(key);
        }
        // The loop runs over the stored side, so members that exist only in the saved object are
        // accepted as additions.
        for (const auto& [key, value] : stored.items()) {
            if (saved.contains(key) && !SameValue(value, saved[key])) {
                return false;
            }
            // Members a record does not know are ignored by the loader; a map's entries are not.
            if (!saved.contains(key) && !record && isId(key)) {
                return false;
            }
        }
        return true;
    }
    if (stored.is_array() && saved.is_array() && stored.size() == saved.size()) {
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (!SameValue(stored[i], saved[i])) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Looks under key.damaged, then key.damaged.1 up to key.damaged.99, for exactly this text. The
// first absent name ends the search, which relies on backups being numbered without gaps.
bool KeptUnderBackup(const engine::ISettings& settings, const std::string& key, const std::string& text) {
    for (int n = 0; n < 100; ++n) {
        const std::string backup = n == 0 ? key + ".damaged" : key + ".damaged." + std::to_string(n);
        if (!settings.HasKey(backup)) {
            return false;
        }
        if (settings.GetString(backup) == text) {
            return true;
        }
    }
    return false;
}

// Only the opening quote is part of the search, so a line that names something inside the member,
// or a longer name with the same beginning, counts too.
bool Mentions(const std::vector<std::string>& lines, const std::string& member) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find("\"" + member) != std::string::npos; });
}

class LoaderFuzzTest : public ::testing::Test {
protected:
    // RunCase uses timer without a null check, so the scene has to be built by the time this
    // returns.
    void SetUp() override {
        engine.Scenes().Register(0, "Timer", [this](engine::Scene& s) -> engine::SceneBuild {
            timer = &s.CreateObject("Business").AddComponent<OfflineTimer>();
            // The timer keys in RunCase end in _3 to match this id.
            timer->Id = 3;
            timer->GetGameObject().Keep(
                timer->Stopped.Connect([this](const StoppedTimerEventArgs& e) { stopped.push_back(e.Times); }));
            // Makes the lambda a coroutine; without it the body would have to return a SceneBuild
            // itself.
            co_return;
        });
        engine.Scenes().LoadScene(0);
        engine.Frame(0.25);
        StatsCollector::ResetInstance();
    }
    // Bind last gave the shared collector this fixture's settings and a log that lived only inside
    // RunCase, so the reset has to come before another test uses the collector.
    void TearDown() override { StatsCollector::ResetInstance(); }

    // Stores text under key, now and then as a number, as a damaged store could hold it.
    void StoreText(Mutator& m, const std::string& key, const std::string& text) {
        // The second chance is drawn only if the first fails: 3% become an int, about 1.9% a float
        // and about 95% stay text.
        if (m.Chance(3)) {
            settings.SetInt(key, static_cast<int>(text.size()));
        } else if (m.Chance(2)) {
            settings.SetFloat(key, 0.5f);
        } else {
            settings.SetString(key, text);
        }
    }

    // One draw in six leaves the key absent, one stores text, one a small int from -2 to 2, and
    // half store the type that isFloat asks for.
    void StoreTimerKey(Mutator& m, const std::string& key, bool isFloat) {
        switch (m.Below(6)) {
            case 0:
                break;
            case 1:
                settings.SetString(key, m.Chance(50) ? "2.5" : "\x1b[31m");
                break;
            case 2:
                settings.SetInt(key, static_cast<int>(m.Below(5)) - 2);
                break;
            default:
                if (isFloat) {
                    settings.SetFloat(key, m.Float());
                } else {
                    settings.SetInt(key, m.Chance(80) ? 1 : std::numeric_limits<int>::min());
                }
        }
    }

    // Returns what went wrong in one case, or "" when nothing did.
    std::string RunCase(Mutator& m) {
        // Backups of the previous case must go as well, or KeptUnderBackup could find an old copy
        // and hide a loss.
        settings.DeleteAll();
        const std::string document = m.Chance(90) ? m.Mutate(seedDocument) : seedDocument;
        const std::string statistics = m.Chance(70) ? m.Mutate(seedStatistics) : seedStatistics;
        StoreText(m, PlayerData::KEY, document);
        StoreText(m, StatsCollector::KEY, statistics);
        const std::string timerKeys[] = {"timer_currentTime_3", "timer_duration_3", "timer_isRunning_3"};
        StoreTimerKey(m, timerKeys[0], true);
        StoreTimerKey(m, timerKeys[1], true);
        StoreTimerKey(m, timerKeys[2], false);
        std::vector<std::pair<std::string, std::string>> wrongTimerKeys;
        for (int i = 0; i < 3; ++i) {
            // An absent key has no type and is not expected in a backup. The first two keys should
            // hold floats and the third an int; anything else is noted with its text before the
            // timer reads it.
            if (const auto type = settings.TypeOf(timerKeys[i]);
                type && *type != (i == 2 ? ValueType::Int : ValueType::Float)) {
                wrongTimerKeys.emplace_back(timerKeys[i], engine::SettingsBackup::StoredText(settings, timerKeys[i]));
            }
        }
        // Taken before Load and Save, because Save writes the same key. StoredText also turns a
        // stored number into text, so wrongly typed documents take part in the checks.
        const std::string storedDocument = engine::SettingsBackup::StoredText(settings, PlayerData::KEY);
        const std::string storedStatistics = engine::SettingsBackup::StoredText(settings, StatsCollector::KEY);

        // A fresh log for each case, so that a line from an earlier case cannot excuse a change in
        // this one.
        test::TestLog log;
        PlayerData record(settings, log);
        record.Load();
        // Saving straight after loading makes the stored text show what the loader kept.
        record.Save();
        auto& stats = StatsCollector::Instance();
        stats.Bind(settings, log);
        stats.Load();
        // Changes one statistic on purpose; the comparison at the end leaves that name out.
        stats.Add(Stats::UNITS_BOUGHT, 1.0);
        stopped.clear();
        timer->Restore(m.Float());
        engine.Frame(0.25);
        engine.Frame(0.25);
        timer->StopTimer(0.0);
        // The engine's log is shared by all cases. Its lines are dropped here, as the checks below
        // read only the log of the case.
        engineLog.TakeNew();

        for (const double times : stopped) {
            // A reported stop must stand for at least one cycle. The finite test catches NaN,
            // which would pass the comparison with 1.0.
            if (!std::isfinite(times) || times < 1.0) {
                return "the timer counted " + std::to_string(times) + " cycles";
            }
        }
        for (const auto& [key, text] : wrongTimerKeys) {
            if (!KeptUnderBackup(settings, key, text)) {
                return "timer key " + key + " was dropped without a backup";
            }
        }
        const auto lines = log.Lines();
        // An exact backup settles the matter at once. Only without one is the document looked at
        // member by member.
        if (!storedDocument.empty() && !KeptUnderBackup(settings, PlayerData::KEY, storedDocument)) {
            // With exceptions switched off, broken text gives a discarded value. That is no
            // object, so it takes the same branch as a stored array or number.
            const Json stored = Json::parse(storedDocument, nullptr, false);
            if (!stored.is_object()) {
                return "an unreadable document was dropped without a backup";
            }
            // This parse may throw, which fails the test: whatever Save wrote has to be valid
            // JSON.
            const Json saved = Json::parse(settings.GetString(PlayerData::KEY));
            const bool ported = stored.contains("LocalDataPorted") && stored["LocalDataPorted"] == true;
            for (const auto& [member, value] : saved.items()) {
                // The test for absence must come first, since reading a missing key of a const
                // Json is undefined. The other exceptions are members that may change unannounced:
                // TempMultiplier, the three balances of a document not marked as ported, and an
                // empty ResearchedGenerators.
                if (!stored.contains(member) || member == "TempMultiplier" ||
                    (!ported &&
                     (member == "StoredBalance" || member == "LifetimeEarnings" || member == "LastPauseBalance")) ||
                    (member == "ResearchedGenerators" && stored[member].empty())) {
                    continue;
                }
                if (!SameValue(stored[member], value) && !Mentions(lines, member)) {
                    // dump escapes all characters outside ASCII, so the cut at 300 bytes cannot
                    // split one.
                    return "member " + member + " changed without a line or a backup: " +
                           stored[member].dump(-1, ' ', true, Json::error_handler_t::replace).substr(0, 300) +
                           " became " + value.dump(-1, ' ', true, Json::error_handler_t::replace).substr(0, 300);
                }
            }
        }
        if (!storedStatistics.empty() && !KeptUnderBackup(settings, StatsCollector::KEY, storedStatistics)) {
            const Json stored = Json::parse(storedStatistics, nullptr, false);
            if (!stored.is_object() || !stored.contains("Stats") || !stored["Stats"].is_object()) {
                return "unreadable statistics were dropped without a backup";
            }
            const Json saved = Json::parse(settings.GetString(StatsCollector::KEY));
            for (const auto& [name, value] : stored["Stats"].items()) {
                // Stricter than the record check: values must be equal without the float
                // tolerance, and a log line does not excuse a lost statistic.
                if (name != Stats::UNITS_BOUGHT && (!saved["Stats"].contains(name) || saved["Stats"][name] != value)) {
                    return "statistic " + name + " was lost without a backup";
                }
            }
        }
        return {};
    }

    // Members are built from top to bottom and destroyed in reverse. The settings take the log,
    // and the engine takes the settings, the log and the device, so each must stay below what it
    // uses.
    test::PinnedTimeZone zone;
    test::TestLog engineLog{64};
    engine::SqliteSettings settings{":memory:", engineLog};
    test::TestDevice device;
    engine::Engine engine{settings, engineLog, device};
    OfflineTimer* timer = nullptr;
    std::vector<double> stopped;
    const std::string seedDocument = SeedRecord().ToJson();
    // JSON has no number for infinity, so it is stored as text.
    const std::string seedStatistics = R"({"Stats":{"coinsAQ":5.0,"timePlayed":90000.5,"watchedAds":"Infinity"}})";
};

TEST_F(LoaderFuzzTest, NoMutationCrashesHangsOrLosesAStoredDocument) {
    const std::uint64_t cases = EnvNumber("FE_LOADER_FUZZ_CASES", 3000);
    const std::uint64_t seed = EnvNumber("FE_LOADER_FUZZ_SEED", 20261224);
    Mutator m(seed);
    std::uint64_t lost = 0;
    double slowestMs = 0.0;
    for (std::uint64_t i = 0; i < cases; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::string fault = RunCase(m);
        slowestMs = std::max(
            slowestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!fault.empty()) {
            ++lost;
            // Replaying case i takes the same seed and at least i + 1 cases, because the earlier
            // cases use up draws of the same generator.
            ADD_FAILURE() << "case " << i << " of seed " << seed << ": " << fault;
            // Stops at the eleventh failure, which keeps one broken loader from flooding the
            // output.
            if (lost > 10) {
                break;
            }
        }
    }
    // The slowest case is reported, not judged: a hang shows as a run that never ends.
    std::cout << "loader fuzz: " << cases << " cases, seed " << seed << ", " << lost
              << " lost without a backup, slowest case " << slowestMs << " ms\n";
    EXPECT_EQ(lost, 0u);
}

}  // namespace
}  // namespace fe
