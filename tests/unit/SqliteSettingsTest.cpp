/*
 * Tests a settings store that holds typed values in memory and writes them to an SQLite file on
 * Flush. Many tests set values, flush, destroy the store and open another on the same file,
 * because only a reopen shows what reached the disk. A raw SQLite connection beside the store
 * plants foreign tables, bad rows or a refusing trigger, and counts rows. The later tests put the
 * store on damaged files, paths that cannot be opened, a read-only folder and a file whose writer
 * was killed in the middle of its flushes.
 */
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "support/UnwritableFolder.h"

namespace fe::engine {
namespace {

namespace fs = std::filesystem;
using ValueType = ISettings::ValueType;
using AnyValue = std::variant<int, float, std::string>;

// A plain connection to a settings file, for arranging what a device could hold.
class RawDatabase {
public:
    // sqlite3_open creates a file that does not exist yet, which is how the damage cases build a
    // database from nothing.
    explicit RawDatabase(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(_db));
        }
    }
    ~RawDatabase() { sqlite3_close(_db); }
    // A copy would hold the same connection and close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Throws on failure, so a test whose arrangement did not work stops there and does not go on
    // to check the wrong state.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The text lies in memory that SQLite allocated, so it is copied before it is freed
            // and the exception carries the copy.
            const std::string message = error != nullptr ? error : "unknown";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

    // Gives the first column of the first row, or -1 when there is no row to read. No count query
    // can yield -1, so a failed query cannot pass for an expected number.
    int Count(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

private:
    sqlite3* _db = nullptr;
};

class SqliteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
        // writable buffer and not a literal. Each test thus works in a folder of its own.
        std::string pattern = (fs::path(::testing::TempDir()) / "fe-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _file = _dir / "settings.db";
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that has already passed.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    // Each call makes a new store on the same file and with the same log, so messages add up over
    // several openings. A store destroyed without a Flush loses its pending changes, and several
    // tests rely on that.
    std::unique_ptr<SqliteSettings> Open() { return std::make_unique<SqliteSettings>(_file.string(), _log); }

    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path _dir;
    fs::path _file;
    test::TestLog _log;
};

// std::visit calls the lambda with the value the variant holds, and if constexpr keeps just the
// setter for that type. With a plain if, the calls for the other types would have to compile too,
// and SetInt with a string would not.
void Set(ISettings& settings, const std::string& key, const AnyValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                settings.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                settings.SetFloat(key, v);
            } else {
                settings.SetString(key, v);
            }
        },
        value);
}

// Reads back with the getter of the value's own type; floats are compared by their bits
// so that -0, infinities and the smallest subnormal must come back exactly.
void ExpectHolds(const ISettings& settings, const std::string& key, const AnyValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        EXPECT_EQ(settings.TypeOf(key), ValueType::Int);
        // The default must differ from the expected value, or a missing key would pass: an
        // expected 1 gets the default 2, and other values get 1.
        EXPECT_EQ(settings.GetInt(key, *i == 1 ? 2 : 1), *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        EXPECT_EQ(settings.TypeOf(key), ValueType::Float);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(settings.GetFloat(key, 1234.5f)), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(settings.TypeOf(key), ValueType::String);
        EXPECT_EQ(settings.GetString(key, "<default>"), std::get<std::string>(value));
    }
}

struct RoundTripCase {
    std::string name;
    std::string key;
    AnyValue value;
};

// The values sit where turning them into text and back could lose something: the ends of the int
// range, negative zero, infinity, a nul byte, quotes and SQL in a key. The nul string is given its
// length, 6 + 1 + 5 = 12, because a plain literal would end at the nul. Keys must stay distinct,
// since the test compares the number of stored values with the number of cases.
std::vector<RoundTripCase> RoundTripCases() {
    return {
        {"zero int", "i0", 0},
        {"negative int", "i-neg", -42},
        {"smallest int", "i-min", INT_MIN},
        {"largest int", "i-max", INT_MAX},
        {"tenth", "f-tenth", 0.1f},
        {"pi", "f-pi", 3.14159274f},
        {"negative zero", "f-negzero", -0.0f},
        {"largest float", "f-max", std::numeric_limits<float>::max()},
        {"smallest subnormal", "f-subnormal", std::numeric_limits<float>::denorm_min()},
        {"minus infinity", "f-neginf", -std::numeric_limits<float>::infinity()},
        {"huge money", "f-money", 1.33e15f},
        {"empty string", "s-empty", std::string()},
        {"unicode string", "s-unicode", std::string("Grüße, 東京 🚋 — ok")},
        {"long string", "s-long", std::string(200000, 'x') + "end"},
        {"string with a nul byte", "s-nul", std::string("before\0after", 12)},
        {"quotes stay data", "s-quote", std::string("'); DROP TABLE settings; --")},
        {"number-like string", "s-number", std::string("12")},
        {"empty key", "", 5},
        {"unicode key", "schlüssel-🔑", std::string("v")},
        {"quoted key", "k'\"; DELETE FROM settings", 9},
    };
}

// Reads the values twice: from memory before the flush, and from the file through a second store.
// The inner block destroys the first store, so the file is the only link between the two.
TEST_F(SqliteSettingsTest, EveryValueReadsBackBeforeAndAfterAReopen) {
    const auto cases = RoundTripCases();
    {
        auto settings = Open();
        ASSERT_TRUE(settings->IsPersistent());
        for (const auto& c : cases) {
            Set(*settings, c.key, c.value);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + ", before the flush");
            ExpectHolds(*settings, c.key, c.value);
        }
        ASSERT_TRUE(settings->Flush());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->All().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ", after a reopen");
        ExpectHolds(*reopened, c.key, c.value);
    }
    // None of these values, however odd, may cause a message while being written or loaded.
    EXPECT_TRUE(_log.Lines().empty());
}

// The float 0.1f is really about 0.100000001, and "0.1" is the shortest text that reads back as
// the same float. The indexes count on All listing "f" before "i", which insertion order and key
// order both give.
TEST_F(SqliteSettingsTest, FloatsAreStoredAsTheirShortestText) {
    SqliteSettings settings(":memory:", _log);
    settings.SetFloat("f", 0.1f);
    settings.SetInt("i", -7);
    const auto all = settings.All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "0.1");
    EXPECT_EQ(all[1].text, "-7");
}

struct WrongTypeCase {
    std::string name;
    AnyValue stored;
};

// Getters do not convert: a stored int 12 is not handed out as a float, and the text "12" is not
// parsed as a number. Each guard skips the getter of the stored type, so each case tries the other
// two.
TEST_F(SqliteSettingsTest, AGetterOfAnotherTypeGivesTheDefault) {
    const std::vector<WrongTypeCase> cases = {
        {"int key", 12},
        {"float key", 12.0f},
        {"string key holding digits", std::string("12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteSettings settings(":memory:", _log);
        Set(settings, "k", c.stored);
        if (!std::holds_alternative<int>(c.stored)) {
            EXPECT_EQ(settings.GetInt("k", -3), -3);
        }
        if (!std::holds_alternative<float>(c.stored)) {
            EXPECT_EQ(settings.GetFloat("k", -3.5f), -3.5f);
        }
        if (!std::holds_alternative<std::string>(c.stored)) {
            EXPECT_EQ(settings.GetString("k", "fallback"), "fallback");
        }
        // A getter of the wrong type hides the value but does not remove it.
        EXPECT_TRUE(settings.HasKey("k"));
    }
}

// A key has one type at a time, and a new set replaces type and value together. The int is flushed
// first so that the string meets a row already on disk, and the single entry after the reopen
// shows that the row was replaced and not joined by a second.
TEST_F(SqliteSettingsTest, SettingAnotherTypeReplacesTheValue) {
    {
        auto settings = Open();
        settings->SetInt("k", 5);
        ASSERT_TRUE(settings->Flush());
        settings->SetString("k", "five");
        EXPECT_EQ(settings->TypeOf("k"), ValueType::String);
        EXPECT_EQ(settings->GetInt("k", -1), -1);
        ASSERT_TRUE(settings->Flush());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->TypeOf("k"), ValueType::String);
    EXPECT_EQ(reopened->GetString("k"), "five");
    EXPECT_EQ(reopened->GetInt("k", -1), -1);
    EXPECT_EQ(reopened->All().size(), 1u);
}

struct DeletionCase {
    std::string name;
    std::function<void(ISettings&)> act;
    // The keys expected right after the case has acted. The same set is expected on disk once a
    // flush follows.
    std::set<std::string> keysInMemory;
};

// Every case starts from a store holding "a" and "b" on disk. What the case did must be
// on disk after a flush, and must not be without one.
TEST_F(SqliteSettingsTest, DeletionsReachTheDiskOnlyWithAFlush) {
    const std::vector<DeletionCase> cases = {
        {"delete a flushed key", [](ISettings& s) { s.DeleteKey("a"); }, {"b"}},
        {"delete a missing key", [](ISettings& s) { s.DeleteKey("zz"); }, {"a", "b"}},
        {"set then delete a new key",
         [](ISettings& s) {
             // The key was not on disk, so the two pending changes cancel out and the flush has to
             // leave "a" and "b" alone.
             s.SetInt("c", 1);
             s.DeleteKey("c");
         },
         {"a", "b"}},
        {"delete then set again",
         [](ISettings& s) {
             s.DeleteKey("a");
             s.SetInt("a", 2);
         },
         {"a", "b"}},
        {"delete all", [](ISettings& s) { s.DeleteAll(); }, {}},
        {"delete all then set",
         [](ISettings& s) {
             // The set comes after the clear and must survive it. A flush that wrote the value
             // first and cleared afterwards would lose "c".
             s.DeleteAll();
             s.SetString("c", "x");
         },
         {"c"}},
        {"set then delete all",
         [](ISettings& s) {
             s.SetString("c", "x");
             s.DeleteAll();
         },
         {}},
        {"delete all, set, delete",
         [](ISettings& s) {
             // "b" is on disk from the start, so removing its new value must not let the old row
             // come back.
             s.DeleteAll();
             s.SetInt("b", 3);
             s.DeleteKey("b");
         },
         {}},
    };
    const auto keysOf = [](const ISettings& s) {
        std::set<std::string> keys;
        for (const auto& e : s.All()) {
            keys.insert(e.key);
        }
        return keys;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SQLite keeps "-wal" and "-shm" files beside a database in write-ahead mode. Left over
        // from the case before, they could be taken as part of the new file.
        fs::remove(_file);
        fs::remove(_file.string() + "-wal");
        fs::remove(_file.string() + "-shm");
        {
            auto settings = Open();
            settings->SetInt("a", 1);
            settings->SetInt("b", 1);
            ASSERT_TRUE(settings->Flush());
        }
        {
            // The case acts twice, in two separate stores. This first one is dropped without a
            // flush, so the file still holds "a" and "b" and the second one starts from the same
            // state.
            auto settings = Open();
            c.act(*settings);
            EXPECT_EQ(keysOf(*settings), c.keysInMemory);
            for (const char* key : {"a", "b", "c"}) {
                EXPECT_EQ(settings->HasKey(key), c.keysInMemory.contains(key)) << key;
            }
        }
        EXPECT_EQ(keysOf(*Open()), (std::set<std::string>{"a", "b"})) << "without a flush";
        {
            auto settings = Open();
            c.act(*settings);
            ASSERT_TRUE(settings->Flush());
        }
        EXPECT_EQ(keysOf(*Open()), c.keysInMemory) << "after a flush";
    }
}

// The new value of "kept" and the whole of "lost" are still pending when the store is destroyed.
// Destruction does not flush, so the file keeps the 1.
TEST_F(SqliteSettingsTest, UnflushedValuesAreNotOnDisk) {
    {
        auto settings = Open();
        settings->SetInt("kept", 1);
        ASSERT_TRUE(settings->Flush());
        settings->SetInt("kept", 2);
        settings->SetFloat("lost", 1.5f);
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("kept"), 1);
    EXPECT_FALSE(reopened->HasKey("lost"));
}

// The first Flush has nothing to write and returns true without being counted. Of the two after
// SetInt only one counts, and DeleteAll is a change of its own, which makes 2. Success therefore
// does not mean that something was written.
TEST_F(SqliteSettingsTest, OnlyFlushesWithChangesCount) {
    SqliteSettings settings(":memory:", _log);
    EXPECT_FALSE(settings.IsPersistent());
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(settings.FlushCount(), 0u);
    settings.SetInt("a", 1);
    EXPECT_TRUE(settings.Flush());
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(settings.FlushCount(), 1u);
    settings.DeleteAll();
    EXPECT_TRUE(settings.Flush());
    EXPECT_EQ(settings.FlushCount(), 2u);
}

// Readers keep what they read for as long as the revision stands, so every kind of change must
// move it and nothing else may.
TEST_F(SqliteSettingsTest, TheRevisionMovesWithEveryChangeAndWithNothingElse) {
    SqliteSettings settings(":memory:", _log);
    // The entries run in this order on one store: "i" has to exist when it is set again and when
    // it is deleted, and "f" and "s" are still there for the last one to clear. Setting the same
    // int again counts too, so the revision follows writes and not differences.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"an int", [&] { settings.SetInt("i", 1); }},       {"the same int again", [&] { settings.SetInt("i", 1); }},
        {"a float", [&] { settings.SetFloat("f", 0.5f); }}, {"a string", [&] { settings.SetString("s", "x"); }},
        {"a deletion", [&] { settings.DeleteKey("i"); }},   {"everything deleted", [&] { settings.DeleteAll(); }},
    };
    for (const auto& [what, change] : changes) {
        const auto before = settings.Revision();
        change();
        EXPECT_GT(settings.Revision(), before) << what;
    }
    settings.SetInt("kept", 3);
    const auto standing = settings.Revision();
    EXPECT_EQ(settings.GetInt("kept"), 3);
    EXPECT_TRUE(settings.HasKey("kept"));
    EXPECT_TRUE(settings.Flush());
    EXPECT_FALSE(settings.All().empty());
    EXPECT_EQ(settings.Revision(), standing) << "reads and flushes change no value";
}

// For SQLite ":memory:" names a private database for each connection, so two stores with the same
// path share nothing, even after a flush.
TEST_F(SqliteSettingsTest, InMemoryStoresAreSeparate) {
    SqliteSettings first(":memory:", _log);
    SqliteSettings second(":memory:", _log);
    first.SetInt("a", 1);
    ASSERT_TRUE(first.Flush());
    EXPECT_FALSE(second.HasKey("a"));
    EXPECT_EQ(first.Path(), ":memory:");
    // Memory asked for, as tests do, is not the fallback of a device that refused.
    EXPECT_TRUE(first.IsWritable());
}

// A refused write inside the flush must undo the rows already written in it, keep the
// changes pending, and leave the store able to flush once the device accepts again.
TEST_F(SqliteSettingsTest, ARefusedFlushWritesNothingAndKeepsTheChanges) {
    auto settings = Open();
    settings->SetInt("before", 1);
    ASSERT_TRUE(settings->Flush());
    // A second connection on the file the store still has open. It can change the file because the
    // flush before it has finished its transaction.
    RawDatabase raw(_file);
    // The trigger refuses only the key "poison", so the failure strikes a flush that also carries
    // a good row and a deletion. That makes it visible whether they are undone with it.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison'"
        " BEGIN SELECT RAISE(ABORT, 'device refused'); END");

    settings->SetInt("good", 2);
    settings->SetInt("poison", 3);
    settings->DeleteKey("before");
    EXPECT_TRUE(settings->IsWritable());
    EXPECT_FALSE(settings->Flush());
    // Until a flush gets through, nothing that must not be lost may rely on this store.
    EXPECT_FALSE(settings->IsWritable());
    EXPECT_EQ(_log.Count("could not be flushed: device refused"), 1u);
    // Only the flush of "before" counts; the refused one leaves the counter alone.
    EXPECT_EQ(settings->FlushCount(), 1u);
    EXPECT_EQ(settings->GetInt("good"), 2);
    EXPECT_FALSE(settings->HasKey("before"));
    // Counted through the other connection, so this is the file and not the store's memory. The
    // one row is "before": "good" was not kept and the deletion did not happen.
    EXPECT_EQ(raw.Count("SELECT count(*) FROM settings"), 1);
    EXPECT_EQ(raw.Count("SELECT count(*) FROM settings WHERE key = 'before'"), 1);

    // With the trigger gone the same changes are flushed without being set again, which shows that
    // the refused flush kept them pending.
    raw.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(settings->Flush());
    EXPECT_TRUE(settings->IsWritable());
    // Closes the store first, so that the values below come from the file.
    settings.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("good"), 2);
    EXPECT_EQ(reopened->GetInt("poison"), 3);
    EXPECT_FALSE(reopened->HasKey("before"));
}

// On POSIX systems a removed file stays usable through a descriptor that is still open, so a flush
// could seem to succeed into a file nobody can open again. The store has to notice, refuse, and
// keep "b" in memory.
TEST_F(SqliteSettingsTest, AFileRemovedUnderAnOpenStoreRefusesItsFlushes) {
    auto settings = Open();
    settings->SetInt("a", 1);
    ASSERT_TRUE(settings->Flush());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(_file.string() + suffix);
    }
    settings->SetInt("b", 2);
    EXPECT_FALSE(settings->Flush());
    EXPECT_FALSE(settings->IsWritable());
    EXPECT_EQ(_log.Count("could not be flushed: its file is gone; 1 changes stay pending."), 1u);
    EXPECT_EQ(settings->GetInt("b"), 2);
}

struct DamageCase {
    std::string name;
    std::function<void(const fs::path&)> damage;
    std::string reason;
};

// Four kinds of damage must lead to the same recovery: the original bytes move to the next free
// ".damaged-N" name, an empty and persistent store opens in their place, and a single log line
// says why and where the old file went.
TEST_F(SqliteSettingsTest, ADamagedFileIsMovedAsideAndAFreshStoreOpens) {
    const std::vector<DamageCase> cases = {
        {"garbage bytes", [](const fs::path& p) { WriteBytes(p, std::string(3000, '\x5a') + "not a database"); },
         "file is not a database"},
        {"a torn header",
         [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(84, '\xff')); }, ""},
        {"another program's database",
         [](const fs::path& p) { RawDatabase(p).Exec("CREATE TABLE settings(name TEXT, amount REAL)"); }, ""},
        {"an unknown layout version",
         [](const fs::path& p) {
             // This file is valid SQLite and is turned away only because of the layout version it
             // states.
             RawDatabase raw(p);
             raw.Exec("CREATE TABLE meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
             raw.Exec("INSERT INTO meta VALUES('schema_version', 99)");
         },
         "layout version 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that the ".damaged" files of the case before do not shift the
        // numbering.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        c.damage(_file);
        // Read after the damage, since these are the bytes the moved file must still hold.
        const std::string original = ReadBytes(_file);
        // A copy from an earlier accident takes the first name, so this one takes the next.
        WriteBytes(_file.string() + ".damaged-1", "earlier");
        test::TestLog log;
        {
            SqliteSettings settings(_file.string(), log);
            EXPECT_TRUE(settings.IsPersistent());
            EXPECT_TRUE(settings.All().empty());
            settings.SetString("fresh", "yes");
            EXPECT_TRUE(settings.Flush());
        }
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match only at the very start, so this checks how the line
        // begins and not just that the text is in it.
        EXPECT_EQ(lines[0].rfind("Stored settings at " + _file.string() + " cannot be opened: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(_file.string() + ".damaged-2"), std::string::npos) << lines[0];
        EXPECT_EQ(ReadBytes(_file.string() + ".damaged-2"), original);
        EXPECT_EQ(ReadBytes(_file.string() + ".damaged-1"), "earlier");
        // Opens the recovered file again with the same log. The value is there and the log stays
        // at one line, so the fresh store does not need rescuing a second time.
        EXPECT_EQ(SqliteSettings(_file.string(), log).GetString("fresh"), "yes");
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// Stale journal files beside a damaged file must not leak into the fresh store.
TEST_F(SqliteSettingsTest, StaleJournalsOfADamagedFileStayOutOfTheFreshStore) {
    WriteBytes(_file, std::string(4096, '\x33'));
    WriteBytes(_file.string() + "-wal", "stale log");
    WriteBytes(_file.string() + "-shm", "stale index");
    {
        auto settings = Open();
        EXPECT_TRUE(settings->IsPersistent());
        settings->SetInt("new", 1);
        ASSERT_TRUE(settings->Flush());
    }
    EXPECT_EQ(ReadBytes(_file.string() + ".damaged-1"), std::string(4096, '\x33'));
    // One value after the reopen shows that nothing was taken from the stale files, and one log
    // line in total shows that only the first opening found damage.
    auto reopened = Open();
    EXPECT_EQ(reopened->All().size(), 1u);
    EXPECT_EQ(reopened->GetInt("new"), 1);
    EXPECT_EQ(_log.Lines().size(), 1u);
}

// A path that cannot be opened at all is not the file's fault: nothing is moved and the
// game runs on an in-memory store.
TEST_F(SqliteSettingsTest, AnUnopenablePathFallsBackToMemory) {
    // One path is an existing folder, and the other lies in a folder that does not exist. There is
    // no database to rescue in either case.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"a folder", _dir},
        {"a missing folder", _dir / "missing" / "settings.db"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        test::TestLog log;
        SqliteSettings settings(path.string(), log);
        EXPECT_FALSE(settings.IsPersistent());
        // Path goes on naming the file that was asked for, so it cannot tell a caller that the
        // values live in memory; IsPersistent does that.
        EXPECT_EQ(settings.Path(), path.string());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("cannot be opened"), std::string::npos);
        EXPECT_NE(log.Lines()[0].find("in memory only"), std::string::npos);
        settings.SetInt("a", 1);
        EXPECT_TRUE(settings.Flush());
        EXPECT_EQ(settings.GetInt("a"), 1);
        // A flush into memory reaches no device.
        EXPECT_FALSE(settings.IsWritable());
    }
    // The folder passed as the path must not have been renamed as if it were a damaged file.
    EXPECT_TRUE(fs::is_directory(_dir));
    EXPECT_FALSE(fs::exists(_dir.string() + ".damaged-1"));
}

// A folder that cannot be written still holds the player's progress: the store reads it as it
// is, with the commits a killed game left in the journal, and never writes to it.
TEST_F(SqliteSettingsTest, AStoreInAReadOnlyFolderIsReadAndNeverWritten) {
    struct Case {
        const char* name;
        // Whether the game that wrote the store was killed, leaving its journal beside it.
        bool killed;
    };
    for (const Case c : {Case{"closed", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.name);
        const fs::path folder = _dir / c.name;
        const fs::path file = folder / "settings.db";
        fs::create_directories(folder);
        {
            test::TestLog log;
            SqliteSettings writer(file.string(), log);
            writer.SetInt("level", 7);
            writer.SetString("playerData", "{\"Level\":7}");
            ASSERT_TRUE(writer.Flush());
            // Imitates a kill by copying the files while the writer is still open, then putting
            // the copy in place of the folder. Closing the last connection normally merges the
            // journal into the database and removes it, so a copy made after the close would not
            // contain one.
            if (c.killed) {
                const fs::path copy = _dir / (std::string(c.name) + "-copy");
                fs::create_directories(copy);
                for (const char* suffix : {"", "-wal", "-shm"}) {
                    fs::copy_file(file.string() + suffix, copy.string() + "/settings.db" + suffix);
                }
                fs::remove_all(folder);
                fs::rename(copy, folder);
            }
        }
        // Confirms the arrangement: the closed store left no journal and the killed one did.
        // Without that difference both cases would test the same thing.
        ASSERT_EQ(fs::exists(file.string() + "-wal"), c.killed);
        // Names and bytes of the folder's files, taken before the store under test opens them.
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& entry : fs::directory_iterator(folder)) {
            before.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
        }
        const test::UnwritableFolder readOnly(folder, test::UnwritableFolder::Contents::Too);
        // Some users, such as root, can write despite the permissions. The test would prove
        // nothing for them, so it is skipped.
        if (!readOnly.Holds()) {
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
        }
        test::TestLog log;
        {
            SqliteSettings settings(file.string(), log);
            EXPECT_EQ(settings.GetInt("level"), 7);
            EXPECT_EQ(settings.GetString("playerData"), "{\"Level\":7}");
            EXPECT_FALSE(settings.IsPersistent());
            EXPECT_FALSE(settings.IsWritable());
            EXPECT_EQ(log.Count("Stored settings at " + file.string() +
                                " are read as they are, 2 values; nothing is written to them in this run."),
                      1u);
            // The flush goes to memory and reports success, yet IsWritable stays false. A caller
            // that needs the value to outlast the process has to ask IsWritable and not trust the
            // result of Flush.
            settings.SetInt("level", 8);
            EXPECT_TRUE(settings.Flush());
            EXPECT_FALSE(settings.IsWritable());
        }
        std::vector<std::pair<std::string, std::string>> after;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // The "-shm" file is only SQLite's index over the journal, and a reader may rebuild
            // it, so it is left out of both lists.
            if (entry.path().filename() != "settings.db-shm") {
                after.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
            }
        }
        std::erase_if(before, [](const auto& f) { return f.first == "settings.db-shm"; });
        // A directory iterator promises no order, so both lists are sorted before they are
        // compared.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "the store and its journal are left as they were";
    }
}

// A row that cannot be a value reads as absent, so its owner starts from its default, but
// its text is kept under a backup key first: the next write of the key cannot lose it.
TEST_F(SqliteSettingsTest, BadRowsReadAsAbsentAndAreKeptUnderBackupKeys) {
    {
        auto settings = Open();
        settings->SetInt("good", 4);
        ASSERT_TRUE(settings->Flush());
    }
    {
        RawDatabase raw(_file);
        // The middle value is the type code. The store does not know code 9, and the other two
        // rows have known codes with text that cannot be read as their kind of value.
        raw.Exec("INSERT INTO settings VALUES('odd', 9, 'x')");
        raw.Exec("INSERT INTO settings VALUES('bad-int', 1, '12abc')");
        raw.Exec("INSERT INTO settings VALUES('bad-float', 2, '')");
    }
    const std::pair<const char*, const char*> kept[] = {{"odd", "x"}, {"bad-int", "12abc"}, {"bad-float", ""}};
    {
        auto settings = Open();
        EXPECT_EQ(settings->GetInt("good"), 4);
        for (const auto& [key, text] : kept) {
            EXPECT_FALSE(settings->HasKey(key)) << key;
            EXPECT_EQ(settings->GetString(std::string(key) + ".damaged"), text) << key;
            EXPECT_EQ(_log.Count(std::string("\"") + key + ".damaged\""), 1u) << key;
        }
        EXPECT_EQ(_log.Count("unknown type code 9"), 1u);
        // Three lines for three bad rows: the unknown type code is reported in the same line as
        // the backup key for "odd".
        EXPECT_EQ(_log.Lines().size(), 3u);
        // Gives "odd" a good value again while the other two rows stay bad. After the next opening
        // the new value and all three backups must be there side by side.
        settings->SetInt("odd", 5);
        ASSERT_TRUE(settings->Flush());
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("odd"), 5);
    for (const auto& [key, text] : kept) {
        EXPECT_EQ(reopened->GetString(std::string(key) + ".damaged"), text) << key;
    }
    // The rows that are still bad find their text already kept and add no second copy.
    EXPECT_FALSE(reopened->HasKey("bad-int.damaged.1"));
}

// The child writes every key to its generation number and flushes, over and over. It
// reports how many flushes are done just before it starts the next one, so the kill
// that follows a report lands inside a flush. Killed there, the file must hold one
// whole generation, at least the last one reported.
constexpr int kKillKeys = 200;

// Runs in the forked child and leaves through _exit, which skips exit handlers and static
// destructors, so the child does not run the test program's own ending. Codes 3, 4 and 5 tell a
// store that did not open, a failed flush and a failed report apart in the parent's status.
[[noreturn]] void RunFlushingChild(const std::string& path, int reportFd) {
    test::TestLog log;
    SqliteSettings settings(path, log);
    if (!settings.IsPersistent()) {
        _exit(3);
    }
    for (int generation = 1; generation < 1000000; ++generation) {
        // Clearing in some generations checks that a delete-all is part of the same write.
        if (generation % 3 == 0) {
            settings.DeleteAll();
        }
        for (int i = 0; i < kKillKeys; ++i) {
            settings.SetInt("key-" + std::to_string(i), generation);
        }
        // These two bring the file to kKillKeys + 2 = 202 values and put a float and a string into
        // the same generation as the ints.
        settings.SetFloat("half", static_cast<float>(generation) / 2.0f);
        settings.SetString("label", "generation " + std::to_string(generation));
        // At this point the flush of the generation before has returned and this one has not
        // begun. Generation 5 therefore reports 4, and a kill after that report must leave
        // generation 4 or a later one.
        const int done = generation - 1;
        if (write(reportFd, &done, sizeof(done)) != static_cast<ssize_t>(sizeof(done))) {
            _exit(5);
        }
        if (!settings.Flush()) {
            _exit(4);
        }
    }
    _exit(0);
}

// Six times over, forks a child that flushes without pause, kills it after a random number of
// reported flushes from 1 to 40, and inspects the file it leaves. The seed goes into the trace so
// the random counts can be repeated, though the exact moment of the kill cannot.
TEST_F(SqliteSettingsTest, AKillDuringFlushesLeavesOneWholeGeneration) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> flushesBeforeKill(1, 40);

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A file for each round, so a generation left by an earlier child cannot be mistaken for
        // this one's.
        const std::string path = (_dir / ("kill-" + std::to_string(round) + ".db")).string();
        const int wanted = flushesBeforeKill(random);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent opens its store on this path only after the child has gone, because SQLite
        // connections must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunFlushingChild(path, fds[1]);
        }
        // The parent gives up its copy of the write end. While it stayed open, read would not see
        // the end of the pipe if the child stopped early, and the loop below would wait forever.
        close(fds[1]);
        int reported = 0;
        // The first number to arrive is 0, and the loop goes on until the wanted one is reached. A
        // closed pipe or a short read breaks out early, which the check on reported below turns
        // into a failure.
        while (reported < wanted) {
            int generation = 0;
            if (read(fds[0], &generation, sizeof(generation)) != static_cast<ssize_t>(sizeof(generation))) {
                break;
            }
            reported = generation;
        }
        // SIGKILL cannot be caught, so the child has no chance to finish or undo its write.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, and its file locks with it, before the file is
        // opened here.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fds[0]);
        ASSERT_GE(reported, wanted) << "the child stopped early, status " << status;
        // An ending other than the kill, such as one of the child's own exit codes, would mean
        // that no flush was interrupted from outside.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        test::TestLog log;
        SqliteSettings settings(path, log);
        ASSERT_TRUE(settings.IsPersistent());
        EXPECT_TRUE(log.Lines().empty());
        const int generation = settings.GetInt("key-0", -1);
        // The file may be ahead of the last report, since the child can finish more flushes before
        // the signal reaches it. It must not be behind, as a reported flush had already returned
        // true.
        EXPECT_GE(generation, reported);
        EXPECT_EQ(settings.All().size(), static_cast<std::size_t>(kKillKeys + 2));
        // Counts the keys of another generation, so a file with mixed content gives one failure
        // with a number and not up to 200 separate ones.
        int mixed = 0;
        for (int i = 0; i < kKillKeys; ++i) {
            mixed += settings.GetInt("key-" + std::to_string(i), -1) != generation ? 1 : 0;
        }
        EXPECT_EQ(mixed, 0);
        EXPECT_EQ(settings.GetFloat("half"), static_cast<float>(generation) / 2.0f);
        EXPECT_EQ(settings.GetString("label"), "generation " + std::to_string(generation));
    }
}

}  // namespace
}  // namespace fe::engine
