#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"

namespace fe::engine {

// One straight segment in reference units; its width is measured across the segment.
struct LineSegment {
    Vec2 from;
    Vec2 to;
    engine::Color color;
    float width = 2.0f;
};

// Immediate-mode lines: components add segments during the frame, the front end draws them over
// the scenes, and the engine clears them when the next frame starts.
class LineDrawer {
public:
    void AddLine(Vec2 from, Vec2 to, Color color, float width = 2.0f);
    const std::vector<LineSegment>& Segments() const { return _segments; }
    void Clear() { _segments.clear(); }

private:
    std::vector<LineSegment> _segments;
};

}  // namespace fe::engine
