#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/IWakeTimer.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Wakes the closed game through a per-user systemd timer that runs the delivery command at the
// reminder's instant. The tools are run with argument lists, never through a shell. Without a
// user service manager the first attempt writes one line and nothing is run; reminders then show
// only while the game runs.
class SystemdWakeTimer final : public IWakeTimer {
public:
    // Runs one program (argv[0] looked up on PATH); returns its exit status, or -1 when it could
    // not run or did not finish in time.
    using Runner = std::function<int(const std::vector<std::string>& argv)>;
    static constexpr int RunSeconds = 5;

    // unitPrefix names this data folder's timers; command is what the timer runs. Without a
    // runner, real processes are started once a user service manager is seen.
    SystemdWakeTimer(std::string unitPrefix, std::vector<std::string> command, engine::LogWriter& log,
                     Runner runner = {});

    // The timers of one data folder share a prefix that no other data folder's timers have.
    static std::string UnitPrefixFor(const std::filesystem::path& dataFolder);
    // The calendar form systemd reads for an instant: "2026-12-24 20:00:00 UTC".
    static std::string CalendarText(std::int64_t unixSeconds);

    void Arm(std::int64_t unixSeconds) override;
    void Stop() override;

private:
    int Run(const std::vector<std::string>& argv);
    void StopLocked();

    std::string _unitPrefix;
    std::vector<std::string> _command;
    engine::LogWriter& _log;
    Runner _runner;
    std::mutex _mutex;
    bool _reported = false;
};

}  // namespace fe::platform
