#include "frontend/desktop/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace fe {

SdlLibraries::SdlLibraries() {
    // Smooth scaling: pictures are drawn at many sizes as the window is resized.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A click that brings the window to the front is still a click, as a tap would be.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw std::runtime_error(std::string("cannot open a window (SDL: ") + SDL_GetError() +
                                 "); use --headless to play without one");
    }
    // Without a desktop SDL may fall back to a video driver that shows nothing; a game nobody
    // can see is worse than a clear message.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "KMSDRM") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        throw std::runtime_error(
            "no desktop to open a window on (DISPLAY is not set); use --headless to play "
            "through the automation driver");
    }
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace fe
