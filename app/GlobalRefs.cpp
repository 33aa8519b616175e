/*
 * Sets all the shared scene pointers to null without destroying the objects they point to.
 */
#include "app/GlobalRefs.h"

namespace fe {

void GlobalRefs::Clear() {
    PlayerData = nullptr;
    IAP = nullptr;
    MiniGamesScreen = nullptr;
    StateHandler = nullptr;
    LevelManager = nullptr;
    BalanceManager = nullptr;
    FlashSalesManager = nullptr;
    CashUVMs = nullptr;
}

}  // namespace fe
