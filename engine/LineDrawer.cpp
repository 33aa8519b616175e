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

void LineDrawer::AddPolyline(const std::vector<Vec2>& points, Color color, float width) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        AddLine(points[i - 1], points[i], color, width);
    }
}

}  // namespace fe::engine
