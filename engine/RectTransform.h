#pragma once

#include "engine/Vec2.h"

namespace fe::engine {

// An axis-aligned rectangle in reference-layout units (1080 x 1920, y grows downwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Where an object sits inside its parent's rectangle: anchors (0..1 of the parent, min and max),
// a pivot (0..1 of the object itself), the pivot's position relative to the anchors, and a size
// that is added to the anchors' span. Anchors that coincide give a fixed-size rectangle;
// anchors that span the parent stretch with it.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 scale{1.0f, 1.0f};

    // This rectangle placed inside the given parent rectangle.
    constexpr Rect Resolve(const Rect& parent) const {
        const float minX = parent.x + parent.width * anchorMin.x;
        const float maxX = parent.x + parent.width * anchorMax.x;
        const float minY = parent.y + parent.height * anchorMin.y;
        const float maxY = parent.y + parent.height * anchorMax.y;
        const float w = (maxX - minX + sizeDelta.x) * scale.x;
        const float h = (maxY - minY + sizeDelta.y) * scale.y;
        const float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
        const float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }

    // Helpers for the layouts the scenes use most.
    static constexpr RectTransform Stretch() {
        RectTransform r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        return r;
    }
    // A fixed-size box whose top-left corner is at (x, y) of the parent's top-left corner.
    static constexpr RectTransform TopLeft(float x, float y, float w, float h) {
        RectTransform r;
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return r;
    }
    // A fixed-size box centred on (x, y) relative to the parent's centre.
    static constexpr RectTransform Centered(float x, float y, float w, float h) {
        RectTransform r;
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return r;
    }
};

}  // namespace fe::engine
