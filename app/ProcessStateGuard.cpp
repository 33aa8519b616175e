/*
 * Drops or clears each piece of process-wide state in turn; the next ServiceLocator::Instance call
 * then makes an empty registry.
 */
#include "app/ProcessStateGuard.h"

#include "app/GameInitializer.h"
#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "progression/StatsCollector.h"

namespace fe {

void ProcessStateGuard::Reset() {
    ServiceLocator::SetInstance(nullptr);
    StatsCollector::ResetInstance();
    GlobalRefs::Clear();
    TransientData::Clear();
    GameInitializer::NO_PREF_SAVE = false;
}

}  // namespace fe
