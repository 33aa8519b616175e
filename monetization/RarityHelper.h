#pragma once

#include <array>

#include "engine/Color.h"
#include "engine/GameRandom.h"
#include "monetization/Rarity.h"

namespace fe {

// Draws rarities and gives each its colour.
class RarityHelper {
public:
    RarityHelper() = delete;

    // Cumulative thresholds on one uniform draw: at or below the first is Legendary, then Epic,
    // then Rare; above the last is Common.
    static constexpr double LegendaryWeight = 0.01;
    static constexpr double EpicWeight = 0.09;
    static constexpr double RareWeight = 0.1;

    static constexpr engine::Color CommonColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color RareColor{0.529f, 0.808f, 0.922f, 1.0f};
    static constexpr engine::Color EpicColor{0.933f, 0.51f, 0.933f, 1.0f};
    static constexpr engine::Color LegendaryColor{1.0f, 0.74f, 0.39f, 1.0f};
    // Channels beyond 1 show as full, so it reads as yellow.
    static constexpr engine::Color FallbackColor{255.0f, 255.0f, 0.0f, 1.0f};

    // Every rarity, rarest first, the order in which the odds are listed.
    static constexpr std::array<Rarity, 4> RarestFirst{Rarity::Legendary, Rarity::Epic, Rarity::Rare, Rarity::Common};

    static Rarity GetWeightedRarity(engine::GameRandom& random);
    // The rarity a draw x in [0, 1] stands for.
    static Rarity RarityOfDraw(double x);
    // The chance of a rarity as the thresholds draw it (Epic is 8 %, not 9 %).
    static double ChanceOf(Rarity rarity);
    static engine::Color GetRarityColor(Rarity rarity);
    // "Common", "Rare", "Epic", "Legendary"; "Unknown" outside the enum.
    static const char* NameOf(Rarity rarity);
};

}  // namespace fe
