/*
 * Maps one uniform number to a rarity and gives each rarity its chance, colour and name. The draw
 * and the listed chances read the same thresholds, so changing a threshold moves both together.
 */
#include "monetization/RarityHelper.h"

namespace fe {

Rarity RarityHelper::GetWeightedRarity(engine::GameRandom& random) { return RarityOfDraw(random.Uniform01()); }

// The tests must run from the smallest threshold up, since each one relies on the earlier ones
// having failed. A draw of 0.05 is above 0.01 but within 0.09, so it is Epic; 0.5 passes all three
// and is Common.
Rarity RarityHelper::RarityOfDraw(double x) {
    if (x <= LegendaryWeight) {
        return Rarity::Legendary;
    }
    if (x <= EpicWeight) {
        return Rarity::Epic;
    }
    if (x <= RareWeight) {
        return Rarity::Rare;
    }
    return Rarity::Common;
}

// Each chance is the gap between neighbouring thresholds, so the four add up to 1. A value outside
// the enum has chance 0.
double RarityHelper::ChanceOf(Rarity rarity) {
    switch (rarity) {
        case Rarity::Legendary:
            return LegendaryWeight;
        case Rarity::Epic:
            return EpicWeight - LegendaryWeight;
        case Rarity::Rare:
            return RareWeight - EpicWeight;
        case Rarity::Common:
            return 1.0 - RareWeight;
    }
    return 0.0;
}

engine::Color RarityHelper::GetRarityColor(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return CommonColor;
        case Rarity::Rare:
            return RareColor;
        case Rarity::Epic:
            return EpicColor;
        case Rarity::Legendary:
            return LegendaryColor;
    }
    return FallbackColor;
}

const char* RarityHelper::NameOf(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return "Common";
        case Rarity::Rare:
            return "Rare";
        case Rarity::Epic:
            return "Epic";
        case Rarity::Legendary:
            return "Legendary";
    }
    return "Unknown";
}

}  // namespace fe
