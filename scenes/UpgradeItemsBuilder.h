#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "scenes/MainScreenBuilder.h"
#include "scenes/UpgradeItemCatalog.h"

namespace fe {

class UpgradeItemList;

// Builds the items tab of the upgrades screen: a scrolling list of the repeatable upgrade
// items, one row each with its picture, name, effect and buy button.
class UpgradeItemsBuilder {
public:
    UpgradeItemsBuilder() = delete;

    static constexpr float RowHeight = 200.0f;

    // The page object "ItemList" under card at rect. Rows whose data is unsound are left out
    // with one log line each, so a bad row never reaches play.
    static engine::GameObject& Build(engine::GameObject& card, const engine::RectTransform& rect,
                                     const MainScreenBuilder::Systems& systems,
                                     const std::vector<UpgradeItemRow>& rows = UpgradeItemCatalog::All());
};

}  // namespace fe
