/*
 * Moves a slot-machine visit on by at most one tap per call and keeps no state of its own: the
 * stage is read afresh from the scenes and the mini-games screen. Simulator::Play asks it before
 * tapping anything else and ends its look when the answer is true.
 */
#include "frontend/sim/FreePulls.h"

#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/SlotMachine.h"

namespace fe::sim {

bool FreePulls::Step(engine::Engine& engine) {
    auto* screen = GlobalRefs::MiniGamesScreen;
    auto* pdata = GlobalRefs::PlayerData;
    // A new player learns the main screen first: the mini-games wait for the first manager.
    if (screen == nullptr || pdata == nullptr || pdata->HiredManagers.empty()) {
        return false;
    }
    if (auto* scene = engine.Scenes().GetSceneByIndex(GameUI::SlotMachineSceneIndex)) {
        auto* machine = scene->FindComponent<SlotMachine>();
        if (machine != nullptr && !machine->Pulled()) {
            machine->Pull();
        } else if (machine != nullptr && (machine->WinScreen->ActiveSelf() || machine->LoseScreen->ActiveSelf())) {
            machine->Continue();
        }
        // Also true when nothing was tapped: a machine already pulled whose result screens are
        // both inactive just needs more frames.
        return true;
    }
    if (screen->Visit() == MiniGamesScreen::Play::None && screen->CurTries() > 0 && !engine.Scenes().IsLoading()) {
        screen->PlayNormal();
    }
    // Visit is read again here, so a visit that PlayNormal has just begun already makes the caller
    // wait.
    return screen->Visit() != MiniGamesScreen::Play::None;
}

}  // namespace fe::sim
