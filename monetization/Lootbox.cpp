/*
 * Keeps a drawn box as three parallel arrays: the item, a text of the slot's own, and a flag
 * saying whether that text counts. Slot access checks the index first. Items are borrowed
 * pointers, so the candidates must outlive the box.
 */
#include "monetization/Lootbox.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace fe {

Lootbox::Lootbox(int size) {
    const auto n = static_cast<std::size_t>(std::max(size, 0));
    _items.assign(n, nullptr);
    _texts.assign(n, std::string());
    _ownText.assign(n, false);
}

const LootboxItem* Lootbox::operator[](int i) const {
    return InRange(i) ? _items[static_cast<std::size_t>(i)] : nullptr;
}

void Lootbox::Set(int i, const LootboxItem* item) {
    if (!InRange(i)) {
        return;
    }
    const auto slot = static_cast<std::size_t>(i);
    _items[slot] = item;
    // Refilling a slot drops its own text, so set the text after the item.
    _ownText[slot] = false;
    _texts[slot].clear();
}

std::string Lootbox::SlotText(int i) const {
    if (!InRange(i)) {
        return {};
    }
    const auto slot = static_cast<std::size_t>(i);
    // The flag decides, not emptiness: a slot given an empty text shows nothing.
    if (_ownText[slot]) {
        return _texts[slot];
    }
    return _items[slot] != nullptr ? _items[slot]->DescText : std::string();
}

void Lootbox::SetSlotText(int i, std::string text) {
    if (!InRange(i)) {
        return;
    }
    const auto slot = static_cast<std::size_t>(i);
    _texts[slot] = std::move(text);
    _ownText[slot] = true;
}

bool Lootbox::IsValid() const {
    return std::none_of(_items.begin(), _items.end(), [](const LootboxItem* item) { return item == nullptr; });
}

}  // namespace fe
