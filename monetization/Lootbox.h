#pragma once

#include <string>
#include <vector>

#include "monetization/LootboxItem.h"

namespace fe {

// A drawn box: a fixed number of slots, each holding a candidate (or nothing when no candidate
// could be drawn), with the text that slot shows. The text is kept per slot because one
// candidate may fill several slots and a share of the balance shows a different amount in each.
class Lootbox {
public:
    // A size below 0 makes an empty box.
    explicit Lootbox(int size = 0);

    int Size() const { return static_cast<int>(_items.size()); }
    const std::vector<const LootboxItem*>& Items() const { return _items; }
    // The item in slot i, or nothing for an empty slot or an index outside the box.
    const LootboxItem* operator[](int i) const;
    // Fills slot i (an index outside the box is ignored); the slot shows the item's own text.
    void Set(int i, const LootboxItem* item);
    // What slot i shows: the text given to it, else its item's own text, else nothing.
    std::string SlotText(int i) const;
    void SetSlotText(int i, std::string text);
    // True when no slot is empty; an empty box is valid.
    bool IsValid() const;

private:
    bool InRange(int i) const { return i >= 0 && i < Size(); }

    std::vector<const LootboxItem*> _items;
    std::vector<std::string> _texts;
    std::vector<bool> _ownText;
};

}  // namespace fe
