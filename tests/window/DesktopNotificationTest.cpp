// The closed game's reminder delivery against a real notification service: a session bus of its
// own and the notification daemon on a virtual X display, both started by the bus on demand.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ReminderStore.h"
#include "support/TestLog.h"
#include "tests/support/OnPath.h"
#include "tests/support/TempDir.h"

// Checks reminder delivery end to end by running the game executable as a child process. The test
// writes one due and one far-future reminder to a store on disk, then has a shell script deliver
// twice and query the notification daemon. The evidence comes back through text files and through
// the store, which is opened again afterwards. The runs share one bus session, so the daemon's
// counts cover both deliveries.
extern char** environ;

namespace fe::test {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Blocks until the child ends, with no time limit of its own. Returns the exit code, or -1 when
// the spawn fails or a signal ended the child. The argv pointers refer into args, which must stay
// unchanged until the spawn.
int RunToEnd(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopNotifications, DeliverRemindersShowsADueReminderOnceAndKeepsTheLaterOne) {
    for (const char* tool : {"xvfb-run", "dbus-run-session", "dunst", "dunstctl", "timeout"}) {
        if (!OnPath(tool)) {
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        }
    }
    TempDir dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directory(data);
    const auto storePath = (data / platform::ReminderStore::FileName).string();
    {
        // This scope ends the store's lifetime before the game opens the same path.
        TestLog log;
        platform::ReminderStore store(storePath, log);
        // Due at 1000 seconds after the epoch, which is 16 min 40 s, matching the ISO text
        // 00:16:40.
        platform::Reminder due{0,
                               "Don't forget to collect your cash!",
                               "Don't forget to collect your cash!",
                               "ui_coin",
                               1000,
                               "1970-01-01T00:16:40+00:00",
                               std::nullopt};
        platform::Reminder later = due;
        later.title = later.body = "Don't forget continue your daily bonus!";
        later.dueUnix = 4102444800;  // 2100-01-01
        ASSERT_TRUE(store.Write({due, later}, true, 0));
    }
    const auto script = dir.Path() / "deliver.sh";
    {
        std::ofstream out(script);
        const std::string run = std::string("'") + FE_GAME_EXE + "' --deliver-reminders --data-dir '" + data.string() +
                                "'";
        // The shell returns only its last command's status, so a failed delivery shows in the
        // captured text rather than in the exit code.
        out << run << " > '" << (dir.Path() / "first.txt").string() << "'\n"
            << run << " > '" << (dir.Path() / "second.txt").string() << "'\n"
            << "dunstctl count displayed > '" << (dir.Path() / "count.txt").string() << "'\n"
            << "dunstctl count history >> '" << (dir.Path() / "count.txt").string() << "'\n";
    }
    // The whole run ends within the minute even if a daemon hangs.
    ASSERT_EQ(RunToEnd({"timeout", "60", "xvfb-run", "-a", "dbus-run-session", "--", "sh", script.string()}), 0);

    EXPECT_EQ(ReadAll(dir.Path() / "first.txt"), "fare-empire: 1 reminder shown\n");
    EXPECT_EQ(ReadAll(dir.Path() / "second.txt"), "fare-empire: 0 reminders shown\n");
    // An empty count file leaves both at -1, so the sum is -2 and the check fails.
    int displayed = -1;
    int history = -1;
    std::istringstream counts(ReadAll(dir.Path() / "count.txt"));
    counts >> displayed >> history;
    // The popup may have closed before the count was taken, so displayed and history are added: 1
    // + 0 and 0 + 1 both pass.
    EXPECT_EQ(displayed + history, 1) << "the notification service saw " << displayed << " shown, " << history
                                      << " closed";

    TestLog log;
    platform::ReminderStore store(storePath, log);
    ASSERT_EQ(store.Shown().size(), 1u);
    EXPECT_EQ(store.Shown()[0].title, "Don't forget to collect your cash!");
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending()[0].title, "Don't forget continue your daily bonus!");
}

}  // namespace
}  // namespace fe::test
