#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "scenes/BusinessCatalog.h"

namespace fe {

// The enhanced look every enhanced business shares: gold buttons and bar, its own icon,
// warmer label colours and a sparkle and gold frame over the row.
struct EnhancedLook {
    std::string_view buySprite;
    std::string_view buySpritePressed;
    std::string_view progressBG;
    std::string_view progressFill;
    // The business icon's picture name followed by this is its enhanced icon.
    std::string_view iconSuffix;
    std::string_view sparkle;
    engine::Color buyBaseColor;
    engine::Color moneyTextColor;
    engine::Color progressTextColor;
    engine::Color frameColor;
};

// The coin price of enhancing each business, and the enhanced look, with the checks the
// scene build runs on them.
class EnhancementCatalog {
public:
    EnhancementCatalog() = delete;

    // Coins by business id.
    static const std::array<int, BusinessCatalog::Count>& Prices();
    static int PriceOf(int businessId);
    static const EnhancedLook& Look();

    // Every fault of the prices and the look, one readable line each; empty when sound.
    static std::vector<std::string> Check(const std::array<int, BusinessCatalog::Count>& prices,
                                          const EnhancedLook& look);
};

}  // namespace fe
