/*
 * Keeps items in a vector and follows each edit with one change notice. A mutator first alters
 * _items, then describes the edit in a CollectionChangedEventArgs, then raises it, so a receiver
 * that reads Count or At meets the list as it stands after the edit. Removing, replacing or moving
 * with an index out of range does nothing and raises nothing.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "mvvm/BindingContext.h"
#include "mvvm/CollectionChangedEventArgs.h"
#include "mvvm/IListSource.h"

namespace fe {

// A list of data items that announces every change after making it. T is what a list shows:
// a pointer or shared pointer to a view model, or a BindingContext.
template <typename T>
class ObservableCollection : public IListSource {
public:
    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : _items(std::move(items)) {}

    std::size_t Count() const override { return _items.size(); }
    BindingContext At(std::size_t index) const override {
        return index < _items.size() ? BindingContext::Of(_items[index]) : BindingContext{};
    }
    CollectionChangedEvent* CollectionChanged() override { return &_collectionChanged; }

    // Unchecked, unlike At: the index must be below Count.
    const T& operator[](std::size_t index) const { return _items[index]; }
    const std::vector<T>& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    void Add(T item) { Insert(_items.size(), std::move(item)); }

    void Insert(std::size_t index, T item) {
        // An index past the end appends. With three items, Insert(10, x) stores x at 3 and
        // announces 3.
        index = std::min(index, _items.size());
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        CollectionChangedEventArgs e;
        e.Action = CollectionChangeAction::Add;
        // Read back from its slot, since item has already been moved from.
        e.NewItems.push_back(BindingContext::Of(_items[index]));
        e.NewStartingIndex = static_cast<int>(index);
        Raise(e);
    }

    // Removes the first item equal to the given one; returns whether there was one.
    bool Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) {
            return false;
        }
        RemoveAt(static_cast<std::size_t>(it - _items.begin()));
        return true;
    }

    void RemoveAt(std::size_t index) {
        if (index >= _items.size()) {
            return;
        }
        // The removed item stays alive until the notice is through, so receivers may still look at it.
        T removed = std::move(_items[index]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        CollectionChangedEventArgs e;
        e.Action = CollectionChangeAction::Remove;
        e.OldItems.push_back(BindingContext::Of(removed));
        e.OldStartingIndex = static_cast<int>(index);
        Raise(e);
    }

    void Set(std::size_t index, T item) {
        if (index >= _items.size()) {
            return;
        }
        // The replaced item is held here until the notice has gone through, as in RemoveAt.
        T old = std::exchange(_items[index], std::move(item));
        CollectionChangedEventArgs e;
        e.Action = CollectionChangeAction::Replace;
        e.OldItems.push_back(BindingContext::Of(old));
        e.NewItems.push_back(BindingContext::Of(_items[index]));
        e.OldStartingIndex = e.NewStartingIndex = static_cast<int>(index);
        Raise(e);
    }

    void Move(std::size_t from, std::size_t to) {
        if (from >= _items.size() || to >= _items.size() || from == to) {
            return;
        }
        T item = std::move(_items[from]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(from));
        // The target index counts positions after the erase, so it is where the item ends up. In A
        // B C D, Move(0, 2) first leaves B C D and then gives B C A D. The last valid target, 3,
        // equals the shortened size and inserts at the end.
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
        CollectionChangedEventArgs e;
        e.Action = CollectionChangeAction::Move;
        e.NewItems.push_back(BindingContext::Of(_items[to]));
        // Both sides carry the same item; only the two indexes differ.
        e.OldItems = e.NewItems;
        e.OldStartingIndex = static_cast<int>(from);
        e.NewStartingIndex = static_cast<int>(to);
        Raise(e);
    }

    void Clear() {
        // The old items outlive the notice, although a Reset lists none of them. Clearing an empty
        // list still raises it.
        std::vector<T> old = std::exchange(_items, {});
        CollectionChangedEventArgs e;
        e.Action = CollectionChangeAction::Reset;
        Raise(e);
    }

private:
    void Raise(const CollectionChangedEventArgs& e) { _collectionChanged.InvokeUnguarded(e); }

    std::vector<T> _items;
    CollectionChangedEvent _collectionChanged;
};

}  // namespace fe
