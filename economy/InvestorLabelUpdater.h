#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {

namespace engine {
class Label;
}

// The investor screen's sentence on what one investor is worth, following the record's
// investor effectiveness.
class InvestorLabelUpdater : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // The sentence for an effectiveness (a fraction: 0.01 is 1 % per investor).
    static std::string TextFor(float investorEffectiveness);

private:
    engine::Label* _text = nullptr;
    float _shown = -1.0f;
};

}  // namespace fe
