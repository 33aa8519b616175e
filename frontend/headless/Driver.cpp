#include "frontend/headless/Driver.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "app/GlobalRefs.h"
#include "engine/Saturate.h"
#include "monetization/IAPManager.h"

namespace fe {

namespace {

// A command error: reported to the caller as {"error": ...}, never a crash.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double ParseNumber(const std::string& text, const char* what) {
    double v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (!text.empty() && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        throw CommandError(std::string(what) + " must be a number, got \"" + text + "\"");
    }
    return v;
}

long ParseCount(const std::string& text, const char* what) {
    long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < 0) {
        throw CommandError(std::string(what) + " must be a whole number of 0 or more, got \"" + text + "\"");
    }
    return v;
}

const char* TypeName(engine::ISettings::ValueType t) {
    switch (t) {
        case engine::ISettings::ValueType::Int:
            return "int";
        case engine::ISettings::ValueType::Float:
            return "float";
        case engine::ISettings::ValueType::String:
            return "string";
    }
    return "string";
}

// The text after the first n blank-separated words, for arguments that may hold blanks.
std::string AfterWords(const std::string& text, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string::npos) {
            return "";
        }
        pos = text.find(' ', pos);
        if (pos == std::string::npos) {
            return "";
        }
    }
    return pos + 1 <= text.size() ? text.substr(pos + 1) : "";
}

// Frame lengths beyond this are refused: a frame of hours would hide every per-frame rule.
constexpr double MaxFrameSeconds = 10.0;
// The most frames one command may run, so a typo cannot hang a test.
constexpr long MaxFramesPerCommand = 10'000'000;

}  // namespace

Driver::Driver(const Options& options)
    : _options(options),
      _clock(options.clockStart.value_or(engine::DateTime::FromUnixLocal(std::chrono::system_clock::now()))) {
    if (options.echoLog) {
        _log.SetEcho([](const std::string& line) { std::cerr << line << '\n'; });
    }
    StartSession();
}

Driver::~Driver() = default;

void Driver::StartSession() {
    _session.reset();
    GameSession::Options o;
    o.dataFolder = _options.dataFolder;
    o.opener = platform::LocalDevice::Opener::Record;
    _session = std::make_unique<GameSession>(o, _clock, _log);
}

engine::Engine& Driver::LiveEngine() {
    if (!_session || _session->HasQuit()) {
        throw CommandError("the game has quit; use restart");
    }
    return _session->Engine();
}

void Driver::RunFrames(long count, double seconds) {
    auto& engine = LiveEngine();
    for (long i = 0; i < count; ++i) {
        _clock.Advance(seconds);
        engine.Frame(seconds);
    }
}

engine::GameObject& Driver::FindObject(const std::string& path) {
    auto* o = LiveEngine().Find(path);
    if (!o) {
        throw CommandError("no such object: " + path);
    }
    return *o;
}

nlohmann::json Driver::Execute(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    Args args;
    for (std::string a; in >> a;) {
        args.push_back(a);
    }
    if (command.empty()) {
        return {{"error", "empty command"}};
    }
    // The text after the command word, for commands whose last argument may hold blanks.
    const auto start = line.find(command) + command.size();
    std::string rest = start < line.size() ? line.substr(start) : "";
    rest.erase(0, rest.find_first_not_of(' '));
    try {
        auto answer = Dispatch(command, args, rest);
        // The game asked to end (a quit button, the back key twice): the quit notice follows,
        // as the platform would send it.
        if (_session && !_session->HasQuit() && _session->Device().QuitRequested()) {
            _session->Quit();
            answer["quit"] = true;
        }
        return answer;
    } catch (const CommandError& e) {
        return {{"error", e.what()}};
    } catch (const std::exception& e) {
        return {{"error", std::string("command failed: ") + e.what()}};
    }
}

nlohmann::json Driver::Dispatch(const std::string& command, const Args& args, const std::string& rest) {
    if (command == "frames") {
        return CmdFrames(args);
    }
    if (command == "advance") {
        return CmdAdvance(args);
    }
    if (command == "clock") {
        return CmdClock(args);
    }
    if (command == "get") {
        return CmdGet(args);
    }
    if (command == "tree") {
        return CmdTree(args);
    }
    if (command == "click") {
        return CmdClick(args);
    }
    if (command == "tap") {
        return CmdTap(args);
    }
    if (command == "press") {
        return CmdPress(args);
    }
    if (command == "scroll") {
        return CmdScroll(args);
    }
    if (command == "type") {
        return CmdType(args, rest);
    }
    if (command == "pause" || command == "resume") {
        LiveEngine();
        command == "pause" ? _session->Pause() : _session->Resume();
        return {{"ok", true}};
    }
    if (command == "quit") {
        LiveEngine();
        _session->Quit();
        return {{"ok", true}};
    }
    if (command == "restart") {
        StartSession();
        return {{"ok", true}};
    }
    if (command == "settings") {
        return CmdSettings(args, rest);
    }
    if (command == "log") {
        return {{"lines", _log.TakeNew()}};
    }
    if (command == "back") {
        LiveEngine().Events().Back();
        return {{"ok", true}};
    }
    if (command == "store") {
        return CmdStore(args);
    }
    if (command == "ad") {
        return CmdAd(args);
    }
    if (command == "scene") {
        return CmdScene();
    }
    if (command == "help") {
        return {{"commands",
                 {"frames N [DT]", "advance S", "clock [+S|-S|set ISO8601]", "get PATH", "tree [PATH]", "click PATH",
                  "press PATH", "tap X Y", "scroll PATH NOTCHES", "type PATH TEXT", "pause", "resume", "quit", "restart", "settings [KEY]",
                  "settings set KEY int|float|string VALUE", "log", "scene",
                  "ad finish|skip|none|available", "back", "store buy ID|approve|decline", "exit"}}};
    }
    throw CommandError("unknown command: " + command);
}

nlohmann::json Driver::CmdFrames(const Args& args) {
    if (args.empty() || args.size() > 2) {
        throw CommandError("usage: frames N [DT]");
    }
    const long n = ParseCount(args[0], "N");
    const double dt = args.size() > 1 ? ParseNumber(args[1], "DT") : DefaultFrameSeconds;
    if (dt < 0 || dt > MaxFrameSeconds) {
        throw CommandError("DT must be between 0 and 10 seconds");
    }
    if (n > MaxFramesPerCommand) {
        throw CommandError("at most 10000000 frames per command");
    }
    RunFrames(n, dt);
    const auto& time = LiveEngine().GetTime();
    return {{"ok", true}, {"frame", time.FrameCount()}, {"time", time.TimeSinceStartup()}};
}

nlohmann::json Driver::CmdAdvance(const Args& args) {
    if (args.size() != 1) {
        throw CommandError("usage: advance S");
    }
    const double seconds = ParseNumber(args[0], "S");
    if (seconds < 0) {
        throw CommandError("S must not be negative");
    }
    auto& engine = LiveEngine();
    const double target = engine.GetTime().TimeSinceStartup() + seconds;
    long frames = 0;
    while (engine.GetTime().TimeSinceStartup() < target) {
        if (engine.GetTime().TimeScale() <= 0.0f) {
            throw CommandError("game time is stopped (time scale 0); use frames");
        }
        if (++frames > MaxFramesPerCommand) {
            throw CommandError("advance needs more than 10000000 frames; use a longer frame with frames N DT");
        }
        RunFrames(1, DefaultFrameSeconds);
    }
    return {{"ok", true}, {"frames", frames}, {"time", engine.GetTime().TimeSinceStartup()}};
}

nlohmann::json Driver::CmdClock(const Args& args) {
    if (args.size() == 1) {
        const auto& a = args[0];
        if (a.empty() || (a[0] != '+' && a[0] != '-')) {
            throw CommandError("usage: clock +S | clock -S | clock set ISO8601");
        }
        _clock.Advance(ParseNumber(a, "S"));
    } else if (args.size() == 2 && args[0] == "set") {
        auto parsed = engine::DateTime::ParseIso8601(args[1]);
        if (!parsed) {
            throw CommandError("not an ISO 8601 date-time: " + args[1]);
        }
        _clock.Set(*parsed);
    } else if (!args.empty()) {
        throw CommandError("usage: clock +S | clock -S | clock set ISO8601");
    }
    return {{"clock", _clock.Now().ToIso8601()}};
}

nlohmann::json Driver::Describe(const engine::GameObject& object) const {
    nlohmann::json out;
    out["path"] = object.Path();
    out["active"] = object.ActiveInHierarchy();
    out["activeSelf"] = object.ActiveSelf();
    out["siblingIndex"] = object.SiblingIndex();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        types.push_back(c->TypeName());
        c->Describe(out);
    }
    out["components"] = std::move(types);
    const auto r = object.WorldRect();
    out["rect"] = {r.x, r.y, r.width, r.height};
    return out;
}

nlohmann::json Driver::CmdGet(const Args& args) {
    if (args.size() != 1) {
        throw CommandError("usage: get PATH");
    }
    return Describe(FindObject(args[0]));
}

nlohmann::json Driver::TreeOf(const engine::GameObject& object, int depth) const {
    nlohmann::json node;
    node["name"] = object.Name();
    node["active"] = object.ActiveSelf();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        types.push_back(c->TypeName());
    }
    node["components"] = std::move(types);
    if (!object.Children().empty()) {
        nlohmann::json children = nlohmann::json::array();
        if (depth > 0) {
            for (const auto* child : object.Children()) {
                children.push_back(TreeOf(*child, depth - 1));
            }
        }
        node["children"] = std::move(children);
    }
    return node;
}

nlohmann::json Driver::CmdTree(const Args& args) {
    constexpr int MaxDepth = 64;
    if (args.size() > 1) {
        throw CommandError("usage: tree [PATH]");
    }
    if (args.size() == 1) {
        return TreeOf(FindObject(args[0]), MaxDepth);
    }
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& scene : LiveEngine().Scenes().LoadedScenes()) {
        nlohmann::json roots = nlohmann::json::array();
        for (const auto* root : scene->Roots()) {
            roots.push_back(TreeOf(*root, MaxDepth));
        }
        scenes.push_back({{"scene", scene->Name()}, {"index", scene->BuildIndex()}, {"roots", std::move(roots)}});
    }
    return {{"scenes", std::move(scenes)}};
}

nlohmann::json Driver::CmdClick(const Args& args) {
    if (args.size() != 1) {
        throw CommandError("usage: click PATH");
    }
    auto& object = FindObject(args[0]);
    auto* button = object.GetComponent<engine::Button>();
    if (!button) {
        throw CommandError("not a button: " + args[0]);
    }
    if (!object.ActiveInHierarchy()) {
        throw CommandError("button is not active: " + args[0]);
    }
    if (!button->Click()) {
        throw CommandError("button is not interactable: " + args[0]);
    }
    return {{"ok", true}};
}

nlohmann::json Driver::CmdTap(const Args& args) {
    if (args.size() != 2) {
        throw CommandError("usage: tap X Y (reference layout units, 1080 x 1920)");
    }
    const engine::Vec2 at{static_cast<float>(ParseNumber(args[0], "X")), static_cast<float>(ParseNumber(args[1], "Y"))};
    auto& events = LiveEngine().Events();
    auto* hit = events.HitTest(at);
    events.PointerDown(at);
    events.PointerUp(at);
    return {{"ok", true}, {"hit", hit ? nlohmann::json(hit->Path()) : nlohmann::json()}};
}

nlohmann::json Driver::CmdPress(const Args& args) {
    if (args.size() != 1) {
        throw CommandError("usage: press PATH");
    }
    // A press at the object's centre goes through hit testing, as a finger would:
    // whatever is drawn on top there takes it.
    const auto r = FindObject(args[0]).WorldRect();
    return CmdTap({std::to_string(r.x + r.width / 2), std::to_string(r.y + r.height / 2)});
}

nlohmann::json Driver::CmdScroll(const Args& args) {
    if (args.size() != 2) {
        throw CommandError("usage: scroll PATH NOTCHES");
    }
    const auto r = FindObject(args[0]).WorldRect();
    LiveEngine().Events().Wheel({r.x + r.width / 2, r.y + r.height / 2},
                                static_cast<float>(ParseNumber(args[1], "NOTCHES")));
    return {{"ok", true}};
}

nlohmann::json Driver::CmdType(const Args& args, const std::string& rest) {
    if (args.size() < 1) {
        throw CommandError("usage: type PATH TEXT");
    }
    auto& object = FindObject(args[0]);
    auto* field = object.GetComponent<engine::InputField>();
    if (!field) {
        throw CommandError("not an input field: " + args[0]);
    }
    const std::string text = AfterWords(rest, 1);
    field->SetText(text);
    field->EndEdit();
    return {{"ok", true}, {"text", field->Text()}};
}

nlohmann::json Driver::CmdSettings(const Args& args, const std::string& rest) {
    auto& settings = _session->Settings();
    if (args.empty()) {
        nlohmann::json all = nlohmann::json::object();
        for (const auto& e : settings.All()) {
            all[e.key] = {{"type", TypeName(e.type)}, {"value", e.text}};
        }
        return {{"settings", std::move(all)}};
    }
    if (args[0] == "set") {
        if (args.size() < 4) {
            throw CommandError("usage: settings set KEY int|float|string VALUE");
        }
        const auto& key = args[1];
        const auto& type = args[2];
        // The value is the rest of the line, so strings may hold blanks.
        const std::string value = AfterWords(rest, 3);
        if (type == "int") {
            const double v = ParseNumber(value, "VALUE");
            if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) {
                throw CommandError("VALUE must be a 32-bit whole number, got \"" + value + "\"");
            }
            settings.SetInt(key, static_cast<int>(v));
        } else if (type == "float") {
            settings.SetFloat(key, static_cast<float>(ParseNumber(value, "VALUE")));
        } else if (type == "string") {
            settings.SetString(key, value);
        } else {
            throw CommandError("type must be int, float or string, got \"" + type + "\"");
        }
        if (!settings.Flush()) {
            throw CommandError("the stored settings could not be written");
        }
        return {{"ok", true}};
    }
    if (args.size() != 1) {
        throw CommandError("usage: settings [KEY]");
    }
    const auto type = settings.TypeOf(args[0]);
    if (!type) {
        throw CommandError("no such setting: " + args[0]);
    }
    nlohmann::json out{{"key", args[0]}, {"type", TypeName(*type)}};
    switch (*type) {
        case engine::ISettings::ValueType::Int:
            out["value"] = settings.GetInt(args[0]);
            break;
        case engine::ISettings::ValueType::Float:
            out["value"] = settings.GetFloat(args[0]);
            break;
        case engine::ISettings::ValueType::String:
            out["value"] = settings.GetString(args[0]);
            break;
    }
    return out;
}

nlohmann::json Driver::CmdAd(const Args& args) {
    LiveEngine();
    auto& video = _session->RewardedVideo();
    if (args.size() != 1) {
        throw CommandError("usage: ad finish | ad skip | ad none | ad available");
    }
    if (args[0] == "finish" || args[0] == "skip") {
        if (!(args[0] == "finish" ? video.FinishNow() : video.SkipNow())) {
            throw CommandError("no video is showing");
        }
    } else if (args[0] == "none" || args[0] == "available") {
        video.SetAvailable(args[0] == "available");
    } else {
        throw CommandError("usage: ad finish | ad skip | ad none | ad available");
    }
    return {{"ok", true}, {"showing", video.IsShowing()}};
}

nlohmann::json Driver::CmdStore(const Args& args) {
    LiveEngine();
    auto& store = _session->Store();
    if (args.size() == 2 && args[0] == "buy") {
        // What a coin-shop button does: the purchase of one listing by its id.
        auto* iap = GlobalRefs::IAP;
        if (!iap) {
            throw CommandError("the coin store is not in this scene");
        }
        const double id = ParseNumber(args[1], "ID");
        if (id != std::floor(id) || !iap->Listings().count(static_cast<int>(id))) {
            throw CommandError("no store listing with id " + args[1]);
        }
        iap->PurchaseCoins(static_cast<int>(id));
        return {{"ok", true}, {"pending", store.HasPendingPurchase()}};
    }
    if (args.size() == 1 && (args[0] == "approve" || args[0] == "decline")) {
        if (!(args[0] == "approve" ? store.Approve() : store.Decline())) {
            throw CommandError("no purchase is waiting for an answer");
        }
        return {{"ok", true}};
    }
    throw CommandError("usage: store buy ID | store approve | store decline");
}

nlohmann::json Driver::CmdScene() {
    auto& scenes = LiveEngine().Scenes();
    nlohmann::json loaded = nlohmann::json::array();
    for (const auto& s : scenes.LoadedScenes()) {
        loaded.push_back({{"index", s->BuildIndex()}, {"name", s->Name()}});
    }
    const auto* active = scenes.ActiveScene();
    return {{"active", active ? nlohmann::json(active->Name()) : nlohmann::json()},
            {"loaded", std::move(loaded)},
            {"loading", scenes.IsLoading()}};
}

int Driver::Run(std::istream& in, std::ostream& out) {
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        if (line.compare(first, 4, "exit") == 0 && line.find_first_not_of(" \t", first + 4) == std::string::npos) {
            break;
        }
        out << Execute(line.substr(first)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
    }
    return 0;
}

}  // namespace fe
