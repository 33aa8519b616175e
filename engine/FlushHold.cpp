/*
 * Ties a hold on the settings' flushes to a scope, even on exceptions.
 */
#include "engine/FlushHold.h"

namespace fe::engine {

FlushHold::FlushHold(ISettings& settings) : _settings(settings) { _settings.HoldFlushes(); }

FlushHold::~FlushHold() { _settings.ReleaseFlushes(); }

}  // namespace fe::engine
