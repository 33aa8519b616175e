#include "engine/Scene.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/RoutineRunner.h"

namespace fe::engine {

namespace {

// The line that names a failed step, its component and where the component sits.
void LogFault(LogWriter& log, Component& c, const char* step, const char* what) {
    std::string line = c.TypeName() + " on " + c.GetGameObject().Path() + " failed in " + step;
    if (what != nullptr) {
        line += ": ";
        line += what;
    }
    log.Write(line);
}

// One failing component must not stop the others' steps; its fault is logged.
template <typename F>
void Guarded(LogWriter& log, Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogFault(log, c, step, e.what());
    } catch (...) {
        LogFault(log, c, step, nullptr);
    }
}

// Queues one change for the running lists to take in, unless a rebuild is due already or so many
// changes wait that one rebuild costs less; the rebuild then drops them unread.
template <typename T>
void QueuePatch(std::vector<T*>& due, T* change, std::size_t most, bool& rebuild) {
    if (rebuild) {
        return;
    }
    if (due.size() >= most) {
        rebuild = true;
        due.clear();
        return;
    }
    due.push_back(change);
}

}  // namespace

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : _engine(&engine), _buildIndex(buildIndex), _name(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    ref._slot = _objects.size();
    _objects.push_back(std::move(owned));
    ref._parent = parent;
    if (parent) {
        if (parent->_children.empty()) {
            parent->_children.reserve(GameObject::SmallCount);
        }
        parent->_children.push_back(&ref);
    } else {
        _roots.push_back(&ref);
    }
    // A new object is shown itself and has no children yet: it runs exactly when its parent does.
    ref._activeInHierarchy = parent == nullptr || parent->_activeInHierarchy;
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (auto* root : _roots) {
        if (!root->_destroyed && root->Name() == first) {
            if (slash == std::string_view::npos) {
                return root;
            }
            return root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::OnComponentAttached(Component& c) {
    c._sequence = _nextSequence++;
    c._orderedSlot = _ordered.size();
    _ordered.push_back(&c);
    auto& members = MembersOf(typeid(c)).members;
    c._typeSlot = members.size();
    members.push_back(&c);
    ++_version;
    // A new component runs only once it wakes, and its wake places it on the running lists.
    _orderDirty = true;
    if (_activated) {
        // Added while the scene runs: woken at the end of the frame (or now, between frames).
        if (_inFrame) {
            _pendingWake.push_back(&c);
        } else if (c.GetGameObject().ActiveInHierarchy()) {
            // One component wakes alone, so the order needs no sorting now; the next step sorts.
            Wake(c);
        }
    }
}

Scene::TypeMembers& Scene::MembersOf(const std::type_info& type) {
    // Type records are at least pointer-aligned, so the lowest bits tell nothing apart.
    RecentType& slot = _recentTypes[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % _recentTypes.size()];
    if (slot.type != &type) {
        slot = {&type, &_byType[&type]};
    }
    return *slot.members;
}

void Scene::Reserve(Size size) {
    _objects.reserve(size.objects);
    _ordered.reserve(size.components);
    // Most of a scene can join while it runs (the game scene fills its upgrade lists in its
    // first frame), and what joins in a frame waits here until the frame ends.
    _pendingWake.reserve(size.components);
}

void Scene::SortComponents() {
    if (!_orderDirty) {
        return;
    }
    CloseOrderedHoles();
    // Components only join at the end, so the sorted part stays sorted and the newcomers merge
    // into it; a changed order among the sorted ones asks for the whole sort.
    const auto tail = _ordered.begin() + static_cast<std::ptrdiff_t>(_orderBroken ? 0 : _sortedCount);
    SortRun(tail, _ordered.end());
    // Newcomers that all step after the sorted part, as a freshly built scene's do, need no merge.
    if (tail != _ordered.begin() && tail != _ordered.end() && StepsBefore(*tail, *(tail - 1))) {
        std::inplace_merge(_ordered.begin(), tail, _ordered.end(), StepsBefore);
    }
    _sortedCount = _ordered.size();
    for (std::size_t i = 0; i < _ordered.size(); ++i) {
        _ordered[i]->_orderedSlot = i;
    }
    _sortedUpTo = _nextSequence - 1;
    ++_version;
    // The running lists keep step order themselves; only a component whose order changed after
    // it was listed may stand in the wrong place on them.
    if (_orderBroken) {
        _liveDirty = true;
    }
    _orderBroken = false;
    _orderDirty = false;
}

void Scene::SortRun(std::vector<Component*>::iterator first, std::vector<Component*>::iterator last) {
    // Components that joined in turn are in step order within each execution order, and a scene
    // uses only a handful of those: each component is dealt straight into its order's place, one
    // pass in place of a full sort, with the same outcome since no two components share a turn.
    // One pass tells whether the run is sorted already, whether it joined in turn, and how many
    // components each order has: a fresh scene's components lie all over the heap, so reading each
    // once instead of three times matters more than the comparisons.
    constexpr std::size_t MostOrders = 32;
    std::array<std::pair<int, std::size_t>, MostOrders> orders{};
    std::size_t orderCount = 0;
    bool sorted = true;
    bool dealt = true;
    const Component* previous = nullptr;
    // Neighbours mostly share their order (a list entry's components but its click sound), so
    // the order of the one before is tried first.
    auto lastKnown = orders.end();
    for (auto it = first; it != last && (sorted || dealt); ++it) {
        const Component* c = *it;
        if (previous != nullptr) {
            sorted = sorted && !StepsBefore(c, previous);
            dealt = dealt && previous->_sequence < c->_sequence;
        }
        previous = c;
        if (!dealt) {
            continue;
        }
        const int order = c->_executionOrder;
        if (lastKnown != orders.end() && lastKnown->first == order) {
            ++lastKnown->second;
            continue;
        }
        const auto known = std::find_if(orders.begin(), orders.begin() + static_cast<std::ptrdiff_t>(orderCount),
                                        [order](const auto& o) { return o.first == order; });
        lastKnown = known;
        if (known != orders.begin() + static_cast<std::ptrdiff_t>(orderCount)) {
            ++known->second;
        } else if (orderCount < MostOrders) {
            orders[orderCount++] = {order, 1};
        } else {
            dealt = false;
        }
    }
    if (sorted) {
        return;
    }
    if (!dealt) {
        std::sort(first, last, StepsBefore);
        return;
    }
    const auto used = orders.begin() + static_cast<std::ptrdiff_t>(orderCount);
    std::sort(orders.begin(), used);
    std::size_t start = 0;
    for (auto it = orders.begin(); it != used; ++it) {
        start += std::exchange(it->second, start);
    }
    _sortScratch.resize(static_cast<std::size_t>(last - first));
    auto place = orders.begin();
    for (auto it = first; it != last; ++it) {
        const int order = (*it)->_executionOrder;
        if (place->first != order) {
            place = std::lower_bound(orders.begin(), used, order,
                                     [](const auto& o, int wanted) { return o.first < wanted; });
        }
        _sortScratch[place->second++] = *it;
    }
    std::copy(_sortScratch.begin(), _sortScratch.end(), first);
    _sortScratch.clear();
}

const std::vector<Component*>& Scene::OfType(const std::type_info& type, TypeTest isA) const {
    TypeQuery& query = _queries[&type];
    if (query.version == _version) {
        return query.found;
    }
    query.version = _version;
    query.found.clear();
    if (_orderBroken) {
        // A component reordered since the last sort still stands where that sort put it; only
        // the step order itself knows where.
        for (Component* c : _ordered) {
            if (c != nullptr && isA(c)) {
                query.found.push_back(c);
            }
        }
        return query.found;
    }
    // Whether a type is a T is asked once per type, of one of its components.
    for (const auto& [own, type] : _byType) {
        const auto& members = type.members;
        if (!type.HasLive()) {
            continue;
        }
        auto [match, added] = query.matches.try_emplace(own, false);
        if (added) {
            match->second = isA(*std::find_if(members.begin(), members.end(), [](const Component* c) { return c; }));
        }
        if (!match->second) {
            continue;
        }
        if (type.holes == 0) {
            query.found.insert(query.found.end(), members.begin(), members.end());
        } else {
            std::copy_if(members.begin(), members.end(), std::back_inserter(query.found),
                         [](const Component* c) { return c != nullptr; });
        }
    }
    // The order of _ordered: its sorted part in step order, then those that joined since, in turn.
    const std::uint64_t sortedUpTo = _sortedUpTo;
    std::sort(query.found.begin(), query.found.end(), [sortedUpTo](const Component* a, const Component* b) {
        const bool aJoined = a->_sequence > sortedUpTo;
        const bool bJoined = b->_sequence > sortedUpTo;
        if (aJoined != bJoined) {
            return bJoined;
        }
        return aJoined ? a->_sequence < b->_sequence : StepsBefore(a, b);
    });
    return query.found;
}

void Scene::Wake(Component& c) {
    if (c._awoken || c._destroyed) {
        return;
    }
    c._awoken = true;
    Guarded(_engine->GetLog(), c, "Awake", [&] { c.Awake(); });
    QueueRelist(c);
}

void Scene::OnEnabledChanged(Component& c) { QueueRelist(c); }

void Scene::QueueRelist(Component& c) {
    // Past a few dozen moves one rebuild of the lists costs less.
    constexpr std::size_t MostRelists = 64;
    QueuePatch(_relistDue, &c, MostRelists, _liveDirty);
}

void Scene::Relist(Component& c) {
    const bool runs = c._awoken && Runs(c);
    if (runs == c._listed) {
        return;
    }
    c._listed = runs;
    if (runs) {
        _joining.push_back(&c);
        _startsDue = _startsDue || !c._started;
    } else {
        _leaving = true;
    }
}

void Scene::ApplyPatches() {
    if (_leaving) {
        _leaving = false;
        const auto unlisted = [](const Component* c) { return !c->_listed; };
        std::erase_if(_live, unlisted);
        std::erase_if(_liveUpdating, unlisted);
    }
    if (_joining.empty()) {
        return;
    }
    std::sort(_joining.begin(), _joining.end(), StepsBefore);
    const auto liveBefore = static_cast<std::ptrdiff_t>(_live.size());
    _live.insert(_live.end(), _joining.begin(), _joining.end());
    std::inplace_merge(_live.begin(), _live.begin() + liveBefore, _live.end(), StepsBefore);
    const auto updatingBefore = static_cast<std::ptrdiff_t>(_liveUpdating.size());
    for (Component* c : _joining) {
        if (c->_hasUpdate) {
            _liveUpdating.push_back(c);
        }
    }
    std::inplace_merge(_liveUpdating.begin(), _liveUpdating.begin() + updatingBefore, _liveUpdating.end(), StepsBefore);
    _joining.clear();
}

bool Scene::StepsBefore(const Component* a, const Component* b) {
    if (a->_executionOrder != b->_executionOrder) {
        return a->_executionOrder < b->_executionOrder;
    }
    return a->_sequence < b->_sequence;
}

void Scene::CollectAsleep(const GameObject& object, std::vector<Component*>& out) {
    // An inactive object hides its whole subtree, so nothing below it wakes now.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& c : object._components) {
        if (!c->_awoken && !c->_destroyed) {
            out.push_back(c.get());
        }
    }
    for (const GameObject* child : object._children) {
        CollectAsleep(*child, out);
    }
}

void Scene::WakeSubtree(GameObject& object) {
    // Only the newly active subtree can hold components to wake: they are gathered there rather
    // than found among every component of the scene, which made showing a panel cost the whole
    // scene. They wake in step order.
    std::vector<Component*> waking;
    CollectAsleep(object, waking);
    if (waking.empty()) {
        return;
    }
    std::stable_sort(waking.begin(), waking.end(), StepsBefore);
    // A creation step may show, hide or move objects; each component is checked again as its turn comes.
    for (auto* c : waking) {
        if (c->_awoken || !c->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        for (const GameObject* o = &c->GetGameObject(); o; o = o->Parent()) {
            if (o == &object) {
                Wake(*c);
                break;
            }
        }
    }
}

void Scene::Activate() {
    if (_activated) {
        return;
    }
    _activated = true;
    SortComponents();
    for (auto* c : std::vector<Component*>(_ordered)) {
        if (c != nullptr && c->GetGameObject().ActiveInHierarchy()) {
            Wake(*c);
        }
    }
}

void Scene::RefreshLive() {
    SortComponents();
    if (!_liveDirty) {
        if (!_activeChanged.empty()) {
            auto changed = std::move(_activeChanged);
            _activeChanged.clear();
            bool hidSome = false;
            for (const GameObject* object : changed) {
                if (object->ActiveInHierarchy()) {
                    hidSome = PatchLive(*object) || hidSome;
                } else {
                    hidSome = true;
                }
            }
            // Nothing under a hidden object runs any more: what stops is found among the running
            // components, fewer than those of a whole hidden screen.
            if (hidSome) {
                for (Component* c : _live) {
                    if (c->_listed && !Runs(*c)) {
                        c->_listed = false;
                        _leaving = true;
                    }
                }
            }
        }
        if (!_relistDue.empty()) {
            auto due = std::move(_relistDue);
            _relistDue.clear();
            for (Component* c : due) {
                Relist(*c);
            }
        }
        ApplyPatches();
        return;
    }
    _liveDirty = false;
    _activeChanged.clear();
    _relistDue.clear();
    _joining.clear();
    _leaving = false;
    _live.clear();
    _liveUpdating.clear();
    _startsDue = false;
    for (auto* c : _ordered) {
        if (c == nullptr) {
            continue;
        }
        c->_listed = c->_awoken && Runs(*c);
        if (c->_listed) {
            _live.push_back(c);
            if (c->_hasUpdate) {
                _liveUpdating.push_back(c);
            }
            _startsDue = _startsDue || !c->_started;
        }
    }
}

void Scene::OnActiveChanged(GameObject& object) {
    // Past a handful of objects in one frame a rebuild costs less than the patches.
    constexpr std::size_t MostPatches = 16;
    QueuePatch(_activeChanged, &object, MostPatches, _liveDirty);
}

bool Scene::PatchLive(const GameObject& object) {
    for (const auto& owned : object._components) {
        Relist(*owned);
    }
    // A hidden child's subtree runs nothing now, so nothing of it joins; what of it still runs
    // from before is found among the running components, which a large hidden panel (the long
    // upgrade lists) far outnumbers.
    bool passedHidden = false;
    for (const GameObject* child : object._children) {
        if (child->ActiveInHierarchy()) {
            passedHidden = PatchLive(*child) || passedHidden;
        } else {
            passedHidden = true;
        }
    }
    return passedHidden;
}

void Scene::RunStarts() {
    RefreshLive();
    // Start steps belong to the frame: what they add wakes at its end, in one sorted batch.
    _inFrame = true;
    if (!_startsDue) {
        return;
    }
    // A start step may show or hide objects; the steps run over the list as it was.
    const auto live = _live;
    for (auto* c : live) {
        if (!c->_started && Runs(*c)) {
            c->_started = true;
            Guarded(_engine->GetLog(), *c, "Start", [&] { c->Start(); });
        }
    }
    // Every listed component has started unless a step changed which ones run; then the list
    // is rebuilt, and counted again, before the next step.
    if (!_liveDirty && _activeChanged.empty() && _relistDue.empty()) {
        _startsDue = false;
    }
}

void Scene::RunUpdates() {
    RefreshLive();
    _inFrame = true;
    // Components added during the frame wake at its end and destroyed ones leave only then,
    // so the list stays valid while the steps run. The walk is guarded as a whole, which costs
    // nothing per component until one fails; it then goes on after the one that failed.
    std::size_t i = 0;
    while (i < _liveUpdating.size()) {
        Component* c = nullptr;
        try {
            for (; i < _liveUpdating.size(); ++i) {
                c = _liveUpdating[i];
                if (c->_started && Runs(*c)) {
                    c->Update();
                }
            }
        } catch (const std::exception& e) {
            LogFault(_engine->GetLog(), *c, "Update", e.what());
            ++i;
        } catch (...) {
            LogFault(_engine->GetLog(), *c, "Update", nullptr);
            ++i;
        }
    }
}

void Scene::RunRoutines() {
    _inFrame = true;
    for (std::size_t i = 0; i < _withRoutines.size(); ++i) {
        Component* c = _withRoutines[i];
        // Routines pause with their object, as they do on the phone engine.
        if (!c->_destroyed && c->GetGameObject().ActiveInHierarchy()) {
            c->_routines->Tick();
        }
    }
}

void Scene::EndFrame() {
    _inFrame = false;
    if (!_pendingWake.empty()) {
        auto wake = std::move(_pendingWake);
        _pendingWake.clear();
        SortComponents();
        for (auto* c : wake) {
            if (c->GetGameObject().ActiveInHierarchy()) {
                Wake(*c);
            }
        }
    }
    while (!_pendingDestroy.empty()) {
        auto doomed = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto* o : doomed) {
            DestroyNow(*o);
        }
    }
    Sweep();
    _graveyard.clear();
}

void Scene::Sweep() {
    if (!_sweepDue) {
        return;
    }
    _sweepDue = false;
    ++_version;
    const auto gone = [](const Component* c) { return c->_destroyed; };
    // Destroyed components that were running leave the running lists here at the latest.
    ApplyPatches();
    if (_routinesDestroyed) {
        std::erase_if(_withRoutines, gone);
        _routinesDestroyed = false;
    }
    std::erase_if(_pendingWake, gone);
    for (TypeMembers* type : _typesToSweep) {
        auto& members = type->members;
        for (const Component* c : type->doomed) {
            if (c->_typeSlot < members.size() && members[c->_typeSlot] == c) {
                members[c->_typeSlot] = nullptr;
                ++type->holes;
            }
        }
        type->doomed.clear();
        // Closing up walks the type's whole list, so it waits until an eighth of it is empty.
        if (type->holes * 8 > members.size()) {
            std::erase(members, nullptr);
            for (std::size_t i = 0; i < members.size(); ++i) {
                members[i]->_typeSlot = i;
            }
            type->holes = 0;
        }
    }
    _typesToSweep.clear();
    std::erase_if(_relistDue, gone);
    std::erase_if(_activeChanged, [](const GameObject* o) { return o->_destroyed; });
    // Closing up costs a walk of the whole scene, so it waits until the holes are many.
    if (_orderedHoles * 8 > _ordered.size()) {
        CloseOrderedHoles();
    }
    if (_objectHoles * 8 > _objects.size()) {
        CloseObjectHoles();
    }
}

void Scene::CloseOrderedHoles() {
    if (_orderedHoles == 0) {
        return;
    }
    // The sorted part keeps its length in survivors, and each survivor learns its new place.
    std::size_t write = 0;
    std::size_t sorted = 0;
    for (std::size_t read = 0; read < _ordered.size(); ++read) {
        if (Component* c = _ordered[read]) {
            sorted += read < _sortedCount ? 1 : 0;
            c->_orderedSlot = write;
            _ordered[write++] = c;
        }
    }
    _ordered.resize(write);
    _sortedCount = sorted;
    _orderedHoles = 0;
}

void Scene::CloseObjectHoles() {
    if (_objectHoles == 0) {
        return;
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->_slot = i;
    }
    _objectHoles = 0;
}

void Scene::NotifyPause(bool paused) {
    for (auto* c : std::vector<Component*>(_ordered)) {
        if (c != nullptr && c->_awoken && c->IsActiveAndEnabled()) {
            Guarded(_engine->GetLog(), *c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

void Scene::NotifyQuit() {
    for (auto* c : std::vector<Component*>(_ordered)) {
        if (c != nullptr && c->_awoken && c->IsActiveAndEnabled()) {
            Guarded(_engine->GetLog(), *c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    }
}

void Scene::ScheduleDestroy(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    if (_inFrame) {
        _pendingDestroy.push_back(&object);
    } else {
        DestroyNow(object);
    }
}

void Scene::RemoveRoot(GameObject& object) {
    // A whole scene going away clears its roots at once at the end.
    if (!_tearingDown) {
        std::erase(_roots, &object);
    }
}

void Scene::OnExecutionOrderChanged(const Component& c) {
    // A list entry built while the game runs sets its click sound's order as it is made: that
    // must not cost a sort of the whole scene and a rebuild of the running lists.
    if (c._sequence <= _sortedUpTo || c._listed) {
        _orderBroken = true;
    }
    ++_version;
}

void Scene::DestroyNow(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    // Marked first, so a destroy step that reaches back for this object or one of its
    // children finds it already on its way out instead of destroying it twice.
    object._destroyed = true;
    object.RefreshActiveInHierarchy();
    // Destroyed children stay on the list until the end, so each one leaves without shifting
    // its siblings; a destroy step that moves a sibling away is caught by the next pass.
    for (bool destroyedSome = true; destroyedSome;) {
        destroyedSome = false;
        for (std::size_t i = 0; i < object._children.size(); ++i) {
            if (GameObject* child = object._children[i]; !child->_destroyed) {
                DestroyNow(*child);
                destroyedSome = true;
            }
        }
    }
    for (auto it = object._components.rbegin(); it != object._components.rend(); ++it) {
        Component& c = **it;
        if (c._awoken) {
            Guarded(_engine->GetLog(), c, "OnDestroy", [&] { c.OnDestroy(); });
        }
        c._destroyed = true;
        if (c._routines != nullptr) {
            c.StopAllRoutines();
        }
        if (_tearingDown) {
            continue;
        }
        // Its place in the step order empties at once; the other lists wait for the sweep.
        if (c._orderedSlot < _ordered.size() && _ordered[c._orderedSlot] == &c) {
            _ordered[c._orderedSlot] = nullptr;
            ++_orderedHoles;
        }
        TypeMembers& own = MembersOf(typeid(c));
        if (own.doomed.empty()) {
            _typesToSweep.push_back(&own);
        }
        own.doomed.push_back(&c);
        if (c._listed) {
            c._listed = false;
            _leaving = true;
        }
        _routinesDestroyed = _routinesDestroyed || c._routines != nullptr;
    }
    // The scene's other lists drop destroyed components in one sweep before their memory goes.
    _sweepDue = true;
    // Past its destroy steps nothing of the object may be reached through a handler any more.
    object._connections.clear();
    if (object._parent && object._parent->_destroyed) {
        // The parent on its way out clears its whole list of children at its end.
        object._parent = nullptr;
    } else {
        object.DetachFromParent();
    }
    // Children still finishing their own destroy steps further up the stack detach from nothing.
    for (auto* child : object._children) {
        child->_parent = nullptr;
        child->RefreshActiveInHierarchy();
    }
    object._children.clear();
    if (_tearingDown) {
        return;
    }
    // The memory is released at the end of the frame, so nobody who still holds the object
    // during this frame (a caller, a destroy step further up the stack) reads freed memory.
    if (object._slot < _objects.size() && _objects[object._slot].get() == &object) {
        _graveyard.push_back(std::move(_objects[object._slot]));
        ++_objectHoles;
    }
}

void Scene::DestroyAll() {
    _inFrame = false;
    _tearingDown = true;
    // Roots on their way out stay listed until the end, as children do in DestroyNow.
    for (bool destroyedSome = true; destroyedSome;) {
        destroyedSome = false;
        for (std::size_t i = 0; i < _roots.size(); ++i) {
            if (GameObject* root = _roots[i]; !root->_destroyed) {
                DestroyNow(*root);
                destroyedSome = true;
            }
        }
    }
    _roots.clear();
    _ordered.clear();
    _live.clear();
    _liveUpdating.clear();
    _withRoutines.clear();
    _pendingWake.clear();
    _objects.clear();
    _graveyard.clear();
    _pendingDestroy.clear();
    _activeChanged.clear();
    _relistDue.clear();
    _joining.clear();
    _leaving = false;
    _routinesDestroyed = false;
    _orderedHoles = 0;
    _objectHoles = 0;
    _typesToSweep.clear();
    _byType.clear();
    _recentTypes = {};
    _queries.clear();
    ++_version;
    _sortedCount = 0;
    _sweepDue = false;
    _tearingDown = false;
}

}  // namespace fe::engine
