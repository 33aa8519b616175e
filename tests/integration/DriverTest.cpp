/*
 * Tests the text commands of the headless driver and the game's handling of its data folder. The
 * DriverTest cases run a Driver inside the test process, where each command is answered at once.
 * The DataFolder cases start the game executable instead, because locks, file modes, exit statuses
 * and error output belong to a whole process. Both kinds work on a fresh temporary folder and read
 * JSON answers, in which a refused command carries an "error" text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/headless/Driver.h"
#include "support/FileModes.h"
#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/GuidesSeen.h"
#include "support/SeededDataFolder.h"
#include "support/TempDir.h"
#include "support/UnwritableFolder.h"

namespace fe::test {
namespace {

namespace fs = std::filesystem;

const std::string Rickshaws = "MainScreen/Businesses/Content/Rickshaws/";

// The driver in this process, over a fresh data folder, with the game scene loaded.
class DriverTest : public ::testing::Test {
protected:
    // Starts the driver at a fixed time and plays frames until the game scene is active.
    void SetUp() override {
        Driver::Options options;
        options.dataFolder = dir.Path();
        options.clockStart = engine::DateTime::ParseIso8601("2026-12-23T10:00:00");
        driver = std::make_unique<Driver>(options);
        // At most 400 rounds of 5 frames, 2000 in all, so a scene that never loads fails the test
        // instead of hanging it.
        for (int i = 0; i < 400 && Send("scene")["active"] != "Game"; ++i) {
            Send("frames 5");
        }
        ASSERT_EQ(Send("scene")["active"], "Game");
        // A few more frames let the new scene settle before a test looks at it.
        Send("frames 20");
    }
    // The driver goes while its folder still exists. The order of the members below gives the same
    // order on destruction.
    void TearDown() override { driver.reset(); }

    nlohmann::json Send(const std::string& line) { return driver->Execute(line); }
    std::string Error(const std::string& line) { return Send(line).value("error", std::string("<no error>")); }

    TempDir dir;
    std::unique_ptr<Driver> driver;
};

// Tests fix the game's draws through the driver; a state it cannot read changes nothing.
TEST_F(DriverTest, TheGeneratorStateIsSetReadBackAndABadOneRefused) {
    EXPECT_EQ(Send("random seed 00000000000000ff")["state"], "00000000000000ff");
    EXPECT_EQ(Send("random")["state"], "00000000000000ff");
    EXPECT_NE(Error("random seed xyz").find("a generator state is sixteen hex digits"), std::string::npos);
    EXPECT_NE(Error("random sow 00000000000000ff").find("usage: random"), std::string::npos);
    // Neither the bad value nor the unknown word has touched the state set above.
    EXPECT_EQ(Send("random")["state"], "00000000000000ff");
}

TEST_F(DriverTest, OutOfRangeNumbersAreRefusedWithTheRangeBeforeAnythingRuns) {
    struct Case {
        const char* command;
        const char* error;
    };
    // Each command is paired with a part of the message it must give. The two dates with an offset
    // are in range as written but not in UTC: 9999-12-31T23:59:59-14:00 is 13:59:59 on the first
    // day of the year 10000.
    const Case cases[] = {
        {"clock +9e11", "S must be between -"},
        {"clock -3.5e38", "S must be between -"},
        {"clock +1e300", "(the clock stays within the years 1 to 9999)"},
        {"advance 1e300", "S must be between 0 and 166666 seconds"},
        {"advance -1", "S must be between 0 and"},
        {"frames 1 1e300", "DT must be between 0 and 10 seconds"},
        {"frames 99999999999", "N must be a whole number between 0 and 10000000"},
        {"tap 1e300 5", "X must be between -100000 and 100000"},
        {"scroll MainScreen 1e300", "NOTCHES must be between -1000 and 1000"},
        {"settings set Probe float 1e300", "VALUE must be between"},
        {"settings set Probe float inf", "VALUE must be a number"},
        {"settings set Probe float nan", "VALUE must be a number"},
        {"clock set 9999-12-31T23:59:59-14:00", "the clock must stay between 0001-01-01T00:00:00 and"},
        {"clock set 0001-01-01T00:00:00+14:00", "the clock must stay between 0001-01-01T00:00:00 and"},
    };
    const auto clock = Send("clock")["clock"];
    // Zero frames move nothing, so this just reads the frame counter.
    const auto frame = Send("frames 0")["frame"];
    for (const auto& c : cases) {
        // Names the command in the output when a check in this round fails.
        SCOPED_TRACE(c.command);
        EXPECT_NE(Error(c.command).find(c.error), std::string::npos) << Error(c.command);
    }
    // The clock and the frame counter stand where they were, so no refused command ran in part.
    EXPECT_EQ(Send("clock")["clock"], clock);
    EXPECT_EQ(Send("frames 0")["frame"], frame);
    // The refused values were never stored, so the setting does not exist.
    EXPECT_TRUE(Send("settings Probe").contains("error"));
}

TEST_F(DriverTest, TheClockMovesUpToTheEndsOfTheYearsItCanStore) {
    Send("clock set 9999-12-31T23:59:00");
    // From 23:59:00, 60 seconds would reach the year 10000, while 59 land on the last second that
    // can be stored.
    EXPECT_TRUE(Send("clock +60").contains("error"));
    EXPECT_EQ(Send("clock +59")["clock"], "9999-12-31T23:59:59");
    // Running the game moves the clock too, so frames and advance meet the same limit as the clock
    // command.
    EXPECT_NE(Error("frames 1 0.5").find("past 9999-12-31T23:59:59"), std::string::npos);
    EXPECT_NE(Error("advance 1").find("past 9999-12-31T23:59:59"), std::string::npos);
    Send("clock set 0001-01-01T00:00:10");
    // The lower end works alike: ten seconds after the start, going back 11 is refused and 10 is
    // allowed.
    EXPECT_TRUE(Send("clock -11").contains("error"));
    EXPECT_EQ(Send("clock -10")["clock"], "0001-01-01T00:00:00");
}

TEST_F(DriverTest, RandomReadsAndSetsTheGeneratorState) {
    EXPECT_EQ(Send("random seed 00000000000000aa")["state"], "00000000000000aa");
    EXPECT_EQ(Send("random")["state"], "00000000000000aa");
    // "12" is valid hex but has two digits; short values are refused and not filled up.
    EXPECT_NE(Error("random seed 12").find("sixteen hex digits"), std::string::npos);
    EXPECT_NE(Error("random again").find("usage"), std::string::npos);
    EXPECT_EQ(Send("random")["state"], "00000000000000aa");
}

TEST_F(DriverTest, StateAnswersTheNumbersBehindTheLabels) {
    auto state = Send("state");
    EXPECT_EQ(state["balance"], 4.0);
    EXPECT_EQ(state["coins"], 10);
    EXPECT_EQ(state["investors"], 0.0);
    EXPECT_EQ(state["claimableInvestors"], 0.0);
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["xp"], 0);
    ASSERT_EQ(state["businesses"].size(), 10u);
    // This is a copy, not a view of the game, so it is read again after each new state.
    auto rickshaws = state["businesses"][0];
    EXPECT_EQ(rickshaws["id"], 0);
    EXPECT_EQ(rickshaws["owned"], 0);
    // The first price equals the starting balance of 4, so one purchase leaves exactly 0.
    EXPECT_EQ(rickshaws["nextPrice"], 4.0);
    EXPECT_EQ(rickshaws["managed"], false);

    // The first rickshaw takes the whole balance; the next one costs more.
    ASSERT_EQ(Send("click " + Rickshaws + "Locked/UnlockButton").value("ok", false), true);
    Send("frames 15");
    state = Send("state");
    rickshaws = state["businesses"][0];
    EXPECT_EQ(state["balance"], 0.0);
    EXPECT_EQ(rickshaws["owned"], 1);
    EXPECT_GT(rickshaws["nextPrice"].get<double>(), 4.0);
    EXPECT_EQ(state["xp"], 400);
    // Taken before the cycle, so that the check below sees the gain of that cycle alone.
    const double lifetime = state["lifetimeEarnings"];

    // One cycle pays what the income per second earns over one cycle time.
    Send("click " + Rickshaws + "Unlocked/Icon");
    // 0.8 seconds hold one cycle of 0.6 but not a second one, which would end at 1.2.
    Send("advance 0.8");
    state = Send("state");
    rickshaws = state["businesses"][0];
    EXPECT_DOUBLE_EQ(state["balance"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(state["lifetimeEarnings"].get<double>() - lifetime, 1.0);
    EXPECT_NEAR(rickshaws["cycleSeconds"].get<double>(), 0.6, 1e-6);
    // Income per second is about 1.667, and times 0.6 seconds that is the 1.00 one cycle paid.
    EXPECT_NEAR(rickshaws["incomePerSecond"].get<double>() * rickshaws["cycleSeconds"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(Send("get MainScreen/TopBar/BalanceNumber")["text"], "$1.00");
}

TEST_F(DriverTest, StoreBuyPressesThePackButtonOfTheOpenedCoinStore) {
    // The fallback is the value that fails the check, so an answer without "active" cannot pass.
    // The other reads with a fallback in this test work the same way.
    EXPECT_FALSE(Send("get Panels/CoinStore").value("active", true));
    const auto bought = Send("store buy 2");
    EXPECT_EQ(bought.value("pending", false), true) << bought.dump();
    // The player opened the store to press the button, and from the next frame on it shows the store's own price.
    EXPECT_TRUE(Send("get Panels/CoinStore").value("active", false));
    Send("frames 1");
    EXPECT_EQ(Send("get Panels/CoinStore/Card/Pack2/BuyButton/Label")["text"], "$3.49");
    EXPECT_NE(Error("store buy 9").find("no pack with id 9"), std::string::npos) << "promotions have no pack";
    // The purchase stays pending until the store approves it, and no coins are expected before
    // that.
    EXPECT_EQ(Send("store approve").value("ok", false), true);
    Send("frames 2");
    // The 10 coins of a new game and 60 from the pack.
    EXPECT_EQ(Send("state")["coins"], 70);
}

// The README's table is the driver's own, and every command in it is one the driver runs.
TEST_F(DriverTest, TheReadmeTableAndHelpAreTheCommandTable) {
    std::ifstream readme(std::string(FE_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme);
    std::stringstream text;
    text << readme.rdbuf();
    // The whole table must appear word for word; the message prints the right text, ready to be
    // pasted into the README.
    EXPECT_NE(text.str().find(Driver::CommandTableMarkdown()), std::string::npos)
        << "README.md's driver table should read:\n"
        << Driver::CommandTableMarkdown();

    const auto help = Send("help")["commands"];
    // The loop indexes both lists together, so unequal lengths must stop the test here.
    ASSERT_EQ(help.size(), Driver::Commands().size());
    for (std::size_t i = 0; i < help.size(); ++i) {
        const std::string name = help[i]["name"];
        EXPECT_EQ(name, Driver::Commands()[i].name);
        // The bare name may well be refused for missing arguments; what counts is that the driver
        // knows the command.
        EXPECT_EQ(Error(name).find("unknown command"), std::string::npos) << name;
    }
    // Shows that the message searched for above is the one an unknown command really gives.
    EXPECT_NE(Error("fly").find("unknown command: fly"), std::string::npos);
}

// The game executable run once to its end, its standard error included: exit status and output.
std::pair<int, std::string> RunToEnd(const std::string& arguments) {
    // Input from /dev/null ends at once, so a game that does start has no commands to wait for.
    // Standard error joins the output because the reasons for stopping are looked for there.
    const std::string command = std::string(FE_GAME_EXE) + " --headless " + arguments + " < /dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "cannot start the game"};
    }
    std::string output;
    char buffer[512];
    // Reads up to the end of the output before closing, so a long output cannot fill the pipe and
    // block the game.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
        output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A game ended by a signal has no exit status and is reported as -1, which no test expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Quotes a path for the shell, so spaces in it do no harm. The path itself must hold no single
// quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(DataFolder, ASecondGameOnTheSameFolderStopsAtOnceAndTheFirstPlaysOn) {
    TempDir dir;
    {
        GameProcess first(dir.Path(), "2026-12-23T10:00:00");
        // An answer shows that the first game is up and owns the folder before the second one
        // starts.
        ASSERT_TRUE(first.Send("scene").contains("loaded"));
        const auto [status, output] = RunToEnd("--data-dir " + Quoted(dir.Path()));
        // A folder in use has its own status, 3, apart from the 1 for a folder name that is empty.
        EXPECT_EQ(status, 3);
        EXPECT_NE(output.find("another Fare Empire (process "), std::string::npos) << output;
        EXPECT_NE(output.find("is already playing from the data folder " + dir.Path().string()), std::string::npos)
            << output;
        // The refused start has not disturbed the game that was there first.
        EXPECT_TRUE(first.Send("frames 5").value("ok", false));
        EXPECT_EQ(first.Close(), 0);
    }
    // The first game's end frees the folder.
    GameProcess again(dir.Path(), "2026-12-23T10:00:00");
    // A lock left behind by the first game would make this start fail.
    EXPECT_TRUE(again.Send("frames 5").value("ok", false));
}

TEST(DataFolder, TheFolderAndEveryFileInItArePrivateWhateverTheUmask) {
    TempDir dir;
    // The folder does not exist yet, so its mode is the one the game gives it.
    const auto folder = dir.Path() / "made-by-the-game";
    // With a umask of 0 the system takes no permission bits away, so private modes must come from
    // the game itself. It has to be set before the process starts, which inherits it.
    const Umask open(0);
    GameProcess process(folder, "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    // A pause and an approved purchase make the game write its files before their modes are
    // checked.
    game.Send("pause");
    game.Send("store buy 0");
    game.Send("store approve");
    game.Send("frames 2");
    // Open to the owner and to nobody else; the files inside get 0600 in the same way.
    EXPECT_EQ(ModeOf(folder), 0700);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
        EXPECT_EQ(ModeOf(entry.path()), 0600) << entry.path().filename();
    }
    // The stores, their journals, the analytics, the device id and the lock are all there to check.
    for (const char* expected :
         {"settings.db", "settings.db-wal", "store.db", "analytics.jsonl", "device-id", "fare-empire.lock"}) {
        // Without this check the loop above would also pass on a folder where some files were
        // never made.
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
}

TEST(DataFolder, AnEmptyDataFolderIsAnErrorNotTheDefaultFolder) {
    // The quotes make the shell pass an empty argument; without them the option would have no
    // value at all.
    const auto [status, output] = RunToEnd("--data-dir ''");
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("the folder given is empty"), std::string::npos) << output;
}

// Asks for the log anew on each call and looks for the text inside each line.
bool LogHas(GameDriverSteps& game, const std::string& text) {
    const auto answer = game.Send("log");
    for (const auto& line : answer["lines"]) {
        if (line.get<std::string>().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The game scene comes up with the banner that says progress is not saved, and the log says why
// (with the further lines given, all read from one answer of the log).
void ExpectTheNotSavedBanner(GameDriverSteps& game, std::vector<std::string> lines = {}) {
    game.WaitForGameScene();
    EXPECT_TRUE(game.Active("Panels/ProgressNotSaved"));
    // Added to the caller's lines, which came by value, so one loop checks them all.
    lines.push_back("Progress cannot be saved: the data folder cannot be written.");
    const auto answer = game.Send("log");
    for (const auto& text : lines) {
        // The lambda deduces the type of line, so the compiler needs the word template to read get
        // as a template.
        EXPECT_TRUE(std::any_of(answer["lines"].begin(), answer["lines"].end(), [&text](const auto& line) {
            return line.template get<std::string>().find(text) != std::string::npos;
        })) << text;
    }
}

TEST(DataFolder, AReadOnlyFolderIsSaidOnScreenThePlayGoesOnAndNothingIsCharged) {
    TempDir dir;
    const auto folder = dir.Path() / "read-only";
    const UnwritableFolder readOnly(folder);
    // Some users, root among them, can write despite the mode. The test would then prove nothing,
    // so it is skipped.
    if (!readOnly.Holds()) {
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    }
    GameProcess process(folder, "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    ExpectTheNotSavedBanner(game);

    // The game plays on.
    game.Click(Rickshaws + "Locked/UnlockButton");
    game.Send("frames 15");
    // Buying a business changes the game in memory and needs no file.
    EXPECT_EQ(game.Send("state")["businesses"][0]["owned"], 1);

    // A purchase is refused before the store is asked, and the player is told why.
    const auto bought = game.Send("store buy 2");
    EXPECT_EQ(bought.value("ok", false), true) << bought.dump();
    // The command itself is accepted, but no purchase waits at the store.
    EXPECT_EQ(bought.value("pending", true), false);
    game.Send("frames 2");
    EXPECT_TRUE(game.Active("Panels/CannotSave"));
    // The loading panel would mean that the store had been asked.
    EXPECT_FALSE(game.Active("Panels/PurchaseLoading"));
    EXPECT_TRUE(LogHas(game, "BuyProduct FAIL. Progress cannot be saved on this device"));
    // There is nothing to approve, so no later approval can charge the player.
    EXPECT_TRUE(game.Send("store approve").contains("error"));
    EXPECT_EQ(game.Send("state")["coins"], 10);
    // Even with play and an attempted purchase, no file was left behind.
    EXPECT_TRUE(fs::is_empty(folder));
}

// A read-only folder holding a save: the player sees their progress and is told it is not saved;
// the save stays as it was.
TEST(DataFolder, AReadOnlyFolderWithASavePlaysFromItAndLeavesItAsItWas) {
    TempDir dir;
    const auto folder = dir.Path() / "read-only";
    fs::create_directories(folder);
    // The save is written while the folder can still be changed; it turns read-only further down.
    PresetGuidesSeen(folder);
    SeedDataFolder(folder, [](PlayerData& record, LocalData&) {
        record.OwnedGenerators[0] = 5;
        record.StoredBalance = 1234.0;
    });
    const auto settingsFile = folder / GameSession::SettingsFileName;
    std::ifstream savedIn(settingsFile, std::ios::binary);
    // The braces matter: with parentheses this line could be read as the declaration of a
    // function.
    const std::string saved{std::istreambuf_iterator<char>(savedIn), std::istreambuf_iterator<char>()};
    // The files are made read-only along with the folder, since an existing file could otherwise
    // still be written.
    const UnwritableFolder readOnly(folder, UnwritableFolder::Contents::Too);
    if (!readOnly.Holds()) {
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    }
    {
        GameProcess process(folder, "2026-12-23T10:00:00");
        GameDriverSteps game(process);
        // The extra line shows that the stores were opened for reading and not replaced by empty
        // ones.
        ExpectTheNotSavedBanner(game, {"are read as they are"});
        const auto state = game.Send("state");
        EXPECT_EQ(state["businesses"][0]["owned"], 5);
        // At least the saved balance, as the game may have earned something since it started.
        EXPECT_GE(state["balance"].get<double>(), 1234.0);
        game.Click(Rickshaws + "Unlocked/BuyButton");
        game.Send("frames 15");
        // The purchase counts in this run, from 5 to 6, although it cannot be saved.
        EXPECT_EQ(game.Send("state")["businesses"][0]["owned"], 6);
        // The game ends before the file is read again, so a write on the way out would show as
        // well.
        game.Send("quit");
    }
    std::ifstream after(settingsFile, std::ios::binary);
    // Compares every byte, so even a write that left the same progress in the file would be
    // noticed if it changed anything.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()), saved);
}

}  // namespace
}  // namespace fe::test
