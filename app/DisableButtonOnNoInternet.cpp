/*
 * Looks up the button once in Awake, then matches its interactable state to the network in each
 * Update. Because the state is written anew each time, a value set elsewhere lasts only until the
 * next Update.
 */
#include "app/DisableButtonOnNoInternet.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace fe {

void DisableButtonOnNoInternet::Awake() { _button = GetGameObject().GetComponent<engine::Button>(); }

void DisableButtonOnNoInternet::Update() {
    if (_button) {
        _button->SetInteractable(GetEngine().GetDevice().Reachability() != engine::InternetReachability::NotReachable);
    }
}

}  // namespace fe
