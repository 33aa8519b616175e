/*
 * Runs the simulator as a separate program with --from and checks its exit status, its output and
 * that the source folder keeps its exact bytes. Each test prepares a folder, takes a snapshot with
 * Contents, calls RunSim and compares a second snapshot. The settings are closed before the
 * program starts, so it reads a finished file.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/SqliteSettings.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

namespace fe {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

// Joins stderr to stdout so that refusals can be searched for in one string. The status stays -1
// when the pipe cannot be opened, and is -1 too when the program did not exit by itself, for
// example when a signal ended it.
Result RunSim(const std::string& args) {
    const std::string command = std::string(FE_SIM_EXE) + " " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buffer[4096];
    // Read to the end before pclose, since a program that fills the pipe would otherwise block
    // while it is being waited for.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        r.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Every file below a folder with its bytes, to see that nothing there changed.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    // A missing folder gives an empty map, just as an empty folder does, so a caller that must
    // tell them apart has to check for existence itself.
    if (!fs::exists(folder, ec)) {
        return out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            out[fs::relative(entry.path(), folder).string()] = bytes.str();
        }
    }
    return out;
}

// The folder must already exist. The text is stored as given, which lets a caller save broken JSON
// inside a sound database.
void StoreGame(const fs::path& folder, const std::string& playerData) {
    test::TestLog log;
    engine::SqliteSettings stored((folder / "settings.db").string(), log);
    stored.SetString("playerData", playerData);
    stored.Flush();
}

TEST(FromFolder, AMissingOrDamagedFolderIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
    };
    // Each make gets a path that does not exist yet. The cases go one step deeper each time: no
    // folder, no file, a file that is no database, a database whose saved game is cut short, and
    // one with settings but no saved game.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "does not exist"},
        {"empty", [](const fs::path& f) { fs::create_directories(f); }, "no settings.db"},
        {"not a database",
         [](const fs::path& f) {
             fs::create_directories(f);
             std::ofstream(f / "settings.db", std::ios::binary)
                 << "this is not a database at all, " << std::string(200, 'x');
         },
         "damaged"},
        {"unreadable saved game",
         [](const fs::path& f) {
             fs::create_directories(f);
             StoreGame(f, "{\"OwnedGenerators\": [1, 2");
         },
         "damaged"},
        {"no saved game",
         [](const fs::path& f) {
             fs::create_directories(f);
             test::TestLog log;
             engine::SqliteSettings stored((f / "settings.db").string(), log);
             stored.SetInt("FirstTimeRun", 0);
             stored.Flush();
         },
         "no saved game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path folder = dir.Path() / "data";
        c.make(folder);
        const auto before = Contents(folder);
        const auto r = RunSim("--hours 0.01 --from " + folder.string());
        // Status 2 marks a refusal, which sets it apart from success and from the -1 of RunSim.
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("refusing --from"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(Contents(folder), before);
        // The snapshots cannot show whether the run created the missing folder, as both would be
        // empty, so its existence is checked here.
        EXPECT_EQ(fs::exists(folder), c.name != std::string("missing"));
    }
}

TEST(FromFolder, ASoundFolderIsPlayedOnACopy) {
    test::TempDir dir;
    StoreGame(dir.Path(), R"({"OwnedGenerators":{"0":10,"1":2},"HiredManagers":{"0":true},"StoredBalance":500})");
    const auto before = Contents(dir.Path());
    const auto r = RunSim("--hours 0.02 --from " + dir.Path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    // The summary is the last JSON object in the output. Searching back for its opening brace
    // works as long as the summary holds no nested object; with no brace at all, substr throws and
    // the test fails.
    const auto lastLine = r.output.substr(r.output.rfind('{'));
    const auto summary = nlohmann::json::parse(lastLine);
    EXPECT_GT(summary["purchases"].get<int>(), 0) << lastLine;
    // The stored rickshaws were there from the start: no unlock of them is recorded.
    EXPECT_TRUE(summary["time_to_unlock"][0].is_null()) << lastLine;
    // The run made purchases, so playing on the folder itself rather than on a copy could have
    // changed the stored game.
    EXPECT_EQ(Contents(dir.Path()), before);
}

}  // namespace
}  // namespace fe
