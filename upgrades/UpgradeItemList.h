#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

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
    void Layout();
    void StorePositions();
};

}  // namespace fe
