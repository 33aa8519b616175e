/*
 * Guards a view model's handler list: an external attach adds only to an empty list, and a notice
 * goes out only while someone listens and announcing is on.
 */
#include "mvvm/NotifyPropertyChangedImpl.h"

namespace Velloc::ComponentModel {

void NotifyPropertyChangedImpl::ExternalAttachPropertyChanged(PropertyChangedHandler handler) {
    if (_propertyChanged.Empty()) {
        _propertyChanged.Add(handler);
    }
}

void NotifyPropertyChangedImpl::ExternalDetachPropertyChanged(PropertyChangedHandler handler) {
    _propertyChanged.Remove(handler);
}

void NotifyPropertyChangedImpl::OnPropertyChanged(const PropertyKey& propertyName) {
    if (_propertyChanged.Empty() || _disableINPC) {
        return;
    }
    _propertyChanged.InvokeUnguarded(*this, propertyName);
}

}  // namespace Velloc::ComponentModel
