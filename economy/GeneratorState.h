#pragma once

namespace fe {

// What a business shows; the controller recomputes it on every refresh.
enum class GeneratorState {
    // At least one unit owned: the business produces and its buy button is shown.
    Active = 0,
    // Not owned, the balance covers the first unit and any required business is owned.
    Unlockable = 1,
    // Not owned and not affordable, or the required business is missing.
    Locked = 2,
    // Outside the game's own rules; the controller leaves it as it is.
    Special = 3,
    // Must be researched for coins before it can be bought.
    Researchable = 4,
    // The controller's first remembered state, so that its first refresh always applies one.
    Unknown = 5,
};

}  // namespace fe
