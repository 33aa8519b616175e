#include "upgrades/UpgradeItemList.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ISettings.h"
#include "engine/LogWriter.h"
#include "engine/RectTransform.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeView.h"

namespace fe {

std::string UpgradeItemList::PositionKey(const UpgradeView& view) {
    const Upgrade* up = view.GetGameObject().GetComponent<Upgrade>();
    const int id = up != nullptr ? up->GeneratorIdToUpgrade : Upgrade::AllBusinesses;
    const char* cost = Upgrade::CostTypeName(up != nullptr ? up->CostType : CostType::Balance);
    return fmt::format(POSITION_KEY_FORMAT, id, view.GetGameObject().Name(), cost);
}

std::vector<UpgradeView*> UpgradeItemList::Items() const {
    std::vector<UpgradeView*> items;
    for (auto* child : GetGameObject().Children()) {
        if (auto* view = child->GetComponent<UpgradeView>()) {
            items.push_back(view);
        }
    }
    return items;
}

void UpgradeItemList::Start() {
    auto& settings = GetEngine().GetSettings();
    auto& log = GetEngine().GetLog();
    const auto items = Items();
    const int last = static_cast<int>(GetGameObject().Children().size()) - 1;
    std::vector<std::pair<int, UpgradeView*>> stored;
    for (auto* view : items) {
        const std::string& key = KeptPositionKey(*view);
        const auto type = settings.TypeOf(key);
        if (!type) {
            continue;
        }
        if (*type != engine::ISettings::ValueType::Int) {
            log.Write(fmt::format("Stored position \"{}\" is not a whole number; the item keeps its place.", key));
            continue;
        }
        int position = settings.GetInt(key, -1);
        if (position == -1) {
            continue;
        }
        if (position < 0 || position > last) {
            const int clamped = std::clamp(position, 0, std::max(last, 0));
            log.Write(fmt::format("Stored position \"{}\" is {}, outside the list of {}; it is {} from now on.", key,
                                  position, last + 1, clamped));
            position = clamped;
        }
        stored.emplace_back(position, view);
    }
    // Placing the lowest position first means a later move never shifts an item already placed.
    std::stable_sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, view] : stored) {
        view->GetGameObject().SetSiblingIndex(position);
    }
    Layout();
}

void UpgradeItemList::MoveToEnd(UpgradeView& view) {
    view.GetGameObject().SetSiblingIndex(static_cast<int>(GetGameObject().Children().size()) - 1);
    Layout();
    StorePositions();
}

void UpgradeItemList::Layout() {
    float y = 0.0f;
    for (auto* child : GetGameObject().Children()) {
        child->Rect() = engine::RectTransform::TopLeft(0, y, RowWidth, RowHeight);
        y += RowHeight;
    }
    auto& rect = GetGameObject().Rect();
    rect.sizeDelta.y = y;
}

const std::string& UpgradeItemList::KeptPositionKey(const UpgradeView& view) {
    const Upgrade* up = view.GetGameObject().GetComponent<Upgrade>();
    const int id = up != nullptr ? up->GeneratorIdToUpgrade : Upgrade::AllBusinesses;
    const CostType cost = up != nullptr ? up->CostType : CostType::Balance;
    KeyTerms& kept = _keys[&view];
    if (kept.key.empty() || kept.id != id || kept.cost != cost || kept.name != view.GetGameObject().Name()) {
        kept = {id, cost, view.GetGameObject().Name(), PositionKey(view)};
    }
    return kept.key;
}

void UpgradeItemList::StorePositions() {
    auto& settings = GetEngine().GetSettings();
    const auto& children = GetGameObject().Children();
    for (std::size_t position = 0; position < children.size(); ++position) {
        const auto* view = children[position]->GetComponent<UpgradeView>();
        if (view == nullptr) {
            continue;
        }
        // Only the items the move shifted need writing; the others hold their place already.
        // Every purchase of an item comes here, so the keys are formatted once per item, and one
        // read tells a place kept from one to write: no place is below zero, and a missing or
        // not whole stored value reads as the default.
        const std::string& key = KeptPositionKey(*view);
        const int index = static_cast<int>(position);
        if (settings.GetInt(key, std::numeric_limits<int>::min()) != index) {
            settings.SetInt(key, index);
        }
    }
    // The order is kept with the frame's saves, before the slide shows, so a kill right after
    // it does not undo it.
    settings.FlushSoon();
}

}  // namespace fe
