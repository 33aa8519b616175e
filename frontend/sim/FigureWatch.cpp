#include "frontend/sim/FigureWatch.h"

namespace fe::sim {

void FigureWatch::Begin(std::size_t most) {
    if (_figures.size() < most) {
        _figures.resize(most);
    }
    _next = _figures.data();
    _differs = !_known;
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
