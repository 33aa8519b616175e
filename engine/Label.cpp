#include "engine/Label.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace fe::engine {

void Label::SetFontSize(float size) {
    // A size the front end cannot render keeps the previous one.
    if (std::isfinite(size) && size > 0.0f) {
        _fontSize = size;
    }
}

void Label::Describe(nlohmann::json& out) const {
    out["text"] = _text;
    out["color"] = _color.ToHex();
}

}  // namespace fe::engine
