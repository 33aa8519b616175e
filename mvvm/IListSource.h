#pragma once

#include <cstddef>

#include "engine/Signal.h"
#include "mvvm/BindingContext.h"
#include "mvvm/CollectionChangedEventArgs.h"

namespace fe {

// A sequence of data items that a list view shows. A source that announces its changes hands
// out its event; any other is shown as it was when it was set.
class IListSource {
public:
    using CollectionChangedEvent = engine::Signal<const CollectionChangedEventArgs&>;

    virtual ~IListSource() = default;
    virtual std::size_t Count() const = 0;
    // The item at a position; an absent item is an empty context.
    virtual BindingContext At(std::size_t index) const = 0;
    // Null for a sequence that announces nothing.
    virtual CollectionChangedEvent* CollectionChanged() { return nullptr; }
};

}  // namespace fe
