#include "frontend/sim/FigureWatch.h"

#include <cstring>

namespace fe::sim {

void FigureWatch::Begin(std::size_t most) {
    if (_figures.size() < most) {
        _figures.resize(most);
    }
    _next = _figures.data();
    _differs = !_known;
}

void FigureWatch::PutBytes(const void* first, std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    // The bytes are compared as written, so a NaN equals itself and -0 is not 0, as one by one.
    _differs = _differs || std::memcmp(_next, first, bytes) != 0;
    std::memcpy(_next, first, bytes);
    _next += RoomFor(bytes);
}

bool FigureWatch::Moved() {
    const auto count = static_cast<std::size_t>(_next - _figures.data());
    // Past the kept count the room holds older figures: a look of another length moved anyway.
    const bool moved = _differs || count != _keptCount;
    _keptCount = count;
    _known = true;
    return moved;
}

}  // namespace fe::sim
