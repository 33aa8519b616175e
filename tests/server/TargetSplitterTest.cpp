/*
 * Checks how a raw request target is split at its slashes, with each segment percent-decoded
 * afterwards, and which targets are refused whole.
 */
#include <gtest/gtest.h>

#include "server/TargetSplitter.h"

namespace fe::server {
namespace {

TEST(TargetSplitter, SplitsTheRawTargetBeforeDecoding) {
    struct Case {
        std::string target;
        std::vector<std::string> segments;
    };
    // Splitting comes first, so an encoded slash stays inside its segment: A%2FB gives the one
    // segment "A/B". For the same reason %2E%2E is kept as the text "..", although a literal ".."
    // is refused.
    const Case cases[] = {
        {"/api/promocode/A/B", {"api", "promocode", "A", "B"}},
        {"/api/promocode/A%2FB/C", {"api", "promocode", "A/B", "C"}},
        {"/a/%2E%2E/%2e", {"a", "..", "."}},
        {"/a/%3F%23%25%20", {"a", "?#% "}},
        {"/a/%C3%A9", {"a", "\xC3\xA9"}},
        {"/a/b.c", {"a", "b.c"}},
    };
    for (const Case& c : cases) {
        const auto split = TargetSplitter::Split(c.target);
        EXPECT_TRUE(split.Ok) << c.target << ": " << split.Error;
        EXPECT_EQ(split.Segments, c.segments) << c.target;
    }
}

TEST(TargetSplitter, RefusesWhatOurClientsNeverSend) {
    // Control bytes are refused even when encoded, and bytes outside ASCII only when sent raw. The
    // last target is one byte longer than MaxTargetBytes.
    const std::string refused[] = {
        "",
        "api/promocode/A/B",
        "/api/promocode/../B",
        "/api/promocode/./B",
        "/api//B",
        "/api/B/",
        "/api/A%00B",
        "/api/A%0aB",
        "/api/A%7F",
        "/api/A%",
        "/api/A%4",
        "/api/A%G1",
        "/api/A?x=1",
        "/api/A#frag",
        "/api/A B",
        "/api/\xC3\xA9",
        "/1/2/3/4/5/6/7/8/9",
        "/" + std::string(TargetSplitter::MaxTargetBytes, 'a'),
    };
    for (const std::string& target : refused) {
        const auto split = TargetSplitter::Split(target);
        EXPECT_FALSE(split.Ok) << target;
        EXPECT_FALSE(split.Error.empty()) << target;
        // A refusal hands back no segments, not even those read before the bad part.
        EXPECT_TRUE(split.Segments.empty()) << target;
    }
}

}  // namespace
}  // namespace fe::server
