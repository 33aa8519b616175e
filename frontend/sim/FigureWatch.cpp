#include "frontend/sim/FigureWatch.h"

#include <algorithm>

namespace fe::sim {

void FigureWatch::Begin(std::size_t most) {
    if (_scratch.size() < most) {
        _scratch.resize(most);
    }
    _next = _scratch.data();
}

bool FigureWatch::Moved() {
    const auto count = static_cast<std::size_t>(_next - _scratch.data());
    if (_known && count == _keptCount && std::equal(_scratch.begin(), _scratch.begin() + count, _kept.begin())) {
        return false;
    }
    _kept.swap(_scratch);
    _keptCount = count;
    _known = true;
    return true;
}

}  // namespace fe::sim
