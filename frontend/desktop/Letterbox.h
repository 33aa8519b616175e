#pragma once

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Vec2.h"

namespace fe {

// The reference layout scaled to fit the window's pixels without distortion and centred, with
// bars on the sides that are too long. Every drawing and every pointer position goes through it.
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int pixelWidth = 0;
    int pixelHeight = 0;

    static Letterbox Fit(int pixelWidth, int pixelHeight, engine::Vec2 reference) {
        Letterbox box;
        box.pixelWidth = pixelWidth;
        box.pixelHeight = pixelHeight;
        if (pixelWidth <= 0 || pixelHeight <= 0 || reference.x <= 0.0f || reference.y <= 0.0f) {
            box.scale = 0.0f;
            return box;
        }
        box.scale = std::min(static_cast<float>(pixelWidth) / reference.x,
                             static_cast<float>(pixelHeight) / reference.y);
        box.offsetX = (static_cast<float>(pixelWidth) - reference.x * box.scale) / 2.0f;
        box.offsetY = (static_cast<float>(pixelHeight) - reference.y * box.scale) / 2.0f;
        return box;
    }

    bool IsEmpty() const { return scale <= 0.0f; }

    engine::Rect ToPixels(const engine::Rect& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
    }
    engine::Vec2 ToPixels(engine::Vec2 p) const { return {offsetX + p.x * scale, offsetY + p.y * scale}; }
    engine::Vec2 ToReference(engine::Vec2 pixel) const {
        if (IsEmpty()) {
            return {};
        }
        return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
    }
};

}  // namespace fe
