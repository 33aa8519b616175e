#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/RectTransform.h"

namespace fe::engine {

class Scene;

// A node of a scene: a name, an active flag, a place in the hierarchy (parent and
// ordered children) and components. Objects are addressed by a path of names from the
// scene root ("MainScreen/Businesses/Taxi/BuyButton"). The scene owns every object.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date whenever this object or one of its parents changes, because the frame
    // steps ask it of every running component.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating an object wakes the components of the newly active subtree (their creation step).
    void SetActive(bool active);

    // An object that is not drawn stays active (its components run) but neither it nor its
    // children are drawn or hit; screens parked out of sight live under such an object.
    bool Drawn() const { return _drawn; }
    void SetDrawn(bool drawn) { _drawn = drawn; }
    // A popup is drawn, and reached by the pointer and the back key, after everything else of
    // its scene, whatever its place in the hierarchy: what opened it can never cover it.
    bool Popup() const { return _popup; }
    void SetPopup(bool popup) { _popup = popup; }

    GameObject* Parent() const { return _parent; }
    const std::vector<GameObject*>& Children() const { return _children; }
    // Moves this object under a new parent (null = scene root), as its last child.
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();

    // Creates a child object (a convenience over Scene::CreateObject).
    GameObject& CreateChild(std::string name);
    // Whether CopyContentsTo can copy this object's tree: every component can be copied and no
    // object holds a connection.
    bool CanCopyContents() const;
    // What copying this object's contents takes, worked out once for an object copied many times:
    // its descendants in tree order, each with the place of its parent (0 is the object itself),
    // and every component of the tree with the place of its object, in the order they joined.
    struct CopyPlan {
        std::vector<std::pair<const GameObject*, std::size_t>> objects;
        std::vector<std::pair<const Component*, std::size_t>> components;
        // Room each copy reuses.
        mutable std::vector<GameObject*> made;
        mutable ComponentCopies copies;
    };
    CopyPlan PlanCopy() const;
    // Gives `target` copies of this object's components and of its children's trees (names,
    // rectangles, visibility and every component's set-up), the components joining in the order
    // the originals did, as if the code that built this object had built `target`.
    void CopyContentsTo(GameObject& target, const CopyPlan& plan) const;
    // The descendant at a relative path of names ("Panel/Close"), or null.
    GameObject* Find(std::string_view path) const;
    GameObject* FindChild(std::string_view name) const;
    // The path of names from the scene root.
    std::string Path() const;

    RectTransform& Rect() { return _rect; }
    const RectTransform& Rect() const { return _rect; }
    // This object's rectangle in reference-layout units, through all its parents.
    engine::Rect WorldRect() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        owned->_hasUpdate = DeclaresUpdate<T>();
        Attach(std::move(owned));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            // A type nothing derives from is told by its type record alone, sparing the cast's
            // walk of every other component's class tree.
            if constexpr (std::is_final_v<T>) {
                if (typeid(*c) == typeid(T)) {
                    return static_cast<T*>(c.get());
                }
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (auto* child : _children) {
            if (auto* t = child->GetComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Destroys the object and its subtree at the end of the frame.
    void Destroy();
    // Holds a connection whose handler reaches into this object or its components, so the
    // handler goes when the object is destroyed.
    void Keep(Connection connection);
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    // Whether T or a base between it and Component declares the frame step; a component that
    // does not is left off the frame loop. An overloaded or hidden name counts as declared.
    template <typename T>
    static constexpr bool DeclaresUpdate() {
        if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        } else {
            return true;
        }
    }
    // The room an object's lists of components and children get when their first member comes:
    // most objects carry one to three, and the heap's smallest block holds three pointers anyway.
    static constexpr std::size_t SmallCount = 3;
    void Attach(std::unique_ptr<Component> component);
    void DetachFromParent();
    void PlanChildren(std::size_t self, CopyPlan& plan) const;
    // Recomputes the cached hierarchy flag and, where it changed, that of the children.
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _drawn = true;
    bool _popup = false;
    bool _destroyed = false;
    // Where the scene keeps this object, so a destroy finds it without a search.
    std::size_t _slot = 0;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rect;
    // Declared after the components, so the handlers go before the components they call.
    std::vector<Connection> _connections;
};

}  // namespace fe::engine
