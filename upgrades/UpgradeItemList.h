#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "upgrades/CostType.h"

namespace fe {

class UpgradeView;

// The list that holds repeatable upgrade items as its object's children, one row each in
// sibling order. It keeps every item's position in the stored settings, so the order bought
// survives restarts and resets: after a purchase every item's position is stored, and at start
// the stored positions are applied in ascending order, which rebuilds that order exactly.
class UpgradeItemList : public engine::Component {
public:
    static constexpr const char* POSITION_KEY_FORMAT = "upgradeView_siblingIndex_{}_{}_{}";

    void Start() override;

    // Puts the item last, lays the rows out again and stores every item's position.
    void MoveToEnd(UpgradeView& view);
    // The stored-settings key of an item's position.
    static std::string PositionKey(const UpgradeView& view);
    std::vector<UpgradeView*> Items() const;

    // Set in the scene.
    float RowHeight = 200.0f;
    float RowWidth = 900.0f;

private:
    // An item's key and what it was made from; made again only when one of them changed.
    struct KeyTerms {
        int id = 0;
        CostType cost = CostType::Balance;
        std::string name;
        std::string key;
    };

    void Layout();
    void StorePositions();
    const std::string& KeptPositionKey(const UpgradeView& view);

    std::unordered_map<const UpgradeView*, KeyTerms> _keys;
};

}  // namespace fe
