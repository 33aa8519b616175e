/*
 * Holds a caption together with how it is drawn and whether it catches the pointer. Text enters
 * through the constructor or SetText, and both normalize its line breaks, so no "\r" is ever
 * stored. The setters only record values and signal nothing.
 */
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/LineBreaks.h"

namespace fe::engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A text drawn inside its object's rectangle. Labels let the pointer through unless told
// otherwise, so a caption on a button never steals the button's press.
class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string text) : _text(std::move(text)) { LineBreaks::Normalize(_text); }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) {
        _text = std::move(text);
        // Works in place on the member, so Text() can differ from what was passed: "a\r\nb" reads
        // back as "a\nb".
        LineBreaks::Normalize(_text);
    }

    float FontSize() const { return _fontSize; }
    // Ignores zero, negative and non-finite sizes, so the stored size stays usable.
    void SetFontSize(float size);

    engine::Color Color() const { return _color; }
    void SetColor(engine::Color color) { _color = color; }

    HorizontalAlign HAlign() const { return _hAlign; }
    VerticalAlign VAlign() const { return _vAlign; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v) {
        _hAlign = h;
        _vAlign = v;
    }

    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    void Describe(nlohmann::json& out) const override;
    // Copies field by field and returns null for derived types; a new field must be added there
    // too.
    std::unique_ptr<Component> Copy() const override;

private:
    std::string _text;
    float _fontSize = 40.0f;
    engine::Color _color = engine::Color::Black();
    HorizontalAlign _hAlign = HorizontalAlign::Center;
    VerticalAlign _vAlign = VerticalAlign::Middle;
    bool _wrap = false;
    bool _bold = false;
    bool _raycastTarget = false;
};

}  // namespace fe::engine
