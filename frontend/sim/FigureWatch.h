#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace fe::sim {

// The figures a weighing read, kept to tell whether the next look would read all the same ones
// and so come out the same. Figures are compared by their bits: a NaN equals itself, 0 and -0
// differ. A look writes its figures over the kept ones, telling on the way whether any differs,
// so writing one is a comparison and a store, and a look allocates nothing once warm.
class FigureWatch {
public:
    // Starts the figures of a look, of which there are at most `most`.
    void Begin(std::size_t most);
    void Put(std::uint64_t figure) {
        _differs |= *_next != figure;
        *_next++ = figure;
    }
    void Put(double figure) { Put(std::bit_cast<std::uint64_t>(figure)); }
    // A record's entry: its key and its value as one figure.
    static std::uint64_t Entry(int key, int value) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) << 32 | static_cast<std::uint32_t>(value);
    }
    void Put(int key, int value) { Put(Entry(key, value)); }
    // A run of figures that lie side by side, as a list of numbers or pointers does, told in
    // one comparison; it takes one room per eight bytes.
    template <typename T>
    void PutAll(const T* first, std::size_t count) {
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(first, count * sizeof(T));
    }
    static constexpr std::size_t RoomFor(std::size_t bytes) { return (bytes + 7) / 8; }
    // Whether the figures since Begin() differ from those kept, or none are kept; they are kept
    // from now on.
    bool Moved();
    // Nothing is kept: the next look moves, whatever its figures.
    void Forget() { _known = false; }
    bool Known() const { return _known; }

private:
    void PutBytes(const void* first, std::size_t bytes);

    // The kept figures, then those of the look under way written over them from the start.
    std::vector<std::uint64_t> _figures;
    std::size_t _keptCount = 0;
    std::uint64_t* _next = nullptr;
    bool _differs = false;
    bool _known = false;
};

}  // namespace fe::sim
