/*
 * Finds the regular and bold font files once, at construction, then opens them on demand at each
 * pixel size. The search tries candidates in order and accepts only existing files, asking
 * fontconfig last because that starts a process. Get keeps each opened font in a map keyed by size
 * and weight, and the library owns them all: callers never close one. SDL_ttf must be initialised
 * before construction and stay so until destruction.
 */
#include "frontend/desktop/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/LogWriter.h"

namespace fe {

namespace {

constexpr const char* DejaVuRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* DejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Text sizes change with the window; this many open sizes is plenty before starting afresh.
constexpr std::size_t MaxOpenFonts = 48;

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form returns false for a path that cannot be examined, where the other form
    // would throw and end the search.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and one set to nothing both give an empty path, which IsFile rejects.
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

// fontconfig's best file for a pattern, or empty when fc-match is missing or finds nothing.
std::filesystem::path FontconfigMatch(const char* pattern) {
    const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // A missing fc-match does not end here: the shell still starts, prints nothing to the pipe,
    // and the empty result fails the IsFile check below.
    if (!pipe) {
        return {};
    }
    std::string out;
    std::array<char, 512> buffer{};
    // A path longer than the buffer arrives in several reads and is joined here.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
        out += buffer.data();
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return IsFile(out) ? std::filesystem::path(out) : std::filesystem::path();
}

}  // namespace

std::filesystem::path FontLibrary::FindRegular(const std::filesystem::path& preferred) {
    for (const auto& candidate : {preferred, FromEnvironment("FE_FONT"), std::filesystem::path(DejaVuRegular)}) {
        if (IsFile(candidate)) {
            return candidate;
        }
    }
    return FontconfigMatch("sans");
}

std::filesystem::path FontLibrary::FindBold(const std::filesystem::path& regular) {
    if (auto env = FromEnvironment("FE_FONT_BOLD"); IsFile(env)) {
        return env;
    }
    // A font chosen by the player comes without a bold face unless they name one too.
    if (!FromEnvironment("FE_FONT").empty() && regular == FromEnvironment("FE_FONT")) {
        return regular;
    }
    if (regular == DejaVuRegular && IsFile(DejaVuBold)) {
        return DejaVuBold;
    }
    auto match = FontconfigMatch("sans:bold");
    // Falls back to the regular face, so bold text is still drawn, only not bolder.
    return match.empty() ? regular : match;
}

FontLibrary::FontLibrary(engine::LogWriter& log, const std::filesystem::path& preferred) : _log(log) {
    _regular = FindRegular(preferred);
    if (_regular.empty()) {
        throw std::runtime_error(
            "no font found for the game's text: set FE_FONT to a .ttf file, or install DejaVu Sans "
            "(Debian package fonts-dejavu-core)");
    }
    _bold = FindBold(_regular);
    // Opens the regular file once to fail at start-up with a clear message instead of at the first
    // text drawn. The bold file is not probed.
    TTF_Font* probe = TTF_OpenFont(_regular.string().c_str(), 16);
    if (!probe) {
        throw std::runtime_error("cannot read the font " + _regular.string() + ": " + TTF_GetError() +
                                 "; set FE_FONT to another .ttf file");
    }
    TTF_CloseFont(probe);
    _log.Write("Text font: " + _regular.string() + ", bold: " + _bold.string());
}

FontLibrary::~FontLibrary() { CloseAll(); }

// Invalidates every pointer Get has handed out.
void FontLibrary::CloseAll() {
    for (auto& [key, font] : _fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    _fonts.clear();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    pixelSize = std::max(1, pixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) {
        return it->second;
    }
    // Asking for a 49th combination of size and weight closes the 48 held, so a caller must not
    // keep a font across another Get.
    if (_fonts.size() >= MaxOpenFonts) {
        CloseAll();
    }
    TTF_Font* font = TTF_OpenFont((bold ? _bold : _regular).string().c_str(), pixelSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else if (!_reportedFailure) {
        _reportedFailure = true;
        _log.Write(std::string("Cannot open the text font: ") + TTF_GetError());
    }
    // A failed open is stored as null too, so it is not retried on every call, only after the map
    // is next emptied.
    _fonts.emplace(key, font);
    return font;
}

}  // namespace fe
