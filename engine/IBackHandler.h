#pragma once

namespace fe::engine {

// Implemented by components of things the back key closes (panels, popups, windows of the
// platform). The back key goes to the one drawn on top, and only to it.
class IBackHandler {
public:
    virtual ~IBackHandler() = default;
    virtual void OnBackKey() = 0;
};

}  // namespace fe::engine
