/*
 * Puts an item's look on a reveal slot's widgets. Reveal stores rarity and picture and writes the
 * text once, while Refresh, which also runs on waking and on every update, reapplies picture and
 * colours from the stored fields.
 */
#include "monetization/LootboxItemView.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "monetization/RarityHelper.h"

namespace fe {

void LootboxItemView::Reveal(fe::Rarity rarity, const std::string& text, const std::string& sprite) {
    Rarity = rarity;
    Sprite = sprite;
    if (DescText != nullptr) {
        DescText->SetText(text);
    }
    // Refreshes before switching on, so the slot does not appear in the previous item's look.
    Refresh();
    GetGameObject().SetActive(true);
}

void LootboxItemView::Refresh() {
    const auto color = RarityHelper::GetRarityColor(Rarity);
    if (Icon != nullptr && Icon->Picture() != Sprite) {
        Icon->SetPicture(Sprite);
    }
    if (DescText != nullptr) {
        DescText->SetColor(color);
    }
    for (auto* light : {LightEmitter, LightRay}) {
        if (light != nullptr) {
            // The lights keep their own opacity, so a ray can stay a soft glow.
            light->SetColor(color.WithAlpha(light->Color().a));
        }
    }
}

}  // namespace fe
