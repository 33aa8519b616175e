#include "engine/LineBreaks.h"

namespace fe::engine {

void LineBreaks::Normalize(std::string& text) {
    // Most texts hold no "\r" and are left as they are, without a copy.
    std::size_t read = text.find('\r');
    if (read == std::string::npos)
        return;
    std::size_t write = read;
    for (; read < text.size(); ++read) {
        const char c = text[read];
        if (c == '\r') {
            text[write++] = '\n';
            if (read + 1 < text.size() && text[read + 1] == '\n')
                ++read;
        } else {
            text[write++] = c;
        }
    }
    text.resize(write);
}

}  // namespace fe::engine
