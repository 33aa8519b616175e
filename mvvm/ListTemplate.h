#pragma once

#include <functional>
#include <string>

#include "engine/RectTransform.h"

namespace fe {

namespace engine {
class GameObject;
}

// The recipe of one list entry. Scenes are built from code, so a template is not an object to
// clone but the code that fills a fresh copy: its rectangle (whose height is the entry's height)
// and a function that adds the copy's children, controls and bindings.
struct ListTemplate {
    // The name of each copy; the list adds the item's position in the source ("Entry_12").
    std::string Name = "Entry";
    engine::RectTransform Rect = engine::RectTransform::TopLeft(0, 0, 100, 100);
    std::function<void(engine::GameObject& copy)> Build;
};

}  // namespace fe
