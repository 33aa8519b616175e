#pragma once

#include <string>

#include "platform/IRewardedVideoListener.h"

namespace fe::platform {

// A rewarded-video ad player. The game asks whether a video is ready and asks it to show
// one; everything else it learns through the listener, never through return values.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;

    // Starts the player for rewarded videos with the application's key; videos become
    // available afterwards, announced through the listener's loaded callback.
    virtual void Initialize(const std::string& appKey) = 0;

    // One listener at a time; null stops the reports.
    virtual void SetListener(IRewardedVideoListener* listener) = 0;
    virtual IRewardedVideoListener* Listener() const = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace fe::platform
