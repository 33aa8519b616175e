#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace fe::engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// Edge widths (reference units) of a picture that stay unscaled when a panel stretches.
struct NineSliceBorder {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr bool IsEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    constexpr bool operator==(const NineSliceBorder&) const = default;
};

// A picture (or a plain coloured box when no picture is named) filling its object's
// rectangle. A fill amount below 1 shows only part of it, which is how progress bars work.
// Images catch the pointer by default.
class Image : public Component {
public:
    Image() = default;
    explicit Image(engine::Color color) : _color(color) {}
    Image(std::string picture, engine::Color color) : _picture(std::move(picture)), _color(color) {}

    // The name in the picture registry; empty draws a plain box in the colour.
    const std::string& Picture() const { return _picture; }
    void SetPicture(std::string picture) { _picture = std::move(picture); }

    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; a value that is not a number is reported once and read as 0.
    void SetFillAmount(float amount);
    engine::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(engine::FillMethod method) { _fillMethod = method; }

    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    const NineSliceBorder& Border() const { return _border; }
    void SetBorder(NineSliceBorder border) { _border = border; }

    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius > 0.0f ? radius : 0.0f; }

    void Describe(nlohmann::json& out) const override;
    std::unique_ptr<Component> Copy() const override;

private:
    std::string _picture;
    engine::Color _color = engine::Color::White();
    float _fillAmount = 1.0f;
    engine::FillMethod _fillMethod = engine::FillMethod::None;
    bool _preserveAspect = false;
    bool _raycastTarget = true;
    bool _reportedBadFill = false;
    NineSliceBorder _border;
    float _cornerRadius = 0.0f;
};

}  // namespace fe::engine
