#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fe::engine {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // An opaque colour from 0xRRGGBB, the way designers write them.
    static constexpr Color FromHex(std::uint32_t rgb) {
        return {Channel(rgb >> 16), Channel(rgb >> 8), Channel(rgb), 1.0f};
    }
    // A colour from 0xRRGGBBAA. A separate name, because 0x0000FFFF would read both ways.
    static constexpr Color FromHexRgba(std::uint32_t rgba) {
        return {Channel(rgba >> 24), Channel(rgba >> 16), Channel(rgba >> 8), Channel(rgba)};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // "#RRGGBBAA", the form the driver reports.
    std::string ToHex() const {
        static constexpr char digits[] = "0123456789ABCDEF";
        std::string out = "#";
        for (float c : {r, g, b, a}) {
            const int v = Byte(c);
            out += digits[v >> 4];
            out += digits[v & 15];
        }
        return out;
    }

    constexpr bool operator==(const Color&) const = default;

private:
    static constexpr float Channel(std::uint32_t v) { return static_cast<float>(v & 0xFFu) / 255.0f; }
    static int Byte(float c) {
        if (!std::isfinite(c)) {
            return 0;
        }
        return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    }
};

}  // namespace fe::engine
