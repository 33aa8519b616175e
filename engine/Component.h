#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fe::engine {

class Engine;
class GameObject;
class Routine;
class RoutineRunner;
class Scene;
class Component;

// The components of a copied tree, each beside the one it was copied from.
class ComponentCopies {
public:
    void Add(const Component& original, Component& copy) { _pairs.emplace_back(&original, &copy); }
    // Empties the list, keeping its room for the next copy.
    void Clear() { _pairs.clear(); }
    // The copy of a component of the original tree; one from outside the tree is its own answer.
    Component* Of(Component* original) const {
        for (const auto& [from, to] : _pairs) {
            if (from == original) {
                return to;
            }
        }
        return original;
    }

    const std::vector<std::pair<const Component*, Component*>>& Pairs() const { return _pairs; }

private:
    std::vector<std::pair<const Component*, Component*>> _pairs;
};

// A piece of behaviour or state attached to a game object. The engine calls the steps:
// Awake (creation, once, when the object is first active), Start (once, before the first
// Update, after every creation step of the scene), Update (every frame while active and
// enabled), the pause/quit notices, and OnDestroy. The scene orders the steps by
// ExecutionOrder (lower first), then by creation.
class Component {
public:
    virtual ~Component();
    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Adds the component's visible state (text, fill, interactable...) for the driver's `get`.
    virtual void Describe(nlohmann::json& /*out*/) const {}
    // A short type name for the object tree.
    virtual std::string TypeName() const;

    // A new component set up as this one was by the code that built it, for a copy of its object
    // (a list entry copied from one built once); null for a type that cannot be copied. Nothing
    // that waking, binding or running gave this one is copied.
    virtual std::unique_ptr<Component> Copy() const { return nullptr; }
    // Called on each component of a copied tree once every copy has joined, so that a copy which
    // refers to a component of the original tree refers to that component's copy instead.
    virtual void RepointCopy(const ComponentCopies& /*copies*/) {}

    GameObject& GetGameObject() const { return *_gameObject; }
    Engine& GetEngine() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Only meaningful before the scene activates; the scene sorts once.
    void SetExecutionOrder(int order);

    // Starts a routine owned by this component; it ends when the component is destroyed.
    std::size_t StartRoutine(Routine routine);
    void StopRoutine(std::size_t id);
    void StopAllRoutines();

    bool IsDestroyed() const { return _destroyed; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
    // False when the type keeps the empty frame step, so the frame loop can skip it.
    bool _hasUpdate = true;
    // On the scene's running list: kept so a shown or hidden object moves only its own components.
    bool _listed = false;
    int _executionOrder = 0;
    std::uint64_t _sequence = 0;
    // Where the scene keeps this component in its step order, so a destroy leaves a hole there
    // without a search.
    std::size_t _orderedSlot = 0;
    // Where the scene keeps this component among those of its type, for the same reason.
    std::size_t _typeSlot = 0;
    std::unique_ptr<RoutineRunner> _routines;
};

}  // namespace fe::engine
