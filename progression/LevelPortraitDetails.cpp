#include "progression/LevelPortraitDetails.h"

namespace fe {

LevelPortraitDetails LevelPortraitDetails::FromLevel(int level) {
    // The portrait cycles every 600 levels; a damaged negative level still lands in the cycle.
    int m = level % 600;
    if (m < 0) {
        m += 600;
    }
    LevelPortraitDetails d;
    d.Stars = m / 100;
    d.MaxElement = static_cast<int>((static_cast<float>(m - d.Stars * 100) / 100.0f) * 10.0f);
    return d;
}

}  // namespace fe
