#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

namespace fe {

// Picking from sequences.
class LinqExtensions {
public:
    // One element chosen uniformly at random, or none for an empty sequence.
    template <typename Range>
    static auto RandomElement(const Range& source) {
        std::mt19937 rng{std::random_device{}()};
        return RandomElementUsing(source, rng);
    }
    // One element chosen uniformly among those the predicate holds for, or none.
    template <typename Range, typename Predicate>
    static auto RandomElement(const Range& source, Predicate predicate) {
        std::mt19937 rng{std::random_device{}()};
        return RandomElementUsing(source, predicate, rng);
    }

    // The same with a given generator, for callers that replay their draws.
    template <typename Range, typename Generator>
    static auto RandomElementUsing(const Range& source, Generator& rng) {
        return RandomElementUsing(
            source, [](const auto&) { return true; }, rng);
    }
    template <typename Range, typename Predicate, typename Generator>
    static auto RandomElementUsing(const Range& source, Predicate predicate, Generator& rng)
        -> std::optional<std::decay_t<decltype(*std::begin(source))>> {
        std::vector<decltype(std::begin(source))> matching;
        for (auto it = std::begin(source); it != std::end(source); ++it) {
            if (predicate(*it)) {
                matching.push_back(it);
            }
        }
        if (matching.empty()) {
            return std::nullopt;
        }
        std::uniform_int_distribution<std::size_t> pick(0, matching.size() - 1);
        return *matching[pick(rng)];
    }
};

}  // namespace fe
