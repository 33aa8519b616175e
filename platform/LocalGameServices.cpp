#include "platform/LocalGameServices.h"

namespace fe::platform {

LocalGameServices::LocalGameServices(engine::MainThreadQueue& mainThread, std::string userId)
    : _mainThread(mainThread), _userId(std::move(userId)) {}

void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
    const bool ok = !_userId.empty();
    _mainThread.Post([this, ok, done = std::move(done)] {
        _authenticated = ok;
        if (done) {
            done(ok);
        }
    });
}

}  // namespace fe::platform
