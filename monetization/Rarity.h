#pragma once

namespace fe {

// How rare a lootbox item is; it picks the item's colour.
enum class Rarity : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

}  // namespace fe
