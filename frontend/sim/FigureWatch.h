#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace fe::sim {

// The figures a weighing read, kept to tell whether the next look would read all the same ones
// and so come out the same. Figures are compared by their bits: a NaN equals itself, 0 and -0
// differ. A look writes its figures over the kept ones, telling on the way whether any differs,
// so writing one is a comparison and a store, and a look allocates nothing once warm.
class FigureWatch {
public:
    // The figures of one look while they are written. It is a value of its own, so that the
    // place it writes to and what it found so far can stay in registers between two figures.
    class Look {
    public:
        void Put(std::uint64_t figure) {
            _differs |= *_next != figure;
            *_next++ = figure;
        }
        void Put(double figure) { Put(std::bit_cast<std::uint64_t>(figure)); }
        void Put(int key, int value) { Put(Entry(key, value)); }
        // A run of figures that lie side by side, as a list of numbers or pointers does, told
        // in one comparison of their bytes; it takes one room per eight bytes.
        template <typename T>
        void PutAll(const T* first, std::size_t count) {
            static_assert(std::is_trivially_copyable_v<T>);
            const std::size_t bytes = count * sizeof(T);
            if (bytes == 0) {
                return;
            }
            _differs = _differs || std::memcmp(_next, first, bytes) != 0;
            std::memcpy(_next, first, bytes);
            _next += RoomFor(bytes);
        }

    private:
        friend class FigureWatch;
        Look(std::uint64_t* next, bool differs) : _next(next), _differs(differs) {}

        std::uint64_t* _next;
        bool _differs;
    };

    // A record's entry: its key and its value as one figure.
    static std::uint64_t Entry(int key, int value) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) << 32 | static_cast<std::uint32_t>(value);
    }
    // The room PutAll takes for this many bytes.
    static constexpr std::size_t RoomFor(std::size_t bytes) { return (bytes + 7) / 8; }

    // Starts the figures of a look, which take at most `most` rooms.
    Look Begin(std::size_t most);
    // Whether the figures of the look differ from those kept, or none are kept; they are kept
    // from now on.
    bool Moved(const Look& look);
    // Nothing is kept: the next look moves, whatever its figures.
    void Forget() { _known = false; }
    bool Known() const { return _known; }

private:
    // The kept figures, then those of the look under way written over them from the start.
    std::vector<std::uint64_t> _figures;
    std::size_t _keptCount = 0;
    bool _known = false;
};

}  // namespace fe::sim
