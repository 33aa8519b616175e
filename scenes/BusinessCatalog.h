#pragma once

#include <array>
#include <string_view>

namespace fe {

// The ten businesses of the game and their managers, as data.
//
// The curve: from the taxis on, each business costs twelve times the one before and
// pays four and a half times more per second per unit (nine to eighteen times more per
// cycle, as cycles lengthen from well under a second to hours). A first unit thus takes
// about 2.7 times longer to pay back than the one before: the first rickshaw pays within
// a second, each next line opens seconds to tens of minutes after the one before, and the
// late lines still dwarf the early ones. The ratio was set by simulated play, so that all
// nine cash lines open within the first 45 minutes and the first reset that doubles
// profit comes after about an hour and a quarter.
// Prices grow by a factor between 1.07 and 1.15 per unit; cheap lines grow steepest.
struct BusinessConfig {
    int id;
    std::string_view name;
    std::string_view icon;
    double baseCost;
    double incrementFactor;
    double baseGeneration;
    float timeToGenerate;
    int coinPrice;
    bool isDependent;
    int requiredOwnedGenerator;
    std::string_view managerName;
    std::string_view managerDescription;
    double managerCost;
};

class BusinessCatalog {
public:
    BusinessCatalog() = delete;

    static constexpr std::size_t Count = 10;

    static const std::array<BusinessConfig, Count>& All();
    static const BusinessConfig* Find(int id);
};

}  // namespace fe
