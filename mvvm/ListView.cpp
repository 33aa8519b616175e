#include "mvvm/ListView.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "mvvm/DefaultListViewTemplateSelector.h"
#include "mvvm/ObjectLifetime.h"

namespace fe {

namespace {

// The reference layout's height: the screen height below which a list is bound on activation,
// since it never scrolls and so never hears from its scroll view.
constexpr float ScreenHeight = 1920.0f;

// An entry spans the content's width and sits `top` below the content's top, `height` high.
void Place(engine::GameObject& entry, float top, float height) {
    engine::RectTransform& r = entry.Rect();
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 0.0f};
    r.pivot.y = 0.0f;
    r.anchoredPosition = {0.0f, top};
    r.sizeDelta = {0.0f, height};
    r.scale = {1.0f, 1.0f};
}

}  // namespace

ListView::ListView() : _templateSelector(std::make_shared<DefaultListViewTemplateSelector>()) {}

ListView::~ListView() = default;

engine::ScrollView* ListView::ScrollRect() const { return _scrollAlive.expired() ? nullptr : _scrollRect; }

engine::GameObject* ListView::ContentRoot() const { return _contentAlive.expired() ? nullptr : _contentRoot; }

void ListView::SetTemplateMapping(std::vector<TypeTemplateMapping> mapping) {
    _templateMapping = std::move(mapping);
    _prototypes.reset();
    _prototypeSlots.assign(_templateMapping.size(), {});
}

const ListView::Prototype* ListView::PrototypeOf(const TypeTemplateMapping& mapping) {
    // A selector may answer with a mapping of its own, which has no place among the built ones.
    if (_templateMapping.empty() || &mapping < _templateMapping.data() ||
        &mapping >= _templateMapping.data() + _templateMapping.size()) {
        return nullptr;
    }
    Prototype& slot = _prototypeSlots[static_cast<std::size_t>(&mapping - _templateMapping.data())];
    if (slot.tried) {
        return slot.object != nullptr ? &slot : nullptr;
    }
    slot.tried = true;
    const ListTemplate& tmpl = mapping.Template;
    if (!tmpl.Copied || !tmpl.Build) {
        return nullptr;
    }
    if (!_prototypes) {
        _prototypes = std::make_unique<engine::Scene>(GetEngine(), -1, "ListTemplates");
    }
    // Built as an entry is: hidden first, then filled.
    engine::GameObject& prototype = _prototypes->CreateObject(tmpl.Name);
    prototype.SetActive(false);
    prototype.Rect() = tmpl.Rect;
    tmpl.Build(prototype);
    if (!prototype.CanCopyContents()) {
        GetEngine().GetLog().Write("ListView on " + GetGameObject().Path() + ": the template " + tmpl.Name +
                                   " cannot be copied, so each of its entries is built by its recipe");
        return nullptr;
    }
    slot.object = &prototype;
    slot.plan = prototype.PlanCopy();
    return &slot;
}

void ListView::SetTemplateSelector(std::shared_ptr<IListViewTemplateSelector> selector) {
    _templateSelector = std::move(selector);
}

void ListView::Awake() { Attach(); }

bool ListView::Attach() {
    if (_attached) {
        return ScrollRect() && ContentRoot();
    }
    _attached = true;
    _scrollRect = GetGameObject().GetComponentInChildren<engine::ScrollView>();
    if (!_scrollRect) {
        GetEngine().GetLog().Write("ListView on " + GetGameObject().Path() + ": no ScrollView below the list");
        return false;
    }
    _scrollAlive = ObjectLifetime::Watch(_scrollRect->GetGameObject());
    _scrolled = _scrollRect->OnValueChanged().Connect([this](engine::Vec2) { BindWindow(); });
    _contentRoot = _scrollRect->Content();
    if (!_contentRoot) {
        GetEngine().GetLog().Write("ListView on " + GetGameObject().Path() + ": its ScrollView has no content");
        return false;
    }
    _contentAlive = ObjectLifetime::Watch(*_contentRoot);
    return true;
}

void ListView::SetDataSource(std::shared_ptr<IListSource> source) {
    _collectionSubscription.Disconnect();
    _dataSource = std::move(source);
    if (_dataSource) {
        if (auto* changes = _dataSource->CollectionChanged()) {
            using Handler = IListSource::CollectionChangedEvent::Handler;
            _collectionSubscription = changes->Connect(Handler::Of<&ListView::OnCollectionChanged>(*this));
        }
    }
    DropEntries();
    BuildEntries();
}

void ListView::DropEntries() {
    for (auto& entry : _items) {
        if (engine::GameObject* item = entry.Item()) {
            item->Destroy();
        }
    }
    _items.clear();
    _inSourceOrder = true;
    _entriesHeight = 0.0f;
}

void ListView::BuildEntries() {
    if (!_dataSource || !Attach()) {
        return;
    }
    engine::GameObject& content = *ContentRoot();
    const engine::Rect contentRect = content.WorldRect();
    float y = 0.0f;
    const std::size_t count = _dataSource->Count();
    for (std::size_t i = 0; i < count; ++i) {
        const BindingContext item = _dataSource->At(i);
        const TypeTemplateMapping* mapping = _templateSelector
                                                 ? _templateSelector->SelectTemplateCore(_templateMapping, item)
                                                 : nullptr;
        if (!mapping) {
            continue;
        }
        const ListTemplate& tmpl = mapping->Template;
        engine::GameObject& copy = content.CreateChild(tmpl.Name + "_" + std::to_string(i));
        // Built hidden, so that the copy's components wake only when the entry is first shown.
        copy.SetActive(false);
        copy.Rect() = tmpl.Rect;
        const float height = tmpl.Rect.Resolve(contentRect).height;
        if (const Prototype* prototype = PrototypeOf(*mapping)) {
            prototype->object->CopyContentsTo(copy, prototype->plan);
        } else if (tmpl.Build) {
            tmpl.Build(copy);
        }
        Place(copy, y, height);
        ListViewItem& entry = _items.emplace_back(copy, height, i, y);
        entry._dataItem = item;
        if (_virtualize) {
            entry.SetContext({});
        } else {
            entry.SetContext(item, _bindingTypes);
        }
        y += height;
    }
    _entriesHeight = y;
    _walkAll = true;
    SetContentHeight(y);
    // The content's new height moves the scroll view's value, which binds the window.
    BindWindow();
}

void ListView::BindWindow() {
    if (!_virtualize || !_dataSource) {
        return;
    }
    const float h = GetGameObject().WorldRect().height;
    engine::ScrollView* scroll = ScrollRect();
    const float p = scroll ? scroll->ScrollOffset().y : 0.0f;
    const std::size_t count = _dataSource->Count();
    // Entry tops only grow down the list, so the window is one run of entries, found by the same
    // strict comparisons as InWindow.
    const auto topOf = [](const ListViewItem& e) { return e._top; };
    const auto lo = static_cast<std::size_t>(
        std::partition_point(_items.begin(), _items.end(),
                             [&](const ListViewItem& e) { return !(p - 0.5f * h < topOf(e)); }) -
        _items.begin());
    const auto hi = static_cast<std::size_t>(
        std::partition_point(_items.begin(), _items.end(), [&](const ListViewItem& e) { return topOf(e) < p + h; }) -
        _items.begin());
    const auto visit = [&](ListViewItem& entry, bool inside) {
        BindingContext item;
        if (inside && entry._sourceIndex < count) {
            item = _dataSource->At(entry._sourceIndex);
        }
        if (!item.Empty()) {
            // A shown entry that keeps its item is current already: its bindings follow the
            // item's change notices, so binding it again would only redo the same texts.
            if (!entry._shown || !(entry._context == item)) {
                entry.SetContext(item, _bindingTypes);
            }
        } else if (entry._shown || !entry._context.Empty()) {
            entry.SetContext({});
        }
    };
    if (_walkAll) {
        std::size_t i = 0;
        for (auto& entry : _items) {
            visit(entry, i >= lo && i < hi);
            ++i;
        }
        _walkAll = false;
    } else {
        // Entries outside both the last window and this one are unbound already.
        for (std::size_t i = _boundFirst; i < std::min(_boundLast, _items.size()); ++i) {
            if (i < lo || i >= hi) {
                visit(_items[i], false);
            }
        }
        for (std::size_t i = lo; i < hi; ++i) {
            visit(_items[i], true);
        }
    }
    _boundFirst = lo;
    _boundLast = hi;
}

void ListView::Update() {
    const std::int64_t frame = GetEngine().GetTime().FrameCount();
    if (frame != _lastUpdateFrame + 1 && _entriesHeight < ScreenHeight) {
        BindWindow();
    }
    _lastUpdateFrame = frame;
}

void ListView::OnCollectionChanged(const CollectionChangedEventArgs& e) {
    switch (e.Action) {
        case CollectionChangeAction::Remove:
            RemoveEntries(e);
            break;
        case CollectionChangeAction::Add:
            // New items get no entry; the entries after them keep pointing at their own items.
            if (e.NewStartingIndex >= 0) {
                for (auto& entry : _items) {
                    if (entry._sourceIndex >= static_cast<std::size_t>(e.NewStartingIndex)) {
                        entry._sourceIndex += e.NewItems.size();
                    }
                }
            }
            break;
        case CollectionChangeAction::Replace:
            for (std::size_t j = 0; j < e.NewItems.size() && e.NewStartingIndex >= 0; ++j) {
                const std::size_t at = FindEntry(static_cast<std::size_t>(e.NewStartingIndex) + j);
                if (at < _items.size()) {
                    _items[at]._dataItem = e.NewItems[j];
                }
            }
            break;
        case CollectionChangeAction::Move:
            if (e.OldStartingIndex >= 0 && e.NewStartingIndex >= 0 && e.OldItems.size() == 1) {
                const auto from = static_cast<std::size_t>(e.OldStartingIndex);
                const auto to = static_cast<std::size_t>(e.NewStartingIndex);
                _inSourceOrder = false;
                for (auto& entry : _items) {
                    std::size_t& k = entry._sourceIndex;
                    if (k == from) {
                        k = to;
                    } else if (from < to && k > from && k <= to) {
                        --k;
                    } else if (to < from && k >= to && k < from) {
                        ++k;
                    }
                }
            }
            break;
        case CollectionChangeAction::Reset:
            break;
    }
}

std::size_t ListView::FirstFrom(std::size_t sourceIndex) const {
    const auto it = std::partition_point(_items.begin(), _items.end(),
                                         [sourceIndex](const ListViewItem& e) { return e._sourceIndex < sourceIndex; });
    return static_cast<std::size_t>(it - _items.begin());
}

std::size_t ListView::FindEntry(std::size_t sourceIndex) const {
    if (_inSourceOrder) {
        const std::size_t at = FirstFrom(sourceIndex);
        return at < _items.size() && _items[at]._sourceIndex == sourceIndex ? at : _items.size();
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i]._sourceIndex == sourceIndex) {
            return i;
        }
    }
    return _items.size();
}

void ListView::RemoveEntries(const CollectionChangedEventArgs& e) {
    const std::size_t removed = e.OldItems.size();
    // Entries above the first removed one keep their places.
    std::size_t firstMoved = _items.size();
    for (std::size_t j = 0; j < removed; ++j) {
        // The source says where the item was, which finds its entry whether or not the entry is
        // bound at the moment. A notice without a place falls back to the item's identity.
        std::size_t at = _items.size();
        if (e.OldStartingIndex >= 0) {
            at = FindEntry(static_cast<std::size_t>(e.OldStartingIndex) + j);
        } else if (!e.OldItems[j].Empty()) {
            for (std::size_t i = 0; i < _items.size(); ++i) {
                if (_items[i]._dataItem == e.OldItems[j] || _items[i]._context == e.OldItems[j]) {
                    at = i;
                    break;
                }
            }
        }
        if (at == _items.size()) {
            // An item that had no template has no entry to remove.
            continue;
        }
        ListViewItem& entry = _items[at];
        entry.SetContext({});
        if (engine::GameObject* item = entry.Item()) {
            item->Destroy();
        }
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(at));
        firstMoved = std::min(firstMoved, at);
        // The last bound run keeps covering the same entries, so the next window binding need
        // only look at that run and the new window.
        if (at < _boundFirst) {
            --_boundFirst;
        }
        if (at < _boundLast) {
            --_boundLast;
        }
    }
    if (e.OldStartingIndex >= 0 && _inSourceOrder) {
        // The entries to renumber are the run from the first one past the removed items, which
        // is where the entries to move start too, so one walk does both.
        const auto next = static_cast<std::size_t>(e.OldStartingIndex) + removed;
        const std::size_t renumbered = FirstFrom(next);
        Relayout(std::min(firstMoved, renumbered), renumbered, removed);
        BindWindow();
        return;
    }
    if (e.OldStartingIndex >= 0) {
        const auto next = static_cast<std::size_t>(e.OldStartingIndex) + removed;
        for (auto& entry : _items) {
            if (entry._sourceIndex >= next) {
                entry._sourceIndex -= removed;
            }
        }
    } else {
        // Without a place the positions are recounted from the recorded items.
        for (auto& entry : _items) {
            for (std::size_t k = 0; k < _dataSource->Count(); ++k) {
                if (_dataSource->At(k) == entry._dataItem) {
                    entry._sourceIndex = k;
                    break;
                }
            }
        }
    }
    Relayout(firstMoved);
    BindWindow();
}

void ListView::Relayout(std::size_t from, std::size_t renumberFrom, std::size_t removed) {
    from = std::min(from, _items.size());
    float y = from > 0 ? _items[from - 1]._top + _items[from - 1]._height : 0.0f;
    std::size_t i = from;
    for (auto it = _items.begin() + static_cast<std::ptrdiff_t>(from); it != _items.end(); ++it, ++i) {
        ListViewItem& entry = *it;
        if (i >= renumberFrom) {
            entry._sourceIndex -= removed;
        }
        if (engine::GameObject* item = entry.Item()) {
            Place(*item, y, entry._height);
        }
        entry._top = y;
        y += entry._height;
    }
    _entriesHeight = y;
    SetContentHeight(y);
}

void ListView::SetContentHeight(float height) {
    engine::GameObject* content = ContentRoot();
    if (!content) {
        return;
    }
    engine::RectTransform& r = content->Rect();
    const float parentHeight = content->Parent() ? content->Parent()->WorldRect().height : ScreenHeight;
    const float scale = r.scale.y != 0.0f ? r.scale.y : 1.0f;
    r.sizeDelta.y = height / scale - (r.anchorMax.y - r.anchorMin.y) * parentHeight;
}

void ListView::OnDestroy() {
    _collectionSubscription.Disconnect();
    _scrolled.Disconnect();
}

}  // namespace fe
