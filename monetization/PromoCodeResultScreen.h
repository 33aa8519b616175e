#pragma once

#include <string>

#include "engine/Component.h"

namespace fe::engine {
class Label;
}  // namespace fe::engine

namespace fe {

// The promo-code result panel: a title, a text, a progress circle while a check runs and a
// continue button once it is over. The component sits on the panel itself.
class PromoCodeResultScreen final : public engine::Component {
public:
    engine::Label* TitleText = nullptr;
    engine::Label* DescText = nullptr;
    engine::GameObject* ProgressCircle = nullptr;
    engine::GameObject* ContinueButton = nullptr;

    void Show(const std::string& title, const std::string& desc, bool showProgress, bool showContinue);
    // The continue button's handler.
    void Hide();
};

}  // namespace fe
