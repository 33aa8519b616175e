#pragma once

#include "engine/RectTransform.h"
#include "engine/Vec2.h"

union SDL_Event;

namespace fe {

namespace engine {
class Engine;
}
class SdlWindow;

// Turns SDL's input into the engine's: the mouse (and touch, which SDL reports as a mouse too)
// into pointer events in reference units through the letterbox, the wheel into scrolling, typed
// text into the focused field, Escape into the back key. Window notices come back to the caller,
// who owns the session.
class InputMapper {
public:
    enum class Notice { None, Redraw, Minimized, Restored, Close };

    explicit InputMapper(const SdlWindow& window) : _window(window) {}

    Notice Handle(const SDL_Event& event, engine::Engine& engine);
    // Whether the event comes from the player's hands (mouse, touch, keys), not from the window.
    static bool IsPlayerInput(const SDL_Event& event);
    // Mouse motion is held back while the frame's events are read, so a fast mouse costs one
    // hit test per frame; a press, release or wheel sends it first to keep the order.
    void Flush(engine::Engine& engine);

    // Text input runs only while a field is focused, so typed keys reach nothing else; the
    // rectangle (pixels) tells an input method where to show its candidates.
    void SetTextInput(bool active, const engine::Rect& fieldPixels);
    bool TextInputActive() const { return _textInput; }

private:
    engine::Vec2 ToReference(float x, float y, const engine::Engine& engine) const;

    const SdlWindow& _window;
    engine::Vec2 _pointer{};
    bool _pendingMove = false;
    bool _textInput = false;
};

}  // namespace fe
