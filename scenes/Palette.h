/*
 * Names the interface colours as compile-time constants, so builders share them without creating
 * an object.
 */
#pragma once

#include "engine/Color.h"

namespace fe {

// The game's one palette: every screen is drawn from these colours.
class Palette {
public:
    Palette() = delete;
    static constexpr engine::Color Night = engine::Color::FromHex(0x1B2A41);
    static constexpr engine::Color Road = engine::Color::FromHex(0x324A5F);
    static constexpr engine::Color Sun = engine::Color::FromHex(0xF4B942);
    static constexpr engine::Color Paper = engine::Color::FromHex(0xF7F3E9);
    static constexpr engine::Color Card = engine::Color::FromHex(0xFFFFFF);
    static constexpr engine::Color BusRed = engine::Color::FromHex(0xD1495B);
    static constexpr engine::Color TramGreen = engine::Color::FromHex(0x66A182);
    static constexpr engine::Color Sky = engine::Color::FromHex(0x00798C);
    static constexpr engine::Color Muted = engine::Color::FromHex(0x8A94A6);
    // The same 1B2A41 as Night, with B3 as alpha: 179 of 255, about 70 percent opaque, so what
    // lies behind a shaded layer stays faintly visible.
    static constexpr engine::Color Shade = engine::Color::FromHexRgba(0x1B2A41B3);
};

}  // namespace fe
