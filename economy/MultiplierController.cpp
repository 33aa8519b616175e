/*
 * Passes the toggle's state text on as a buy quantity: Awake() subscribes to the toggle on the
 * same object, and each change is parsed and stored in the game manager.
 */
#include "economy/MultiplierController.h"

#include <charconv>

#include "economy/GameManager.h"
#include "economy/NStateToggleButton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe {

void MultiplierController::Awake() {
    _tog = GetGameObject().GetComponent<NStateToggleButton>();
    if (_tog == nullptr) {
        GetEngine().GetLog().Write("MultiplierController on \"" + GetGameObject().Name() +
                                   "\" has no quantity toggle beside it.");
        return;
    }
    // The lambda holds a bare this, so the connection must not outlive the component; the object
    // is given it to keep.
    GetGameObject().Keep(_tog->StateChanged.Connect([this](const std::string& state) { OnStateChanged(state); }));
}

// The whole label must be digits: "25" gives 25, while "x25", "25x", "+25", an empty label and a
// number too large for an int all give 0.
int MultiplierController::QuantityOf(const std::string& label) {
    int value = 0;
    const char* first = label.data();
    const char* last = first + label.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // A negative quantity buys nothing sensible; like any other label that is not a
    // count it means as many as possible.
    if (error != std::errc{} || end != last || value < 0) {
        return 0;
    }
    return value;
}

void MultiplierController::OnStateChanged(const std::string& state) {
    if (GameManager == nullptr) {
        GetEngine().GetLog().Write("MultiplierController has no game manager; the buy quantity stays as it is.");
        return;
    }
    GameManager->BuyMultiplier = QuantityOf(state);
}

}  // namespace fe
