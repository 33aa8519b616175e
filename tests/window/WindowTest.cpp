// The real game in a real window, on a virtual X display: the loading bar fills, then the main
// screen shows. Pixels are read straight from the virtual display's framebuffer file, which costs
// no process per look and so catches a loading screen that lasts a fraction of a second.
// Waiting is on real time here, by necessity: every wait polls with short pauses up to a deadline.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/GameRandom.h"
#include "engine/SqliteSettings.h"
#include "scenes/GameSession.h"
#include "support/TestLog.h"
#include "tests/support/GuidesSeen.h"
#include "tests/support/OnPath.h"
#include "tests/support/SeededDataFolder.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace fe::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A child process started by the test and ended by it, by its pid, whatever happens.
class Child {
public:
    // Open descriptors without close-on-exec (a pipe) are inherited as they are.
    Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
          const std::filesystem::path& output) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            env.emplace_back(*e);
        }
        for (const auto& e : extraEnv) {
            const auto key = e.substr(0, e.find('=') + 1);
            std::erase_if(env, [&](const std::string& v) { return v.rfind(key, 0) == 0; });
            env.push_back(e);
        }
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            _pid = -1;
            throw std::runtime_error("cannot start " + args[0]);
        }
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return _pid; }
    bool Running() {
        if (_pid <= 0) {
            return false;
        }
        if (waitpid(_pid, &_status, WNOHANG) == _pid) {
            _pid = -1;
            _exited = true;
            return false;
        }
        return true;
    }
    // Asks the process to end (SIGTERM), waits up to the deadline, then kills it. Returns the exit status.
    std::optional<int> Stop(std::chrono::milliseconds grace = 10s) {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            const auto deadline = Clock::now() + grace;
            while (Running() && Clock::now() < deadline) {
                std::this_thread::sleep_for(5ms);
            }
            if (_pid > 0) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &_status, 0);
                _pid = -1;
                return std::nullopt;
            }
        }
        if (_exited && WIFEXITED(_status)) {
            return WEXITSTATUS(_status);
        }
        return std::nullopt;
    }

private:
    pid_t _pid = -1;
    int _status = 0;
    bool _exited = false;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    static constexpr Rgb Hex(std::uint32_t v) { return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}; }
    bool Near(Rgb o, int tolerance = 24) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

// The game's palette, as the screens are drawn from it.
constexpr Rgb Night = Rgb::Hex(0x1B2A41);
constexpr Rgb Road = Rgb::Hex(0x324A5F);
constexpr Rgb Sun = Rgb::Hex(0xF4B942);
constexpr Rgb Paper = Rgb::Hex(0xF7F3E9);
constexpr Rgb LetterboxBar = Rgb::Hex(0x111B2B);

// One look at the virtual display: its framebuffer file, an XWD image that Xvfb keeps current.
class Frame {
public:
    static std::optional<Frame> Read(const std::filesystem::path& file) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        std::ifstream in(file, std::ios::binary);
        if (ec || !in) {
            return std::nullopt;
        }
        std::vector<unsigned char> data(size);
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
        data.resize(static_cast<std::size_t>(in.gcount()));
        if (data.size() < 100) {
            return std::nullopt;
        }
        auto word = [&](std::size_t at) {
            return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                   std::uint32_t(data[at + 2]) << 8 | std::uint32_t(data[at + 3]);
        };
        Frame f;
        const std::uint32_t headerSize = word(0);
        f._width = static_cast<int>(word(16));
        f._height = static_cast<int>(word(20));
        f._lsbFirst = word(28) == 0;
        f._bitsPerPixel = static_cast<int>(word(44));
        f._bytesPerLine = static_cast<int>(word(48));
        f._masks = {word(56), word(60), word(64)};
        const std::uint32_t colors = word(76);
        f._offset = headerSize + colors * 12;
        if (f._bitsPerPixel != 32 || f._offset + std::size_t(f._bytesPerLine) * f._height > data.size()) {
            return std::nullopt;
        }
        f._data = std::move(data);
        return f;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, _width - 1);
        y = std::clamp(y, 0, _height - 1);
        const auto* p = &_data[_offset + std::size_t(y) * _bytesPerLine + std::size_t(x) * 4];
        const std::uint32_t v = _lsbFirst ? (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                                             std::uint32_t(p[1]) << 8 | p[0])
                                          : (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                                             std::uint32_t(p[2]) << 8 | p[3]);
        auto channel = [&](std::uint32_t mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return mask ? int((v >> shift) & mask) * 255 / int(mask) : 0;
        };
        return {channel(_masks[0]), channel(_masks[1]), channel(_masks[2])};
    }

private:
    std::vector<unsigned char> _data;
    std::size_t _offset = 0;
    int _width = 0;
    int _height = 0;
    int _bitsPerPixel = 0;
    int _bytesPerLine = 0;
    bool _lsbFirst = true;
    std::array<std::uint32_t, 3> _masks{};
};

// Where the window sits on the display, and the reference layout inside it (letterboxed).
using LayoutRect = std::array<float, 4>;

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // A point of the 1080 x 1920 layout in display pixels.
    std::pair<int, int> ToScreen(float rx, float ry) const {
        const float scale = std::min(width / 1080.0f, height / 1920.0f);
        const float ox = (width - 1080.0f * scale) / 2.0f;
        const float oy = (height - 1920.0f * scale) / 2.0f;
        return {x + int(std::lround(ox + rx * scale)), y + int(std::lround(oy + ry * scale))};
    }
};

class WindowTest : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1280;

    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (!OnPath(tool)) {
                GTEST_SKIP() << tool << " is not installed (Debian packages xvfb and xdotool); window tests need it";
            }
        }
        StartDisplay();
        StartGame();
    }

    std::filesystem::path DataFolder() const { return _temp.Path() / "data"; }

    void TearDown() override {
        _game.reset();
        _xvfb.reset();
    }

    void StartDisplay() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        _fbDir = _temp.Path() / "fb";
        std::filesystem::create_directories(_fbDir);
        // -displayfd lets the server take the first free display number and tell us which.
        _xvfb = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24",
                                     "-nolisten", "tcp", "-fbdir", _fbDir.string()},
            std::vector<std::string>{}, _temp.Path() / "xvfb.log");
        close(fds[1]);
        std::string number;
        const auto deadline = Clock::now() + 20s;
        while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buf[32];
                const auto n = read(fds[0], buf, sizeof buf);
                if (n <= 0) {
                    break;
                }
                number.append(buf, static_cast<std::size_t>(n));
            }
        }
        close(fds[0]);
        ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start; see " << (_temp.Path() / "xvfb.log");
        _display = ":" + number.substr(0, number.find('\n'));
    }

    // What the data folder holds before the game first starts; nothing for a new player.
    virtual void SeedData(const std::filesystem::path& /*data*/) {}

    void StartGame() {
        const auto data = DataFolder();
        std::filesystem::create_directories(data);
        if (_guidesSeen) {
            PresetGuidesSeen(data);
        }
        SeedData(data);
        _gameLog = _temp.Path() / "game.log";
        _game = std::make_unique<Child>(
            std::vector<std::string>{FE_GAME_EXE, "--data-dir", data.string(), "--verbose"},
            std::vector<std::string>{"DISPLAY=" + _display, "SDL_AUDIODRIVER=dummy",
                                     // The X libraries SDL loads and unloads leave blocks the leak
                                     // checker cannot name; leaks are the unit tests' business.
                                     "ASAN_OPTIONS=detect_leaks=0"},
            _gameLog);
    }

    // Runs a tool on the test's display and returns what it printed, or nothing past the deadline.
    std::optional<std::string> Tool(std::vector<std::string> args, std::chrono::milliseconds limit = 20s) {
        const auto out = _temp.Path() / ("tool-" + std::to_string(++_tools) + ".out");
        Child tool(std::move(args), {"DISPLAY=" + _display}, out);
        const auto deadline = Clock::now() + limit;
        while (tool.Running() && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        if (tool.Running()) {
            return std::nullopt;
        }
        std::ifstream in(out);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Waits for the game's window and learns where it is.
    WindowPlace WaitForWindow() {
        const auto id = Tool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Fare Empire"}, 30s);
        if (!id || id->empty()) {
            ADD_FAILURE() << "no window named \"Fare Empire\" appeared; game log:\n" << GameLog();
            return {};
        }
        _window = id->substr(0, id->find('\n'));
        const auto shell = Tool({"xdotool", "getwindowgeometry", "--shell", _window});
        std::map<std::string, int> values;
        std::stringstream lines(shell.value_or(""));
        for (std::string line; std::getline(lines, line);) {
            if (auto eq = line.find('='); eq != std::string::npos) {
                values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
            }
        }
        return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
    }

    // Looks at the display until the check passes or the deadline comes; returns the last look.
    std::optional<Frame> WaitForFrame(const std::function<bool(const Frame&)>& check, std::chrono::milliseconds limit) {
        std::optional<Frame> last;
        const auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            last = Frame::Read(_fbDir / "Xvfb_screen0");
            if (last && check(*last)) {
                return last;
            }
            if (_game && !_game->Running()) {
                break;
            }
            std::this_thread::sleep_for(2ms);
        }
        return std::nullopt;
    }

    // A press and release at a point of the layout, as a player's click.
    void Click(const WindowPlace& place, float rx, float ry) {
        const auto [x, y] = place.ToScreen(rx, ry);
        ASSERT_TRUE(Tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}));
    }

    // A PNG of the display for people to look at, when FE_WINDOW_SHOTS names a folder for them.
    void SaveShot(const std::string& name) {
        const char* dir = std::getenv("FE_WINDOW_SHOTS");
        if (dir && *dir && OnPath("import")) {
            Tool({"import", "-window", "root", (std::filesystem::path(dir) / (name + ".png")).string()});
        }
    }

    std::string GameLog() const {
        std::ifstream in(_gameLog);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TempDir _temp;
    // Tests of other features start with the first-run guide already seen.
    bool _guidesSeen = true;
    std::filesystem::path _fbDir;
    std::filesystem::path _gameLog;
    std::string _display;
    std::string _window;
    std::unique_ptr<Child> _xvfb;
    std::unique_ptr<Child> _game;
    int _tools = 0;
};

// Where the layout is drawn: the box of non-black pixels on the display's black root window.
std::optional<WindowPlace> LayoutBox(const Frame& f) {
    auto lit = [&](int x, int y) {
        const Rgb c = f.At(x, y);
        return c.r + c.g + c.b > 24;
    };
    const int midY = f.Height() / 2;
    const int midX = f.Width() / 2;
    int x0 = 0;
    int x1 = f.Width() - 1;
    int y0 = 0;
    int y1 = f.Height() - 1;
    while (x0 < f.Width() && !lit(x0, midY))
        ++x0;
    while (x1 > x0 && !lit(x1, midY))
        --x1;
    while (y0 < f.Height() && !lit(midX, y0))
        ++y0;
    while (y1 > y0 && !lit(midX, y1))
        --y1;
    if (x1 - x0 < 50 || y1 - y0 < 50) {
        return std::nullopt;
    }
    return WindowPlace{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The share of the loading bar (760 x 56, 80 below the layout's centre) that is filled.
float LoadingFill(const Frame& f, const WindowPlace& w) {
    int filled = 0;
    constexpr int Samples = 76;
    for (int i = 0; i < Samples; ++i) {
        const auto [x, y] = w.ToScreen(160.0f + 760.0f * (i + 0.5f) / Samples, 1040.0f);
        filled += f.At(x, y).Near(Sun) ? 1 : 0;
    }
    return static_cast<float>(filled) / Samples;
}

bool ShowsLoadingScreen(const Frame& f, const WindowPlace& w) {
    auto at = [&](float rx, float ry) {
        const auto [x, y] = w.ToScreen(rx, ry);
        return f.At(x, y);
    };
    auto bar = [](Rgb c) { return c.Near(Road) || c.Near(Sun); };
    return at(540, 400).Near(Night) && at(540, 1500).Near(Night) && bar(at(200, 1040)) && bar(at(880, 1040));
}

// The share of sample points in a layout region whose colour passes the test.
float Share(const Frame& f, const WindowPlace& w, LayoutRect region, const std::function<bool(Rgb)>& test) {
    int hits = 0;
    int total = 0;
    for (float ry = region[1]; ry < region[1] + region[3]; ry += 20) {
        for (float rx = region[0]; rx < region[0] + region[2]; rx += 20) {
            const auto [x, y] = w.ToScreen(rx, ry);
            hits += test(f.At(x, y)) ? 1 : 0;
            ++total;
        }
    }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

// The main screen: the night-blue top and bottom bars around the list of business cards.
bool ShowsMainScreen(const Frame& f, const WindowPlace& w) {
    auto night = [](Rgb c) { return c.Near(Night, 10); };
    auto list = [](Rgb c) { return c.Near(Paper, 10) || c.Near(Rgb::Hex(0xFFFFFF), 10); };
    return Share(f, w, {0, 2, 1080, 14}, night) > 0.9f && Share(f, w, {0, 1902, 1080, 14}, night) > 0.9f &&
           Share(f, w, {0, 320, 1080, 1400}, list) > 0.3f;
}

// The colours of a layout region, for telling whether it changed.
std::vector<int> Region(const Frame& f, const WindowPlace& w, LayoutRect region) {
    std::vector<int> out;
    for (float ry = region[1]; ry < region[1] + region[3]; ry += 4) {
        for (float rx = region[0]; rx < region[0] + region[2]; rx += 4) {
            const auto [x, y] = w.ToScreen(rx, ry);
            const Rgb c = f.At(x, y);
            out.push_back(c.r << 16 | c.g << 8 | c.b);
        }
    }
    return out;
}

// Layout regions of the main screen (x, y, width, height in the 1080 x 1920 layout).
constexpr LayoutRect BalanceNumber{150, 24, 600, 90};
constexpr float FirstUnlockButton[2] = {628, 424};
constexpr float FirstBusinessIcon[2] = {138, 434};
constexpr float AchievementCardAt[2] = {400, 106};

class MainScreenTest : public WindowTest {
protected:
    // Waits through the loading screen to the main screen; fills holds every loading fill seen.
    std::optional<Frame> LoadToMainScreen(std::vector<float>& fills) {
        return WaitForFrame(
            [&](const Frame& f) {
                const auto box = LayoutBox(f);
                if (!box) {
                    return false;
                }
                _layout = *box;
                if (ShowsLoadingScreen(f, *box)) {
                    const float fill = LoadingFill(f, *box);
                    if (fills.empty() || fill != fills.back()) {
                        fills.push_back(fill);
                    }
                    return false;
                }
                return !fills.empty() && ShowsMainScreen(f, *box);
            },
            60s);
    }

    // Waits until the region differs from what it was.
    std::optional<Frame> WaitForChange(LayoutRect region, const std::vector<int>& before) {
        return WaitForFrame([&](const Frame& f) { return Region(f, _layout, region) != before; }, 20s);
    }

    // Waits until the region has looked the same for a while (its numbers stopped moving).
    std::optional<Frame> WaitForSteady(LayoutRect region) {
        std::vector<int> last;
        auto since = Clock::now();
        return WaitForFrame(
            [&](const Frame& f) {
                auto now = Region(f, _layout, region);
                if (now != last) {
                    last = std::move(now);
                    since = Clock::now();
                    return false;
                }
                return Clock::now() - since > 300ms;
            },
            20s);
    }

    WindowPlace _layout;
};

TEST_F(MainScreenTest, LoadingBarFillsThenTheMainScreenShows) {
    std::vector<float> fills;
    const auto main = LoadToMainScreen(fills);
    ASSERT_FALSE(fills.empty()) << "the loading screen was never seen; game log:\n" << GameLog();
    EXPECT_GT(fills.back(), fills.front()) << "the loading bar did not fill";
    ASSERT_TRUE(main) << "the main screen did not appear after loading; game log:\n" << GameLog();
    SaveShot("main-screen");
    EXPECT_NE(GameLog().find("First frame of scene Game drawn after"), std::string::npos);

    // The window is portrait, and the layout fills it exactly when their shapes match.
    const WindowPlace window = WaitForWindow();
    ASSERT_GT(window.width, 0);
    EXPECT_GT(window.height, window.width);
    EXPECT_NEAR(window.x, _layout.x, 2);
    EXPECT_NEAR(window.width, _layout.width, 2);

    // A window wider than the layout's shape shows the layout centred between two bars.
    const WindowPlace wide{10, 100, 700, 900};
    ASSERT_TRUE(Tool({"xdotool", "windowmove", "--sync", _window, std::to_string(wide.x), std::to_string(wide.y)}));
    ASSERT_TRUE(
        Tool({"xdotool", "windowsize", "--sync", _window, std::to_string(wide.width), std::to_string(wide.height)}));
    const auto boxed = WaitForFrame(
        [&](const Frame& f) {
            const auto [cx, cy] = wide.ToScreen(540, 1500);
            return f.At(wide.x + 10, cy).Near(LetterboxBar, 6) &&
                   f.At(wide.x + wide.width - 10, cy).Near(LetterboxBar, 6) && ShowsMainScreen(f, wide);
        },
        10s);
    EXPECT_TRUE(boxed) << "after a resize the layout should sit centred between letterbox bars";
    SaveShot("main-screen-letterboxed");

    const auto status = _game->Stop();
    ASSERT_TRUE(status) << "the game did not end on SIGTERM";
    EXPECT_EQ(*status, 0);
    EXPECT_NE(GameLog().find("Desktop game ran"), std::string::npos) << "the game did not quit cleanly";
}

TEST_F(MainScreenTest, BuyingAndRunningTheFirstBusinessMovesTheBalance) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    const auto steady = WaitForSteady(BalanceNumber);
    ASSERT_TRUE(steady);

    // The first unit is bought with the starting cash: the balance drops. The first unit
    // completes the first achievement: its card comes up over the balance and stays until it is
    // tapped away.
    const auto cardShown = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(AchievementCardAt[0], 180);
        return f.At(x, y).Near(Paper, 10);
    };
    // On a heavily loaded machine a synthetic click now and then never reaches the game, so the test taps
    // again as a player would; a second tap cannot buy a second unit with money for one.
    bool cardCameUp = false;
    for (int tap = 0; tap < 3 && !cardCameUp; ++tap) {
        Click(_layout, FirstUnlockButton[0], FirstUnlockButton[1]);
        cardCameUp = WaitForFrame(cardShown, 5s).has_value();
    }
    ASSERT_TRUE(cardCameUp) << "no achievement card came up; game log:\n" << GameLog();
    Click(_layout, AchievementCardAt[0], AchievementCardAt[1]);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !cardShown(f); }, 10s)) << "the card stayed after a tap";
    const auto bought = WaitForChange(BalanceNumber, Region(*steady, _layout, BalanceNumber));
    ASSERT_TRUE(bought) << "buying the first business did not change the balance; game log:\n" << GameLog();
    SaveShot("bought-first-business");

    // A tap on the business runs one cycle, which pays into the balance when it ends.
    const auto afterBuy = WaitForSteady(BalanceNumber);
    ASSERT_TRUE(afterBuy);
    Click(_layout, FirstBusinessIcon[0], FirstBusinessIcon[1]);
    EXPECT_TRUE(WaitForChange(BalanceNumber, Region(*afterBuy, _layout, BalanceNumber)))
        << "a cycle of the first business paid nothing; game log:\n"
        << GameLog();
    SaveShot("first-cycle-paid");
}

// Every door of the main screen opens its screen in the window, and its close button brings
// the main screen back: the bottom bar's five buttons and the coin badge.
TEST_F(MainScreenTest, EveryMainScreenButtonOpensItsScreenAndCloses) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    ASSERT_TRUE(WaitForSteady(BalanceNumber));
    // (door x, door y) and (close x, close y) in layout units, from the scene's layout.
    const struct {
        const char* name;
        float door[2];
        float close[2];
    } screens[] = {
        {"upgrades", {120, 1835}, {952, 152}},  {"managers", {330, 1835}, {952, 132}},
        {"investors", {540, 1835}, {952, 282}}, {"boost", {750, 1835}, {952, 582}},
        {"menu", {960, 1835}, {952, 412}},      {"coin-store", {920, 85}, {952, 132}},
    };
    // The Upgrades door itself is the witness: sun yellow while the main screen is in front,
    // covered or dimmed while any screen is over it.
    auto mainInFront = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(60, 1800);
        return f.At(x, y).Near(Sun, 12) && ShowsMainScreen(f, _layout);
    };
    for (const auto& screen : screens) {
        Click(_layout, screen.door[0], screen.door[1]);
        const auto opened = WaitForFrame([&](const Frame& f) { return !mainInFront(f); }, 10s);
        EXPECT_TRUE(opened) << screen.name << " did not open; game log:\n" << GameLog();
        SaveShot(std::string("panel-") + screen.name);
        Click(_layout, screen.close[0], screen.close[1]);
        const auto closed = WaitForFrame(mainInFront, 10s);
        EXPECT_TRUE(closed) << screen.name << " did not close; game log:\n" << GameLog();
    }
}

// The main menu's entries in their order on the card: two columns of eight rows, the card's
// top at 340 of the 1920 layout units.
struct MenuEntry {
    float x;
    float y;
};
constexpr MenuEntry MenuAt(int index) {
    return {index % 2 == 0 ? 310.0f : 770.0f, 545.0f + 130.0f * static_cast<float>(index / 2)};
}

// A player past a million of lifetime savings whose next draw is the hack: the event comes at
// the first frame of the game scene.
class EventPanelTest : public MainScreenTest {
protected:
    void SeedData(const std::filesystem::path& data) override {
        SeedDataFolder(data, [](PlayerData& record, LocalData&) {
            record.LifetimeEarnings = 2e6;
            record.StoredBalance = 1e6;
            for (std::uint64_t s = 1;; ++s) {
                if (engine::GameRandom(s).Index(5) == 0) {
                    record.Random.SetState(s);
                    break;
                }
            }
        });
    }
};

constexpr Rgb BusRed = Rgb::Hex(0xD1495B);
// The accent stripe under the event panel's title, and the panel's OK button.
constexpr LayoutRect EventStripe{110, 712, 860, 12};
constexpr float EventOkButton[2] = {540, 1230};

TEST_F(EventPanelTest, TheHackPanelShowsOverTheMainScreenUntilItsOkButton) {
    auto stripeShown = [&](const Frame& f) {
        const auto box = LayoutBox(f);
        if (!box) {
            return false;
        }
        _layout = *box;
        return Share(f, *box, EventStripe, [](Rgb c) { return c.Near(BusRed, 12); }) > 0.8f;
    };
    ASSERT_TRUE(WaitForFrame(stripeShown, 60s)) << "the hack panel did not appear; game log:\n" << GameLog();
    SaveShot("panel-event-hack");
    Click(_layout, EventOkButton[0], EventOkButton[1]);
    const auto closed = WaitForFrame([&](const Frame& f) { return !stripeShown(f) && ShowsMainScreen(f, _layout); },
                                     10s);
    EXPECT_TRUE(closed) << "the hack panel did not close; game log:\n" << GameLog();
}

// A returning player with a streak of three days and two unopened lootboxes: the daily row, a
// box mid-reveal and the odds list in the real window.
class RewardsWindowTest : public MainScreenTest {
protected:
    void SeedData(const std::filesystem::path& data) override {
        SeedDataFolder(data, [](PlayerData& record, LocalData&) {
            record.ConsecutiveDaysEntered = 3;
            record.DateOfferClicked = engine::DateTime::FromUnixLocal(std::chrono::system_clock::now() - 24h);
            record.AvailableRewards = 2;
        });
    }
    bool At(const Frame& f, float rx, float ry, Rgb colour) {
        const auto [x, y] = _layout.ToScreen(rx, ry);
        return f.At(x, y).Near(colour, 12);
    }
};

constexpr Rgb TramGreen = Rgb::Hex(0x66A182);

TEST_F(RewardsWindowTest, TheDailyRowOpensABoxThatRevealsAndListsItsOdds) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    // The daily button, then the row: the first three days carry their claimed mark.
    Click(_layout, 105, 1485);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 280, 530, TramGreen); }, 10s))
        << "the daily row did not show three claimed days; game log:\n"
        << GameLog();
    SaveShot("daily-row");
    // Today's day opens the daily box panel (its odds button is the witness), the box reveals.
    Click(_layout, 877, 710);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 130, 1550, Road); }, 10s))
        << "the daily box panel did not open; game log:\n"
        << GameLog();
    Click(_layout, 540, 600);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 140, 880, Night); }, 10s))
        << "no item was revealed; game log:\n"
        << GameLog();
    SaveShot("lootbox-mid-reveal");
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 400, 1550, Sun) && At(f, 740, 880, Night); }, 10s))
        << "the reveal did not end with the continue button; game log:\n"
        << GameLog();
    Click(_layout, 130, 1550);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 540, 200, Paper); }, 10s))
        << "the odds list did not open; game log:\n"
        << GameLog();
    SaveShot("lootbox-odds");
    Click(_layout, 952, 252);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !At(f, 540, 200, Paper); }, 10s));
    Click(_layout, 400, 1550);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !At(f, 130, 1550, Road); }, 10s))
        << "continue did not close the box panel";

    // The rewards button opens the other panel with one of the two waiting boxes.
    Click(_layout, 952, 432);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return ShowsMainScreen(f, _layout); }, 10s))
        << "the daily row did not close";
    Click(_layout, 105, 1655);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 130, 1550, Road); }, 10s))
        << "the rewards button did not open its panel; game log:\n"
        << GameLog();
    Click(_layout, 540, 600);
    EXPECT_TRUE(WaitForFrame([&](const Frame& f) { return At(f, 400, 1550, Sun); }, 10s))
        << "the rewards box did not finish its reveal; game log:\n"
        << GameLog();
    SaveShot("lootbox-rewards-opened");
}

// The online screens open from the menu in the window; on the social screen the first tap on
// a network's button pays and its plain version takes the advertising one's place.
TEST_F(MainScreenTest, TheOnlineScreensOpenFromTheMenuAndASocialButtonTurnsPlainOnceTapped) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    ASSERT_TRUE(WaitForSteady(BalanceNumber));
    const auto mainInFront = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(60, 1800);
        return f.At(x, y).Near(Sun, 12) && ShowsMainScreen(f, _layout);
    };
    // Each screen has a witness pixel in a colour of its own, and its close button at its card's
    // top right.
    const struct {
        const char* name;
        MenuEntry entry;
        float witness[2];
        Rgb color;
        float closeY;
    } screens[] = {
        {"promo-code", MenuAt(8), {320, 1100}, Sun, 682},
        {"leaderboards", MenuAt(9), {160, 270}, Sun, 182},
        {"trophies", MenuAt(10), {98, 360}, Rgb::Hex(0xFFFFFF), 132},
        {"social", MenuAt(11), {840, 735}, Rgb::Hex(0x00798C), 582},
    };
    for (const auto& screen : screens) {
        Click(_layout, 960, 1835);
        ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !mainInFront(f); }, 10s)) << GameLog();
        Click(_layout, screen.entry.x, screen.entry.y);
        const auto [wx, wy] = _layout.ToScreen(screen.witness[0], screen.witness[1]);
        const bool opened = WaitForFrame([&](const Frame& f) { return f.At(wx, wy).Near(screen.color, 12); }, 10s)
                                .has_value();
        EXPECT_TRUE(opened) << screen.name << " did not open; game log:\n" << GameLog();
        WaitForSteady({0, 0, 1080, 1920});
        SaveShot(std::string("panel-") + screen.name);
        if (std::string(screen.name) == "social") {
            Click(_layout, 840, 735);
            EXPECT_TRUE(WaitForFrame([&](const Frame& f) { return f.At(wx, wy).Near(Road, 12); }, 10s))
                << "the plain button did not replace it; game log:\n"
                << GameLog();
            SaveShot("panel-social-paid");
        }
        Click(_layout, 952, screen.closeY);
        EXPECT_TRUE(WaitForFrame(mainInFront, 10s)) << screen.name << " did not close; game log:\n" << GameLog();
    }
}

// A player with coins and one business opens the shop from the menu, buys a booster, closes the
// shop and enhances the business: each screen shows in the window and the row turns gold.
class ShopWindowTest : public MainScreenTest {
protected:
    // The stored state is there before the game starts, as after an earlier session.
    void SeedData(const std::filesystem::path& data) override {
        SeedDataFolder(data, [](PlayerData& record, LocalData&) {
            record.OwnedGenerators[0] = 1;
            record.StoredBalance = 2.0;
        });
        TestLog log;
        engine::SqliteSettings settings((data / GameSession::SettingsFileName).string(), log);
        settings.SetInt("Coins", 200);
        settings.Flush();
    }
};

constexpr float MenuDoor[2] = {960, 1835};
constexpr MenuEntry MenuShopButton = MenuAt(1);
constexpr float ShopClose[2] = {952, 132};
constexpr float SpeedX2BuyButton[2] = {855, 660};
constexpr LayoutRect ShopCoins{110, 210, 400, 80};
constexpr float RickshawsEnhanceButton[2] = {210, 362};
constexpr float EnhanceBuyButton[2] = {400, 1265};
constexpr LayoutRect RickshawsRow{20, 320, 1040, 250};

TEST_F(ShopWindowTest, TheShopSellsABoosterAndAnEnhancementTurnsARowGold) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    ASSERT_TRUE(WaitForSteady(BalanceNumber));
    auto mainInFront = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(60, 1800);
        return f.At(x, y).Near(Sun, 12) && ShowsMainScreen(f, _layout);
    };
    // The shop covers the main screen in night blue, with its sky-blue coin-store link.
    auto shopShown = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(770, 250);
        const auto [bx, by] = _layout.ToScreen(30, 1000);
        return f.At(x, y).Near(Rgb::Hex(0x00798C), 12) && f.At(bx, by).Near(Night, 10);
    };

    Click(_layout, MenuDoor[0], MenuDoor[1]);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !mainInFront(f); }, 10s)) << "the menu did not open";
    Click(_layout, MenuShopButton.x, MenuShopButton.y);
    const auto shop = WaitForFrame(shopShown, 10s);
    ASSERT_TRUE(shop) << "the shop did not open from the menu; game log:\n" << GameLog();
    ASSERT_TRUE(WaitForSteady(ShopCoins));
    SaveShot("panel-shop");

    // Speed x2 for 60 of the 200 coins: the coin count in the shop drops.
    const auto beforeBuy = WaitForSteady(ShopCoins);
    ASSERT_TRUE(beforeBuy);
    Click(_layout, SpeedX2BuyButton[0], SpeedX2BuyButton[1]);
    EXPECT_TRUE(WaitForChange(ShopCoins, Region(*beforeBuy, _layout, ShopCoins)))
        << "buying a booster did not take coins; game log:\n"
        << GameLog();
    SaveShot("panel-shop-bought");
    Click(_layout, ShopClose[0], ShopClose[1]);
    ASSERT_TRUE(WaitForFrame(mainInFront, 10s)) << "the shop did not close; game log:\n" << GameLog();

    // The rickshaws' star offers the enhancement; its window shows over a dimmed main screen.
    const auto plain = WaitForSteady(RickshawsRow);
    ASSERT_TRUE(plain);
    // Booster 2 earns its badge; the badge's card covers the row's top and closes on a tap once
    // it has been shown for a moment. Its sky-blue edge is the witness.
    const auto badgeCard = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(30, 300);
        return f.At(x, y).Near(Rgb::Hex(0x00798C), 12);
    };
    for (int tap = 0; tap < 20 && WaitForFrame(badgeCard, 1s); ++tap) {
        Click(_layout, 400, 300);
        WaitForFrame([&](const Frame& f) { return !badgeCard(f); }, 1s);
    }
    ASSERT_FALSE(badgeCard(*WaitForFrame([](const Frame&) { return true; }, 1s))) << "the badge card stayed";
    Click(_layout, RickshawsEnhanceButton[0], RickshawsEnhanceButton[1]);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !mainInFront(f); }, 10s))
        << "the enhancement window did not open; game log:\n"
        << GameLog();
    SaveShot("popup-enhance");
    Click(_layout, EnhanceBuyButton[0], EnhanceBuyButton[1]);
    const auto gold = WaitForFrame(
        [&](const Frame& f) {
            return mainInFront(f) && Region(f, _layout, RickshawsRow) != Region(*plain, _layout, RickshawsRow);
        },
        10s);
    ASSERT_TRUE(gold) << "the enhanced row did not change its look; game log:\n" << GameLog();
    // The sparkle over the icon is the enhanced look's own object.
    const auto [sx, sy] = _layout.ToScreen(208, 504);
    EXPECT_TRUE(gold->At(sx, sy).Near(Sun, 40) || gold->At(sx, sy).Near(Paper, 40));
    SaveShot("main-enhanced");
}

// The items tab of the upgrades screen, the badges screen from the menu and a badge's
// details, each opened with clicks in the window and witnessed by its pixels.
TEST_F(MainScreenTest, TheItemTabAndTheBadgesScreenOpenWithClicks) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    ASSERT_TRUE(WaitForSteady(BalanceNumber));
    const auto at = [&](const Frame& f, float rx, float ry) {
        const auto [x, y] = _layout.ToScreen(rx, ry);
        return f.At(x, y);
    };
    // As above, the Upgrades door is sun yellow only while the main screen is in front.
    const auto mainInFront = [&](const Frame& f) {
        return at(f, 60, 1800).Near(Sun, 12) && ShowsMainScreen(f, _layout);
    };

    // The items tab turns sun yellow once chosen.
    Click(_layout, 120, 1835);
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return !mainInFront(f); }, 10s))
        << "the upgrades screen did not open; game log:\n"
        << GameLog();
    Click(_layout, 845, 275);
    EXPECT_TRUE(WaitForFrame([&](const Frame& f) { return at(f, 715, 275).Near(Sun, 12); }, 10s))
        << "the items tab was not chosen; game log:\n"
        << GameLog();
    SaveShot("panel-items");
    Click(_layout, 952, 152);
    ASSERT_TRUE(WaitForFrame(mainInFront, 10s));

    // The menu's badges entry opens the badges screen; a picture opens its details on paper.
    Click(_layout, 960, 1835);
    Click(_layout, MenuAt(7).x, MenuAt(7).y);
    const auto detailsShown = [&](const Frame& f) { return at(f, 150, 1300).Near(Paper, 10); };
    ASSERT_TRUE(WaitForFrame([&](const Frame& f) { return at(f, 110, 300).Near(Rgb::Hex(0xFFFFFF), 10); }, 10s))
        << "the badges screen did not open; game log:\n"
        << GameLog();
    EXPECT_FALSE(detailsShown(*WaitForFrame([](const Frame&) { return true; }, 1s)));
    SaveShot("panel-badges");
    Click(_layout, 230, 330);
    EXPECT_TRUE(WaitForFrame(detailsShown, 10s)) << "the details did not open; game log:\n" << GameLog();
    SaveShot("popup-badge-details");
    Click(_layout, 540, 1300);
    EXPECT_TRUE(WaitForFrame([&](const Frame& f) { return !detailsShown(f); }, 10s)) << "the details stayed";
}

// A new player: the welcome over the main screen, then the guide's notes, each answering a tap.
class GuideWindowTest : public MainScreenTest {
protected:
    GuideWindowTest() { _guidesSeen = false; }
};

TEST_F(GuideWindowTest, ANewPlayerIsWelcomedAndTheGuidesNotesAnswerTaps) {
    // The welcome's sun-yellow start button, where the main screen has a business card.
    auto welcome = [&](const Frame& f) {
        const auto box = LayoutBox(f);
        if (!box) {
            return false;
        }
        _layout = *box;
        const auto [x, y] = _layout.ToScreen(540, 1255);
        return f.At(x, y).Near(Sun, 16);
    };
    ASSERT_TRUE(WaitForFrame(welcome, 60s)) << "no welcome; game log:\n" << GameLog();
    SaveShot("tutorial-welcome");
    Click(_layout, 952, 622);
    EXPECT_TRUE(WaitForFrame([&](const Frame& f) { return !welcome(f); }, 10s)) << "the welcome did not close";
    // The note's night-blue margin over the white business list.
    auto note = [&](const Frame& f) {
        const auto [x, y] = _layout.ToScreen(75, 835);
        return f.At(x, y).Near(Night, 12);
    };
    ASSERT_TRUE(WaitForFrame(note, 10s)) << "the first note did not show; game log:\n" << GameLog();
    SaveShot("tutorial-intro");
    constexpr LayoutRect NoteText{100, 840, 880, 260};
    for (int tap = 1; tap <= 2; ++tap) {
        const auto before = WaitForFrame([](const Frame&) { return true; }, 1s);
        ASSERT_TRUE(before);
        const auto shown = Region(*before, _layout, NoteText);
        Click(_layout, 540, 1100);
        // A tap the note took shows within its half-second exit; on a loaded machine a click can
        // miss the game, and only then is it tapped again.
        auto next = WaitForFrame([&](const Frame& f) { return Region(f, _layout, NoteText) != shown; }, 5s);
        if (!next) {
            Click(_layout, 540, 1100);
            next = WaitForChange(NoteText, shown);
        }
        EXPECT_TRUE(next) << "tap " << tap << " did not bring the next note";
        WaitForSteady(NoteText);
    }
    Click(_layout, 540, 1100);
    const auto gone = WaitForFrame([&](const Frame& f) { return !note(f); }, 10s);
    EXPECT_TRUE(gone) << "the last note did not go; game log:\n" << GameLog();
}

// The mini-games in the window: the screen, the slot machine through a free pull, the odds
// list and a race, each in the main screen's colours, and back to the main screen.
TEST_F(MainScreenTest, TheMiniGamesPlayInTheWindowInTheMainScreensLook) {
    std::vector<float> fills;
    ASSERT_TRUE(LoadToMainScreen(fills)) << "the main screen did not appear; game log:\n" << GameLog();
    ASSERT_TRUE(WaitForSteady(BalanceNumber));
    auto at = [&](const Frame& f, float rx, float ry) {
        const auto [x, y] = _layout.ToScreen(rx, ry);
        return f.At(x, y);
    };
    // The mini-games screen: a paper card over the night backdrop, the sun-yellow free button.
    // The backdrop is sampled at the right, where no achievement card of a won prize covers it.
    auto gamesScreen = [&](const Frame& f) {
        return at(f, 1050, 100).Near(Night, 12) && at(f, 100, 400).Near(Paper, 12) && at(f, 220, 600).Near(Sun, 12);
    };
    Click(_layout, 975, 1485);
    ASSERT_TRUE(WaitForFrame(gamesScreen, 10s)) << "the mini-games screen did not open; game log:\n" << GameLog();
    SaveShot("minigames-screen");

    Click(_layout, 540, 1475);
    auto oddsList = [&](const Frame& f) { return at(f, 100, 200).Near(Paper, 12) && at(f, 30, 30).Near(Night, 40); };
    EXPECT_TRUE(WaitForFrame(oddsList, 10s)) << "the odds list did not open";
    SaveShot("minigames-odds");
    Click(_layout, 952, 205);
    ASSERT_TRUE(WaitForFrame(gamesScreen, 10s)) << "the odds list did not close";

    // The machine: a night scene with the road-blue cabinet and the red lever.
    Click(_layout, 540, 625);
    auto machine = [&](const Frame& f) {
        return at(f, 30, 1800).Near(Night, 12) && at(f, 300, 540).Near(Road, 12) &&
               at(f, 400, 1040).Near(Rgb::Hex(0xD1495B), 12);
    };
    ASSERT_TRUE(WaitForFrame(machine, 20s)) << "the slot machine did not open; game log:\n" << GameLog();
    Click(_layout, 540, 1105);
    // Mid-spin the first reel window shows a symbol of the spin, not the bare paper.
    auto spinning = [&](const Frame& f) {
        return !at(f, 230, 730).Near(Paper, 12) && at(f, 30, 1800).Near(Night, 12) && at(f, 300, 540).Near(Road, 12);
    };
    EXPECT_TRUE(WaitForFrame(spinning, 5s)) << "the reels did not spin";
    SaveShot("minigames-reels-spinning");
    auto result = [&](const Frame& f) { return at(f, 100, 560).Near(Paper, 12) && at(f, 540, 1225).Near(Sun, 12); };
    ASSERT_TRUE(WaitForFrame(result, 20s)) << "no result panel came; game log:\n" << GameLog();
    SaveShot("minigames-result");
    Click(_layout, 540, 1285);
    ASSERT_TRUE(WaitForFrame(gamesScreen, 10s)) << "continue did not come back; game log:\n" << GameLog();

    // The race: a green scene with the road-blue track and the start panel's paper card.
    Click(_layout, 540, 1275);
    auto race = [&](const Frame& f) {
        return at(f, 30, 1800).Near(Rgb::Hex(0x66A182), 40) || at(f, 30, 1800).Near(Night, 40);
    };
    auto choice = [&](const Frame& f) { return race(f) && at(f, 200, 450).Near(Paper, 12); };
    ASSERT_TRUE(WaitForFrame(choice, 20s)) << "the race did not open; game log:\n" << GameLog();
    Click(_layout, 540, 925);
    Click(_layout, 370, 1285);
    auto raceResult = [&](const Frame& f) { return at(f, 100, 650).Near(Paper, 12) && at(f, 540, 1105).Near(Sun, 12); };
    ASSERT_TRUE(WaitForFrame(raceResult, 30s)) << "the race came to no result; game log:\n" << GameLog();
    SaveShot("minigames-race-result");
    Click(_layout, 540, 1165);
    ASSERT_TRUE(WaitForFrame(gamesScreen, 10s)) << "leaving the race did not come back";
    Click(_layout, 952, 282);
    auto mainInFront = [&](const Frame& f) { return ShowsMainScreen(f, _layout); };
    EXPECT_TRUE(WaitForFrame(mainInFront, 10s)) << "the mini-games screen did not close";
}

}  // namespace
}  // namespace fe::test
