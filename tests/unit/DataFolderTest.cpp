/*
 * Checks which place is picked for the game's data folder, how it is created, what its errors say,
 * which file modes it gets and how the lock on it behaves. The fixture gives each test a fresh
 * temporary folder, makes it the working directory and remembers HOME and XDG_DATA_HOME, so a test
 * may change both variables freely. Rows name paths with a leading "@" that Expand turns into the
 * temporary folder right before use. Variables and working directory belong to the whole process,
 * so these tests cannot run beside others in threads of one process.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/DataFolderLock.h"
#include "support/FileModes.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fe::engine {
namespace {

namespace fs = std::filesystem;

// Restores the two variables the data folder reads, whatever a case set.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string,
        // and _root is read from it after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "fe-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        Save("HOME", _home);
        Save("XDG_DATA_HOME", _xdg);
        // A relative path that is wrongly accepted then lands here, not in the build tree.
        _cwd = fs::current_path();
        fs::current_path(_root);
    }
    void TearDown() override {
        Restore("HOME", _home);
        Restore("XDG_DATA_HOME", _xdg);
        // The working directory lies inside _root, so the test steps out of it before deleting it.
        fs::current_path(_cwd);
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    // "@" at the start of a value stands for this test's temporary folder.
    std::string Expand(const std::string& value) const {
        // Searching backwards from position 0 looks at the first character alone: "@/xdg" becomes
        // the folder plus "/xdg", "@" the folder itself, and "relative/xdg" or an empty text stays
        // as it is.
        return value.rfind('@', 0) == 0 ? _root.string() + value.substr(1) : value;
    }
    // An empty string sets the variable to nothing, while nullopt removes it; the cases below need
    // both.
    void SetOrUnset(const char* name, const std::optional<std::string>& value) const {
        if (value) {
            setenv(name, Expand(*value).c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    fs::path _root;

private:
    static void Save(const char* name, std::optional<std::string>& into) {
        const char* value = getenv(name);
        into = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> _home;
    std::optional<std::string> _xdg;
    fs::path _cwd;
};

struct FolderCase {
    std::string name;
    std::optional<std::string> overrideDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

TEST_F(DataFolderTest, PicksTheFirstGivenPlaceAndCreatesIt) {
    // The override comes first, then XDG_DATA_HOME if it is an absolute path, then .local/share
    // under HOME. Rows run in order in one folder: the fourth creates the folder under "@/home",
    // and the two after it find it already there.
    const std::vector<FolderCase> cases = {
        {"the override wins", "@/custom/deep", "@/xdg", "@/home", "@/custom/deep"},
        {"an existing override", "@", "@/xdg", "@/home", "@"},
        {"the desktop data home", std::nullopt, "@/xdg", "@/home", "@/xdg/fare-empire"},
        {"an empty data home", std::nullopt, "", "@/home", "@/home/.local/share/fare-empire"},
        {"no data home", std::nullopt, std::nullopt, "@/home", "@/home/.local/share/fare-empire"},
        {"a relative data home", std::nullopt, "relative/xdg", "@/home", "@/home/.local/share/fare-empire"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetOrUnset("XDG_DATA_HOME", c.xdg);
        SetOrUnset("HOME", c.home);
        const auto overrideDir = c.overrideDir ? std::optional<std::string>(Expand(*c.overrideDir)) : std::nullopt;
        const fs::path folder = DataFolder::Resolve(overrideDir);
        EXPECT_EQ(folder, fs::path(Expand(c.expected)));
        EXPECT_TRUE(fs::is_directory(folder));
    }
    // The working directory is _root, so a relative data home taken at its word would have shown
    // up here.
    EXPECT_FALSE(fs::exists(_root / "relative"));
}

TEST_F(DataFolderTest, SaysWhyAFolderCannotBeHad) {
    std::ofstream(_root / "a-file") << "x";
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"a file in the way", (_root / "a-file").string()},
        {"a file above it", (_root / "a-file" / "below").string()},
        {"an empty override", std::string()},
        {"nowhere to look", std::nullopt},
    };
    // Without these two variables the last row has no place left to fall back on.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    for (const auto& [name, overrideDir] : cases) {
        SCOPED_TRACE(name);
        try {
            DataFolder::Resolve(overrideDir);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("data folder"), std::string::npos) << message;
            // A path can be demanded in the message just for the rows that gave one.
            if (overrideDir && !overrideDir->empty()) {
                EXPECT_NE(message.find(*overrideDir), std::string::npos) << message;
            }
        }
    }
}

using test::ModeOf;
using test::Umask;

// The mask 0277 takes the owner's write bit as well: a folder made with 0700 would end up 0500 and
// a file made with 0600 would end up 0400. The expected modes therefore hold only if they do not
// depend on the umask.
TEST_F(DataFolderTest, TheFolderAndItsFilesArePrivateWhateverTheUmask) {
    for (const mode_t mask : {0000, 0022, 0277}) {
        SCOPED_TRACE(mask);
        const Umask umask(mask);
        const auto folder = DataFolder::Resolve((_root / ("made-" + std::to_string(mask))).string());
        EXPECT_EQ(ModeOf(folder), 0700);
        EXPECT_TRUE(DataFolder::MakePrivate(folder / "new"));
        EXPECT_EQ(ModeOf(folder / "new"), 0600);
        // The temporary stream closes at the end of the statement, so its one byte is on disk
        // before the size is checked.
        std::ofstream(folder / "open") << "x";
        ::chmod((folder / "open").c_str(), 0666);
        EXPECT_TRUE(DataFolder::MakePrivate(folder / "open"));
        EXPECT_EQ(ModeOf(folder / "open"), 0600);
        EXPECT_EQ(fs::file_size(folder / "open"), 1u) << "an existing file keeps its contents";
    }
    // A folder the player chose keeps the modes they gave it.
    fs::create_directory(_root / "chosen");
    ::chmod((_root / "chosen").c_str(), 0750);
    DataFolder::Resolve((_root / "chosen").string());
    EXPECT_EQ(ModeOf(_root / "chosen"), 0750);
}

TEST_F(DataFolderTest, OneGameHoldsAFolderAtATime) {
    std::string why;
    auto first = DataFolderLock::Acquire(_root, why);
    ASSERT_TRUE(first.has_value()) << why;
    EXPECT_EQ(ModeOf(_root / DataFolderLock::FileName), 0600);

    // The lock is on the open file, so even a second take from this same process is refused.
    EXPECT_FALSE(DataFolderLock::Acquire(_root, why).has_value());
    EXPECT_NE(why.find("already playing from the data folder " + _root.string()), std::string::npos) << why;
    EXPECT_NE(why.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << why;

    // Destroying the held lock gives the folder back, which the next line proves by taking it
    // again.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(_root, why).has_value()) << why;
}

}  // namespace
}  // namespace fe::engine
