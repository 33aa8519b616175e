#pragma once

#include <array>
#include <string_view>

namespace fe {

// The ten businesses of the game and their managers, as data.
//
// The curve: each business costs about twelve times the one before and pays about
// nine to twelve times more per second per unit, with cycles that lengthen from well
// under a second to hours, so the first rickshaw pays within a second, each next line
// opens minutes to hours after the one before, and the late lines dwarf the early ones.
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
