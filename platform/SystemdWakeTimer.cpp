#include "platform/SystemdWakeTimer.h"
#include "engine/LogWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

extern char** environ;

namespace fe::platform {

namespace {

bool HasUserManager() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

// Starts argv with its output discarded and waits at most RunSeconds for it.
int Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(SystemdWakeTimer::RunSeconds);
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
            // A tool that hangs must not hold the game: it is ended and counts as failed.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        const timespec nap{0, 10'000'000};
        nanosleep(&nap, nullptr);
    }
}

}  // namespace

SystemdWakeTimer::SystemdWakeTimer(std::string unitPrefix, std::vector<std::string> command, engine::LogWriter& log,
                                   Runner runner)
    : _unitPrefix(std::move(unitPrefix)), _command(std::move(command)), _log(log), _runner(std::move(runner)) {}

std::string SystemdWakeTimer::UnitPrefixFor(const std::filesystem::path& dataFolder) {
    // FNV-1a: the same folder gives the same name in every build, so a new build stops the old one's timer.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : dataFolder.lexically_normal().string()) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return fmt::format("fare-empire-reminders-{:016x}", hash);
}

std::string SystemdWakeTimer::CalendarText(std::int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    tm utc{};
    gmtime_r(&t, &utc);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

int SystemdWakeTimer::Run(const std::vector<std::string>& argv) {
    if (_runner) {
        return _runner(argv);
    }
    if (!HasUserManager()) {
        if (!_reported) {
            _reported = true;
            _log.Write("No user service manager: reminders show only while the game runs");
        }
        return -1;
    }
    return Spawn(argv);
}

void SystemdWakeTimer::StopLocked() {
    // Every timer of this folder, the one armed by another process of the game included; none
    // armed is no fault.
    Run({"systemctl", "--user", "stop", _unitPrefix + "-*.timer"});
}

void SystemdWakeTimer::Stop() {
    std::lock_guard lock(_mutex);
    StopLocked();
}

void SystemdWakeTimer::Arm(std::int64_t unixSeconds) {
    std::lock_guard lock(_mutex);
    StopLocked();
    // Each wake has a unit of its own: the delivery it starts arms the next one while its own
    // service still runs, and a transient unit's name cannot be taken twice.
    std::vector<std::string> argv{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + _unitPrefix + "-" + std::to_string(unixSeconds),
                                  "--description=Fare Empire reminders",
                                  "--timer-property=AccuracySec=1s",
                                  "--on-calendar=" + CalendarText(unixSeconds),
                                  "--"};
    argv.insert(argv.end(), _command.begin(), _command.end());
    const int status = Run(argv);
    if (status != 0 && !_reported) {
        _reported = true;
        _log.Write(fmt::format(
            "The reminder timer could not be armed (systemd-run gave {}): reminders show only while the game runs",
            status));
    }
}

}  // namespace fe::platform
