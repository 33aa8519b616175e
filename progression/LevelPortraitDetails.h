#pragma once

namespace fe {

// The portrait's stars and element for a player level.
struct LevelPortraitDetails {
    int MaxElement = 0;
    int Stars = 0;

    static LevelPortraitDetails FromLevel(int level);
};

}  // namespace fe
