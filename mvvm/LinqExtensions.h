#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/GameRandom.h"

namespace fe {

// Picking from sequences.
class LinqExtensions {
public:
    // One element chosen uniformly at random with the game's generator, or none for an empty
    // sequence. The generator is passed in: a fresh one per call would repeat within a frame.
    template <typename Range>
    static auto RandomElement(const Range& source, engine::GameRandom& random) {
        return RandomElement(
            source, [](const auto&) { return true; }, random);
    }
    // One element chosen uniformly among those the predicate holds for, or none.
    template <typename Range, typename Predicate>
    static auto RandomElement(const Range& source, Predicate predicate, engine::GameRandom& random)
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
        return *matching[static_cast<std::size_t>(random.Index(static_cast<int>(matching.size())))];
    }
};

}  // namespace fe
