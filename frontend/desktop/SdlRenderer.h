#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "frontend/desktop/DamageTracker.h"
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
class LogWriter;
class ParticleEffect;
class PictureRegistry;
struct LineSegment;
}  // namespace engine

// Draws what the engine's scenes show into the window: images (pictures or rounded colour
// boxes, tinted, partly filled, nine-sliced), labels, input fields with a caret, particle
// bursts and lines, each inside its clip. The picture is kept in a layer of its own, and a frame
// draws again only the boxes where something changed its look, then shows the layer: moving
// bars cost their own few pixels, not the whole screen, and a frame that would look exactly like
// the last one is not shown at all. Where the window itself keeps its picture between frames (a
// software rasteriser), changes are drawn straight into it. Without either (a renderer that
// cannot draw into pictures) every changed frame is drawn whole.
class SdlRenderer {
public:
    SdlRenderer(SDL_Window* window, FontLibrary& fonts, engine::LogWriter& log);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws what changed since the last frame and presents it; nothing when nothing changed,
    // everything when force is set. `seconds` is real time, for the caret's blink. Returns
    // whether it presented a frame.
    bool Render(const std::vector<engine::DrawCommand>& commands, const engine::PictureRegistry& pictures,
                const Letterbox& box, double seconds, bool force);

    SDL_Renderer* Handle() const { return _renderer.get(); }
    const std::string& RendererName() const { return _name; }
    TextureCache& Textures() { return _textures; }

    // The colour of the bars beside the layout when the window's shape is not the layout's.
    static constexpr engine::Color LetterboxColor = engine::Color::FromHex(0x111B2B);
    static constexpr double CaretBlinkSeconds = 0.5;

    // Frames presented, and how many of them were drawn whole.
    long long Presented() const { return _presented; }
    long long DrawnWhole() const { return _drawnWhole; }

private:
    // A label's text as it is drawn: the texture and where it goes, in pixels.
    struct PlacedText {
        const SizedTexture* texture = nullptr;
        engine::Rect dest;
    };
    // One spark of a particle burst, in pixels.
    struct Spark {
        engine::Rect rect;
        int radius = 1;
        engine::Color color;
    };

    // Everything that decides how the command looks, hashed.
    std::uint64_t Look(const engine::DrawCommand& cmd, double seconds) const;
    // The window pixels the command may paint, inside its clip.
    DamageTracker::Area Bounds(const engine::DrawCommand& cmd);
    // Draws every command that reaches into the area, clipped to it, over the bars' colour.
    void Paint(const std::vector<engine::DrawCommand>& commands, const engine::PictureRegistry& pictures,
               double seconds, const DamageTracker::Area& area);
    // Makes the layer fit the window; true when it is new (and so empty).
    bool PrepareLayer(const Letterbox& box);
    PlacedText PlaceLabel(const engine::DrawCommand& cmd);
    std::vector<Spark> Sparks(const engine::DrawCommand& cmd) const;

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
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    // Declared before the textures, so they are destroyed while their renderer still exists.
    std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
    std::string _name;
    FontLibrary& _fonts;
    engine::LogWriter& _log;
    TextureCache _textures;
    std::unique_ptr<SDL_Texture, TextureDeleter> _layer;
    int _layerWidth = 0;
    int _layerHeight = 0;
    bool _layerFailed = false;
    // Whether the window's buffer still holds the last frame when the next begins: then no
    // layer is needed.
    enum class Keeps { Unknown, Yes, No };
    Keeps _windowKeeps = Keeps::No;
    std::string _rasteriser;
    DamageTracker _damage;
    Letterbox _box;
    engine::Rect _clip;
    long long _presented = 0;
    long long _drawnWhole = 0;
};

}  // namespace fe
