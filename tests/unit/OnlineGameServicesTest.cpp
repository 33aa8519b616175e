/*
 * Runs the online services client against a scripted network and checks what it sends, keeps and
 * reports back. A test opens a client on a database in the fixture's temporary directory, makes
 * calls, and then plays the server by answering the waiting requests by hand. Sign-in and report
 * results are read after the main thread queue is drained, board results straight after the
 * response. The database outlives a client, so opening a second one within a test stands for a
 * restart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "platform/OnlineGameServices.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

namespace fe::test {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::IHttpClient;
using platform::OnlineGameServices;

constexpr const char* Token = "tok_0123456789abcdef0123456789abcdef";

// Holds every request until the test answers it, as a network would, never inside Send.
class ScriptedHttp final : public IHttpClient {
public:
    void Send(HttpRequest request, Done done) override { waiting.push_back({std::move(request), std::move(done)}); }

    // Answers the oldest request and returns it.
    HttpRequest Answer(const HttpResponse& response) {
        EXPECT_FALSE(waiting.empty());
        auto [request, done] = std::move(waiting.front());
        // The entry leaves the list before its callback runs, because the callback may send
        // another request and so append to the same list.
        waiting.erase(waiting.begin());
        done(response);
        return request;
    }

    std::vector<std::pair<HttpRequest, Done>> waiting;
};

class OnlineGameServicesTest : public ::testing::Test {
protected:
    std::unique_ptr<OnlineGameServices> Open() {
        // The path is the same on every call within a test, so a later client finds the account
        // and the reports an earlier one stored.
        return std::make_unique<OnlineGameServices>(queue, http, log, "https://svc.test",
                                                    (dir.Path() / "online.db").string());
    }
    // Works for a new and for a stored account. Only a waiting POST is answered as a registration;
    // with a stored account none is sent, and a PUT left from the outbox stays in the list for the
    // test to examine.
    void SignIn(OnlineGameServices& services) {
        bool ok = false;
        services.Authenticate([&](bool success) { ok = success; });
        if (!http.waiting.empty() && http.waiting.front().first.Method == "POST") {
            const auto request = http.Answer(
                {true, 201, std::string(R"({"playerId":"p0123456789abcdef","token":")") + Token + "\"}", ""});
            EXPECT_EQ(request.Method, "POST");
            EXPECT_EQ(request.Url, "https://svc.test/api/players");
        }
        queue.Drain();
        ASSERT_TRUE(ok);
    }

    // Clients are locals of the tests, so they are destroyed before the queue, log and HTTP double
    // they were given, and the directory goes last.
    TempDir dir;
    engine::MainThreadQueue queue;
    TestLog log;
    ScriptedHttp http;
};

TEST_F(OnlineGameServicesTest, ReportsWaitInTheOutboxUntilTheServiceTakesThemEvenAcrossARestart) {
    {
        auto services = Open();
        SignIn(*services);
        services->ReportScore("fareempire_board_time", 5000, nullptr);
        ASSERT_EQ(http.waiting.size(), 1U);
        EXPECT_EQ(http.waiting[0].first.Url,
                  "https://svc.test/api/players/p0123456789abcdef/scores/fareempire_board_time");
        EXPECT_EQ(http.waiting[0].first.Body, R"({"score":5000})");
        EXPECT_EQ(http.waiting[0].first.BearerToken, Token);
        // No network: the report stays.
        http.Answer({false, 0, "", "Could not connect to server"});
        queue.Drain();
        // A higher score made meanwhile takes the lower one's place.
        services->ReportScore("fareempire_board_time", 7000, nullptr);
        http.Answer({false, 0, "", "Could not connect to server"});
        queue.Drain();
        // One and not two: 7000 replaced 5000 for the same board, and a failed connection drops
        // neither.
        EXPECT_EQ(services->PendingReports(), 1U);
    }
    // The next run signs in from the stored account, without the network, and sends what waited.
    auto services = Open();
    SignIn(*services);
    ASSERT_EQ(http.waiting.size(), 1U);
    EXPECT_EQ(http.waiting[0].first.Body, R"({"score":7000})");
    http.Answer({true, 200, R"({"best":7000})", ""});
    queue.Drain();
    EXPECT_EQ(services->PendingReports(), 0U);
    // The log belongs to the fixture, so this covers the lines of both runs.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find(Token), std::string::npos) << "the token reached the log: " << line;
    }
}

TEST_F(OnlineGameServicesTest, AnAchievementTheServiceHasIsNeverSentAgain) {
    auto services = Open();
    SignIn(*services);
    std::vector<bool> answers;
    services->ReportProgress("fareempire_ach_001", 100.0, [&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(http.waiting.size(), 1U);
    EXPECT_EQ(http.waiting[0].first.Method, "PUT");
    http.Answer({true, 200, R"({"achievementId":"fareempire_ach_001","newlyUnlocked":true})", ""});
    queue.Drain();
    services->ReportProgress("fareempire_ach_001", 100.0, [&](bool ok) { answers.push_back(ok); });
    queue.Drain();
    // The old client is destroyed first; assigning directly would open the second on the same file
    // while the first was still alive.
    services.reset();
    services = Open();
    // No sign-in precedes this call, so the success it reports can come only from what the
    // database holds.
    services->ReportProgress("fareempire_ach_001", 100.0, [&](bool ok) { answers.push_back(ok); });
    queue.Drain();
    EXPECT_TRUE(http.waiting.empty()) << "sent again";
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
}

TEST_F(OnlineGameServicesTest, AReportTheServiceRefusesForGoodLeavesTheOutboxAndTheNextGoesOut) {
    auto services = Open();
    SignIn(*services);
    // Starts empty so that a callback that never came differs from one that reported false; an
    // empty optional does not equal false.
    std::optional<bool> unknown;
    services->ReportProgress("no_such_achievement", 100.0, [&](bool ok) { unknown = ok; });
    services->ReportScore("fareempire_board_level", 3, nullptr);
    // Unlike a failed connection, which keeps the report for later, this 404 removes it and
    // reports false to its caller.
    http.Answer({true, 404, R"({"error":"no such achievement"})", ""});
    queue.Drain();
    EXPECT_EQ(unknown, false);
    ASSERT_EQ(http.waiting.size(), 1U) << "the score behind it goes out";
    EXPECT_EQ(http.waiting[0].first.Body, R"({"score":3})");
    http.Answer({true, 200, R"({"best":3})", ""});
    queue.Drain();
    EXPECT_EQ(services->PendingReports(), 0U);
    EXPECT_TRUE(log.Contains("no such achievement"));
}

TEST_F(OnlineGameServicesTest, ABoardIsLoadedAroundTheSignedInPlayerAndABadPageIsRefused) {
    auto services = Open();
    SignIn(*services);
    std::vector<platform::BoardScoresAnswer> answers;
    const auto keep = [&](const platform::BoardScoresAnswer& a) { answers.push_back(a); };
    services->LoadScores("fareempire_board_level", keep);
    services->LoadScores("fareempire_board_level", keep);
    services->LoadScores("fareempire_board_level", keep);
    EXPECT_EQ(http.waiting[0].first.Url, "https://svc.test/api/boards/fareempire_board_level/around/p0123456789abcdef");
    http.Answer({true, 200, R"({"top":[{"rank":1,"playerId":"p0123456789abcdef","score":4}],"around":[]})", ""});
    // The status is 200, but the rank is a string and the entry lacks a player and a score, so the
    // whole page counts as a failure.
    http.Answer({true, 200, R"({"top":[{"rank":"1"}],"around":[]})", ""});
    http.Answer({true, 404, R"({"error":"no such board"})", ""});
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_TRUE(answers[0].Success);
    EXPECT_EQ(answers[0].Scores.at(0).Value, 4);
    EXPECT_FALSE(answers[1].Success);
    EXPECT_FALSE(answers[2].Success);
    EXPECT_NE(answers[2].Reason.find("no such board"), std::string::npos);
}

TEST_F(OnlineGameServicesTest, ASignInAnswerNotOfTheAgreedFormSignsNobodyIn) {
    // In order: an empty body, no fields, no token, a space in the player id, and a number as the
    // id. All arrive with status 201, so the body alone decides.
    const char* cases[] = {"", "{}", R"({"playerId":"p1"})", R"({"playerId":"p 1","token":"t"})",
                           R"({"playerId":7,"token":"t"})"};
    for (const char* body : cases) {
        // Every round reopens the same database, so a refused answer must leave no account behind;
        // a stored one would let the next round sign in without a request to answer.
        auto services = Open();
        std::optional<bool> ok;
        services->Authenticate([&](bool success) { ok = success; });
        http.Answer({true, 201, body, ""});
        queue.Drain();
        EXPECT_EQ(ok, false) << body;
        EXPECT_FALSE(services->IsAuthenticated()) << body;
    }
}

}  // namespace
}  // namespace fe::test
