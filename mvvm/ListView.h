#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "mvvm/BindingTypes.h"
#include "mvvm/CollectionChangedEventArgs.h"
#include "mvvm/IListSource.h"
#include "mvvm/IListViewTemplateSelector.h"
#include "mvvm/ListViewItem.h"
#include "mvvm/TypeTemplateMapping.h"

namespace fe {

namespace engine {
class GameObject;
class Scene;
class ScrollView;
}  // namespace engine

// A vertical list of data items on top of a scroll view found below the list's object. Every data
// item gets an entry built from the template of its type, stacked from the top of the scroll
// view's content. With virtualisation on, only entries from half a viewport above the visible top
// to a whole viewport below it are shown and bound; the others are hidden and cost nothing.
// Removals announced by the source destroy their entries and close the gap.
class ListView : public engine::Component {
public:
    ListView();
    ~ListView() override;

    // Connects the list to a source and builds one entry per data item. A list that had entries
    // already drops them first.
    void SetDataSource(std::shared_ptr<IListSource> source);

    void SetTemplateSelector(std::shared_ptr<IListViewTemplateSelector> selector);

    void SetTemplateMapping(std::vector<TypeTemplateMapping> mapping);
    const std::vector<TypeTemplateMapping>& TemplateMapping() const { return _templateMapping; }

    void SetVirtualize(bool virtualize) {
        _virtualize = virtualize;
        _walkAll = true;
    }

    const std::deque<ListViewItem>& Items() const { return _items; }
    // An entry to bind or unbind by hand; the next window binding then looks at every entry again.
    ListViewItem& ItemAt(std::size_t index) {
        _walkAll = true;
        return _items[index];
    }

    engine::ScrollView* ScrollRect() const;
    engine::GameObject* ContentRoot() const;

    // Whether an entry whose top lies `top` below the content's top is inside the window when the
    // content is scrolled up by `scrolled` in a viewport `viewportHeight` high.
    static bool InWindow(float top, float scrolled, float viewportHeight) {
        return scrolled - 0.5f * viewportHeight < top && top < scrolled + viewportHeight;
    }
    // Binds the entries inside the window and unbinds the others.
    void BindWindow();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Attach();
    void BuildEntries();
    void DropEntries();
    void OnCollectionChanged(const CollectionChangedEventArgs& e);
    void RemoveEntries(const CollectionChangedEventArgs& e);
    // The entry of the data item at a position in the source, or Items().size() when it has none.
    std::size_t FindEntry(std::size_t sourceIndex) const;
    // In source order, the first entry whose item stands at `sourceIndex` or later.
    std::size_t FirstFrom(std::size_t sourceIndex) const;
    // Stacks the entries again from the one at `from` down; those above stay where they are. The
    // entries from `renumberFrom` on move up `removed` places in the source on the same walk.
    void Relayout(std::size_t from = 0, std::size_t renumberFrom = SIZE_MAX, std::size_t removed = 0);
    void SetContentHeight(float height);
    // A mapping's template built once, and how to copy it; object stays null for a template
    // that is not copied.
    struct Prototype {
        bool tried = false;
        engine::GameObject* object = nullptr;
        engine::GameObject::CopyPlan plan;
    };
    // The template of a mapping built once for copying, or null when its entries are built one
    // by one.
    const Prototype* PrototypeOf(const TypeTemplateMapping& mapping);

    std::shared_ptr<IListSource> _dataSource;
    engine::GameObject* _contentRoot = nullptr;
    std::weak_ptr<const void> _contentAlive;
    engine::ScrollView* _scrollRect = nullptr;
    std::weak_ptr<const void> _scrollAlive;
    // A deque, since the player buys from near the top of a long list: a removal there shifts the
    // few entries above it instead of every entry below.
    std::deque<ListViewItem> _items;
    // Whether the entries' positions in the source rise down the list, as they do unless the
    // source moved an item: an entry is then found by a binary search.
    bool _inSourceOrder = true;
    std::vector<TypeTemplateMapping> _templateMapping;
    // The templates built once, in a scene of their own that never runs; one slot a mapping,
    // in mapping order.
    std::unique_ptr<engine::Scene> _prototypes;
    std::vector<Prototype> _prototypeSlots;
    float _entriesHeight = 0.0f;
    // The run of entries the last window binding bound, and whether the next one must look at
    // every entry because entries changed in between.
    std::size_t _boundFirst = 0;
    std::size_t _boundLast = 0;
    bool _walkAll = true;
    bool _virtualize = true;
    std::shared_ptr<IListViewTemplateSelector> _templateSelector;
    BindingTypes _bindingTypes;
    bool _attached = false;
    std::int64_t _lastUpdateFrame = -2;
    engine::Connection _collectionSubscription;
    engine::Connection _scrolled;
};

}  // namespace fe
