#pragma once

#include <array>
#include <string_view>

namespace fe {

// The ten businesses of the game and their managers, as data.
//
// The curve: the rickshaws, taxis and buses pay a first unit back within 2.4, 3 and 8 seconds,
// so the opening moves every second. From the trams on, each business costs twelve to
// thirty-two times the one before, and its first unit takes two to four times longer to pay
// back: 21 s for a tram, under 5 minutes for a plane, 20 minutes for a shuttle and 40 for a
// teleporter, so that every cash line opens within the first 40 minutes; the researched
// zeppelins cost 72 times the teleporters. A line thus opens a few minutes after the one
// before, and the late lines still dwarf the early ones. The numbers, and the free cash upgrade
// costs, were set by a search over simulated play, so that the first reset that doubles profit
// comes about an hour in and the first run always has a cash upgrade within a quarter hour.
// Prices grow by a factor between 1.102 and 1.13 per unit (the researched zeppelins 1.07).
// Below 1.09 a line's milestones and halvings pay for its next units faster than their prices
// rise, and resets come every few seconds.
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
