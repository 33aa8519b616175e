/*
 * Moves and ends the ownership of one handler, where id 0 means there is none.
 */
#include "engine/Connection.h"

#include <utility>

namespace fe::engine {

Connection::Connection(Connection&& other) noexcept
    : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // Without this, the handler held so far would stay in its signal with nothing left to
        // remove it.
        Disconnect();
        _source = std::move(other._source);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

Connection::~Connection() { Disconnect(); }

void Connection::Disconnect() {
    if (_id == 0) {
        return;
    }
    // The lock keeps the handler list alive during Remove.
    if (auto source = _source.lock()) {
        source->Remove(_id);
    }
    _source.reset();
    _id = 0;
}

bool Connection::Connected() const {
    if (_id == 0) {
        return false;
    }
    auto source = _source.lock();
    return source && source->Contains(_id);
}

}  // namespace fe::engine
