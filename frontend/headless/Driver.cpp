/*
 * Runs the game without a screen, one text command at a time, and answers each command it executes
 * with a JSON object on a line of its own. Run reads and filters the lines, Execute splits a line
 * into words, and Dispatch finds the handler in the Commands table and calls it. Handlers reach
 * the game through LiveEngine and the session, and signal a bad request by throwing CommandError,
 * which Execute turns into an error answer. The clock and the log belong to the driver rather than
 * the session, so they carry on across a restart. Time moves only when a command moves it, so the
 * same commands can be replayed at a chosen date and frame length.
 */
#include "frontend/headless/Driver.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GlobalRefs.h"
#include "app/TutorialManager.h"
#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/Saturate.h"
#include "events/LocalEvent.h"
#include "events/LocalEventManager.h"
#include "minigames/MiniGamesScreen.h"
#include "monetization/FlashSaleManager.h"
#include "monetization/IAPManager.h"
#include "monetization/ShopItemView.h"
#include "progression/BadgeDb.h"
#include "scenes/SceneIndex.h"
#include "scenes/ShopCatalog.h"

namespace fe {

namespace {

// A command error: reported to the caller as {"error": ...}, never a crash.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the whole text as one finite double or throws with the name in what. An empty text, a
// trailing character as in "5s", or a value too large for a double such as "1e999" is refused, so
// callers can calculate with the result without checking it again.
double ParseNumber(const std::string& text, const char* what) {
    double v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    // This is what lets "clock +60" pass its argument on with the sign still attached.
    if (!text.empty() && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Three separate checks are needed: ec catches text that is no number or is out of range, ptr
    // catches characters left over after a number, and isfinite catches "inf" and "nan", which
    // from_chars reads as valid doubles.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        throw CommandError(std::string(what) + " must be a number, got \"" + text + "\"");
    }
    return v;
}

// A number that must lie in [low, high]: refused, with the range in the answer, before
// anything runs, so no later arithmetic ever sees a value it cannot hold.
double ParseNumberIn(const std::string& text, const char* what, double low, double high, const char* unit = "") {
    const double v = ParseNumber(text, what);
    // Both ends are allowed. A NaN would slip through, since it compares false with both bounds,
    // but ParseNumber has already refused it.
    if (v < low || v > high) {
        throw CommandError(fmt::format("{} must be between {} and {}{}, got \"{}\"", what, low, high, unit, text));
    }
    return v;
}

// Parses a whole number from 0 to high, both included. The integer form of from_chars stops at a
// point or an exponent, so "2.5" and "1e3" leave characters over and are refused. A minus sign
// does parse, which is why v < 0 is tested as well. A plus sign is refused here, unlike in
// ParseNumber.
long ParseCount(const std::string& text, const char* what, long high) {
    long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < 0 || v > high) {
        throw CommandError(fmt::format("{} must be a whole number between 0 and {}, got \"{}\"", what, high, text));
    }
    return v;
}

// A money amount for an answer: JSON has no infinity, so those are written as the save
// document writes them.
nlohmann::json Amount(double value) {
    // The JSON library writes a non-finite number as null, which a caller could not tell from a
    // value that is absent. Text keeps the three cases apart, so a reader of these fields must
    // accept either a number or one of these strings.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// These words are the same ones that "settings set" accepts as its type argument, so a type read
// from an answer can be sent back unchanged. Change both places together.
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
    // Each round skips the blanks before a word and then moves to the blank that ends it. With n =
    // 3, "set title string Big Shop" leaves pos on the blank after "string", and the result is
    // "Big Shop".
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
    // Just the one blank that ends the last skipped word is dropped. Further blanks belong to the
    // value, so two blanks before a text give a text that starts with one.
    return pos + 1 <= text.size() ? text.substr(pos + 1) : "";
}

// Frame lengths beyond this are refused: a frame of hours would hide every per-frame rule.
constexpr double MaxFrameSeconds = 10.0;
// The most frames one command may run, so a typo cannot hang a test.
constexpr long MaxFramesPerCommand = 10'000'000;
// Taps and wheel notches far beyond the screen mean a typo, not a gesture.
constexpr double MaxPointerUnits = 100'000.0;
constexpr double MaxNotches = 1000.0;
// Where the coin store's packs are and the control that opens it.
constexpr const char* CoinStoreCardPath = "Panels/CoinStore/Card";
constexpr const char* CoinStoreDoorPath = "MainScreen/TopBar/Coins";
// The device clock stays inside the years every stored date can be written in.
constexpr engine::DateTime EarliestClock{0};
// The last whole second the clock may reach. CmdClock and RefusePastLatestClock both measure the
// room left against it.
const engine::DateTime LatestClock = engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59);

// The result is signed: negative when "to" lies before "from". CmdClock relies on this to get its
// lower bound, the distance back to EarliestClock.
double SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<double>((to - from).count()) / engine::DateTime::TicksPerSecond;
}

}  // namespace

// Called with the whole span before the first frame runs, so a request that is too long changes
// nothing, instead of stopping halfway with the clock at its end.
void Driver::RefusePastLatestClock(double seconds) const {
    const double room = SecondsBetween(_clock.Now(), LatestClock);
    // The room is compared unrounded, while the message shows it rounded down, so the number of
    // seconds it names does fit if the caller tries it next.
    if (seconds > room) {
        throw CommandError(
            fmt::format("the frames would move the clock past {}, {} seconds from now; set it back first",
                        LatestClock.ToIso8601(), std::floor(room)));
    }
}

// Without a start time in the options the clock begins at the machine's current local time; after
// that it moves only by commands. The session is started last because it takes the clock, the log
// and the options, which must be ready by then.
Driver::Driver(const Options& options)
    : _options(options),
      _clock(options.clockStart.value_or(engine::DateTime::FromUnixLocal(std::chrono::system_clock::now()))) {
    if (options.echoLog) {
        // Echoed lines go to standard error, which keeps them out of the JSON answers when those
        // are written to standard output.
        _log.SetEcho([](const std::string& line) { std::cerr << line << '\n'; });
    }
    StartSession();
}

Driver::~Driver() = default;

// Used for the first start and for the restart command. The clock is not set back, so time moved
// by earlier commands still counts for the new session, which is how time away from the game can
// be played through.
void Driver::StartSession() {
    // The old session is destroyed before the new one is built. Assigning directly would construct
    // the new one first, and for a while two sessions would work on the same data folder, clock
    // and log.
    _session.reset();
    GameSession::Options o;
    o.dataFolder = _options.dataFolder;
    o.opener = platform::LocalDevice::Opener::Record;
    _session = std::make_unique<GameSession>(o, _clock, _log);
}

// The gate to the running game: throws once the session has quit. Some handlers call it and ignore
// the result, purely to refuse the command at that point before they touch _session.
engine::Engine& Driver::LiveEngine() {
    if (!_session || _session->HasQuit()) {
        throw CommandError("the game has quit; use restart");
    }
    return _session->Engine();
}

// Runs count frames of the same length and then delivers the reminders that have come due. The
// reminders are checked once per call, not once per frame, and also when count is 0.
void Driver::RunFrames(long count, double seconds) {
    auto& engine = LiveEngine();
    for (long i = 0; i < count; ++i) {
        // The clock moves before the frame so that code in the frame which reads the date sees the
        // time at the frame's end. Both get the same length in real seconds; a time scale slows or
        // speeds game time, not this clock.
        _clock.Advance(seconds);
        engine.Frame(seconds);
    }
    // As a phone would, once the time has moved: a reminder due during these frames shows now.
    _session->Reminders().DeliverDue();
}

// Returns a reference, so callers need no null check: a path that finds nothing ends the command
// with an error. An inactive object can be found too, so callers that need an active one must
// check that themselves.
engine::GameObject& Driver::FindObject(const std::string& path) {
    auto* o = LiveEngine().Find(path);
    if (!o) {
        throw CommandError("no such object: " + path);
    }
    return *o;
}

// Runs one command line and returns its answer. Errors derived from std::exception become an
// "error" field, so the caller can go on with the next line. What a command did before it failed
// is not undone.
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
    // When nothing but blanks follows the command, find_first_not_of gives npos and erase removes
    // everything, leaving an empty rest.
    rest.erase(0, rest.find_first_not_of(' '));
    try {
        auto answer = Dispatch(command, args, rest);
        // The game asked to end (a quit button, the back key twice): the quit notice follows,
        // as the platform would send it.
        if (_session && !_session->HasQuit() && _session->Device().QuitRequested()) {
            // The HasQuit test above keeps the notice from being sent twice, for example after the
            // quit command itself. The answer of the command that led to the quit gets an extra
            // field, so the caller learns that restart is needed before most further commands.
            _session->Quit();
            answer["quit"] = true;
        }
        return answer;
    } catch (const CommandError& e) {
        // CommandError derives from std::exception, so this handler has to stand before the
        // general one; its text goes out unchanged, without the "command failed" prefix.
        return {{"error", e.what()}};
    } catch (const std::exception& e) {
        return {{"error", std::string("command failed: ") + e.what()}};
    }
}

// The single table behind Dispatch, the help answer and the Markdown table: an entry added here
// appears in all three. A handler gets the arguments split into words and also the raw text after
// the command, which matters to those whose last argument may hold blanks.
const std::vector<Driver::Command>& Driver::Commands() {
    // Handlers are plain functions over the driver, so the table is one constant for the process.
    static const std::vector<Command> commands = {
        {"frames",
         {"frames N [DT]"},
         "run N frames of DT seconds (default 1/60)",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdFrames(a); }},
        {"advance",
         {"advance S"},
         "run frames of 1/60 s until S seconds of game time have passed",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdAdvance(a); }},
        {"clock",
         {"clock", "clock +S", "clock -S", "clock set ISO8601"},
         "read or move the device clock",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdClock(a); }},
        {"click",
         {"click PATH"},
         "press a button directly",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdClick(a); }},
        {"press",
         {"press PATH"},
         "a finger on an object's centre, through hit testing",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdPress(a); }},
        {"tap",
         {"tap X Y"},
         "a finger at a point of the 1080 x 1920 layout, through hit testing",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdTap(a); }},
        {"scroll",
         {"scroll PATH NOTCHES"},
         "the mouse wheel over an object",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdScroll(a); }},
        {"type",
         {"type PATH TEXT"},
         "fill an input field",
         [](Driver& d, const Args& a, const std::string& r) { return d.CmdType(a, r); }},
        {"get",
         {"get PATH"},
         "an object's state: active, text, fill, an image's picture and colour, interactable",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdGet(a); }},
        {"tree",
         {"tree [PATH]"},
         "the object tree, children in sibling order with their index",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdTree(a); }},
        {"scene",
         {"scene"},
         "the loaded scenes",
         [](Driver& d, const Args&, const std::string&) { return d.CmdScene(); }},
        {"state",
         {"state"},
         "the numbers behind the labels: balance, coins, investors and claimable investors, lifetime earnings, "
         "level and XP; the mini-games' free tries, pool size, pending refill and open visit; per business units "
         "owned, next unit's price, income per second, cycle time, managed; the random events: whether they can come, "
         "the next one's time, the last one started, each business's "
         "profit factor; the shop's boosters (multipliers, video boost, lootboxes, micromanager, one-time items "
         "bought) and the enhanced businesses; badges earned; upgrade item levels",
         [](Driver& d, const Args&, const std::string&) { return d.CmdState(); }},
        {"pause",
         {"pause"},
         "the platform's pause notice",
         [](Driver& d, const Args&, const std::string&) {
             // Called for its check alone, so a notice to a game that has quit is answered with an
             // error.
             d.LiveEngine();
             d._session->Pause();
             return nlohmann::json{{"ok", true}};
         }},
        {"resume",
         {"resume"},
         "the platform's resume notice",
         [](Driver& d, const Args&, const std::string&) {
             d.LiveEngine();
             d._session->Resume();
             return nlohmann::json{{"ok", true}};
         }},
        {"quit",
         {"quit"},
         "the platform's quit notice",
         [](Driver& d, const Args&, const std::string&) {
             d.LiveEngine();
             d._session->Quit();
             return nlohmann::json{{"ok", true}};
         }},
        {"restart",
         {"restart"},
         "start the game again from the stored settings",
         [](Driver& d, const Args&, const std::string&) {
             // No LiveEngine check here, because this command has to work after the game has quit.
             d.StartSession();
             return nlohmann::json{{"ok", true}};
         }},
        {"settings",
         {"settings [KEY]", "settings set KEY int|float|string VALUE"},
         "read or write stored settings",
         [](Driver& d, const Args& a, const std::string& r) { return d.CmdSettings(a, r); }},
        {"log",
         {"log"},
         "log lines since the last call",
         [](Driver& d, const Args&, const std::string&) {
             // Taking the lines also marks them as read, so the next call returns only newer ones.
             // The log outlives the session, so this works after a quit as well.
             return nlohmann::json{{"lines", d._log.TakeNew()}};
         }},
        {"back",
         {"back"},
         "the phone's back key: closes the topmost popup or panel, else arms the exit hint",
         [](Driver& d, const Args&, const std::string&) {
             d.LiveEngine().Events().Back();
             return nlohmann::json{{"ok", true}};
         }},
        {"store",
         {"store buy ID", "store approve", "store decline"},
         "press a coin-store pack's button as a player would; answer the sandbox store",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdStore(a); }},
        {"draworder",
         {"draworder [PATH]"},
         "the drawn objects (under PATH) in drawing order, the topmost last",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdDrawOrder(a); }},
        {"ad",
         {"ad finish", "ad skip", "ad none", "ad available"},
         "answer the sandbox video player, or say whether a video is ready",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdAd(a); }},
        {"random",
         {"random", "random seed HEX16"},
         "the game's generator state, or set it so the draws that follow are known",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdRandom(a); }},
        {"notifications",
         {"notifications"},
         "the reminders pending (title, body, due local time) and shown, after showing what is due",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdNotifications(a); }},
        {"audio",
         {"audio"},
         "the master volume and the clips played since the last call (name and volume heard), with their count",
         [](Driver& d, const Args& a, const std::string&) { return d.CmdAudio(a); }},
        {"help", {"help"}, "this table", [](Driver& d, const Args&, const std::string&) { return d.CmdHelp(); }},
        {"exit",
         {"exit"},
         "end the input: the driver stops reading",
         [](Driver&, const Args&, const std::string&) {
             // Reached when Execute is called directly. Run recognises a plain "exit" line itself
             // and stops without an answer.
             return nlohmann::json{{"ok", true}};
         }},
    };
    return commands;
}

// Builds the same table as the help command, as Markdown with one row per command. Several forms
// of a command share a cell, so clock begins with `clock` / `clock +S`.
std::string Driver::CommandTableMarkdown() {
    std::string table = "| command | effect |\n|---|---|\n";
    for (const auto& command : Commands()) {
        std::string forms;
        for (const auto* usage : command.usage) {
            std::string form = usage;
            // A bar inside a cell would end it.
            for (std::size_t at = form.find('|'); at != std::string::npos; at = form.find('|', at + 2)) {
                // The bar becomes two characters, a backslash and the bar, so the search resumes
                // two places on. Resuming one place on would find the same bar again and never
                // end.
                form.replace(at, 1, "\\|");
            }
            forms += (forms.empty() ? "`" : " / `") + form + "`";
        }
        table += "| " + forms + " | " + command.effect + " |\n";
    }
    return table;
}

nlohmann::json Driver::CmdHelp() const {
    nlohmann::json commands = nlohmann::json::array();
    for (const auto& command : Commands()) {
        commands.push_back({{"name", command.name}, {"usage", command.usage}, {"effect", command.effect}});
    }
    return {{"commands", std::move(commands)}};
}

// Looks the command up by exact, case-sensitive name. args and rest hold the same text in two
// forms, split and unsplit; each handler checks its own number of arguments.
nlohmann::json Driver::Dispatch(const std::string& command, const Args& args, const std::string& rest) {
    for (const auto& entry : Commands()) {
        if (command == entry.name) {
            return entry.handler(*this, args, rest);
        }
    }
    throw CommandError("unknown command: " + command + " (help lists them)");
}

// Runs N frames whatever the time scale is, so it also works while game time is stopped. A DT of 0
// is allowed and runs frames without moving the clock.
nlohmann::json Driver::CmdFrames(const Args& args) {
    if (args.empty() || args.size() > 2) {
        throw CommandError("usage: frames N [DT]");
    }
    const long n = ParseCount(args[0], "N", MaxFramesPerCommand);
    const double dt = args.size() > 1 ? ParseNumberIn(args[1], "DT", 0.0, MaxFrameSeconds, " seconds")
                                      : DefaultFrameSeconds;
    // Even with both arguments in range the product can be large: ten million frames of 10 s are
    // 100,000,000 s, more than three years. So the total is checked against the end of the
    // calendar as well.
    RefusePastLatestClock(static_cast<double>(n) * dt);
    RunFrames(n, dt);
    const auto& time = LiveEngine().GetTime();
    return {{"ok", true}, {"frame", time.FrameCount()}, {"time", time.TimeSinceStartup()}};
}

// Measures game time, not clock time: it runs default frames until TimeSinceStartup has grown by
// S. The last frame may pass the target by less than its own length, and an S of 0 runs no frame.
nlohmann::json Driver::CmdAdvance(const Args& args) {
    if (args.size() != 1) {
        throw CommandError("usage: advance S");
    }
    auto& engine = LiveEngine();
    const float scale = engine.GetTime().TimeScale();
    // With a time scale of 0 the target would never be reached, and the divisions by scale below
    // need a value above 0.
    if (scale <= 0.0f) {
        throw CommandError("game time is stopped (time scale 0); use frames");
    }
    // What the most frames one command may run cover at the current time scale; a longer span is
    // refused before the first frame rather than after millions of them.
    const double most = std::floor(static_cast<double>(MaxFramesPerCommand) * DefaultFrameSeconds * scale);
    // At scale 1 the limit is ten million frames of 1/60 s, rounded down to 166666 s; at scale 0.5
    // it is 83333 s.
    const double seconds = ParseNumberIn(args[0], "S", 0.0, most, " seconds (longer spans: frames N DT)");
    // Frames at a time scale below 1 move the clock further than the game time they add.
    RefusePastLatestClock(seconds / scale);
    const double target = engine.GetTime().TimeSinceStartup() + seconds;
    long frames = 0;
    while (engine.GetTime().TimeSinceStartup() < target) {
        // The game may change its time scale during any frame, so the check made at the start is
        // repeated. Frames already run stay run when this throws.
        if (engine.GetTime().TimeScale() <= 0.0f) {
            throw CommandError("game time is stopped (time scale 0); use frames");
        }
        // The limit worked out above assumed the starting time scale. If the game slows down on
        // the way, the same span takes more frames, and this count is what ends the loop.
        if (++frames > MaxFramesPerCommand) {
            throw CommandError("advance needs more than 10000000 frames; use a longer frame with frames N DT");
        }
        RunFrames(1, DefaultFrameSeconds);
    }
    return {{"ok", true}, {"frames", frames}, {"time", engine.GetTime().TimeSinceStartup()}};
}

// Without arguments it only reads the clock. Moving the clock runs no frames: the game notices the
// new date when its next frame runs or its next notice arrives. It does not ask for a live engine,
// so the clock can also be moved between a quit and a restart.
nlohmann::json Driver::CmdClock(const Args& args) {
    if (args.size() == 1) {
        const auto& a = args[0];
        // The sign is required, so that "clock 60" is refused instead of being taken for either a
        // move or a time to set.
        if (a.empty() || (a[0] != '+' && a[0] != '-')) {
            throw CommandError("usage: clock +S | clock -S | clock set ISO8601");
        }
        // Both ends keep the clock inside the years a stored date can hold.
        const auto now = _clock.Now();
        // Both bounds are rounded toward zero, so the largest accepted move still ends inside the
        // range. If the clock stands 100.4 s after the earliest date, the lower bound is -100, not
        // -101.
        _clock.Advance(ParseNumberIn(a, "S", std::ceil(SecondsBetween(now, EarliestClock)),
                                     std::floor(SecondsBetween(now, LatestClock)),
                                     " seconds (the clock stays within the years 1 to 9999)"));
    } else if (args.size() == 2 && args[0] == "set") {
        auto parsed = engine::DateTime::ParseIso8601(args[1]);
        // A date whose offset moves it past either end in local time is refused with the rest.
        if (!parsed) {
            throw CommandError(
                fmt::format("the clock must stay between {} and {} local time, and {} is not an "
                            "ISO 8601 date-time within them",
                            EarliestClock.ToIso8601(), LatestClock.ToIso8601(), args[1]));
        }
        _clock.Set(*parsed);
    } else if (!args.empty()) {
        throw CommandError("usage: clock +S | clock -S | clock set ISO8601");
    }
    // A plain read delivers nothing. After a move, reminders whose time has been reached are shown
    // at once, as they are after RunFrames.
    if (!args.empty() && _session) {
        _session->Reminders().DeliverDue();
    }
    return {{"clock", _clock.Now().ToIso8601()}};
}

// Gathers what the get command reports: the common fields first, then whatever each component
// adds.
nlohmann::json Driver::Describe(const engine::GameObject& object) const {
    nlohmann::json out;
    out["path"] = object.Path();
    out["active"] = object.ActiveInHierarchy();
    out["activeSelf"] = object.ActiveSelf();
    out["siblingIndex"] = object.SiblingIndex();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        types.push_back(c->TypeName());
        // Components write into the same JSON object as the common fields, so a component should
        // not reuse one of the names set in this method.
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

// Builds the node for one object and calls itself for the children with one level less. "active"
// is the object's own switch here, whereas Describe reports the state in the hierarchy under that
// name.
nlohmann::json Driver::TreeOf(const engine::GameObject& object, int depth) const {
    nlohmann::json node;
    node["name"] = object.Name();
    node["active"] = object.ActiveSelf();
    node["index"] = object.SiblingIndex();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        types.push_back(c->TypeName());
    }
    node["components"] = std::move(types);
    // An object without children has no "children" field at all. One that has children at depth 0
    // gets an empty array, which shows that the tree was cut there and not that it ended.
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

// With a path the answer is that object's own node; without one it is a list of the loaded scenes,
// each with its root objects.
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

// Presses the button without hit testing, so it works even when something else is drawn on top of
// it. Use press or tap to learn whether a finger would reach it.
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
    // Click reports by its result whether the press was taken; a false is turned into an error, so
    // a caller does not mistake a refused press for a success.
    if (!button->Click()) {
        throw CommandError("button is not interactable: " + args[0]);
    }
    return {{"ok", true}};
}

// Sends a finger down and up at one point with no frame between them. Both coordinates are checked
// before any event is sent.
nlohmann::json Driver::CmdTap(const Args& args) {
    if (args.size() != 2) {
        throw CommandError("usage: tap X Y (reference layout units, 1080 x 1920)");
    }
    const engine::Vec2 at{static_cast<float>(ParseNumberIn(args[0], "X", -MaxPointerUnits, MaxPointerUnits)),
                          static_cast<float>(ParseNumberIn(args[1], "Y", -MaxPointerUnits, MaxPointerUnits))};
    auto& events = LiveEngine().Events();
    // The hit is looked up before the events, because the press may close or move what lies under
    // the point, and a later lookup would then name a different object.
    auto* hit = events.HitTest(at);
    events.PointerDown(at);
    events.PointerUp(at);
    // "hit" is null when nothing lies under the point; the tap itself still counts as done.
    return {{"ok", true}, {"hit", hit ? nlohmann::json(hit->Path()) : nlohmann::json()}};
}

nlohmann::json Driver::CmdPress(const Args& args) {
    if (args.size() != 1) {
        throw CommandError("usage: press PATH");
    }
    // A press at the object's centre goes through hit testing, as a finger would:
    // whatever is drawn on top there takes it.
    const auto r = FindObject(args[0]).WorldRect();
    // A rectangle at x = 40 with width 200 gives "140.000000". Passing through CmdTap as text
    // means its range check and its "hit" field apply here too; compare that field with PATH to
    // see whether the object itself took the press.
    return CmdTap({std::to_string(r.x + r.width / 2), std::to_string(r.y + r.height / 2)});
}

nlohmann::json Driver::CmdScroll(const Args& args) {
    if (args.size() != 2) {
        throw CommandError("usage: scroll PATH NOTCHES");
    }
    const auto r = FindObject(args[0]).WorldRect();
    // The wheel is sent to the point at the object's centre and not to the object, so what lies
    // there decides who scrolls. A bad NOTCHES throws while the arguments are evaluated, before
    // the event is sent.
    LiveEngine().Events().Wheel({r.x + r.width / 2, r.y + r.height / 2},
                                static_cast<float>(ParseNumberIn(args[1], "NOTCHES", -MaxNotches, MaxNotches)));
    return {{"ok", true}};
}

// Sets the field directly, without a tap and without checking that it is active. With no TEXT
// after the path, AfterWords returns an empty text and the field is emptied.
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
    // SetText is followed by EndEdit because filling in the text and finishing the entry are
    // separate steps for the field. The answer then reads the text back from the field, so it
    // shows what the field holds and not merely what was sent.
    field->SetText(text);
    field->EndEdit();
    return {{"ok", true}, {"text", field->Text()}};
}

// Uses the session without asking for a live engine, so the settings can be read and changed after
// a quit, ready for a restart.
nlohmann::json Driver::CmdSettings(const Args& args, const std::string& rest) {
    auto& settings = _session->Settings();
    if (args.empty()) {
        nlohmann::json all = nlohmann::json::object();
        // The listing gives every value as its stored text, with the type beside it. Reading a
        // single key below gives a JSON number for int and float instead.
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
            // The number is parsed as a double, so "1e3" and "5.0" are accepted and "2.5" is not.
            // A double holds every 32-bit integer exactly, and the range has to be checked before
            // the cast, which is undefined for a value that does not fit.
            if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) {
                throw CommandError("VALUE must be a 32-bit whole number, got \"" + value + "\"");
            }
            settings.SetInt(key, static_cast<int>(v));
        } else if (type == "float") {
            // A double beyond the float range would be stored as infinity.
            const double most = std::numeric_limits<float>::max();
            settings.SetFloat(key, static_cast<float>(ParseNumberIn(value, "VALUE", -most, most)));
        } else if (type == "string") {
            settings.SetString(key, value);
        } else {
            throw CommandError("type must be int, float or string, got \"" + type + "\"");
        }
        // Written out at once rather than left for a later save, so that a failed write is
        // reported by the command that caused it.
        if (!settings.Flush()) {
            throw CommandError("the stored settings could not be written");
        }
        return {{"ok", true}};
    }
    if (args.size() != 1) {
        throw CommandError("usage: settings [KEY]");
    }
    // Asking for the type first tells a missing key from one that holds 0 or an empty text, and it
    // picks the getter that matches the stored value.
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
        // Both calls return false when there is no video to answer, so a finish or skip sent too
        // early is an error and not a silent success.
        if (!(args[0] == "finish" ? video.FinishNow() : video.SkipNow())) {
            throw CommandError("no video is showing");
        }
    } else if (args[0] == "none" || args[0] == "available") {
        // Changes only whether a video can be offered; it does not answer one that is already
        // showing.
        video.SetAvailable(args[0] == "available");
    } else {
        throw CommandError("usage: ad finish | ad skip | ad none | ad available");
    }
    return {{"ok", true}, {"showing", video.IsShowing()}};
}

// A purchase takes two commands: buy presses the pack's button, and approve or decline then gives
// the store's answer. Between them other commands can run, for instance frames or a look at the
// screen while the purchase is waiting.
nlohmann::json Driver::CmdStore(const Args& args) {
    LiveEngine();
    auto& store = _session->Store();
    if (args.size() == 2 && args[0] == "buy") {
        // A player opens the coin store from the coin badge and presses a pack's button; the
        // driver does the same, so whatever the button does on the way (its sound, its check,
        // a refusal on screen) happens here too.
        const double id = ParseNumber(args[1], "ID");
        // The ID becomes part of an object path, so "store buy 3" looks for
        // Panels/CoinStore/Card/Pack3/BuyButton. Saturating keeps a huge number within int instead
        // of making an undefined cast.
        const std::string pack = fmt::format("{}/Pack{}/BuyButton", CoinStoreCardPath, engine::SaturateToInt(id));
        auto* button = LiveEngine().Find(pack);
        // The path was built from a whole number, so an ID such as 2.5 could still find some pack.
        // Comparing the ID with its floor refuses it.
        if (id != std::floor(id) || button == nullptr) {
            throw CommandError("the coin store has no pack with id " + args[1]);
        }
        // The button can be found while the store is closed, because Find also returns inactive
        // objects. Then the store's door is pressed first. If the store is already open, the door
        // is left alone.
        if (!button->ActiveInHierarchy()) {
            auto* door = LiveEngine().Find(CoinStoreDoorPath);
            if (door == nullptr || !door->ActiveInHierarchy()) {
                throw CommandError(std::string("the coin store is closed and its door is hidden: ") +
                                   CoinStoreDoorPath);
            }
            CmdClick({CoinStoreDoorPath});
        }
        // CmdClick checks the button again, so if the door did not open the store, or the pack
        // cannot be pressed, the command ends with that error.
        CmdClick({pack});
        // "pending" may be false although the press succeeded: the button can refuse the purchase
        // on the way. Only when it is true is there something for approve or decline to answer.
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

nlohmann::json Driver::CmdDrawOrder(const Args& args) {
    if (args.size() > 1) {
        throw CommandError("usage: draworder [PATH]");
    }
    auto& engine = LiveEngine();
    std::string under;
    if (args.size() == 1) {
        // The object's own path is used instead of the argument, so that it compares equal to the
        // paths the walk reports.
        under = FindObject(args[0]).Path();
    }
    // The order the front end draws and the pointer and the back key search: later is on top.
    nlohmann::json order = nlohmann::json::array();
    engine::DrawList::Walk(engine, [&](engine::GameObject& object, const engine::Rect&, const engine::Rect&) {
        std::string path = object.Path();
        // The slash keeps the filter to whole names: under "Panels/Shop" the object
        // "Panels/Shop/Card" is listed, but "Panels/ShopInfo" is not. The object itself is
        // included when it is drawn.
        if (under.empty() || path == under || path.starts_with(under + "/")) {
            order.push_back(std::move(path));
        }
    });
    return {{"order", std::move(order)}};
}

// Reads or sets the generator in the player's data. Reading the state, and setting it again later,
// repeats the same draws from that point on.
nlohmann::json Driver::CmdRandom(const Args& args) {
    LiveEngine();
    auto* pdata = GlobalRefs::PlayerData;
    if (pdata == nullptr) {
        throw CommandError("the game scene is not loaded yet");
    }
    // The arguments follow the command word, which is not among them.
    if (args.size() == 2 && args[0] == "seed") {
        // The text is parsed before anything is set, so a malformed state leaves the generator as
        // it was.
        const auto state = engine::GameRandom::ParseState(args[1]);
        if (!state) {
            throw CommandError("a generator state is sixteen hex digits, got \"" + args[1] + "\"");
        }
        pdata->Random.SetState(*state);
    } else if (!args.empty()) {
        throw CommandError("usage: random | random seed HEX16");
    }
    return {{"state", pdata->Random.StateText()}};
}

// Collects the game's numbers straight from its objects, so they are free of the labels' rounding
// and formatting. Some parts depend on what is loaded: "miniGames", "events" and "online" are left
// out when their source is missing, while "coins" and "flashSale" are then null.
nlohmann::json Driver::CmdState() {
    LiveEngine();
    auto* balance = GlobalRefs::BalanceManager;
    auto* pdata = GlobalRefs::PlayerData;
    // These two are needed by nearly every field below, so without them the command is refused as
    // a whole. The other references are tested one by one where they are used.
    if (balance == nullptr || pdata == nullptr) {
        throw CommandError("the game scene is not loaded yet");
    }
    nlohmann::json out;
    out["balance"] = Amount(balance->Balance);
    out["coins"] = GlobalRefs::IAP != nullptr ? nlohmann::json(GlobalRefs::IAP->Coins()) : nlohmann::json();
    out["investors"] = Amount(pdata->Investors);
    // Rounded down to whole investors: a calculated 12.9 is reported as 12.
    out["claimableInvestors"] = Amount(std::floor(balance->CalcBonusPercentage()));
    out["lifetimeEarnings"] = Amount(pdata->LifetimeEarnings);
    out["level"] = pdata->Level;
    out["xp"] = pdata->CurrentXP;
    out["xpLevelLimit"] = pdata->XPLevelLimit;
    // Lootboxes and the daily bonus streak.
    out["availableRewards"] = pdata->AvailableRewards;
    out["consecutiveDaysEntered"] = pdata->ConsecutiveDaysEntered;
    out["dailyBonusGathered"] = pdata->DailyBonusGathered;
    out["currentOfferExpires"] = pdata->CurrentOfferExpires.ToIso8601();
    out["dateOfferClicked"] = pdata->DateOfferClicked.ToIso8601();
    if (const auto* games = GlobalRefs::MiniGamesScreen) {
        const auto refill = games->RefillDate();
        // Indexed by the numeric value of the visit state, so the order here must follow that
        // enum, and a new state needs an entry at its place.
        static constexpr const char* Visits[] = {"none", "free", "coins", "ad"};
        out["miniGames"] = {
            {"freeTries", games->CurTries()},
            {"maxTries", games->MaxTries},
            {"refillDate", LocalData::IsNeverSet(refill) ? nlohmann::json() : nlohmann::json(refill.ToSettingsText())},
            {"visit", Visits[static_cast<int>(games->Visit())]},
        };
    }
    nlohmann::json businesses = nlohmann::json::array();
    for (const auto* gen : balance->Generators) {
        if (gen == nullptr) {
            continue;
        }
        const auto owned = pdata->OwnedGenerators.find(gen->Id);
        // A business the player has never bought has no entry in the map, which counts as 0 units.
        // The next price below is then the price of one unit on top of that number.
        const int units = owned == pdata->OwnedGenerators.end() ? 0 : owned->second;
        // Income and the actual cycle time are worked out by the view. A generator without one
        // reports an income of 0 and its basic cycle time.
        const auto* view = gen->GetGameObject().GetComponent<SimpleGeneratorView>();
        businesses.push_back({
            {"id", gen->Id},
            {"name", gen->Name},
            {"owned", units},
            {"nextPrice", Amount(BalanceManager::PriceOfUnits(*gen, 1, units))},
            {"incomePerSecond", Amount(view != nullptr ? view->IncomePerSecond() : 0.0)},
            {"cycleSeconds", Amount(view != nullptr ? view->ActualTimeToGenerate() : gen->TimeToGenerate)},
            {"managed", pdata->HiredManagers.contains(gen->Id)},
        });
    }
    out["businesses"] = std::move(businesses);
    // The random events: whether they can come, when the next one is due, the last one started
    // in this session, and the profit factor each business runs at since the balance manager's start.
    const auto* gameScene = LiveEngine().Scenes().GetSceneByIndex(GameSceneIndex);
    if (const auto* events = gameScene != nullptr ? gameScene->FindComponent<LocalEventManager>() : nullptr) {
        nlohmann::json efficiencies = nlohmann::json::array();
        for (const auto* gen : balance->Generators) {
            // Empty slots are skipped just as in the businesses loop above, so entry i here
            // belongs to entry i of "businesses". Keep the two conditions alike.
            if (gen != nullptr) {
                efficiencies.push_back(Amount(gen->Efficency));
            }
        }
        out["events"] = {{"canOccur", events->EventsCanOccur()},
                         {"nextEventTime", events->NextEventTime().ToSettingsText()},
                         {"lastEvent", events->LastEvent() != nullptr ? events->LastEvent()->Name() : std::string()},
                         {"efficiencies", std::move(efficiencies)}};
    }
    // The online account as the boards show it: the public id only, never the token or device id.
    if (auto* services = _session->GameServices()) {
        out["online"] = {{"signedIn", services->IsAuthenticated()}, {"playerId", services->LocalUserId()}};
    }
    // The coin shop: what the boosters have multiplied, the one-time items bought and the
    // enhanced businesses.
    {
        // JSON objects need text as keys, so the ids are written as strings. Handing a map with
        // int keys to the library directly would give an array of pairs instead.
        auto byBusiness = [](const std::map<int, double>& entries) {
            nlohmann::json m = nlohmann::json::object();
            for (const auto& [id, factor] : entries) {
                m[std::to_string(id)] = factor;
            }
            return m;
        };
        auto& settings = LiveEngine().GetSettings();
        nlohmann::json bought = nlohmann::json::array();
        for (const auto& item : ShopCatalog::All()) {
            // Whether an item was bought is read from the stored settings, not from the player
            // data; items that can be bought repeatedly are not listed.
            if (item.oneTime && ShopItemView::IsBought(settings, item.itemId)) {
                bought.push_back(item.itemId);
            }
        }
        // The keys speak of speed where the per-business fields speak of time. "lootboxes" repeats
        // the number already given as "availableRewards".
        out["boosters"] = nlohmann::json{
            {"permanentProfit", pdata->PermanentProfitMultiplier},
            {"permanentSpeed", pdata->PermanentSpeedMultiplier},
            {"runProfit", pdata->GlobalProfitMultiplier},
            {"runSpeed", pdata->GlobalSpeedMultiplier},
            {"permanentProfitByBusiness", byBusiness(pdata->PermanentProfitMultipliers)},
            {"permanentSpeedByBusiness", byBusiness(pdata->PermanentTimeMultipliers)},
            {"profitByBusiness", byBusiness(pdata->ProfitMultipliers)},
            {"speedByBusiness", byBusiness(pdata->TimeMultipliers)},
            {"videoBoost", LocalData(settings, pdata).AdvertisementMultiplier()},
            {"lootboxes", pdata->AvailableRewards},
            {"micromanager", pdata->HasMicromanager},
            {"bought", std::move(bought)},
        };
        out["enhanced"] = pdata->EnhancedGenerators;
    }
    // Badges earned this run, by id, and the levels of the repeatable upgrade items by business.
    nlohmann::json earnedBadges = nlohmann::json::array();
    for (const auto& badge : BadgeDb::Badges()) {
        if (badge.IsEarned) {
            earnedBadges.push_back(badge.Id);
        }
    }
    out["badges"] = {{"earned", std::move(earnedBadges)}, {"total", BadgeDb::Badges().size()}};
    const auto levels = [](const std::map<int, int>& map) {
        nlohmann::json byBusiness = nlohmann::json::object();
        for (const auto& [id, level] : map) {
            byBusiness[std::to_string(id)] = level;
        }
        return byBusiness;
    };
    out["itemLevels"] = {{"profit", levels(pdata->ProfitUpgradeLevel)}, {"speed", levels(pdata->SpeedUpgradeLevel)}};
    // The first-run guide on screen and the flash sale on offer.
    {
        // Like Visits, this is indexed by an enum's value and must keep the same order and length.
        static constexpr const char* GuideNames[] = {"none", "introduction", "managers", "investors"};
        // The guide is looked for in the active scene, while the events above come from the game
        // scene by its index. With no active scene, or no guide in it, the answer is "none".
        auto* guide = LiveEngine().Scenes().ActiveScene() != nullptr
                          ? LiveEngine().Scenes().ActiveScene()->FindComponent<TutorialManager>()
                          : nullptr;
        out["guide"] = guide != nullptr ? GuideNames[static_cast<int>(guide->ActiveGuide())] : "none";
        out["promotionIndex"] = pdata->CurrentPromotionIndex;
        const FlashSaleItem* offer = GlobalRefs::FlashSalesManager != nullptr ? GlobalRefs::FlashSalesManager->Current()
                                                                              : nullptr;
        // An offer can exist without a listing, and the fields below read from the listing, so
        // both are needed; otherwise "flashSale" is null.
        if (offer != nullptr && offer->Listing) {
            out["flashSale"] = {{"id", offer->Listing->StoreIdentifier},
                                {"ends", offer->ExpirationDate.ToIso8601()},
                                {"shouldHide", offer->ShouldHide},
                                {"activeOnScreen", offer->ActiveOnScreen}};
        } else {
            out["flashSale"] = nullptr;
        }
    }
    return out;
}

// "active" is null when no scene is active. "loading" tells a caller to run more frames before it
// looks for objects of the next scene.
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

// Reads until the input ends or an exit line comes. Blank lines and lines starting with # get no
// answer, so a caller that pairs answers with lines must not count them. The result is 0 even if
// commands failed; errors show only in the answers.
int Driver::Run(std::istream& in, std::ostream& out) {
    for (std::string line; std::getline(in, line);) {
        // getline removes only the line feed, so input with Windows line ends still carries a
        // carriage return, which would otherwise become part of a last argument that may hold
        // blanks.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        // Only the word alone, with blanks at most after it, ends the loop. "exit now" or "exits"
        // goes on to Execute like any other line.
        if (line.compare(first, 4, "exit") == 0 && line.find_first_not_of(" \t", first + 4) == std::string::npos) {
            break;
        }
        // dump with an indent of -1 keeps the answer on one line. Texts may hold bytes that are
        // not valid UTF-8; the replace handler substitutes them, where the default one would throw
        // here, outside the try block of Execute.
        out << Execute(line.substr(first)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A program that drives this through a pipe waits for the answer before it sends the next
        // line, so the answer must not stay in a buffer.
        out.flush();
    }
    return 0;
}

nlohmann::json Driver::CmdNotifications(const Args& args) {
    if (!args.empty()) {
        throw CommandError("usage: notifications");
    }
    LiveEngine();
    auto& reminders = _session->Reminders();
    // Delivering first moves the reminders that are due by now from pending to shown, so the two
    // lists match the current clock.
    reminders.DeliverDue();
    auto rows = [](const std::vector<platform::Reminder>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& r : list) {
            nlohmann::json row{{"title", r.title}, {"body", r.body}, {"due", r.dueLocal}};
            // "shown" appears only on reminders that carry a time of display, so a missing field
            // means that none is recorded.
            if (r.shownLocal) {
                row["shown"] = *r.shownLocal;
            }
            out.push_back(std::move(row));
        }
        return out;
    };
    return {{"pending", rows(reminders.Store().Pending())}, {"shown", rows(reminders.Store().Shown())}};
}

nlohmann::json Driver::CmdAudio(const Args& args) {
    if (!args.empty()) {
        throw CommandError("usage: audio");
    }
    auto& audio = LiveEngine().Audio();
    nlohmann::json played = nlohmann::json::array();
    // Draining empties the list of played clips, so each clip is reported by one call only. To
    // hear what a single action plays, call audio once before it and once after.
    for (const auto& clip : audio.DrainPlayed()) {
        played.push_back({{"clip", clip.clip}, {"volume", clip.volume}});
    }
    return {{"masterVolume", audio.MasterVolume()},
            {"played", std::move(played)},
            {"playedTotal", audio.PlayedCount()}};
}

}  // namespace fe
