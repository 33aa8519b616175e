/*
 * Constant tables of the identifiers shared with the web service, with no code to run. Every entry
 * is a view of a string literal, so a copied view stays valid for the whole run and nobody owns or
 * frees the text. The achievement numbers run without a gap, which makes an entry's index its
 * number minus one: index 0 holds the id ending in 001 and index 86 the one ending in 087.
 * Inserting or moving an entry shifts that relation for all that follow.
 */
#pragma once

#include <array>
#include <string_view>

namespace fe::platform {

// The identifiers the game's web service knows: the store achievements in the game's table
// order and the two leaderboards. The game and the service both build from this one list, so
// an achievement the game reports is never refused as unknown.
inline constexpr std::array<std::string_view, 87> StoreAchievementIds = {
    {"fareempire_ach_001", "fareempire_ach_002", "fareempire_ach_003", "fareempire_ach_004", "fareempire_ach_005",
     "fareempire_ach_006", "fareempire_ach_007", "fareempire_ach_008", "fareempire_ach_009", "fareempire_ach_010",
     "fareempire_ach_011", "fareempire_ach_012", "fareempire_ach_013", "fareempire_ach_014", "fareempire_ach_015",
     "fareempire_ach_016", "fareempire_ach_017", "fareempire_ach_018", "fareempire_ach_019", "fareempire_ach_020",
     "fareempire_ach_021", "fareempire_ach_022", "fareempire_ach_023", "fareempire_ach_024", "fareempire_ach_025",
     "fareempire_ach_026", "fareempire_ach_027", "fareempire_ach_028", "fareempire_ach_029", "fareempire_ach_030",
     "fareempire_ach_031", "fareempire_ach_032", "fareempire_ach_033", "fareempire_ach_034", "fareempire_ach_035",
     "fareempire_ach_036", "fareempire_ach_037", "fareempire_ach_038", "fareempire_ach_039", "fareempire_ach_040",
     "fareempire_ach_041", "fareempire_ach_042", "fareempire_ach_043", "fareempire_ach_044", "fareempire_ach_045",
     "fareempire_ach_046", "fareempire_ach_047", "fareempire_ach_048", "fareempire_ach_049", "fareempire_ach_050",
     "fareempire_ach_051", "fareempire_ach_052", "fareempire_ach_053", "fareempire_ach_054", "fareempire_ach_055",
     "fareempire_ach_056", "fareempire_ach_057", "fareempire_ach_058", "fareempire_ach_059", "fareempire_ach_060",
     "fareempire_ach_061", "fareempire_ach_062", "fareempire_ach_063", "fareempire_ach_064", "fareempire_ach_065",
     "fareempire_ach_066", "fareempire_ach_067", "fareempire_ach_068", "fareempire_ach_069", "fareempire_ach_070",
     "fareempire_ach_071", "fareempire_ach_072", "fareempire_ach_073", "fareempire_ach_074", "fareempire_ach_075",
     "fareempire_ach_076", "fareempire_ach_077", "fareempire_ach_078", "fareempire_ach_079", "fareempire_ach_080",
     "fareempire_ach_081", "fareempire_ach_082", "fareempire_ach_083", "fareempire_ach_084", "fareempire_ach_085",
     "fareempire_ach_086", "fareempire_ach_087"}};

// BoardIds copies this view, so the constant has to stay declared above it; a changed text here
// reaches the list by itself.
inline constexpr std::string_view LevelBoardId = "fareempire_board_level";
inline constexpr std::string_view TimePlayedBoardId = "fareempire_board_time";
// The level board is at index 0, the time board at index 1. A third board needs the size raised
// with it: a third initializer for two elements does not compile, and a larger size without one
// leaves an empty view at the end.
inline constexpr std::array<std::string_view, 2> BoardIds = {{LevelBoardId, TimePlayedBoardId}};

}  // namespace fe::platform
