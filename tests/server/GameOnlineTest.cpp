#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::server::test {
namespace {

using fe::test::GameDriverSteps;
using fe::test::GameProcess;
using fe::test::TempDir;
using nlohmann::json;

constexpr const char* ResultTitle = "Panels/PromoCodeResult/Card/Title";
constexpr const char* Clock = "2026-12-23T10:00:00";

// The game over the real service: frames are run until the answer, which comes over the
// network on the client's own thread, has reached the main thread. Bounded, never a sleep.
class OnlineGame {
public:
    OnlineGame(const std::filesystem::path& dir, int port) : _process(dir, Clock), _game(_process) {
        _game.WaitForGameScene();
        PointAt(port);
    }

    void PointAt(int port) {
        _game.Send("settings set ONLINE_SERVICE_URL string https://127.0.0.1:" + std::to_string(port));
        _game.Send("settings set ONLINE_SERVICE_CA_FILE string " + TestCertificate::Get().Cert);
        Restart();
    }

    void Restart() {
        _game.Send("restart");
        _game.WaitForGameScene();
    }

    GameDriverSteps& Steps() { return _game; }
    void Kill() { _process.Kill(); }

    bool RunUntil(const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) {
                return true;
            }
            _game.Send("frames 1");
        }
        return done();
    }

    std::string PlayerId() {
        RunUntil([&] { return _game.Send("state")["online"].value("signedIn", false); });
        return _game.Send("state")["online"].value("playerId", std::string());
    }

    int Coins() { return _game.Send("state").value("coins", -1); }

    void OpenFromMenu(const std::string& entry) {
        _game.Click("MainScreen/BottomBar/MenuButton");
        _game.Click("Panels/MainMenu/Card/" + entry);
    }

    // Types the code, redeems it and returns the result's title once the check is over.
    // Clicks beyond the first come while the check runs, and must start no second one.
    std::string Redeem(const std::string& code, int clicks = 1) {
        _game.Send("type Panels/PromoCode/Card/CodeField " + code);
        for (int i = 0; i < clicks; ++i) {
            _game.Click("Panels/PromoCode/Card/RedeemButton");
        }
        EXPECT_TRUE(RunUntil([&] { return _game.Active("Panels/PromoCodeResult/Card/ContinueButton"); }));
        if (clicks > 1) {
            // A second check would answer "Code used" over the first one's result.
            _game.Send("frames 120");
        }
        const std::string title = _game.Text(ResultTitle);
        _game.Click("Panels/PromoCodeResult/Card/ContinueButton");
        return title;
    }

    // The board's top names once its answer is in, the first place first.
    std::vector<std::string> Board(const char* tab) {
        _game.Click(std::string("Panels/Leaderboards/Card/") + tab);
        EXPECT_TRUE(RunUntil([&] {
            return !_game.Active("Panels/Leaderboards/Card/Top3Loading") &&
                   !_game.Active("Panels/Leaderboards/Card/RankLoading");
        }));
        std::vector<std::string> names;
        for (const char* place : {"FirstPlace", "SecondPlace", "ThirdPlace"}) {
            const std::string path = std::string("Panels/Leaderboards/Card/Top3/") + place + "/Name";
            if (_game.Active(path)) {
                names.push_back(_game.Text(path));
            }
        }
        return names;
    }

    bool LogHas(const std::string& line) {
        const json lines = _game.Send("log")["lines"];
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

private:
    GameProcess _process;
    GameDriverSteps _game;
};

struct Service {
    TempDir dir;
    std::string db = (dir.Path() / "service.db").string();
    std::unique_ptr<ServiceProcess> process;

    void Start() {
        const auto& cert = TestCertificate::Get();
        process = std::make_unique<ServiceProcess>(db, cert.Cert, cert.Key);
    }
    int AddCode(const std::string& code, int coins) {
        return RunCommand({FE_SERVER_EXE, "codes", "--db", db, "add", "--coins", std::to_string(coins), "--uses", "1",
                           "--code", code},
                          (dir.Path() / "codes.log").string());
    }
};

TEST(GameOnline, AGoodCodePaysOnceThenTheServiceSaysUsedAndAStoppedServiceShowsError) {
    Service service;
    ASSERT_EQ(service.AddCode("WELCOME50", 50), 0);
    service.Start();
    TempDir data;
    int before = 0;
    {
        OnlineGame first(data.Path(), service.process->Port());
        first.OpenFromMenu("PromocodeButton");
        before = first.Coins();
        EXPECT_EQ(first.Redeem("WELCOME50", 3), "All Good");
        EXPECT_EQ(first.Coins(), before + 50);
        // Killed right after the result shows: the grant was already on disk.
        first.Kill();
    }
    OnlineGame game(data.Path(), service.process->Port());
    EXPECT_EQ(game.Coins(), before + 50);
    game.OpenFromMenu("PromocodeButton");

    EXPECT_EQ(game.Redeem("WELCOME50"), "Code used");
    EXPECT_EQ(game.Coins(), before + 50);

    // A code that would travel as a path step stays one segment: the service finds no such code.
    EXPECT_EQ(game.Redeem("../WELCOME50"), "Not found");

    ASSERT_EQ(service.process->Stop(), 0);
    EXPECT_EQ(game.Redeem("WELCOME50"), "Error");
    EXPECT_EQ(game.Steps().Text("Panels/PromoCodeResult/Card/Desc"), "Unable to verify code.");
    EXPECT_EQ(game.Coins(), before + 50);
}

TEST(GameOnline, TwoPlayersStandOnBothBoardsInRankOrder) {
    Service service;
    service.Start();
    TempDir dataA;
    TempDir dataB;
    OnlineGame a(dataA.Path(), service.process->Port());
    OnlineGame b(dataB.Path(), service.process->Port());
    const std::string idA = a.PlayerId();
    const std::string idB = b.PlayerId();
    ASSERT_FALSE(idA.empty());
    ASSERT_FALSE(idB.empty());
    ASSERT_NE(idA, idB);

    // A is at level 7 and plays two minutes, B at level 1 plays one; the pause reports both.
    a.Steps().Send("pause");
    a.Steps().Send("resume");
    json doc = a.Steps().StoredPlayerData();
    doc["Level"] = 7;
    ASSERT_EQ(a.Steps().Send("settings set playerData string " + doc.dump()).value("ok", false), true);
    a.Restart();
    a.Steps().Send("clock +120");
    a.Steps().Send("pause");
    a.Steps().Send("resume");
    b.Steps().Send("clock +60");
    b.Steps().Send("pause");
    b.Steps().Send("resume");

    b.OpenFromMenu("LeaderboardsButton");
    const std::vector<std::string> ranked{idA, idB};
    std::vector<std::string> time;
    // Each pause's reports leave one at a time, and A's first one, sent before it played its two
    // minutes, ranks it below B: the board is asked again until A's later report is in too.
    for (int attempt = 0; attempt < 50 && time != ranked; ++attempt) {
        // A's second report leaves once A's frames have taken the answer to its first.
        a.Steps().Send("frames 5");
        time = b.Board("TimeTab");
    }
    EXPECT_EQ(time, ranked);
    EXPECT_EQ(b.Steps().Text("Panels/Leaderboards/Card/List/Row0/Rank"), "1");
    EXPECT_EQ(b.Steps().Text("Panels/Leaderboards/Card/List/Row0/Name"), idA);
    EXPECT_EQ(b.Steps().Text("Panels/Leaderboards/Card/List/Row1/Name"), idB);
    EXPECT_FALSE(b.Steps().Active("Panels/Leaderboards/Card/List/Row2")) << "a row without an entry is hidden";

    EXPECT_EQ(b.Board("LevelTab"), (std::vector<std::string>{idA, idB}));
    EXPECT_EQ(b.Steps().Text("Panels/Leaderboards/Card/Top3/FirstPlace/Value"), "7");
    EXPECT_EQ(b.Steps().Text("Panels/Leaderboards/Card/Top3/SecondPlace/Value"), "1");
}

TEST(GameOnline, AHundredRickshawsUnlockTheirAchievementOnceAcrossARestart) {
    Service service;
    service.Start();
    TempDir data;
    OnlineGame game(data.Path(), service.process->Port());
    ASSERT_FALSE(game.PlayerId().empty());
    game.Steps().Send("pause");
    game.Steps().Send("resume");
    json doc = game.Steps().StoredPlayerData();
    doc["OwnedGenerators"] = {{"0", 100}};
    ASSERT_EQ(game.Steps().Send("settings set playerData string " + doc.dump()).value("ok", false), true);
    game.Restart();
    game.Steps().Send("log");
    game.Steps().Send("frames 90");
    EXPECT_TRUE(game.RunUntil([&] { return game.LogHas("fareempire_ach_001 report True"); }));

    // With the service gone the next run still knows the achievement is the account's: it is
    // not sent again (a send would fail and report False).
    ASSERT_EQ(service.process->Stop(), 0);
    game.Restart();
    game.Steps().Send("log");
    game.Steps().Send("frames 90");
    EXPECT_TRUE(game.RunUntil([&] { return game.LogHas("fareempire_ach_001 report True"); }));
}

}  // namespace
}  // namespace fe::server::test
