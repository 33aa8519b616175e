#include "economy/MicroMangerButtonHandler.h"

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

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
    // The frame time is handed over in single precision and can come out a hair longer than
    // the same frame on the game clock; without the allowance the press would last two frames.
    const double frame = GetEngine().GetTime().DeltaTime();
    co_await engine::WaitForSeconds{frame * (1.0 - 1e-6)};
    pdata->TempMultiplier /= PressMultiplier;
}

}  // namespace fe
