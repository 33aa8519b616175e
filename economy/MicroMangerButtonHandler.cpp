#include "economy/MicroMangerButtonHandler.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace fe {

void MicroMangerButtonHandler::Start() { _button = GetGameObject().GetComponent<engine::Button>(); }

void MicroMangerButtonHandler::Update() {
    if (_button != nullptr) {
        _button->SetInteractable(GlobalRefs::PlayerData != nullptr && GlobalRefs::PlayerData->HasMicromanager);
    }
}

void MicroMangerButtonHandler::Click() {
    if (GlobalRefs::PlayerData == nullptr) {
        return;
    }
    StartRoutine(Boost());
}

engine::Routine MicroMangerButtonHandler::Boost() {
    // The record is the one of this scene; the routine dies with the component, and so
    // before the record does.
    PlayerData* pdata = GlobalRefs::PlayerData;
    pdata->TempMultiplier *= PressMultiplier;
    co_await engine::WaitForSeconds{GetEngine().GetTime().DeltaTime()};
    pdata->TempMultiplier /= PressMultiplier;
}

}  // namespace fe
