#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "mvvm/NotifyPropertyChangedImpl.h"
#include "mvvm/ObjectRef.h"
#include "mvvm/__Incrementor.h"

namespace Velloc::MVVM {

// A view model that may wrap a model object and knows the object that owns it. Every
// instance takes a unique id at creation. The game's view models derive from ViewModelBase<>,
// the form without a model type, which is built without arguments only.
template <typename T = void>
class ViewModelBase : public ComponentModel::NotifyPropertyChangedImpl {
public:
    ViewModelBase() : _OBJECT_ID_(Internal::__Incrementor::Value++) {}

    // A view model around a model; an absent model is refused.
    explicit ViewModelBase(std::shared_ptr<T> model) requires(!std::is_void_v<T>) : ViewModelBase() {
        if (!model) {
            throw std::invalid_argument("model");
        }
        _model = std::move(model);
    }

    const std::shared_ptr<T>& Model() const { return _model; }
    void SetModel(std::shared_ptr<T> model) {
        _model = std::move(model);
        static const ComponentModel::PropertyKey key{"Model"};
        OnPropertyChanged(key);
    }

    ObjectRef Parent() const { return _parent; }
    void SetParent(ObjectRef parent) {
        _parent = parent;
        static const ComponentModel::PropertyKey key{"Parent"};
        OnPropertyChanged(key);
    }
    template <typename P>
    void SetParent(P* parent) {
        SetParent(ObjectRef::Of(parent));
    }

    std::int32_t ObjectId() const { return _OBJECT_ID_; }

private:
    std::int32_t _OBJECT_ID_;
    std::shared_ptr<T> _model;
    ObjectRef _parent;
};

}  // namespace Velloc::MVVM
