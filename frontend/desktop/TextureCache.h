#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace fe {

namespace engine {
class LogWriter;
}

// A texture with its size in pixels.
struct SizedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// The renderer's textures: pictures by file, white discs by radius (rounded corners, particles),
// and rendered texts under a key, least recently used first out. Texts are kept white and tinted
// when drawn, so a colour change or a fade costs no new texture; a screen that stays the same
// renders no text at all.
class TextureCache {
public:
    static constexpr std::size_t TextCapacity = 768;
    static constexpr int MaxDiscRadius = 1024;

    TextureCache(SDL_Renderer* renderer, engine::LogWriter& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture in this file; an empty texture when it cannot be read (said once per file).
    SizedTexture Picture(const std::string& path);
    // A white disc of this radius in pixels, anti-aliased at its edge.
    SizedTexture Disc(int radius);

    // A cached text, or null; a hit makes it the most recently used.
    const SizedTexture* FindText(const std::string& key);
    // Makes a texture of the surface (which it frees) and keeps it under the key.
    const SizedTexture* AddText(const std::string& key, SDL_Surface* surface);
    std::size_t TextCount() const { return _texts.size(); }

private:
    struct TextEntry {
        SizedTexture texture;
        std::list<std::string>::iterator age;
    };
    void EvictOldestText();

    SDL_Renderer* _renderer;
    engine::LogWriter& _log;
    std::map<std::string, SizedTexture> _pictures;
    std::map<int, SizedTexture> _discs;
    std::unordered_map<std::string, TextEntry> _texts;
    std::list<std::string> _textAges;  // most recently used first
};

}  // namespace fe
