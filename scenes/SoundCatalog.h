#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace fe {

// The game's own sound clips: every name a control or a game event may ask for, the file that
// holds it under the asset folder, and how soon it may sound again (a clip that could fire many
// times a second is heard a few times a second at most).
class SoundCatalog {
public:
    SoundCatalog() = delete;

    struct Entry {
        std::string_view name;
        std::string_view file;
        float minIntervalSeconds;
    };
    static constexpr std::size_t Count = 12;
    static const std::array<Entry, Count>& All();

    static const Entry* Find(std::string_view name);
    // The entry of a name the scene asks for; throws std::invalid_argument naming it when the
    // table lacks it, so a scene asking for a sound that does not exist fails to build.
    static const Entry& Require(std::string_view name);

    static std::filesystem::path PathOf(const std::filesystem::path& assetDir, const Entry& entry);
};

}  // namespace fe
