#pragma once

#include <string>

namespace fe::platform {

// What a rewarded-video player reports back to the game, always on the main thread.
// A video that is watched to the end reports finished and then closed(true); one that is
// closed early reports only closed(false).
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;

    // A video is ready to show.
    virtual void OnRewardedVideoLoaded() = 0;
    // No video could be had, or one that was asked to show could not be.
    virtual void OnRewardedVideoFailedToLoad(const std::string& reason) = 0;
    // The video is on the screen.
    virtual void OnRewardedVideoShown() = 0;
    // The player watched the video to the end and earned the reward.
    virtual void OnRewardedVideoFinished(int rewardAmount, const std::string& rewardName) = 0;
    // The video left the screen.
    virtual void OnRewardedVideoClosed(bool finished) = 0;
};

}  // namespace fe::platform
