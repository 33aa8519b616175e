/*
 * Keeps one registry per process and maps a type to a factory, a ready instance or both.
 * ResolveType prefers the stored instance, else runs the factory and stores what it made. The lock
 * covers making and replacing the registry, not the maps inside it.
 */
#include "app/ServiceLocator.h"

#include <mutex>

#include "engine/LogWriter.h"

namespace fe {

std::unique_ptr<ServiceLocator> ServiceLocator::_instance;
std::mutex ServiceLocator::_syncRoot;

ServiceLocator& ServiceLocator::Instance() {
    std::lock_guard lock(_syncRoot);
    if (!_instance) {
        _instance = std::make_unique<ServiceLocator>();
    }
    return *_instance;
}

// The old registry is destroyed here, so references taken from Instance before this call must not
// be used after it.
void ServiceLocator::SetInstance(std::unique_ptr<ServiceLocator> instance) {
    std::lock_guard lock(_syncRoot);
    _instance = std::move(instance);
}

const ServiceLocator::Factory& ServiceLocator::NoFactory() {
    static const Factory noFactory = [] { return std::shared_ptr<void>(); };
    return noFactory;
}

void ServiceLocator::RegisterType(std::type_index type, const std::string& name, const Factory& factory,
                                  std::shared_ptr<void> initialValue) {
    if (!factory) {
        throw std::invalid_argument("Factory is null. (Parameter 'factory')");
    }
    // Both maps are checked, because a type registered with NoFactory is only in the instance map.
    if (_objectFactories.count(type) > 0 || _createdInstances.count(type) > 0) {
        if (_log) {
            _log->Write("Type is already registered in service locator. Type : " + name);
        }
        return;
    }
    // NoFactory is recognised by identity: it is one shared object.
    if (&factory != &NoFactory()) {
        _objectFactories[type] = factory;
    }
    // With NoFactory and a null value nothing is stored, and the type stays unregistered.
    if (initialValue) {
        _createdInstances[type] = std::move(initialValue);
    }
}

std::shared_ptr<void> ServiceLocator::ResolveType(std::type_index type, const std::string& name) {
    if (auto it = _createdInstances.find(type); it != _createdInstances.end()) {
        return it->second;
    }
    if (auto it = _objectFactories.find(type); it != _objectFactories.end()) {
        // A factory that throws leaves nothing stored, so the next Resolve runs it again; a null
        // result is stored and returned from then on.
        auto made = it->second();
        _createdInstances[type] = made;
        return made;
    }
    throw std::invalid_argument("Type is not registered: " + name);
}

void ServiceLocator::ClearRegisteredItems() {
    _objectFactories.clear();
    _createdInstances.clear();
}

}  // namespace fe
