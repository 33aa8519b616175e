/*
 * Holds the mute choice in _isOn, where true means muted, and applies it to the sound and the icon
 * in each Update. Start reads the stored choice, and Click flips and stores it.
 */
#include "app/MuteButton.h"

#include <stdexcept>

#include "app/SoundManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ISettings.h"
#include "engine/Image.h"

namespace fe {

void MuteButton::Start() {
    // Update uses the SoundManager unchecked, so a missing one is refused here.
    if (SoundManager == nullptr) {
        throw std::logic_error("MuteButton needs the scene's SoundManager");
    }
    _button = GetGameObject().GetComponent<engine::Button>();
    if (_button == nullptr) {
        throw std::logic_error("MuteButton needs a button on its object");
    }
    GetGameObject().Keep(_button->OnClick().Connect([this] { Click(); }));
    _isOn = SoundManager::IsMuted(GetEngine().GetSettings(), nullptr);
}

void MuteButton::Update() {
    if (_isOn) {
        SoundManager->Mute();
    } else {
        SoundManager->Unmute();
    }
    if (auto* image = GetGameObject().GetComponent<engine::Image>()) {
        image->SetPicture(_isOn ? MuteIcon : UnmuteIcon);
    }
}

// From unmuted, a click sets _isOn to true and stores 1; the next Update mutes the sound and shows
// MuteIcon.
void MuteButton::Click() {
    _isOn = !_isOn;
    auto& settings = GetEngine().GetSettings();
    settings.SetInt(SoundManager::MUTE_KEY, _isOn ? 1 : 0);
    settings.Flush();
}

}  // namespace fe
