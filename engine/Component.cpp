/*
 * Ties a component to its scene, which it reaches through its game object and tells of changes
 * that affect its steps. Before a game object is set, enabling and ordering are only stored, while
 * GetEngine, GetScene and a first StartRoutine need one.
 */
#include "engine/Component.h"

#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"

namespace fe::engine {

// Both out of line, where RoutineRunner is a complete type.
Component::Component() = default;
Component::~Component() = default;

// typeid on a polymorphic object gives the derived type, not Component.
std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

Engine& Component::GetEngine() const { return _gameObject->GetScene().GetEngine(); }
Scene& Component::GetScene() const { return _gameObject->GetScene(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same state again does not reach the scene.
    if (_enabled != enabled) {
        _enabled = enabled;
        if (_gameObject) {
            _gameObject->GetScene().OnEnabledChanged(*this);
        }
    }
}

void Component::SetExecutionOrder(int order) {
    _executionOrder = order;
    if (_gameObject) {
        _gameObject->GetScene().OnExecutionOrderChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _gameObject->ActiveInHierarchy(); }

std::size_t Component::StartRoutine(Routine routine) {
    if (!_routines) {
        _routines = std::make_unique<RoutineRunner>(GetEngine().GetTime(), GetEngine().GetLog());
        // The scene hears of the runner once; later routines share it.
        GetScene().OnRoutinesCreated(*this);
    }
    return _routines->Start(std::move(routine));
}

void Component::StopRoutine(std::size_t id) {
    if (_routines) {
        _routines->Stop(id);
    }
}

void Component::StopAllRoutines() {
    if (_routines) {
        _routines->StopAll();
    }
}

}  // namespace fe::engine
