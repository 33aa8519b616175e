#pragma once

#include <map>
#include <string>

#include "engine/CachedSettings.h"

namespace fe::engine {

// Stored settings that never leave memory, for a run on a throw-away data folder that nobody
// else opens: a flush writes into an image its owner keeps, and the next store over that image
// starts from it, as a new game starts from the file the last one flushed. Changes never
// flushed go with the store, as they do with a file's.
class MemorySettings final : public CachedSettings {
public:
    // What the flushes of the stores over it wrote.
    struct Image {
        std::map<std::string, Value> values;
    };

    // Everything settings holds now, pending changes included, as an image to play on from.
    static Image ImageOf(const ISettings& settings);

    // Starts from what image holds; image must outlive the store.
    explicit MemorySettings(Image& image);
    MemorySettings(const MemorySettings&) = delete;
    MemorySettings& operator=(const MemorySettings&) = delete;

    bool Flush() override;

private:
    Image& _image;
};

}  // namespace fe::engine
