#include "scenes/EnhancementCatalog.h"

#include <fmt/format.h>

#include "scenes/ArtCatalog.h"
#include "scenes/Palette.h"

namespace fe {

namespace {

// Ten times the speed is worth the 60-coin pack for the early lines; the late lines, which
// earn most of a run's money, cost the 120- and 250-coin packs.
constexpr std::array<int, BusinessCatalog::Count> EnhancePrices{60, 60, 60, 60, 120, 120, 120, 250, 250, 250};

constexpr EnhancedLook Gold{
    "ui_button_gold",
    "ui_button_gold_pressed",
    "ui_bar_gold_bg",
    "ui_bar_gold_fill",
    "_enhanced",
    "ui_sparkle",
    Palette::Night,
    Palette::BusRed,
    // Dark income text reads on the gold fill and on the pale gold track alike.
    Palette::Night,
    Palette::Sun,
};

}  // namespace

const std::array<int, BusinessCatalog::Count>& EnhancementCatalog::Prices() { return EnhancePrices; }

int EnhancementCatalog::PriceOf(int businessId) {
    return businessId >= 0 && businessId < static_cast<int>(EnhancePrices.size())
               ? EnhancePrices[static_cast<std::size_t>(businessId)]
               : 0;
}

const EnhancedLook& EnhancementCatalog::Look() { return Gold; }

std::vector<std::string> EnhancementCatalog::Check(const std::array<int, BusinessCatalog::Count>& prices,
                                                   const EnhancedLook& look) {
    std::vector<std::string> faults;
    for (std::size_t id = 0; id < prices.size(); ++id) {
        if (prices[id] <= 0) {
            faults.push_back(fmt::format("enhancement of business {}: its price {} is not positive", id, prices[id]));
        }
    }
    for (std::string_view picture :
         {look.buySprite, look.buySpritePressed, look.progressBG, look.progressFill, look.sparkle}) {
        if (!ArtCatalog::Has(picture)) {
            faults.push_back(fmt::format("enhanced look: \"{}\" is no picture of the game", picture));
        }
    }
    for (const auto& business : BusinessCatalog::All()) {
        const std::string icon = std::string(business.icon) + std::string(look.iconSuffix);
        if (!ArtCatalog::Has(icon)) {
            faults.push_back(
                fmt::format("enhanced look of business {}: \"{}\" is no picture of the game", business.id, icon));
        }
    }
    return faults;
}

}  // namespace fe
