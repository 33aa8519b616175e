/*
 * Lays out a small rounded hint with one line of text and leaves it hidden for other code to show.
 */
#include "scenes/PressBackToExitBuilder.h"

#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& PressBackToExitBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems&) {
    auto& hint = UiBuilder::Panel(panels, "PressBackToExit", RectTransform::TopLeft(140, 1560, 800, 110),
                                  Palette::Night, 55);
    UiBuilder::Text(hint.GetGameObject(), "Text", RectTransform::Stretch(), "Press back again to exit", 40,
                    Palette::Paper);
    // The hint is only information, so it must not catch touches meant for the controls beneath
    // it.
    hint.SetRaycastTarget(false);
    hint.GetGameObject().SetActive(false);
    return hint.GetGameObject();
}

}  // namespace fe
