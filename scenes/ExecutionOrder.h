#pragma once

namespace fe {

// The step order of the game scene's components (lower first). The lifecycle component is
// created first so others can register with it; the start-up is created before anything
// starts; the business controllers start before the balance manager, whose start pays
// offline earnings from their cycle times. The event manager starts before the balance manager
// too, so a long-running event it lifts at start no longer slows the businesses.
enum ExecutionOrder : int {
    LifecycleOrder = -1000,
    StartUpOrder = -900,
    ControllerOrder = -100,
    // Click sounds listen before the actions of their buttons.
    ClickSoundOrder = -50,
    DefaultOrder = 0,
    EventManagerOrder = 50,
    BalanceManagerOrder = 100,
    ViewOrder = 200,
};

}  // namespace fe
