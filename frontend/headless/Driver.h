#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Log.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"

namespace fe {

// The automation driver: reads one command per line and answers each with one JSON object
// per line, so tests and people can play the game without a window. Time moves only when a
// command moves it: frames run with the lengths asked for, and the device clock follows them.
class Driver {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::optional<engine::DateTime> clockStart;
        bool echoLog = false;
    };

    explicit Driver(const Options& options);
    ~Driver();

    // Runs one command line and returns its answer (never throws: errors are answers).
    nlohmann::json Execute(const std::string& line);
    // Reads commands until the input ends or "exit"; writes one answer line per command.
    int Run(std::istream& in, std::ostream& out);

    GameSession* Session() { return _session.get(); }
    engine::Log& GetLog() { return _log; }

    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    using Args = std::vector<std::string>;
    // One command of the driver: its name, the forms it is written in, what it does and the
    // handler that runs it. The one table serves dispatch, help and the README's table.
    struct Command {
        const char* name;
        std::vector<const char*> usage;
        const char* effect;
        nlohmann::json (*handler)(Driver& driver, const Args& args, const std::string& rest);
    };
    static const std::vector<Command>& Commands();
    // The command table as the README's Markdown table shows it, header included.
    static std::string CommandTableMarkdown();

private:
    nlohmann::json Dispatch(const std::string& command, const Args& args, const std::string& rest);
    void StartSession();
    void RunFrames(long count, double seconds);
    // Frames move the device clock too; it must not leave the years a stored date can hold.
    void RefusePastLatestClock(double seconds) const;
    engine::GameObject& FindObject(const std::string& path);
    engine::Engine& LiveEngine();

    nlohmann::json CmdFrames(const Args& args);
    nlohmann::json CmdAdvance(const Args& args);
    nlohmann::json CmdClock(const Args& args);
    nlohmann::json CmdGet(const Args& args);
    nlohmann::json CmdTree(const Args& args);
    nlohmann::json CmdClick(const Args& args);
    nlohmann::json CmdTap(const Args& args);
    nlohmann::json CmdPress(const Args& args);
    nlohmann::json CmdScroll(const Args& args);
    nlohmann::json CmdType(const Args& args, const std::string& rest);
    nlohmann::json CmdSettings(const Args& args, const std::string& rest);
    nlohmann::json CmdScene();
    nlohmann::json CmdAd(const Args& args);
    nlohmann::json CmdRandom(const Args& args);
    nlohmann::json CmdStore(const Args& args);
    nlohmann::json CmdDrawOrder(const Args& args);
    nlohmann::json CmdState();
    nlohmann::json CmdNotifications(const Args& args);
    nlohmann::json CmdAudio(const Args& args);
    nlohmann::json CmdHelp() const;
    nlohmann::json Describe(const engine::GameObject& object) const;
    nlohmann::json TreeOf(const engine::GameObject& object, int depth) const;

    Options _options;
    engine::Log _log;
    platform::SimulatedClock _clock;
    std::unique_ptr<GameSession> _session;
};

}  // namespace fe
