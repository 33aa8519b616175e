/*
 * Turns the car toggle chosen on the start panel into a car index, hands that index to the
 * controller and hides the panel. When the panel is destroyed, it tells the mini-games screen
 * through EndRace that the race is over.
 */
#include "minigames/RacingGameUI.h"

#include <charconv>
#include <string>

#include "app/GlobalRefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/SceneManager.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/RacingGameController.h"

namespace fe {

void RacingGameUI::OnDestroy() {
    if (auto* screen = GlobalRefs::MiniGamesScreen) {
        screen->EndRace();
    }
}

void RacingGameUI::StartGame() {
    if (ToggleGroup == nullptr || Controller == nullptr) {
        return;
    }
    const engine::Toggle* active = nullptr;
    for (const auto* toggle : ToggleGroup->Toggles()) {
        if (toggle->IsOn()) {
            active = toggle;
            break;
        }
    }
    if (active == nullptr) {
        return;
    }
    // The index is read from the toggle object's name. from_chars must use up the whole name, so
    // "2" selects car 2 while "2b", " 2" and an empty name are refused and logged.
    const std::string& name = active->GetGameObject().Name();
    int selectedIndex = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), selectedIndex);
    if (error != std::errc{} || end != name.data() + name.size()) {
        GetEngine().GetLog().Write("RacingGameUI: the car toggle '" + name + "' is not named by a car index.");
        return;
    }
    Controller->StartGame(selectedIndex);
    GetGameObject().SetActive(false);
}

void RacingGameUI::Quit() { GetEngine().Scenes().UnloadScene(SceneIndex); }

}  // namespace fe
