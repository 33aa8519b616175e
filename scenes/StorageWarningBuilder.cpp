/*
 * Builds two hidden warnings under the panels root and wires each to the code that shows it: a
 * strip goes to a StorageWarning component and a popup to the store in `systems`. That store must
 * already exist, as its pointer is used unchecked.
 */
#include "scenes/StorageWarningBuilder.h"

#include "app/StorageWarning.h"
#include "monetization/IAPManager.h"
#include "scenes/MessagePopupBuilder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

void StorageWarningBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    auto& unsaved = UiBuilder::Panel(panels, "ProgressNotSaved", RectTransform::TopLeft(40, 1650, 840, 80),
                                     Palette::BusRed, 30);
    UiBuilder::Text(unsaved.GetGameObject(), "Text", RectTransform::Stretch(),
                    "Progress is not saved: the game's folder cannot be written", 30, Palette::Paper);
    // The strip lies over other controls, so its image must not take their taps.
    unsaved.SetRaycastTarget(false);
    unsaved.GetGameObject().SetActive(false);
    // The component sits on the panels root, so it is not on the strip that starts inactive.
    panels.AddComponent<StorageWarning>().Banner = &unsaved.GetGameObject();
    systems.iap->CannotSaveScreen = &MessagePopupBuilder::Build(
        panels, "CannotSave", "Purchases are off",
        "Your progress cannot be saved right now, so nothing can be bought. Free some space or check the game's "
        "folder, then try again.");
}

}  // namespace fe
