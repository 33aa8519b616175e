/*
 * Checks on each Update whether the settings can be written, logs only when the answer changes and
 * keeps the banner in step.
 */
#include "app/StorageWarning.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ISettings.h"
#include "engine/LogWriter.h"

namespace fe {

void StorageWarning::Update() {
    auto& engine = GetEngine();
    const bool warn = !engine.GetSettings().IsWritable();
    if (warn != _warned) {
        _warned = warn;
        engine.GetLog().Write(warn ? "Progress cannot be saved: the data folder cannot be written. The game plays on; "
                                     "purchases are refused until progress can be saved again."
                                   : "Progress can be saved again.");
    }
    // The banner's own state is compared, not _warned, so a banner switched elsewhere is put right
    // on the next Update.
    if (Banner != nullptr && Banner->ActiveSelf() != warn) {
        Banner->SetActive(warn);
    }
}

}  // namespace fe
