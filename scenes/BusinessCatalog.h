#pragma once

#include <array>
#include <string_view>

namespace fe {

// The ten businesses of the game and their managers, as data.
//
// The curve: the rickshaws, taxis and buses pay a first unit back within 2.4, 3 and 8 seconds,
// so the opening moves every second. From the trams on, each business costs about fourteen
// times the one before, the factor rising by a fifth each line (14, 17, 21, 25, 31), and its
// first unit takes about 2.4 times longer to pay back than the one before: 34 s for a tram,
// 3.4 minutes for a plane, 20 minutes for a shuttle. The teleporters cost 25 times the
// shuttles and pay back in 32 minutes, so that they open within the first 45 minutes; the
// researched zeppelins cost 72 times the teleporters. A line thus opens a few minutes after
// the one before, and the late lines still dwarf the early ones. The numbers were set by
// simulated play, so that the first reset that doubles profit comes about an hour in.
// Prices grow by a factor between 1.095 and 1.13 per unit (the researched zeppelins 1.07);
// cheap lines grow steepest. Below 1.09 a line's milestones and halvings pay for its next units
// faster than their prices rise, and resets come every few seconds.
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
