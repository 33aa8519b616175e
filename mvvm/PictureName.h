#pragma once

#include <string>

namespace fe {

// A picture as a view model hands it to a binding: the picture's name in the picture registry.
// A type of its own, so that a picture and a text never pass for each other.
struct PictureName {
    std::string name;

    bool operator==(const PictureName&) const = default;
};

}  // namespace fe
