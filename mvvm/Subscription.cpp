/*
 * Ties one handler's registration to the life of its owner through a weak source and an id, where
 * id 0 means nothing is held.
 */
#include "mvvm/Subscription.h"

#include <utility>

namespace Velloc::ComponentModel {

// Zeroing the other's id leaves it inert, so its destructor does not remove the handler that moved
// here.
Subscription::Subscription(Subscription&& other) noexcept
    : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The handler held so far must go first; once its id is overwritten nothing could remove
        // it.
        Reset();
        _source = std::move(other._source);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
    if (_id == 0) {
        return;
    }
    if (auto source = _source.lock()) {
        source->Remove(_id);
    }
    _source.reset();
    _id = 0;
}

bool Subscription::Active() const {
    if (_id == 0) {
        return false;
    }
    auto source = _source.lock();
    return source && source->Contains(_id);
}

}  // namespace Velloc::ComponentModel
