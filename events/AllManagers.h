#pragma once

namespace fe {

class BalanceManager;
class GameManager;
class GameUI;
class IAPManager;

// The main managers in one bundle, handed to every random event (and borrowed by prizes), so
// an event reaches the balance, the coins and the screens without a lookup of its own.
struct AllManagers {
    fe::BalanceManager* BalanceManager = nullptr;
    fe::IAPManager* IAPManager = nullptr;
    fe::GameUI* GameUI = nullptr;
    fe::GameManager* GameManager = nullptr;
};

}  // namespace fe
