#pragma once

namespace fe {

class BalanceManager;
class GameManager;
class GameUI;
class IAPManager;

// The main managers of the game scene in one bundle, handed to whatever changes the
// player's economy from outside the main screen (prizes, events).
struct AllManagers {
    fe::BalanceManager* BalanceManager = nullptr;
    fe::IAPManager* IAPManager = nullptr;
    fe::GameUI* UIManager = nullptr;
    fe::GameManager* GameManager = nullptr;
};

}  // namespace fe
