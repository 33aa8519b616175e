#pragma once

#include <string>

namespace fe::engine {

// A stored text its owner works out only when the store needs it (ISettings::SetStringLater),
// so that a record saved after every purchase of a burst is written once for the burst.
class LateText {
public:
    // The text to store, as the owner stands now.
    virtual const std::string& Text() const = 0;
    // The store is done waiting: it took the text, or a later write or delete of the key made it moot.
    virtual void Settled() = 0;

protected:
    ~LateText() = default;
};

}  // namespace fe::engine
