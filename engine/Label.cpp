#include "engine/Label.h"

#include <cmath>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace fe::engine {

void Label::SetFontSize(float size) {
    // A size the front end cannot render keeps the previous one.
    if (std::isfinite(size) && size > 0.0f) {
        _fontSize = size;
    }
}

std::unique_ptr<Component> Label::Copy() const {
    // A type built on a label has state of its own that this copy would lose.
    if (typeid(*this) != typeid(Label)) {
        return nullptr;
    }
    auto copy = std::make_unique<Label>();
    copy->_text = _text;
    copy->_fontSize = _fontSize;
    copy->_color = _color;
    copy->_hAlign = _hAlign;
    copy->_vAlign = _vAlign;
    copy->_wrap = _wrap;
    copy->_bold = _bold;
    copy->_raycastTarget = _raycastTarget;
    return copy;
}

void Label::Describe(nlohmann::json& out) const {
    out["text"] = _text;
    out["color"] = _color.ToHex();
}

}  // namespace fe::engine
