#include "engine/LineDrawer.h"

#include <cmath>

namespace fe::engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void LineDrawer::AddLine(Vec2 from, Vec2 to, Color color, float width) {
    // A point at infinity (an object flung off screen) would only confuse the renderer.
    if (!Finite(from) || !Finite(to) || !std::isfinite(width) || width <= 0.0f) {
        return;
    }
    _segments.push_back({from, to, color, width});
}

}  // namespace fe::engine
