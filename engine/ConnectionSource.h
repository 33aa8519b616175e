#pragma once

#include <cstdint>

namespace fe::engine {

// What a Connection talks back to: the handler list of one signal. Held behind a weak
// reference, so a connection that outlives its signal finds nothing and does nothing.
class ConnectionSource {
public:
    virtual ~ConnectionSource() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

}  // namespace fe::engine
