#include "engine/Image.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe::engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        // A progress bar fed 0/0 every frame would flood the log, so it is said once.
        if (!_reportedBadFill) {
            _reportedBadFill = true;
            GetEngine().GetLog().Write("Image on " + GetGameObject().Path() +
                                       " got a fill amount that is not a number; using 0");
        }
        amount = 0.0f;
    }
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::unique_ptr<Component> Image::Copy() const {
    // A type built on an image has state of its own that this copy would lose.
    if (typeid(*this) != typeid(Image)) {
        return nullptr;
    }
    auto copy = std::make_unique<Image>(_picture, _color);
    copy->_fillAmount = _fillAmount;
    copy->_fillMethod = _fillMethod;
    copy->_preserveAspect = _preserveAspect;
    copy->_raycastTarget = _raycastTarget;
    copy->_reportedBadFill = _reportedBadFill;
    copy->_border = _border;
    copy->_cornerRadius = _cornerRadius;
    return copy;
}

void Image::Describe(nlohmann::json& out) const {
    out["fill"] = _fillAmount;
    out["color"] = _color.ToHex();
    out["picture"] = _picture;
}

}  // namespace fe::engine
