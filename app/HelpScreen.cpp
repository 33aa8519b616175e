/*
 * Scrolls a help page smoothly to a stored position, keeping at most one jump running.
 */
#include "app/HelpScreen.h"

#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/ScrollView.h"
#include "engine/Tweener.h"

namespace fe {

void HelpScreen::JumpTo(int i) {
    // The sign is tested before the cast, since -1 would turn into a huge index. With no stored
    // positions every index is refused.
    if (!Scroll || i < 0 || static_cast<std::size_t>(i) >= ScrollPositions.size()) {
        GetEngine().GetLog().Write("HelpScreen: no section " + std::to_string(i));
        return;
    }
    auto* scroll = Scroll;
    // Two running jumps would both write the position; the new one starts from wherever the old
    // one stopped.
    GetEngine().Tweens().Kill(_tween);
    _tween = GetEngine().Tweens().Tween(scroll->VerticalNormalizedPosition(),
                                        ScrollPositions[static_cast<std::size_t>(i)], JumpSeconds,
                                        engine::Ease::InOutCubic,
                                        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); });
}

}  // namespace fe

namespace fe {

void HelpScreen::OnDestroy() { GetEngine().Tweens().Kill(_tween); }

}  // namespace fe
