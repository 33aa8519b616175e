/*
 * Fills and shows the popup for missing coins and hands over to the shop when asked. The popup is
 * hidden before the shop callback runs, and without a callback the press is logged.
 */
#include "monetization/NotEnoughCoinsScreen.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"

namespace fe {

void NotEnoughCoinsScreen::Show(int reqCoins) {
    GetGameObject().SetActive(true);
    if (RequiredCoinsText != nullptr) {
        RequiredCoinsText->SetText(std::to_string(reqCoins));
    }
}

void NotEnoughCoinsScreen::OpenShop() {
    GetGameObject().SetActive(false);
    if (ShowShop) {
        ShowShop();
    } else {
        GetEngine().GetLog().Write("NotEnoughCoinsScreen has no shop to open.");
    }
}

// A popup object without the screen component is still activated, just without the number, and
// that counts as shown.
bool NotEnoughCoinsScreen::ShowOn(engine::GameObject* popup, int reqCoins) {
    if (popup == nullptr) {
        return false;
    }
    if (auto* screen = popup->GetComponent<NotEnoughCoinsScreen>()) {
        screen->Show(reqCoins);
    } else {
        popup->SetActive(true);
    }
    return true;
}

}  // namespace fe
