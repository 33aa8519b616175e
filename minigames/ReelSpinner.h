#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace fe {
namespace engine {
class Image;
}  // namespace engine

// The blur of a spinning reel: runs its image through the reel's symbols while it is active.
class ReelSpinner : public engine::Component {
public:
    void Update() override;

    engine::Image* Image = nullptr;
    std::vector<std::string> Symbols;
    // Seconds each symbol shows.
    float Step = 0.08f;
    // Where in the cycle this reel starts, so the three reels do not move alike.
    float Offset = 0.0f;

private:
    float _elapsed = 0.0f;
    int _shown = -1;
};

}  // namespace fe
