#pragma once

namespace fe {

// SDL's video and event subsystems, SDL2_ttf and SDL2_image for the life of the desktop game.
// Throws with SDL's own explanation when the video subsystem cannot start (no display).
class SdlLibraries {
public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

}  // namespace fe
