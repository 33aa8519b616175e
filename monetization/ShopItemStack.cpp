/*
 * Lays out the active children again each frame, so a destroyed or hidden row closes up at once.
 */
#include "monetization/ShopItemStack.h"

#include "engine/GameObject.h"

namespace fe {

void ShopItemStack::Update() {
    float y = 0.0f;
    for (auto* row : GetGameObject().Children()) {
        if (row->IsDestroyed() || !row->ActiveSelf()) {
            continue;
        }
        auto& rect = row->Rect();
        rect.anchoredPosition.y = y;
        y += RowHeight + RowSpacing;
    }
    // Includes the spacing after the last row.
    GetGameObject().Rect().sizeDelta.y = y;
}

}  // namespace fe
