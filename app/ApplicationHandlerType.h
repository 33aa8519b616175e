/*
 * Names the three application notices that handlers can be registered for.
 */
#pragma once

namespace fe {

enum class ApplicationHandlerType { Pause = 0, Resume = 1, Quit = 2 };

}  // namespace fe
