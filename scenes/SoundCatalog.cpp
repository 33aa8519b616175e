/*
 * Keeps the sound clips in one constant table and finds an entry by its exact name, scanning from
 * the top. The entries live as long as the program, so the pointers and references handed out stay
 * valid. A caller that can do without a clip uses Find and checks for null, while one that cannot
 * uses Require.
 */
#include "scenes/SoundCatalog.h"

#include <stdexcept>
#include <string>

#include "scenes/ArtCatalog.h"

namespace fe {

namespace {

// Count has to change together with the rows: one row too many does not compile, but one too few
// leaves a last entry with an empty name.
constexpr std::array<SoundCatalog::Entry, SoundCatalog::Count> Sounds{{
    {"tap", "tap", 0.0f},
    {"buy", "buy", 0.0f},
    // Managed businesses finish cycles many times a second.
    {"cash", "cash", 0.25f},
    {"manager", "manager", 0.0f},
    {"upgrade", "upgrade", 0.0f},
    {"levelup", "levelup", 0.0f},
    {"milestone", "milestone", 0.0f},
    {"achievement", "achievement", 0.0f},
    {"lootbox", "lootbox", 0.0f},
    {"coins", "coins", 0.0f},
    {"nocoins", "nocoins", 0.0f},
    {"event", "event", 0.0f},
}};

}  // namespace

const std::array<SoundCatalog::Entry, SoundCatalog::Count>& SoundCatalog::All() { return Sounds; }

const SoundCatalog::Entry* SoundCatalog::Find(std::string_view name) {
    for (const auto& entry : Sounds) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const SoundCatalog::Entry& SoundCatalog::Require(std::string_view name) {
    if (const auto* entry = Find(name)) {
        return *entry;
    }
    throw std::invalid_argument("the scene asks for the sound \"" + std::string(name) +
                                "\", which the sound table does not hold");
}

std::filesystem::path SoundCatalog::PathOf(const std::filesystem::path& assetDir, const Entry& entry) {
    return ArtCatalog::SoundPath(assetDir, entry.file);
}

}  // namespace fe
