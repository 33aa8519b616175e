#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace fe {

namespace engine {
class LogWriter;
}

// The game's typeface, regular and bold, opened at each pixel size the screen asks for.
// Where it comes from, first found wins: the given path, the FE_FONT environment variable
// (FE_FONT_BOLD for the bold face), DejaVu Sans where Debian puts it, then fontconfig's choice
// for "sans". Without a usable file the constructor throws with what to do about it.
class FontLibrary {
public:
    explicit FontLibrary(engine::LogWriter& log, const std::filesystem::path& preferred = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A font at this pixel size; null only if the file stopped being readable.
    TTF_Font* Get(int pixelSize, bool bold);

    const std::filesystem::path& RegularPath() const { return _regular; }
    const std::filesystem::path& BoldPath() const { return _bold; }

    // The search itself, for callers that only want to know the answer.
    static std::filesystem::path FindRegular(const std::filesystem::path& preferred);
    static std::filesystem::path FindBold(const std::filesystem::path& regular);

private:
    void CloseAll();

    engine::LogWriter& _log;
    std::filesystem::path _regular;
    std::filesystem::path _bold;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    bool _reportedFailure = false;
};

}  // namespace fe
