#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "frontend/desktop/FontLibrary.h"
#include "frontend/desktop/Letterbox.h"
#include "frontend/desktop/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace fe {

namespace engine {
class Image;
class InputField;
class Label;
class Log;
class ParticleEffect;
class PictureRegistry;
struct LineSegment;
}  // namespace engine

// Draws what the engine's scenes show into the window: images (pictures or rounded colour
// boxes, tinted, partly filled, nine-sliced), labels, input fields with a caret, particle
// bursts and lines, each inside its clip. A frame that would look exactly like the last one
// drawn is not drawn again, so an idle screen costs next to nothing.
class SdlRenderer {
public:
    SdlRenderer(SDL_Window* window, FontLibrary& fonts, engine::Log& log);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws and presents the commands unless the picture would not change (or force is set).
    // `seconds` is real time, for the caret's blink. Returns whether it drew.
    bool Render(const std::vector<engine::DrawCommand>& commands, const engine::PictureRegistry& pictures,
                const Letterbox& box, double seconds, bool force);

    SDL_Renderer* Handle() const { return _renderer.get(); }
    const std::string& RendererName() const { return _name; }
    TextureCache& Textures() { return _textures; }

    // The colour of the bars beside the layout when the window's shape is not the layout's.
    static constexpr engine::Color LetterboxColor = engine::Color::FromHex(0x111B2B);
    static constexpr double CaretBlinkSeconds = 0.5;

private:
    std::uint64_t Signature(const std::vector<engine::DrawCommand>& commands, const Letterbox& box,
                            double seconds) const;
    void SetClip(const engine::Rect& clipPixels);
    void DrawImage(const engine::DrawCommand& cmd, const engine::PictureRegistry& pictures);
    void DrawLabel(const engine::DrawCommand& cmd);
    void DrawInput(const engine::DrawCommand& cmd, double seconds);
    void DrawParticles(const engine::DrawCommand& cmd);
    void DrawLine(const engine::LineSegment& line);

    void FillRoundedRect(const engine::Rect& r, float radius, engine::Color color);
    void DrawTexture(const SizedTexture& t, const engine::Rect& dest, engine::Color color);
    void DrawNineSlice(const SizedTexture& t, const engine::Rect& dest, float left, float top, float right,
                       float bottom, float sourceScale, engine::Color color);
    void DrawRadial(SDL_Texture* texture, const engine::Rect& dest, float amount, engine::Color color);
    // The text rendered white at this pixel size; null when there is nothing to draw.
    const SizedTexture* Text(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);

    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };
    // Declared before the textures, so they are destroyed while their renderer still exists.
    std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
    std::string _name;
    FontLibrary& _fonts;
    engine::Log& _log;
    TextureCache _textures;
    Letterbox _box;
    engine::Rect _clip;
    std::uint64_t _lastSignature = 0;
    bool _drewOnce = false;
};

}  // namespace fe
