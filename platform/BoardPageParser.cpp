/*
 * Turns the body of a leaderboard answer into one checked, sorted list. Both lists of the page are
 * read into the same vector, then sorted by rank, then stripped of repeats, which works only in
 * that order because a repeat is recognised by comparing it with its predecessor. The first fault
 * ends the parse with a reason in error; two empty lists are valid and give an empty result.
 */
#include "platform/BoardPageParser.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace fe::platform {
namespace {

using nlohmann::json;

// The JSON parser stores non-negative whole numbers as unsigned, so 2^63 would turn negative in a
// plain cast and is refused first. A negative number takes the second path, and 1.0 is a
// floating-point value and fails both.
bool WholeAtLeast(const json& value, std::int64_t least) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) &&
               static_cast<std::int64_t>(value.get<std::uint64_t>()) >= least;
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= least;
}

bool Printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would compare as -61 and be refused as a
        // control character.
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b != 0x7F;
    });
}

bool ReadEntries(const json& rows, std::vector<BoardScore>& out, std::string& error) {
    if (!rows.is_array()) {
        error = "a list of the page is not an array";
        return false;
    }
    for (const json& row : rows) {
        if (!row.is_object() || !row.contains("rank") || !row.contains("playerId") || !row.contains("score")) {
            error = "an entry is not {rank, playerId, score}";
            return false;
        }
        const json& rank = row["rank"];
        const json& id = row["playerId"];
        const json& score = row["score"];
        if (!WholeAtLeast(rank, 1)) {
            error = "an entry's rank is not a whole number from 1";
            return false;
        }
        // The type test must come first, since get_ref throws on a value that is not a string.
        if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
            id.get_ref<const std::string&>().size() > BoardPageParser::MaxPlayerIdBytes ||
            !Printable(id.get_ref<const std::string&>())) {
            error = "an entry's player id is not a short printable text";
            return false;
        }
        if (!WholeAtLeast(score, 0)) {
            error = "an entry's score is not a whole number from 0";
            return false;
        }
        // The count covers both lists before repeats are removed: 60 leaders and 41 neighbours are
        // refused even if they overlap.
        if (out.size() >= BoardPageParser::MaxEntries) {
            error = "the page has too many entries";
            return false;
        }
        out.push_back(BoardScore{rank.get<std::int64_t>(), id.get<std::string>(), score.get<std::int64_t>()});
    }
    return true;
}

}  // namespace

std::optional<std::vector<BoardScore>> BoardPageParser::Parse(std::string_view body, std::string& error) {
    // With exceptions off, malformed text comes back as a discarded value.
    const json page = json::parse(body, nullptr, false);
    if (page.is_discarded() || !page.is_object()) {
        error = "the page is not a JSON object";
        return std::nullopt;
    }
    if (!page.contains("top") || !page.contains("around")) {
        error = "the page lacks its top or around list";
        return std::nullopt;
    }
    std::vector<BoardScore> scores;
    if (!ReadEntries(page["top"], scores, error) || !ReadEntries(page["around"], scores, error)) {
        return std::nullopt;
    }
    // Being stable, the sort keeps a leader ahead of a neighbour of equal rank, so the leader's
    // copy is the one kept: ranks 1, 2, 3 and 3, 4 become 1, 2, 3, 4.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const BoardScore& a, const BoardScore& b) { return a.Rank < b.Rank; });
    // The player's neighbourhood may overlap the leaders; the same rank must name the same entry.
    std::vector<BoardScore> unique;
    unique.reserve(scores.size());
    for (auto& s : scores) {
        if (!unique.empty() && unique.back().Rank == s.Rank) {
            if (unique.back().PlayerId != s.PlayerId) {
                error = "two entries share one rank";
                return std::nullopt;
            }
            continue;
        }
        unique.push_back(std::move(s));
    }
    return unique;
}

}  // namespace fe::platform
