/*
 * Advances a reel's picture by elapsed time, calling SetPicture just when the symbol changes.
 */
#include "minigames/ReelSpinner.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Time.h"

namespace fe {

void ReelSpinner::Update() {
    if (Image == nullptr || Symbols.empty() || !(Step > 0.0f)) {
        return;
    }
    // Wrapping keeps _elapsed within one cycle: three symbols at 0.08 s wrap at 0.24 s.
    _elapsed = std::fmod(_elapsed + GetEngine().GetTime().DeltaTime(), Step * static_cast<float>(Symbols.size()));
    const int index = static_cast<int>((_elapsed + Offset) / Step) % static_cast<int>(Symbols.size());
    if (index != _shown) {
        _shown = index;
        Image->SetPicture(Symbols[static_cast<std::size_t>(index)]);
    }
}

}  // namespace fe
