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

#include "tests/support/OnPath.h"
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

    void StartGame() {
        const auto data = _temp.Path() / "data";
        std::filesystem::create_directories(data);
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
        {"menu", {960, 1835}, {952, 497}},      {"coin-store", {920, 85}, {952, 132}},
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

}  // namespace
}  // namespace fe::test
