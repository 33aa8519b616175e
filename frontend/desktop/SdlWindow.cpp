/*
 * Owns one SDL window from construction to destruction and reports its size in both points and
 * pixels. The requested size is shrunk to fit the desktop before the window is created, and a
 * failed creation throws. Layout and mouse conversion ask SDL for the current sizes on each call,
 * so a resize needs no bookkeeping here.
 */
#include "frontend/desktop/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace fe {

namespace {

// Shrinks the requested size, keeping its shape, until it fits the desktop's usable area.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    // Leave room for the window's frame and title bar.
    const double limitW = usable.w * 0.95;
    const double limitH = usable.h * 0.9;
    // The 1.0 keeps a small request from being enlarged. For 540 by 960 on a usable 1440 by 900,
    // the height limit of 810 gives 0.84375, so the window opens at 455 by 810.
    const double shrink = std::min({1.0, limitW / width, limitH / height});
    width = std::max(1, static_cast<int>(width * shrink));
    height = std::max(1, static_cast<int>(height * shrink));
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    FitToDisplay(width, height);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!_window) {
        throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(_window, 180, 320);
}

SdlWindow::~SdlWindow() {
    if (_window) {
        SDL_DestroyWindow(_window);
    }
}

std::uint32_t SdlWindow::Id() const { return SDL_GetWindowID(_window); }

void SdlWindow::PixelSize(int& width, int& height) const { SDL_GetWindowSizeInPixels(_window, &width, &height); }

void SdlWindow::PointSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

Letterbox SdlWindow::Layout(engine::Vec2 reference) const {
    int w = 0;
    int h = 0;
    PixelSize(w, h);
    return Letterbox::Fit(w, h, reference);
}

// In a window 540 points and 1080 pixels wide, x = 100 becomes 200. A zero size falls back to a
// scale of 1 instead of dividing by zero.
engine::Vec2 SdlWindow::PointToPixel(float x, float y) const {
    int pw = 0;
    int ph = 0;
    int w = 0;
    int h = 0;
    PixelSize(pw, ph);
    PointSize(w, h);
    const float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
    return {x * sx, y * sy};
}

bool SdlWindow::SetIcon(const std::filesystem::path& picture) {
    SDL_Surface* icon = IMG_Load(picture.string().c_str());
    if (!icon) {
        return false;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed right after.
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
    return true;
}

}  // namespace fe
