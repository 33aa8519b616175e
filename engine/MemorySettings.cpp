/*
 * Starts cached settings from an image in memory and writes the pending changes back to it on a
 * flush.
 */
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

MemorySettings::MemorySettings(Image& image) : _image(image) {
    _values.insert(_image.values.begin(), _image.values.end());
}

bool MemorySettings::Flush() {
    SettleAll();
    if (!HasPending()) {
        return true;
    }
    // The wipe comes first, so values pending along with it go into the emptied image and survive.
    if (_pendingDeleteAll) {
        _image.values.clear();
    }
    // A null value marks a key to remove.
    ForEachPending([this](const std::string& key, const Value* value) {
        if (value != nullptr) {
            // The image's value keeps its room, as the record's text is written again and again.
            _image.values.insert_or_assign(key, *value);
        } else {
            _image.values.erase(key);
        }
    });
    Flushed();
    return true;
}

}  // namespace fe::engine
