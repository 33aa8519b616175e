#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>

#include "frontend/desktop/FontLibrary.h"
#include "frontend/desktop/FramePacer.h"
#include "frontend/desktop/InputMapper.h"
#include "frontend/desktop/SdlLibraries.h"
#include "frontend/desktop/SdlRenderer.h"
#include "frontend/desktop/SdlWindow.h"
#include "frontend/desktop/SoundPlayer.h"
#include "platform/ReminderWatcher.h"
#include "platform/SystemClock.h"
#include "scenes/GameSession.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

// The desktop game: one window, the session with the machine's clock and the desktop's address
// opener, and the frame loop: read the window's events, run a frame of the game, draw what
// changed, wait for the next frame. Frames run at the pacer's rate (the full one while the player
// is at it, half of it when the screen is only watched); a frame whose picture did not change is
// not drawn. While the window is minimised the game is paused and runs no frames.
class DesktopApp {
public:
    static constexpr const char* WindowTitle = "Fare Empire";

    // Returns the process's exit code. Throws when no window or font can be had.
    static int Run(const std::filesystem::path& dataFolder, bool verbose);

private:
    DesktopApp(const std::filesystem::path& dataFolder, engine::LogWriter& log, FramePacer::Clock::time_point launched);

    int Loop();
    // Hands the window's events to the game; false once the window is to close.
    bool PumpEvents();
    // Runs one frame of the game; false once the game asked to quit.
    bool Step();
    // Draws what changed and places the text input over the focused field.
    void Draw();
    // Sleeps to the next frame's start; an idle window wakes early for the player's input.
    void Wait();
    // While minimised nothing is drawn and no frame runs: waits for the window to come back.
    void WaitWhileMinimised();

    FramePacer::Clock::time_point _launched;
    engine::LogWriter& _log;
    platform::SystemClock _clock;
    // The desktop's notifications and the closed game's wake timer for the reminders.
    GameSession::Options _sessionOptions;
    SdlLibraries _sdl;
    SdlWindow _window;
    // Once there is a window, the session (stored settings, scenes) is made beside its renderer:
    // both wait on the disk, and the loading screen needs both.
    std::future<std::unique_ptr<GameSession>> _pendingSession;
    std::filesystem::path _assetDir;
    FontLibrary _fonts;
    SdlRenderer _renderer;
    SoundPlayer _sound;
    InputMapper _input;
    std::unique_ptr<GameSession> _session;
    FramePacer _pacer;
    bool _paused = false;
    bool _forceDraw = true;
    long long _frames = 0;
    std::set<std::string> _scenesShown;
    // Shows the reminders that fall due while the game runs minimised, off the frame's thread.
    std::unique_ptr<platform::ReminderWatcher> _reminderWatcher;
};

}  // namespace fe
