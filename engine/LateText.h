#pragma once

#include <string>

namespace fe::engine {

class ISettings;

// A stored text its owner works out only when the store needs it (ISettings::SetStringLater),
// so that a record saved after every purchase of a burst is written once for the burst. It
// remembers the store it waits in, so that its owner can settle the wait before it changes or goes.
class LateText {
public:
    // The text to store, as the owner stands now.
    virtual const std::string& Text() const = 0;
    // Told by the store when it is done waiting: it took the text, or a later write or delete of
    // the key made it moot.
    void Settled() { _store = nullptr; }

protected:
    LateText() = default;
    // A copy waits nowhere: only the text that was saved stands in a store.
    LateText(const LateText&) {}
    LateText& operator=(const LateText&) { return *this; }
    ~LateText() = default;

    // Has store write this text under key once it is needed; a wait in another store is settled
    // there first.
    void WaitIn(ISettings& store, const std::string& key);
    // Has the store take the waiting text now, if one waits: the owner is about to change or go.
    void SettleNow();

private:
    ISettings* _store = nullptr;
};

}  // namespace fe::engine
