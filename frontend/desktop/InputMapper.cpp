/*
 * Sorts SDL events one at a time: player input goes to the engine's event interface, while window
 * and app changes come back as a Notice for the caller to act on. Pointer positions are converted
 * to reference units and kept in _pointer, which motion, the left button and the wheel share.
 * Motion is only recorded, so the caller has to call Flush after its batch of events or the last
 * move stays pending. The _textInput flag, set through SetTextInput, gates typed text and the
 * editing keys.
 */
#include "frontend/desktop/InputMapper.h"

#include <SDL.h>

#include <cmath>

#include "engine/Engine.h"
#include "frontend/desktop/SdlWindow.h"

namespace fe {

// Goes from window points to pixels first, because the letterbox is measured in pixels. Positions
// over the bars are not clamped: with an 800x600 reference in a 1000x600 pixel window the scale is
// 1 and offsetX is 100, so pixel x 50 becomes -50.
engine::Vec2 InputMapper::ToReference(float x, float y, const engine::Engine& engine) const {
    const Letterbox box = _window.Layout(engine.ReferenceResolution());
    return box.ToReference(_window.PointToPixel(x, y));
}

void InputMapper::Flush(engine::Engine& engine) {
    if (_pendingMove) {
        _pendingMove = false;
        engine.Events().PointerMove(_pointer);
    }
}

void InputMapper::SetTextInput(bool active, const engine::Rect& fieldPixels) {
    // A call that repeats the current state does nothing, so the rectangle is read only when text
    // input switches on.
    if (active == _textInput) {
        return;
    }
    _textInput = active;
    if (active) {
        SDL_Rect r{static_cast<int>(fieldPixels.x), static_cast<int>(fieldPixels.y),
                   static_cast<int>(fieldPixels.width), static_cast<int>(fieldPixels.height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Finger events count here although Handle sends nothing for them; the mouse events SDL makes from
// touch do that.
bool InputMapper::IsPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return true;
        default:
            return false;
    }
}

InputMapper::Notice InputMapper::Handle(const SDL_Event& event, engine::Engine& engine) {
    auto& events = engine.Events();
    switch (event.type) {
        case SDL_QUIT:
            return Notice::Close;
        case SDL_APP_WILLENTERBACKGROUND:
            return Notice::Minimized;
        case SDL_APP_DIDENTERFOREGROUND:
            return Notice::Restored;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Notice::Minimized;
                case SDL_WINDOWEVENT_RESTORED:
                    return Notice::Restored;
                case SDL_WINDOWEVENT_CLOSE:
                    return Notice::Close;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                    return Notice::Redraw;
                default:
                    return Notice::None;
            }
        // Kept pictures may be gone with the graphics device: everything is drawn again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return Notice::Redraw;
        case SDL_MOUSEMOTION:
            _pointer = ToReference(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), engine);
            _pendingMove = true;
            return Notice::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) {
                return Notice::None;
            }
            _pointer = ToReference(static_cast<float>(event.button.x), static_cast<float>(event.button.y), engine);
            // The button event brings its own position, so a held-back motion is dropped; left
            // pending, it would reach the engine as a move after this press or release.
            _pendingMove = false;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                events.PointerDown(_pointer);
            } else {
                events.PointerUp(_pointer);
            }
            return Notice::None;
        case SDL_MOUSEWHEEL: {
            Flush(engine);
            float notches = event.wheel.preciseY;
            // SDL reports flipped scrolling with the opposite sign, so -1.5 notches becomes 1.5
            // here and the engine sees one convention.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            events.Wheel(_pointer, notches);
            return Notice::None;
        }
        case SDL_TEXTINPUT:
            if (_textInput) {
                events.TextInput(event.text.text);
            }
            return Notice::None;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    // Holding the key is one press of back, not one per repeat.
                    if (!event.key.repeat) {
                        events.Back();
                    }
                    break;
                case SDLK_BACKSPACE:
                    if (_textInput) {
                        events.Backspace();
                    }
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (_textInput) {
                        events.Submit();
                    }
                    break;
                case SDLK_v:
                    // Either Ctrl key matches. A plain v does nothing here, since its letter
                    // arrives as SDL_TEXTINPUT.
                    if (_textInput && (event.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                        // SDL returns an allocated string that the caller owns, so it is freed
                        // once the engine's call returns.
                        if (char* text = SDL_GetClipboardText()) {
                            events.TextInput(text);
                            SDL_free(text);
                        }
                    }
                    break;
                default:
                    break;
            }
            return Notice::None;
        default:
            return Notice::None;
    }
}

}  // namespace fe
