#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/TypeName.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

// The process-wide, type-keyed registry of services. A service is registered once with
// a factory (made on first Resolve) or with an instance; registering a type again is
// logged and ignored, so the first registration stays for the life of the process.
class ServiceLocator {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    // The registry, made on first use under a lock.
    static ServiceLocator& Instance();
    // Replaces the registry (tests, and a restart of the game within one process).
    static void SetInstance(std::unique_ptr<ServiceLocator> instance);
    // A factory that makes a plain object: registering with it holds only the given instance.
    static const Factory& NoFactory();

    // Where "already registered" lines go; the front end sets it once.
    void SetLog(engine::LogWriter* log) { _log = log; }

    template <typename T>
    void Register(const Factory& factory, std::shared_ptr<T> initialValue = nullptr) {
        RegisterType(std::type_index(typeid(T)), engine::ShortTypeName<T>(), factory,
                     std::static_pointer_cast<void>(std::move(initialValue)));
    }

    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveType(std::type_index(typeid(T)), engine::ShortTypeName<T>()));
    }

    template <typename T>
    bool IsRegistered() const {
        const std::type_index key(typeid(T));
        return _createdInstances.count(key) > 0 || _objectFactories.count(key) > 0;
    }

    void ClearRegisteredItems();

private:
    void RegisterType(std::type_index type, const std::string& name, const Factory& factory,
                      std::shared_ptr<void> initialValue);
    std::shared_ptr<void> ResolveType(std::type_index type, const std::string& name);

    std::unordered_map<std::type_index, Factory> _objectFactories;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _createdInstances;
    engine::LogWriter* _log = nullptr;

    static std::unique_ptr<ServiceLocator> _instance;
    static std::mutex _syncRoot;
};

}  // namespace fe
