/*
 * Sets the label's text again on each update, so a change of ownership shows by itself; without a
 * player record it reads as locked.
 */
#include "monetization/BoosterDescriptionLabel.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Label.h"

namespace fe {

void BoosterDescriptionLabel::Update() {
    if (Text != nullptr) {
        const bool owned = GlobalRefs::PlayerData != nullptr && GlobalRefs::PlayerData->HasMicromanager;
        Text->SetText(owned ? UnlockedText : LockedText);
    }
}

}  // namespace fe
