#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/IAnalytics.h"
#include "platform/IDeviceClock.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Appends each event as one JSON line ({"time", "event", "params"}) to a file in the
// data folder, so a person or a test can read what the game reported.
class JsonLinesAnalytics final : public IAnalytics {
public:
    JsonLinesAnalytics(std::filesystem::path file, const IDeviceClock& clock, engine::LogWriter& log);
    void CustomEvent(const std::string& name, const Parameters& parameters = {}) override;

private:
    std::filesystem::path _file;
    const IDeviceClock& _clock;
    engine::LogWriter& _log;
    std::ofstream _out;
    bool _reportedFailure = false;
};

}  // namespace fe::platform
