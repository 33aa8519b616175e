#include "engine/LateText.h"

#include "engine/ISettings.h"

namespace fe::engine {

void LateText::WaitIn(ISettings& store, const std::string& key) {
    if (_store != nullptr && _store != &store) {
        SettleNow();
    }
    // Set first: a store that takes the text at once says so before it returns.
    _store = &store;
    store.SetStringLater(key, *this);
}

void LateText::SettleNow() {
    if (_store != nullptr) {
        _store->Settle(*this);
    }
}

}  // namespace fe::engine
