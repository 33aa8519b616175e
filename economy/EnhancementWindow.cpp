/*
 * Offers one business for enhancement: Show fills the window from the business's view and model
 * and remembers the view, which Click and Close then use. The purchase itself is left to that
 * view.
 */
#include "economy/EnhancementWindow.h"

#include <fmt/format.h>

#include <string>

#include "economy/Generator.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "monetization/CoinCountChecker.h"
#include "progression/Analytics.h"

namespace fe {

void EnhancementWindow::Show(SimpleGeneratorView& genView) {
    // The model is checked before anything is stored or drawn, so a refused call leaves the
    // previous offer as it was.
    const Generator* gen = genView.Model();
    if (gen == nullptr) {
        GetEngine().GetLog().Write("EnhancementWindow: the business offered has not started; the window stays shut.");
        return;
    }
    _view = &genView;
    if (NormalIcon != nullptr) {
        NormalIcon->SetPicture(genView.BaseSprite);
    }
    if (UpgradedIcon != nullptr) {
        UpgradedIcon->SetPicture(genView.EnhancedIconSprite);
    }
    if (NormalName != nullptr) {
        NormalName->SetText(gen->Name);
    }
    if (UpgradeName != nullptr) {
        UpgradeName->SetText(gen->Name);
    }
    if (PriceText != nullptr) {
        PriceText->SetText(std::to_string(gen->EnhancePrice));
    }
    if (PriceCheck != nullptr) {
        // The checker gets the same price as the label, so the two agree for each business
        // offered.
        PriceCheck->RequiredCoins = gen->EnhancePrice;
    }
    GetGameObject().SetActive(true);
}

void EnhancementWindow::Click() {
    if (_view == nullptr) {
        GetEngine().GetLog().Write("EnhancementWindow: no business is offered; nothing is bought.");
        return;
    }
    // Nothing here hides the window or checks the coins; this only passes the click on.
    _view->EnhanceClick();
}

void EnhancementWindow::Close() {
    GetGameObject().SetActive(false);
    // The view is kept after closing, so Offered() still returns it. Id 3 reports
    // ENHANCE_WINDOW_3_CLOSE.
    if (_view != nullptr && _view->Model() != nullptr) {
        Analytics::CustomEvent(fmt::format("ENHANCE_WINDOW_{}_CLOSE", _view->Model()->Id));
    }
}

}  // namespace fe
