#pragma once

#include "engine/Vec2.h"

namespace fe::engine {

// Implemented by components that react to the pointer themselves (press effects). The event
// system calls them on the object under the pointer and on its parents.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(Vec2 /*position*/) {}
    virtual void OnPointerExit(Vec2 /*position*/) {}
    virtual void OnPointerDown(Vec2 /*position*/) {}
    virtual void OnPointerUp(Vec2 /*position*/) {}
};

}  // namespace fe::engine
