#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fe::sim {

// The figures a weighing read, kept to tell whether the next look would read all the same ones
// and so come out the same. Figures are compared by their bits: a NaN equals itself, 0 and -0
// differ. The figures of a look are written into room made for them once, so writing one is a
// store and a look allocates nothing once warm.
class FigureWatch {
public:
    // Starts the figures of a look, of which there are at most `most`.
    void Begin(std::size_t most);
    void Put(std::uint64_t figure) { *_next++ = figure; }
    void Put(double figure) { Put(std::bit_cast<std::uint64_t>(figure)); }
    // A record's entry: its key and its value as one figure.
    void Put(int key, int value) {
        Put(static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) << 32 | static_cast<std::uint32_t>(value));
    }
    // Whether the figures since Begin() differ from those kept, or none are kept; they are kept
    // from now on.
    bool Moved();
    // Nothing is kept: the next look moves, whatever its figures.
    void Forget() { _known = false; }
    bool Known() const { return _known; }

private:
    std::vector<std::uint64_t> _kept;
    std::size_t _keptCount = 0;
    std::vector<std::uint64_t> _scratch;
    std::uint64_t* _next = nullptr;
    bool _known = false;
};

}  // namespace fe::sim
