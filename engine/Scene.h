#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

namespace fe::engine {

class Engine;

// One loaded scene: its objects (owned here), its root objects in order, and the
// components in step order. The scene runs the creation, start, frame, notice and
// destroy steps of its components; objects and components added or destroyed while a
// frame runs take effect at the end of that frame.
class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *_engine; }
    int BuildIndex() const { return _buildIndex; }
    const std::string& Name() const { return _name; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& Roots() const { return _roots; }
    // The object at a path of names from the scene root, or null.
    GameObject* Find(std::string_view path) const;

    // The first component of a type (or a type it derives from) in step order, and all of them;
    // both answer from the scene's index of components by type rather than a walk of the scene.
    template <typename T>
    T* FindComponent() const {
        for (Component* c : OfType(typeid(T), &IsA<T>)) {
            if (!c->IsDestroyed()) {
                return dynamic_cast<T*>(c);
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : OfType(typeid(T), &IsA<T>)) {
            if (!c->IsDestroyed()) {
                out.push_back(dynamic_cast<T*>(c));
            }
        }
        return out;
    }

    bool IsActivated() const { return _activated; }

    // How many objects and components the scene holds, destroyed ones not yet swept included.
    struct Size {
        std::size_t objects = 0;
        std::size_t components = 0;
    };
    Size Counts() const { return {_objects.size(), _ordered.size()}; }
    // Room for a scene of that size, made before it is built: a scene built again as it was
    // last time then never regrows its lists on the way.
    void Reserve(Size size);

    // Something changed which components run; the running list is rebuilt before the next step.
    void MarkActivityChanged() { _liveDirty = true; }
    // One component enabled or disabled: only its own place on the running lists moves.
    void OnEnabledChanged(Component& c);
    // An object shown, hidden or moved: only its subtree's places on the running lists move, so
    // the lists are patched at the next step instead of rebuilt from every component of the scene.
    void OnActiveChanged(GameObject& object);
    void OnRoutinesCreated(Component& c) { _withRoutines.push_back(&c); }
    // A component's step order changed after it joined. One that joined since the last sort and
    // runs on no list yet is placed by the next sort like any newcomer; any other makes the next
    // sort look at every component.
    void OnExecutionOrderChanged(const Component& c);

    // Engine-driven steps.
    void Activate();     // creation steps of every active component, in order
    void RunStarts();    // start steps due before this frame
    void RunUpdates();   // frame steps
    void RunRoutines();  // resumes routines whose wait is over
    void EndFrame();     // pending wakes and destroys
    void NotifyPause(bool paused);
    void NotifyQuit();
    void DestroyAll();  // destroy steps of everything (scene unload)

private:
    friend class GameObject;
    using TypeTest = bool (*)(const Component*);
    template <typename T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    // The components that are a T, in the order of _ordered, destroyed ones possibly among them.
    const std::vector<Component*>& OfType(const std::type_info& type, TypeTest isA) const;
    // One component's place on the running lists brought in line with whether it runs now.
    void Relist(Component& c);
    void QueueRelist(Component& c);
    void OnComponentAttached(Component& c);
    void WakeSubtree(GameObject& object);
    static bool StepsBefore(const Component* a, const Component* b);
    static void CollectAsleep(const GameObject& object, std::vector<Component*>& out);
    // Brings the running lists in line for an active object's subtree; true when it passed over
    // a hidden part, whose components that ran before are then left to a walk of the running list.
    bool PatchLive(const GameObject& object);
    // Takes what left off the running lists and merges in what joined, each in one pass.
    void ApplyPatches();
    void Wake(Component& c);
    void ScheduleDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void RemoveRoot(GameObject& object);
    // Drops destroyed components and objects from the scene's lists before they are freed.
    void Sweep();
    void CloseOrderedHoles();
    void CloseObjectHoles();
    void SortComponents();
    // Puts a run of components into step order; they need not be sorted already.
    void SortRun(std::vector<Component*>::iterator first, std::vector<Component*>::iterator last);
    void RefreshLive();
    // Component::IsActiveAndEnabled, read straight from the fields: the frame steps ask it of
    // every running component.
    static bool Runs(const Component& c) { return c._enabled && !c._destroyed && c._gameObject->_activeInHierarchy; }

    Engine* _engine;
    int _buildIndex;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _ordered;
    // The woken, enabled components on active objects, in step order: the frame steps walk
    // only these, so hidden parts of the screen (long lists, closed panels) cost nothing.
    std::vector<Component*> _live;
    // The part of _live whose type has a frame step of its own: most controls (labels, images,
    // buttons) have none, and the frame loop need not visit them.
    std::vector<Component*> _liveUpdating;
    bool _liveDirty = true;
    // Objects shown, hidden or moved since the lists were last brought up to date; a whole
    // rebuild drops them unread, and the sweep drops destroyed ones before they are freed.
    std::vector<GameObject*> _activeChanged;
    // Some component on the running list has not started yet.
    bool _startsDue = false;
    std::vector<Component*> _withRoutines;
    std::vector<Component*> _pendingWake;
    // Components woken, enabled or disabled since the lists were last brought up to date: each
    // moves alone instead of every component being listed anew.
    std::vector<Component*> _relistDue;
    std::vector<GameObject*> _pendingDestroy;
    // Destroyed objects, freed at the end of the frame.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    bool _activated = false;
    bool _tearingDown = false;
    bool _inFrame = false;
    bool _orderDirty = false;
    // The first _sortedCount components of _ordered are in step order; the rest joined since.
    std::size_t _sortedCount = 0;
    bool _orderBroken = false;
    // Some component or object was destroyed since the lists were last swept.
    bool _sweepDue = false;
    // Destroyed components and objects leave empty places in _ordered and _objects, closed up
    // at the next sort or once they are many, so a destroy never walks the whole scene.
    std::size_t _orderedHoles = 0;
    std::size_t _objectHoles = 0;
    // Whether a destroyed component had routines, so the next sweep must look through them.
    bool _routinesDestroyed = false;
    // Components to merge onto the running lists, and whether some are to leave them: a large
    // panel shown or hidden then costs its own size and the lists' length, not their product.
    std::vector<Component*> _joining;
    bool _leaving = false;
    std::uint64_t _nextSequence = 1;
    // Types are told apart by the address of their type record, which the program holds once per
    // type: hashing an address is far cheaper than hashing the type's name, and every component
    // that joins or leaves looks its type up.
    struct TypeKeyHash {
        std::size_t operator()(const std::type_info* type) const { return std::hash<const void*>{}(type); }
    };
    template <typename V>
    using ByTypeMap = std::unordered_map<const std::type_info*, V, TypeKeyHash>;
    // Every component by its own type, in the order it joined. A destroyed one stays on its
    // type's list until the sweep, which empties its place there; the places close up once they
    // are many, so a list losing its entries one by one never shifts the rest once per entry.
    struct TypeMembers {
        // Empty places (null) among them are counted in `holes`.
        std::vector<Component*> members;
        std::size_t holes = 0;
        // The members destroyed since the last sweep: each knows its place, so the sweep reads
        // neither the list nor the live components, spread over the heap.
        std::vector<Component*> doomed;
        bool HasLive() const { return members.size() > holes; }
    };
    ByTypeMap<TypeMembers> _byType;
    // The lists of the types that joined last, by a few bits of their type record's address: a
    // screen adds the same handful of types over and over, and a hit spares the map's lookup.
    // The map's entries never move, so the pointers hold until the map is cleared.
    struct RecentType {
        const std::type_info* type = nullptr;
        TypeMembers* members = nullptr;
    };
    std::array<RecentType, 16> _recentTypes{};
    TypeMembers& MembersOf(const std::type_info& type);
    std::vector<TypeMembers*> _typesToSweep;
    // The answer to one lookup by type, kept until a component joins, leaves or is reordered.
    struct TypeQuery {
        ByTypeMap<bool> matches;
        std::vector<Component*> found;
        std::uint64_t version = 0;
    };
    mutable ByTypeMap<TypeQuery> _queries;
    // Room the sort deals newcomers into, kept so a reload does not ask for it anew.
    std::vector<Component*> _sortScratch;
    std::uint64_t _version = 1;
    // The newest component at the last sort: later ones are on the unsorted end of _ordered.
    std::uint64_t _sortedUpTo = 0;
};

}  // namespace fe::engine
