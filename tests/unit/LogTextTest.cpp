/*
 * Checks how text from storage is made fit for a log line: escaped, quoted, and cut at a limit
 * with the full byte count appended. The first test calls the quoting directly with a table of
 * inputs, and the second reaches it through a real read of a damaged setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/LocalData.h"
#include "engine/LogText.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using engine::LogText;

struct QuoteCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string quoted;
};

TEST(LogTextTest, StoredTextIsEscapedAndCut) {
    // The limit counts escaped output, not input bytes: with limit 6, "abcd" plus one escape byte
    // would need 4 + 4 characters, so the escape is dropped whole. The closing count is of the raw
    // input, here 5.
    const QuoteCase cases[] = {
        {"plain text stays", "1337/3/3", 200, "\"1337/3/3\""},
        {"quotes and backslashes", "a\"b\\c", 200, "\"a\\\"b\\\\c\""},
        {"terminal escapes", "\x1b[2J\x07\n\t\x7f", 200, "\"\\x1b[2J\\x07\\n\\t\\x7f\""},
        {"UTF-8 stays, broken bytes do not", "caf\xc3\xa9 \xff\xc3", 200, "\"caf\xc3\xa9 \\xff\\xc3\""},
        {"C1 controls and overlong forms", "\xc2\x9b\xc0\xaf", 200, "\"\\xc2\\x9b\\xc0\\xaf\""},
        {"cut at the limit", "abcdefgh", 5, "\"abcde\"... (8 bytes in all)"},
        {"an escape is never split", "abcd\x1b", 6, "\"abcd\"... (5 bytes in all)"},
        {"a character is never split", "abcd\xc3\xa9", 5, "\"abcd\"... (6 bytes in all)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogText::Quote(c.text, c.limit), c.quoted);
    }
}

// A damaged stamp of megabytes of escapes once went to the terminal whole.
TEST(LogTextTest, AHugeDamagedStampWritesOneShortLine) {
    test::TestLog log;
    engine::SqliteSettings settings(":memory:", log);
    std::string stamp;
    for (int i = 0; i < 1'000'000; ++i) {
        stamp += "\x1b[31m";
    }
    settings.SetString(LocalData::LastPauseKey, stamp);
    LocalData local(settings, nullptr, &log);
    EXPECT_TRUE(LocalData::IsNeverSet(local.LastPauseTime()));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 400u);
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    // One million repeats of a five-byte sequence make the 5000000.
    EXPECT_NE(lines[0].find("(5000000 bytes in all)"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace fe
