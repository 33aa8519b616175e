/*
 * Creates and owns the textures for picture files, white discs and rendered text, each looked up
 * by its own key. Pictures and discs stay until the cache is destroyed, while texts are limited in
 * number and the least recently used goes first. For texts, a map holds the textures and a list
 * holds the keys from newest to oldest use, and the two must change together. A caller tries
 * FindText first and hands AddText a surface on a miss.
 */
#include "frontend/desktop/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/LogWriter.h"

namespace fe {

TextureCache::TextureCache(SDL_Renderer* renderer, engine::LogWriter& log) : _renderer(renderer), _log(log) {}

TextureCache::~TextureCache() {
    for (auto& [path, t] : _pictures) {
        if (t.texture) {
            SDL_DestroyTexture(t.texture);
        }
    }
    for (auto& [radius, t] : _discs) {
        if (t.texture) {
            SDL_DestroyTexture(t.texture);
        }
    }
    // No null check here: AddText stores an entry only once its texture exists.
    for (auto& [key, entry] : _texts) {
        SDL_DestroyTexture(entry.texture.texture);
    }
}

SizedTexture TextureCache::Picture(const std::string& path) {
    if (auto it = _pictures.find(path); it != _pictures.end()) {
        return it->second;
    }
    SizedTexture t;
    t.texture = IMG_LoadTexture(_renderer, path.c_str());
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
    } else {
        _log.Write("Cannot load the picture " + path + " (" + IMG_GetError() + "); drawing a plain box instead");
    }
    // A failed load is stored too, so the file is not tried or logged again.
    _pictures.emplace(path, t);
    return t;
}

SizedTexture TextureCache::Disc(int radius) {
    // Clamping comes before the lookup, so all oversized radii share one disc; its real size is in
    // the returned width and height.
    radius = std::clamp(radius, 1, MaxDiscRadius);
    if (auto it = _discs.find(radius); it != _discs.end()) {
        return it->second;
    }
    const int size = radius * 2;
    SizedTexture t;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_LockSurface(surface);
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        const float r = static_cast<float>(radius);
        for (int y = 0; y < size; ++y) {
            // The pitch counts bytes and may include padding, so the row is found through the byte
            // pointer.
            auto* row = reinterpret_cast<Uint32*>(pixels + y * surface->pitch);
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - r;
                const float dy = static_cast<float>(y) + 0.5f - r;
                // Coverage of the pixel by the disc, from the distance of its centre to the edge.
                const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                // For radius 2, the corner pixel's centre lies 2.12 from the middle, giving
                // coverage 0.38 and alpha 97; its neighbour in the row, at 1.58, gets 234.
                const auto alpha = static_cast<Uint8>(std::lround(coverage * 255.0f));
                row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
            }
        }
        SDL_UnlockSurface(surface);
        t.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        t.width = t.height = size;
    }
    _discs.emplace(radius, t);
    return t;
}

const SizedTexture* TextureCache::FindText(const std::string& key) {
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        return nullptr;
    }
    // Splicing moves the node to the front without invalidating the iterator kept in the entry.
    _textAges.splice(_textAges.begin(), _textAges, it->second.age);
    return &it->second.texture;
}

// Takes ownership of the surface and frees it even when no texture can be made. The returned
// pointer leads into the cache, so it holds only until that entry is evicted or replaced.
const SizedTexture* TextureCache::AddText(const std::string& key, SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    SizedTexture t;
    t.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    t.width = surface->w;
    t.height = surface->h;
    SDL_FreeSurface(surface);
    if (!t.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // The old entry leaves both map and list first, otherwise the key would be listed twice.
    if (auto it = _texts.find(key); it != _texts.end()) {
        SDL_DestroyTexture(it->second.texture.texture);
        _textAges.erase(it->second.age);
        _texts.erase(it);
    }
    // Making room before inserting keeps the count from passing TextCapacity.
    while (_texts.size() >= TextCapacity) {
        EvictOldestText();
    }
    _textAges.push_front(key);
    auto [it, inserted] = _texts.emplace(key, TextEntry{t, _textAges.begin()});
    return &it->second.texture;
}

void TextureCache::EvictOldestText() {
    if (_textAges.empty()) {
        return;
    }
    auto it = _texts.find(_textAges.back());
    if (it != _texts.end()) {
        SDL_DestroyTexture(it->second.texture.texture);
        _texts.erase(it);
    }
    // Removed last, because this node's key is what finds the map entry.
    _textAges.pop_back();
}

}  // namespace fe
