/*
 * Keeps the table of picture names and sizes, and turns names into file paths below an asset
 * folder. FindAssetDir looks for that folder, and RegisterAll takes it and hands the registry one
 * record per table row. Paths are put together without checking that the file exists; only the
 * search for the folder touches the disk, and it reports filesystem errors through its result
 * instead of throwing. An empty folder needs handling before paths are built from it, since they
 * would then be relative to the working directory.
 */
#include "scenes/ArtCatalog.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace fe {

namespace {

// Each name is both the lookup key and the stem of the file, so a rename has to reach the file
// too. The badge and business tables use these names as well, such as "badge_treasurer" and
// "biz_tram".
constexpr ArtCatalog::Entry Pictures[] = {
    {"biz_rickshaw", 256, 256},
    {"biz_taxi", 256, 256},
    {"biz_bus", 256, 256},
    {"biz_tram", 256, 256},
    {"biz_limousine", 256, 256},
    {"biz_plane", 256, 256},
    {"biz_submarine", 256, 256},
    {"biz_shuttle", 256, 256},
    {"biz_teleporter", 256, 256},
    {"biz_zeppelin", 256, 256},
    {"biz_rickshaw_enhanced", 256, 256},
    {"biz_taxi_enhanced", 256, 256},
    {"biz_bus_enhanced", 256, 256},
    {"biz_tram_enhanced", 256, 256},
    {"biz_limousine_enhanced", 256, 256},
    {"biz_plane_enhanced", 256, 256},
    {"biz_submarine_enhanced", 256, 256},
    {"biz_shuttle_enhanced", 256, 256},
    {"biz_teleporter_enhanced", 256, 256},
    {"biz_zeppelin_enhanced", 256, 256},
    {"ui_button", 256, 128},
    {"ui_button_pressed", 256, 128},
    {"ui_button_disabled", 256, 128},
    {"ui_panel", 256, 256},
    {"ui_row", 512, 160},
    {"ui_bar_bg", 256, 64},
    {"ui_bar_fill", 256, 64},
    {"ui_coin", 128, 128},
    {"ui_cash", 128, 128},
    {"ui_manager", 128, 128},
    {"ui_lock", 128, 128},
    {"ui_close", 128, 128},
    {"ui_star", 128, 128},
    {"ui_investor", 128, 128},
    {"slot_ticket", 200, 200},
    {"slot_wheel", 200, 200},
    {"slot_star", 200, 200},
    {"lvlUp", 256, 256},
    {"badge_business_afficionado", 256, 256},
    {"badge_entrepreneur", 256, 256},
    {"badge_mr_worldwide", 256, 256},
    {"badge_managers_inc", 256, 256},
    {"badge_treasurer", 256, 256},
    {"badge_ad_dict", 256, 256},
    {"badge_chicken_dinner", 256, 256},
    {"badge_the_capitalist", 256, 256},
    {"badge_upgrade_complete", 256, 256},
    {"badge_speed_x2", 256, 256},
    {"badge_speed_x4", 256, 256},
    {"badge_speed_x6", 256, 256},
    {"badge_speed_x8", 256, 256},
    {"badge_tycoon_level_1", 256, 256},
    {"badge_tycoon", 256, 256},
    {"ui_arrow_up", 120, 140},
    {"ui_arrow_down", 120, 140},
    {"speed", 256, 256},
    {"profit", 256, 256},
    {"gift4", 256, 256},
    {"ui_sound_on", 128, 128},
    {"ui_sound_off", 128, 128},
    {"app_icon", 512, 512},
    {"unlock_enhanced", 256, 128},
    {"unlock_enhanced_pressed", 256, 128},
    {"ui_button_gold", 256, 128},
    {"ui_button_gold_pressed", 256, 128},
    {"ui_bar_gold_bg", 256, 64},
    {"ui_bar_gold_fill", 256, 64},
    {"ui_sparkle", 128, 128},
    {"shop_speed", 128, 128},
    {"shop_profit", 128, 128},
    {"shop_future", 128, 128},
    {"shop_video", 128, 128},
    {"shop_lootbox", 128, 128},
    {"shop_micro", 128, 128},
};

// The test for an empty path comes first because empty / "pictures" would look in the working
// directory. With the error code, a missing or unreadable folder counts as false.
bool HoldsPictures(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir / "pictures", ec);
}

// Relies on the /proc link that Linux keeps for the running program. Where it cannot be read the
// result is empty, and the search then skips the folders relative to the executable.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

// The span views static data, so it stays valid for the whole run.
std::span<const ArtCatalog::Entry> ArtCatalog::All() { return Pictures; }

// Compares the exact name, case included: "lvlUp" is found, "lvlup" is not.
bool ArtCatalog::Has(std::string_view name) {
    return std::any_of(std::begin(Pictures), std::end(Pictures), [name](const Entry& e) { return e.name == name; });
}

std::filesystem::path ArtCatalog::PicturePath(const std::filesystem::path& assetDir, std::string_view name) {
    return assetDir / "pictures" / (std::string(name) + ".png");
}

std::filesystem::path ArtCatalog::SoundPath(const std::filesystem::path& assetDir, std::string_view clip) {
    return assetDir / "sounds" / (std::string(clip) + ".wav");
}

void ArtCatalog::RegisterAll(engine::PictureRegistry& registry, const std::filesystem::path& assetDir) {
    for (const auto& entry : Pictures) {
        engine::PictureRecord record;
        // The table holds string views, so the record gets its own copy of the name.
        record.name = std::string(entry.name);
        record.path = PicturePath(assetDir, entry.name).string();
        record.width = entry.width;
        record.height = entry.height;
        registry.Register(std::move(record));
    }
}

// Candidates are tried in order and the first one with a pictures folder wins, so assets beside
// the executable take precedence over those of a source tree.
std::filesystem::path ArtCatalog::FindAssetDir(const std::filesystem::path& executableDir) {
    std::vector<std::filesystem::path> candidates;
    if (!executableDir.empty()) {
        candidates.push_back(executableDir / "assets");
        candidates.push_back(executableDir / ".." / ".." / "assets");
    }
#ifdef FE_ASSET_DIR
    candidates.emplace_back(FE_ASSET_DIR);
#endif
    for (const auto& dir : candidates) {
        if (HoldsPictures(dir)) {
            std::error_code ec;
            // Removes the ".." steps, so /src/build/bin/../../assets becomes /src/assets. If that
            // fails, the path is returned as it was, since it has already been found to hold
            // pictures.
            auto canonical = std::filesystem::weakly_canonical(dir, ec);
            return ec ? dir : canonical;
        }
    }
    return {};
}

std::filesystem::path ArtCatalog::FindAssetDir() { return FindAssetDir(ExecutableDir()); }

}  // namespace fe
