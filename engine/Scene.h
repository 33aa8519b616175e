#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

    template <typename T>
    T* FindComponent() const {
        for (auto* c : _ordered) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (auto* c : _ordered) {
            if (auto* t = dynamic_cast<T*>(c); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }

    bool IsActivated() const { return _activated; }

    // Something changed which components run (an object shown or hidden, a component
    // enabled, added or destroyed); the running list is rebuilt before the next step.
    void MarkActivityChanged() { _liveDirty = true; }
    // An object shown or hidden: only its subtree's places on the running lists move, so the
    // lists are patched at the next step instead of rebuilt from every component of the scene.
    void OnActiveChanged(GameObject& object);
    void OnRoutinesCreated(Component& c) { _withRoutines.push_back(&c); }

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
    void OnComponentAttached(Component& c);
    void WakeSubtree(GameObject& object);
    static bool StepsBefore(const Component* a, const Component* b);
    static void CollectAsleep(const GameObject& object, std::vector<Component*>& out);
    void PatchLive(const GameObject& object);
    static void PlaceOnList(std::vector<Component*>& list, Component* c, bool listed);
    void Wake(Component& c);
    void ScheduleDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void RemoveRoot(GameObject& object);
    void SortComponents();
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
    // Objects shown or hidden since the lists were last brought up to date; a whole rebuild
    // drops them unread, and a destroy always asks for one, so none of them can be gone.
    std::vector<GameObject*> _activeChanged;
    // Some component on the running list has not started yet.
    bool _startsDue = false;
    std::vector<Component*> _withRoutines;
    std::vector<Component*> _pendingWake;
    std::vector<GameObject*> _pendingDestroy;
    // Destroyed objects, freed at the end of the frame.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    bool _activated = false;
    bool _tearingDown = false;
    bool _inFrame = false;
    bool _orderDirty = false;
    std::uint64_t _nextSequence = 1;
};

}  // namespace fe::engine
