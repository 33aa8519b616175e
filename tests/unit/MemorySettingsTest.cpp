#include "engine/MemorySettings.h"
#include "engine/SqliteSettings.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace fe::engine {
namespace {

using ValueType = ISettings::ValueType;
using Row = std::tuple<std::string, ValueType, std::string>;

std::vector<Row> Rows(const ISettings& settings) {
    std::vector<Row> rows;
    for (const auto& e : settings.All()) {
        rows.emplace_back(e.key, e.type, e.text);
    }
    return rows;
}

struct HandOverCase {
    std::string name;
    std::function<void(ISettings&)> act;
    std::vector<Row> flushed;
};

// A store over an image plays the part of a file: the next store over it starts from what the
// last one flushed, and from nothing it changed after that flush.
TEST(MemorySettings, TheNextStoreOverAnImageSeesWhatTheLastOneFlushedAndNothingElse) {
    const std::vector<Row> before = {{"a", ValueType::Int, "1"}, {"b", ValueType::String, "x"}};
    const std::vector<HandOverCase> cases = {
        {"a new float",
         [](ISettings& s) { s.SetFloat("c", 0.1f); },
         {{"a", ValueType::Int, "1"}, {"b", ValueType::String, "x"}, {"c", ValueType::Float, "0.1"}}},
        {"a value of another type",
         [](ISettings& s) { s.SetString("a", "one"); },
         {{"a", ValueType::String, "one"}, {"b", ValueType::String, "x"}}},
        {"a deletion", [](ISettings& s) { s.DeleteKey("a"); }, {{"b", ValueType::String, "x"}}},
        {"set then deleted",
         [](ISettings& s) {
             s.SetInt("c", 2);
             s.DeleteKey("c");
         },
         before},
        {"everything deleted, then one set",
         [](ISettings& s) {
             s.DeleteAll();
             s.SetInt("b", 3);
         },
         {{"b", ValueType::Int, "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettings::Image image;
        {
            MemorySettings first(image);
            first.SetInt("a", 1);
            first.SetString("b", "x");
            ASSERT_TRUE(first.Flush());
        }
        {
            MemorySettings unflushed(image);
            c.act(unflushed);
        }
        EXPECT_EQ(Rows(MemorySettings(image)), before) << "without a flush";
        {
            MemorySettings flushed(image);
            c.act(flushed);
            EXPECT_EQ(Rows(flushed), c.flushed);
            ASSERT_TRUE(flushed.Flush());
            // What a later change does is not the flush's to keep.
            flushed.SetInt("late", 1);
        }
        EXPECT_EQ(Rows(MemorySettings(image)), c.flushed) << "after a flush";
    }
}

// A run played in memory starts from a stored file: every value comes across with its type and
// text, a change the file store had not flushed yet included.
TEST(MemorySettings, AnImageOfAFileStoreHoldsEveryValueItReads) {
    test::TempDir dir;
    test::TestLog log;
    SqliteSettings file((dir.Path() / "settings.db").string(), log);
    file.SetInt("coins", 130);
    file.SetFloat("volume", 0.25f);
    file.SetString("playerData", std::string("{\"a\":\"\0\"}", 9));
    ASSERT_TRUE(file.Flush());
    file.SetInt("pending", -4);

    auto image = MemorySettings::ImageOf(file);
    const MemorySettings memory(image);
    EXPECT_EQ(Rows(memory), Rows(file));
    EXPECT_EQ(memory.GetInt("pending"), -4);
    EXPECT_EQ(memory.GetFloat("volume"), 0.25f);
    EXPECT_EQ(memory.GetString("playerData").size(), 9u);
}

}  // namespace
}  // namespace fe::engine
