#pragma once

#include <typeinfo>

namespace Velloc::MVVM {

// A non-owning reference to an object of any type, with the type it was taken as, so that
// it can be handed around as "an object" and turned back into the type it really is.
class ObjectRef {
public:
    ObjectRef() = default;

    template <typename T>
    static ObjectRef Of(T* object) {
        ObjectRef r;
        if (object) {
            r._object = const_cast<void*>(static_cast<const void*>(object));
            r._type = &typeid(T);
        }
        return r;
    }

    void* Get() const { return _object; }
    const std::type_info* Type() const { return _type; }
    bool Empty() const { return _object == nullptr; }
    explicit operator bool() const { return _object != nullptr; }

    // The object when it was taken as exactly T; null otherwise.
    template <typename T>
    T* As() const {
        return _object && *_type == typeid(T) ? static_cast<T*>(_object) : nullptr;
    }

    // Identity: the same object taken as the same type.
    bool operator==(const ObjectRef& other) const {
        return _object == other._object && (_object == nullptr || *_type == *other._type);
    }

private:
    void* _object = nullptr;
    const std::type_info* _type = nullptr;
};

}  // namespace Velloc::MVVM
