#pragma once

#include <string>

namespace fe::engine {

enum class InternetReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// What the device itself offers the game: an identifier, the network state,
// opening an address outside the game, and asking the application to quit.
class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string UniqueIdentifier() const = 0;
    virtual InternetReachability Reachability() const = 0;
    // Hands an address to the system's opener. Returns false when it refused the address.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Asks the front end to end the application after this frame (the quit notice follows).
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

}  // namespace fe::engine
