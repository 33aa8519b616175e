/*
 * Adds, subtracts and scales pairs of floats, also in constant expressions; equality is exact per
 * component, with no tolerance.
 */
#pragma once

namespace fe::engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

}  // namespace fe::engine
