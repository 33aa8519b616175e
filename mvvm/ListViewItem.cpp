/*
 * Shows or hides one list entry by activating its object and passing a context to the bindings
 * gathered from its active tree. The public SetContext makes a fresh BindingTypes and defers to
 * the private one, where a caller can lend the same BindingTypes to many entries.
 */
#include "mvvm/ListViewItem.h"

#include <vector>

#include "engine/GameObject.h"
#include "mvvm/Binding.h"
#include "mvvm/BindingTypes.h"
#include "mvvm/ObjectLifetime.h"

namespace fe {

namespace {

// The bindings of the object and of its active descendants, in tree order.
void CollectBindings(engine::GameObject& object, std::vector<Binding*>& out, BindingTypes& types) {
    for (const auto& component : object.Components()) {
        if (auto* binding = types.AsBinding(*component)) {
            out.push_back(binding);
        }
    }
    for (engine::GameObject* child : object.Children()) {
        // An inactive child cuts off its whole subtree, so bindings below it receive no context
        // from this walk.
        if (child->ActiveSelf() && !child->IsDestroyed()) {
            CollectBindings(*child, out, types);
        }
    }
}

}  // namespace

ListViewItem::ListViewItem(engine::GameObject& item, float height, std::size_t sourceIndex, float top)
    : _item(&item), _itemAlive(ObjectLifetime::Watch(item)), _height(height), _top(top), _sourceIndex(sourceIndex) {}

void ListViewItem::SetContext(BindingContext context) {
    BindingTypes types;
    SetContext(context, types);
}

void ListViewItem::SetContext(BindingContext context, BindingTypes& types) {
    engine::GameObject* item = Item();
    if (!item) {
        return;
    }
    _context = context;
    if (context.Empty()) {
        item->SetActive(false);
        _shown = false;
        return;
    }
    _dataItem = context;
    item->SetActive(true);
    _shown = true;
    // The bindings are gathered before the first is called, because applying a context can switch
    // objects on or off and would change the tree during the walk.
    std::vector<Binding*> bindings;
    bindings.reserve(8);
    CollectBindings(*item, bindings, types);
    for (Binding* binding : bindings) {
        binding->SetContext(context);
    }
}

}  // namespace fe
