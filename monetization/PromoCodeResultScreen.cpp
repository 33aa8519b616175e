/*
 * Sets the panel's contents in one call, each widget being optional, and switches the panel object
 * on and off.
 */
#include "monetization/PromoCodeResultScreen.h"

#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void PromoCodeResultScreen::Show(const std::string& title, const std::string& desc, bool showProgress,
                                 bool showContinue) {
    if (TitleText) {
        TitleText->SetText(title);
    }
    if (DescText) {
        DescText->SetText(desc);
    }
    if (ProgressCircle) {
        ProgressCircle->SetActive(showProgress);
    }
    if (ContinueButton) {
        ContinueButton->SetActive(showContinue);
    }
    // Activated last, so the panel comes up with its new contents already in place.
    GetGameObject().SetActive(true);
}

void PromoCodeResultScreen::Hide() { GetGameObject().SetActive(false); }

}  // namespace fe
