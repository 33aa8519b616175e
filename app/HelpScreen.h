#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace fe {
namespace engine {
class ScrollView;
}

// A help page whose sections are reached by jumping the scroll view to stored positions.
class HelpScreen : public engine::Component {
public:
    static constexpr float JumpSeconds = 0.5f;

    void JumpTo(int i);
    void OnDestroy() override;

    std::vector<float> ScrollPositions;
    engine::ScrollView* Scroll = nullptr;

private:
    // The running jump, ended with the screen so it never writes to a destroyed scroll view.
    std::uint64_t _tween = 0;
};

}  // namespace fe
