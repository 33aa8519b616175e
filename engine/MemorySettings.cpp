#include "engine/MemorySettings.h"

#include <utility>

namespace fe::engine {

MemorySettings::Image MemorySettings::ImageOf(const ISettings& settings) {
    Image image;
    for (auto& entry : settings.All()) {
        image.values.emplace(std::move(entry.key), Value{entry.type, std::move(entry.text)});
    }
    return image;
}

MemorySettings::MemorySettings(Image& image) : _image(image) { _values = _image.values; }

bool MemorySettings::Flush() {
    if (!HasPending()) {
        return true;
    }
    if (_pendingDeleteAll) {
        _image.values.clear();
    }
    for (auto& [key, value] : _pending) {
        if (value) {
            _image.values.insert_or_assign(key, std::move(*value));
        } else {
            _image.values.erase(key);
        }
    }
    Flushed();
    return true;
}

}  // namespace fe::engine
