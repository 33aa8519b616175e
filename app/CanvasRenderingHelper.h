#pragma once

namespace fe {
namespace engine {
class GameObject;
}

// Where a parked screen came from, so it goes back to the same place in the drawing order.
struct CanvasRenderingHelper {
    int SiblingIndex = 0;
    engine::GameObject* Parent = nullptr;
};

}  // namespace fe
