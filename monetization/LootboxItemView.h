#pragma once

#include <string>

#include "engine/Component.h"
#include "monetization/Rarity.h"

namespace fe {
namespace engine {
class Image;
class Label;
}  // namespace engine

// One reveal slot of the lootbox panel: the item's picture and text, lit in its rarity's colour.
class LootboxItemView : public engine::Component {
public:
    fe::Rarity Rarity = fe::Rarity::Common;
    // The picture name the icon shows.
    std::string Sprite;

    // Set in the scene.
    engine::Label* DescText = nullptr;
    engine::Image* LightEmitter = nullptr;
    engine::Image* LightRay = nullptr;
    engine::Image* Icon = nullptr;

    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }

    // Takes an item's look and switches the slot on.
    void Reveal(fe::Rarity rarity, const std::string& text, const std::string& sprite);

private:
    void Refresh();
};

}  // namespace fe
