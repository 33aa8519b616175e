#pragma once

#include <filesystem>

namespace fe {

// The desktop game: one window, the session with the machine's clock and the desktop's address
// opener, and the frame loop. Frames run at most at FramesPerSecond and sleep to the next frame's
// start; a frame whose picture did not change is not drawn. While the window is minimised the
// game is paused and runs no frames.
class DesktopApp {
public:
    static constexpr int FramesPerSecond = 60;
    // A longer real frame (a stall, a debugger) is passed on as this, so no rule jumps ahead.
    static constexpr double MaxFrameSeconds = 0.25;
    static constexpr const char* WindowTitle = "Fare Empire";

    // Returns the process's exit code. Throws when no window or font can be had.
    static int Run(const std::filesystem::path& dataFolder, bool verbose);
};

}  // namespace fe
