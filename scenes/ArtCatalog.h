#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/PictureRegistry.h"

namespace fe {

// The game's own pictures: every name the scenes may ask for, with its file under the asset
// folder and its natural size (pixels of the file, which are reference units at scale 1).
class ArtCatalog {
public:
    ArtCatalog() = delete;

    struct Entry {
        std::string_view name;
        int width;
        int height;
    };
    static std::span<const Entry> All();
    // Whether a picture of this name is one of the game's.
    static bool Has(std::string_view name);

    // Registers every picture as <assetDir>/pictures/<name>.png.
    static void RegisterAll(engine::PictureRegistry& registry, const std::filesystem::path& assetDir);

    // The asset folder: beside the executable (an installed game), two levels up from it (the
    // build tree), then the source tree this was built from. Empty when none of them holds pictures.
    static std::filesystem::path FindAssetDir();
    static std::filesystem::path FindAssetDir(const std::filesystem::path& executableDir);

    static std::filesystem::path PicturePath(const std::filesystem::path& assetDir, std::string_view name);
    static std::filesystem::path SoundPath(const std::filesystem::path& assetDir, std::string_view clip);
};

}  // namespace fe
