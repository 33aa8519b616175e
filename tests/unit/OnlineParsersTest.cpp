/*
 * Table-driven checks of the text that passes between the game and its online service: addresses
 * going out, redeem answers and leaderboard pages coming in. The two parsers return an optional
 * and fill an error text when they refuse, and the tests check both halves of that contract. The
 * outcome tests sit on top of the redeem parser: they follow a parsed result, then a raw HTTP
 * response, to the title, text and coins the player gets. The tests share no fixture, and table
 * rows print their input on failure so that the broken row can be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/PromoCodeButton.h"
#include "monetization/RedeemResultParser.h"
#include "platform/BoardPageParser.h"
#include "platform/UrlBuilder.h"

namespace fe::test {
namespace {

using platform::BoardPageParser;
using platform::UrlBuilder;

// Each typed byte that could change the path's shape stays inside its one segment.
TEST(UrlBuilderTest, EncodesEveryByteButTheUnreservedOnesInEachSegment) {
    // The raw text is a std::string because the row with an embedded zero byte needs its explicit
    // length of 3; as a C string it would end after "a". Encoding works byte by byte, so the two
    // UTF-8 bytes of the accented letter become two escapes. A segment of bare dots is encoded
    // too, since "." and ".." are otherwise resolved as path steps.
    const struct {
        std::string raw;
        std::string encoded;
    } cases[] = {
        {"ABCxyz019-_~", "ABCxyz019-_~"},
        {"a/b", "a%2Fb"},
        {"a?b", "a%3Fb"},
        {"a#b", "a%23b"},
        {"100%", "100%25"},
        {"two words", "two%20words"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlBuilder::EncodeSegment(c.raw), c.encoded) << c.raw;
    }
}

TEST(UrlBuilderTest, JoinsSegmentsOnTheBaseWithoutDoubleSlashes) {
    // The base already ends in a slash, so none is added. The ".." stays a literal segment and the
    // slash in "dev/1" becomes %2F, so two segments in give two segments out.
    EXPECT_EQ(UrlBuilder::Join("https://h:8443/api/promocode/", {"..", "dev/1"}),
              "https://h:8443/api/promocode/%2E%2E/dev%2F1");
    EXPECT_EQ(UrlBuilder::Join("https://h", {"api", "boards"}), "https://h/api/boards");
}

TEST(UrlBuilderTest, AcceptsOnlyHttpsBasesWithAHost) {
    // The scheme is compared without regard to case. A base with a query or fragment is refused
    // because segments joined to its end would land there and not in the path.
    const struct {
        const char* base;
        bool ok;
    } cases[] = {
        {"https://127.0.0.1:8443", true},
        {"HTTPS://example.test/api", true},
        {"http://example.test", false},
        {"ftp://example.test", false},
        {"https://", false},
        {"https:///path", false},
        {"https://h/a?b", false},
        {"https://h/a#b", false},
        {"https://h /a", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlBuilder::IsHttpsBase(c.base), c.ok) << c.base;
    }
}

TEST(RedeemResultParserTest, ReadsTheMembersWhateverTheirCase) {
    // Absent members take defaults, an empty message and a value of 0. A status written as 2.0
    // counts as the integer 2, and 7 is passed through as it is, leaving OutcomeOf to deal with
    // it.
    const struct {
        const char* body;
        RedeemStatus status;
        const char* message;
        double value;
    } cases[] = {
        {R"({"Status":0,"Message":"","Value":50})", RedeemStatus::OK, "", 50},
        {R"({"status":1,"message":"Used before"})", RedeemStatus::AlreadyUsed, "Used before", 0},
        {R"({"STATUS":4,"mEsSaGe":"No such code","value":0})", RedeemStatus::NotFound, "No such code", 0},
        {R"({"Status":0,"Value":12.9})", RedeemStatus::OK, "", 12.9},
        {R"({"Status":2.0,"Message":"Too late"})", RedeemStatus::Expired, "Too late", 0},
        {R"({"Status":7,"Extra":true})", static_cast<RedeemStatus>(7), "", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto result = RedeemResultParser::Parse(c.body, error);
        // The assertion stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(result) << c.body << ": " << error;
        EXPECT_EQ(result->Status, c.status) << c.body;
        EXPECT_EQ(result->Message, c.message) << c.body;
        EXPECT_DOUBLE_EQ(result->Value, c.value) << c.body;
    }
}

TEST(RedeemResultParserTest, RefusesEveryAnswerNotOfTheAgreedForm) {
    // Status has to be present and a whole number in range. Since member names ignore case,
    // "Value" and "VALUE" are duplicates, and the answer is refused instead of choosing between 5
    // and 500. Value has a floor and a ceiling: -1 and 1000001 both fail.
    const char* cases[] = {
        "",
        "   ",
        "not json",
        "[0, \"\", 50]",
        "\"OK\"",
        "42",
        R"({"Message":"x","Value":5})",
        R"({"Status":"0","Value":5})",
        R"({"Status":0.5,"Value":5})",
        R"({"Status":null})",
        R"({"Status":true})",
        R"({"Status":99999999999})",
        R"({"Status":0,"status":0,"Value":5})",
        R"({"Status":0,"Value":5,"VALUE":500})",
        R"({"Status":0,"Message":3})",
        R"({"Status":0,"Value":"50"})",
        R"({"Status":0,"Value":-1})",
        R"({"Status":0,"Value":1e300})",
        R"({"Status":0,"Value":1000001})",
        R"({"Status":0,"Value":NaN})",
    };
    for (const char* body : cases) {
        std::string error;
        EXPECT_FALSE(RedeemResultParser::Parse(body, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

TEST(PromoCodeOutcomeTest, EachStatusHasItsTitleAndTheCoinsAreTruncated) {
    // Rows other than OK still carry a value of 50, which proves that the status decides the
    // grant. A value of 12.9 gives 12 both in the text and in the coins, and an OK answer ignores
    // the server's message.
    const struct {
        RedeemResult result;
        const char* title;
        const char* text;
        int coins;
    } cases[] = {
        {{RedeemStatus::OK, "", 50}, "All Good", "Succcesfully redeemed code. You were granted 50 coins.", 50},
        {{RedeemStatus::OK, "ignored", 12.9}, "All Good", "Succcesfully redeemed code. You were granted 12 coins.", 12},
        {{RedeemStatus::AlreadyUsed, "Used", 50}, "Code used", "Used", 0},
        {{RedeemStatus::Expired, "Late", 50}, "Code Expired", "Late", 0},
        {{RedeemStatus::FailUnknown, "Hmm", 50}, "Oops", "Hmm", 0},
        {{RedeemStatus::NotFound, "Nope", 50}, "Not found", "Nope", 0},
        {{static_cast<RedeemStatus>(9), "Odd", 50}, "", "", 0},
    };
    for (const auto& c : cases) {
        const auto outcome = PromoCodeButton::OutcomeOf(c.result);
        EXPECT_EQ(outcome.Title, c.title);
        EXPECT_EQ(outcome.Text, c.text);
        EXPECT_EQ(outcome.Coins, c.coins);
    }
}

TEST(PromoCodeOutcomeTest, AnythingButAGoodAnswerShowsErrorAndGrantsNothing) {
    // The 500 and 404 rows carry a perfectly good body to show that the status code is checked as
    // well as the text.
    const platform::HttpResponse cases[] = {
        {false, 0, "", "SSL peer certificate or SSH remote key was not OK"},
        {false, 0, "", "Timeout was reached"},
        {false, 0, "", "the answer is over 65536 bytes"},
        {true, 500, R"({"Status":0,"Value":50})", ""},
        {true, 404, R"({"Status":0,"Value":50})", ""},
        {true, 200, "  \n", ""},
        {true, 200, R"({"Status":0,"Value":1e9})", ""},
        {true, 200, "<html>", ""},
    };
    for (const auto& response : cases) {
        // A fresh string for each row, so that a non-empty reason can only come from this call.
        std::string reason;
        const auto outcome = PromoCodeButton::OutcomeOf(response, reason);
        EXPECT_EQ(outcome.Title, "Error") << response.Body << response.Error;
        EXPECT_EQ(outcome.Text, "Unable to verify code.");
        EXPECT_EQ(outcome.Coins, 0);
        EXPECT_FALSE(reason.empty());
    }
    std::string reason;
    // The counterpart of the table: a 200 with a valid body does grant its 50 coins, so the
    // refusals above are not simply a refusal of everything.
    EXPECT_EQ(PromoCodeButton::OutcomeOf({true, 200, R"({"status":0,"value":50})", ""}, reason).Coins, 50);
}

TEST(BoardPageParserTest, MergesTheLeadersAndTheNeighbourhoodInRankOrder) {
    std::string error;
    // Player "b" at rank 2 is in both lists and must appear once, so four entries merge into
    // three. The score of 9000000000 does not fit 32 bits.
    const auto page = BoardPageParser::Parse(
        R"({"top":[{"rank":1,"playerId":"a","score":9000000000},{"rank":2,"playerId":"b","score":5}],
            "around":[{"rank":2,"playerId":"b","score":5},{"rank":3,"playerId":"c","score":0}]})",
        error);
    ASSERT_TRUE(page) << error;
    ASSERT_EQ(page->size(), 3U);
    EXPECT_EQ((*page)[0].Value, 9000000000LL);
    EXPECT_EQ((*page)[1].PlayerId, "b");
    EXPECT_EQ((*page)[2].Rank, 3);
    ASSERT_TRUE(BoardPageParser::Parse(R"({"top":[],"around":[]})", error));
}

TEST(BoardPageParserTest, RefusesADamagedPageWhole) {
    // One bad entry refuses the whole page. The last row gives rank 1 to two different players, a
    // contradiction, unlike the same player repeated at the same rank. 18446744073709551615 is
    // past the signed 64-bit range, and the "\n" row is valid JSON whose decoded id holds a line
    // break.
    const char* cases[] = {
        "",
        "[]",
        R"({"top":[]})",
        R"({"top":{},"around":[]})",
        R"({"top":[{"rank":1,"playerId":"a"}],"around":[]})",
        R"({"top":[{"rank":0,"playerId":"a","score":1}],"around":[]})",
        R"({"top":[{"rank":1.5,"playerId":"a","score":1}],"around":[]})",
        R"({"top":[{"rank":1,"playerId":"","score":1}],"around":[]})",
        R"({"top":[{"rank":1,"playerId":7,"score":1}],"around":[]})",
        R"({"top":[{"rank":1,"playerId":"a\nb","score":1}],"around":[]})",
        R"({"top":[{"rank":1,"playerId":"a","score":-1}],"around":[]})",
        R"({"top":[{"rank":1,"playerId":"a","score":18446744073709551615}],"around":[]})",
        R"({"top":[{"rank":1,"playerId":"a","score":1}],"around":[{"rank":1,"playerId":"b","score":1}]})",
    };
    for (const char* body : cases) {
        std::string error;
        EXPECT_FALSE(BoardPageParser::Parse(body, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
}

}  // namespace
}  // namespace fe::test
