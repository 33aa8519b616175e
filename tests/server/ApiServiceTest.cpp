/*
 * Sends requests straight to the service's Handle method, with no network, over a real SQLite
 * database. The fixture prepares two promo codes and signs in two players, and it owns the clock
 * that the service reads. Tests compare HTTP status and JSON body, then look into the storage to
 * see what was or was not written. Promo codes report their outcome inside the body, while the
 * other routes use the HTTP status for errors.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "platform/OnlineServiceIds.h"
#include "server/ApiService.h"
#include "server/SqliteStorage.h"
#include "support/TempDir.h"

namespace fe::server {
namespace {

using nlohmann::json;

// Held as a std::string so that it can be joined into request targets with +.
const std::string Level(platform::LevelBoardId);

class ApiServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        storage = SqliteStorage::Open((dir.Path() / "service.db").string(), error);
        ASSERT_TRUE(storage) << error;
        // The lambda reads the member now at the time of the call, so a test moves the service's
        // time by changing that member.
        service = std::make_unique<ApiService>(*storage, [this] { return now; });
        // GOOD is worth 50 coins, allows one use and does not expire. SOON has no limit on its
        // number of uses and expires 60 seconds after the start.
        ASSERT_TRUE(storage->AddCode({"GOOD", 50, 1, 0, std::nullopt, false}, now));
        ASSERT_TRUE(storage->AddCode({"SOON", 70, std::nullopt, 0, now + 60, false}, now));
        alice = SignIn();
        bob = SignIn();
    }

    // The auth text is the complete header value, with "Bearer " already in front of the token.
    struct Player {
        std::string id, auth;
    };
    Player SignIn() {
        const auto answer = service->Handle("POST", "/api/players", "", "");
        // An ASSERT macro cannot be used in a function that returns a value, so a wrong status is
        // recorded here and the parsing below goes on.
        EXPECT_EQ(answer.Status, 201);
        const json body = json::parse(answer.Body);
        return {body["playerId"], "Bearer " + body["token"].get<std::string>()};
    }
    json Redeem(const std::string& target) {
        const auto answer = service->Handle("GET", target, "", "");
        // A code that is used up, expired or unknown still gets HTTP 200; the Status member of the
        // body tells them apart.
        EXPECT_EQ(answer.Status, 200) << target << " " << answer.Body;
        return json::parse(answer.Body);
    }

    std::int64_t now = 1'800'000'000;
    fe::test::TempDir dir;
    std::unique_ptr<SqliteStorage> storage;
    std::unique_ptr<ApiService> service;
    Player alice, bob;
};

TEST_F(ApiServiceTest, APromoAnswerHasExactlyTheGamesThreeMembers) {
    // Whole objects are compared, so an extra member would fail the test as surely as a wrong
    // value.
    EXPECT_EQ(Redeem("/api/promocode/GOOD/device-1"), json::parse(R"({"Status":0,"Message":"","Value":50})"));
    const json again = Redeem("/api/promocode/GOOD/device-2");
    // GOOD allows a single use in total, so a different device is turned down as well, with Status
    // 1.
    EXPECT_EQ(again["Status"], 1);
    EXPECT_FALSE(again["Message"].get<std::string>().empty());
    EXPECT_EQ(again["Value"], 0);
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(Redeem("/api/promocode/NOSUCH/device-1")["Status"], 4);
}

TEST_F(ApiServiceTest, ACodeExpiresAtItsTimeByTheServicesClock) {
    // SOON runs out at 60 seconds. At 59 it still pays, and at exactly 60 it has expired with
    // Status 2, so the expiry second itself no longer counts. The second request names another
    // device, which keeps the first redemption out of the result.
    now += 59;
    EXPECT_EQ(Redeem("/api/promocode/SOON/a")["Status"], 0);
    now += 1;
    EXPECT_EQ(Redeem("/api/promocode/SOON/b")["Status"], 2);
}

TEST_F(ApiServiceTest, BadInputGetsAJsonErrorAndChangesNothing) {
    // One byte above the limit is enough to be refused.
    const std::string longCode(ApiService::MaxCodeBytes + 1, 'G');
    const std::string longDevice(ApiService::MaxDeviceIdBytes + 1, 'd');
    const std::string scores = "/api/players/" + alice.id + "/scores/" + Level;
    struct Case {
        std::string method, target, auth, body;
        int status;
    };
    // The statuses follow a pattern. A path that matches no route or names an unknown board gives
    // 404, a malformed target or body 400, and a known path with the wrong method 405. A missing
    // or unknown token, or another scheme, gives 401, whereas a valid token used for another
    // player gives 403. A body one byte over the limit gives 413. The score 9223372036854775808 is
    // one more than a signed 64-bit integer can hold.
    const Case cases[] = {
        {"GET", "/api/promocode/GOOD", "", "", 404},
        {"GET", "/api/promocode/GOOD/dev/extra", "", "", 404},
        {"GET", "/api/promocode", "", "", 404},
        {"GET", "/api/promocode/GO%00OD/dev", "", "", 400},
        {"GET", "/api/promocode/GOOD/de%00v", "", "", 400},
        {"GET", "/api/promocode/../GOOD/dev", "", "", 400},
        {"GET", "/api/promocode/GOOD/..", "", "", 400},
        {"GET", "/api/promocode/GOOD/dev?admin=1", "", "", 400},
        {"GET", "/api/promocode/GOOD%ZZ/dev", "", "", 400},
        {"GET", "/api/promocode/" + longCode + "/dev", "", "", 400},
        {"GET", "/api/promocode/GOOD/" + longDevice, "", "", 400},
        {"POST", "/api/promocode/GOOD/dev", "", "", 405},
        {"DELETE", "/api/promocode/GOOD/dev", "", "", 405},
        {"HEAD", "/api/promocode/GOOD/dev", "", "", 405},
        {"GET", "/api/players", "", "", 405},
        {"POST", "/api/players", "", "{\"playerId\":\"" + alice.id + "\"}", 400},
        {"PUT", "/api/players/" + bob.id + "/scores/" + Level, alice.auth, R"({"score":5})", 403},
        {"PUT", scores, "", R"({"score":5})", 401},
        {"PUT", scores, "Bearer " + std::string(64, '0'), R"({"score":5})", 401},
        {"PUT", scores, "Basic abc", R"({"score":5})", 401},
        {"PUT", scores, alice.auth, R"({"score":-1})", 400},
        {"PUT", scores, alice.auth, R"({"score":1.5})", 400},
        {"PUT", scores, alice.auth, R"({"score":9223372036854775808})", 400},
        {"PUT", scores, alice.auth, R"({"score":"5"})", 400},
        {"PUT", scores, alice.auth, R"({"score":5,"player":"x"})", 400},
        {"PUT", scores, alice.auth, "not json", 400},
        {"PUT", scores, alice.auth, std::string(ApiService::MaxBodyBytes + 1, ' '), 413},
        {"PUT", "/api/players/" + alice.id + "/scores/nosuchboard", alice.auth, R"({"score":5})", 404},
        {"PUT", "/api/players/" + alice.id + "/achievements/nosuch", alice.auth, "", 404},
        {"PUT", "/api/players/" + bob.id + "/achievements/fareempire_ach_001", alice.auth, "", 403},
        {"GET", "/api/players/" + bob.id + "/achievements", alice.auth, "", 403},
        {"GET", "/api/boards/nosuchboard", "", "", 404},
        {"GET", "/api/boards/" + Level + "/around/not-a-player", "", "", 404},
        {"GET", "/etc/passwd", "", "", 404},
    };
    for (const Case& c : cases) {
        const auto answer = service->Handle(c.method, c.target, c.auth, c.body);
        EXPECT_EQ(answer.Status, c.status) << c.method << " " << c.target.substr(0, 80);
        // With exceptions switched off, a body that is not JSON gives a discarded value, which is
        // no object. The check below then fails for this case and the loop goes on to the next.
        const json body = json::parse(answer.Body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.contains("error")) << c.target.substr(0, 80) << " " << answer.Body;
    }
    // Encoded, the same tricks are only texts that name no code.
    for (const char* target : {"/api/promocode/%2E%2E/dev", "/api/promocode/GOOD%2Fdev/x",
                               "/api/promocode/GOOD'%20OR%20'1'='1/dev", "/api/promocode/GOOD%3F/dev"}) {
        // Getting Status 4 instead of a 404 shows that the path is split before it is decoded:
        // GOOD%2Fdev/x asks for the code "GOOD/dev" on device x, not for three segments.
        EXPECT_EQ(Redeem(target)["Status"], 4) << target;
    }
    const auto codes = storage->ListCodes();
    ASSERT_TRUE(codes);
    EXPECT_EQ((*codes)[0].Uses, 0);
    const auto page = storage->LoadPage(Level, alice.id);
    ASSERT_TRUE(page);
    // No score from the table above may have reached the board, although several of them came with
    // Alice's valid token.
    EXPECT_TRUE(page->Top.empty());
    EXPECT_EQ(storage->ListAchievements(bob.id)->size(), 0u);
}

TEST_F(ApiServiceTest, APlayerReportsOwnScoresAndAchievements) {
    const std::string scores = "/api/players/" + alice.id + "/scores/" + Level;
    const std::string big = "9223372036854775807";
    // The largest signed 64-bit score is compared as text, so any rounding through a
    // floating-point number would show.
    EXPECT_EQ(service->Handle("PUT", scores, alice.auth, "{\"score\":" + big + "}").Body, "{\"best\":" + big + "}");
    // A lower score is accepted, but the answer repeats the best one so far.
    EXPECT_EQ(service->Handle("PUT", scores, alice.auth, R"({"score":3})").Body, "{\"best\":" + big + "}");
    // Zero is a valid score, the lowest one, as -1 is refused in the table above.
    EXPECT_EQ(service->Handle("PUT", "/api/players/" + bob.id + "/scores/" + Level, bob.auth, R"({"score":0})").Status,
              200);

    const json page = json::parse(service->Handle("GET", "/api/boards/" + Level + "/around/" + bob.id, "", "").Body);
    ASSERT_EQ(page["top"].size(), 2u);
    EXPECT_EQ(page["top"][0]["playerId"], alice.id);
    EXPECT_EQ(page["top"][0]["score"].get<std::int64_t>(), INT64_MAX);
    // The board has two entries, so Alice takes index 0 of the list around Bob and he follows at
    // index 1 with rank 2. The index counts from 0 and the rank from 1.
    EXPECT_EQ(page["around"][1]["playerId"], bob.id);
    EXPECT_EQ(page["around"][1]["rank"], 2);

    const std::string unlock = "/api/players/" + alice.id + "/achievements/" +
                               std::string(platform::StoreAchievementIds[86]);
    EXPECT_EQ(json::parse(service->Handle("PUT", unlock, alice.auth, "").Body)["newlyUnlocked"], true);
    // Unlocking again is no error; it just reports that nothing new happened, and the list below
    // still has one entry.
    EXPECT_EQ(json::parse(service->Handle("PUT", unlock, alice.auth, "").Body)["newlyUnlocked"], false);
    const json list = json::parse(
        service->Handle("GET", "/api/players/" + alice.id + "/achievements", alice.auth, "").Body);
    EXPECT_EQ(list["achievements"], json::array({platform::StoreAchievementIds[86]}));
}

TEST(OnlineServiceIds, AchievementIdsAreDistinct) {
    // A set drops duplicates, so two equal ids would make it smaller than the array.
    std::set<std::string_view> ids(platform::StoreAchievementIds.begin(), platform::StoreAchievementIds.end());
    EXPECT_EQ(ids.size(), platform::StoreAchievementIds.size());
    EXPECT_NE(platform::LevelBoardId, platform::TimePlayedBoardId);
}

}  // namespace
}  // namespace fe::server
