#pragma once

#include <cstring>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace fe::engine {

// Equal as written: floating-point values by their bits, so NaN matches NaN and -0 is not 0.
template <typename T>
bool SameBits(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        return a == b;
    }
}

// The values a view or a tracker read the last time it acted on them. Views poll the model
// every frame and most frames nothing moved: they format and write only when a value changed,
// and trackers test their conditions again only then. Floating-point values compare by their
// bits, so NaN matches NaN and -0 is not 0 (the two are written differently).
template <typename... Ts>
class LastSeen {
public:
    // True when the values differ from the ones seen last, or nothing was seen yet; they
    // become the ones seen either way.
    bool Changed(const Ts&... values) {
        if (_seen && Same(*_seen, std::tuple<const Ts&...>(values...), std::index_sequence_for<Ts...>{})) {
            return false;
        }
        _seen.emplace(values...);
        return true;
    }
    // The next Changed answers true whatever it is given.
    void Forget() { _seen.reset(); }

private:
    template <typename A, typename B, std::size_t... I>
    static bool Same(const A& a, const B& b, std::index_sequence<I...>) {
        return (SameBits<std::tuple_element_t<I, std::tuple<Ts...>>>(std::get<I>(a), std::get<I>(b)) && ...);
    }

    std::optional<std::tuple<Ts...>> _seen;
};

}  // namespace fe::engine
