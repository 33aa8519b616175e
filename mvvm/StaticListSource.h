#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mvvm/IListSource.h"

namespace fe {

// A copy of a sequence taken once: what a list shows for a source that announces nothing.
class StaticListSource : public IListSource {
public:
    explicit StaticListSource(std::vector<BindingContext> items) : _items(std::move(items)) {}

    // Takes the items of any range (objects, pointers, shared pointers or contexts). Items held
    // by shared pointers are kept alive by the copy, since it is all the list has of them.
    template <typename Range>
    static std::shared_ptr<StaticListSource> Snapshot(Range& range) {
        std::vector<BindingContext> items;
        std::vector<std::shared_ptr<const void>> owned;
        for (auto& item : range) {
            items.push_back(BindingContext::Of(item));
            if constexpr (requires { std::shared_ptr<const void>(item); }) {
                owned.emplace_back(item);
            }
        }
        auto source = std::make_shared<StaticListSource>(std::move(items));
        source->_owned = std::move(owned);
        return source;
    }

    std::size_t Count() const override { return _items.size(); }
    BindingContext At(std::size_t index) const override {
        return index < _items.size() ? _items[index] : BindingContext{};
    }

private:
    std::vector<BindingContext> _items;
    std::vector<std::shared_ptr<const void>> _owned;
};

}  // namespace fe
