/*
 * Builds request addresses from a base and raw text segments. Join trims the base and sends each
 * segment through EncodeSegment, which asks Unreserved byte by byte what may stay as typed. Join
 * does not call IsHttpsBase, so a base has to be checked before it is joined.
 */
#include "platform/UrlBuilder.h"

namespace fe::platform {
namespace {

bool Unreserved(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
           b == '~';
}

}  // namespace

std::string UrlBuilder::EncodeSegment(std::string_view raw) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the longest possible result, so the loop never reallocates.
    out.reserve(raw.size() * 3);
    for (const char c : raw) {
        // Where char is signed, a byte of 0x80 or above would otherwise give a negative index into
        // Hex.
        const auto b = static_cast<unsigned char>(c);
        if (Unreserved(b)) {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high half comes first: "/" is 0x2F, so it becomes "%2F".
            out.push_back(Hex[b >> 4]);
            out.push_back(Hex[b & 0x0F]);
        }
    }
    return out;
}

bool UrlBuilder::IsHttpsBase(std::string_view base) {
    constexpr std::string_view Scheme = "https://";
    if (base.size() <= Scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < Scheme.size(); ++i) {
        const char c = base[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != Scheme[i]) {
            return false;
        }
    }
    const char first = base[Scheme.size()];
    if (first == '/' || first == ':' || first == '?' || first == '#' || first == '@') {
        return false;
    }
    // A query, fragment, white space or control byte in the base would change where the segments land.
    for (const char c : base) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F || c == '?' || c == '#') {
            return false;
        }
    }
    return true;
}

std::string UrlBuilder::Join(std::string_view base, std::initializer_list<std::string_view> segments) {
    // An empty segment still adds its slash after this trim.
    while (!base.empty() && base.back() == '/') {
        base.remove_suffix(1);
    }
    std::string url(base);
    for (const std::string_view segment : segments) {
        url.push_back('/');
        url += EncodeSegment(segment);
    }
    return url;
}

}  // namespace fe::platform
