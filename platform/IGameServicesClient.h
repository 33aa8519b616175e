#pragma once

#include <functional>
#include <string>

namespace fe::platform {

// The game-services client: sign-in of the local user (leaderboards and achievements join it later).
// Callbacks arrive on the main thread.
class IGameServicesClient {
public:
    virtual ~IGameServicesClient() = default;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string LocalUserId() const = 0;
};

}  // namespace fe::platform
