#pragma once

#include <utility>

#include "engine/Signal.h"
#include "mvvm/PropertyKey.h"

namespace Velloc::ComponentModel {

// The base of every view model: announces each change of one of its properties by the
// property's name to the subscribed handlers, in subscription order.
class NotifyPropertyChangedImpl {
public:
    using PropertyChangedEvent = fe::engine::Signal<NotifyPropertyChangedImpl&, const PropertyKey&>;
    using PropertyChangedHandler = PropertyChangedEvent::Handler;

    NotifyPropertyChangedImpl() = default;
    // Handlers belong to one instance; a copy would announce to receivers that never asked.
    NotifyPropertyChangedImpl(const NotifyPropertyChangedImpl&) = delete;
    NotifyPropertyChangedImpl& operator=(const NotifyPropertyChangedImpl&) = delete;
    virtual ~NotifyPropertyChangedImpl() = default;

    PropertyChangedEvent& PropertyChanged() { return _propertyChanged; }
    const PropertyChangedEvent& PropertyChanged() const { return _propertyChanged; }

    bool DisableINPC() const { return _disableINPC; }
    void SetDisableINPC(bool disable) { _disableINPC = disable; }

    // Runs the action without announcing anything; the flag is false afterwards in any case,
    // also when it was true before or the action throws.
    template <typename F>
    void RunWithDisableINPC(F&& action) {
        struct Restore {
            bool& flag;
            ~Restore() { flag = false; }
        } restore{_disableINPC};
        _disableINPC = true;
        std::forward<F>(action)();
    }

    // Subscribes the handler only when nobody listens yet.
    void ExternalAttachPropertyChanged(PropertyChangedHandler handler);
    void ExternalDetachPropertyChanged(PropertyChangedHandler handler);

    // Calls every handler with this object and the name, unless nobody listens or announcing
    // is switched off.
    virtual void OnPropertyChanged(const PropertyKey& propertyName);

private:
    PropertyChangedEvent _propertyChanged;
    bool _disableINPC = false;
};

}  // namespace Velloc::ComponentModel
