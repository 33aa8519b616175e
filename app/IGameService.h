#pragma once

#include "engine/DateTime.h"

namespace fe {

// The game clock: the one source of every time stamp the game stores or compares.
class IGameService {
public:
    virtual ~IGameService() = default;
    virtual engine::DateTime GetServerDateTime() const = 0;
};

}  // namespace fe
