#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Vec2.h"
#include "frontend/desktop/Letterbox.h"

struct SDL_Window;

namespace fe {

// The game's one window: portrait, resizable and aware of high-density screens, so the layout is
// drawn at the screen's real pixel count. Its size in points (what the mouse reports) and in
// pixels (what the renderer draws) may differ.
class SdlWindow {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    SdlWindow(const std::string& title, int width = DefaultWidth, int height = DefaultHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    std::uint32_t Id() const;

    void PixelSize(int& width, int& height) const;
    void PointSize(int& width, int& height) const;
    // The reference layout placed in the window's pixels.
    Letterbox Layout(engine::Vec2 reference) const;
    // A mouse position (points) in pixels.
    engine::Vec2 PointToPixel(float x, float y) const;

    // Returns false when the picture cannot be read; the window keeps the system's icon.
    bool SetIcon(const std::filesystem::path& picture);

private:
    SDL_Window* _window = nullptr;
};

}  // namespace fe
