/*
 * Runs the stored action on a back key, if there is one.
 */
#include "engine/BackAction.h"

namespace fe::engine {

void BackAction::OnBackKey() {
    if (Action) {
        Action();
    }
}

}  // namespace fe::engine
