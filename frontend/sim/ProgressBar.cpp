/*
 * Redraws one terminal line in place, starting each drawing with a carriage return, and only when
 * the whole percent has changed. The destructor ends that line if anything was drawn.
 */
#include "frontend/sim/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace fe::sim {

namespace {
constexpr int Width = 40;
}

ProgressBar::ProgressBar(std::FILE* stream) : _stream(stream), _enabled(isatty(fileno(stream)) != 0) {}

ProgressBar::~ProgressBar() {
    if (_enabled && _shown >= 0) {
        std::fputs("\n", _stream);
    }
}

void ProgressBar::Show(double done) {
    if (!_enabled) {
        return;
    }
    // The fraction is cut off, not rounded: 0.999 shows 99, so 100 appears only once done reaches
    // 1.
    const int percent = static_cast<int>(std::clamp(done, 0.0, 1.0) * 100.0);
    if (percent == _shown) {
        return;
    }
    _shown = percent;
    const int filled = percent * Width / 100;
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(Width - filled), '.');
    std::fprintf(_stream, "\r[%s] %3d %%", bar.c_str(), percent);
    std::fflush(_stream);
}

}  // namespace fe::sim
