#include "economy/BalanceManager.h"

#include "app/GlobalRefs.h"

namespace fe {

void BalanceManager::Awake() { GlobalRefs::BalanceManager = this; }

void BalanceManager::Start() {}

void BalanceManager::Update() {}

void BalanceManager::OnDestroy() {
    // The record dies with its scene; nothing may keep pointing at it.
    if (GlobalRefs::BalanceManager == this) {
        GlobalRefs::BalanceManager = nullptr;
    }
    if (GlobalRefs::PlayerData == PlayerData.get()) {
        GlobalRefs::PlayerData = nullptr;
    }
}

}  // namespace fe
