#include "platform/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/LogWriter.h"

namespace fe::platform {
namespace {

// The events tell what the player did, so the file is private before the first line goes in.
const std::filesystem::path& Private(const std::filesystem::path& file) {
    engine::DataFolder::MakePrivate(file);
    return file;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, const IDeviceClock& clock, engine::LogWriter& log)
    : _file(std::move(file)), _clock(clock), _log(log), _out(Private(_file), std::ios::app) {}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = _clock.Now().ToIso8601();
    line["event"] = name;
    line["params"] = nlohmann::json(parameters);
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
    if (!_out && !_reportedFailure) {
        // Analytics never stop the game; one line tells why events are missing.
        _reportedFailure = true;
        _log.Write("Analytics events cannot be written to " + _file.string());
    }
}

}  // namespace fe::platform
