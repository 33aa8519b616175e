#pragma once

#include <cstddef>
#include <memory>

#include "mvvm/BindingContext.h"

namespace fe {

namespace engine {
class GameObject;
}
class BindingTypes;

// One entry of a list view: the copy of a template and the data item it shows while bound.
class ListViewItem {
public:
    ListViewItem(engine::GameObject& item, float height, std::size_t sourceIndex, float top);

    const BindingContext& Context() const { return _context; }
    // Binds (shows the entry and hands the context to every binding on its active objects, in
    // tree order) or, with an empty context, unbinds (hides it; its bindings keep what they had).
    // Does nothing once the entry's object is gone.
    void SetContext(BindingContext context);

    // The entry's object, or null once it has been destroyed. Written here, since a removal near
    // the top of a long list asks it of every entry below.
    engine::GameObject* Item() const { return _itemAlive.expired() ? nullptr : _item; }
    float Height() const { return _height; }

private:
    friend class ListView;
    // Binding as SetContext does, telling the bindings by what `types` has learnt.
    void SetContext(BindingContext context, BindingTypes& types);

    engine::GameObject* _item;
    std::weak_ptr<const void> _itemAlive;
    BindingContext _context;
    // The data item this entry belongs to, kept while unbound so a removal can recognise it.
    BindingContext _dataItem;
    float _height;
    float _top;
    std::size_t _sourceIndex;
    bool _shown = true;
};

}  // namespace fe
