/*
 * Cuts the raw target at each "/" and decodes percent escapes one segment at a time. The first
 * broken rule ends the work with a reason and no segments, so a caller never gets half a path.
 */
#include "server/TargetSplitter.h"

#include <algorithm>
#include <optional>

namespace fe::server {
namespace {

std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

TargetSplitter::Result Refuse(std::string reason) { return {false, std::move(reason), {}}; }

}  // namespace

TargetSplitter::Result TargetSplitter::Split(std::string_view rawTarget) {
    if (rawTarget.size() > MaxTargetBytes)
        return Refuse("the request target is too long");
    if (rawTarget.empty() || rawTarget.front() != '/')
        return Refuse("the request target must start with /");
    Result result{true, {}, {}};
    std::size_t start = 1;
    while (true) {
        // The last segment has no "/" after it; find then gives npos and min turns that into the
        // target's end.
        const std::size_t end = std::min(rawTarget.find('/', start), rawTarget.size());
        const std::string_view raw = rawTarget.substr(start, end - start);
        // This refuses "/" alone, "//" and a slash at the end.
        if (raw.empty())
            return Refuse("the path has an empty segment");
        // Dot segments would mean something else to every proxy on the way, and our clients
        // encode every dot.
        if (raw == "." || raw == "..")
            return Refuse("the path has a dot segment");
        // Checked before the push, so the eighth segment passes and a ninth is refused.
        if (result.Segments.size() == MaxSegments)
            return Refuse("the path has too many segments");
        std::string decoded;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '?' || c == '#')
                return Refuse("a query or fragment is not accepted");
            // The cast matters where char is signed: bytes from 0x80 up would be negative there.
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
                return Refuse("the path has a byte that must be percent-encoded");
            }
            if (c != '%') {
                decoded.push_back(c);
                continue;
            }
            // Both digits must lie inside this segment.
            if (i + 2 >= raw.size())
                return Refuse("the path has a broken percent escape");
            const auto h = HexValue(raw[i + 1]);
            const auto l = HexValue(raw[i + 2]);
            if (!h || !l)
                return Refuse("the path has a broken percent escape");
            // "%2F" gives 2 * 16 + 15 = 47, a "/" kept as data.
            const auto byte = static_cast<unsigned char>(*h * 16 + *l);
            if (byte < 0x20 || byte == 0x7F)
                return Refuse("the path has a control character");
            decoded.push_back(static_cast<char>(byte));
            // Skips the two digits; the loop's own step skips the "%".
            i += 2;
        }
        result.Segments.push_back(std::move(decoded));
        if (end == rawTarget.size())
            break;
        start = end + 1;
    }
    return result;
}

}  // namespace fe::server
