/*
 * Connects the click of the button on its object to one shot of a clip, and can copy itself with
 * the same settings.
 */
#include "app/ButtonSound.h"

#include <stdexcept>
#include <typeinfo>

#include "app/SoundManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace fe {

std::unique_ptr<engine::Component> ButtonSound::Copy() const {
    // A derived class that does not override Copy gets null here, not a plain ButtonSound lacking
    // its own part.
    if (typeid(*this) != typeid(ButtonSound)) {
        return nullptr;
    }
    auto copy = std::make_unique<ButtonSound>();
    copy->SoundManager = SoundManager;
    copy->Clip = Clip;
    return copy;
}

void ButtonSound::Awake() {
    auto* button = GetGameObject().GetComponent<engine::Button>();
    if (button == nullptr || SoundManager == nullptr) {
        throw std::logic_error("ButtonSound needs a button on its object and the scene's SoundManager");
    }
    // The clip name is read at the click, so a later change of Clip is heard.
    GetGameObject().Keep(button->OnClick().Connect([this] { SoundManager->PlayOneShot(Clip); }));
}

}  // namespace fe
