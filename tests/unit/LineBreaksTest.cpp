/*
 * Checks that a "\r\n" pair, a lone "\r" and a lone "\n" each end up as one "\n", first on plain
 * strings and then through both ways a label takes its text.
 */
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/LineBreaks.h"

namespace fe::engine {
namespace {

TEST(LineBreaks, EveryLineEndBecomesOneBreak) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Only "\r" directly followed by "\n" forms a pair, so "a\r\r\nb" and "a\n\rb" both give two
    // breaks.
    const Case cases[] = {
        {"", ""},         {"plain", "plain"},       {"a\nb", "a\nb"},       {"a\r\nb", "a\nb"},
        {"a\rb", "a\nb"}, {"a\r\n\r\nb", "a\n\nb"}, {"a\r\r\nb", "a\n\nb"}, {"a\n\rb", "a\n\nb"},
        {"\r\n", "\n"},   {"end\r", "end\n"},       {"\rstart", "\nstart"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        LineBreaks::Normalize(text);
        EXPECT_EQ(text, c.shown) << testing::PrintToString(std::string(c.text));
    }
}

TEST(LineBreaks, ALabelShowsABoardValuesLineEndsAsOneBreak) {
    Label made("1st\r\n12 h");
    EXPECT_EQ(made.Text(), "1st\n12 h");
    Label changed;
    changed.SetText("2nd\r\n3 h\r");
    EXPECT_EQ(changed.Text(), "2nd\n3 h\n");
}

}  // namespace
}  // namespace fe::engine
