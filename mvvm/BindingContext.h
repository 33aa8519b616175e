#pragma once

#include <memory>
#include <type_traits>

#include "mvvm/PropertyTable.h"
#include "mvvm/ViewModelRegistry.h"

namespace fe {

class BindingContext;

namespace detail {
template <typename T>
struct IsSmartPointer : std::false_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T, typename D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
}  // namespace detail

// A class object that can be a data item itself (not a pointer to one, nor a context).
template <typename T>
concept BindableObject = std::is_class_v<std::remove_cv_t<T>> && !std::is_same_v<std::remove_cv_t<T>, BindingContext> &&
                         !detail::IsSmartPointer<std::remove_cv_t<T>>::value;

// A data item as bindings and lists hold it: the object and the property table of the type it
// was handed over as. Two contexts are the same when they hold the very same object. A context
// does not own its object; whoever fills a list keeps its items alive.
class BindingContext {
public:
    BindingContext() = default;

    template <BindableObject T>
    static BindingContext Of(T& object) {
        using D = std::remove_const_t<T>;
        BindingContext c;
        c._object = const_cast<D*>(&object);
        c._table = &ViewModelRegistry<D>::Table();
        return c;
    }
    template <BindableObject T>
    static BindingContext Of(T* object) {
        return object ? Of(*object) : BindingContext{};
    }
    template <typename T>
    static BindingContext Of(const std::shared_ptr<T>& object) {
        return Of(object.get());
    }
    template <typename T>
    static BindingContext Of(const std::unique_ptr<T>& object) {
        return Of(object.get());
    }
    static BindingContext Of(const BindingContext& context) { return context; }

    void* Object() const { return _object; }
    const PropertyTable* Table() const { return _table; }
    bool Empty() const { return _object == nullptr; }
    explicit operator bool() const { return _object != nullptr; }

    // The object's change notification, or null when its type announces nothing.
    Velloc::ComponentModel::NotifyPropertyChangedImpl* Notifier() const {
        return _object ? _table->Notifier(_object) : nullptr;
    }
    // The object when it was handed over as exactly T.
    template <typename T>
    T* As() const {
        return _object && _table == &ViewModelRegistry<T>::Table() ? static_cast<T*>(_object) : nullptr;
    }

    bool operator==(const BindingContext& other) const { return _object == other._object; }

private:
    void* _object = nullptr;
    const PropertyTable* _table = nullptr;
};

}  // namespace fe
