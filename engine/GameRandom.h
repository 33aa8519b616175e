#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace fe::engine {

// The game's one pseudo-random generator. Every draw of the game (lootboxes, events, the
// mini-games, small effects) takes it by reference, so draws are independent of each other and
// a saved state replays them: a draw made, then lost to a kill before its result was saved,
// comes out the same after the reload instead of being rolled again.
//
// Its whole state is one 64-bit word (a splitmix64 sequence), so it saves as sixteen hex digits.
// It meets the standard's uniform random bit generator requirements and works with <random>.
class GameRandom {
public:
    using result_type = std::uint64_t;

    // The state a new generator starts from when nobody seeded it (tests, unbound records).
    static constexpr std::uint64_t DEFAULT_STATE = 0x5EEDF00DCAFE1234ULL;

    explicit GameRandom(std::uint64_t state = DEFAULT_STATE) : _state(state) {}

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()();

    // A number in [0, 1): 53 random bits, so 1 is never drawn and 0 is as likely as any.
    double Uniform01();
    // A number in [low, high); low itself when the range is empty or reversed.
    double Range(double low, double high);
    // An index in [0, count), uniform without bias; 0 when count is not positive.
    int Index(int count);
    // True with the given chance: a draw in [0, 1) compared with <, so 0 never wins, 1 always.
    bool Chance(double chance);

    std::uint64_t State() const { return _state; }
    void SetState(std::uint64_t state) { _state = state; }

    // Sixteen lower-case hex digits.
    std::string StateText() const;
    // The state written by StateText; nullopt for anything else (wrong length, not hex).
    static std::optional<std::uint64_t> ParseState(std::string_view text);

private:
    std::uint64_t _state;
};

}  // namespace fe::engine
