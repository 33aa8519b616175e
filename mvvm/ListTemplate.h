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
    // Whether the list may run Build once, on an entry of its own, and give every entry a copy of
    // what it made: only for a Build that fills every copy alike, reaches nothing outside the copy,
    // keeps no connection and adds only components that can be copied. A long list then spares
    // the recipe's work for each entry; what each entry holds is the same.
    bool Copied = false;
};

}  // namespace fe
