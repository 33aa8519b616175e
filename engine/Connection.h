#pragma once

#include <cstdint>
#include <memory>

#include "engine/ConnectionSource.h"

namespace fe::engine {

// Ownership of one connected handler: destroying or disconnecting it removes the handler, so
// an owner that holds its connections as members is never called after it is gone. If the
// signal dies first the connection simply expires. Dropping one unheld would disconnect at
// once, which is never what the caller meant, hence nodiscard.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t id) : _source(std::move(source)), _id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    ~Connection();

    // Removes the handler now (when it is still connected).
    void Disconnect();
    // True while the handler is still in its signal's list.
    bool Connected() const;
    // True once the signal this connection came from no longer exists.
    bool SourceExpired() const { return _id != 0 && _source.expired(); }

private:
    std::weak_ptr<ConnectionSource> _source;
    std::uint64_t _id = 0;
};

}  // namespace fe::engine
