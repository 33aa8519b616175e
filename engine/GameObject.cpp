/*
 * Keeps the links between objects, the cached active flag and the list of components in step, and
 * tells the scene when something starts, stops, joins or is to be destroyed. Parents and children
 * are plain pointers and a parentless object sits in the scene's root list, so a move has to
 * update both sides. Copying a tree takes two steps: PlanCopy records its shape once, and
 * CopyContentsTo replays that plan onto a target.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace fe::engine {

// The object is not linked anywhere yet; whoever creates it must put it under a parent or among
// the roots.
GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && !_destroyed && (!_parent || _parent->_activeInHierarchy);
    // The children's flags depend on this one, so when it stays the same theirs are still right
    // and the walk can stop. The parent's flag must be up to date before this is called.
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    for (auto* child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    const bool was = _activeInHierarchy;
    RefreshActiveInHierarchy();
    // Under a hidden parent nothing of the subtree starts or stops running.
    if (_activeInHierarchy != was) {
        _scene->OnActiveChanged(*this);
    }
    // Waking needs the whole way up to be active: switching on a child of a hidden parent changes
    // its own flag but wakes nothing.
    if (active && ActiveInHierarchy() && _scene->IsActivated()) {
        _scene->WakeSubtree(*this);
    }
}

// Leaves the object in no list at all, so the caller must link it again. A root needs no refresh,
// as no parent took part in its flag.
void GameObject::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        RefreshActiveInHierarchy();
    } else {
        _scene->RemoveRoot(*this);
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == this) {
        return;
    }
    // Checked before anything is unlinked, so a refused move changes nothing.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            return;  // would make a cycle
        }
    }
    DetachFromParent();
    // Only this subtree's activity can change, so only its places on the running lists move.
    _scene->OnActiveChanged(*this);
    // Passing the current parent is allowed and moves the object to the end of its siblings.
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        _scene->_roots.push_back(this);
    }
    // Must follow the new link, since the flag is worked out from the new parent.
    RefreshActiveInHierarchy();
}

int GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

// The index counts places after this object has been taken out: in A, B, C, moving A to 1 gives B,
// A, C. Values out of range go to the nearest end.
void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject& GameObject::CreateChild(std::string name) { return _scene->CreateObject(std::move(name), this); }

// Skips objects awaiting destruction, so a replacement of the same name is found at once. Among
// equal names the first in sibling order wins.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto* c : _children) {
        if (!c->_destroyed && c->_name == name) {
            return c;
        }
    }
    return nullptr;
}

// Takes one name per round: "Panel/Close" looks up Panel, then Close within it. Empty parts are
// skipped, so a leading or doubled slash changes nothing, and an empty path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        current = part.empty() ? current : current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* p = _parent; p; p = p->_parent) {
        path = p->_name + "/" + path;
    }
    return path;
}

// Nothing is cached: each call resolves the rectangles from the root down. The root size must
// match Engine::ReferenceResolution.
engine::Rect GameObject::WorldRect() const {
    engine::Rect parentRect = _parent ? _parent->WorldRect() : engine::Rect{0, 0, 1080, 1920};
    return _rect.Resolve(parentRect);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the scene hears of the component, so that it can already reach its object.
    component->_gameObject = this;
    Component& ref = *component;
    // Most objects carry a few components: room for them at once spares the regrowths.
    if (_components.empty()) {
        _components.reserve(SmallCount);
    }
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(ref);
}

// Makes a trial copy of each component and throws it away, so this is better asked once than per
// copy. A child awaiting destruction also refuses, because the plan would include it.
bool GameObject::CanCopyContents() const {
    if (!_connections.empty()) {
        return false;
    }
    for (const auto& c : _components) {
        if (c->Copy() == nullptr) {
            return false;
        }
    }
    return std::all_of(_children.begin(), _children.end(),
                       [](const GameObject* child) { return !child->_destroyed && child->CanCopyContents(); });
}

void GameObject::PlanChildren(std::size_t self, CopyPlan& plan) const {
    for (const auto& c : _components) {
        plan.components.emplace_back(c.get(), self);
    }
    for (const GameObject* child : _children) {
        // The place is taken before the child is added, so a parent comes before its children. For
        // an object holding A (with child A1) and B, the parent places are 0 for A, 1 for A1 and 0
        // for B.
        const std::size_t place = plan.objects.size();
        plan.objects.emplace_back(child, self);
        child->PlanChildren(place, plan);
    }
}

// The plan points into the original tree, which must stay alive and unchanged while the plan is
// used.
GameObject::CopyPlan GameObject::PlanCopy() const {
    CopyPlan plan;
    plan.objects.emplace_back(this, 0);
    PlanChildren(0, plan);
    // The scene steps components of one execution order in the order they joined.
    std::sort(plan.components.begin(), plan.components.end(),
              [](const auto& a, const auto& b) { return a.first->_sequence < b.first->_sequence; });
    return plan;
}

// Builds the objects first, then the components, then their references. The target keeps its own
// name, rectangle and flags. The plan's scratch lists are reused, so one plan cannot serve two
// copies at the same time.
void GameObject::CopyContentsTo(GameObject& target, const CopyPlan& plan) const {
    std::vector<GameObject*>& made = plan.made;
    made.clear();
    // Mirrors plan.objects place for place, with the target at 0, so made[parent] is ready when a
    // child needs it.
    made.push_back(&target);
    for (std::size_t i = 1; i < plan.objects.size(); ++i) {
        const auto& [original, parent] = plan.objects[i];
        GameObject& copy = made[parent]->CreateChild(original->_name);
        // Each list gets its final room at once, as the original's sizes are known; a short one
        // the room any first member brings.
        if (!original->_children.empty()) {
            copy._children.reserve(std::max(original->_children.size(), SmallCount));
        }
        if (!original->_components.empty()) {
            copy._components.reserve(std::max(original->_components.size(), SmallCount));
        }
        copy._rect = original->_rect;
        copy._drawn = original->_drawn;
        copy._popup = original->_popup;
        if (!original->_activeSelf) {
            copy.SetActive(false);
        }
        made.push_back(&copy);
    }
    ComponentCopies& copies = plan.copies;
    copies.Clear();
    for (const auto& [original, object] : plan.components) {
        std::unique_ptr<Component> copy = original->Copy();
        if (copy == nullptr) {
            continue;
        }
        // Set before Attach, which announces the component to the scene. A copy does not pass
        // through AddComponent, so _hasUpdate has to be carried over here.
        copy->_enabled = original->_enabled;
        copy->_executionOrder = original->_executionOrder;
        copy->_hasUpdate = original->_hasUpdate;
        Component& ref = *copy;
        made[object]->Attach(std::move(copy));
        copies.Add(*original, ref);
    }
    // Waits until the copies are complete, as a component may refer to one that joined after it.
    for (const auto& [original, copy] : copies.Pairs()) {
        copy->RepointCopy(copies);
    }
}

void GameObject::Destroy() { _scene->ScheduleDestroy(*this); }

// A connection that is no longer connected is dropped; keeping it would make CanCopyContents
// refuse the object for nothing.
void GameObject::Keep(Connection connection) {
    if (connection.Connected()) {
        _connections.push_back(std::move(connection));
    }
}

}  // namespace fe::engine
