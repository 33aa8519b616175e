#include "frontend/desktop/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LineDrawer.h"
#include "engine/LogWriter.h"
#include "engine/ParticleEffect.h"
#include "engine/PictureRegistry.h"
#include "scenes/Palette.h"

namespace fe {

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect;

constexpr float Pi = 3.14159265358979f;

// Whether the machine has a graphics device for GL to draw with.
bool HasGraphicsDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // Without a graphics device GL is a software rasteriser behind a library so large that
    // loading it is most of the wait for the first frame, and it costs more to idle than SDL's
    // own software renderer, which draws the same picture straight into the window's pixels. A
    // renderer named in SDL_RENDER_DRIVER is still SDL's to pick.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && !HasGraphicsDevice()) {
        // The window's pixels go to the display as they are, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return r;
        }
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    return r;
}

Uint8 Byte(float c) {
    if (!std::isfinite(c)) {
        return 0;
    }
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

Color Scaled(Color c, float rgb, float alpha = 1.0f) { return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha}; }

// A 64-bit FNV-1a hash, fed with every value that changes how a frame looks.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _h = (_h ^ p[i]) * 0x100000001b3ULL;
        }
    }
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Of(const Rect& r) {
        for (float f : {r.x, r.y, r.width, r.height}) {
            Value(f);
        }
    }
    void Of(Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) {
            Value(f);
        }
    }
    std::uint64_t Result() const { return _h; }

private:
    std::uint64_t _h = 0xcbf29ce484222325ULL;
};

// The button on the image's own object decides its pressed and disabled look.
const engine::Button* ButtonOf(const DrawCommand& cmd) {
    return cmd.object ? cmd.object->GetComponent<engine::Button>() : nullptr;
}

// A small, stable random number for particle i of a burst.
float Noise(std::uint64_t seed) {
    seed ^= seed >> 33;
    seed *= 0xff51afd7ed558ccdULL;
    seed ^= seed >> 33;
    seed *= 0xc4ceb9fe1a85ec53ULL;
    seed ^= seed >> 33;
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// The whole pixels a rectangle touches, with one to spare for smoothed edges.
DamageTracker::Area PixelsAround(const Rect& r) {
    return {static_cast<int>(std::floor(r.x)) - 1, static_cast<int>(std::floor(r.y)) - 1,
            static_cast<int>(std::ceil(r.x + r.width)) + 1, static_cast<int>(std::ceil(r.y + r.height)) + 1};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

// What names a command from one frame to the next: its component. Lines are made anew each
// frame and are named by their place among the lines; odd keys never meet a component's address.
std::uintptr_t KeyOf(const DrawCommand& cmd, std::size_t index) {
    switch (cmd.kind) {
        case DrawKind::Image:
            return reinterpret_cast<std::uintptr_t>(cmd.image);
        case DrawKind::Label:
            return reinterpret_cast<std::uintptr_t>(cmd.label);
        case DrawKind::Input:
            return reinterpret_cast<std::uintptr_t>(cmd.input);
        case DrawKind::Particle:
            return reinterpret_cast<std::uintptr_t>(cmd.particle);
        case DrawKind::Line:
            break;
    }
    return (static_cast<std::uintptr_t>(index) << 1) | 1u;
}

// The corners of a line drawn as a band of its width, in pixels; none for a line of no length.
std::optional<std::array<engine::Vec2, 4>> LineQuad(const engine::LineSegment& line, const Letterbox& box) {
    const engine::Vec2 a = box.ToPixels(line.from);
    const engine::Vec2 b = box.ToPixels(line.to);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0.0f || line.width <= 0.0f) {
        return std::nullopt;
    }
    const float half = std::max(0.5f, line.width * box.scale / 2.0f);
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    return std::array<engine::Vec2, 4>{engine::Vec2{a.x + nx, a.y + ny}, engine::Vec2{b.x + nx, b.y + ny},
                                       engine::Vec2{b.x - nx, b.y - ny}, engine::Vec2{a.x - nx, a.y - ny}};
}

// The part of a partly filled bar that is drawn, in pixels, when it is cut at a whole pixel of
// the window as the drawing cuts it: horizontal bars grow from the left, vertical ones from the
// bottom. None for anything else (a full or empty bar, a radial fill, a picture kept in shape).
std::optional<Rect> BarCut(const DrawCommand& cmd, const Letterbox& box) {
    if (cmd.kind != DrawKind::Image) {
        return std::nullopt;
    }
    const auto& img = *cmd.image;
    const auto method = img.FillMethod();
    const float amount = img.FillAmount();
    if ((method != engine::FillMethod::Horizontal && method != engine::FillMethod::Vertical) || img.PreserveAspect() ||
        amount <= 0.0f || amount >= 1.0f) {
        return std::nullopt;
    }
    const Rect dest = box.ToPixels(cmd.rect);
    if (method == engine::FillMethod::Horizontal) {
        const auto edge = static_cast<float>(std::lround(dest.x + dest.width * amount));
        return Rect{dest.x, dest.y, edge - dest.x, dest.height};
    }
    const auto edge = static_cast<float>(std::lround(dest.y + dest.height - dest.height * amount));
    return Rect{dest.x, edge, dest.width, dest.y + dest.height - edge};
}

// The name of the software rasteriser behind a GL renderer, empty for a graphics card. Such a
// rasteriser usually shows a frame by copying its drawing buffer to the window and keeps that
// buffer as it was, so the next frame can draw over it (the first frame makes sure). A card may
// swap buffers instead and leave anything in the one it hands back.
std::string SoftwareRasteriser(const std::string& rendererName) {
    if (rendererName != "opengl" && rendererName != "opengles2") {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    if (!text) {
        return {};
    }
    const std::string name(reinterpret_cast<const char*>(text));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (name.find(software) != std::string::npos) {
            return name;
        }
    }
    return {};
}

// The colour of the window's corner pixel as drawn, black when it cannot be read.
Uint32 CornerPixel(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
        return 0;
    }
    return pixel & 0xFFFFFFu;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, FontLibrary& fonts, engine::LogWriter& log)
    : _renderer(CreateRenderer(window)), _fonts(fonts), _log(log), _textures(_renderer.get(), log) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0 && info.name) {
        _name = info.name;
    }
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    _log.Write("Drawing with SDL's " + _name + " renderer");
    // On the processor a copy of the whole layer costs more than everything that moves: where
    // the window may keep its picture, the first frame shows whether it does.
    _rasteriser = SoftwareRasteriser(_name);
    _windowKeeps = _name == "software" ? Keeps::Yes : _rasteriser.empty() ? Keeps::No : Keeps::Unknown;
}

void SdlRenderer::RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

void SdlRenderer::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

std::uint64_t SdlRenderer::Look(const DrawCommand& cmd, double seconds) const {
    Hasher h;
    h.Value(cmd.kind);
    h.Of(cmd.rect);
    h.Of(cmd.clip);
    switch (cmd.kind) {
        case DrawKind::Image: {
            const auto& img = *cmd.image;
            h.Text(img.Picture());
            h.Of(img.Color());
            h.Value(img.FillMethod());
            h.Value(img.PreserveAspect());
            h.Value(img.CornerRadius());
            const auto& b = img.Border();
            for (float f : {b.left, b.top, b.right, b.bottom}) {
                h.Value(f);
            }
            if (const auto* button = ButtonOf(cmd)) {
                h.Value(button->Pressed());
                h.Value(button->Interactable());
            }
            if (img.FillMethod() != engine::FillMethod::None) {
                const float amount = img.FillAmount();
                h.Value(amount <= 0.0f ? 0 : amount >= 1.0f ? 1 : 2);
                // A bar's cut is in its bounds instead (see BarCut), so moving it damages only the
                // strip it crossed.
                if (amount > 0.0f && amount < 1.0f && !BarCut(cmd, _box)) {
                    h.Value(amount);
                }
            }
            break;
        }
        case DrawKind::Label: {
            const auto& l = *cmd.label;
            h.Text(l.Text());
            h.Value(l.FontSize());
            h.Of(l.Color());
            h.Value(l.HAlign());
            h.Value(l.VAlign());
            h.Value(l.Wrap());
            h.Value(l.Bold());
            break;
        }
        case DrawKind::Input: {
            const auto& f = *cmd.input;
            h.Text(f.Text());
            h.Text(f.Placeholder());
            h.Value(f.Focused());
            if (f.Focused()) {
                h.Value(static_cast<long long>(std::floor(seconds / CaretBlinkSeconds)) % 2);
            }
            break;
        }
        case DrawKind::Particle: {
            const auto& p = *cmd.particle;
            h.Value(p.Elapsed());
            h.Value(p.PlayCount());
            h.Of(p.Color());
            h.Value(p.BurstCount());
            break;
        }
        case DrawKind::Line: {
            const auto& l = *cmd.line;
            h.Value(l.from.x);
            h.Value(l.from.y);
            h.Value(l.to.x);
            h.Value(l.to.y);
            h.Of(l.color);
            h.Value(l.width);
            break;
        }
    }
    return h.Result();
}

DamageTracker::Area SdlRenderer::Bounds(const DrawCommand& cmd) {
    Rect painted;
    switch (cmd.kind) {
        case DrawKind::Image:
            painted = BarCut(cmd, _box).value_or(_box.ToPixels(cmd.rect));
            break;
        case DrawKind::Input:
            painted = _box.ToPixels(cmd.rect);
            break;
        case DrawKind::Label:
            painted = PlaceLabel(cmd).dest;
            break;
        case DrawKind::Particle: {
            bool first = true;
            for (const auto& spark : Sparks(cmd)) {
                painted = first ? spark.rect : Union(painted, spark.rect);
                first = false;
            }
            break;
        }
        case DrawKind::Line: {
            const auto quad = LineQuad(*cmd.line, _box);
            if (!quad) {
                break;
            }
            float x0 = quad->front().x;
            float y0 = quad->front().y;
            float x1 = x0;
            float y1 = y0;
            for (const auto& v : *quad) {
                x0 = std::min(x0, v.x);
                y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x);
                y1 = std::max(y1, v.y);
            }
            painted = {x0, y0, x1 - x0, y1 - y0};
            break;
        }
    }
    if (painted.width <= 0.0f || painted.height <= 0.0f) {
        return {};
    }
    return PixelsAround(painted).Intersect(PixelsAround(_box.ToPixels(cmd.clip)));
}

bool SdlRenderer::PrepareLayer(const Letterbox& box) {
    if (_layerFailed || box.pixelWidth <= 0 || box.pixelHeight <= 0) {
        return false;
    }
    if (_layer && _layerWidth == box.pixelWidth && _layerHeight == box.pixelHeight) {
        return false;
    }
    _layer.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.pixelWidth,
                                   box.pixelHeight));
    if (!_layer) {
        _layerFailed = true;
        _log.Write(std::string("Cannot keep the picture between frames (") + SDL_GetError() +
                   "); every changed frame is drawn whole");
        return false;
    }
    // The layer replaces the window's pixels one for one.
    SDL_SetTextureBlendMode(_layer.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_layer.get(), SDL_ScaleModeNearest);
    _layerWidth = box.pixelWidth;
    _layerHeight = box.pixelHeight;
    return true;
}

bool SdlRenderer::Render(const std::vector<DrawCommand>& commands, const engine::PictureRegistry& pictures,
                         const Letterbox& box, double seconds, bool force) {
    _box = box;
    std::vector<DamageTracker::Item> items;
    items.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto& cmd = commands[i];
        items.push_back({KeyOf(cmd, i), Look(cmd, seconds), Bounds(cmd), BarCut(cmd, _box).has_value()});
    }
    const bool direct = _windowKeeps != Keeps::No;
    const bool fresh = !direct && PrepareLayer(box);
    auto areas = _damage.Update(std::move(items), box.pixelWidth, box.pixelHeight, force || fresh);
    if (areas.empty()) {
        return false;
    }
    const DamageTracker::Area screen{0, 0, box.pixelWidth, box.pixelHeight};
    // A window that does not keep its pixels from one frame to the next (or is not known to yet),
    // and has no layer to keep them in, gets all of them anew.
    if ((!direct && !_layer) || _windowKeeps == Keeps::Unknown) {
        areas = {screen};
    }
    if (areas.size() == 1 && areas.front() == screen) {
        ++_drawnWhole;
    }
    if (_layer) {
        SDL_SetRenderTarget(_renderer.get(), _layer.get());
    }
    for (const auto& area : areas) {
        Paint(commands, pictures, seconds, area);
    }
    if (_layer) {
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        SDL_RenderCopy(_renderer.get(), _layer.get(), nullptr, nullptr);
    }
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    const Uint32 drawn = _windowKeeps == Keeps::Unknown ? CornerPixel(_renderer.get()) : 0;
    SDL_RenderPresent(_renderer.get());
    ++_presented;
    if (_windowKeeps == Keeps::Unknown) {
        // A buffer swapped for another, or handed back fresh, no longer holds the frame just shown.
        const bool kept = drawn != 0 && CornerPixel(_renderer.get()) == drawn;
        _windowKeeps = kept ? Keeps::Yes : Keeps::No;
        _log.Write("Drawing on the processor (" + _rasteriser +
                   "): " + (kept ? "the window keeps its picture between frames" : "the picture is kept in a layer"));
    }
    return true;
}

void SdlRenderer::Paint(const std::vector<DrawCommand>& commands, const engine::PictureRegistry& pictures,
                        double seconds, const DamageTracker::Area& area) {
    const SDL_Rect pixels{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(_renderer.get(), &pixels);
    const SDL_Color bars = ToSdl(LetterboxColor);
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer.get(), bars.r, bars.g, bars.b, 255);
    SDL_RenderFillRect(_renderer.get(), &pixels);
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    if (_box.IsEmpty()) {
        return;
    }
    // The area's edges are whole pixels, so cutting a clip to it rounds exactly as the clip alone
    // would inside it: a box drawn again matches the rest of the layer pixel for pixel.
    const Rect areaRect{static_cast<float>(area.x0), static_cast<float>(area.y0), static_cast<float>(pixels.w),
                        static_cast<float>(pixels.h)};
    const auto& items = _damage.Items();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!items[i].bounds.Overlaps(area)) {
            continue;
        }
        const auto& cmd = commands[i];
        _clip = engine::DrawList::Intersect(_box.ToPixels(cmd.clip), areaRect);
        SetClip(_clip);
        switch (cmd.kind) {
            case DrawKind::Image:
                DrawImage(cmd, pictures);
                break;
            case DrawKind::Label:
                DrawLabel(cmd);
                break;
            case DrawKind::Input:
                DrawInput(cmd, seconds);
                break;
            case DrawKind::Particle:
                DrawParticles(cmd);
                break;
            case DrawKind::Line:
                DrawLine(*cmd.line);
                break;
        }
    }
}

void SdlRenderer::SetClip(const Rect& clipPixels) {
    const int x0 = static_cast<int>(std::lround(clipPixels.x));
    const int y0 = static_cast<int>(std::lround(clipPixels.y));
    const int x1 = static_cast<int>(std::lround(clipPixels.x + clipPixels.width));
    const int y1 = static_cast<int>(std::lround(clipPixels.y + clipPixels.height));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(_renderer.get(), &r);
}

void SdlRenderer::DrawImage(const DrawCommand& cmd, const engine::PictureRegistry& pictures) {
    const auto& image = *cmd.image;
    Color color = image.Color();
    std::string picture = image.Picture();
    // A button looks pressed or unavailable: by its own picture for that state when the art has
    // one, else by a darker or faded tint of its picture or colour.
    if (const auto* button = ButtonOf(cmd)) {
        const char* state = !button->Interactable() ? "_disabled" : button->Pressed() ? "_pressed" : nullptr;
        if (state && !picture.empty() && pictures.Has(picture + state)) {
            picture += state;
        } else if (!button->Interactable()) {
            color = Scaled(color, 0.8f, 0.6f);
        } else if (button->Pressed()) {
            color = Scaled(color, 0.85f);
        }
    }
    if (color.a <= 0.0f) {
        return;
    }
    SizedTexture texture;
    float sourceScale = 1.0f;
    if (!picture.empty()) {
        if (auto record = pictures.Get(picture); record && !record->path.empty()) {
            texture = _textures.Picture(record->path);
            if (texture.texture && record->width > 0) {
                sourceScale = static_cast<float>(texture.width) / static_cast<float>(record->width);
            }
        }
    }
    Rect dest = _box.ToPixels(cmd.rect);
    if (texture.texture && image.PreserveAspect() && texture.height > 0 && dest.height > 0) {
        const float aspect = static_cast<float>(texture.width) / static_cast<float>(texture.height);
        if (dest.width / dest.height > aspect) {
            const float w = dest.height * aspect;
            dest = {dest.x + (dest.width - w) / 2.0f, dest.y, w, dest.height};
        } else {
            const float h = dest.width / aspect;
            dest = {dest.x, dest.y + (dest.height - h) / 2.0f, dest.width, h};
        }
    }

    const float amount = image.FillAmount();
    const auto method = image.FillMethod();
    if (method != engine::FillMethod::None && amount <= 0.0f) {
        return;
    }
    const bool partial = method != engine::FillMethod::None && amount < 1.0f;
    if (partial && method == engine::FillMethod::Radial) {
        DrawRadial(texture.texture, dest, amount, color);
        return;
    }
    if (partial) {
        // Horizontal fills grow from the left, vertical ones from the bottom, as bars do.
        Rect shown = dest;
        if (method == engine::FillMethod::Horizontal) {
            shown.width = dest.width * amount;
        } else {
            shown.height = dest.height * amount;
            shown.y = dest.y + dest.height - shown.height;
        }
        SetClip(engine::DrawList::Intersect(_clip, shown));
    }
    if (texture.texture) {
        const auto& b = image.Border();
        if (b.IsEmpty()) {
            DrawTexture(texture, dest, color);
        } else {
            DrawNineSlice(texture, dest, b.left, b.top, b.right, b.bottom, sourceScale, color);
        }
    } else {
        FillRoundedRect(dest, image.CornerRadius() * _box.scale, color);
    }
    if (partial) {
        SetClip(_clip);
    }
}

void SdlRenderer::DrawTexture(const SizedTexture& t, const Rect& dest, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    const SDL_FRect d = ToSdl(dest);
    SDL_RenderCopyF(_renderer.get(), t.texture, nullptr, &d);
}

void SdlRenderer::DrawNineSlice(const SizedTexture& t, const Rect& dest, float left, float top, float right,
                                float bottom, float sourceScale, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    // Source edges in texture pixels, destination edges in window pixels; edges that would
    // overlap on a small panel shrink together.
    const float sx[4] = {0.0f, left * sourceScale, static_cast<float>(t.width) - right * sourceScale,
                         static_cast<float>(t.width)};
    const float sy[4] = {0.0f, top * sourceScale, static_cast<float>(t.height) - bottom * sourceScale,
                         static_cast<float>(t.height)};
    const float fitX = std::min(1.0f, dest.width / std::max(1e-3f, (left + right) * _box.scale));
    const float fitY = std::min(1.0f, dest.height / std::max(1e-3f, (top + bottom) * _box.scale));
    const float dx[4] = {dest.x, dest.x + left * _box.scale * fitX, dest.x + dest.width - right * _box.scale * fitX,
                         dest.x + dest.width};
    const float dy[4] = {dest.y, dest.y + top * _box.scale * fitY, dest.y + dest.height - bottom * _box.scale * fitY,
                         dest.y + dest.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                               static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                               static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) {
                SDL_RenderCopyF(_renderer.get(), t.texture, &src, &dst);
            }
        }
    }
}

void SdlRenderer::FillRoundedRect(const Rect& r, float radius, Color color) {
    const SDL_Color c = ToSdl(color);
    const int rad = static_cast<int>(std::lround(std::min({radius, r.width / 2.0f, r.height / 2.0f})));
    SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
    if (rad < 1) {
        const SDL_FRect d = ToSdl(r);
        SDL_RenderFillRectF(_renderer.get(), &d);
        return;
    }
    const float rf = static_cast<float>(rad);
    // The middle column at full height and the two side strips between the corners: no pixel
    // is covered twice, so translucent boxes stay even.
    const SDL_FRect parts[3] = {{r.x + rf, r.y, r.width - 2 * rf, r.height},
                                {r.x, r.y + rf, rf, r.height - 2 * rf},
                                {r.x + r.width - rf, r.y + rf, rf, r.height - 2 * rf}};
    for (const auto& p : parts) {
        if (p.w > 0 && p.h > 0) {
            SDL_RenderFillRectF(_renderer.get(), &p);
        }
    }
    const SizedTexture disc = _textures.Disc(rad);
    if (!disc.texture) {
        return;
    }
    SDL_SetTextureColorMod(disc.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(disc.texture, c.a);
    const SDL_Rect src[4] = {{0, 0, rad, rad}, {rad, 0, rad, rad}, {0, rad, rad, rad}, {rad, rad, rad, rad}};
    const SDL_FRect dst[4] = {{r.x, r.y, rf, rf},
                              {r.x + r.width - rf, r.y, rf, rf},
                              {r.x, r.y + r.height - rf, rf, rf},
                              {r.x + r.width - rf, r.y + r.height - rf, rf, rf}};
    for (int i = 0; i < 4; ++i) {
        SDL_RenderCopyF(_renderer.get(), disc.texture, &src[i], &dst[i]);
    }
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const Rect& dest, float amount, Color color) {
    // A pie clockwise from twelve o'clock, cut by the rectangle rather than a circle, so a full
    // fill covers the whole picture. Its outline runs through the rectangle's corners it passes.
    const float cx = dest.x + dest.width / 2.0f;
    const float cy = dest.y + dest.height / 2.0f;
    const float hw = dest.width / 2.0f;
    const float hh = dest.height / 2.0f;
    if (hw <= 0 || hh <= 0) {
        return;
    }
    const float end = amount * 2.0f * Pi;
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0.0f};
    for (float a : {corner, Pi - corner, Pi + corner, 2.0f * Pi - corner}) {
        if (a < end) {
            angles.push_back(a);
        }
    }
    angles.push_back(end);
    const SDL_Color c = ToSdl(color);
    auto vertex = [&](float x, float y) {
        SDL_Vertex v;
        v.position = {x, y};
        v.color = c;
        v.tex_coord = {(x - dest.x) / dest.width, (y - dest.y) / dest.height};
        return v;
    };
    std::vector<SDL_Vertex> vertices{vertex(cx, cy)};
    for (float a : angles) {
        const float dx = std::sin(a);
        const float dy = -std::cos(a);
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f);
        vertices.push_back(vertex(cx + dx * t, cy + dy * t));
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(_renderer.get(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

const SizedTexture* SdlRenderer::Text(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const bool multiline = wrapWidth > 0 || text.find('\n') != std::string::npos;
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    if (multiline) {
        key += std::to_string(wrapWidth) + "a" + std::to_string(align);
    }
    if (const auto* hit = _textures.FindText(key)) {
        return hit;
    }
    TTF_Font* font = _fonts.Get(pixelSize, bold);
    if (!font) {
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (multiline) {
        TTF_SetFontWrappedAlign(font, align);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                 static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    return _textures.AddText(key, surface);
}

SdlRenderer::PlacedText SdlRenderer::PlaceLabel(const DrawCommand& cmd) {
    const auto& label = *cmd.label;
    if (label.Text().empty() || label.Color().a <= 0.0f) {
        return {};
    }
    const Rect dest = _box.ToPixels(cmd.rect);
    int pixelSize = static_cast<int>(std::lround(label.FontSize() * _box.scale));
    const int wrapWidth = label.Wrap() ? std::max(1, static_cast<int>(dest.width)) : 0;
    const int align = label.HAlign() == engine::HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                      : label.HAlign() == engine::HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER;
    const SizedTexture* t = Text(label.Text(), pixelSize, label.Bold(), wrapWidth, align);
    if (!t) {
        return {};
    }
    // A line too long for its box is set smaller rather than cut off: numbers grow as the game goes on.
    if (wrapWidth == 0 && static_cast<float>(t->width) > dest.width + 1.0f && dest.width > 0) {
        const int smaller = static_cast<int>(
            std::floor(static_cast<float>(pixelSize) * dest.width / static_cast<float>(t->width)));
        if (smaller >= 4 && smaller < pixelSize) {
            if (const auto* fitted = Text(label.Text(), smaller, label.Bold(), 0, align)) {
                t = fitted;
            }
        }
    }
    float x = dest.x;
    switch (label.HAlign()) {
        case engine::HorizontalAlign::Left:
            break;
        case engine::HorizontalAlign::Center:
            x += (dest.width - static_cast<float>(t->width)) / 2.0f;
            break;
        case engine::HorizontalAlign::Right:
            x += dest.width - static_cast<float>(t->width);
            break;
    }
    float y = dest.y;
    switch (label.VAlign()) {
        case engine::VerticalAlign::Top:
            break;
        case engine::VerticalAlign::Middle:
            y += (dest.height - static_cast<float>(t->height)) / 2.0f;
            break;
        case engine::VerticalAlign::Bottom:
            y += dest.height - static_cast<float>(t->height);
            break;
    }
    // Whole pixels keep the glyphs as sharp as the font renderer made them.
    return {t, {std::round(x), std::round(y), static_cast<float>(t->width), static_cast<float>(t->height)}};
}

void SdlRenderer::DrawLabel(const DrawCommand& cmd) {
    const PlacedText placed = PlaceLabel(cmd);
    if (placed.texture) {
        DrawTexture(*placed.texture, placed.dest, cmd.label->Color());
    }
}

void SdlRenderer::DrawInput(const DrawCommand& cmd, double seconds) {
    const auto& field = *cmd.input;
    const Rect dest = _box.ToPixels(cmd.rect);
    const float padding = 20.0f * _box.scale;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(cmd.rect.height * 0.5f * _box.scale)));
    const bool empty = field.Text().empty();
    const std::string& shown = empty ? field.Placeholder() : field.Text();
    const Color color = empty ? Palette::Muted : Palette::Night;
    const Rect inner{dest.x + padding, dest.y, std::max(0.0f, dest.width - 2 * padding), dest.height};
    SetClip(engine::DrawList::Intersect(_clip, inner));
    float caretX = inner.x;
    const SizedTexture* t = shown.empty() ? nullptr : Text(shown, pixelSize, false, 0, TTF_WRAPPED_ALIGN_LEFT);
    if (t) {
        // While typing past the field's width, the end of the text stays in view.
        const float overflow = field.Focused() && !empty ? std::max(0.0f, static_cast<float>(t->width) - inner.width)
                                                         : 0.0f;
        const float x = std::round(inner.x - overflow);
        const float y = std::round(dest.y + (dest.height - static_cast<float>(t->height)) / 2.0f);
        DrawTexture(*t, {x, y, static_cast<float>(t->width), static_cast<float>(t->height)}, color);
        if (!empty) {
            caretX = x + static_cast<float>(t->width);
        }
    }
    if (field.Focused() && static_cast<long long>(std::floor(seconds / CaretBlinkSeconds)) % 2 == 0) {
        const SDL_Color c = ToSdl(Palette::Night);
        SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, 255);
        const float h = dest.height * 0.6f;
        const SDL_FRect caret{caretX + 1.0f, dest.y + (dest.height - h) / 2.0f, std::max(2.0f, 4.0f * _box.scale), h};
        SDL_RenderFillRectF(_renderer.get(), &caret);
    }
    SetClip(_clip);
}

std::vector<SdlRenderer::Spark> SdlRenderer::Sparks(const DrawCommand& cmd) const {
    const auto& p = *cmd.particle;
    const float duration = std::max(0.05f, p.Duration());
    float t = p.Elapsed();
    std::uint64_t cycle = 0;
    if (p.Loop()) {
        cycle = static_cast<std::uint64_t>(t / duration);
        t = std::fmod(t, duration);
    }
    if (t > duration) {
        return {};
    }
    const float life = t / duration;
    const Color base = p.Color();
    const engine::Vec2 centre = _box.ToPixels(
        engine::Vec2{cmd.rect.x + cmd.rect.width / 2, cmd.rect.y + cmd.rect.height / 2});
    const auto seedBase = (reinterpret_cast<std::uintptr_t>(&p) * 31u + static_cast<std::uint64_t>(p.PlayCount())) *
                              131u +
                          cycle;
    std::vector<Spark> sparks;
    sparks.reserve(static_cast<std::size_t>(std::max(0, p.BurstCount())));
    for (int i = 0; i < p.BurstCount(); ++i) {
        const std::uint64_t seed = seedBase * 1000003u + static_cast<std::uint64_t>(i) * 7919u;
        const float angle = Noise(seed) * 2.0f * Pi;
        const float speed = (180.0f + 320.0f * Noise(seed + 1)) * _box.scale;
        const float size = (8.0f + 12.0f * Noise(seed + 2)) * _box.scale * (1.0f - 0.5f * life);
        // Sparks fly out and fall a little, fading as they go.
        const float x = centre.x + std::cos(angle) * speed * t;
        const float y = centre.y + std::sin(angle) * speed * t + 0.5f * 900.0f * _box.scale * t * t;
        const int radius = std::max(1, static_cast<int>(std::lround(size)));
        sparks.push_back({{x - size, y - size, size * 2, size * 2}, radius, base.WithAlpha(base.a * (1.0f - life))});
    }
    return sparks;
}

void SdlRenderer::DrawParticles(const DrawCommand& cmd) {
    for (const auto& spark : Sparks(cmd)) {
        const SizedTexture disc = _textures.Disc(spark.radius);
        if (disc.texture) {
            DrawTexture(disc, spark.rect, spark.color);
        }
    }
}

void SdlRenderer::DrawLine(const engine::LineSegment& line) {
    const auto quad = LineQuad(line, _box);
    if (!quad) {
        return;
    }
    const SDL_Color c = ToSdl(line.color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = {{(*quad)[i].x, (*quad)[i].y}, c, {0, 0}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer.get(), nullptr, v, 4, indices, 6);
}

}  // namespace fe
