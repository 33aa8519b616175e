#include "engine/Image.h"

#include <algorithm>
#include <cmath>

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

void Image::Describe(nlohmann::json& out) const {
    out["fill"] = _fillAmount;
    out["color"] = _color.ToHex();
    out["picture"] = _picture;
}

}  // namespace fe::engine
