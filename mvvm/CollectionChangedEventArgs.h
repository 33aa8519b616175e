#pragma once

#include <vector>

#include "mvvm/BindingContext.h"

namespace fe {

enum class CollectionChangeAction { Add, Remove, Replace, Move, Reset };

// What changed in an observable sequence, announced after the change. Indices are positions in
// the sequence (-1 when unknown): for a removal, OldStartingIndex is where the first removed item
// was, and the removed items were consecutive from there.
struct CollectionChangedEventArgs {
    CollectionChangeAction Action = CollectionChangeAction::Reset;
    std::vector<BindingContext> NewItems;
    std::vector<BindingContext> OldItems;
    int NewStartingIndex = -1;
    int OldStartingIndex = -1;
};

}  // namespace fe
