#include "frontend/sim/FigureWatch.h"

namespace fe::sim {

FigureWatch::Look FigureWatch::Begin(std::size_t most) {
    if (_figures.size() < most) {
        _figures.resize(most);
    }
    return Look(_figures.data(), !_known);
}

bool FigureWatch::Moved(const Look& look) {
    const auto count = static_cast<std::size_t>(look._next - _figures.data());
    // Past the kept count the room holds older figures: a look of another length moved anyway.
    const bool moved = look._differs || count != _keptCount;
    _keptCount = count;
    _known = true;
    return moved;
}

}  // namespace fe::sim
