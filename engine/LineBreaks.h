#pragma once

#include <string>

namespace fe::engine {

// Texts from outside (a board's values, a service's message) may end lines with "\r\n" or a
// lone "\r"; the text renderer breaks at "\r" and at "\n" alike, which drew "\r\n" as a blank
// line. Every break becomes one "\n" before a text is shown.
class LineBreaks {
public:
    LineBreaks() = delete;
    static void Normalize(std::string& text);
};

}  // namespace fe::engine
