/*
 * Calls PlayOneShot when the frame count has skipped since the last Update, and on the very first
 * Update.
 */
#include "app/SoundOnShow.h"

#include "app/SoundManager.h"
#include "engine/Engine.h"

namespace fe {

void SoundOnShow::Update() {
    const long long frame = static_cast<long long>(GetEngine().GetTime().FrameCount());
    if (frame != _lastFrame + 1 && SoundManager != nullptr) {
        SoundManager->PlayOneShot(Clip);
    }
    _lastFrame = frame;
}

}  // namespace fe
