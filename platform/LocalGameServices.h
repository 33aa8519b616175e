#pragma once

#include <string>

#include "engine/MainThreadQueue.h"
#include "platform/IGameServicesClient.h"

namespace fe::platform {

// Game services kept on this machine: the local player signs in as the device's own user.
// Sign-in answers on the next frame, as a networked client would, never inside the call.
class LocalGameServices final : public IGameServicesClient {
public:
    LocalGameServices(engine::MainThreadQueue& mainThread, std::string userId);
    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override { return _authenticated; }
    std::string LocalUserId() const override { return _userId; }

private:
    engine::MainThreadQueue& _mainThread;
    std::string _userId;
    bool _authenticated = false;
};

}  // namespace fe::platform
