/*
 * Opens the game's page on either network and pays for the first tap on each. A click offers that
 * network's flag in the player data to PayOnce, then opens the address, then refreshes the
 * buttons, so the plain button replaces the advertising one once the flag is set. The payment
 * comes before the opening and does not depend on its success.
 */
#include "monetization/SocialScreen.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "monetization/IAPManager.h"
#include "monetization/SocialPages.h"
#include "monetization/UtilsHelper.h"
#include "progression/StatsCollector.h"

namespace fe {

void SocialScreen::Show() {
    GetGameObject().SetActive(true);
    EnableDisableButtons();
}

// Without player data both flags count as unpaid, so the buttons that advertise the coins are
// shown.
void SocialScreen::EnableDisableButtons() {
    const PlayerData* p = GlobalRefs::PlayerData;
    const bool pagePaid = p && p->FreeCoinsFB;
    const bool feedPaid = p && p->FreeCoinsTW;
    const auto show = [](engine::GameObject* object, bool active) {
        if (object) {
            object->SetActive(active);
        }
    };
    show(PageNormal, pagePaid);
    show(Page10Coins, !pagePaid);
    show(FeedNormal, feedPaid);
    show(Feed10Coins, !feedPaid);
}

// The flag is a reference into the player data, so setting it changes the record saved below. When
// the data or the purchase manager is missing, the flag stays clear and a later tap can still pay.
void SocialScreen::PayOnce(bool& flag) {
    if (flag || !GlobalRefs::IAP || !GlobalRefs::PlayerData) {
        return;
    }
    flag = true;
    GlobalRefs::IAP->AddCoins(SocialPages::RewardCoins, true);
    StatsCollector::Instance().Save();
    GlobalRefs::PlayerData->Save();
}

void SocialScreen::Open(const std::string& address) {
    auto& log = GetEngine().GetLog();
    if (GetEngine().GetDevice().OpenUrl(address)) {
        log.Write("SocialScreen: opened " + address);
    } else {
        log.Write("SocialScreen: the page could not be opened: " + address);
    }
}

void SocialScreen::Page_Click() {
    if (GlobalRefs::PlayerData) {
        PayOnce(GlobalRefs::PlayerData->FreeCoinsFB);
    }
    const char* address = UtilsHelper::CheckPackageAppIsPresent(SocialPages::PageAppPackage)
                              ? SocialPages::PageAppLink
                              : SocialPages::PageWebAddress;
    Open(address);
    EnableDisableButtons();
}

void SocialScreen::Feed_Click() {
    if (GlobalRefs::PlayerData) {
        PayOnce(GlobalRefs::PlayerData->FreeCoinsTW);
    }
    Open(SocialPages::FeedWebAddress);
    EnableDisableButtons();
}

}  // namespace fe
