#pragma once

#include <vector>

namespace fe {

class ApplicationStateHandler;
class BalanceManager;
class CashUpgradeViewModel;
class FlashSaleManager;
class IAPManager;
class MiniGamesScreen;
class PlayerData;
class PlayerLevelManager;

// References to the shared objects of the game scene, each set by the object itself.
// When the game scene is built again the new objects overwrite them.
class GlobalRefs {
public:
    GlobalRefs() = delete;

    static inline fe::PlayerData* PlayerData = nullptr;
    static inline fe::IAPManager* IAP = nullptr;
    static inline fe::MiniGamesScreen* MiniGamesScreen = nullptr;
    static inline fe::ApplicationStateHandler* StateHandler = nullptr;
    static inline fe::PlayerLevelManager* LevelManager = nullptr;
    static inline fe::BalanceManager* BalanceManager = nullptr;
    static inline fe::FlashSaleManager* FlashSalesManager = nullptr;
    static inline std::vector<CashUpgradeViewModel*>* CashUVMs = nullptr;

    // Forgets every reference (the game scene is gone, or the game restarts in this process).
    static void Clear();
};

}  // namespace fe
