#include "mvvm/ListViewItem.h"

#include <vector>

#include "engine/GameObject.h"
#include "mvvm/Binding.h"
#include "mvvm/ObjectLifetime.h"

namespace fe {

namespace {

// The bindings of the object and of its active descendants, in tree order.
void CollectBindings(engine::GameObject& object, std::vector<Binding*>& out) {
    for (const auto& component : object.Components()) {
        if (auto* binding = dynamic_cast<Binding*>(component.get())) {
            out.push_back(binding);
        }
    }
    for (engine::GameObject* child : object.Children()) {
        if (child->ActiveSelf() && !child->IsDestroyed()) {
            CollectBindings(*child, out);
        }
    }
}

}  // namespace

ListViewItem::ListViewItem(engine::GameObject& item, float height, std::size_t sourceIndex, float top)
    : _item(&item), _itemAlive(ObjectLifetime::Watch(item)), _height(height), _top(top), _sourceIndex(sourceIndex) {}

void ListViewItem::SetContext(BindingContext context) {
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
    std::vector<Binding*> bindings;
    bindings.reserve(8);
    CollectBindings(*item, bindings);
    for (Binding* binding : bindings) {
        binding->SetContext(context);
    }
}

}  // namespace fe
